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

// Moves rc, keeping its size, to the place the flags name against reference.
inline void PlaceAgainst(RECT& rc, const RECT& reference, UINT flags, int dx, int dy) {
  const int w = rc.right - rc.left;
  const int h = rc.bottom - rc.top;
  const int refW = reference.right - reference.left;
  const int refH = reference.bottom - reference.top;
  auto placeTop = [&](int top) { rc.top = top; rc.bottom = top + h; };
  auto placeBottom = [&](int bottom) { rc.bottom = bottom; rc.top = bottom - h; };
  auto placeLeft = [&](int left) { rc.left = left; rc.right = left + w; };
  auto placeRight = [&](int right) { rc.right = right; rc.left = right - w; };
  if (flags & 0x1) placeTop(reference.top + dy);
  else if (flags & 0x2) placeBottom(reference.bottom + dy);
  else if (flags & 0x10) placeBottom(reference.top + dy);
  else if (flags & 0x20) placeTop(reference.bottom + dy);
  else if (flags & 0x200) placeTop(reference.top + dy + (refH - h) / 2);
  else if (flags & 0x1000) placeBottom(reference.top + dy + refH / 2);
  else if (flags & 0x2000) placeTop(reference.top + dy + refH / 2);
  if (flags & 0x4) placeLeft(reference.left + dx);
  else if (flags & 0x8) placeRight(reference.right + dx);
  else if (flags & 0x40) placeRight(reference.left + dx);
  else if (flags & 0x80) placeLeft(reference.right + dx);
  else if (flags & 0x100) placeLeft(reference.left + dx + (refW - w) / 2);
  else if (flags & 0x400) placeRight(reference.left + dx + refW / 2);
  else if (flags & 0x800) placeLeft(reference.left + dx + refW / 2);
}

// An edge at start + length, held inside the int range: a layout may give any int for either.
// Held to the layout limit: a control's rectangle is summed with its parents' places, its
// elements' offsets and their sizes further down, and must leave room for that.
inline LONG PlacedEdge(long long start, long long length) { return ClampToLayout(start + length); }

// Applies XOffset (moves left, right follows), YOffset (moves top, bottom follows), Width and
// Height (from the new left and top; a negative one as 0) of the set to rc; the values stay in
// the set. Answers whether rc changed.
inline bool ApplyPlacementKeys(IPropertySet* set, RECT& rc) {
  const RECT old = rc;
  if (set->HasInt(kPropXOffset) != 0) {
    const long long width = static_cast<long long>(rc.right) - rc.left;
    rc.left = ClampToLayout(set->GetInt(kPropXOffset, 0));
    rc.right = PlacedEdge(rc.left, width);
  }
  if (set->HasInt(kPropYOffset) != 0) {
    const long long height = static_cast<long long>(rc.bottom) - rc.top;
    rc.top = ClampToLayout(set->GetInt(kPropYOffset, 0));
    rc.bottom = PlacedEdge(rc.top, height);
  }
  if (set->HasInt(kPropWidth) != 0) rc.right = PlacedEdge(rc.left, ClampSizeToLayout(set->GetInt(kPropWidth, 0)));
  if (set->HasInt(kPropHeight) != 0) rc.bottom = PlacedEdge(rc.top, ClampSizeToLayout(set->GetInt(kPropHeight, 0)));
  return old.left != rc.left || old.top != rc.top || old.right != rc.right || old.bottom != rc.bottom;
}

}  // namespace Orvic
