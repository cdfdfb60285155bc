/*
 * Paints one colour over the clip it is given, either at once on a canvas or as a fill record
 * paired with the element's drawer. The element's own size plays no part in what is painted.
 * Colour and alpha are read from a property set, and copying to another fill goes through such a
 * set too, so the target takes its values by the same route as a loaded one.
 */
#include "scene/frames/CColorFill.h"

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/DrawRecords.h"
#include "orvic/IPellCanvas.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

int CColorFill::Draw(Orvic::IPellCanvas* canvas, int, int, const RECT* clip) {
  // The caller's clip bounds the fill; the position does not matter.
  if (canvas != nullptr && clip != nullptr) canvas->FillRect(clip, m_dwColor, GetAlpha());
  return 1;
}

int CColorFill::CollectPaintRecords(Orvic::PaintRecordList* list, int, int, RECT clip) {
  if (list == nullptr) return 0;
  list->ReservePairs(list->GetPairCount() + 1);
  auto* record = static_cast<FillRecord*>(list->NewRecord(Orvic::kFillRecordKind));
  // Without a record no pair is added, yet the answer stays 1; 0 is kept for a missing list.
  if (record == nullptr) return 1;
  record->alpha = GetAlpha();
  record->rect = clip;
  record->color = m_dwColor;
  list->AddPair(m_drawer.Get(), record);
  return 1;
}

BOOL CColorFill::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  BOOL applied = 0;
  if (set->HasDWord(Orvic::kImageDescriptionColor) != 0) {
    m_dwColor = static_cast<DWORD>(set->GetDWord(Orvic::kImageDescriptionColor, 0));
    applied = 1;
  }
  if (set->HasByte(Orvic::kPropAlpha) != 0) {
    SetAlpha(set->GetByte(Orvic::kPropAlpha, 0));
    applied = 1;
  }
  return applied;
}

void CColorFill::CopyTo(IVisualElement* other) {
  auto* target = dynamic_cast<CColorFill*>(other);
  if (target == nullptr) return;
  CPropertySetHolder bag;
  if (!bag) return;
  bag->SetDWord(Orvic::kImageDescriptionColor, m_dwColor);
  bag->SetByte(Orvic::kPropAlpha, GetAlpha());
  // The size travels by a direct call because the set carries only colour and alpha.
  target->SetSize(m_nWidth, m_nHeight);
  target->LoadFromPropertySet(bag.Get());
}

}  // namespace Orvic
