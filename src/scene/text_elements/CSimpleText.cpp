/*
 * Draws and measures one caption, keeping text and font object in a text model while colour, width
 * and alpha stay in the element. Those values meet the model only in FillRecord, which builds a
 * fresh draw record for each draw or paint-record request. Changes to text or font go to the model
 * first and are then followed by ReportBounds, because they can alter the measured size. A
 * property set changes just the values it carries, whereas a style record replaces them all.
 */
#include "scene/text_elements/CSimpleText.h"

#include <cstring>
#include <string>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IFontPool.h"
#include "orvic/IPellCanvas.h"
#include "runtime/component/FactoryClient.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/text_elements/TextElementServices.h"

using namespace Orvic;

namespace Orvic {

namespace {

constexpr int kSimpleTextRecordKind = 2;

// The pool's font of index id; the documented default when the pool cannot be reached.
LOGFONTW PooledFont(std::uint32_t id) {
  // The font is returned by value, so callers do not depend on the pool's storage after the local
  // pool reference ends.
  TOrvicPtr<IFontPool> pool;
  const LOGFONTW* font = pool ? pool->GetFont(id) : nullptr;
  return font != nullptr ? *font : GetConfiguredDefaultFont();
}

// Answers 0 when the pool cannot be reached, which is also the id a new element starts with.
std::uint32_t AddPooledFont(const LOGFONTW* font) {
  TOrvicPtr<IFontPool> pool;
  return pool ? pool->AddFont(font) : 0;
}

}  // namespace

// The model must exist before RenewFont, which does nothing without one.
CSimpleText::CSimpleText() {
  m_pModel = CreateTextModel(kEditTextModelKind);
  RenewFont();
}

CSimpleText::~CSimpleText() { Uninit(); }

// The destructor calls this too, so the pointer is cleared to keep a second run from releasing the
// same model again.
void CSimpleText::Uninit() {
  ReleaseTextModel(m_pModel);
  m_pModel = nullptr;
}

void CSimpleText::SetOwner(ISceneBase* owner, IElementHost*) {
  StoreOwner(owner, nullptr);
  OnAttached();
}

void CSimpleText::RenewFont() {
  if (m_pModel == nullptr) return;
  TextDrawRecord record{};
  record.font = PooledFont(m_nFontId);
  m_pModel->SetFont(CreateFontObject(record, Is3DMode()));
}

int CSimpleText::GetWidth() {
  SIZE size{};
  if (m_pModel != nullptr) m_pModel->GetTextExtent(&size);
  return size.cx;
}

int CSimpleText::GetHeight() {
  SIZE size{};
  if (m_pModel != nullptr) m_pModel->GetTextExtent(&size);
  return size.cy;
}

void CSimpleText::Set3DMode(BOOL mode) {
  const bool wanted = mode != 0;
  if (wanted == Is3DMode()) return;
  // Stored before RenewFont, which reads the flag to make the font object for the new mode.
  Store3DMode(wanted);
  RenewFont();
  ReportBounds();
}

const wchar_t* CSimpleText::GetText() {
  const wchar_t* text = m_pModel != nullptr ? m_pModel->GetText() : nullptr;
  return text != nullptr ? text : L"";
}

// Null is refused and changes nothing, while an empty string is accepted and clears the caption.
BOOL CSimpleText::SetText(const wchar_t* text) {
  if (text == nullptr) return 0;
  if (m_pModel != nullptr) m_pModel->SetText(text);
  ReportBounds();
  return 1;
}

void CSimpleText::SetFontId(std::uint32_t id) {
  if (id == m_nFontId) return;
  m_nFontId = id;
  RenewFont();
  ReportBounds();
}

// A font that the pool answers with the current id ends in SetFontId's early return, so no font
// object is made.
void CSimpleText::SetLogFont(const LOGFONTW* font) { SetFontId(AddPooledFont(font)); }

// Hands out the pool's own pointer, and null without a pool, where PooledFont would fall back to
// the default.
const LOGFONTW* CSimpleText::GetLogFont() {
  TOrvicPtr<IFontPool> pool;
  return pool ? pool->GetFont(m_nFontId) : nullptr;
}

bool CSimpleText::LoadFont(IPropertySet* set) {
  const LOGFONTW current = PooledFont(m_nFontId);
  LOGFONTW font = current;
  bool hadFace = false;
  const bool numeric = ReadFontFields(set, font, &hadFace);
  if (!numeric && !hadFace) return false;
  // Compares every byte of the structure, including any after the end of the face name. Starting
  // from a copy of the current font keeps untouched bytes equal, so a set that repeats the same
  // values counts as no change.
  if (std::memcmp(&font, &current, sizeof(LOGFONTW)) == 0) return false;
  if (m_pModel != nullptr) {
    TextDrawRecord record{};
    record.font = font;
    // The model gets its font from the local description rather than through the new id, so it
    // takes effect even if the pool cannot be reached.
    m_pModel->SetFont(CreateFontObject(record, Is3DMode()));
  }
  m_nFontId = AddPooledFont(&font);
  return true;
}

BOOL CSimpleText::LoadFromPropertySet(IPropertySet* set) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (set == nullptr) return 0;
  if (set->HasDWord(kPropTextColor) != 0) m_crText = static_cast<COLORREF>(set->GetDWord(kPropTextColor, 0));
  if (set->HasInt(kPropWidth) != 0) {
    const int width = set->GetInt(kPropWidth, 0);
    // A negative width is ignored and the old one kept; ApplyTextStyle turns it into 0 instead.
    if (width >= 0) m_nWidth = width;
  }
  if (set->HasByte(kPropAlpha) != 0) m_byAlpha = set->GetByte(kPropAlpha, 0);
  // Must run before the caption test, since it also applies the font. Its result only decides
  // whether a set without a caption reports bounds; colour, width or alpha alone do not.
  const bool fontChanged = LoadFont(set);
  if (set->HasString(kCaptionPropertyId) != 0) {
    if (m_pModel != nullptr) m_pModel->SetText(ReadStringProperty(set, kCaptionPropertyId).c_str());
  } else if (!fontChanged) {
    return 1;
  }
  ReportBounds();
  return 1;
}

