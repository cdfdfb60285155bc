// Encoded images made with the same libraries the imaging module decodes with. Pixels are
// given as red, green, blue, alpha, rows top-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The GIF writer lives in the test kit; its names stay reachable from here.
#include "support/GifStrip.h"

namespace OrvicTest {

struct RgbaPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  std::uint8_t* At(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// A width x height image filled with one colour.
RgbaPixels FilledPixels(int width, int height, std::uint32_t rgba);

std::string EncodePng(const RgbaPixels& pixels, bool withAlpha);
std::string EncodeJpeg(const RgbaPixels& pixels, int quality);
// One grey channel taken from the red of each pixel.
std::string EncodeGrayPng(const RgbaPixels& pixels);
std::string EncodeGrayJpeg(const RgbaPixels& pixels, int quality);
// 24-bit BMP and TGA without alpha.
std::string EncodeBmp24(const RgbaPixels& pixels);
std::string EncodeTga24(const RgbaPixels& pixels);

}  // namespace OrvicTest
