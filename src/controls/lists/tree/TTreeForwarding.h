// The tree's own operations, passed on unchanged to its core: the level over the wrapper
// that the trees share.
#pragma once

#include <cstdint>

#include "orvic/ITree.h"

namespace Orvic {

// Forwards each tree operation from the wrapper to the core that TWrapper holds, so that a wrapper
// class built on this level needs no code of its own. TWrapper has to supply Core() and declare
// the operations overridden here. Each method asks Core() first and passes its arguments on as
// they came; without a core it gives a fixed result, such as 0 or null, or does nothing. No state
// is kept at this level: checking items, parents and buffers is left to the core, and its result
// goes back unchanged.
template <class TWrapper>
class TTreeForwarding : public TWrapper {
 public:
  // Gives the new item's id. ZUBTree also answers 0 for a refused insertion, so a caller cannot
  // tell a missing core from a failed insertion by the result.
  std::uint32_t InsertItem(COLORREF textColor, const wchar_t* text, int image, int selectedImage, std::uint32_t data,
                           std::uint32_t parent, std::uint32_t insertAfter, BOOL refresh) override {
    // Core() comes from a base that depends on the template parameter, so it is found only when
    // written with this->.
    return this->Core() != nullptr
               ? this->Core()->InsertItem(textColor, text, image, selectedImage, data, parent, insertAfter, refresh)
               : 0;
  }
  // Takes no colour; ZUBTree fills in the tree's own text colour and continues as InsertItem.
  std::uint32_t InsertTextItem(const wchar_t* text, int image, int selectedImage, std::uint32_t data,
                               std::uint32_t parent, std::uint32_t insertAfter, BOOL refresh) override {
    return this->Core() != nullptr
               ? this->Core()->InsertTextItem(text, image, selectedImage, data, parent, insertAfter, refresh)
               : 0;
  }
  BOOL DeleteItem(std::uint32_t item, BOOL refresh) override {
    return this->Core() != nullptr ? this->Core()->DeleteItem(item, refresh) : 0;
  }
  BOOL DeleteAllItems() override { return this->Core() != nullptr ? this->Core()->DeleteAllItems() : 0; }
  BOOL DeleteChildItems(std::uint32_t item, BOOL refresh) override {
    return this->Core() != nullptr ? this->Core()->DeleteChildItems(item, refresh) : 0;
  }
  BOOL SetItemText(std::uint32_t item, const wchar_t* text) override {
    return this->Core() != nullptr ? this->Core()->SetItemText(item, text) : 0;
  }
  BOOL SetItemImage(std::uint32_t item, int image, int selectedImage) override {
    return this->Core() != nullptr ? this->Core()->SetItemImage(item, image, selectedImage) : 0;
  }
  // The data is 32 bits wide, so a pointer of a 64-bit process does not fit in it.
  BOOL SetItemData(std::uint32_t item, std::uint32_t data) override {
    return this->Core() != nullptr ? this->Core()->SetItemData(item, data) : 0;
  }
  // Without a core neither output is written, so the result has to be tested before the values are
  // used.
  BOOL GetItemImage(std::uint32_t item, int* image, int* selectedImage) override {
    return this->Core() != nullptr ? this->Core()->GetItemImage(item, image, selectedImage) : 0;
  }
  // A 0 can be the item's real data, an unknown item or a missing core; use another call when the
  // difference matters.
  std::uint32_t GetItemData(std::uint32_t item) override {
    return this->Core() != nullptr ? this->Core()->GetItemData(item) : 0;
  }
  // The buffer needs room for the terminator: in ZUBTree a text of four characters takes a
  // capacity of five, and a smaller one gives 0 with the buffer untouched.
  BOOL GetItemText(std::uint32_t item, wchar_t* buffer, int capacity) override {
    return this->Core() != nullptr ? this->Core()->GetItemText(item, buffer, capacity) : 0;
  }
  BOOL SetItemFile(std::uint32_t item, const wchar_t* path) override {
    return this->Core() != nullptr ? this->Core()->SetItemFile(item, path) : 0;
  }
  BOOL SetItemTextColor(std::uint32_t item, COLORREF color) override {
    return this->Core() != nullptr ? this->Core()->SetItemTextColor(item, color) : 0;
  }
  std::uint32_t FindItemByData(std::uint32_t data) override {
    return this->Core() != nullptr ? this->Core()->FindItemByData(data) : 0;
  }
  std::uint32_t GetRootItem() override { return this->Core() != nullptr ? this->Core()->GetRootItem() : 0; }
  std::uint32_t GetParentItem(std::uint32_t item) override {
    return this->Core() != nullptr ? this->Core()->GetParentItem(item) : 0;
  }
  std::uint32_t GetChildItem(std::uint32_t item) override {
    return this->Core() != nullptr ? this->Core()->GetChildItem(item) : 0;
  }
  std::uint32_t GetNextSiblingItem(std::uint32_t item) override {
    return this->Core() != nullptr ? this->Core()->GetNextSiblingItem(item) : 0;
  }
  std::uint32_t GetPrevSiblingItem(std::uint32_t item) override {
    return this->Core() != nullptr ? this->Core()->GetPrevSiblingItem(item) : 0;
  }
  std::uint32_t GetSelectedItem() override { return this->Core() != nullptr ? this->Core()->GetSelectedItem() : 0; }
  BOOL SelectItem(std::uint32_t item) override { return this->Core() != nullptr ? this->Core()->SelectItem(item) : 0; }
  // Falls back on the constant that ZUBTree returns when no item stands at the top row, so callers
  // test for one value in both cases.
  std::uint32_t GetFirstVisibleItem() override {
    return this->Core() != nullptr ? this->Core()->GetFirstVisibleItem() : kTreeNoVisibleItem;
  }
  BOOL EnsureVisible(std::uint32_t item) override {
    return this->Core() != nullptr ? this->Core()->EnsureVisible(item) : 0;
  }
  int IsItemExpanding(std::uint32_t item) override {
    return this->Core() != nullptr ? this->Core()->IsItemExpanding(item) : 0;
  }
  BOOL Expand(std::uint32_t item, int expand) override {
    return this->Core() != nullptr ? this->Core()->Expand(item, expand) : 0;
  }
  // The target is the item to stand behind, while MoveToFirst and MoveToLast take the parent to go
  // under.
  BOOL MoveAfterItem(std::uint32_t item, std::uint32_t target) override {
    return this->Core() != nullptr ? this->Core()->MoveAfterItem(item, target) : 0;
  }
  BOOL MoveToFirst(std::uint32_t item, std::uint32_t parent) override {
    return this->Core() != nullptr ? this->Core()->MoveToFirst(item, parent) : 0;
  }
  BOOL MoveToLast(std::uint32_t item, std::uint32_t parent) override {
    return this->Core() != nullptr ? this->Core()->MoveToLast(item, parent) : 0;
  }
  // More than a read in ZUBTree: it may give the item new child controls, and it marks the item so
  // that they are not handed on to another one.
  IControl* GetItemPtr(std::uint32_t item) override {
    return this->Core() != nullptr ? this->Core()->GetItemPtr(item) : nullptr;
  }
  IControl* GetReplaceItemPtr() override {
    return this->Core() != nullptr ? this->Core()->GetReplaceItemPtr() : nullptr;
  }
  BOOL GetItemKey(std::uint32_t item, wchar_t* buffer, int capacity) override {
    return this->Core() != nullptr ? this->Core()->GetItemKey(item, buffer, capacity) : 0;
  }
  BOOL SetItemKey(std::uint32_t item, const wchar_t* key) override {
    return this->Core() != nullptr ? this->Core()->SetItemKey(item, key) : 0;
  }
  std::uint32_t FindItemByKey(const wchar_t* key) override {
    return this->Core() != nullptr ? this->Core()->FindItemByKey(key) : 0;
  }
  int ReservedA(int first, int second) override {
    return this->Core() != nullptr ? this->Core()->ReservedA(first, second) : 0;
  }
  int ReservedB(int first, int second) override {
    return this->Core() != nullptr ? this->Core()->ReservedB(first, second) : 0;
  }
  void RefreshItems() override {
    if (this->Core() != nullptr) this->Core()->RefreshItems();
  }
};

}  // namespace Orvic
