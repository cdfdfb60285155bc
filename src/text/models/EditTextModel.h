// The edit text model (component 217): the text buffer behind every edit field. It cuts the
// text to a character limit, splits it into rows at line breaks and, when wrapping, at a pixel
// width, measures it with a font object, maps rows and columns to character indexes and pixel
// points, and performs the edits of keys and the clipboard. Every edit lays the whole text out
// again: the model is sized for edit fields, not documents. Each row is shaped once per layout:
// the widths of all its prefixes are kept, so a caret's place is a lookup and a point's column
// a binary search.
#pragma once

#include <string>
#include <vector>

#include "orvic/IFontEngine.h"
#include "orvic/ITextModel.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "text/models/TextModelBase.h"

namespace Orvic {

class EditTextModel final : public TTextModelBase<IEditTextModelComponent, kEditTextModelId> {
 public:
  // The text, its rows and their measures live in the module allocator, like the model itself:
  // a page of captions makes and frees thousands of these small blocks at once, and the
  // module's pool takes them back for a fraction of the process heap's price.
  using Text = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  template <class T>
  using List = std::vector<T, Orvic::ModuleStdAllocator<T>>;

  // Whether a typed character is the first byte of a double-byte character that waits for its
  // partner. The platform's answer is used unless a test replaces it.
  using LeadBytePredicate = bool (*)(wchar_t character);

  // Row flags: a line-break character follows the row in the text, or none does.
  static constexpr int kRowEndsWithBreak = 0;
  static constexpr int kRowContinues = 1;

  EditTextModel() = default;
  ~EditTextModel() override = default;

  int GetModelKind() override { return kEditTextModelKind; }
  void SetText(const wchar_t* text) override;
  const wchar_t* GetText() override;
  void SetWrap(BOOL wrap, int width) override;
  void SetMultiLine(BOOL multiLine) override;
  void SetNumberOnly(BOOL numberOnly) override { m_numberOnly = numberOnly != 0; }
  void SetPassword(BOOL password) override;
  TextPosition* PositionFromPoint(TextPosition* out, POINT point, POINT* caretPoint) override;
  void PointFromPosition(TextPosition position, POINT* out) override;
  ORVIC_TEXT_MODEL_CARET_OPERATIONS
  void SetSelection(TextPosition start, TextPosition end) override;
  wchar_t* GetSelectedText(wchar_t* buffer) override;
  TextPosition* DeleteSelection(TextPosition* out, POINT* caretPoint) override;
  void SetFont(IFontObject* font) override;
  int GetLineCount() override { return static_cast<int>(m_rows.size()); }
  const wchar_t* GetLineText(int line, int* selectionStart, int* selectionEnd) override;
  int GetLineLength(int line) override;
  TextPosition* InsertText(TextPosition* out, TextPosition position, POINT* caretPoint,
                           const wchar_t* text) override;
  void SetWrapMode(int mode) override { m_wrapMode = mode; }
  void SetMaxLines(int count) override { m_maxLines = count; }
  TextPosition* MoveLineEnd(TextPosition* out, TextPosition position, POINT* caretPoint) override;
  TextPosition* MoveTextEnd(TextPosition* out, POINT* caretPoint) override;
  int PositionToIndex(TextPosition position) override;
  TextPosition* IndexToPosition(TextPosition* out, int index) override;
  void SetLineSpacing(int pixels) override { m_lineSpacing = pixels; }
  int GetLineHeight() override;

  // Replaces the lead-byte predicate (null restores the platform's).
  void SetLeadBytePredicate(LeadBytePredicate predicate);

 private:
  bool IsValid(TextPosition position) const;
  int RowFlag(std::size_t row) const;
  int RowPitch();
  // The width of the first count characters of a row: its kept prefix widths.
  int TextWidth(std::size_t row, std::size_t count);
  POINT CaretOf(TextPosition position);
  static void WriteCaret(POINT* caretPoint, POINT point);
  // Writes the result and its caret point; answers out.
  TextPosition* Answer(TextPosition* out, POINT* caretPoint, TextPosition result);
  TextPosition EndOfLastRow() const;
  TextPosition PositionOf(int index);
  // Inserts at a character index, lays out and answers the position after the insertion.
  TextPosition* InsertAt(TextPosition* out, POINT* caretPoint, std::size_t index, const Text& text);
  // Erases the selection when both ends are valid and differ; false when nothing was erased.
  bool EraseSelection(int* lowIndex, int* highIndex);

  void Relayout();
  // Whether the rows are those a layout with the present text, font and options would make:
  // a layout then changes nothing.
  bool IsLaidOut() const;
  void ApplyCharLimit();
  void SplitLines();
  void WrapRows();
  int FitRow(const Text& row, std::size_t start, const List<int>& widths);
  void MeasureExtent();

  // The buffers sit together, first: the release reads nothing else of the model.
  Text m_text;
  List<Text> m_rows;
  // The widths of every prefix of each row (row length + 1 entries), from the last layout.
  List<List<int>> m_rowPositions;
  List<int> m_rowFlags;
  Text m_selectedText;
  Text m_scratch;
  bool m_multiLine = false;
  bool m_numberOnly = false;
  bool m_password = false;
  bool m_wrap = false;
  int m_wrapWidth = 0;
  int m_wrapMode = 0;
  TextPosition m_selectionStart{0, 0};
  TextPosition m_selectionEnd{0, 0};
  unsigned char m_pendingLeadByte = 0;
  int m_lineSpacing = 0;
  int m_pairAdjust = 0;
  LeadBytePredicate m_isLeadByte = nullptr;  // null: the platform's
  // What the last layout was made from (IsLaidOut compares). Every change of the text lays it
  // out at once, so the text itself need not be kept and compared.
  struct LayoutInputs {
    bool made = false;
    const IFontObject* font = nullptr;
    bool multiLine = false;
    bool wrap = false;
    int wrapWidth = 0;
    int wrapMode = 0;
    int maxChars = -1;
    int maxLines = -1;
    int pairAdjust = 0;
  };
  LayoutInputs m_laidOut;
};

}  // namespace Orvic
