// The eight component operations of every component of the canvas module. Canvases and
// drawers are plain components: each creation makes a new object, and Release ends it.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

namespace Orvic::Host {

template <class TInterface>
class TCanvasComponent : public TInterface {
 public:
  explicit TCanvasComponent(std::uint32_t componentId) : m_componentId(componentId) {}
  TCanvasComponent(const TCanvasComponent&) = delete;
  TCanvasComponent& operator=(const TCanvasComponent&) = delete;

  std::uint32_t GetComponentId() override { return m_componentId; }
  int GetVersion() override { return 1; }
  // Ends the object whatever the force: none of the module's components is shared.
  void Release(int /*force*/) override { delete this; }
  int GetTag() override { return m_tag; }
  void SetTag(int tag) override { m_tag = tag; }
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

 protected:
  virtual ~TCanvasComponent() = default;

 private:
  const std::uint32_t m_componentId;
  int m_tag = 0;
};

}  // namespace Orvic::Host
