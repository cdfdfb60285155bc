// The text element with effects: construction, the text model's operations, the look's
// setters, effects, writing direction and loading. Drawing, size and copying are in
// CEffectTextElementDraw.cpp.
#include "scene/text_elements/CEffectTextElement.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/properties/CommonPropertyKeys.h"
#include "scene/text_elements/TextElementServices.h"
#include "runtime/io/LayoutNumbers.h"

using namespace Orvic;

namespace Orvic {

// Wraps a text model, which holds the characters, selection and wrapping, and keeps beside it a
// record of the look: colours, font, alpha, spacing and effects. Position and editing calls pass
// straight to the model, while look setters store into the record and forward what the model must
// know. The model can be absent, so calls test for it; SetText and ApplyTextStyle make it again
// through EnsureModel. A font object must reach the model before its text can be measured, which
// is why loading paths call RenewFont before setting text. Wrapping depends on the layout width,
// the margins and the direction together, so a change to one of these sends it to the model again.
CEffectTextElement::CEffectTextElement() {
  m_record.selectTextColor = kDefaultSelectTextColor;
  m_record.selectBgColor = kDefaultSelectBgColor;
  m_record.alpha = kOpaqueTextAlpha;
  m_record.font = GetConfiguredDefaultFont();
  m_pModel = CreateTextModel(kEditTextModelKind);
}

CEffectTextElement::~CEffectTextElement() { Uninit(); }

// The pointers are cleared after the release because the destructor runs this again, and because a
// null model is what the other methods test for. The font pointer is only forgotten here.
void CEffectTextElement::Uninit() {
  ReleaseTextModel(m_pModel);
  m_pModel = nullptr;
  m_pFont = nullptr;
  m_pLines.reset();
}

// The direction flag picks the model kind, so a SetVertical call made while there was no model
// takes effect here. A model that already exists is left as it is.
bool CEffectTextElement::EnsureModel() {
  if (m_pModel == nullptr) {
    m_pModel = CreateTextModel(m_bVertical ? kRichTextModelKind : kEditTextModelKind);
    m_pFont = nullptr;  // a new model holds no font of ours
  }
  return m_pModel != nullptr;
}

// The font object is remembered together with the LOGFONTW and the 3D mode it was made from, and a
// difference in either makes a new one. Bounds are reported even when the font is kept, so callers
// that changed something else can rely on the report.
void CEffectTextElement::RenewFont() {
  // Every state a control shows applies its text style, font included: an unchanged
  // description on a model that still holds its font makes no new font object.
  const bool current = m_pModel != nullptr && m_pFont != nullptr && m_bFont3D == Is3DMode() &&
                       std::memcmp(&m_fontMadeFrom, &m_record.font, sizeof(LOGFONTW)) == 0;
  if (m_pModel != nullptr && !current) {
    IFontObject* font = CreateFontObject(m_record, Is3DMode());
    m_pModel->SetFont(font);
    m_pFont = font;
    m_fontMadeFrom = m_record.font;
    m_bFont3D = Is3DMode();
  }
  ReportBounds();
}

// The width here is the length a line may run. In vertical text lines run downwards, so the top
// and bottom margins are taken off instead of left and right. For example, a width of 200 with
// left 4 and right 6 leaves 190. The result is not clamped and can be zero or negative when the
// margins use up the width.
int CEffectTextElement::WidthLessMargins(int width) const {
  return m_bVertical ? width - m_margins[kMarginTop] - m_margins[kMarginBottom]
                     : width - m_margins[kMarginLeft] - m_margins[kMarginRight];
}

// The switch goes along with the width, so this call also turns wrapping off in the model when
// autoLineChange is 0.
void CEffectTextElement::ApplyAutoLine(int width) {
  if (m_pModel != nullptr) m_pModel->SetWrap(m_record.autoLineChange, WidthLessMargins(width));
}

// Does nothing until SetPerLineMode has made the line list, so callers need not check for it.
void CEffectTextElement::RebuildLines() {
  if (m_pLines != nullptr && m_pModel != nullptr) m_pLines->Rebuild(m_pModel, m_record.alignment);
}

// Gives the position methods their answer when there is no model or no place to write to. It
// returns out itself, so a null out comes back as null.
TextPosition* CEffectTextElement::NoPosition(TextPosition* out) {
  if (out != nullptr) *out = kNoTextPosition;
  return out;
}

void CEffectTextElement::Set3DMode(BOOL mode) {
  const bool wanted = mode != 0;
  if (wanted == Is3DMode()) return;
  // The mode must be stored before RenewFont, which compares Is3DMode() with the mode of the
  // current font. Without a model only the mode is kept, and the next RenewFont on a model uses
  // it.
  Store3DMode(wanted);
  if (m_pModel != nullptr) RenewFont();
}

// ---------------------------------------------------------------------------------------
// The model's operations
// ---------------------------------------------------------------------------------------

int CEffectTextElement::GetLineStep() { return m_pModel != nullptr ? m_pModel->GetLineHeight() : 0; }

// This and the Move methods only ask the model and change no text, so they report no bounds,
// unlike the inserting and deleting methods.
TextPosition* CEffectTextElement::PositionFromPoint(TextPosition* out, POINT point, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  return m_pModel->PositionFromPoint(out, point, caretPoint);
}

// Without a model the point is left untouched, so the caller should set it beforehand.
void CEffectTextElement::PointFromPosition(TextPosition position, POINT* out) {
  if (m_pModel != nullptr) m_pModel->PointFromPosition(position, out);
}

TextPosition* CEffectTextElement::MoveLeft(TextPosition* out, TextPosition position, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  return m_pModel->MoveLeft(out, position, caretPoint);
}

TextPosition* CEffectTextElement::MoveRight(TextPosition* out, TextPosition position, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  return m_pModel->MoveRight(out, position, caretPoint);
}

TextPosition* CEffectTextElement::MoveUp(TextPosition* out, TextPosition position, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  return m_pModel->MoveUp(out, position, caretPoint);
}

TextPosition* CEffectTextElement::MoveDown(TextPosition* out, TextPosition position, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  return m_pModel->MoveDown(out, position, caretPoint);
}

// An edit can change the size of the text, so the bounds are reported after the model has changed.
// The model writes the new position into out, and the same pointer is returned.
TextPosition* CEffectTextElement::InsertChar(TextPosition* out, TextPosition position, POINT* caretPoint,
                                             wchar_t character) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  m_pModel->InsertWideChar(out, position, caretPoint, character);
  ReportBounds();
  return out;
}

