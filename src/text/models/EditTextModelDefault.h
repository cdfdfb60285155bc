// The display-only text model that elements embed to hold and measure a caption: one line of
// text and a font. Every editing operation is inert and answers no position.
#pragma once

#include <string>

#include "orvic/IFontEngine.h"
#include "orvic/ITextModel.h"

namespace Orvic {

// Final and not copyable. The order of SetText and SetFont does not matter, because whichever
// comes second measures with both values in place.
class EditTextModelDefault final : public IEditTextModel {
 public:
  EditTextModelDefault() = default;
  ~EditTextModelDefault() = default;
  EditTextModelDefault(const EditTextModelDefault&) = delete;
  EditTextModelDefault& operator=(const EditTextModelDefault&) = delete;

  int GetModelKind() override { return kEditTextModelKind; }
  void SetText(const wchar_t* text) override;
  // Points straight into m_text, so the pointer is good only until the next SetText or the end of
  // the model; a caller that needs the text longer must copy it.
  const wchar_t* GetText() override { return m_text.c_str(); }
  void SetWrap(BOOL, int) override {}
  SIZE* GetTextExtent(SIZE* out) override;
  void SetMultiLine(BOOL) override {}
  void SetNumberOnly(BOOL) override {}
  void SetPassword(BOOL) override {}
  void SetMaxChars(int) override {}
  // The caret point is left unwritten here and in the operations below, so a caller must not read
  // it after the call.
  TextPosition* PositionFromPoint(TextPosition* out, POINT, POINT*) override { return NoPosition(out); }
  void PointFromPosition(TextPosition, POINT*) override {}
  TextPosition* MoveLeft(TextPosition* out, TextPosition, POINT*) override { return NoPosition(out); }
  TextPosition* MoveRight(TextPosition* out, TextPosition, POINT*) override { return NoPosition(out); }
  TextPosition* MoveUp(TextPosition* out, TextPosition, POINT*) override { return NoPosition(out); }
  TextPosition* MoveDown(TextPosition* out, TextPosition, POINT*) override { return NoPosition(out); }
  TextPosition* InsertWideChar(TextPosition* out, TextPosition, POINT*, wchar_t) override { return NoPosition(out); }
  TextPosition* InsertInputChar(TextPosition* out, TextPosition, POINT*, wchar_t) override { return NoPosition(out); }
  TextPosition* DeleteBackward(TextPosition* out, TextPosition, POINT*) override { return NoPosition(out); }
  TextPosition* DeleteForward(TextPosition* out, TextPosition, POINT*) override { return NoPosition(out); }
  void SetSelection(TextPosition, TextPosition) override {}
  // Hands the buffer back without writing even a terminator, so its contents are whatever the
  // caller put there.
  wchar_t* GetSelectedText(wchar_t* buffer) override { return buffer; }
  TextPosition* DeleteSelection(TextPosition* out, POINT*) override { return NoPosition(out); }
  void SetFont(IFontObject* font) override;
  // Stays 1 for empty text and for text holding line breaks, which remain ordinary characters of
  // the one line.
  int GetLineCount() override { return 1; }
  const wchar_t* GetLineText(int line, int* selectionStart, int* selectionEnd) override;
  int GetLineLength(int line) override;
  TextPosition* InsertText(TextPosition* out, TextPosition, POINT*, const wchar_t*) override { return NoPosition(out); }
  void SetWrapMode(int) override {}
  void SetMaxLines(int) override {}
  IFontObject* GetFont() override { return m_font; }
  TextPosition* MoveLineEnd(TextPosition* out, TextPosition, POINT*) override { return NoPosition(out); }
  TextPosition* MoveTextEnd(TextPosition* out, POINT*) override { return NoPosition(out); }
  // The index counterpart of no position: -1 cannot be mistaken for a character index, which
  // starts at 0.
  int PositionToIndex(TextPosition) override { return -1; }
  TextPosition* IndexToPosition(TextPosition* out, int) override { return NoPosition(out); }
  void SetLineSpacing(int) override {}
  int GetLineHeight() override;

 private:
  // Static because the answer depends on nothing in the model; a null out is allowed and comes
  // straight back.
  static TextPosition* NoPosition(TextPosition* out);
  void Measure();

  std::wstring m_text;
  // Measure and GetLineHeight call through this pointer, so the font must stay alive until another
  // replaces it or the model is no longer used.
  IFontObject* m_font = nullptr;  // not owned
  // Width and height are a cache that only Measure writes; code that changes m_text or m_font must
  // call it afterwards.
  int m_width = 0;
  int m_height = 0;
};

}  // namespace Orvic
