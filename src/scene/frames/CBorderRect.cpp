/*
 * Draws a one-colour outline of the element's size, either directly on a canvas or as a record in
 * a paint list. Size, colour and show flag come from a property set, and size changes are reported
 * through the element base.
 */
#include "scene/frames/CBorderRect.h"

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/DrawRecords.h"
#include "orvic/IPellCanvas.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

int CBorderRect::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr) return 0;
  const RECT outline{x, y, x + m_nWidth, y + m_nHeight};
  canvas->FrameRect(&outline, m_dwBorderColor, GetAlpha(), clip);
  return 1;
}

int CBorderRect::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr) return 0;
  // Room for the pair is reserved before the record is made; the pair then joins the record with
  // the drawer.
  list->ReservePairs(list->GetPairCount() + 1);
  auto* record = static_cast<FrameRecord*>(list->NewRecord(Orvic::kFrameRecordKind));
  if (record == nullptr) return 1;
  record->alpha = GetAlpha();
  record->rect = RECT{x, y, x + m_nWidth, y + m_nHeight};
  record->color = m_dwBorderColor;
  record->clip = clip;
  list->AddPair(m_drawer.Get(), record);
  return 1;
}

BOOL CBorderRect::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  BOOL applied = 0;
  if (set->HasInt(Orvic::kPropWidth) != 0) {
    m_nWidth = set->GetInt(Orvic::kPropWidth, 0);
    // Width and height report separately, so a set with both reports twice, the first time with
    // the new width and the old height.
    ReportBounds();
    applied = 1;
  }
  if (set->HasInt(Orvic::kPropHeight) != 0) {
    m_nHeight = set->GetInt(Orvic::kPropHeight, 0);
    ReportBounds();
    applied = 1;
  }
  if (set->HasInt(Orvic::kPropHasBorder) != 0) {
    // The border property drives the visible flag, so the owner is told only when the value
    // differs from the stored one.
    SetVisible(set->GetInt(Orvic::kPropHasBorder, 0));
    applied = 1;
  }
  if (set->HasDWord(Orvic::kPropBorderColor) != 0) {
    m_dwBorderColor = static_cast<DWORD>(set->GetDWord(Orvic::kPropBorderColor, 0));
    applied = 1;
  }
  return applied;
}

void CBorderRect::SetSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
  ReportBounds();
}

}  // namespace Orvic
