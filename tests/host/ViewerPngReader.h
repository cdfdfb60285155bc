// Reads back the PNG files the viewer writes, for tests that sample their pixels.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace OrvicTest {

// The file's pixels as straight RGBA, with its size; empty when it does not read.
inline std::vector<std::uint8_t> ReadPngRgba(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

}  // namespace OrvicTest
