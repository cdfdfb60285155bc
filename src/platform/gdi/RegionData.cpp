/*
 * Keeps a set of pixels as a merged pixman region plus a list of rectangles still to be merged,
 * and runs set operations, moves and queries on it. Uniting a rectangle only appends to the list;
 * code that needs the merged pixels calls Flush first, directly or through IsEmpty. Set operations
 * compute into a scoped region, which Adopt swaps with the current one, so the old pixels are
 * freed when that scope ends. Adopt also drops the cached pixel count, which MergedArea counts
 * again on demand.
 */
#include "platform/gdi/RegionData.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/Gdi.h"

namespace plat::detail {
namespace {

// Widths are later subtracted as LONG before being widened, so twice the limit must still fit in a
// LONG.
LONG Clamp(LONG value) { return std::clamp(value, -kMaxRegionCoordinate, kMaxRegionCoordinate); }

bool HasArea(const RECT& rect) { return rect.right > rect.left && rect.bottom > rect.top; }

// Starts an empty region or one rectangle; pixman is never handed a rectangle without area,
// which it would report as a fault.
void InitRect(pixman_region32_t* region, const RECT& rect) {
  // Clamping comes before the area test because it can remove the area: a rectangle wholly beyond
  // the right limit ends with left equal to right and becomes empty.
  const RECT clamped = CRegionData::ClampRect(rect);
  if (!HasArea(clamped)) {
    pixman_region32_init(region);
    return;
  }
  pixman_region32_init_rect(region, clamped.left, clamped.top, static_cast<unsigned>(clamped.right - clamped.left),
                            static_cast<unsigned>(clamped.bottom - clamped.top));
}

// A pixman region that ends with its scope.
class CScopedRegion {
 public:
  CScopedRegion() { pixman_region32_init(&m_region); }
  explicit CScopedRegion(const RECT& rect) { InitRect(&m_region, rect); }
  // After Adopt this ends the pixels that were replaced, not the ones computed here.
  ~CScopedRegion() { pixman_region32_fini(&m_region); }
  CScopedRegion(const CScopedRegion&) = delete;
  CScopedRegion& operator=(const CScopedRegion&) = delete;
  pixman_region32_t* get() { return &m_region; }

 private:
  pixman_region32_t m_region{};
};

RECT ToRect(const pixman_box32_t& box) { return RECT{box.x1, box.y1, box.x2, box.y2}; }

}  // namespace

CRegionData::CRegionData() { pixman_region32_init(&m_region); }

CRegionData::CRegionData(const RECT& rect) { InitRect(&m_region, rect); }

CRegionData::~CRegionData() { pixman_region32_fini(&m_region); }

// pixman regions hold no pointer into themselves, so their records can change places.
CRegionData::CRegionData(CRegionData&& other) noexcept {
  // The swap below hands this record to `other`, whose destructor will end it, so it must be a
  // valid region first.
  pixman_region32_init(&m_region);
  *this = std::move(other);
}

CRegionData& CRegionData::operator=(CRegionData&& other) noexcept {
  std::swap(m_region, other.m_region);
  // The cached count and the waiting rectangles belong to the pixels and must travel with them.
  std::swap(m_mergedArea, other.m_mergedArea);
  std::swap(m_pending, other.m_pending);
  return *this;
}

// Leaves `m_pending` alone: Apply arrives with it already empty, and the other callers clear it
// themselves.
void CRegionData::Adopt(pixman_region32_t* result) const {
  std::swap(m_region, *result);
  m_mergedArea = -1;
}

std::int64_t CRegionData::MergedArea() const {
  if (m_mergedArea >= 0) return m_mergedArea;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&m_region, &count);
  std::int64_t area = 0;
  for (int i = 0; i < count; ++i) {
    // The boxes of a pixman region do not overlap, so their areas add up to the pixel count: 10x10
    // and 5x4 give 120.
    area += static_cast<std::int64_t>(boxes[i].x2 - boxes[i].x1) * (boxes[i].y2 - boxes[i].y1);
  }
  m_mergedArea = area;
  return area;
}

