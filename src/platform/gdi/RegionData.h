// A set of pixels kept as sorted bands of rectangles (pixman region32): the storage behind
// region handles, window shapes, update regions and clip regions. Not part of the layer's
// interface.
//
// Operations that can run out of memory compute into a temporary first, so a failure
// leaves the region as it was. Rectangles united one at a time are kept aside and merged in
// one pass when the region is next used, so a region collected rectangle by rectangle (the
// runs of an image's transparent pixels) costs n log n, not n squared. Because of that even
// the const operations may reorganise the storage: a region is for one thread at a time.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

#include "orvic/WinTypes.h"

namespace plat::detail {

class CRegionData {
 public:
  CRegionData();
  // The rectangle's pixels; empty when it has no area. Coordinates are clamped to the
  // region range.
  explicit CRegionData(const RECT& rect);
  ~CRegionData();
  CRegionData(CRegionData&& other) noexcept;
  CRegionData& operator=(CRegionData&& other) noexcept;
  CRegionData(const CRegionData&) = delete;
  CRegionData& operator=(const CRegionData&) = delete;

  // Replaces the pixels with a copy of another region's; false (unchanged) without memory.
  bool CopyFrom(const CRegionData& other);
  // Replaces the pixels with a rectangle's.
  void SetRect(const RECT& rect);
  void Clear();

  // Set operations with another region or a rectangle; false (unchanged) without memory.
  bool Unite(const CRegionData& other);
  bool Unite(const RECT& rect);
  bool Subtract(const CRegionData& other);
  bool Subtract(const RECT& rect);
  bool Intersect(const CRegionData& other);
  bool Intersect(const RECT& rect);
  bool Xor(const CRegionData& other);

  // Moves every pixel; false (unchanged) when the result would leave the region range.
  bool Offset(int dx, int dy);

  bool Contains(POINT point) const;
  // True when any pixel of the rectangle lies in the region.
  bool Overlaps(const RECT& rect) const;
  bool IsEmpty() const;
  bool Equals(const CRegionData& other) const;
  // The bounding box; {0,0,0,0} when empty.
  RECT Bounds() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  // The rectangles, top-down then left to right.
  std::vector<RECT> Rects() const;
  std::size_t RectCount() const;

  // Clamps a rectangle to the region coordinate range.
  static RECT ClampRect(const RECT& rect);

 private:
  using PixmanOp = pixman_bool_t (*)(pixman_region32_t*, const pixman_region32_t*, const pixman_region32_t*);
  // this = op(this, other), computed aside; false (unchanged) when op runs out of memory.
  bool Apply(PixmanOp op, const CRegionData& other);
  bool Apply(PixmanOp op, const RECT& rect);
  // Merges the rectangles kept aside; false (they stay aside) without memory.
  bool Flush() const;
  // Takes a computed region as the pixels (the old ones go to `result` for the caller to end).
  void Adopt(pixman_region32_t* result) const;
  // The pixel count of the merged part, kept until it changes.
  std::int64_t MergedArea() const;
  // True when the pixels, rectangles aside included, cannot fill their bounding box: the
  // region is then complex, which is known without merging.
  bool CannotBeOneRect() const;

  // Rectangles united but not merged yet, with their summed area and bounds.
  struct Pending {
    std::vector<pixman_box32_t> boxes;
    std::int64_t area = 0;
    RECT bounds{};
  };

  mutable pixman_region32_t m_region{};
  mutable std::int64_t m_mergedArea = -1;  // -1: not counted since the last change
  mutable Pending m_pending;
};

}  // namespace plat::detail
