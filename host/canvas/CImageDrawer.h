// The image drawers 212, 803 and 843: one class for every canvas format of this module and
// every image that offers its pixels (IPixelSource). The record (ImageDrawParams) says what to
// draw: the source rectangle stretched onto the destination with bilinear filtering
// (operation 1), repeated from the tile phase at natural size (operation 2), or repeated and
// masked by the ellipse of the tile's box (operation 3); a negative destination width or
// height mirrors. The colour at offset 52 multiplies each channel, the alpha at 48 the
// whole, and a non-zero value at 60 turns the drawing by the angle at 72 around the point at
// 64 and 68 (from the destination's top-left corner). A source rectangle reaching beyond the
// frame is cut to it. A mix effect other than plain drawing is drawn as plain drawing; the
// drawer says so once on the debug output.
#pragma once

#include <cstdint>

#include "canvas/TCanvasComponent.h"
#include "orvic/IDrawers.h"

namespace Orvic::Host {

class CImageDrawer final : public TCanvasComponent<IImageDrawer> {
 public:
  explicit CImageDrawer(std::uint32_t componentId) : TCanvasComponent<IImageDrawer>(componentId) {}

  // 0 also for a canvas of another module, an image that offers no pixels, an operation other
  // than 1, 2 and 3, or coordinates too large to draw.
  int DrawImage(Orvic::IPellCanvas* canvas, IImageObject* image, const ImageDrawParams* params) override;

 private:
  ~CImageDrawer() override = default;

  bool m_mixEffectReported = false;
};

}  // namespace Orvic::Host
