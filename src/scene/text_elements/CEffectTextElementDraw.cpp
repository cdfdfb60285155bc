// The text element with effects: size, drawing, paint records and copying its look.
#include <cstdio>
#include <cwchar>
#include <string>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPellCanvas.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/CEffectTextElement.h"
#include "scene/text_elements/TextElementServices.h"

using namespace Orvic;

namespace Orvic {

namespace {

// The paint-record kind of a text draw record.
constexpr int kTextRecordKind = 2;

// Null is tested first, so the character read never touches a null pointer.
bool IsEmptyText(const wchar_t* text) { return text == nullptr || text[0] == L'\0'; }

}  // namespace

// Starts from the model's extent and adds the border on both sides. Line spacing widens only
// vertical text, whose lines stand side by side, and counts the gaps between lines. With an extent
// of 100, a border of 2, a spacing of 5 and three vertical lines this gives 100 + 4 + 10 = 114.
int CEffectTextElement::GetWidth() {
  if (m_pModel == nullptr) return 0;
  SIZE size{};
  m_pModel->GetTextExtent(&size);
  int width = size.cx;
  if (m_record.borderOn != 0) width += 2 * m_record.borderWidth;
  const int lines = m_pModel->GetLineCount();
  if (m_bVertical && lines >= 1) width += m_record.lineSpacing * (lines - 1);
  return width;
}

// The counterpart of GetWidth: here the spacing counts only for horizontal text. An extent of 40
// with a border of 1, a spacing of 6 and two lines gives 40 + 2 + 6 = 48. Per-line mode is
// measured from the main model too.
int CEffectTextElement::GetHeight() {
  if (m_pModel == nullptr) return 0;
  SIZE size{};
  m_pModel->GetTextExtent(&size);
  int height = size.cy;
  if (m_record.borderOn != 0) height += 2 * m_record.borderWidth;
  const int lines = m_pModel->GetLineCount();
  if (!m_bVertical && lines >= 1) height += m_record.lineSpacing * (lines - 1);
  return height;
}

int CEffectTextElement::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  // Nothing is visible without a clip, and no drawer is handed a missing one.
  if (canvas == nullptr || clip == nullptr) return 0;
  // Per-line mode puts one shared drawing model through all lines, giving it each text just before
  // it is drawn. It takes the main model's font anew on every draw, so a font change needs no
  // separate step here.
  if (m_bPerLine && m_pLines != nullptr) {
    IEditTextModel* drawing = m_pLines->DrawingModel();
    if (drawing == nullptr) return 0;
    if (m_pModel != nullptr) drawing->SetFont(m_pModel->GetFont());
    // Holds the result of the last line drawn, so a later line overwrites an earlier answer; it
    // stays 0 when no line is drawn.
    int answer = 0;
    for (const auto& entry : m_pLines->Entries()) {
      if (entry->text.empty()) continue;
      m_record.x = x + entry->box.left;
      m_record.y = y + entry->box.top;
      drawing->SetText(entry->text.c_str());
      ITextDrawer* drawer = FindTextDrawer(canvas, drawing);
      if (drawer == nullptr) continue;
      // The clip is copied again for each line, so a drawer that alters the record's clip cannot
      // affect the next line.
      m_record.clip = *clip;
      answer = drawer->DrawText(canvas, drawing, &m_record);
    }
    return answer;
  }
  if (m_pModel == nullptr || IsEmptyText(m_pModel->GetText())) return 0;
  m_record.x = x;
  m_record.y = y;
  ITextDrawer* drawer = FindTextDrawer(canvas, m_pModel);
  if (drawer == nullptr) return 0;
  m_record.clip = *clip;
  return drawer->DrawText(canvas, m_pModel, &m_record);
}

