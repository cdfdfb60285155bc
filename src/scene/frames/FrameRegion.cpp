/*
 * Builds one window region out of the regions of a frame's parts, placing a part once or repeating
 * it along an axis. Both entry points take a private copy, move it into place, merge it into the
 * caller's result and delete it, so the part's own region stays unchanged.
 */
#include "scene/frames/FrameRegion.h"

#include "orvic/IAnimatedElement.h"
#include "platform/Gdi.h"

namespace Orvic {

namespace {

// A copy of the part's region (which the part keeps), or null.
HRGN CopyPartRegion(IAnimatedElement* part) {
  if (part == nullptr) return nullptr;
  HRGN source = part->GetRegion();
  if (source == nullptr) return nullptr;
  HRGN copy = plat::CreateRectRgn(0, 0, 0, 0);
  if (copy != nullptr) plat::CombineRgn(copy, source, nullptr, plat::RGN_COPY);
  return copy;
}

}  // namespace

void AddPartRegion(HRGN result, IAnimatedElement* part, int dx, int dy) {
  if (result == nullptr) return;
  HRGN work = CopyPartRegion(part);
  if (work == nullptr) return;
  plat::OffsetRgn(work, dx, dy);
  plat::CombineRgn(result, result, work, plat::RGN_OR);
  plat::DeleteObject(work);
}

void AddRepeatedRegion(HRGN result, IAnimatedElement* part, bool vertical, int start, int end, int step, int cross,
                       int crossLow, int crossHigh) {
  if (result == nullptr || step < 1 || start >= end) return;
  HRGN work = CopyPartRegion(part);
  if (work == nullptr) return;
  plat::OffsetRgn(work, vertical ? cross : start, vertical ? start : cross);
  // With start 0, end 25 and step 10 the copies land at 0, 10 and 20, and the last is cut to
  // 20..25; with end 20 the copy at 10 fits exactly and stays whole.
  for (int at = start; at < end; at += step) {
    const bool last = static_cast<long long>(end) < static_cast<long long>(at) + step;
    if (last) {
      HRGN cut = vertical ? plat::CreateRectRgn(crossLow, at, crossHigh, end)
                          : plat::CreateRectRgn(at, crossLow, end, crossHigh);
      if (cut != nullptr) {
        plat::CombineRgn(work, work, cut, plat::RGN_AND);
        plat::DeleteObject(cut);
      }
    }
    plat::CombineRgn(result, result, work, plat::RGN_OR);
    plat::OffsetRgn(work, vertical ? 0 : step, vertical ? step : 0);
    if (last) break;
  }
  plat::DeleteObject(work);
}

}  // namespace Orvic
