// The list box's own operations, passed on unchanged to the list box core: one level that the
// windowless list box (368) and its windowed twin (388) share over their wrapper.
#pragma once

#include <cstdint>
#include <utility>

#include "orvic/IListBox.h"

namespace Orvic {

// Implements the list box operations as a layer between a wrapper and its final class, so both
// list boxes use one set of bodies. Each call asks the wrapper for its core, passes the arguments
// on as they came and returns the core's answer. A wrapper without a core gives a neutral result
// instead: 0, -1, null or no action. Core() is written through this because the base depends on
// the template parameter and its members are not found by plain name lookup.
template <class TWrapper>
class TListBoxForwarding : public TWrapper {
 public:
  int AddStringWithOffset(const wchar_t* text, COLORREF textColor, int textOffset) override {
    return this->Core() != nullptr ? this->Core()->AddStringWithOffset(text, textColor, textOffset) : 0;
  }
  int AddItem(const wchar_t* text, const wchar_t* icon, COLORREF textColor, int textOffset) override {
    return this->Core() != nullptr ? this->Core()->AddItem(text, icon, textColor, textOffset) : 0;
  }
  int AddStringWithColor(const wchar_t* text, COLORREF textColor) override {
    return this->Core() != nullptr ? this->Core()->AddStringWithColor(text, textColor) : 0;
  }
  int AddString(const wchar_t* text) override { return this->Core() != nullptr ? this->Core()->AddString(text) : 0; }
  BOOL DeleteItem(int index) override { return this->Core() != nullptr ? this->Core()->DeleteItem(index) : 0; }
  void DeleteAllItems() override {
    if (this->Core() != nullptr) this->Core()->DeleteAllItems();
  }
  int GetCount() override { return this->Core() != nullptr ? this->Core()->GetCount() : 0; }
  // Without a core the answer is -1, not the 0 of the neighbouring methods, since 0 could be taken
  // for a row index.
  int GetCurSel() override { return this->Core() != nullptr ? this->Core()->GetCurSel() : -1; }
  BOOL SetCurSel(int index) override { return this->Core() != nullptr ? this->Core()->SetCurSel(index) : 0; }
  BOOL SelectString(const wchar_t* text) override {
    return this->Core() != nullptr ? this->Core()->SelectString(text) : 0;
  }
  // Without a core the buffer is not written, not even a terminator, so a caller has to check the
  // result before reading the text.
  BOOL GetItemText(int index, wchar_t* buffer, int count) override {
    return this->Core() != nullptr ? this->Core()->GetItemText(index, buffer, count) : 0;
  }
  int GetItemHeight() override { return this->Core() != nullptr ? this->Core()->GetItemHeight() : 0; }
  int InsertStringWithOffset(const wchar_t* text, int index, COLORREF textColor, int textOffset) override {
    return this->Core() != nullptr ? this->Core()->InsertStringWithOffset(text, index, textColor, textOffset) : 0;
  }
  BOOL InsertItem(const wchar_t* text, const wchar_t* icon, int index, COLORREF textColor, int textOffset) override {
    return this->Core() != nullptr ? this->Core()->InsertItem(text, icon, index, textColor, textOffset) : 0;
  }
  int InsertStringWithColor(const wchar_t* text, int index, COLORREF textColor) override {
    return this->Core() != nullptr ? this->Core()->InsertStringWithColor(text, index, textColor) : 0;
  }
  int InsertString(const wchar_t* text, int index) override {
    return this->Core() != nullptr ? this->Core()->InsertString(text, index) : 0;
  }
  BOOL SetItemData(int index, int data) override {
    return this->Core() != nullptr ? this->Core()->SetItemData(index, data) : 0;
  }
  // Without a core the call returns 0 and leaves the caller's variable as it was.
  BOOL GetItemData(int index, int* out) override {
    return this->Core() != nullptr ? this->Core()->GetItemData(index, out) : 0;
  }
  int EnsureVisible(int index) override { return this->Core() != nullptr ? this->Core()->EnsureVisible(index) : 0; }
  // There is no result to report, so without a core the request is dropped silently.
  void EnableItem(int index, BOOL enable) override {
    if (this->Core() != nullptr) this->Core()->EnableItem(index, enable);
  }
  // Both halves are -1 without a core, which keeps the answer distinct from an offset of 0, 0.
  std::pair<std::int32_t, std::int32_t> GetItemOffset(int index) override {
    return this->Core() != nullptr ? this->Core()->GetItemOffset(index) : std::pair<std::int32_t, std::int32_t>{-1, -1};
  }
  IControl* GetItemControl(int index) override {
    return this->Core() != nullptr ? this->Core()->GetItemControl(index) : nullptr;
  }
};

}  // namespace Orvic
