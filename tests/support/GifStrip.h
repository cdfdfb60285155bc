// The GIF writer of the tests: multi-frame GIF files made with the library the imaging module
// decodes with, and the frame-coded strips the card tests and the sample skin use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvicTest {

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

// The colour (0xRRGGBB) frame n of a frame-coded strip is filled with: RGB(n, 255 - n, 0).
constexpr std::uint32_t FrameCodeColor(int n) {
  return (static_cast<std::uint32_t>(n & 0xFF) << 16) | (static_cast<std::uint32_t>((255 - n) & 0xFF) << 8);
}
// A GIF of frameCount (1..256) frames of width x height, frame n filled with FrameCodeColor(n).
std::string EncodeFrameCodedStrip(int width, int height, int frameCount);

}  // namespace OrvicTest
