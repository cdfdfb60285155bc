// The format decoders over libpng, libjpeg-turbo, giflib and stb_image.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include "imaging/DecodedImage.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// Equal to kMaxImageSide, so stb_image applies the same limit to the sides as IsAcceptedSize;
// change the two together.
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace Orvic::Host {

namespace {

// The size is tested first, so memcmp does not read past a buffer shorter than the magic.
bool StartsWith(const std::uint8_t* data, std::size_t size, const char* magic, std::size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

bool AnyAlphaBelowOpaque(const std::vector<DecodedFrame>& frames) {
  for (const DecodedFrame& frame : frames) {
    // Alpha is the last of each pixel's four bytes, at offsets 3, 7, 11 and so on.
    for (std::size_t i = 3; i < frame.bits.size(); i += 4) {
      if (frame.bits[i] != 0xFF) return true;
    }
  }
  return false;
}

// ---- JPEG: errors jump back out of the library instead of ending the process.

struct JpegError {
  // Must stay the first member: the library passes back a pointer to the jpeg_error_mgr, and
  // JpegFail casts it to the JpegError around it.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// The library requires that error_exit does not return. The jump lands at the setjmp in DecodeJpeg
// and runs no destructors on the way, so the code after that setjmp keeps its owning objects in
// JpegState.
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
// Counts warnings as the library's own would, without printing them.
void JpegQuiet(j_common_ptr info, int level) {
  // Negative levels are warnings about damaged data; the others are trace messages and are
  // dropped. DecodeJpeg refuses an image whose count is not 0.
  if (level < 0) ++info->err->num_warnings;
}

// Everything the decode changes lives behind one pointer made before setjmp, so a jump back
// leaves nothing in an unknown state.
struct JpegState {
  jpeg_decompress_struct info{};
  JpegError error{};
  DecodedImage image;
  // Set once jpeg_create_decompress has returned, so that an error raised inside that call does
  // not lead to destroying a half-made decoder.
  bool created = false;
};

// ---- GIF: reads from memory.

struct GifSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
};

// Closes the file on each way out of DecodeGif after a successful open; a close error does not
// change the result.
struct GifCloser {
  void operator()(GifFileType* file) const {
    int ignored = 0;
    DGifCloseFile(file, &ignored);
  }
};

int GifRead(GifFileType* file, GifByteType* out, int length) {
  auto* source = static_cast<GifSource*>(file->UserData);
  if (length <= 0) return 0;
  // The offset never passes size, so the subtraction cannot wrap. Near the end fewer bytes are
  // returned than asked, which giflib takes as a read error.
  const std::size_t left = source->size - source->offset;
  const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(length));
  std::memcpy(out, source->data + source->offset, n);
  source->offset += n;
  return static_cast<int>(n);
}

// ---- BMP and TGA: read through callbacks that notice a read past the end.

// An 8-bit run-length TGA packet codes up to 128 pixels in two bytes; no coding these
// decoders take is denser.
constexpr std::size_t kMaxPixelsPerEncodedByte = 64;

// Both callbacks keep offset between 0 and size. Once set, overrun stays set until DecodeBmpOrTga
// tests it after the load.
struct StbSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
  bool overrun;
};

int StbRead(void* user, char* out, int length) {
  auto* source = static_cast<StbSource*>(user);
  if (length <= 0) return 0;
  const std::size_t left = source->size - source->offset;
  if (left == 0) {
    source->overrun = true;
    return 0;
  }
  const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(length));
  std::memcpy(out, source->data + source->offset, n);
  source->offset += n;
  return static_cast<int>(n);
}

