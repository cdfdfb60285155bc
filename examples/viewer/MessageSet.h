// The property set a host hands the library's message sink: the sink reads a window message from
// it (key 0 the message, 1 wParam, 2 lParam, 12 the posted mark) and writes the result under
// key 3. The product makes its own sets directly and never through the factory, so a host that
// forwards its window's messages keeps sets of its own: these, whole property sets.
#pragma once

#include <cstdint>

#include "orvic/IPropertySet.h"
#include "share/TMapPropertySet.h"

namespace Orvic::Viewer {

// The set's component: it lives with its host, not with the factory, and Release leaves it alone.
struct HostHeldPropertySet : IPropertySet {
  std::uint32_t GetComponentId() override { return kPropertySetComponentId; }
  int GetVersion() override { return 1; }
  void Release(int) override {}
  int GetTag() override { return 0; }
  void SetTag(int) override {}
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

 protected:
  ~HostHeldPropertySet() = default;
};

class MessageSet final : public Orvic::Host::TMapPropertySet<HostHeldPropertySet> {};

}  // namespace Orvic::Viewer
