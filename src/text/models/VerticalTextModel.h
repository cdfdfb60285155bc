// The vertical text model (component 0x100000E): a caption set in columns. Every line of the
// text is one column as wide as one ideograph, its characters stacked downwards with a spacing.
// The model stores, cuts, wraps and measures its text; it does not edit, select or hit-test, so
// those operations answer fixed positions.
#pragma once

#include <string>
#include <vector>

#include "orvic/IFontEngine.h"
#include "orvic/ITextModel.h"
#include "runtime/component/ComponentBase.h"
#include "text/models/TextModelBase.h"

namespace Orvic {

class VerticalTextModel final : public TTextModelBase<IVerticalTextModelComponent, kVerticalTextModelId> {
 public:
  // The character whose width is the width of every column.
  static constexpr wchar_t kColumnWidthCharacter = 0x4E2D;
  // Characters from this one up count two against the character limit.
  static constexpr wchar_t kFirstDoubleCountCharacter = 0x0127;

  VerticalTextModel() = default;
  ~VerticalTextModel() override = default;

  int GetModelKind() override { return kRichTextModelKind; }
  void SetText(const wchar_t* text) override;
  const wchar_t* GetText() override;
  void SetWrap(BOOL wrap, int limit) override;
  void SetMultiLine(BOOL multiLine) override;
  void SetNumberOnly(BOOL) override {}
  void SetPassword(BOOL) override {}
  TextPosition* PositionFromPoint(TextPosition* out, POINT point, POINT* caretPoint) override;
  void PointFromPosition(TextPosition, POINT*) override {}
  ORVIC_TEXT_MODEL_CARET_OPERATIONS
  void SetSelection(TextPosition, TextPosition) override {}
  wchar_t* GetSelectedText(wchar_t* buffer) override { return buffer; }
  TextPosition* DeleteSelection(TextPosition* out, POINT* caretPoint) override;
  void SetFont(IFontObject* font) override;
  int GetLineCount() override { return static_cast<int>(m_lines.size()); }
  const wchar_t* GetLineText(int line, int* selectionStart, int* selectionEnd) override;
  int GetLineLength(int line) override;
  TextPosition* InsertText(TextPosition* out, TextPosition position, POINT* caretPoint,
                           const wchar_t* text) override;
  void SetWrapMode(int) override {}
  void SetMaxLines(int count) override { m_maxLines = count < -1 ? -1 : count; }
  TextPosition* MoveLineEnd(TextPosition* out, TextPosition position, POINT* caretPoint) override;
  TextPosition* MoveTextEnd(TextPosition* out, POINT* caretPoint) override;
  int PositionToIndex(TextPosition) override { return 0; }
  TextPosition* IndexToPosition(TextPosition* out, int index) override;
  void SetLineSpacing(int) override {}
  int GetLineHeight() override;
  void SetSpacing(int pixels) override { m_spacing = pixels; }
  int GetSpacing() override { return m_spacing; }

  // The most lines that SetMaxLines kept; nothing lays out by it.
  int GetMaxLines() const { return m_maxLines; }

 private:
  // Writes the position and, when asked, the caret point; answers out.
  static TextPosition* Answer(TextPosition* out, TextPosition position, POINT* caretPoint);
  static TextPosition* Answer(TextPosition* out, TextPosition position);

  // Applies the character limit, the break rules, wrapping and the extent to the stored text.
  void Process();
  void ApplyCharLimit();
  void CutLines();
  void WrapLines();
  void MeasureExtent();

  bool m_multiLine = false;
  int m_wrapLimit = 0;
  bool m_wrap = false;
  std::wstring m_text;
  std::vector<std::wstring> m_lines;
  std::wstring m_returnBuffer;
  int m_spacing = 0;
};

}  // namespace Orvic
