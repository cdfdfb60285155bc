#include "scene/caret/CCaret.h"

#include <algorithm>

#include "orvic/DrawRecords.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

// The paint-record list's kind for the 28-byte fill record.
constexpr int kFillRecordKind = 3;
// SetHeight's value that keeps the height.
constexpr int kKeepHeight = -1;

}  // namespace

RECT CCaret::ShownRect(int x, int y, const RECT* clip) const {
  RECT r{x, y, x + m_nWidth, y + m_nHeight};
  if (clip == nullptr) return r;
  r.left = std::max(r.left, clip->left);
  r.top = std::max(r.top, clip->top);
  r.right = std::min(r.right, clip->right);
  r.bottom = std::min(r.bottom, clip->bottom);
  // As an intersection of rectangles does: no overlap gives the empty rectangle, never an
  // inverted one that a line drawer would draw backwards.
  if (r.right <= r.left || r.bottom <= r.top) return RECT{};
  return r;
}

int CCaret::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr) return 0;
  if (!m_bPhaseOn) return 1;
  const RECT r = ShownRect(x, y, clip);
  // Nothing of the caret lies inside the clip.
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  if (IsLine()) {
    const POINT from{r.left, r.top};
    const POINT to{r.left, r.bottom};
    canvas->DrawLine(&from, &to, m_crColor, GetAlpha());
  } else {
    canvas->FillRect(&r, m_crColor, GetAlpha());
  }
  return 1;
}

int CCaret::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (!m_bPhaseOn || list == nullptr) return 0;
  const RECT r = ShownRect(x, y, &clip);
  list->ReservePairs(list->GetPairCount() + 1);
  auto* record = static_cast<FillRecord*>(list->NewRecord(kFillRecordKind));
  if (record == nullptr) return 0;
  record->alpha = GetAlpha();
  record->rect = IsLine() ? RECT{r.left, r.top, r.left, r.bottom} : r;
  record->color = m_crColor;
  list->AddPair(IsLine() ? m_lineDrawer.Get() : m_fillDrawer.Get(), record);
  return 1;
}

void CCaret::SetRect(const RECT* rect) {
  TVisualElementImpl::SetRect(rect);
  // A moved caret shows at its new place at once; the running timer keeps its rhythm.
  m_bPhaseOn = true;
  if (GetHost() != nullptr) GetHost()->InvalidateElement(this);
}

BOOL CCaret::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr || set->HasDWord(kPropCaretColor) == 0) return 0;
  m_crColor = static_cast<COLORREF>(set->GetDWord(kPropCaretColor, 0) & 0xFFFFFFFFu);
  return 1;
}

void CCaret::SetHeight(int height) {
  if (height != kKeepHeight) m_nHeight = height;
}

void CCaret::OnTimer(std::uint32_t, DWORD_PTR) {
  m_bPhaseOn = !m_bPhaseOn;
  if (GetHost() != nullptr && IsShown() != 0) GetHost()->InvalidateElement(this);
}

void CCaret::OnStateChanged() {
  if (m_nTimerId != kCaretNoTimer) m_timer.KillTimer(static_cast<std::uint32_t>(m_nTimerId));
  m_nTimerId = kCaretNoTimer;
  if (IsShown() == 0) return;
  m_bPhaseOn = true;
  // An interval of 0 or less is how editable text asks for a steady caret: a timer of that
  // elapse would blink as fast as timers run.
  if (m_nBlinkInterval <= 0) return;
  const std::uint32_t id = m_timer.SetTimer(static_cast<std::uint32_t>(m_nBlinkInterval), 0, this);
  if (id != 0) m_nTimerId = id;
}

void CCaret::Uninit() {
  m_timer.KillAllTimers();
  m_nTimerId = kCaretNoTimer;
}

}  // namespace Orvic