// Differs from InsertChar only in using the model's InsertInputChar entry.
TextPosition* CEffectTextElement::InputChar(TextPosition* out, TextPosition position, POINT* caretPoint,
                                            wchar_t character) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  m_pModel->InsertInputChar(out, position, caretPoint, character);
  ReportBounds();
  return out;
}

TextPosition* CEffectTextElement::DeleteBackward(TextPosition* out, TextPosition position, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  m_pModel->DeleteBackward(out, position, caretPoint);
  ReportBounds();
  return out;
}

TextPosition* CEffectTextElement::DeleteForward(TextPosition* out, TextPosition position, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  m_pModel->DeleteForward(out, position, caretPoint);
  ReportBounds();
  return out;
}

const wchar_t* CEffectTextElement::GetText() { return m_pModel != nullptr ? m_pModel->GetText() : nullptr; }

void CEffectTextElement::SetSelection(TextPosition start, TextPosition end) {
  if (m_pModel != nullptr) m_pModel->SetSelection(start, end);
}

// The buffer carries no length, so the caller must provide one large enough for the selected text.
wchar_t* CEffectTextElement::GetSelectedText(wchar_t* buffer) {
  if (m_pModel == nullptr || buffer == nullptr) return nullptr;
  return m_pModel->GetSelectedText(buffer);
}

TextPosition* CEffectTextElement::DeleteSelection(TextPosition* out, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  m_pModel->DeleteSelection(out, caretPoint);
  ReportBounds();
  return out;
}

