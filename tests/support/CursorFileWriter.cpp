/*
 * Builds cursor files as byte strings in memory. CursorFileOf encodes a picture either as a PNG
 * stream or as a bitmap with its mask, then puts the directory in front, whose size field needs
 * the finished image. AnimatedCursorFileOf wraps such files unchanged as chunks of a RIFF
 * container. The last two functions give a test its source picture and the pixel value to expect
 * from it. A picture must hold width * height pixels, as the bitmap path indexes them without a
 * check.
 */
#include "CursorFileWriter.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace OrvicTest {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kOpaque = 0xFF;

void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
// The size written is that of the data alone. RIFF chunks start at even offsets, so odd data gets
// a zero byte the size leaves out: 5 bytes of data are stored as size 5 followed by 6 bytes.
void PutChunk(std::string& out, const char* id, const std::string& data) {
  out.append(id, 4);
  Put32(out, static_cast<std::uint32_t>(data.size()));
  out += data;
  if (data.size() % 2 != 0) out.push_back('\0');
}

int BitsOf(CursorStorage storage) {
  switch (storage) {
    case CursorStorage::Alpha32:
    case CursorStorage::Masked32: return 32;
    case CursorStorage::Bits24: return 24;
    case CursorStorage::Bits8: return 8;
    case CursorStorage::Bits4: return 4;
    case CursorStorage::Bits1: return 1;
    case CursorStorage::Png: return 32;
  }
  return 32;
}

std::uint32_t AlphaOf(std::uint32_t pixel) { return pixel >> 24; }

std::string PngStream(const CursorPicture& picture) {
  std::vector<std::uint8_t> rgba;
  for (std::uint32_t pixel : picture.pixels) {
    // Turns 0xAARRGGBB into the byte order R, G, B, A that PNG_FORMAT_RGBA reads.
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                             static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)});
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(picture.width);
  png.height = static_cast<png_uint_32>(picture.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Without a buffer libpng only reports the size needed; the second call writes the stream and
  // sets the size used, to which the string is then cut.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) throw std::runtime_error("png size");
  std::string stream(size, '\0');
  if (!png_image_write_to_memory(&png, stream.data(), &size, 0, rgba.data(), 0, nullptr)) throw std::runtime_error("png");
  stream.resize(size);
  return stream;
}

// The device-independent bitmap of the picture: colour rows, then the AND mask, bottom-up.
std::string BitmapImage(const CursorPicture& picture, CursorStorage storage) {
  const int bits = BitsOf(storage);
  const int width = picture.width;
  const int height = picture.height;
  std::vector<std::uint32_t> palette;
  if (bits <= 8) {
    palette.push_back(0);  // index 0 is black: the colour under a clear pixel
    for (std::uint32_t pixel : picture.pixels) {
      const std::uint32_t rgb = pixel & 0xFFFFFF;
      // Clear pixels are skipped and drawn black finds index 0 already there, so a 1-bit image has
      // room for black and one other colour.
      if (AlphaOf(pixel) != 0 && std::find(palette.begin(), palette.end(), rgb) == palette.end()) palette.push_back(rgb);
    }
    if (palette.size() > (std::size_t{1} << bits)) throw std::runtime_error("too many colours for the depth");
    // The header's count of used colours stays 0, which means a full table, so the unused entries
    // must be written too.
    palette.resize(std::size_t{1} << bits, 0);
  }
  std::string image;
  Put32(image, kInfoHeaderSize);
  Put32(image, static_cast<std::uint32_t>(width));
  // The height field covers colour and mask rows together: a cursor 32 pixels high writes 64.
  Put32(image, static_cast<std::uint32_t>(height * 2));
  Put16(image, 1);
  Put16(image, static_cast<std::uint32_t>(bits));
  for (int i = 0; i < 6; ++i) Put32(image, 0);
  for (std::uint32_t colour : palette) Put32(image, colour);
  // Rows are padded to 4 bytes: 10 pixels at 24 bits take (240 + 31) / 32 * 4 = 32 bytes, not 30.
  const std::size_t colorRow = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
  const std::size_t maskRow = static_cast<std::size_t>((width + 31) / 32 * 4);
  std::string colors(colorRow * static_cast<std::size_t>(height), '\0');
  std::string mask(maskRow * static_cast<std::size_t>(height), '\0');
  for (int y = 0; y < height; ++y) {
    const std::size_t stored = static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y) * width + x];
      const bool clear = AlphaOf(pixel) == 0;
      // A set mask bit keeps the screen, and the leftmost pixel is the highest bit: x = 10 sets
      // 0x20 in byte 1 of the row.
      if (clear) mask[stored * maskRow + x / 8] = static_cast<char>(mask[stored * maskRow + x / 8] | (0x80 >> (x % 8)));
      // Under a set mask bit the colour is XORed onto the screen, so it has to be black to leave
      // no trace; this also makes the palette search below end at index 0.
      const std::uint32_t value = clear && storage != CursorStorage::Alpha32 ? 0 : pixel;
      char* row = colors.data() + stored * colorRow;
      switch (bits) {
        case 32:
          row[4 * x] = static_cast<char>(value);
          row[4 * x + 1] = static_cast<char>(value >> 8);
          row[4 * x + 2] = static_cast<char>(value >> 16);
          row[4 * x + 3] = static_cast<char>(storage == CursorStorage::Alpha32 ? AlphaOf(value) : 0);
          break;
        case 24:
          row[3 * x] = static_cast<char>(value);
          row[3 * x + 1] = static_cast<char>(value >> 8);
          row[3 * x + 2] = static_cast<char>(value >> 16);
          break;
        default: {
          const auto index = static_cast<unsigned>(
              std::find(palette.begin(), palette.end(), value & 0xFFFFFF) - palette.begin());
          const int bitIndex = x * bits;
          // The left pixel takes the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0 within
          // the same byte.
          const int shift = 8 - bits - bitIndex % 8;
          row[bitIndex / 8] = static_cast<char>(row[bitIndex / 8] | (index << shift));
        }
      }
    }
  }
  return image + colors + mask;
}

}  // namespace