// Compares summed area with the bounding box: (0,0,10,10) and (20,0,30,10) sum to 200 in a box of
// 300, so there must be a gap. Overlaps are counted twice, which can only raise the sum, so true
// is certain while false leaves the question open. Needs at least one waiting rectangle, since the
// bounds mean nothing without one.
bool CRegionData::CannotBeOneRect() const {
  RECT box = m_pending.bounds;
  if (pixman_region32_not_empty(&m_region) != 0) {
    const pixman_box32_t* merged = pixman_region32_extents(&m_region);
    box = RECT{std::min(box.left, merged->x1), std::min(box.top, merged->y1), std::max(box.right, merged->x2),
               std::max(box.bottom, merged->y2)};
  }
  const std::int64_t boxArea = static_cast<std::int64_t>(box.right - box.left) * (box.bottom - box.top);
  return MergedArea() + m_pending.area < boxArea;
}

bool CRegionData::Flush() const {
  if (m_pending.boxes.empty()) return true;
  // pixman sorts and merges the batch (overlaps included) in one pass.
  CScopedRegion batch;
  // pixman_region32_init_rects starts the record afresh without releasing what it held, so the
  // constructor's region is ended first.
  pixman_region32_fini(batch.get());
  // A failed start still leaves a region that the scope can end.
  const int count = static_cast<int>(m_pending.boxes.size());
  if (pixman_region32_init_rects(batch.get(), m_pending.boxes.data(), count) == 0) return false;
  CScopedRegion merged;
  if (pixman_region32_union(merged.get(), &m_region, batch.get()) == 0) return false;
  Adopt(merged.get());
  // Cleared only after the merge succeeded; clearing earlier would lose the rectangles on a
  // failure.
  m_pending = Pending{};
  return true;
}

bool CRegionData::Apply(PixmanOp op, const CRegionData& other) {
  if (!Flush() || !other.Flush()) return false;
  CScopedRegion result;
  if (op(result.get(), &m_region, &other.m_region) == 0) return false;
  Adopt(result.get());
  return true;
}

bool CRegionData::Apply(PixmanOp op, const RECT& rect) {
  if (!Flush()) return false;
  // A rectangle without area becomes an empty region here, so intersecting with it empties this
  // region and subtracting it changes nothing.
  CScopedRegion other(rect);
  CScopedRegion result;
  if (op(result.get(), &m_region, other.get()) == 0) return false;
  Adopt(result.get());
  return true;
}

bool CRegionData::CopyFrom(const CRegionData& other) {
  if (&other == this) return true;
  if (!other.Flush()) return false;
  CScopedRegion copy;
  if (pixman_region32_copy(copy.get(), &other.m_region) == 0) return false;
  Adopt(copy.get());
  m_pending = Pending{};
  return true;
}

void CRegionData::SetRect(const RECT& rect) {
  CScopedRegion replacement(rect);
  Adopt(replacement.get());
  // Without this, rectangles united before the call would come back at the next Flush.
  m_pending = Pending{};
}

void CRegionData::Clear() { SetRect(RECT{}); }

bool CRegionData::Unite(const CRegionData& other) {
  // A region of one rectangle takes the deferred path too. If its Flush fails, control falls to
  // Apply, which tries again and reports the failure.
  if (&other != this && other.Flush() && other.RectCount() == 1) return Unite(other.Bounds());
  return Apply(&pixman_region32_union, other);
}

bool CRegionData::Unite(const RECT& rect) {
  const RECT clamped = ClampRect(rect);
  if (!HasArea(clamped)) return true;
  Pending& pending = m_pending;
  pending.boxes.push_back(pixman_box32_t{clamped.left, clamped.top, clamped.right, clamped.bottom});
  pending.area += static_cast<std::int64_t>(clamped.right - clamped.left) * (clamped.bottom - clamped.top);
  // The first rectangle sets the bounds outright: joining (50,50,60,60) with the zeroed default
  // would stretch them to (0,0,60,60).
  pending.bounds = pending.boxes.size() == 1
                       ? clamped
                       : RECT{std::min(pending.bounds.left, clamped.left), std::min(pending.bounds.top, clamped.top),
                              std::max(pending.bounds.right, clamped.right),
                              std::max(pending.bounds.bottom, clamped.bottom)};
  return true;
}

bool CRegionData::Subtract(const CRegionData& other) { return Apply(&pixman_region32_subtract, other); }