// Missing parts reset to defaults: a width of -5 becomes 0, no layout gives alpha 255 and no font
// gives id 0. A null record changes nothing but still answers 1.
BOOL CSimpleText::ApplyTextStyle(const TextStateRecord* record) {
  if (record == nullptr) return 1;
  m_crText = record->textColor;
  m_nWidth = record->width < 0 ? 0 : record->width;
  m_byAlpha = record->layout != nullptr ? record->layout->alpha : 255;
  m_nFontId = record->font != nullptr ? AddPooledFont(record->font) : 0;
  RenewFont();
  ReportBounds();
  return 1;
}

void CSimpleText::FillRecord(TextDrawRecord& record, int x, int y, const RECT& clip) {
  record.x = x;
  record.y = y;
  record.clip = clip;
  record.font = PooledFont(m_nFontId);
  record.textColor = m_crText;
  record.alpha = m_byAlpha;
  // The width does not affect GetWidth; it reaches the drawer through the draw option.
  record.drawOption = m_nWidth;
}

int CSimpleText::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (canvas == nullptr || clip == nullptr || m_pModel == nullptr) return 0;
  const wchar_t* text = m_pModel->GetText();
  if (text == nullptr || text[0] == L'\0') return 0;
  ITextDrawer* drawer = FindTextDrawer(canvas, m_pModel);
  if (drawer == nullptr) return 0;
  TextDrawRecord record{};
  FillRecord(record, x, y, *clip);
  return drawer->DrawText(canvas, m_pModel, &record);
}

int CSimpleText::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr || m_pModel == nullptr) return 0;
  const wchar_t* text = m_pModel->GetText();
  if (text == nullptr || text[0] == L'\0') return 0;
  list->ReservePairs(list->GetPairCount() + 1);
  // The record comes from the list, not the stack as in Draw. When the list has no slot, the text
  // is left out and the answer is 0.
  auto* record = static_cast<TextDrawRecord*>(list->NewRecord(kSimpleTextRecordKind));
  if (record == nullptr) return 0;
  FillRecord(*record, x, y, clip);
  return list->AddPair(static_cast<ITextModelBase*>(m_pModel), record);
}

}  // namespace Orvic
