// The combo box control (component 372): a single-line edit, a drop-down button and a pop-up
// list box, three children the combo box creates itself. Item operations go to the list box,
// text operations to the edit; an operation whose child does not exist answers 0 (or null).
// The argument colour is an item's text colour, image the icon text a row shows beside its
// text (null: text only) and data a 32-bit value kept with the item.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kComboBoxCtrlId = 372;

// Its events (key 4 of the event's set), each fired with the signature "oi".
constexpr std::uint32_t kEventKeyComboSelChanged = 0x300700;   // "OnCBSelChanged"
constexpr std::uint32_t kEventKeyComboTextChanged = 0x300710;  // "OnCBTextChanged"
constexpr std::uint32_t kEventKeyComboDropDown = 0x300720;     // "OnCBDropDown"
constexpr std::uint32_t kEventKeyComboSelectItem = 0x300730;   // "OnCBSelectItem"

struct IComboBox : IControl {
  // 65. Appends an item: with an image a row with that icon whose data is stored, else a text
  //     row (the data is dropped); non-zero on success, which repositions an open drop-down.
  virtual int AddItemEx(const wchar_t* text, COLORREF color, const wchar_t* image, int data) = 0;
  // 66. Appends a text row in its own colour; non-zero on success.
  virtual int AddItem(const wchar_t* text, COLORREF color) = 0;
  // 67. Appends a text row in the list's text colour; non-zero on success.
  virtual int AddString(const wchar_t* text) = 0;
  // 68. Removes a row; non-zero on success, after which the committed selection is the list's.
  virtual int DeleteItem(int index) = 0;
  // 69. Removes every row and empties the edit.
  virtual void ResetContent() = 0;
  // 70. The number of rows.
  virtual int GetCount() = 0;
  // 71. The list's current selection (-1 none).
  virtual int GetCurSel() = 0;
  // 72. Selects a row, which is taken as a choice (text into the edit, events); -1 clears the
  //     edit and the committed selection. The list's answer: 1 for a row it selected.
  virtual int SetCurSel(int index) = 0;
  // 73. Selects the first row whose text equals text exactly and takes it as a choice; a text
  //     that matches none goes into the edit. 0 for null (nothing changes) or no match.
  virtual int SetText(const wchar_t* text) = 0;
  // 74. Copies the edit's text into buffer when it is shorter than capacity characters;
  //     answers buffer, which is left as it was otherwise.
  virtual wchar_t* GetText(wchar_t* buffer, int capacity) = 0;
  // 75. Inserts an item at index, as AddItemEx does; non-zero on success, after which the
  //     committed selection is the list's.
  virtual int InsertItemEx(const wchar_t* text, int index, COLORREF color, const wchar_t* image, int data) = 0;
  // 76. Inserts a text row in its own colour; as InsertItemEx.
  virtual int InsertItem(const wchar_t* text, int index, COLORREF color) = 0;
  // 77. Inserts a text row in the list's text colour; as InsertItemEx.
  virtual int InsertString(const wchar_t* text, int index) = 0;
  // 78. Stores a row's data; 0 for an invalid index.
  virtual int SetItemData(int index, int value) = 0;
  // 79. Reads a row's data into out; 0 (out untouched) for an invalid index.
  virtual int GetItemData(int index, int* out) = 0;
  // 80. Copies the edit's selection to the clipboard; 0 when nothing was copied.
  virtual int Copy() = 0;
  // 81. Pastes the clipboard's text into the edit; 0 when nothing was pasted.
  virtual int Paste() = 0;
  // 82. Replaces the edit's selection with text (the caller keeps it); 1 when the edit exists.
  virtual int ReplaceSel(const wchar_t* text) = 0;
  // 83. Enables (non-zero flag) or disables a row; 1 when the list box exists.
  virtual int SetItemState(int index, int flag) = 0;
  // 84. The list box child, null before it exists; owned by the UI library.
  virtual IControl* GetListBox() = 0;

 protected:
  ~IComboBox() = default;
};
