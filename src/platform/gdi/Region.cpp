// Region handles: rectangles, set operations, moves and point tests over pixman regions.
#include "platform/gdi/GdiObjects.h"
#include "platform/Kernel.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

std::shared_ptr<RegionObject> FindRegion(HRGN region) { return FindGdi<RegionObject>(region); }

// A region the caller may change: its own, not a window's shape.
std::shared_ptr<RegionObject> FindWritableRegion(HRGN region) {
  std::shared_ptr<RegionObject> record = FindRegion(region);
  // A region with an owner is refused with an error code, so callers see null both for this case
  // and for a handle that finds no region.
  if (record && record->owner != nullptr) {
    UserFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return record;
}

// RGN_COPY has no case here and would answer false; CombineRgn leaves `second` null for that mode
// and so skips this call.
bool Combine(CRegionData& result, const CRegionData& other, int mode) {
  switch (mode) {
    case RGN_AND: return result.Intersect(other);
    case RGN_OR: return result.Unite(other);
    case RGN_XOR: return result.Xor(other);
    case RGN_DIFF: return result.Subtract(other);
    default: return false;
  }
}

}  // namespace
}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_shared<RegionObject>();
  // The corners are not swapped: left 20 with right 10 gives an empty region, which is still
  // registered for a handle.
  region->area.SetRect(RECT{left, top, right, bottom});
  return static_cast<HRGN>(AddGdiObject(std::move(region)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (rect == nullptr) {
    UserFail(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  std::shared_ptr<RegionObject> record = FindWritableRegion(region);
  if (!record) return FALSE;
  record->area.SetRect(RECT{left, top, right, bottom});
  return TRUE;
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  std::shared_ptr<RegionObject> target = FindWritableRegion(destination);
  // Sources are looked up without the owner test, so a window's shape can be read here but not
  // written.
  std::shared_ptr<RegionObject> first = FindRegion(source1);
  if (!target || !first || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  std::shared_ptr<RegionObject> second;
  // RGN_COPY uses the first source alone, so `source2` is not looked up and may be null.
  if (mode != RGN_COPY) {
    second = FindRegion(source2);
    if (!second) return ERROR;
  }
  // Adding to a region in place (a region collected piece by piece) keeps it as it is and
  // only sets the new pieces aside.
  if (mode == RGN_OR && (target == first || target == second)) {
    // The source that is not the target is added; when all three handles name one region, it is
    // united with itself and its pixels stay the same.
    if (!target->area.Unite(target == first ? second->area : first->area)) return ERROR;
    return target->area.Kind();
  }
  // Worked aside: a failure leaves the destination as it was, and the destination may be
  // one of the sources.
  CRegionData result;
  if (!result.CopyFrom(first->area)) return ERROR;
  if (second && !Combine(result, second->area, mode)) return ERROR;
  // The assignment swaps, so the destination's old pixels move into `result` and are freed when it
  // leaves scope.
  target->area = std::move(result);
  return target->area.Kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  std::shared_ptr<RegionObject> record = FindWritableRegion(region);
  if (!record) return ERROR;
  if (!record->area.Offset(dx, dy)) {
    UserFail(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  return record->area.Kind();
}

int GetRgnBox(HRGN region, RECT* box) {
  std::shared_ptr<RegionObject> record = FindRegion(region);
  // On ERROR `box` is not written, so the caller must test the answer before reading it.
  if (!record || box == nullptr) return ERROR;
  *box = record->area.Bounds();
  return record->area.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  std::shared_ptr<RegionObject> record = FindRegion(region);
  return record && record->area.Contains(POINT{x, y}) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  std::shared_ptr<RegionObject> record = FindRegion(region);
  return record && rect != nullptr && record->area.Overlaps(*rect) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  std::shared_ptr<RegionObject> first = FindRegion(a);
  std::shared_ptr<RegionObject> second = FindRegion(b);
  // ERROR is 0 in the Windows API, as FALSE is, so a bad handle reads as unequal.
  if (!first || !second) return ERROR;
  return first->area.Equals(second->area) ? TRUE : FALSE;
}

bool GetRegionRects(HRGN region, std::vector<RECT>& out) {
  std::shared_ptr<RegionObject> record = FindRegion(region);
  if (!record) return false;
  // Replaces what `out` held; an empty region answers true with no rectangles, while a failed
  // lookup leaves `out` alone.
  out = record->area.Rects();
  return true;
}

}  // namespace plat