bool CRegionData::Subtract(const RECT& rect) { return Apply(&pixman_region32_subtract, rect); }

bool CRegionData::Intersect(const CRegionData& other) { return Apply(&pixman_region32_intersect, other); }

bool CRegionData::Intersect(const RECT& rect) { return Apply(&pixman_region32_intersect, rect); }

// Both differences are built in copies, and this region is replaced last, so a failure on the way
// leaves its pixels intact. In one dimension, 0-10 with 5-15 gives 0-5 and 10-15.
bool CRegionData::Xor(const CRegionData& other) {
  // pixman has no symmetric difference: (a - b) united with (b - a).
  CRegionData onlyHere;
  CRegionData onlyThere;
  if (!onlyHere.CopyFrom(*this) || !onlyHere.Subtract(other)) return false;
  if (!onlyThere.CopyFrom(other) || !onlyThere.Subtract(*this)) return false;
  // Apply rather than Unite, which could set a single rectangle aside and put off the merge, and
  // its possible failure, until later.
  if (!onlyHere.Apply(&pixman_region32_union, onlyThere)) return false;
  *this = std::move(onlyHere);
  return true;
}

bool CRegionData::Offset(int dx, int dy) {
  if (!Flush()) return false;
  if (IsEmpty()) return true;
  const pixman_box32_t* box = pixman_region32_extents(&m_region);
  // Summed in 64 bits, as a large offset could overflow an int before the range test sees it.
  const std::int64_t left = static_cast<std::int64_t>(box->x1) + dx;
  const std::int64_t top = static_cast<std::int64_t>(box->y1) + dy;
  const std::int64_t right = static_cast<std::int64_t>(box->x2) + dx;
  const std::int64_t bottom = static_cast<std::int64_t>(box->y2) + dy;
  const std::int64_t limit = kMaxRegionCoordinate;
  if (left < -limit || top < -limit || right > limit || bottom > limit) return false;
  // A move keeps the pixel count, so the cached area stays valid.
  pixman_region32_translate(&m_region, dx, dy);
  return true;
}

bool CRegionData::Contains(POINT point) const {
  Flush();
  return pixman_region32_contains_point(&m_region, point.x, point.y, nullptr) != 0;
}

bool CRegionData::Overlaps(const RECT& rect) const {
  const RECT clamped = ClampRect(rect);
  if (!HasArea(clamped)) return false;
  Flush();
  pixman_box32_t box{clamped.left, clamped.top, clamped.right, clamped.bottom};
  // Both full and partial cover count as overlap.
  return pixman_region32_contains_rectangle(&m_region, &box) != PIXMAN_REGION_OUT;
}

bool CRegionData::IsEmpty() const {
  Flush();
  return pixman_region32_not_empty(&m_region) == 0;
}

bool CRegionData::Equals(const CRegionData& other) const {
  if (IsEmpty() || other.IsEmpty()) return IsEmpty() == other.IsEmpty();
  // Reaching this line means both IsEmpty calls ran, so both regions are merged. pixman stores
  // equal pixel sets as equal boxes, which makes a box comparison enough.
  return pixman_region32_equal(&m_region, &other.m_region) != 0;
}

RECT CRegionData::Bounds() const {
  if (IsEmpty()) return RECT{};
  return ToRect(*pixman_region32_extents(&m_region));
}

int CRegionData::Kind() const {
  // Asked after every piece added to a collected region: answered without merging when the
  // pieces plainly cannot make one rectangle.
  if (!m_pending.boxes.empty() && CannotBeOneRect()) return COMPLEXREGION;
  if (IsEmpty()) return NULLREGION;
  return RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::vector<RECT> CRegionData::Rects() const {
  std::vector<RECT> rects;
  if (IsEmpty()) return rects;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&m_region, &count);
  rects.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) rects.push_back(ToRect(boxes[i]));
  return rects;
}

std::size_t CRegionData::RectCount() const {
  if (IsEmpty()) return 0;
  return static_cast<std::size_t>(pixman_region32_n_rects(&m_region));
}

RECT CRegionData::ClampRect(const RECT& rect) {
  return RECT{Clamp(rect.left), Clamp(rect.top), Clamp(rect.right), Clamp(rect.bottom)};
}

}  // namespace plat::detail
