// Encoded images made with the same libraries the imaging module decodes with. Pixels are
// given as red, green, blue, alpha, rows top-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

struct GifFrame {
  std::vector<std::uint8_t> indices;  // palette indices of the frame's rectangle
  int delayHundredths = 0;
  int disposal = 0;          // giflib's DISPOSAL_* value
  int transparentIndex = -1; // -1 for none
  int left = 0;
  int top = 0;
  int width = 0;   // 0: the full screen
  int height = 0;
};
// A GIF of frames over a palette of up to 256 RGB colours (0xRRGGBB).
std::string EncodeGif(int width, int height, const std::vector<std::uint32_t>& palette,
                      const std::vector<GifFrame>& frames);

}  // namespace OrvicTest
