// How the image drawers read an image's pixels: the image engine's image objects implement
// this beside IImageObject, and a drawer finds it on the image it is handed. Images of other
// engines, which do not, are not drawn by this module's drawers.
#pragma once

#include <cstdint>

#include "orvic/WinTypes.h"

namespace Orvic::Host {

// One frame's pixels: rows top-down, 4 bytes each pixel in blue, green, red, alpha order with
// straight (not premultiplied) alpha, stride bytes from one row to the next.
struct PixelFrame {
  int width = 0;
  int height = 0;
  int stride = 0;
  const std::uint8_t* bits = nullptr;
};

struct IPixelSource {
  // 1. Fills out with the pixels of frame index (0 for a still image); FALSE, out untouched,
  //    for a frame out of range or a null out. The pixels stay the image's and are valid
  //    until the image changes or is released.
  virtual BOOL GetFramePixels(int index, PixelFrame* out) = 0;

 protected:
  ~IPixelSource() = default;
};

}  // namespace Orvic::Host
