// The combo box (component 372): the windowless wrapper over the combo box core; its own
// operations go on unchanged to the core.
#pragma once

#include "controls/basic/combo_box/CComboBoxCore.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IComboBox.h"

namespace Orvic {

// Passes each combo box call to the same-named method of the core with its arguments unchanged,
// and hands the core's answer straight back. The class adds no state; the wrapper base supplies
// Core(), and each method tests it for null before use, so a call without a core has no effect.
// The fallback is then 0 for integers, the caller's buffer for GetText and nullptr for GetListBox.
// The base's last template argument, false, selects the windowless form.
class CTComboBoxCtrl final : public TControlWrapper<IComboBox, kComboBoxCtrlId, CComboBoxCore, false> {
 public:
  int AddItemEx(const wchar_t* text, COLORREF color, const wchar_t* image, int data) override {
    return Core() != nullptr ? Core()->AddItemEx(text, color, image, data) : 0;
  }
  int AddItem(const wchar_t* text, COLORREF color) override { return Core() != nullptr ? Core()->AddItem(text, color) : 0; }
  int AddString(const wchar_t* text) override { return Core() != nullptr ? Core()->AddString(text) : 0; }
  int DeleteItem(int index) override { return Core() != nullptr ? Core()->DeleteItem(index) : 0; }
  void ResetContent() override {
    if (Core() != nullptr) Core()->ResetContent();
  }
  int GetCount() override { return Core() != nullptr ? Core()->GetCount() : 0; }
  // Without a core this gives 0, not a negative number, so 0 alone does not show that a core
  // answered.
  int GetCurSel() override { return Core() != nullptr ? Core()->GetCurSel() : 0; }
  int SetCurSel(int index) override { return Core() != nullptr ? Core()->SetCurSel(index) : 0; }
  int SetText(const wchar_t* text) override { return Core() != nullptr ? Core()->SetText(text) : 0; }
  wchar_t* GetText(wchar_t* buffer, int capacity) override {
    // The fallback returns the caller's own pointer and writes nothing through it, so the buffer
    // keeps whatever it held before the call.
    return Core() != nullptr ? Core()->GetText(buffer, capacity) : buffer;
  }
  // The insert calls take the text first and the index second, while SetItemData, GetItemData and
  // SetItemState start with the index.
  int InsertItemEx(const wchar_t* text, int index, COLORREF color, const wchar_t* image, int data) override {
    return Core() != nullptr ? Core()->InsertItemEx(text, index, color, image, data) : 0;
  }
  int InsertItem(const wchar_t* text, int index, COLORREF color) override {
    return Core() != nullptr ? Core()->InsertItem(text, index, color) : 0;
  }
  int InsertString(const wchar_t* text, int index) override {
    return Core() != nullptr ? Core()->InsertString(text, index) : 0;
  }
  int SetItemData(int index, int value) override { return Core() != nullptr ? Core()->SetItemData(index, value) : 0; }
  int GetItemData(int index, int* out) override { return Core() != nullptr ? Core()->GetItemData(index, out) : 0; }
  int Copy() override { return Core() != nullptr ? Core()->Copy() : 0; }
  int Paste() override { return Core() != nullptr ? Core()->Paste() : 0; }
  int ReplaceSel(const wchar_t* text) override { return Core() != nullptr ? Core()->ReplaceSel(text) : 0; }
  int SetItemState(int index, int flag) override { return Core() != nullptr ? Core()->SetItemState(index, flag) : 0; }
  // Callers must be ready for nullptr, the answer when there is no core.
  IControl* GetListBox() override { return Core() != nullptr ? Core()->GetListBox() : nullptr; }
};

}  // namespace Orvic
