// CTCurrentSelectGroupCtrl: the current-selection group (component 348), one object holding the
// control and its variant core (it draws nothing of its own). Told which child is current, it
// stretches every child over its own area and shows only that one. It keeps no state: the
// current child is the one shown.
#pragma once

#include <cstdint>

#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/ICurrentSelectGroup.h"

namespace Orvic {

// "CurrentSelect" (text): named by the class table; the group does not apply it.
inline constexpr std::uint32_t kPropCurrentSelect = 0x101700;

class CTCurrentSelectGroupCtrl final
    : public TControlImpl<ICurrentSelectGroup, kCurrentSelectGroupCtrlId, ControlCoreVariant> {
 public:
  CTCurrentSelectGroupCtrl() = default;
  ~CTCurrentSelectGroupCtrl() override = default;
  CTCurrentSelectGroupCtrl(const CTCurrentSelectGroupCtrl&) = delete;
  CTCurrentSelectGroupCtrl& operator=(const CTCurrentSelectGroupCtrl&) = delete;

  // ---- Core part ----
  // A set with "Checked" = 1 and a child id under kSetKeySelectedChildId shows that child; any
  // other set changes nothing here.
  void LoadProperties(IPropertySet* set) override;

  // Gives every child the group's area and shows only the child with the id (none for an id
  // that names no child).
  void ShowOnly(int childId);
};

}  // namespace Orvic
