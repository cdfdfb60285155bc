// The button control (component 290): the windowless wrapper over the button core.
#pragma once

#include "controls/basic/button/CTButtonCore.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IButton.h"

namespace Orvic {

class CTButtonCtrl final : public TControlWrapper<IButton, kButtonCtrlId, CTButtonCore, false> {
 public:
  void SetButtonImage(const wchar_t* path, int stateCount) override {
    if (Core() != nullptr) Core()->SetButtonImage(path, stateCount);
  }
  void SetCaption(const wchar_t* text) override {
    if (Core() != nullptr) Core()->SetCaption(text);
  }
  const wchar_t* GetCaption() override { return Core() != nullptr ? Core()->GetCaption() : nullptr; }
};

}  // namespace Orvic
