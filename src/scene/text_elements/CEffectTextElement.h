// The text element with effects (component 292): keeps its caption in a text model of the
// object pool (kind 2, or 16 when written vertically) and adds what a drawn caption needs on
// top of the model's line breaking, caret positions and input rules: font, colours, alignment,
// margins, line spacing, alpha, border, projection and user effect, and per-line alignment.
// It draws the model with the text drawer of the canvas's format, or hands (model, record) to
// a paint-record list. A failed model leaves the text operations answering null, 0 or (-1, -1).
#pragma once

#include <cstdint>
#include <memory>

#include "orvic/DrawRecords.h"
#include "orvic/IEffectTextElement.h"
#include "scene/elements/TVisualElementImpl.h"
#include "scene/text_elements/TextLineList.h"

namespace Orvic {

class CEffectTextElement final : public TVisualElementImpl<IEffectTextElementComponent, kEffectTextElementId> {
 public:
  CEffectTextElement();
  ~CEffectTextElement() override;
  CEffectTextElement(const CEffectTextElement&) = delete;
  CEffectTextElement& operator=(const CEffectTextElement&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override;
  int GetHeight() override;
  BOOL HitTest(int, int) override { return 0; }
  BYTE GetAlpha() override { return 255; }
  void SetAlpha(int alpha) override { m_record.alpha = alpha; }
  BOOL IsTransparentAt(int, int) override { return 0; }
  void Set3DMode(BOOL mode) override;
  void CopyTo(IVisualElement* other) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  BOOL IsTextElement() override { return 1; }
  void SetUserData(void*) override {}

  // IEffectTextElement
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  BOOL ApplyTextStyle(const TextStateRecord* record) override;
  int GetLineStep() override;
  TextPosition* PositionFromPoint(TextPosition* out, POINT point, POINT* caretPoint) override;
  void PointFromPosition(TextPosition position, POINT* out) override;
  TextPosition* MoveLeft(TextPosition* out, TextPosition position, POINT* caretPoint) override;
  TextPosition* MoveRight(TextPosition* out, TextPosition position, POINT* caretPoint) override;
  TextPosition* MoveUp(TextPosition* out, TextPosition position, POINT* caretPoint) override;
  TextPosition* MoveDown(TextPosition* out, TextPosition position, POINT* caretPoint) override;
  TextPosition* InsertChar(TextPosition* out, TextPosition position, POINT* caretPoint, wchar_t character) override;
  TextPosition* InputChar(TextPosition* out, TextPosition position, POINT* caretPoint, wchar_t character) override;
  TextPosition* DeleteBackward(TextPosition* out, TextPosition position, POINT* caretPoint) override;
  TextPosition* DeleteForward(TextPosition* out, TextPosition position, POINT* caretPoint) override;
  const wchar_t* GetText() override;
  void SetSelection(TextPosition start, TextPosition end) override;
  wchar_t* GetSelectedText(wchar_t* buffer) override;
  TextPosition* DeleteSelection(TextPosition* out, POINT* caretPoint) override;
  void SetDrawOption(int value) override;
  int GetLineCount() override;
  int GetLineLength(int line) override;
  const wchar_t* GetLineText(int line, int* selectionStart, int* selectionEnd) override;
  int GetLineHeight() override;
  TextPosition* InsertText(TextPosition* out, TextPosition position, POINT* caretPoint, const wchar_t* text) override;
  void SetText(const wchar_t* text) override;
  TextPosition* EndPosition(TextPosition* out, POINT* caretPoint) override;
  int CharIndexFromPosition(TextPosition position) override;
  TextPosition* PositionFromCharIndex(TextPosition* out, int index) override;
  TextPosition* LineEndPosition(TextPosition* out, TextPosition position, POINT* caretPoint) override;
  void SetTextColor(COLORREF color) override { m_record.textColor = color; }
  void SetSelectTextColor(COLORREF color) override { m_record.selectTextColor = color; }
  void SetSelectBgColor(COLORREF color) override { m_record.selectBgColor = color; }
  void SetLogFont(const LOGFONTW* font) override;
  void SetTextEffect(const wchar_t* text) override;
  void SetVertical(BOOL vertical) override;
  void SetVertInterval(int pixels) override;
  void SetMultiLine(BOOL multiLine) override;
  void SetAutoLine(BOOL autoLine, int width) override;
  void SetMaxLineCount(int count) override;
  void SetMaxChars(int limit) override;
  void SetLineSpacing(int pixels) override;
  void SetNumberOnly(BOOL numberOnly) override;
  void SetPassword(BOOL password) override;
  COLORREF GetTextColor() override { return m_record.textColor; }
  COLORREF GetSelectTextColor() override { return m_record.selectTextColor; }
  COLORREF GetSelectBgColor() override { return m_record.selectBgColor; }
  const LOGFONTW* GetLogFont() override { return &m_record.font; }
  void SetPerLineMode(BOOL perLine) override;

  // Element hooks: the model and the per-line list go with the final release.
  void Uninit() override;

  // Inspection for tests.
  const TextDrawRecord& GetRecord() const { return m_record; }
  IEditTextModel* GetModel() const { return m_pModel; }
  const Orvic::TextLineList* GetLineList() const { return m_pLines.get(); }
  int GetLayoutWidth() const { return m_nLayoutWidth; }
  const std::int32_t* GetMargins() const { return m_margins; }
  bool IsVertical() const { return m_bVertical; }
  bool IsWordBreak() const { return m_bWordBreak; }
  bool IsPerLineMode() const { return m_bPerLine; }

 private:
  // Makes the model of the current writing direction when there is none; false when it fails.
  bool EnsureModel();
  // Asks the font engine for the record's font and hands it to the model, then refreshes. A
  // model that holds the font made from the same description keeps it.
  void RenewFont();
  // The record's effect fields as one effect, and back.
  TextEffectParams RecordEffect() const;
  void ApplyEffect(const TextEffectParams& effect);
  // The layout width less the margins of the writing direction.
  int WidthLessMargins(int width) const;
  // Model SetWrap with the stored automatic line change and width less the margins, when
  // that is above 0.
  void ApplyAutoLine(int width);
  // Rebuilds the per-line list when there is one and a model.
  void RebuildLines();
  // Writes (-1, -1) to out; answers out.
  static TextPosition* NoPosition(TextPosition* out);

  IEditTextModel* m_pModel = nullptr;
  std::unique_ptr<Orvic::TextLineList> m_pLines;
  TextDrawRecord m_record{};
  int m_nLayoutWidth = 0;
  std::int32_t m_margins[kMarginCount] = {};
  bool m_bWordBreak = false;
  bool m_bVertical = false;
  bool m_bPerLine = false;
  // The font this element last handed its model and the description it was made from; null
  // whenever the model is replaced.
  IFontObject* m_pFont = nullptr;
  LOGFONTW m_fontMadeFrom{};
  bool m_bFont3D = false;
};

}  // namespace Orvic
