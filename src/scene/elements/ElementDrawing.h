// What the element base does without depending on an element's class: its bounds and its
// drawing limited to a canvas's dirty rectangles.
#pragma once

#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

namespace Orvic {

// {0, 0, width, height} intersected with the element-local rectangle; empty when they do not meet.
RECT ComputeElementBounds(int width, int height, const RECT& rect);

// One Draw(canvas, x, y, &clip) of the element per dirty rectangle of the canvas that meets the
// bounds moved by (x, y), clip being their intersection. A canvas without a dirty region has
// nothing dirty to draw. Nothing for a null canvas or element.
void DrawElementDirty(IVisualElement* element, const RECT& bounds, IPellCanvas* canvas, int x, int y);

}  // namespace Orvic
