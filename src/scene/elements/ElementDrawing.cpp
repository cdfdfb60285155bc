/*
 * Cuts an element's rectangle to its size, and turns a canvas's dirty rectangles into clipped draw
 * calls. The bounds arrive in element coordinates and are moved to the canvas position before they
 * are compared with the dirty rectangles.
 */
#include "scene/elements/ElementDrawing.h"

#include <algorithm>

#include "orvic/IDirtyRectCollector.h"
#include "orvic/IPellCanvas.h"
#include "platform/User.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

RECT ComputeElementBounds(int width, int height, const RECT& rect) {
  const RECT whole{0, 0, width, height};
  RECT bounds{};
  if (plat::IntersectRect(&bounds, &whole, &rect) == 0) bounds = RECT{};
  return bounds;
}

void DrawElementDirty(IVisualElement* element, const RECT& bounds, IPellCanvas* canvas, int x, int y) {
  if (element == nullptr || canvas == nullptr) return;
  IDirtyRectCollector* dirty = canvas->GetDirtyRegion();
  if (dirty == nullptr) return;
  // Without a buffer the collector answers a count, which sizes the block for the second call.
  const int wanted = dirty->GetRects(nullptr, 0);
  if (wanted <= 0) return;
  auto* rects = static_cast<RECT*>(ModuleNew(sizeof(RECT) * static_cast<std::size_t>(wanted)));
  if (rects == nullptr) return;
  // A grid answers its dirty cell count even when it wrote fewer; only written ones are read.
  const int copied = std::min(dirty->GetRects(rects, wanted), wanted);
  // Bounds {0, 0, 50, 20} at (100, 10) become {100, 10, 150, 30}; a dirty {140, 0, 300, 300} then
  // gives the clip {140, 10, 150, 30}.
  RECT placed = bounds;
  plat::OffsetRect(&placed, x, y);
  for (int i = 0; i < copied; ++i) {
    RECT clip{};
    if (plat::IntersectRect(&clip, &placed, &rects[i]) != 0) element->Draw(canvas, x, y, &clip);
  }
  ModuleDelete(rects);
}

}  // namespace Orvic