void StbSkip(void* user, int n) {
  auto* source = static_cast<StbSource*>(user);
  if (n < 0) {
    // Widened before the sign is changed, because the smallest int has no positive counterpart.
    // Stepping back beyond the start stops at 0.
    const std::size_t back = static_cast<std::size_t>(-static_cast<long long>(n));
    source->offset = back > source->offset ? 0 : source->offset - back;
    return;
  }
  const std::size_t left = source->size - source->offset;
  if (static_cast<std::size_t>(n) > left) {
    // Skipping exactly to the end is allowed: with 10 bytes left, a skip of 10 leaves the flag
    // alone and a skip of 11 sets it.
    source->overrun = true;
    source->offset = source->size;
    return;
  }
  source->offset += static_cast<std::size_t>(n);
}

int StbAtEnd(void* user) {
  const auto* source = static_cast<const StbSource*>(user);
  return source->offset >= source->size ? 1 : 0;
}

}  // namespace

// The leading bytes alone pick the decoder, and the choice is final: a damaged PNG is not tried as
// another format.
std::optional<DecodedImage> DecodeImage(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size == 0) return std::nullopt;
  if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return DecodePng(data, size);
  if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return DecodeJpeg(data, size);
  if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6)) return DecodeGif(data, size);
  // BMP has its "BM"; TGA has no signature, so stb_image's header checks decide.
  return DecodeBmpOrTga(data, size);
}

std::optional<DecodedImage> DecodePng(const std::uint8_t* data, std::size_t size) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return std::nullopt;
  if (!IsAcceptedSize(png.width, png.height)) {
    png_image_free(&png);
    return std::nullopt;
  }
  DecodedImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  // Has to be read before png.format is replaced by the output format, which has the alpha flag
  // set for every file.
  image.hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = PNG_FORMAT_BGRA;
  DecodedFrame frame;
  // The size follows from png.format, so the output format must be set first. An image of 100 by
  // 50 needs 100 * 50 * 4 = 20000 bytes.
  frame.bits.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 asks for tightly packed rows, top-down; no background is needed because the
  // alpha is kept.
  if (!png_image_finish_read(&png, nullptr, frame.bits.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  png_image_free(&png);
  image.frames.push_back(std::move(frame));
  return image;
}

std::optional<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size) {
  auto state = std::make_unique<JpegState>();
  state->info.err = jpeg_std_error(&state->error.base);
  state->error.base.error_exit = JpegFail;
  state->error.base.emit_message = JpegQuiet;
  // Answers 0 on the direct call and 1 when JpegFail jumps back. The pointer state is not changed
  // after this line, so it still holds after a jump and frees everything on return.
  if (setjmp(state->error.jump) != 0) {
    if (state->created) jpeg_destroy_decompress(&state->info);
    return std::nullopt;
  }
  jpeg_create_decompress(&state->info);
  state->created = true;
  jpeg_mem_src(&state->info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&state->info, TRUE);
  // The header gives the size, so an oversized image is turned away before jpeg_start_decompress
  // and the pixel buffer take their memory.
  if (!IsAcceptedSize(state->info.image_width, state->info.image_height)) {
    jpeg_destroy_decompress(&state->info);
    return std::nullopt;
  }
  // Belongs between jpeg_read_header, which sets a default here, and jpeg_start_decompress, which
  // uses it. The library fills the alpha byte with 0xFF, so hasAlpha keeps its default of false.
  state->info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&state->info);
  DecodedImage& image = state->image;
  image.width = static_cast<int>(state->info.output_width);
  image.height = static_cast<int>(state->info.output_height);
  image.frames.emplace_back();
  std::vector<std::uint8_t>& bits = image.frames.back().bits;
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  bits.resize(stride * static_cast<std::size_t>(image.height));
  while (state->info.output_scanline < state->info.output_height) {
    // The library advances output_scanline as rows are read. With a width of 100 the stride is
    // 400, and row 3 starts at byte 1200.
    JSAMPROW row = bits.data() + stride * state->info.output_scanline;
    jpeg_read_scanlines(&state->info, &row, 1);
  }
  jpeg_finish_decompress(&state->info);
  jpeg_destroy_decompress(&state->info);
  // A truncated stream is padded by the library with a warning; it is refused here.
  if (state->error.base.num_warnings != 0) return std::nullopt;
  return std::move(state->image);
}

