// The component operations every component of this module answers alike: its id, version 1,
// the tag word and the reserved slots. Each class says itself what Release does.
#pragma once

#include <cstdint>

namespace Orvic::Host {

template <class TInterface>
class THostComponent : public TInterface {
 public:
  explicit THostComponent(std::uint32_t componentId) : m_componentId(componentId) {}

  std::uint32_t GetComponentId() override { return m_componentId; }
  int GetVersion() override { return 1; }
  int GetTag() override { return m_tag; }
  void SetTag(int tag) override { m_tag = tag; }
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

 private:
  const std::uint32_t m_componentId;
  int m_tag = 0;
};

}  // namespace Orvic::Host
