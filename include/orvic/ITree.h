// The tree controls (component 1163, drawn by the framework, and component 1116, hosting the
// platform's tree view): items in a hierarchy, each with a text, an image index, item data and
// a key text, shown expanded or collapsed, one of them selected. Every operation names an item
// by a 32-bit handle; in the drawn tree the handle is the item's id, given out by a counter of
// the tree (the first item gets 2; 1 is the invisible root every top-level item hangs under),
// and 0 means no item. Results are 32-bit; true is 1.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kTreeCtrlId = 1163;
constexpr std::uint32_t kNativeTreeCtrlId = 1116;

// Special handles, as parent and as insert-after value.
constexpr std::uint32_t kTreeRootHandle = 0xFFFF0000;   // the root; as insert-after value: under the root
constexpr std::uint32_t kTreeInsertFirst = 0xFFFF0001;  // insert-after value: first among the siblings
constexpr std::uint32_t kTreeInsertLast = 0xFFFF0002;   // insert-after value: last among the siblings
// The drawn tree's root id.
constexpr std::uint32_t kTreeRootItem = 1;
// GetFirstVisibleItem's answer when no item is on the first row in view.
constexpr std::uint32_t kTreeNoVisibleItem = 0xFFFFFFFF;

// The item events (key 4 of the event's set) and the values they carry.
constexpr std::uint32_t kEventKeyTreeSelectItem = 0x301200;    // "OnTreeSelectItem"
constexpr std::uint32_t kEventKeyTreeDBClickItem = 0x301202;   // "OnTreeDBClickItem"
constexpr std::uint32_t kEventKeyTreeRClickItem = 0x301203;    // "OnTreeRClickItem"
constexpr std::uint32_t kEventKeyTreeExpandItem = 0x301204;    // "OnTreeExpandItem"
constexpr std::uint32_t kEventKeyTreeCollapseItem = 0x301205;  // "OnTreeCollapseItem"
constexpr std::uint32_t kEventKeyTreeClickItem = 0x301208;     // "OnTreeClickItem"
constexpr std::uint32_t kEventKeyTreeRBDownItem = 0x301209;    // "OnTreeRBDownItem"
constexpr std::uint32_t kTreeEventKeyItem = 0x301201;          // DWORD: the item
constexpr std::uint32_t kTreeEventKeyData = 0x301206;          // DWORD: the item's data