// Unlike Draw, the per-line branch takes a separate model and record from the list for each line,
// so a later line cannot overwrite an earlier one's text or position. Like Draw, it answers with
// the last line's result.
int CEffectTextElement::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr) return 0;
  if (m_bPerLine && m_pLines != nullptr) {
    const auto& entries = m_pLines->Entries();
    // An upper bound, since empty lines are counted but add no pair: 10 pairs already present and
    // 3 entries reserve 13.
    list->ReservePairs(list->GetPairCount() + static_cast<int>(entries.size()));
    int answer = 0;
    for (const auto& entry : entries) {
      if (entry->text.empty()) continue;
      // Despite its name, this variable is a text model that holds the line, not an ITextDrawer.
      auto* drawer = dynamic_cast<IEditTextModel*>(list->AddTextModel(kPaintRecordTextModelKind));
      if (drawer == nullptr) continue;
      drawer->SetText(entry->text.c_str());
      // A line without a record slot is left out; the lines after it may still find room.
      auto* record = static_cast<TextDrawRecord*>(list->NewRecord(kTextRecordKind));
      if (record == nullptr) continue;
      *record = m_record;
      // Position and clip are set on the line's copy, so m_record keeps its own values in this
      // branch.
      record->x = x + entry->box.left;
      record->y = y + entry->box.top;
      record->clip = clip;
      answer = list->AddPair(static_cast<ITextModelBase*>(drawer), record);
    }
    return answer;
  }
  if (m_pModel == nullptr || IsEmptyText(m_pModel->GetText())) return 0;
  list->ReservePairs(list->GetPairCount() + 1);
  m_record.x = x;
  m_record.y = y;
  m_record.clip = clip;
  return list->AddPair(static_cast<ITextModelBase*>(m_pModel), &m_record);
}

// Copies through a property set, so the target can be any IEffectTextElement and applies the
// values by its own loading rules. Another kind of element, or this element itself, is left alone.
void CEffectTextElement::CopyTo(IVisualElement* other) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  auto* target = dynamic_cast<IEffectTextElement*>(other);
  if (target == nullptr || target == static_cast<IEffectTextElement*>(this)) return;
  auto* set = new CPropertySet();
  set->SetDWord(kPropTextColor, m_record.textColor);
  set->SetDWord(kPropEditSelectBGColor, m_record.selectBgColor);
  set->SetDWord(kPropEditSelectTextColor, m_record.selectTextColor);
  // Alignment and alpha travel as single bytes, so only the low eight bits arrive: an alpha of 300
  // is copied as 44.
  set->SetByte(kPropAlignMode, static_cast<BYTE>(m_record.alignment));
  set->SetByte(kPropAlpha, static_cast<BYTE>(m_record.alpha));
  set->SetInt(kPropWordBreak, m_bWordBreak ? 1 : 0);
  set->SetInt(kPropAutoChangeLine, m_record.autoLineChange);
  set->SetInt(kPropLineSpacing, m_record.lineSpacing);
  // The layout width limits the length of a line, which runs downwards in vertical text, so it is
  // stored as the height there.
  set->SetInt(m_bVertical ? kPropHeight : kPropWidth, m_nLayoutWidth);
  WriteFontFields(set, m_record.font);
  wchar_t text[kTextPropertyChars] = {};
  std::swprintf(text, kTextPropertyChars, L"%d,%d,%d,%d", m_margins[kMarginLeft], m_margins[kMarginTop],
                m_margins[kMarginRight], m_margins[kMarginBottom]);
  set->SetString(kPropEditMargin, text);
  // Effects are written as text, colours in hexadecimal and sizes in decimal: a border of width 2
  // with colours 0xff and 0xff00 becomes "Border:ff,ff00,2;". A projection is appended after it.
  std::wstring effect;
  if (m_record.borderOn != 0) {
    std::swprintf(text, kTextPropertyChars, L"Border:%x,%x,%d;", m_record.borderColor1, m_record.borderColor2,
                  m_record.borderWidth);
    effect += text;
  }
  if (m_record.projectionOn != 0) {
    std::swprintf(text, kTextPropertyChars, L"Projection:%x,%d,%d;", m_record.projectionColor,
                  m_record.projectionOffsetX, m_record.projectionOffsetY);
    effect += text;
  }
  set->SetString(kPropTextEffect, effect.substr(0, kTextPropertyChars - 1).c_str());
  // The 3D mode goes first, so the target is already in it when it loads the font fields.
  target->Set3DMode(Is3DMode() ? 1 : 0);
  target->LoadFromPropertySet(set);
  if (m_pModel != nullptr) {
    // The caption follows in a second load, when the target already has the new look. Clearing the
    // set keeps the style from being applied twice.
    set->Clear();
    set->SetString(kCaptionPropertyId, m_pModel->GetText());
    target->LoadFromPropertySet(set);
  }
  delete set;
}

}  // namespace Orvic
