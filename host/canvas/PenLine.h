// The pixels of the canvas's lines, as rectangles to fill: a line steps along its longer axis
// from its from point up to, not including, its to point, one pixel per step (not
// antialiased); a pen of width w covers w pixels across the line, starting w / 2 before it;
// a dashed style switches the steps on and off by its pattern, counted from the from point.
#pragma once

#include <vector>

#include "orvic/WinTypes.h"

namespace Orvic::Host {

// The pixels of the line from `from` to `to` (excluded) in the width and line style
// (kLineStyle* of orvic/DrawRecords.h; another value draws solid), cut to clip. Rectangles do
// not overlap, so each pixel is drawn once; empty for a zero-length line or an empty clip.
std::vector<RECT> PenLineRects(POINT from, POINT to, int width, int style, const RECT& clip);

}  // namespace Orvic::Host