std::optional<DecodedImage> DecodeGif(const std::uint8_t* data, std::size_t size) {
  GifSource source{data, size, 0};
  int error = 0;
  GifFileType* opened = DGifOpen(&source, GifRead, &error);
  if (opened == nullptr) return std::nullopt;
  const std::unique_ptr<GifFileType, GifCloser> gif(opened);
  if (!IsAcceptedSize(gif->SWidth, gif->SHeight)) return std::nullopt;
  DecodedImage image;
  image.width = gif->SWidth;
  image.height = gif->SHeight;
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  const std::size_t frameBytes = stride * static_cast<std::size_t>(image.height);
  // The canvas the frames are composed on starts transparent.
  std::vector<std::uint8_t> canvas(frameBytes, 0);
  // Records are read one by one rather than slurped, so that each frame's declared size is
  // checked before its pixels are allocated.
  std::vector<GifPixelType> raster;
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    // The file must reach its terminator record: a stream that ends earlier fails here, even when
    // frames have already been composed.
    if (DGifGetRecordType(gif.get(), &type) != GIF_OK) return std::nullopt;
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return std::nullopt;
      // The first byte of the block is its length and the fields follow it. The result waits in
      // control, across other extensions, until the next image uses it.
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
          DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK) {
        return std::nullopt;
      }
      // The remaining sub-blocks must be read through, or the next record type would be taken from
      // the middle of this extension. A null block marks the end.
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return std::nullopt;
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) != GIF_OK) return std::nullopt;
    const GifImageDesc& d = gif->Image;
    if (d.Width <= 0 || d.Height <= 0) return std::nullopt;
    const std::size_t rasterSize = static_cast<std::size_t>(d.Width) * static_cast<std::size_t>(d.Height);
    // The frame about to be added is counted in. A canvas of 1024 by 1024 takes 4 MiB a frame, so
    // 64 frames fit the 256 MiB and a 65th refuses the whole file. The raster has its own limit
    // because a frame may be declared larger than the canvas.
    if (rasterSize > kMaxDecodedBytes / 4 || (image.frames.size() + 1) * frameBytes > kMaxDecodedBytes) {
      return std::nullopt;
    }
    raster.assign(rasterSize, 0);
    if (d.Interlace) {
      // Interlaced rows arrive in four passes and go straight to their final place. For a height
      // of 10 the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
      static constexpr int kPassStart[] = {0, 4, 2, 1};
      static constexpr int kPassStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass) {
        for (int y = kPassStart[pass]; y < d.Height; y += kPassStep[pass]) {
          if (DGifGetLine(gif.get(), raster.data() + static_cast<std::size_t>(y) * d.Width, d.Width) != GIF_OK) {
            return std::nullopt;
          }
        }
      }
    } else {
      for (int y = 0; y < d.Height; ++y) {
        if (DGifGetLine(gif.get(), raster.data() + static_cast<std::size_t>(y) * d.Width, d.Width) != GIF_OK) {
          return std::nullopt;
        }
      }
    }
    // A frame's own colour map takes precedence over the one shared by the file.
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    if (map == nullptr) return std::nullopt;
    // Taken before the frame is drawn, and copied only when the canvas has to be restored
    // afterwards.
    const std::vector<std::uint8_t> before = control.DisposalMode == DISPOSE_PREVIOUS ? canvas : std::vector<std::uint8_t>();
    for (int y = 0; y < d.Height; ++y) {
      // A frame may reach beyond the canvas; rows and columns outside it are skipped here and
      // again when the area is cleared.
      const long long cy = static_cast<long long>(d.Top) + y;
      if (cy < 0 || cy >= image.height) continue;
      for (int x = 0; x < d.Width; ++x) {
        const long long cx = static_cast<long long>(d.Left) + x;
        if (cx < 0 || cx >= image.width) continue;
        const int index = raster[static_cast<std::size_t>(y) * d.Width + x];
        // A skipped pixel keeps what earlier frames left on the canvas. NO_TRANSPARENT_COLOR is
        // negative and so matches no index; the second test keeps the lookup inside the colour
        // map.
        if (index == control.TransparentColor || index >= map->ColorCount) continue;
        const GifColorType& c = map->Colors[index];
        std::uint8_t* px = canvas.data() + static_cast<std::size_t>(cy) * stride + static_cast<std::size_t>(cx) * 4;
        px[0] = c.Blue;
        px[1] = c.Green;
        px[2] = c.Red;
        px[3] = 0xFF;
      }
    }
    DecodedFrame frame;
    // Copied rather than moved, because the canvas is also the base of the next frame.
    frame.bits = canvas;
    // The file counts hundredths of a second, so a delay of 7 becomes 70 ms.
    frame.delayMs = control.DelayTime * 10;
    image.frames.push_back(std::move(frame));
    // What the next frame starts from.
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = 0; y < d.Height; ++y) {
        const long long cy = static_cast<long long>(d.Top) + y;
        if (cy < 0 || cy >= image.height) continue;
        for (int x = 0; x < d.Width; ++x) {
          const long long cx = static_cast<long long>(d.Left) + x;
          if (cx < 0 || cx >= image.width) continue;
          // The frame's area becomes transparent again; the background colour named in the file is
          // not used.
          std::memset(canvas.data() + static_cast<std::size_t>(cy) * stride + static_cast<std::size_t>(cx) * 4, 0, 4);
        }
      }
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = before;
    }
    // A control block describes the one image after it.
    control = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  }
  if (image.frames.empty()) return std::nullopt;
  // Judged by the composed pixels, so canvas that a frame left uncovered counts as alpha too.
  image.hasAlpha = AnyAlphaBelowOpaque(image.frames);
  return image;
}

