// The menu control (component 1053): the windowless wrapper over the menu core.
#pragma once

#include "controls/basic/menu/CTMenuCore.h"
#include "controls/basic/menu/TMenuForwarding.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IMenu.h"

namespace Orvic {

// Hands the radio-group calls of IMenu on to the core and leaves the rest of the interface to its
// base templates. Each call asks for the core first, so without one it does nothing or answers 0;
// a caller can't tell that 0 from the same answer given by the core.
class CTMenuCtrl final : public TMenuForwarding<TControlWrapper<IMenu, kMenuCtrlId, CTMenuCore, false>> {
 public:
  void AddRadioGroup(IMenuItem** items, int count) override {
    if (Core() != nullptr) Core()->AddRadioGroup(items, count);
  }
  BOOL RemoveRadioGroup(IMenuItem* item) override { return Core() != nullptr ? Core()->RemoveRadioGroup(item) : 0; }
  void ClearRadioGroups() override {
    if (Core() != nullptr) Core()->ClearRadioGroups();
  }
  BOOL SetItemChecked(IMenuItem* item, BOOL checked) override {
    return Core() != nullptr ? Core()->SetItemChecked(item, checked) : 0;
  }
  BOOL UncheckRadioGroup(IMenuItem* item) override {
    return Core() != nullptr ? Core()->UncheckRadioGroup(item) : 0;
  }
};

}  // namespace Orvic
