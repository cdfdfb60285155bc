/*
 * Turns one cursor image record into a picture of 32-bit pixels, alpha in the top byte and colours
 * premultiplied by it, rows from the top down. DecodeCursorPicture turns away unusable input, then
 * hands PNG data to libpng and other data to the bitmap decoder, which joins a colour block and a
 * one-bit mask into pixels. Both paths make all their checks before they write to the output, so a
 * false result leaves the caller's picture as it was.
 */
#include "platform/xlib/CursorPixels.h"

#include <png.h>

namespace plat::detail {
namespace {

constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kOpaque = 0xFF000000;
// A pixel the AND mask keeps and the colour inverts cannot be drawn by a pointer picture of
// colours and alpha: it shows black, which keeps the usual white-on-screen strokes visible.
constexpr std::uint32_t kInvertedPixel = 0xFF000000;

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Adding 127 rounds the division by 255 to the nearest value: channel 200 at alpha 128 gives 25727
// / 255 = 100. Alpha 255 leaves a channel unchanged and alpha 0 clears it.
std::uint32_t Premultiplied(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
  const auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
  return (alpha << 24) | (scale(red) << 16) | (scale(green) << 8) | scale(blue);
}

bool DecodePng(const IconRecord& record, CursorPicture* out) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, record.image.data(), record.image.size())) return false;
  // The caller's record sets the picture's size, so a PNG that disagrees with it is refused. The
  // read has begun by now, so leaving early must free libpng's state.
  if (png.width != static_cast<png_uint_32>(record.width) || png.height != static_cast<png_uint_32>(record.height)) {
    png_image_free(&png);
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which computes the buffer from it; libpng then converts any
  // PNG colour type to four bytes a pixel.
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  png_image_free(&png);
  out->width = record.width;
  out->height = record.height;
  out->pixels.resize(rgba.size() / 4);
  for (std::size_t i = 0; i < out->pixels.size(); ++i) {
    const std::uint8_t* p = rgba.data() + 4 * i;
    out->pixels[i] = Premultiplied(p[0], p[1], p[2], p[3]);
  }
  return true;
}

// One colour row's pixel as 0x00RRGGBB. A palette index past the colours the header declares
// (a header may declare fewer than its bit count can address) reads as black.
std::uint32_t ColourAt(const std::uint8_t* row, int x, int bitCount, const std::uint8_t* palette,
                       std::size_t paletteColors) {
  switch (bitCount) {
    case 1:
    case 4:
    case 8: {
      const int bitIndex = x * bitCount;
      // Leftmost pixels sit in the highest bits. At 4 bits, x = 5 gives bitIndex 20: byte 2, shift
      // 0, the low half.
      const int shift = 8 - bitCount - bitIndex % 8;
      const unsigned index = (row[bitIndex / 8] >> shift) & ((1U << bitCount) - 1);
      if (index >= paletteColors) return 0;
      return Le32(palette + 4 * index) & 0x00FFFFFF;
    }
    case 16: {
      const std::uint16_t value = Le16(row + 2 * x);
      // Repeating the top bits at the bottom spreads 0..31 over 0..255: 31 becomes 255 and 16
      // becomes 132.
      const auto widen = [](unsigned five) { return (five << 3) | (five >> 2); };
      return (widen((value >> 10) & 0x1F) << 16) | (widen((value >> 5) & 0x1F) << 8) | widen(value & 0x1F);
    }
    case 24: return static_cast<std::uint32_t>(row[3 * x]) | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    // The top byte stays in the result here, since DecodeBitmap reads it as alpha or strips it.
    default: return Le32(row + 4 * x);
  }
}

bool DecodeBitmap(const IconRecord& record, CursorPicture* out) {
  // The record was checked when it was made: header, palette and both row blocks are there.
  const std::uint8_t* image = record.image.data();
  const std::uint32_t headerSize = Le32(image);
  // Only the sign of the header's height counts here; the number of rows comes from the record.
  const bool topDown = static_cast<std::int32_t>(Le32(image + 8)) < 0;
  const int bitCount = Le16(image + 14);
  if (Le32(image + 16) != kUncompressed) return false;
  const std::uint32_t colorsUsed = Le32(image + 32);
  // A count of 0 means a full table, so 4 bits gives 16 entries. Deeper images are taken to have
  // none, and their colour rows follow the header directly.
  const std::size_t paletteColors = bitCount <= 8 ? (colorsUsed != 0 ? colorsUsed : (std::size_t{1} << bitCount)) : 0;
  const int width = record.width;
  const int height = record.height;
  // Rows are padded to four bytes: 10 pixels at 24 bits take 30 bytes and are stored in 32.
  const std::size_t colorRow = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
  const std::size_t maskRow = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  const std::uint8_t* palette = image + headerSize;
  const std::uint8_t* colors = palette + paletteColors * 4;
  const std::uint8_t* mask = colors + colorRow * static_cast<std::size_t>(height);
  if (static_cast<std::size_t>(mask + maskRow * static_cast<std::size_t>(height) - image) > record.image.size()) return false;

  // A 32-bit image whose alpha bytes are all 0 is an old one that the mask alone cuts out.
  bool hasAlpha = false;
  if (bitCount == 32) {
    // Rows of 32-bit pixels have no padding, so steps of four from byte 3 meet alpha bytes only,
    // across row ends too.
    for (std::size_t i = 3; i < colorRow * static_cast<std::size_t>(height) && !hasAlpha; i += 4) hasAlpha = colors[i] != 0;
  }
  out->width = width;
  out->height = height;
  // Zero is fully transparent; masked black pixels rely on this fill, as the loop never writes
  // them.
  out->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    // Bottom-up storage puts the top line last: with height 32, y = 0 reads stored row 31. The
    // mask follows the same order.
    const std::size_t stored = static_cast<std::size_t>(topDown ? y : height - 1 - y);
    const std::uint8_t* colorLine = colors + stored * colorRow;
    const std::uint8_t* maskLine = mask + stored * maskRow;
    std::uint32_t* target = out->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour = ColourAt(colorLine, x, bitCount, palette, paletteColors);
      // Real alpha decides alone; the mask is not consulted.
      if (hasAlpha) {
        target[x] = Premultiplied((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour >> 24);
        continue;
      }
      const bool masked = ((maskLine[x / 8] >> (7 - x % 8)) & 1) != 0;
      const std::uint32_t rgb = colour & 0x00FFFFFF;
      if (!masked) {
        target[x] = kOpaque | rgb;
      } else if (rgb != 0) {
        target[x] = kInvertedPixel;
      }
    }
  }
  return true;
}

}  // namespace

bool DecodeCursorPicture(const IconRecord& record, CursorPicture* out) {
  if (out == nullptr || record.image.empty() || record.width <= 0 || record.height <= 0) return false;
  return record.isPng ? DecodePng(record, out) : DecodeBitmap(record, out);
}

}  // namespace plat::detail
