#include "canvas/PenLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "orvic/DrawRecords.h"

namespace Orvic::Host {

namespace {

// On and off lengths in steps, starting with "on".
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

std::span<const int> PatternOf(int style) {
  switch (style) {
    case kLineStyleDash:
      return kDash;
    case kLineStyleDot:
      return kDot;
    case kLineStyleDashDot:
      return kDashDot;
    case kLineStyleDashDotDot:
      return kDashDotDot;
    default:
      return {};
  }
}

// Whether the step lies in an "on" part of the pattern (always for solid).
bool IsOn(std::span<const int> pattern, std::int64_t step) {
  if (pattern.empty()) return true;
  int period = 0;
  for (int part : pattern) period += part;
  std::int64_t at = step % period;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (at < pattern[i]) return i % 2 == 0;
    at -= pattern[i];
  }
  return false;
}

// The minor coordinate at step i of a line that moves `minor` over `steps` major steps,
// rounded to the nearest pixel.
std::int64_t MinorAt(std::int64_t i, std::int64_t minor, std::int64_t steps) {
  // i and both moves span up to 2^33, so the product needs more than 64 bits.
  using Wide = __int128;
  const Wide magnitude = (Wide{2} * i * std::llabs(minor) + steps) / (Wide{2} * steps);
  return static_cast<std::int64_t>(minor < 0 ? -magnitude : magnitude);
}

// Appends r, joined to the last rectangle when they share a full edge.
void Append(std::vector<RECT>& rects, const RECT& r) {
  if (!rects.empty()) {
    RECT& last = rects.back();
    if (last.top == r.top && last.bottom == r.bottom && (last.right == r.left || r.right == last.left)) {
      last.left = std::min(last.left, r.left);
      last.right = std::max(last.right, r.right);
      return;
    }
    if (last.left == r.left && last.right == r.right && (last.bottom == r.top || r.bottom == last.top)) {
      last.top = std::min(last.top, r.top);
      last.bottom = std::max(last.bottom, r.bottom);
      return;
    }
  }
  rects.push_back(r);
}

}  // namespace

std::vector<RECT> PenLineRects(POINT from, POINT to, int width, int style, const RECT& clip) {
  std::vector<RECT> rects;
  if (clip.right <= clip.left || clip.bottom <= clip.top) return rects;
  const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
  const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (steps == 0) return rects;
  const std::int64_t across = std::max(width, 1);
  const std::span<const int> pattern = PatternOf(style);

  // Only the steps whose major coordinate lies inside the clip can show.
  const std::int64_t start = xMajor ? from.x : from.y;
  const std::int64_t direction = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t low = xMajor ? clip.left : clip.top;
  const std::int64_t high = (xMajor ? clip.right : clip.bottom) - 1;
  std::int64_t first = direction > 0 ? low - start : start - high;
  std::int64_t last = direction > 0 ? high - start : start - low;
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, steps - 1);

  const std::int64_t minorStart = xMajor ? from.y : from.x;
  const std::int64_t minorMove = xMajor ? dy : dx;
  const std::int64_t minorLow = xMajor ? clip.top : clip.left;
  const std::int64_t minorHigh = xMajor ? clip.bottom : clip.right;
  for (std::int64_t i = first; i <= last; ++i) {
    if (!IsOn(pattern, i)) continue;
    const std::int64_t major = start + direction * i;
    const std::int64_t centre = minorStart + MinorAt(i, minorMove, steps);
    const std::int64_t lowEdge = std::max(centre - across / 2, minorLow);
    const std::int64_t highEdge = std::min(centre - across / 2 + across, minorHigh);
    if (highEdge <= lowEdge) continue;
    const auto m = static_cast<LONG>(major);
    const auto a = static_cast<LONG>(lowEdge);
    const auto b = static_cast<LONG>(highEdge);
    Append(rects, xMajor ? RECT{m, a, m + 1, b} : RECT{a, m, b, m + 1});
  }
  return rects;
}

}  // namespace Orvic::Host
