#include "scene/dirty/DirtyRectList.h"

#include <algorithm>
#include <cstring>

#include "platform/User.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

namespace {

// A zeroed block of count rectangles from the module allocator, or null.
RECT* NewRects(int count) {
  const std::size_t bytes = sizeof(RECT) * static_cast<std::size_t>(count);
  auto* rects = static_cast<RECT*>(Orvic::ModuleNew(bytes));
  if (rects != nullptr) std::memset(static_cast<void*>(rects), 0, bytes);
  return rects;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The overlap of two rectangles, all zero when they do not overlap, as the platform's
// intersection answers it. A hide pass adds a rectangle per element, mostly inside one already
// kept; worked out here, that test costs a few compares instead of three calls into the platform.
RECT Overlap(const RECT& a, const RECT& b) {
  const RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (out.right <= out.left || out.bottom <= out.top) return RECT{};
  return out;
}

}  // namespace

DirtyRectList::DirtyRectList() {
  m_pRects = NewRects(kGrowthStep);
  if (m_pRects != nullptr) m_nCapacity = kGrowthStep;
}

DirtyRectList::~DirtyRectList() { Orvic::ModuleDelete(m_pRects); }

bool DirtyRectList::Grow() {
  const int capacity = m_nCapacity + kGrowthStep;
  RECT* rects = NewRects(capacity);
  if (rects == nullptr) return false;
  if (m_nCount > 0) std::memcpy(static_cast<void*>(rects), m_pRects, sizeof(RECT) * static_cast<std::size_t>(m_nCount));
  Orvic::ModuleDelete(m_pRects);
  m_pRects = rects;
  m_nCapacity = capacity;
  return true;
}

BOOL DirtyRectList::AddRect(const RECT* rect) {
  if (rect == nullptr) return FALSE;
  if (!NeedsRect(rect)) return TRUE;
  if (m_nCount >= kMergeCount) {
    MergeRect(*rect);
    return TRUE;
  }
  // A rectangle that cannot be kept is reported, so the caller knows its area is not covered.
  if (m_nCount == m_nCapacity && !Grow()) return FALSE;
  m_pRects[m_nCount++] = *rect;
  return TRUE;
}

void DirtyRectList::MergeRect(const RECT& rect) {
  // The stored rectangle that grows least when it takes the new one in.
  auto area = [](const RECT& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); };
  int best = 0;
  long long bestGrowth = 0;
  RECT merged{};
  for (int i = 0; i < m_nCount; ++i) {
    RECT both{};
    plat::UnionRect(&both, &m_pRects[i], &rect);
    const long long growth = area(both) - area(m_pRects[i]);
    if (i == 0 || growth < bestGrowth) {
      best = i;
      bestGrowth = growth;
      merged = both;
    }
  }
  // The grown rectangle leaves the list and comes back through the usual insertion, which
  // drops what it now covers.
  m_pRects[best] = m_pRects[--m_nCount];
  if (NeedsRect(&merged)) m_pRects[m_nCount++] = merged;
}

BOOL DirtyRectList::NeedsRect(const RECT* rect) {
  if (rect == nullptr) return FALSE;
  int i = 0;
  while (i < m_nCount) {
    const RECT stored = m_pRects[i];
    if (SameRect(stored, *rect)) return FALSE;
    const RECT common = Overlap(*rect, stored);
    if (SameRect(common, stored)) {
      // The stored rectangle lies inside the new one: the last one takes its place and the same
      // position is examined again.
      m_pRects[i] = m_pRects[--m_nCount];
      continue;
    }
    if (SameRect(common, *rect)) return FALSE;
    ++i;
  }
  return TRUE;
}

int DirtyRectList::Clear() {
  m_nCount = 0;
  return 1;
}

int DirtyRectList::GetRects(RECT* buffer, int n) {
  if (buffer == nullptr || n <= 0) return m_nCount;
  const int copied = std::min(n, m_nCount);
  if (copied > 0) std::memcpy(static_cast<void*>(buffer), m_pRects, sizeof(RECT) * static_cast<std::size_t>(copied));
  return copied;
}

BOOL DirtyRectList::IsEmpty() { return m_nCount == 0 ? TRUE : FALSE; }

void DirtyRectList::Offset(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (int i = 0; i < m_nCount; ++i) plat::OffsetRect(&m_pRects[i], dx, dy);
}

BOOL DirtyRectList::IsDisjoint(const RECT* rect) {
  if (rect == nullptr) return TRUE;
  for (int i = 0; i < m_nCount; ++i) {
    RECT common{};
    if (plat::IntersectRect(&common, rect, &m_pRects[i])) return FALSE;
  }
  return TRUE;
}

void DirtyRectList::Uninit() {
  Orvic::ModuleDelete(m_pRects);
  m_pRects = nullptr;
  m_nCount = 0;
  m_nCapacity = 0;
}

}  // namespace Orvic
