// The header control (component 793): a row of column captions above a table. Each item is a
// label child with a background and a divider after it; dragging a divider resizes its item,
// and presses, releases, clicks, double clicks and drags become the header's events.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kHeaderCtrlId = 793;

// Which fields of a HeaderItemInfo carry a value.
constexpr UINT kHeaderMaskText = 0x1;
constexpr UINT kHeaderMaskIcon = 0x2;
constexpr UINT kHeaderMaskInterval = 0x4;
constexpr UINT kHeaderMaskWidth = 0x8;
constexpr UINT kHeaderMaskAlign = 0x10;
constexpr UINT kHeaderMaskLabelType = 0x20;
constexpr UINT kHeaderMaskMinWidth = 0x40;
constexpr UINT kHeaderMaskFixed = 0x80;
constexpr UINT kHeaderMaskBackground = 0x100;

// The size writers put into cbSize (the header does not read it).
constexpr UINT kHeaderItemInfoSize = 44;

// An item description. The header writes into the record while applying it: nWidth becomes 0
// without kHeaderMaskWidth and is raised to nMinWidth; nMinWidth becomes 0 without
// kHeaderMaskMinWidth; nLabelType becomes 1 without kHeaderMaskLabelType. The texts stay the
// caller's.
struct HeaderItemInfo {
  UINT cbSize = kHeaderItemInfoSize;
  UINT fMask = 0;
  const wchar_t* pszText = nullptr;
  const wchar_t* pszIcon = nullptr;
  int nInterval = 0;
  int nWidth = 0;
  // 0 left, 1 centre, 2 right (the label's AlignMode numbering).
  int nAlign = 0;
  // 1 icon and text, 2 icon only, 3 text only.
  int nLabelType = 0;
  int nMinWidth = 0;
  BOOL bFixed = 0;
  // An image description of the item's own background.
  const wchar_t* pszBackground = nullptr;
};

struct IHeader : IControl {
  // 65. The number of items.
  virtual int GetItemCount() = 0;
  // 66. Applies the description to the item at index; FALSE for a null description or an index
  //     out of range.
  virtual BOOL SetItem(HeaderItemInfo* info, int index) = 0;
  // 67. Inserts a new item before index (index = count appends) and applies the description;
  //     the new item's id, -1 for a null description or an index below 0 or above the count.
  virtual int InsertItem(HeaderItemInfo* info, int index) = 0;
  // 68. Removes the item with its label and elements; FALSE for an index out of range.
  virtual BOOL DeleteItem(int index) = 0;
  // 69. InsertItem at the end.
  virtual int AddItem(HeaderItemInfo* info) = 0;
  // 70. The item's id (unique in the header, never reused); -1 for an index out of range.
  virtual int GetItemId(int index) = 0;
  // 71. The index of the item with that id; -1 when none has it.
  virtual int FindItem(int id) = 0;
  // 72. The item's width without its divider; -1 for an index out of range.
  virtual int GetItemWidth(int index) = 0;
  // 73. The left edge of the item's label in header coordinates; -1 for an index out of range.
  virtual int GetItemPos(int index) = 0;
  // 74. Scrolls the content horizontally to offset (kept between 0 and the content's end);
  //     the offset taken, 0 without items.
  virtual int SetScrollOffset(int offset) = 0;

 protected:
  ~IHeader() = default;
};
