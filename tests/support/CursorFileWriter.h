// Cursor files written from pictures, as a skin's artist saves them: a ".cur" file with one
// image stored in one of the depths such files use, and a ".ani" animated cursor of such
// files with its step times and order. What a display should show for each pixel is the
// picture itself, premultiplied; the depths without alpha keep only opaque and clear pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OrvicTest {

// Straight (not premultiplied) 0xAARRGGBB pixels, rows top-down.
struct CursorPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// How a cursor file stores its image: 32 bits with alpha, 32 bits whose alpha is all 0 (the
// AND mask cuts it out), 24, 8, 4 or 1 bits with a palette and the mask, or a PNG stream.
enum class CursorStorage { Alpha32, Masked32, Bits24, Bits8, Bits4, Bits1, Png };

// A ".cur" file of one image with its hot spot. A palette depth takes the picture's colours
// in order of first use (the picture must not have more than the depth holds).
std::string CursorFileOf(const CursorPicture& picture, CursorStorage storage, int hotX, int hotY);

// A ".ani" file of the frame files: each step shows the frame of `sequence` (empty: the
// frames in order) for its `rates` sixtieths of a second (empty: displayRate for every step).
std::string AnimatedCursorFileOf(const std::vector<std::string>& frameFiles, const std::vector<std::uint32_t>& rates,
                                 const std::vector<std::uint32_t>& sequence, std::uint32_t displayRate);

// A picture of one colour with a clear column at the left and a clear row at the top.
CursorPicture FramedCursorPicture(int width, int height, std::uint32_t colour);
// What a display shows for a straight pixel: the colour scaled by its alpha.
std::uint32_t PremultipliedPixel(std::uint32_t straight);

}  // namespace OrvicTest