void CEffectTextElement::SetDrawOption(int value) {
  m_record.drawOption = value;
  // Wrapping is sent again only for a positive option and when the margins leave some width. With
  // a layout width of 10 and margins of 6 and 6 the remainder is -2, so the model keeps its
  // present wrapping.
  if (value > 0 && WidthLessMargins(m_nLayoutWidth) > 0) ApplyAutoLine(m_nLayoutWidth);
}

int CEffectTextElement::GetLineCount() { return m_pModel != nullptr ? m_pModel->GetLineCount() : 0; }

int CEffectTextElement::GetLineLength(int line) { return m_pModel != nullptr ? m_pModel->GetLineLength(line) : 0; }

const wchar_t* CEffectTextElement::GetLineText(int line, int* selectionStart, int* selectionEnd) {
  return m_pModel != nullptr ? m_pModel->GetLineText(line, selectionStart, selectionEnd) : nullptr;
}

// Computed from the record alone, so it answers without a model, whereas GetLineStep asks the
// model and gives 0 without one. A spacing of 2 and an lfHeight of 16 give 18.
int CEffectTextElement::GetLineHeight() { return m_record.lineSpacing + m_record.font.lfHeight; }

TextPosition* CEffectTextElement::InsertText(TextPosition* out, TextPosition position, POINT* caretPoint,
                                             const wchar_t* text) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  m_pModel->InsertText(out, position, caretPoint, text);
  ReportBounds();
  return out;
}

// A null text leaves the present text alone, while an empty string replaces it. The model is made
// here if needed, and the font is renewed first so that the new text can be measured with it.
void CEffectTextElement::SetText(const wchar_t* text) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  if (text == nullptr || !EnsureModel()) return;
  RenewFont();
  m_pModel->SetText(text);
  // Lines drawn one by one would otherwise keep showing the previous text.
  if (m_bPerLine) RebuildLines();
  ReportBounds();
}

TextPosition* CEffectTextElement::EndPosition(TextPosition* out, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  return m_pModel->MoveTextEnd(out, caretPoint);
}

int CEffectTextElement::CharIndexFromPosition(TextPosition position) {
  return m_pModel != nullptr ? m_pModel->PositionToIndex(position) : 0;
}

TextPosition* CEffectTextElement::PositionFromCharIndex(TextPosition* out, int index) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  return m_pModel->IndexToPosition(out, index);
}

TextPosition* CEffectTextElement::LineEndPosition(TextPosition* out, TextPosition position, POINT* caretPoint) {
  if (m_pModel == nullptr || out == nullptr) return NoPosition(out);
  return m_pModel->MoveLineEnd(out, position, caretPoint);
}

// ---------------------------------------------------------------------------------------
// The look
// ---------------------------------------------------------------------------------------

void CEffectTextElement::SetLogFont(const LOGFONTW* font) {
  // An equal description returns before RenewFont, so this call alone does not give a model its
  // first font object when the font is the one already in the record.
  if (font == nullptr || std::memcmp(font, &m_record.font, sizeof(LOGFONTW)) == 0) return;
  std::memcpy(&m_record.font, font, sizeof(LOGFONTW));
  RenewFont();
}

void CEffectTextElement::SetTextEffect(const wchar_t* text) {
  if (text == nullptr) return;
  // Both switches go off, the border width back to 1 and the user effect away; colours and
  // offsets an item does not give keep their value.
  TextEffectParams effect = RecordEffect();
  // The parse starts from the present effect with these three fields reset. If a border of width 3
  // was on and the text names only a projection, the border ends up off with width 1 but its
  // colours survive.
  effect.flags = 0;
  effect.borderWidth = 1;
  effect.userEffect = 0;
  ParseEffectText(text, effect);
  ApplyEffect(effect);
}

// The reverse of ApplyEffect. A field added to the effect must go into both, or SetTextEffect
// would lose its value on the way through.
TextEffectParams CEffectTextElement::RecordEffect() const {
  TextEffectParams effect;
  effect.projectionOffsetX = m_record.projectionOffsetX;
  effect.projectionOffsetY = m_record.projectionOffsetY;
  effect.borderWidth = m_record.borderWidth;
  effect.borderColor1 = m_record.borderColor1;
  effect.borderColor2 = m_record.borderColor2;
  effect.projectionColor = m_record.projectionColor;
  effect.flags = (m_record.borderOn != 0 ? kTextEffectBorder : 0u) | (m_record.projectionOn != 0 ? kTextEffectProjection : 0u);
  effect.userEffect = m_record.userEffect;
  return effect;
}

