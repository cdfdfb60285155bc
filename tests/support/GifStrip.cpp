/*
 * Builds GIF animations in memory with giflib, so tests need no image files. EncodeGif writes the
 * screen and global palette, then a control block and pixel rows for each frame, while GifWrite
 * appends the encoder's bytes to the result string. EncodeFrameCodedStrip feeds it solid frames,
 * each in a colour derived from its number.
 */
#include "support/GifStrip.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <gif_lib.h>

namespace OrvicTest {
namespace {

int GifWrite(GifFileType* file, const GifByteType* data, int length) {
  static_cast<std::string*>(file->UserData)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  return length;
}

}  // namespace

std::string EncodeGif(int width, int height, const std::vector<std::uint32_t>& palette,
                      const std::vector<GifFrame>& frames) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, GifWrite, &error);
  if (gif == nullptr) throw std::runtime_error("gif open");
  // A GIF colour table has a power of two entries, so 5 colours give a table of 8; the 3 spare
  // entries stay black.
  int mapSize = 2;
  while (mapSize < static_cast<int>(palette.size())) mapSize *= 2;
  std::vector<GifColorType> colours(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Colours are 0xRRGGBB; each cast keeps the low byte.
    colours[i] = GifColorType{static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                              static_cast<GifByteType>(palette[i])};
  }
  ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  for (const GifFrame& frame : frames) {
    GraphicsControlBlock control{frame.disposal, false, frame.delayHundredths, frame.transparentIndex};
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    // The control block applies to the image that follows, so it must be written before the
    // descriptor.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    const int w = frame.width > 0 ? frame.width : width;
    const int h = frame.height > 0 ? frame.height : height;
    EGifPutImageDesc(gif, frame.left, frame.top, w, h, false, nullptr);
    std::vector<GifPixelType> row(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
      // Rows are packed without padding, so indices must hold at least w * h bytes.
      std::memcpy(row.data(), frame.indices.data() + static_cast<std::size_t>(y) * w, row.size());
      EGifPutLine(gif, row.data(), w);
    }
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

std::string EncodeFrameCodedStrip(int width, int height, int frameCount) {
  std::vector<std::uint32_t> palette;
  std::vector<GifFrame> frames;
  for (int n = 0; n < frameCount; ++n) {
    palette.push_back(FrameCodeColor(n));
    GifFrame frame;
    // Frame n is filled with index n, which is its own palette entry; one byte allows 256 distinct
    // frames.
    frame.indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), static_cast<std::uint8_t>(n));
    frames.push_back(std::move(frame));
  }
  return EncodeGif(width, height, palette, frames);
}

}  // namespace OrvicTest
