// The edit control (component 353): the framework's single- or multi-line text field with a
// blinking caret, password masking (the real text kept only in letter-pair form), digits-only
// input, read-only mode, margins, alignment and a character limit. It is also the document of
// a parent scroll view: it reports its content size, scroll step and scroll offset.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kEditCtrlId = 353;

struct IEdit : IControl {
  // 65. The shown text (a password's characters read "*"), owned by the control and valid
  //     until the text changes; null without a text element.
  virtual const wchar_t* GetText() = 0;
  // 66. Replaces the whole text (the caller keeps it); nothing for null.
  virtual void SetText(const wchar_t* text) = 0;
  // 67. Copies the selected text to the clipboard; 0 in password mode, for an empty selection
  //     or when the clipboard refuses.
  virtual int Copy() = 0;
  // 68. Replaces the selection with the clipboard's text; 0 when nothing could be pasted.
  virtual int Paste() = 0;
  // 69. Inserts a text at the caret, replacing the selection (the caller keeps it); nothing
  //     for null or empty, in password mode, or when the digits-only rule would cut it.
  virtual void ReplaceSel(const wchar_t* text) = 0;
  // 70. The number of bytes of the password: twice its number of UTF-16 units.
  virtual int GetPasswordLength() = 0;
  // 71. Clears size bytes of the caller's buffer and writes the password's UTF-16LE bytes into
  //     it; nothing beyond the clearing when the buffer is smaller than the password.
  virtual void GetPassword(BYTE* buffer, int size) = 0;
  // 72. Gives the control the focus and selects the whole text.
  virtual void SelectAll() = 0;

 protected:
  ~IEdit() = default;
};