// Overwrites each effect field of the record, so a caller that wants to keep some values must
// start from RecordEffect. Flag bits other than border and projection are not kept.
void CEffectTextElement::ApplyEffect(const TextEffectParams& effect) {
  m_record.borderOn = (effect.flags & kTextEffectBorder) != 0 ? 1 : 0;
  m_record.projectionOn = (effect.flags & kTextEffectProjection) != 0 ? 1 : 0;
  m_record.projectionOffsetX = effect.projectionOffsetX;
  m_record.projectionOffsetY = effect.projectionOffsetY;
  m_record.borderWidth = effect.borderWidth;
  m_record.borderColor1 = effect.borderColor1;
  m_record.borderColor2 = effect.borderColor2;
  m_record.projectionColor = effect.projectionColor;
  m_record.userEffect = effect.userEffect;
}

// The two directions need different model kinds, so a change replaces the model and carries over
// the text, font and wrapping. Without a model only the flag is stored, for EnsureModel to use.
void CEffectTextElement::SetVertical(BOOL vertical) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  const bool wanted = vertical != 0;
  if (wanted != m_bVertical && m_pModel != nullptr) {
    // The text is copied into a string of its own because the model it comes from is released on
    // the next line.
    const std::wstring kept = m_pModel->GetText();
    ReleaseTextModel(m_pModel);
    m_pModel = CreateTextModel(wanted ? kRichTextModelKind : kEditTextModelKind);
    m_pFont = nullptr;
    if (m_pModel == nullptr) return;
    // The flag must change before ApplyAutoLine below, since WidthLessMargins picks the margins by
    // it. It is set only once the new model exists.
    m_bVertical = wanted;
    RenewFont();
    m_pModel->SetText(kept.c_str());
    if (m_nLayoutWidth > 0) ApplyAutoLine(m_nLayoutWidth);
    ReportBounds();
    return;
  }
  m_bVertical = wanted;
}

void CEffectTextElement::SetVertInterval(int pixels) {
  if (!m_bVertical) return;
  // The cast of a null model gives null, so this one test covers both a missing model and one
  // without the vertical interface. The spacing is not stored in the element.
  if (auto* vertical = dynamic_cast<IVerticalTextModel*>(m_pModel)) vertical->SetSpacing(pixels);
}

// This setting lives only in the model, as do the line and character limits, number-only and
// password. The element keeps no copy of them.
void CEffectTextElement::SetMultiLine(BOOL multiLine) {
  if (m_pModel != nullptr) m_pModel->SetMultiLine(multiLine);
}

void CEffectTextElement::SetAutoLine(BOOL autoLine, int width) {
  // Stored as exactly 0 or 1, because ApplyTextStyle compares it with a value of that form. The
  // width is stored even when it is not positive, but then the model's wrapping stays unchanged
  // until a usable width arrives.
  m_record.autoLineChange = autoLine != 0 ? 1 : 0;
  m_nLayoutWidth = width;
  if (width > 0) ApplyAutoLine(width);
}

void CEffectTextElement::SetMaxLineCount(int count) {
  if (m_pModel != nullptr) m_pModel->SetMaxLines(count);
}

void CEffectTextElement::SetMaxChars(int limit) {
  if (m_pModel != nullptr) m_pModel->SetMaxChars(limit);
}

void CEffectTextElement::SetLineSpacing(int pixels) {
  // Kept in the record as well as sent to the model, since GetLineHeight reads it from there.
  m_record.lineSpacing = pixels;
  if (m_pModel != nullptr) m_pModel->SetLineSpacing(pixels);
}

void CEffectTextElement::SetNumberOnly(BOOL numberOnly) {
  if (m_pModel != nullptr) m_pModel->SetNumberOnly(numberOnly);
}

