// A text model double that is nothing but its lines: a test sets the lines, the selected
// columns of each line, the font, the kind (2, or 16 for a vertical model) and the spacing, and
// a text drawer reads them back through the model interface. Editing operations do nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "orvic/IFontEngine.h"
#include "orvic/ITextModel.h"

namespace OrvicTest {

// Keeps m_lines and m_selections at the same length, one selection pair per line, which lets
// GetLineText index both after a single range check. Only SetLines changes the number of lines.
class LinesTextModel final : public IVerticalTextModel {
 public:
  explicit LinesTextModel(std::vector<std::wstring> lines = {}, int kind = kEditTextModelKind) : m_kind(kind) {
    SetLines(std::move(lines));
  }
  virtual ~LinesTextModel() = default;

  // Drops all earlier selections, so SelectColumns has to come after it. The read counter, font
  // and spacing are kept. Pointers handed out by GetText or GetLineText must not be used after
  // this call.
  void SetLines(std::vector<std::wstring> lines) {
    m_lines = std::move(lines);
    // -1, -1 marks a line without selection and is what GetLineText then reports.
    m_selections.assign(m_lines.size(), {-1, -1});
    m_text.clear();
    // The break goes before every line but the first: "ab" and "c" become "ab\nc", with none at
    // the end. No lines give an empty text.
    for (std::size_t i = 0; i < m_lines.size(); ++i) m_text += (i > 0 ? L"\n" : L"") + m_lines[i];
  }
  // The columns [start, end) of a line reported as selected.
  void SelectColumns(int line, int start, int end) { m_selections.at(static_cast<std::size_t>(line)) = {start, end}; }
  // The line height the model reports; below 0: the font's.
  void SetReportedLineHeight(int height) { m_lineHeight = height; }
  // How many times a line's text was read.
  int LineReads() const { return m_lineReads; }

  int GetModelKind() override { return m_kind; }
  void SetText(const wchar_t*) override {}
  const wchar_t* GetText() override { return m_text.c_str(); }
  void SetWrap(BOOL, int) override {}
  // Nothing is measured: the caller gets its own SIZE back with the values it had before.
  SIZE* GetTextExtent(SIZE* out) override { return out; }
  void SetMultiLine(BOOL) override {}
  void SetNumberOnly(BOOL) override {}
  void SetPassword(BOOL) override {}
  void SetMaxChars(int) override {}
  // This and the other operations that answer a position report kNoTextPosition, and leave the
  // POINT behind a pointer argument as it was.
  TextPosition* PositionFromPoint(TextPosition* out, POINT, POINT*) override { return Nowhere(out); }
  void PointFromPosition(TextPosition, POINT*) override {}
  TextPosition* MoveLeft(TextPosition* out, TextPosition, POINT*) override { return Nowhere(out); }
  TextPosition* MoveRight(TextPosition* out, TextPosition, POINT*) override { return Nowhere(out); }
  TextPosition* MoveUp(TextPosition* out, TextPosition, POINT*) override { return Nowhere(out); }
  TextPosition* MoveDown(TextPosition* out, TextPosition, POINT*) override { return Nowhere(out); }
  TextPosition* InsertWideChar(TextPosition* out, TextPosition, POINT*, wchar_t) override { return Nowhere(out); }
  TextPosition* InsertInputChar(TextPosition* out, TextPosition, POINT*, wchar_t) override { return Nowhere(out); }
  TextPosition* DeleteBackward(TextPosition* out, TextPosition, POINT*) override { return Nowhere(out); }
  TextPosition* DeleteForward(TextPosition* out, TextPosition, POINT*) override { return Nowhere(out); }
  void SetSelection(TextPosition, TextPosition) override {}
  // The buffer is returned unwritten, even when SelectColumns has marked columns, so its contents
  // are whatever the caller put there.
  wchar_t* GetSelectedText(wchar_t* buffer) override { return buffer; }
  TextPosition* DeleteSelection(TextPosition* out, POINT*) override { return Nowhere(out); }
  // Only the pointer is kept, without a reference or ownership; the font must outlive its use by
  // GetLineHeight.
  void SetFont(IFontObject* font) override { m_font = font; }
  int GetLineCount() override { return static_cast<int>(m_lines.size()); }
  // Out-of-range lines answer null, leave the selection outputs untouched and are not counted as
  // reads. Either output pointer may be null.
  const wchar_t* GetLineText(int line, int* selectionStart, int* selectionEnd) override {
    if (line < 0 || line >= GetLineCount()) return nullptr;
    ++m_lineReads;
    if (selectionStart != nullptr) *selectionStart = m_selections[static_cast<std::size_t>(line)].first;
    if (selectionEnd != nullptr) *selectionEnd = m_selections[static_cast<std::size_t>(line)].second;
    return m_lines[static_cast<std::size_t>(line)].c_str();
  }
  // Counts wchar_t units and leaves m_lineReads alone, so a drawer that only asks for lengths does
  // not show up in LineReads.
  int GetLineLength(int line) override {
    return line >= 0 && line < GetLineCount() ? static_cast<int>(m_lines[static_cast<std::size_t>(line)].size()) : 0;
  }
  TextPosition* InsertText(TextPosition* out, TextPosition, POINT*, const wchar_t*) override { return Nowhere(out); }
  void SetWrapMode(int) override {}
  void SetMaxLines(int) override {}
  IFontObject* GetFont() override { return m_font; }
  TextPosition* MoveLineEnd(TextPosition* out, TextPosition, POINT*) override { return Nowhere(out); }
  TextPosition* MoveTextEnd(TextPosition* out, POINT*) override { return Nowhere(out); }
  int PositionToIndex(TextPosition) override { return 0; }
  TextPosition* IndexToPosition(TextPosition* out, int) override { return Nowhere(out); }
  void SetLineSpacing(int) override {}
  // A reported height of 0 or more wins, so 0 is a real answer and not a request for the font's
  // height. Otherwise the font is asked at each call, and without a font the height is 0.
  int GetLineHeight() override {
    if (m_lineHeight >= 0) return m_lineHeight;
    return m_font != nullptr ? m_font->GetLineHeight() : 0;
  }
  // Stored for GetSpacing only; the line height does not include it.
  void SetSpacing(int pixels) override { m_spacing = pixels; }
  int GetSpacing() override { return m_spacing; }

 private:
  // Shared answer of the position operations. A null out is accepted and returned as null.
  static TextPosition* Nowhere(TextPosition* out) {
    if (out != nullptr) *out = kNoTextPosition;
    return out;
  }

  int m_kind;
  std::vector<std::wstring> m_lines;
  std::vector<std::pair<int, int>> m_selections;
  std::wstring m_text;
  IFontObject* m_font = nullptr;
  int m_lineHeight = -1;
  int m_spacing = 0;
  int m_lineReads = 0;
};

}  // namespace OrvicTest