struct ITree : IControl {
  // 65. Inserts an item under parent after the insert-after value's sibling with a text (null:
  //     empty), a text colour, an image index and data; the selected image is not used. The
  //     new item's handle, 0 on failure.
  virtual std::uint32_t InsertItem(COLORREF textColor, const wchar_t* text, int image, int selectedImage,
                                   std::uint32_t data, std::uint32_t parent, std::uint32_t insertAfter,
                                   BOOL refresh) = 0;
  // 66. InsertItem in the tree's own text colour.
  virtual std::uint32_t InsertTextItem(const wchar_t* text, int image, int selectedImage, std::uint32_t data,
                                       std::uint32_t parent, std::uint32_t insertAfter, BOOL refresh) = 0;
  // 67. Removes the item with its subtree; FALSE for a missing item.
  virtual BOOL DeleteItem(std::uint32_t item, BOOL refresh) = 0;
  // 68. Removes every item; TRUE.
  virtual BOOL DeleteAllItems() = 0;
  // 69. Removes the item's children; TRUE when one was removed. The root removes everything
  //     and answers TRUE.
  virtual BOOL DeleteChildItems(std::uint32_t item, BOOL refresh) = 0;
  // 70. Shows a new text for the item; FALSE for a missing item or a tree of custom items.
  virtual BOOL SetItemText(std::uint32_t item, const wchar_t* text) = 0;
  // 71. Shows the image list's image of index for the item; FALSE for a missing item, custom
  //     items, no image list or no image at the index. The selected image is not used.
  virtual BOOL SetItemImage(std::uint32_t item, int image, int selectedImage) = 0;
  // 72. Stores the item's data; FALSE for a missing item.
  virtual BOOL SetItemData(std::uint32_t item, std::uint32_t data) = 0;
  // 73. Writes the item's image index to *image (when not null); FALSE for a missing item or
  //     custom items. *selectedImage is not written.
  virtual BOOL GetItemImage(std::uint32_t item, int* image, int* selectedImage) = 0;
  // 74. The item's data, 0 for a missing item.
  virtual std::uint32_t GetItemData(std::uint32_t item) = 0;
  // 75. Copies the item's text with its terminator into the caller's buffer; FALSE for a
  //     missing item, custom items, a null buffer or a capacity not above the text length.
  virtual BOOL GetItemText(std::uint32_t item, wchar_t* buffer, int capacity) = 0;
  // 76. Shows an image file as the item's icon; FALSE for a missing item or custom items.
  virtual BOOL SetItemFile(std::uint32_t item, const wchar_t* path) = 0;
  // 77. Stores and shows the item's text colour; FALSE for a missing item or custom items.
  virtual BOOL SetItemTextColor(std::uint32_t item, COLORREF color) = 0;
  // 78. The lowest handle whose data equals data, 0 when none.
  virtual std::uint32_t FindItemByData(std::uint32_t data) = 0;
  // 79. The first top-level item shown, 0 for an empty tree.
  virtual std::uint32_t GetRootItem() = 0;
  // 80. The item's parent (the root's handle for a top-level item); 0 for a missing item or
  //     one with a missing ancestor.
  virtual std::uint32_t GetParentItem(std::uint32_t item) = 0;
  // 81. The item's first child shown, 0 when none.
  virtual std::uint32_t GetChildItem(std::uint32_t item) = 0;
  // 82. The sibling shown after the item, 0 when none.
  virtual std::uint32_t GetNextSiblingItem(std::uint32_t item) = 0;
  // 83. The sibling shown before the item, 0 when none.
  virtual std::uint32_t GetPrevSiblingItem(std::uint32_t item) = 0;
  // 84. The selected item, 0 when none.
  virtual std::uint32_t GetSelectedItem() = 0;
  // 85. Selects a shown item; FALSE (and no selection) otherwise, or when it is selected already.
  virtual BOOL SelectItem(std::uint32_t item) = 0;
  // 86. The item on the first row in view; kTreeNoVisibleItem when none.
  virtual std::uint32_t GetFirstVisibleItem() = 0;
  // 87. Expands every ancestor of the item and scrolls it to the top row; FALSE for a missing
  //     item.
  virtual BOOL EnsureVisible(std::uint32_t item) = 0;
  // 88. The item's expanded flag as last set, 0 for a missing item.
  virtual int IsItemExpanding(std::uint32_t item) = 0;
  // 89. Shows (expand not 0) or hides the item's children; TRUE when the flag changed.
  virtual BOOL Expand(std::uint32_t item, int expand) = 0;
  // 90. Moves the item with its subtree directly after target, under target's parent; FALSE
  //     when either is missing, they are the same, or the move would put the item under itself.
  virtual BOOL MoveAfterItem(std::uint32_t item, std::uint32_t target) = 0;
  // 91. Makes the item the first child shown of parent (an item, not the root); failures as
  //     MoveAfterItem.
  virtual BOOL MoveToFirst(std::uint32_t item, std::uint32_t parent) = 0;
  // 92. Makes the item the last child shown of parent; failures as MoveToFirst.
  virtual BOOL MoveToLast(std::uint32_t item, std::uint32_t parent) = 0;
  // 93. The control that shows the item, null for a missing item; owned by the tree.
  virtual IControl* GetItemPtr(std::uint32_t item) = 0;
  // 94. Always null.
  virtual IControl* GetReplaceItemPtr() = 0;
  // 95. Copies the item's key with its terminator; FALSE for a null buffer, a missing item or
  //     a capacity not above the key length.
  virtual BOOL GetItemKey(std::uint32_t item, wchar_t* buffer, int capacity) = 0;
  // 96. Replaces the item's key (copied); FALSE for a null key or a missing item.
  virtual BOOL SetItemKey(std::uint32_t item, const wchar_t* key) = 0;
  // 97. The lowest handle whose key equals key exactly (case-sensitive); 0 when none or null.
  virtual std::uint32_t FindItemByKey(const wchar_t* key) = 0;
  // 98. Reserved; does nothing and answers 1.
  virtual int ReservedA(int first, int second) = 0;
  // 99. Reserved; does nothing and answers 1.
  virtual int ReservedB(int first, int second) = 0;
  // 100. Lays out the whole tree again and hides the controls of removed items.
  virtual void RefreshItems() = 0;

 protected:
  ~ITree() = default;
};