void CEffectTextElement::SetPassword(BOOL password) {
  if (m_pModel != nullptr) m_pModel->SetPassword(password);
}

void CEffectTextElement::SetPerLineMode(BOOL perLine) {
  // The list is made on first use with the line step of that moment, and is kept when the mode is
  // turned off again.
  if (perLine != 0 && m_pLines == nullptr) m_pLines = std::make_unique<TextLineList>(GetLineStep());
  m_bPerLine = perLine != 0;
  RebuildLines();
}

// ---------------------------------------------------------------------------------------
// Loading and styles
// ---------------------------------------------------------------------------------------

BOOL CEffectTextElement::LoadFromPropertySet(IPropertySet* set) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (set == nullptr) return 0;
  // The direction comes first because SetVertical may replace the model, and options given to the
  // old model, such as limits or password, would be lost. It also decides whether the interval
  // below applies and which size key gives the line length.
  if (set->HasInt(kPropVerticalCaption) != 0) SetVertical(set->GetInt(kPropVerticalCaption, 0) != 0);
  if (m_bVertical && set->HasInt(kPropVertInterval) != 0) SetVertInterval(ClampToLayout(set->GetInt(kPropVertInterval, 1)));
  if (set->HasInt(kPropWordBreak) != 0) {
    m_bWordBreak = set->GetInt(kPropWordBreak, 1) != 0;
    if (m_pModel != nullptr) m_pModel->SetWrapMode(m_bWordBreak ? 1 : 0);
  }
  if (set->HasDWord(kPropTextColor) != 0) m_record.textColor = static_cast<COLORREF>(set->GetDWord(kPropTextColor, 0));
  if (set->HasDWord(kPropEditSelectBGColor) != 0)
    m_record.selectBgColor = static_cast<COLORREF>(set->GetDWord(kPropEditSelectBGColor, 0));
  if (set->HasDWord(kPropEditSelectTextColor) != 0)
    m_record.selectTextColor = static_cast<COLORREF>(set->GetDWord(kPropEditSelectTextColor, 0));
  if (set->HasByte(kPropAlignMode) != 0) m_record.alignment = set->GetByte(kPropAlignMode, 0);
  if (set->HasString(kPropTextEffect) != 0) SetTextEffect(ReadStringProperty(set, kPropTextEffect).c_str());
  if (m_pModel != nullptr) {
    bool hadFace = false;
    // The fields are read straight into the record's font, so those the set lacks keep their
    // value. A font is made only when a numeric field or a face name was given.
    const bool numeric = ReadFontFields(set, m_record.font, &hadFace);
    if (numeric || hadFace) RenewFont();
  }
  if (set->HasInt(kPropAutoChangeLine) != 0) SetAutoLine(set->GetInt(kPropAutoChangeLine, 0), m_nLayoutWidth);
  // The line length of vertical text is the element's height.
  const std::uint32_t widthId = m_bVertical ? kPropHeight : kPropWidth;
  if (set->HasInt(widthId) != 0) SetAutoLine(m_record.autoLineChange, set->GetInt(widthId, 0));
  if (set->HasInt(kPropNumber) != 0) SetNumberOnly(set->GetInt(kPropNumber, 0));
  if (set->HasInt(kPropPassword) != 0) SetPassword(set->GetInt(kPropPassword, 0));
  if (set->HasInt(kMultiLinePropertyId) != 0) SetMultiLine(set->GetInt(kMultiLinePropertyId, 0));
  if (set->HasInt(kPropMaxLineCount) != 0) SetMaxLineCount(set->GetInt(kPropMaxLineCount, 0));
  if (set->HasInt(kPropMaxCharaters) != 0) SetMaxChars(set->GetInt(kPropMaxCharaters, 0));
  if (set->HasByte(kPropAlpha) != 0) m_record.alpha = set->GetByte(kPropAlpha, 0);
  if (set->HasInt(kPropLineSpacing) != 0) SetLineSpacing(set->GetInt(kPropLineSpacing, 0));
  // A margin text of kTextPropertyChars characters or more is ignored, and the present margins
  // stay.
  if (set->HasString(kPropEditMargin) != 0 && set->GetStringLength(kPropEditMargin) < kTextPropertyChars) {
    ParseMargins(ReadStringProperty(set, kPropEditMargin), m_margins);
    if (m_nLayoutWidth > 0) ApplyAutoLine(m_nLayoutWidth);
  }
  // The caption comes last, so the model receives it with direction, font, wrapping and limits
  // already in place. Without a caption key the present text stays.
  if (m_pModel != nullptr && set->HasString(kCaptionPropertyId) != 0) {
    // As SetText: a text given without any font key still needs the font object of the
    // element's font, or it measures nothing and draws nothing.
    RenewFont();
    m_pModel->SetText(ReadStringProperty(set, kCaptionPropertyId).c_str());
    ReportBounds();
    if (m_bPerLine) RebuildLines();
  }
  return m_pModel != nullptr ? 1 : 0;
}

