// The check box control (component 370): the windowless wrapper over the check box core.
#pragma once

#include "controls/basic/check_box/CTCheckBoxCore.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/ICheckBox.h"

namespace Orvic {

class CTCheckBoxCtrl final : public TControlWrapper<ICheckBox, kCheckBoxCtrlId, CTCheckBoxCore, false> {
 public:
  int GetCheck() override { return Core() != nullptr ? Core()->GetCheck() : 0; }
  void SetCheck(int check) override {
    if (Core() != nullptr) Core()->SetCheck(check);
  }
};

}  // namespace Orvic
