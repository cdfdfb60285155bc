// Writes 32-bit premultiplied BGRA pixels (the canvases' and windows' format) as an RGBA PNG.
#pragma once

#include <cstdint>
#include <string>

namespace Orvic::Viewer {

struct PixelView {
  int width = 0;
  int height = 0;
  int stride = 0;                       // bytes from one row to the next, at least width * 4
  const std::uint8_t* bits = nullptr;  // premultiplied B, G, R, A per pixel; rows top-down
};

// Writes the pixels to the file, straightening the alpha (a pixel of alpha 0 is written as
// 0,0,0,0). False with a reason when the view is empty or inconsistent or the file cannot
// be written; a file left half-written is removed.
bool WritePng(const std::string& path, const PixelView& pixels, std::string& error);

}  // namespace Orvic::Viewer