// Unlike loading from a set, this treats a clear option bit as off, so the options of the previous
// style do not linger. The text itself is not touched.
BOOL CEffectTextElement::ApplyTextStyle(const TextStateRecord* record) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (record == nullptr) return 0;
  // The result is not needed: the record is filled in even without a model, and each model call
  // below is guarded.
  EnsureModel();
  const bool wordBreak = (record->options & kTextOptionWordBreak) != 0;
  if (wordBreak != m_bWordBreak) {
    m_bWordBreak = wordBreak;
    if (m_pModel != nullptr) m_pModel->SetWrapMode(wordBreak ? 1 : 0);
  }
  m_record.textColor = record->textColor;
  m_record.alignment = record->alignment;
  // The switch is kept even before there is a width to wrap in: a caption restored with it
  // gets its width afterwards, and wraps from its first paint.
  const std::int32_t autoLine = (record->options & kTextOptionAutoLine) != 0 ? 1 : 0;
  if (autoLine != m_record.autoLineChange) {
    m_record.autoLineChange = autoLine;
    if (m_nLayoutWidth > 0) ApplyAutoLine(m_nLayoutWidth);
  }
  // A negative width means the style gives none. With -1 and a layout width of 200 the 200 stays,
  // while 0 is stored and sends no wrapping.
  if (record->width >= 0) {
    m_nLayoutWidth = record->width;
    if (m_nLayoutWidth > 0) ApplyAutoLine(m_nLayoutWidth);
  }
  if (m_pModel != nullptr) {
    m_pModel->SetNumberOnly((record->options & kTextOptionNumberOnly) != 0 ? 1 : 0);
    m_pModel->SetPassword((record->options & kTextOptionPassword) != 0 ? 1 : 0);
    m_pModel->SetMultiLine((record->options & kTextOptionMultiLine) != 0 ? 1 : 0);
  }
  // A style without layout parameters leaves the selection colours, limits, alpha, line spacing
  // and margins as they were.
  if (const TextLayoutParams* layout = record->layout) {
    m_record.selectBgColor = layout->selectBgColor;
    m_record.selectTextColor = layout->selectTextColor;
    if (m_pModel != nullptr) {
      m_pModel->SetMaxLines(layout->maxLineCount);
      m_pModel->SetMaxChars(layout->maxChars);
    }
    m_record.alpha = layout->alpha;
    m_record.lineSpacing = layout->lineSpacing;
    // Margins change the usable line length, so wrapping is sent again, but only when a margin
    // really differs.
    if (!std::equal(m_margins, m_margins + kMarginCount, layout->margins)) {
      std::copy(layout->margins, layout->margins + kMarginCount, m_margins);
      if (m_nLayoutWidth > 0) ApplyAutoLine(m_nLayoutWidth);
    }
  }
  // Without an effect every effect field is 0.
  ApplyEffect(record->effect != nullptr ? *record->effect : TextEffectParams{});
  // A null font keeps the present one. An equal font is cheap here, because RenewFont then keeps
  // the existing font object.
  if (record->font != nullptr) {
    std::memcpy(&m_record.font, record->font, sizeof(LOGFONTW));
    RenewFont();
  }
  return 1;
}

}  // namespace Orvic
