// What a decoder makes of an encoded image: every frame composed to the full image size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Orvic::Host {

// The largest width or height an image may have; larger images are refused before their
// pixels are allocated.
constexpr int kMaxImageSide = 16384;
// The most pixel bytes one decoded image may hold over all its frames (4 bytes a pixel). A
// size in the file is checked against it before anything is allocated for the pixels.
constexpr std::size_t kMaxDecodedBytes = std::size_t{256} << 20;

struct DecodedFrame {
  // Rows top-down, width * 4 bytes each: blue, green, red, alpha with straight alpha.
  std::vector<std::uint8_t> bits;
  // How long the frame shows, in milliseconds; 0 for a still image.
  int delayMs = 0;
};

struct DecodedImage {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<DecodedFrame> frames;
};

// TRUE when both sides are at least 1 and at most kMaxImageSide, and one frame of the size
// fits kMaxDecodedBytes.
inline bool IsAcceptedSize(long long width, long long height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 <= kMaxDecodedBytes;
}

// Decodes PNG, JPEG, GIF, BMP or TGA, recognised by the content; nothing for an empty,
// truncated, corrupt, oversized or unknown image.
std::optional<DecodedImage> DecodeImage(const std::uint8_t* data, std::size_t size);

// The decoders of the single formats, each answering nothing when the data is not a sound
// image of its format.
std::optional<DecodedImage> DecodePng(const std::uint8_t* data, std::size_t size);
std::optional<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size);
std::optional<DecodedImage> DecodeGif(const std::uint8_t* data, std::size_t size);
std::optional<DecodedImage> DecodeBmpOrTga(const std::uint8_t* data, std::size_t size);

}  // namespace Orvic::Host
