/*
 * Checks a pixel view, then streams it through libpng one row at a time, turning premultiplied
 * BGRA into straight RGBA on the way. WritePng owns the file and the row buffer, while WriteRows
 * owns the libpng structures and frees them on each way out. One buffer of width * 4 bytes serves
 * all rows.
 */
#include "PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Orvic::Viewer {

namespace {

// Undoes the premultiplication, rounding to the nearest value.
std::uint8_t Straighten(std::uint8_t channel, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  if (alpha == 255) return channel;
  // Adding half of alpha before dividing rounds to nearest: channel 64 at alpha 128 gives (16320 +
  // 64) / 128 = 128. A channel above its alpha would pass 255, hence the cap below.
  const unsigned value = (static_cast<unsigned>(channel) * 255u + alpha / 2u) / alpha;
  return static_cast<std::uint8_t>(value > 255u ? 255u : value);
}

void ToStraightRgba(const PixelView& pixels, int row, std::vector<std::uint8_t>& out) {
  const std::uint8_t* in = pixels.bits + static_cast<std::size_t>(row) * static_cast<std::size_t>(pixels.stride);
  for (int x = 0; x < pixels.width; ++x) {
    const std::uint8_t b = in[x * 4 + 0];
    const std::uint8_t g = in[x * 4 + 1];
    const std::uint8_t r = in[x * 4 + 2];
    const std::uint8_t a = in[x * 4 + 3];
    out[x * 4 + 0] = Straighten(r, a);
    out[x * 4 + 1] = Straighten(g, a);
    out[x * 4 + 2] = Straighten(b, a);
    out[x * 4 + 3] = a;
  }
}

// libpng reports failures by longjmp; nothing with a destructor may live between setjmp and
// the calls that can fail, so the rows are converted one at a time into a buffer made first.
bool WriteRows(FILE* file, const PixelView& pixels, std::vector<std::uint8_t>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A later libpng failure comes back here with a nonzero value. png and info are not changed
  // after this point, so their values still hold for the cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < pixels.height; ++y) {
    ToStraightRgba(pixels, y, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const PixelView& pixels, std::string& error) {
  if (pixels.bits == nullptr || pixels.width <= 0 || pixels.height <= 0 || pixels.stride < pixels.width * 4) {
    error = path + ": no pixels to write";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = path + ": cannot write: " + std::strerror(errno);
    return false;
  }
  std::vector<std::uint8_t> row(static_cast<std::size_t>(pixels.width) * 4u);
  const bool written = WriteRows(file, pixels, row);
  // The file is closed whether or not the rows succeeded, and before any remove. Buffered data may
  // reach the disk only now, so a failed close counts as a failed write.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::remove(path.c_str());
    error = path + ": cannot write the PNG data";
    return false;
  }
  return true;
}

}  // namespace Orvic::Viewer
