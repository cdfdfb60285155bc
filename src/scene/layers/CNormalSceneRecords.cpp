// Paint records for a consumer that renders layers itself: a full pass reports every shown
// layer bottom first, one per call, with its cookie and, for a layer whose records are out of
// date, the records its element puts into the scene's list; then the exclusive element. The
// dirty collection reports only the pending layers. The pass state lives in the scene, so
// passes over two scenes may interleave.
#include "platform/User.h"
#include "scene/layers/CNormalScene.h"

namespace Orvic {

using Orvic::LayerEntry;

namespace {

// The rectangle is taken by value, so the caller's bounds stay in scene coordinates: {10,10,30,20}
// moved by (5,0) returns {15,10,35,20}.
RECT Moved(RECT rect, POINT by) {
  plat::OffsetRect(&rect, by.x, by.y);
  return rect;
}

}  // namespace

// Either output may be null. An empty list is reported as a null pointer with count 0.
void CNormalScene::WritePairs(PaintRecordPair** pairs, int* count) {
  const int n = m_records.GetPairCount();
  if (pairs != nullptr) *pairs = n > 0 ? m_records.GetPairs() : nullptr;
  if (count != nullptr) *count = n;
}

// The index must name an entry that holds an element; the pass checks this before the call, and
// nothing here checks it again. A layer with current records still reports its cookie, with kind 0
// and no pairs.
void CNormalScene::ReportLayer(int index, int* cookie, int* kind, PaintRecordPair** pairs, int* count) {
  LayerEntry* entry = m_table.Entry(index);
  if (cookie != nullptr) *cookie = entry->cookie;
  if (entry->paintDirty == 0) {
    if (kind != nullptr) *kind = 0;
    if (pairs != nullptr) *pairs = nullptr;
    if (count != nullptr) *count = 0;
    return;
  }
  // Cleared before the element is asked, so an invalidation raised while it collects sets the flag
  // again and is kept for a later pass.
  entry->paintDirty = 0;
  const int answer = entry->element->CollectPaintRecords(&m_records, entry->x + m_ptTargetOffset.x,
                                                         entry->y + m_ptTargetOffset.y,
                                                         Moved(entry->bounds, m_ptTargetOffset));
  if (kind != nullptr) *kind = answer == 2 ? 2 : 1;
  WritePairs(pairs, count);
}

void CNormalScene::ReportExclusive(int* cookie, int* kind, PaintRecordPair** pairs, int* count) {
  m_pExclusive->CollectPaintRecords(&m_records, m_ptExclusive.x + m_ptTargetOffset.x,
                                    m_ptExclusive.y + m_ptTargetOffset.y, Moved(m_rcExclusive, m_ptTargetOffset));
  // The cookie is allocated at the first report and reused while it is nonzero; without a pool it
  // stays 0.
  if (m_nExclusiveCookie == 0) {
    if (ICookiePool* pool = GetCookiePool()) pool->AllocCookie(&m_nExclusiveCookie);
  }
  if (cookie != nullptr) *cookie = m_nExclusiveCookie;
  if (kind != nullptr) *kind = 1;
  WritePairs(pairs, count);
}

// Each call reports one layer and returns 1; 0 ends the pass and rearms it. The list is cleared on
// entry, so the pairs of one call must be used before the next.
BOOL CNormalScene::CollectAllPaintRecords(int* cookie, int* kind, PaintRecordPair** pairs, int* count) {
  m_records.Clear();
  if (m_pTarget == nullptr) return 0;
  // The end flag tells a new pass from a finished one still at position 0. Without it, an empty
  // scene with a shown exclusive element would arm and report that element again on every call.
  if (m_nPassPosition == 0 && !m_bPassEnd) {
    if (m_bOrderDirty) RebuildOrder();
    m_bExclusivePending = m_pExclusive != nullptr && m_pExclusive->IsShown() != 0;
  }
  if (!m_bPassEnd) {
    if (m_bVisibleListValid) {
      const int* visible = m_table.VisibleList();
      while (m_nPassPosition < m_nVisibleCount) {
        const int index = visible[m_nPassPosition++];
        const LayerEntry* entry = m_table.Entry(index);
        if (entry == nullptr || entry->element == nullptr) continue;
        ReportLayer(index, cookie, kind, pairs, count);
        return 1;
      }
    } else {
      // The first pass filters the z-order and stores what it reports: order 3, 7, 5 with 7 hidden
      // leaves 3, 5 and a count of 2. While that list stays valid, later passes walk it without
      // asking IsShown.
      if (m_nPassPosition == 0) m_nVisibleCount = 0;
      const int* order = m_table.Order();
      int* visible = m_table.VisibleList();
      while (m_nPassPosition < m_table.OrderedCount()) {
        const int index = order[m_nPassPosition++];
        const LayerEntry* entry = m_table.Entry(index);
        if (entry == nullptr || entry->element == nullptr || entry->element->IsShown() == 0) continue;
        visible[m_nVisibleCount++] = index;
        ReportLayer(index, cookie, kind, pairs, count);
        return 1;
      }
    }
    m_bPassEnd = true;
  }
  if (m_bExclusivePending && m_pExclusive != nullptr && m_pExclusive->IsShown() != 0) {
    m_bExclusivePending = false;
    ReportExclusive(cookie, kind, pairs, count);
    return 1;
  }
  m_bVisibleListValid = true;
  m_nPassPosition = 0;
  m_bPassEnd = false;
  m_bExclusivePending = true;
  GetCookiePool();
  return 0;
}

BOOL CNormalScene::CollectDirtyPaintRecords(int* cookie, int* kind, PaintRecordPair** pairs, int* count) {
  m_records.Clear();
  if (!m_pending.empty()) {
    const int index = *m_pending.begin();
    // Removed before the element collects, so an invalidation during collection can queue the
    // index again. An entry without a cookie or an element still uses up a call, with no pairs.
    m_pending.erase(m_pending.begin());
    const LayerEntry* entry = m_table.Entry(index);
    if (cookie != nullptr) *cookie = entry != nullptr ? entry->cookie : 0;
    if (entry != nullptr && entry->cookie != 0 && entry->element != nullptr) {
      entry->element->CollectPaintRecords(&m_records, entry->x + m_ptTargetOffset.x, entry->y + m_ptTargetOffset.y,
                                          Moved(entry->bounds, m_ptTargetOffset));
    }
    WritePairs(pairs, count);
    if (kind != nullptr) *kind = 1;
    return 1;
  }
  if (m_pExclusive != nullptr && m_pExclusive->IsShown() != 0) ReportExclusive(cookie, kind, pairs, count);
  return 0;
}

}  // namespace Orvic
