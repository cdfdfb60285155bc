// The label control (component 799): the windowless wrapper over the label core.
#pragma once

#include "controls/basic/label/CTLabelCore.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/ILabel.h"

namespace Orvic {

// Forwards each ILabel call to the CTLabelCore that Core() returns and adds no state of its own.
// While there is no core, the text comes back null, SetContent and both measurements give 0, and
// the two property set calls do nothing, so callers need no check.
class CTLabelCtrl final : public TControlWrapper<ILabel, kLabelCtrlId, CTLabelCore, false> {
 public:
  const wchar_t* GetText() override { return Core() != nullptr ? Core()->GetText() : nullptr; }
  int SetContent(const wchar_t* iconPath, const wchar_t* text) override {
    return Core() != nullptr ? Core()->SetContent(iconPath, text) : 0;
  }
  void ApplyProperties(IPropertySet* set) override {
    if (Core() != nullptr) Core()->ApplyProperties(set);
  }
  int GetContentWidth() override { return Core() != nullptr ? Core()->GetContentWidth() : 0; }
  int GetContentHeight() override { return Core() != nullptr ? Core()->GetContentHeight() : 0; }
  void SetBackground(IPropertySet* set) override {
    if (Core() != nullptr) Core()->SetBackground(set);
  }
};

}  // namespace Orvic
