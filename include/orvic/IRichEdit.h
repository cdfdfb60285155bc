// The rich edit (component 831): read-only rich text appended at the end as markup or plain
// text (font runs, links with their own colours, tips and targets, images, line breaks), old
// lines dropped from the top past a line limit, links that can be clicked or flash through
// colours, a character-by-character display, an animated page scroll and a mouse selection
// that can be copied. Content positions of GetText and GetSelection count the text and link
// characters of the whole content.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kRichEditCtrlId = 831;

// Answers of ScrollPageDown and ScrollPageUp.
constexpr int kRichEditScrollStarted = 1;
constexpr int kRichEditScrollNothingBelow = 2;
constexpr int kRichEditScrollAtTop = 3;
constexpr int kRichEditScrollRunning = 4;
constexpr int kRichEditScrollModeOff = 5;

struct IRichEdit : IControl {
  // 65. Shows the content from this offset (x, y) on; nothing for null.
  virtual void SetScrollOffset(const POINT* offset) = 0;
  // 66. Appends plain text: each line feed ends a line; nothing for null or empty text.
  virtual void PushBackText(const wchar_t* text) = 0;
  // 67. Appends markup; the start of its first link in the whole content, -1 when that link
  //     has no character, 0 for null, empty or unreadable markup and markup without a link.
  virtual int PushBackHtmlString(const wchar_t* markup) = 0;
  // 68. Removes all content, images, links' tips, targets and flashing, and every timer.
  virtual void Clear() = 0;
  // 69. Copies characters start..end-1 (with a terminator when room is left); 0 for a null
  //     buffer or a range outside the text or larger than size.
  virtual BOOL GetText(wchar_t* buffer, int size, int start, int end) = 0;
  // 70. The number of text and link characters.
  virtual int GetTextLength() = 0;
  // 71. The number of lines; 0 while the content is empty.
  virtual int GetLineCount() = 0;
  // 72. Switches the page scroll on (the content hides until a page scroll brings it in) or off.
  virtual void SetScrollMode(BOOL on) = 0;
  // 73. Scrolls one page down over duration milliseconds; a kRichEditScroll... answer.
  virtual int ScrollPageDown(int duration) = 0;
  // 74. Scrolls one page up over duration milliseconds; a kRichEditScroll... answer.
  virtual int ScrollPageUp(int duration) = 0;
  // 75. Puts the selected text on the clipboard; nothing without a selection.
  virtual void CopySelection() = 0;
  // 76. Writes text with the markup's reserved characters as entities into buffer; 0 (buffer
  //     untouched) for null text or buffer or when the result and its terminator do not fit.
  virtual BOOL EscapeText(const wchar_t* text, wchar_t* buffer, int size) = 0;
  // 77. The selection's first and last content position; without a selection both are the
  //     caret's position, -1 each without a caret.
  virtual void GetSelection(int* start, int* end) = 0;
  // 78. Ends a running character-by-character display at once (its finish event fires).
  virtual void FinishOneByOneShow() = 0;
  // 79. TRUE while the character-by-character display runs.
  virtual BOOL IsOneByOneShowing() = 0;
  // 80. The length of the markup kept since the last Clear.
  virtual int GetHtmlStringLength() = 0;
  // 81. Copies the kept markup and its terminator; 0 (nothing written) for a null buffer or
  //     one not larger than the markup.
  virtual BOOL GetHtmlString(wchar_t* buffer, int size) = 0;

 protected:
  ~IRichEdit() = default;
};
