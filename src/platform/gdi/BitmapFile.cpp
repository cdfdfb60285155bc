// Bitmap files: a BMP read whole, decoded in memory by stb_image and scaled by the nearest
// pixel into a 32-bit premultiplied bitmap of the size asked for.
#include <cstdint>
#include <vector>

#include "platform/Kernel.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/WindowInternal.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace plat::detail {
namespace {

constexpr std::uint8_t kBmpSignature[] = {'B', 'M'};

// Frees the decoder's pixels on every path.
class DecodedPixels {
 public:
  explicit DecodedPixels(stbi_uc* pixels) : m_pixels(pixels) {}
  ~DecodedPixels() {
    if (m_pixels != nullptr) stbi_image_free(m_pixels);
  }
  DecodedPixels(const DecodedPixels&) = delete;
  DecodedPixels& operator=(const DecodedPixels&) = delete;
  const stbi_uc* Get() const { return m_pixels; }

 private:
  stbi_uc* m_pixels = nullptr;
};

std::uint32_t BitmapFileLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Whether an uncompressed file holds every pixel row its header declares: the decoder would
// fill a cut file's missing rows with zeros instead of refusing it.
bool HoldsDeclaredPixels(const std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t kHeadersSize = 14 + 40;
  if (bytes.size() < kHeadersSize) return false;
  const std::uint32_t pixelOffset = BitmapFileLe32(&bytes[10]);
  const auto width = static_cast<std::int32_t>(BitmapFileLe32(&bytes[18]));
  const auto height = static_cast<std::int32_t>(BitmapFileLe32(&bytes[22]));
  const std::uint32_t bitCount = static_cast<std::uint32_t>(bytes[28] | (bytes[29] << 8));
  const std::uint32_t compression = BitmapFileLe32(&bytes[30]);
  if (compression != 0) return true;  // packed forms are checked by the decoder
  const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  const std::int64_t rowBytes = (static_cast<std::int64_t>(width) * bitCount + 31) / 32 * 4;
  return width > 0 && static_cast<std::int64_t>(pixelOffset) + rowBytes * rows <= static_cast<std::int64_t>(bytes.size());
}

std::uint8_t Premultiply(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

}  // namespace

HBITMAP LoadBitmapFile(const wchar_t* path, int cx, int cy) {
  std::vector<std::uint8_t> bytes;
  if (path == nullptr || !ReadWholeFile(path, bytes)) {
    UserFail(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // Only BMP: the decoder would take a TGA without a signature, and other kinds belong to the
  // image engine.
  const bool isBmp = bytes.size() > sizeof(kBmpSignature) && bytes[0] == kBmpSignature[0] && bytes[1] == kBmpSignature[1];
  if (!isBmp || bytes.size() > static_cast<std::size_t>(INT32_MAX) || cx < 0 || cy < 0 || !HoldsDeclaredPixels(bytes)) {
    UserFail(ERROR_INVALID_DATA);
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  const DecodedPixels rgba(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
  if (rgba.Get() == nullptr || width <= 0 || height <= 0) {
    UserFail(ERROR_INVALID_DATA);
    return nullptr;
  }
  const int outWidth = cx != 0 ? cx : width;
  const int outHeight = cy != 0 ? cy : height;
  BITMAPINFO info{};
  info.bmiHeader.biWidth = outWidth;
  info.bmiHeader.biHeight = -outHeight;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) return nullptr;
  auto* out = static_cast<std::uint8_t*>(bits);
  for (int y = 0; y < outHeight; ++y) {
    const auto sourceY = static_cast<std::int64_t>(y) * height / outHeight;
    for (int x = 0; x < outWidth; ++x) {
      const auto sourceX = static_cast<std::int64_t>(x) * width / outWidth;
      const stbi_uc* pixel = rgba.Get() + (sourceY * width + sourceX) * 4;
      std::uint8_t* target = out + (static_cast<std::int64_t>(y) * outWidth + x) * kBytesPerPixel;
      const std::uint8_t alpha = pixel[3];
      target[0] = Premultiply(pixel[2], alpha);
      target[1] = Premultiply(pixel[1], alpha);
      target[2] = Premultiply(pixel[0], alpha);
      target[3] = alpha;
    }
  }
  return bitmap;
}

}  // namespace plat::detail
