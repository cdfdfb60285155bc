// Rectangle helpers (right and bottom exclusive).
#include <algorithm>

#include "platform/user/WindowInternal.h"

namespace plat {

using namespace plat::detail;

// Small operations on rectangles the caller owns; a null pointer makes a call return FALSE and
// write nothing, except that a null rectangle counts as empty.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rect) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{};
  return TRUE;
}

BOOL CopyRect(RECT* out, const RECT* in) {
  if (out == nullptr || in == nullptr) return FALSE;
  *out = *in;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) { return rect == nullptr || RectIsEmpty(*rect) ? TRUE : FALSE; }

BOOL PtInRect(const RECT* rect, POINT point) { return rect != nullptr && RectContains(*rect, point) ? TRUE : FALSE; }

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  *rect = RectOffset(*rect, dx, dy);
  return TRUE;
}

BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  // The offset is widened before it is negated, because negating the smallest int would overflow.
  // Inflating (10, 10, 20, 20) by 5 gives (5, 5, 25, 25); negative amounts shrink.
  rect->left = SaturatedSum(rect->left, -static_cast<long long>(dx));
  rect->top = SaturatedSum(rect->top, -static_cast<long long>(dy));
  rect->right = SaturatedSum(rect->right, dx);
  rect->bottom = SaturatedSum(rect->bottom, dy);
  return TRUE;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  *out = RectIntersection(*a, *b);
  // The result is stored even when the two do not overlap; FALSE then tells the caller it is
  // empty.
  return RectIsEmpty(*out) ? FALSE : TRUE;
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  // An empty rectangle adds nothing to the union. Without this case, joining an empty one at (0,
  // 0) with (50, 50, 60, 60) would stretch the result to (0, 0, 60, 60).
  if (RectIsEmpty(*a)) {
    *out = RectIsEmpty(*b) ? RECT{} : *b;
  } else if (RectIsEmpty(*b)) {
    *out = *a;
  } else {
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return RectIsEmpty(*out) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (a == nullptr || b == nullptr) return FALSE;
  // Edges are compared, not areas, so two empty rectangles at different places are unequal.
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom ? TRUE : FALSE;
}

}  // namespace plat
