// The rich text box (component 1251): a read-only display of rich text built from markup or
// plain text (font runs, links, images, line breaks) and wrapped into rows, which can fade new
// content in, keep to a row limit, select and copy text, report clicks and hovers on links and
// images, and serve as the scrolled document of a parent scroll view. Character positions count
// every character of the content, an image and a line break one each; ranges include both ends.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kRichTextBoxCtrlId = 1251;

struct IRichTextBox : IControl {
  // 65. Appends plain text: one font run per line, a line break per line feed (carriage
  //     returns dropped, tabs as spaces); nothing for null or empty text.
  virtual void AppendText(const wchar_t* text) = 0;
  // 66. Appends markup (line feeds and carriage returns dropped, tabs as spaces); nothing for
  //     null or empty markup.
  virtual void AppendHtmlString(const wchar_t* markup) = 0;
  // 67. Removes all content and resets the scrolling, the selection and the hover state.
  virtual void Clear() = 0;
  // 68. Writes the plain text of first..last (swapped when reversed, clamped to the content)
  //     into buffer, cut to size - 1 characters and terminated; the characters written with
  //     the terminator, 0 for a null buffer, a size of 0 or less or an empty content.
  virtual int GetText(wchar_t* buffer, int size, int first, int last) = 0;
  // 69. The number of characters of the content.
  virtual int GetTextLength() = 0;
  // 70. The number of rows of the laid-out content.
  virtual int GetLineCount() = 0;
  // 71. Selects the next occurrence of text and scrolls it into view; its first position, -1
  //     when none or for null or empty text.
  virtual int FindText(const wchar_t* text) = 0;
  // 72. The content written as markup: with a buffer, at most size characters copied (no
  //     terminator) and their count; with a null buffer the whole length.
  virtual int GetHtmlString(wchar_t* buffer, int size) = 0;
  // 73. Writes text with the markup's reserved characters as entities and a terminator into
  //     buffer; FALSE (buffer untouched) for null text or buffer or when it does not fit.
  virtual BOOL EscapeText(const wchar_t* text, wchar_t* buffer, int size) = 0;
  // 74. Not available: logs that it is not and changes nothing.
  virtual void PushBackHtmlStringWithMacros(const wchar_t* markup) = 0;
  // 75. Not available: logs that it is not and changes nothing.
  virtual void InitMacroParser(const wchar_t* macros) = 0;
  // 76. 1: following link tags are read as plain font runs; 0: as links; both answer 0. Any
  //     other mode changes nothing and answers mode - 1.
  virtual int SetLinkAsText(int mode) = 0;
  // 77. The width of the laid-out content.
  virtual int GetContentWidth() = 0;
  // 78. The height of the laid-out content.
  virtual int GetContentHeight() = 0;
  // 79. The id of the link under the mouse, -1 when none.
  virtual int GetHoverLinkId() = 0;
  // 80. The id of the image under the mouse, -1 when none.
  virtual int GetHoverImageId() = 0;
  // 81. Copies the default font and the text, link and link hover colours into the non-null
  //     outputs.
  virtual void GetFont(LOGFONTW* font, COLORREF* textColor, COLORREF* linkColor, COLORREF* linkHoverColor) = 0;
  // 82. Replaces the defaults that are given (null keeps one) and shows the content again with
  //     them: content written with the old defaults takes the new ones.
  virtual void SetFont(const LOGFONTW* font, const COLORREF* textColor, const COLORREF* linkColor,
                       const COLORREF* linkHoverColor) = 0;

 protected:
  ~IRichTextBox() = default;
};
