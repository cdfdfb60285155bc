// The edit control (component 353): the windowless wrapper over the edit core.
#pragma once

#include "controls/basic/edit/CTEditCore.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IEdit.h"

namespace Orvic {

// Hands the IEdit operations to the core object that does the work and keeps no state here. Each
// call asks Core() first, so without a core the calls that return something answer null or 0,
// while the rest do nothing. GetPassword then leaves the caller's buffer as it was, so the caller
// must not count on it being filled.
class CTEditCtrl final : public TControlWrapper<IEdit, kEditCtrlId, CTEditCore, false> {
 public:
  const wchar_t* GetText() override { return Core() != nullptr ? Core()->GetText() : nullptr; }
  void SetText(const wchar_t* text) override {
    if (Core() != nullptr) Core()->SetText(text);
  }
  int Copy() override { return Core() != nullptr ? Core()->Copy() : 0; }
  int Paste() override { return Core() != nullptr ? Core()->Paste() : 0; }
  void ReplaceSel(const wchar_t* text) override {
    if (Core() != nullptr) Core()->ReplaceSel(text);
  }
  int GetPasswordLength() override { return Core() != nullptr ? Core()->GetPasswordLength() : 0; }
  void GetPassword(BYTE* buffer, int size) override {
    if (Core() != nullptr) Core()->GetPassword(buffer, size);
  }
  void SelectAll() override {
    if (Core() != nullptr) Core()->SelectAll();
  }
};

}  // namespace Orvic
