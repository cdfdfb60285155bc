// The current-selection group (component 348): a container that shows one of its children, like
// a stack of pages. A set holding "Checked" (0x100202) = 1 and a child's control id under
// kSetKeySelectedChildId (0x100215) makes that child the shown one - the pair the selection
// adapter (349) sends when a selection group changes its selection. It adds no operation to
// IControl.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kCurrentSelectGroupCtrlId = 348;

struct ICurrentSelectGroup : IControl {
  static constexpr std::uint32_t kComponentId = kCurrentSelectGroupCtrlId;

 protected:
  ~ICurrentSelectGroup() = default;
};
