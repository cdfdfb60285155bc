// Window regions of the frame elements built from their parts' regions: a part's region at a
// place, and a part's region repeated along an axis with the last copy cut at an end.
#pragma once

#include "orvic/WinTypes.h"

struct IAnimatedElement;

namespace Orvic {

// Adds the part's region moved by (dx, dy) to result; nothing for a missing part or region.
void AddPartRegion(HRGN result, IAnimatedElement* part, int dx, int dy);

// Adds copies of the part's region to result, the first at start along the axis (x, or y when
// vertical) and at cross across it, each next one step further while it starts before end; a
// copy that reaches past end is cut to the band from its start to end along the axis and from
// crossLow to crossHigh across it. Nothing for a missing part or region or a step below 1.
void AddRepeatedRegion(HRGN result, IAnimatedElement* part, bool vertical, int start, int end, int step, int cross,
                       int crossLow, int crossHigh);

}  // namespace Orvic