std::optional<DecodedImage> DecodeBmpOrTga(const std::uint8_t* data, std::size_t size) {
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  const int length = static_cast<int>(size);
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return std::nullopt;
  if (!IsAcceptedSize(width, height)) return std::nullopt;
  // The densest coding these formats have gives a bound on the pixels a file of this size can
  // hold; a header that claims more describes a cut or forged file, refused before its pixels
  // are allocated.
  if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > size * kMaxPixelsPerEncodedByte) {
    return std::nullopt;
  }
  // The library pads a short file with zeros; reading through callbacks tells when it wanted
  // bytes beyond the end, and such a file is refused as the other decoders refuse theirs.
  StbSource source{data, size, 0, false};
  const stbi_io_callbacks callbacks{&StbRead, &StbSkip, &StbAtEnd};
  // The 4 asks for four channels in the output whatever the file has; channels still receives the
  // file's own number, which decides hasAlpha below.
  stbi_uc* rgba = stbi_load_from_callbacks(&callbacks, &source, &width, &height, &channels, 4);
  if (rgba == nullptr) return std::nullopt;
  if (source.overrun) {
    stbi_image_free(rgba);
    return std::nullopt;
  }
  DecodedImage image;
  image.width = width;
  image.height = height;
  // Two channels are grey with alpha, four are colour with alpha.
  image.hasAlpha = channels == 2 || channels == 4;
  DecodedFrame frame;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  frame.bits.resize(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    // The library delivers red first, while DecodedFrame wants blue first, so bytes 0 and 2 change
    // places.
    frame.bits[i * 4 + 0] = rgba[i * 4 + 2];
    frame.bits[i * 4 + 1] = rgba[i * 4 + 1];
    frame.bits[i * 4 + 2] = rgba[i * 4 + 0];
    frame.bits[i * 4 + 3] = image.hasAlpha ? rgba[i * 4 + 3] : 0xFF;
  }
  stbi_image_free(rgba);
  image.frames.push_back(std::move(frame));
  return image;
}

}  // namespace Orvic::Host