std::string CursorFileOf(const CursorPicture& picture, CursorStorage storage, int hotX, int hotY) {
  const std::string image = storage == CursorStorage::Png ? PngStream(picture) : BitmapImage(picture, storage);
  std::string file;
  Put16(file, 0);
  Put16(file, 2);  // a cursor file
  Put16(file, 1);
  // The field is one byte wide, and the format reads 0 as 256.
  file.push_back(static_cast<char>(picture.width >= 256 ? 0 : picture.width));
  file.push_back(static_cast<char>(picture.height >= 256 ? 0 : picture.height));
  file.push_back(0);
  file.push_back(0);
  Put16(file, static_cast<std::uint32_t>(hotX));
  Put16(file, static_cast<std::uint32_t>(hotY));
  Put32(file, static_cast<std::uint32_t>(image.size()));
  // The image starts after the 6-byte file header and its single 16-byte entry.
  Put32(file, 22);
  return file + image;
}

std::string AnimatedCursorFileOf(const std::vector<std::string>& frameFiles, const std::vector<std::uint32_t>& rates,
                                 const std::vector<std::uint32_t>& sequence, std::uint32_t displayRate) {
  constexpr std::uint32_t kFramesAreCursorFiles = 1;
  constexpr std::uint32_t kHasSequence = 2;
  // Steps follow the sequence, so frames may repeat: 2 frames with the sequence 0, 1, 0 make 3
  // steps. Rates, when given, need one entry per step.
  const auto steps = static_cast<std::uint32_t>(sequence.empty() ? frameFiles.size() : sequence.size());
  std::string header;
  // The header states its own length: nine 32-bit fields, this one included.
  Put32(header, 36);
  Put32(header, static_cast<std::uint32_t>(frameFiles.size()));
  Put32(header, steps);
  for (int i = 0; i < 4; ++i) Put32(header, 0);  // size, depth and planes: the frames say
  Put32(header, displayRate);
  Put32(header, kFramesAreCursorFiles | (sequence.empty() ? 0 : kHasSequence));
  std::string body = "ACON";
  PutChunk(body, "anih", header);
  const auto numbers = [](const std::vector<std::uint32_t>& values) {
    std::string out;
    for (std::uint32_t value : values) Put32(out, value);
    return out;
  };
  if (!rates.empty()) PutChunk(body, "rate", numbers(rates));
  if (!sequence.empty()) PutChunk(body, "seq ", numbers(sequence));
  std::string frames = "fram";
  for (const std::string& frame : frameFiles) PutChunk(frames, "icon", frame);
  PutChunk(body, "LIST", frames);
  std::string file = "RIFF";
  // The RIFF size counts "ACON" and the chunks, but not the 8 bytes of tag and size before them.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

// Both dimensions must be at least 1, since the first row and column are written without a check.
CursorPicture FramedCursorPicture(int width, int height, std::uint32_t colour) {
  CursorPicture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
  for (int x = 0; x < width; ++x) picture.pixels[static_cast<std::size_t>(x)] = 0;
  for (int y = 0; y < height; ++y) picture.pixels[static_cast<std::size_t>(y) * width] = 0;
  return picture;
}

std::uint32_t PremultipliedPixel(std::uint32_t straight) {
  const std::uint32_t alpha = AlphaOf(straight);
  if (alpha == kOpaque) return straight;
  // Adding 127 rounds to the nearest value: channel 3 at alpha 128 gives (384 + 127) / 255 = 2,
  // where plain division gives 1.
  const auto scale = [alpha](std::uint32_t channel) { return ((channel & 0xFF) * alpha + 127) / 255; };
  return (alpha << 24) | (scale(straight >> 16) << 16) | (scale(straight >> 8) << 8) | scale(straight);
}

}  // namespace OrvicTest
