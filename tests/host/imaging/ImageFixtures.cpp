/*
 * Turns plain RGBA pixels into complete image files in memory, so that tests can feed real bytes
 * to the decoders. A picture goes whole into a PNG with alpha, through Rgb into the three-channel
 * formats, or by its red channel alone into the grey ones. libpng writes the PNGs, libjpeg the
 * JPEGs, and stb_image_write, compiled into this unit, the BMPs and TGAs. Each encoder returns a
 * string that owns its bytes. The pixels must hold width * height * 4 bytes, row after row without
 * padding, as nothing here checks it.
 */
#include "ImageFixtures.h"

#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace OrvicTest {

namespace {

// The callback that stb_image_write hands its output to. It can be called many times for one file,
// so it appends to the string behind context.
void AppendTo(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Drops each fourth byte. The colours are not blended with the alpha they lose; 6 x 5 pixels go
// from 120 bytes to 90.
std::vector<std::uint8_t> Rgb(const RgbaPixels& pixels) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels.rgba.size() / 4 * 3);
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) rgb.insert(rgb.end(), pixels.rgba.begin() + i, pixels.rgba.begin() + i + 3);
  return rgb;
}

}  // namespace

// The colour is written as 0xRRGGBBAA. Shifting the bytes out one by one gives the same memory
// order on any machine: 0x336699FF is stored as 33 66 99 FF.
RgbaPixels FilledPixels(int width, int height, std::uint32_t rgba) {
  RgbaPixels p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = static_cast<std::uint8_t>(rgba >> 24);
    p.rgba[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
    p.rgba[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
    p.rgba[i + 3] = static_cast<std::uint8_t>(rgba);
  }
  return p;
}

std::string EncodePng(const RgbaPixels& pixels, bool withAlpha) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(pixels.width);
  png.height = static_cast<png_uint_32>(pixels.height);
  png.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const std::vector<std::uint8_t> rgb = withAlpha ? pixels.rgba : Rgb(pixels);
  png_alloc_size_t size = 0;
  // With no buffer the call only reports the size needed; the second call then writes. A row step
  // of 0 tells libpng that the rows are packed. A failure throws, so a test never goes on with
  // half a file.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr)) throw std::runtime_error("png size");
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgb.data(), 0, nullptr)) throw std::runtime_error("png");
  out.resize(size);
  return out;
}

// Takes the red channel as the grey level, so green, blue and alpha have no effect on the file.
std::string EncodeGrayPng(const RgbaPixels& pixels) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(pixels.width);
  png.height = static_cast<png_uint_32>(pixels.height);
  png.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> grey;
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) grey.push_back(pixels.rgba[i]);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, grey.data(), 0, nullptr)) throw std::runtime_error("png size");
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, grey.data(), 0, nullptr)) throw std::runtime_error("png");
  out.resize(size);
  return out;
}

std::string EncodeGrayJpeg(const RgbaPixels& pixels, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The error handler has to be in place before jpeg_create_compress, which already reports
  // through it. The standard handler ends the process on a fatal error.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer and size 0, libjpeg allocates the memory itself and enlarges it as needed.
  // It stays the caller's to free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(pixels.width);
  info.image_height = static_cast<JDIMENSION>(pixels.height);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  // The defaults depend on the input colour space, so that is set first. They also set a quality,
  // so jpeg_set_quality has to follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> grey;
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) grey.push_back(pixels.rgba[i]);
  // jpeg_write_scanlines moves next_scanline on, which is what ends the loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = grey.data() + static_cast<std::size_t>(info.next_scanline) * pixels.width;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // Buffer and size are final only after jpeg_finish_compress. Destroying the compressor does not
  // free the buffer, hence the separate free after the copy.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// Follows the same call order as EncodeGrayJpeg, with three bytes per pixel in the row offset.
std::string EncodeJpeg(const RgbaPixels& pixels, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(pixels.width);
  info.image_height = static_cast<JDIMENSION>(pixels.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> rgb = Rgb(pixels);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.next_scanline) * pixels.width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// BMP rows are padded to a multiple of four bytes: 6 pixels take 18 bytes and are stored as 20.
std::string EncodeBmp24(const RgbaPixels& pixels) {
  std::string out;
  const std::vector<std::uint8_t> rgb = Rgb(pixels);
  stbi_write_bmp_to_func(AppendTo, &out, pixels.width, pixels.height, 3, rgb.data());
  return out;
}

std::string EncodeTga24(const RgbaPixels& pixels) {
  std::string out;
  const std::vector<std::uint8_t> rgb = Rgb(pixels);
  // Switches off run-length packing, which would shrink a one-colour picture to a few packets.
  // Unpacked, the size is fixed: 6 x 5 pixels give 18 + 90 = 108 bytes, so cutting 3 bytes removes
  // exactly the last pixel.
  stbi_write_tga_with_rle = 0;
  stbi_write_tga_to_func(AppendTo, &out, pixels.width, pixels.height, 3, rgb.data());
  return out;
}

}  // namespace OrvicTest
