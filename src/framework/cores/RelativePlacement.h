// Placing a control against a reference rectangle by the Move3 flags: which edge of the
// control meets which edge (or the middle) of the reference, plus an offset. The size of the
// control stays.
#pragma once

#include "orvic/WinTypes.h"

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

}  // namespace Orvic
