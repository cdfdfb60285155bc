// The static text control (component 339): the windowless wrapper over the static text core.
#pragma once

#include "controls/basic/static_text/CTStaticTextCore.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IStaticText.h"

namespace Orvic {

class CTStaticTextCtrl final : public TControlWrapper<IStaticText, kStaticTextCtrlId, CTStaticTextCore, false> {
 public:
  void SetText(const wchar_t* text) override {
    if (Core() != nullptr) Core()->SetText(text);
  }
  const wchar_t* GetText() override { return Core() != nullptr ? Core()->GetText() : nullptr; }
  void SetTextColor(COLORREF color) override {
    if (Core() != nullptr) Core()->SetTextColor(color);
  }
  COLORREF GetTextColor() override { return Core() != nullptr ? Core()->GetTextColor() : 0; }
};

}  // namespace Orvic
