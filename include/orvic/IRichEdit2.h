// RichEdit2 (component 1248): the editable rich text control. Its content is font runs, links,
// images and line breaks held by a multi-row rich text element; a host or a script appends or
// inserts plain text or markup at the caret (replacing the selection) and reads it back as
// text or markup. Character positions count every character of the content, an image and a
// line break one each; the caret index k stands after character k (-1: before the first).
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kRichEdit2CtrlId = 1248;

struct IRichEdit2 : IControl {
  // 65. Appends plain text at the end: each line feed becomes a line break, carriage returns
  //     go and tabs become spaces; nothing for null or empty text or a full control.
  virtual void AppendText(const wchar_t* text) = 0;
  // 66. Moves the caret to the end and inserts the markup there; 0 for null or empty markup,
  //     else 1.
  virtual int AppendHtmlString(const wchar_t* markup) = 0;
  // 67. Inserts plain text at the caret, replacing the selection; nothing for null or empty
  //     text or a full control.
  virtual void InsertText(const wchar_t* text) = 0;
  // 68. Inserts markup at the caret, replacing the selection (line feeds in the markup are
  //     ignored, tabs become spaces); nothing for null or empty markup or a full control.
  virtual void InsertHtmlString(const wchar_t* markup) = 0;
  // 69. Removes all content; the scroll position and the caret go back to the start.
  virtual void Clear() = 0;
  // 70. Writes the plain text of characters first..last (both included, swapped when
  //     reversed, clamped to the content) and a terminator, cut to size - 1 characters; the
  //     characters written with the terminator. 0 for a null buffer or an empty content.
  virtual int GetText(wchar_t* buffer, int size, int first, int last) = 0;
  // 71. The number of characters of the content.
  virtual int GetTextLength() = 0;
  // 72. The number of rows the content is laid out in.
  virtual int GetLineCount() = 0;
  // 73. The content as markup, leaving out attributes equal to the control's defaults: with a
  //     buffer at most size characters (no terminator) and their count; with a null buffer
  //     the length needed.
  virtual int GetHtmlString(wchar_t* buffer, int size) = 0;
  // 74. Not available: writes a log line and changes nothing.
  virtual void PushBackHtmlStringWithMacros(const wchar_t* markup) = 0;
  // 75. Not available: writes a log line and changes nothing.
  virtual void InsertHtmlStringWithMacros(const wchar_t* markup) = 0;
  // 76. Not available: writes a log line and changes nothing.
  virtual void InitMacroParser(const wchar_t* macros) = 0;
  // 77. Deletes characters first..last (clamped to the content); nothing for a reversed range
  //     or one wholly outside the content.
  virtual void DeleteText(int first, int last) = 0;
  // 78. The number of content elements of a kind: 0 font runs, 1 images, 2 links; 0 for any
  //     other kind.
  virtual int GetElementCount(int kind) = 0;

 protected:
  ~IRichEdit2() = default;
};
