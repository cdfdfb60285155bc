// The list box control (components 368 windowless and 388 windowed): a vertical list of text
// rows (each a label control) with one selection, a hover highlight, per-item data, disabled
// rows and a vertical scroll bar shown only when the rows do not fit. Indexes count rows from
// 0; an index is valid when 0 <= index < count. The "add" operations append at the end.
#pragma once

#include <cstdint>
#include <utility>

#include "orvic/IControl.h"

constexpr std::uint32_t kListBoxCtrlId = 368;
constexpr std::uint32_t kWinListBoxCtrlId = 388;

// Its events (key 4 of the event's set).
constexpr std::uint32_t kEventKeyListBoxSelectItem = 0x300F00;  // "OnLBoxSelectItem"
constexpr std::uint32_t kEventKeyListBoxRClickItem = 0x300F03;  // "OnLBoxRClickItem"
constexpr std::uint32_t kEventKeyListBoxHoverItem = 0x300F04;   // "OnLBoxHoverItem"
// The values the events carry beside the key.
constexpr std::uint32_t kListBoxEventKeyIndex = 0x300F01;  // int: the row
constexpr std::uint32_t kListBoxEventKeyData = 0x300F02;   // int: the row's item data (0 for none)

struct IListBox : IControl {
  // 65. Appends a text row with a colour and a text offset x; answers the insertion's result.
  virtual int AddStringWithOffset(const wchar_t* text, COLORREF textColor, int textOffset) = 0;
  // 66. Appends a row with an icon (null: text only); answers the insertion's result.
  virtual int AddItem(const wchar_t* text, const wchar_t* icon, COLORREF textColor, int textOffset) = 0;
  // 67. Appends a text row in a colour of its own.
  virtual int AddStringWithColor(const wchar_t* text, COLORREF textColor) = 0;
  // 68. Appends a text row in the list's text colour.
  virtual int AddString(const wchar_t* text) = 0;
  // 69. Removes a row; FALSE for an invalid index.
  virtual BOOL DeleteItem(int index) = 0;
  // 70. Removes every row.
  virtual void DeleteAllItems() = 0;
  // 71. The number of rows.
  virtual int GetCount() = 0;
  // 72. The selected row, -1 when none.
  virtual int GetCurSel() = 0;
  // 73. Selects an enabled row and fires the select event; TRUE for one. -1 clears the
  //     selection in hover-select mode only (FALSE either way); nothing scrolls.
  virtual BOOL SetCurSel(int index) = 0;
  // 74. SetCurSel of the first row whose text equals text exactly; FALSE when none or null.
  virtual BOOL SelectString(const wchar_t* text) = 0;
  // 75. Copies a row's text into the caller's buffer; FALSE for a null buffer, an invalid
  //     index, no text, or a text not shorter than count.
  virtual BOOL GetItemText(int index, wchar_t* buffer, int count) = 0;
  // 76. The height of one row.
  virtual int GetItemHeight() = 0;
  // 77. Inserts a text row at index with a colour and a text offset x.
  virtual int InsertStringWithOffset(const wchar_t* text, int index, COLORREF textColor, int textOffset) = 0;
  // 78. Inserts a row with an icon (null: text only) at index; FALSE when it cannot be made.
  virtual BOOL InsertItem(const wchar_t* text, const wchar_t* icon, int index, COLORREF textColor, int textOffset) = 0;
  // 79. Inserts a text row at index in a colour of its own.
  virtual int InsertStringWithColor(const wchar_t* text, int index, COLORREF textColor) = 0;
  // 80. Inserts a text row at index in the list's text colour.
  virtual int InsertString(const wchar_t* text, int index) = 0;
  // 81. Stores a row's item data; FALSE for an invalid index.
  virtual BOOL SetItemData(int index, int data) = 0;
  // 82. Reads a row's item data into out; FALSE (out untouched) for an invalid index.
  virtual BOOL GetItemData(int index, int* out) = 0;
  // 83. Scrolls so that the row lies inside the client rectangle; the answer carries no
  //     meaning.
  virtual int EnsureVisible(int index) = 0;
  // 84. Enables or disables a row.
  virtual void EnableItem(int index, BOOL enable) = 0;
  // 85. The row's text offsets (x, y); x is -1 for an invalid index.
  virtual std::pair<std::int32_t, std::int32_t> GetItemOffset(int index) = 0;
  // 86. The row's label control, null for an invalid index; owned by the list.
  virtual IControl* GetItemControl(int index) = 0;

 protected:
  ~IListBox() = default;
};
