// The surface entries other drawing modules (the text drawers) use to draw straight into a
// canvas of this module (surface/CanvasSurface.h): its pixels, size, row stride and the area
// drawing may touch now, and the notice that pixels were written behind Cairo's back.
#include <cairo.h>

#include <algorithm>

#include "canvas/CPellCanvas.h"
#include "surface/CanvasSurface.h"

namespace {

// A canvas of this module with pixels, or null.
Orvic::Host::CPellCanvas* OwnCanvas(Orvic::IPellCanvas* canvas) {
  auto* own = dynamic_cast<Orvic::Host::CPellCanvas*>(canvas);
  return own != nullptr && own->CairoSurface() != nullptr ? own : nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int OrvicGetCanvasSurface(Orvic::IPellCanvas* canvas,
                                                                            Orvic::Host::CanvasSurfaceView* view) {
  Orvic::Host::CPellCanvas* own = OwnCanvas(canvas);
  if (own == nullptr || view == nullptr) return 0;
  cairo_surface_t* surface = own->CairoSurface();
  cairo_surface_flush(surface);
  view->pixels = cairo_image_surface_get_data(surface);
  view->width = cairo_image_surface_get_width(surface);
  view->height = cairo_image_surface_get_height(surface);
  view->stride = cairo_image_surface_get_stride(surface);
  view->clip = own->DrawableArea();
  return view->pixels != nullptr ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) void OrvicMarkCanvasSurface(Orvic::IPellCanvas* canvas,
                                                                              const RECT* changed) {
  Orvic::Host::CPellCanvas* own = OwnCanvas(canvas);
  if (own == nullptr) return;
  if (changed == nullptr) {
    cairo_surface_mark_dirty(own->CairoSurface());
    return;
  }
  cairo_surface_mark_dirty_rectangle(own->CairoSurface(), changed->left, changed->top,
                                     std::max(0, static_cast<int>(changed->right - changed->left)),
                                     std::max(0, static_cast<int>(changed->bottom - changed->top)));
}
