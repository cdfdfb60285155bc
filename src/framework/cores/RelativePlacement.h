// Placing a control: against a reference rectangle by the Move3 flags (which edge of the
// control meets which edge, or the middle, of the reference, plus an offset; the size stays),
// and by the four position keys of a property set.
#pragma once

#include <algorithm>
#include <limits>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "orvic/WinTypes.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

// A span of the given place and size held as a layout's places and sizes are: a size within
// 0 .. kLayoutLimit is kept (a negative one is none), and the place moves in as far as it must
// for both edges to stay within the limit. Every control's rectangle is summed with its
// parents' places, its elements' offsets and their sizes further down, and must leave room for
// that.
inline void HoldSpan(long long place, long long size, LONG& start, LONG& end) {
  const int held = ClampSizeToLayout(size);
  start = static_cast<LONG>(std::clamp<long long>(place, -kLayoutLimit, kLayoutLimit - held));
  end = start + held;
}

// A rectangle a host or a placement hands a control, held as a layout's would be: an inverted
// one keeps its left and top and has no size.
inline RECT HeldRect(const RECT& rc) {
  RECT held{};
  HoldSpan(rc.left, static_cast<long long>(rc.right) - rc.left, held.left, held.right);
  HoldSpan(rc.top, static_cast<long long>(rc.bottom) - rc.top, held.top, held.bottom);
  return held;
}

// Moves rc, keeping its size, to the place the flags name against reference. The reference and
// the offsets may be any ints: the place is worked out wide and held with the size.
inline void PlaceAgainst(RECT& rc, const RECT& reference, UINT flags, int dx, int dy) {
  using Wide = long long;
  const Wide w = static_cast<Wide>(rc.right) - rc.left;
  const Wide h = static_cast<Wide>(rc.bottom) - rc.top;
  const Wide refTop = static_cast<Wide>(reference.top) + dy;
  const Wide refBottom = static_cast<Wide>(reference.bottom) + dy;
  const Wide refLeft = static_cast<Wide>(reference.left) + dx;
  const Wide refRight = static_cast<Wide>(reference.right) + dx;
  const Wide refH = static_cast<Wide>(reference.bottom) - reference.top;
  const Wide refW = static_cast<Wide>(reference.right) - reference.left;
  const auto placeTop = [&](Wide top) { HoldSpan(top, h, rc.top, rc.bottom); };
  const auto placeBottom = [&](Wide bottom) { HoldSpan(bottom - h, h, rc.top, rc.bottom); };
  const auto placeLeft = [&](Wide left) { HoldSpan(left, w, rc.left, rc.right); };
  const auto placeRight = [&](Wide right) { HoldSpan(right - w, w, rc.left, rc.right); };
  if (flags & 0x1) placeTop(refTop);
  else if (flags & 0x2) placeBottom(refBottom);
  else if (flags & 0x10) placeBottom(refTop);
  else if (flags & 0x20) placeTop(refBottom);
  else if (flags & 0x200) placeTop(refTop + (refH - h) / 2);
  else if (flags & 0x1000) placeBottom(refTop + refH / 2);
  else if (flags & 0x2000) placeTop(refTop + refH / 2);
  if (flags & 0x4) placeLeft(refLeft);
  else if (flags & 0x8) placeRight(refRight);
  else if (flags & 0x40) placeRight(refLeft);
  else if (flags & 0x80) placeLeft(refRight);
  else if (flags & 0x100) placeLeft(refLeft + (refW - w) / 2);
  else if (flags & 0x400) placeRight(refLeft + refW / 2);
  else if (flags & 0x800) placeLeft(refLeft + refW / 2);
}

// Applies XOffset, YOffset (each moves its edge, the size stays), Width and Height (a negative
// one as 0) of the set to rc, held as HoldSpan holds them; an axis none of whose keys the set
// holds stays as it is. The values stay in the set. Answers whether rc changed.
inline bool ApplyPlacementKeys(IPropertySet* set, RECT& rc) {
  const RECT old = rc;
  const bool placesX = set->HasInt(kPropXOffset) != 0;
  const bool sizesX = set->HasInt(kPropWidth) != 0;
  if (placesX || sizesX) {
    const long long x = placesX ? set->GetInt(kPropXOffset, 0) : rc.left;
    const long long width = sizesX ? set->GetInt(kPropWidth, 0) : static_cast<long long>(rc.right) - rc.left;
    HoldSpan(x, width, rc.left, rc.right);
  }
  const bool placesY = set->HasInt(kPropYOffset) != 0;
  const bool sizesY = set->HasInt(kPropHeight) != 0;
  if (placesY || sizesY) {
    const long long y = placesY ? set->GetInt(kPropYOffset, 0) : rc.top;
    const long long height = sizesY ? set->GetInt(kPropHeight, 0) : static_cast<long long>(rc.bottom) - rc.top;
    HoldSpan(y, height, rc.top, rc.bottom);
  }
  return old.left != rc.left || old.top != rc.top || old.right != rc.right || old.bottom != rc.bottom;
}

}  // namespace Orvic
