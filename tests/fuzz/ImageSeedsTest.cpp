// The image targets' seeds are written by the image encoders of the tests (the libraries the
// imaging module decodes with) and by a small icon-file builder here, so that the fuzzer
// starts from whole images of every format: alpha and grey PNG, JPEG, BMP, TGA, GIF with
// frames that cover part of the screen and are disposed, image descriptions naming a cell of
// those images, and ".ico"/".cur" files holding bitmaps of several depths and a PNG stream. The files kept under
// fuzz/corpus/<target>/ must be what this writes today; with ORVIC_WRITE_FUZZ_SEEDS set, the
// test writes them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CursorFileWriter.h"
#include "imaging/ImageFixtures.h"

namespace {

namespace fs = std::filesystem;
using OrvicTest::RgbaPixels;

struct ImageSeed {
  const char* target;
  const char* file;
  std::string bytes;
};

// Four quadrants of different colours and alphas, so that stretch and tile show structure.
RgbaPixels Quadrants(int width, int height) {
  RgbaPixels pixels = OrvicTest::FilledPixels(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = pixels.At(x, y);
      const int q = (x * 2 / width) + 2 * (y * 2 / height);
      p[0] = static_cast<std::uint8_t>(q == 0 || q == 3 ? 230 : 20);
      p[1] = static_cast<std::uint8_t>(q == 1 || q == 3 ? 200 : 40);
      p[2] = static_cast<std::uint8_t>(q == 2 ? 250 : 60);
      p[3] = static_cast<std::uint8_t>(q == 3 ? 128 : 255);
    }
  }
  return pixels;
}

void PutLe16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void PutLe32(std::string& out, std::uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

// The stored form of an icon image: an information header with the doubled height, the
// palette for depths up to 8, the colour rows bottom-up and the 1-bit mask rows.
std::string IconBitmap(RgbaPixels pixels, int bitCount) {
  std::string out;
  const int width = pixels.width;
  const int height = pixels.height;
  const int colours = bitCount <= 8 ? 1 << bitCount : 0;
  PutLe32(out, 40);
  PutLe32(out, static_cast<std::uint32_t>(width));
  PutLe32(out, static_cast<std::uint32_t>(height * 2));
  PutLe16(out, 1);
  PutLe16(out, static_cast<std::uint32_t>(bitCount));
  for (int i = 0; i < 6; ++i) PutLe32(out, 0);
  for (int i = 0; i < colours; ++i) PutLe32(out, static_cast<std::uint32_t>(i * 0x010203));
  const int colourRow = (width * bitCount + 31) / 32 * 4;
  const int maskRow = (width + 31) / 32 * 4;
  for (int y = height - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(colourRow), '\0');
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = pixels.At(x, y);
      if (bitCount == 32) {
        row[x * 4 + 0] = static_cast<char>(p[2]);
        row[x * 4 + 1] = static_cast<char>(p[1]);
        row[x * 4 + 2] = static_cast<char>(p[0]);
        row[x * 4 + 3] = static_cast<char>(p[3]);
      } else if (bitCount == 24) {
        row[x * 3 + 0] = static_cast<char>(p[2]);
        row[x * 3 + 1] = static_cast<char>(p[1]);
        row[x * 3 + 2] = static_cast<char>(p[0]);
      } else if (bitCount == 8) {
        row[x] = static_cast<char>(p[0]);
      } else if (bitCount == 4) {
        row[x / 2] = static_cast<char>(row[x / 2] | ((p[0] >> 4) << (x % 2 == 0 ? 4 : 0)));
      }
    }
    out += row;
  }
  for (int y = 0; y < height; ++y) {
    std::string row(static_cast<std::size_t>(maskRow), '\0');
    for (int x = 0; x < width; ++x) {
      if (pixels.At(x, y)[3] < 128) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    out += row;
  }
  return out;
}

struct IconEntry {
  int width;
  int height;
  std::uint32_t planesOrHotX;
  std::uint32_t bitsOrHotY;
  std::string image;
};

// A ".ico" (type 1) or ".cur" (type 2) file of the entries, images in entry order.
std::string IconFile(int type, const std::vector<IconEntry>& entries) {
  std::string out;
  PutLe16(out, 0);
  PutLe16(out, static_cast<std::uint32_t>(type));
  PutLe16(out, static_cast<std::uint32_t>(entries.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
  for (const IconEntry& e : entries) {
    out.push_back(static_cast<char>(e.width >= 256 ? 0 : e.width));
    out.push_back(static_cast<char>(e.height >= 256 ? 0 : e.height));
    out.push_back('\0');
    out.push_back('\0');
    PutLe16(out, e.planesOrHotX);
    PutLe16(out, e.bitsOrHotY);
    PutLe32(out, static_cast<std::uint32_t>(e.image.size()));
    PutLe32(out, offset);
    offset += static_cast<std::uint32_t>(e.image.size());
  }
  for (const IconEntry& e : entries) out += e.image;
  return out;
}

std::vector<ImageSeed> ImageSeeds() {
  std::vector<ImageSeed> seeds;
  const RgbaPixels small = Quadrants(6, 5);
  seeds.push_back({"image_decoder", "alpha.png", OrvicTest::EncodePng(small, true)});
  seeds.push_back({"image_decoder", "gray.png", OrvicTest::EncodeGrayPng(Quadrants(3, 7))});
  seeds.push_back({"image_decoder", "colour.jpg", OrvicTest::EncodeJpeg(Quadrants(9, 8), 80)});
  seeds.push_back({"image_decoder", "gray.jpg", OrvicTest::EncodeGrayJpeg(Quadrants(5, 3), 50)});
  seeds.push_back({"image_decoder", "colour.bmp", OrvicTest::EncodeBmp24(small)});
  seeds.push_back({"image_decoder", "colour.tga", OrvicTest::EncodeTga24(small)});
  {
    // Three frames: the full screen, a transparent corner disposed to the background, a part
    // outside the screen restored to what was before.
    std::vector<OrvicTest::GifFrame> frames(3);
    frames[0].indices.assign(8 * 6, 1);
    frames[0].delayHundredths = 10;
    frames[1].indices = {2, 0, 2, 0, 3, 3};
    frames[1].left = 1;
    frames[1].top = 2;
    frames[1].width = 2;
    frames[1].height = 3;
    frames[1].transparentIndex = 0;
    frames[1].disposal = 2;
    frames[1].delayHundredths = 5;
    frames[2].indices = {3, 3, 3, 3};
    frames[2].left = 7;
    frames[2].top = 5;
    frames[2].width = 2;
    frames[2].height = 2;
    frames[2].disposal = 3;
    seeds.push_back({"image_decoder", "frames.gif",
                     OrvicTest::EncodeGif(8, 6, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, frames)});
  }
  {
    std::vector<OrvicTest::GifFrame> frames(1);
    frames[0].indices = {0, 1, 1, 0};
    seeds.push_back({"image_decoder", "still.gif", OrvicTest::EncodeGif(2, 2, {0xFFFFFF, 0x102030}, frames)});
  }
  // Descriptions: a line naming a cell of a strip (or anything else), then the image file.
  const std::vector<ImageSeed> images(seeds.begin(), seeds.end());
  const auto image = [&images](const char* file) {
    for (const ImageSeed& seed : images) {
      if (std::string(seed.file) == file) return seed.bytes;
    }
    return std::string();
  };
  seeds.push_back({"image_description", "gif_cell.txt", "?0,0,4,6\n" + image("frames.gif")});
  seeds.push_back({"image_description", "png_whole.txt", "\n" + image("alpha.png")});
  seeds.push_back({"image_description", "bmp_inner.txt", "?1,1,5,4\n" + image("colour.bmp")});
  seeds.push_back({"image_description", "jpeg_beyond.txt", "?0,0,99,99\n" + image("colour.jpg")});
  seeds.push_back({"image_description", "tga_negative.txt", "?-3,2,4,5\n" + image("colour.tga")});
  const RgbaPixels icon = Quadrants(4, 4);
  seeds.push_back({"cursor_icon", "bitmap32.ico", IconFile(1, {{4, 4, 1, 32, IconBitmap(icon, 32)}})});
  seeds.push_back({"cursor_icon", "bitmap8.ico", IconFile(1, {{4, 4, 1, 8, IconBitmap(icon, 8)}})});
  seeds.push_back({"cursor_icon", "two_sizes.ico",
                   IconFile(1, {{4, 4, 1, 4, IconBitmap(icon, 4)}, {6, 5, 1, 24, IconBitmap(Quadrants(6, 5), 24)}})});
  seeds.push_back({"cursor_icon", "png.ico", IconFile(1, {{6, 5, 1, 32, OrvicTest::EncodePng(small, true)}})});
  seeds.push_back({"cursor_icon", "hotspot.cur", IconFile(2, {{4, 4, 2, 3, IconBitmap(icon, 32)}})});
  // Two frames in the file, shown in the other order for their own times.
  seeds.push_back({"cursor_icon", "animated.ani",
                   OrvicTest::AnimatedCursorFileOf({IconFile(2, {{4, 4, 1, 1, IconBitmap(icon, 32)}}),
                                                    IconFile(2, {{4, 4, 2, 2, IconBitmap(icon, 8)}})},
                                                   {6, 12}, {1, 0}, 6)});
  return seeds;
}

fs::path SeedFolder(const char* target) { return fs::path(ORVIC_SOURCE_DIR) / "fuzz" / "corpus" / target; }

std::string ReadImageSeed(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageSeedsTest, KeptSeedsAreWhatTheEncodersWrite) {
  const bool write = std::getenv("ORVIC_WRITE_FUZZ_SEEDS") != nullptr;
  for (const ImageSeed& seed : ImageSeeds()) {
    const fs::path path = SeedFolder(seed.target) / seed.file;
    if (write) {
      fs::create_directories(SeedFolder(seed.target));
      std::ofstream(path, std::ios::binary) << seed.bytes;
    }
    EXPECT_EQ(ReadImageSeed(path), seed.bytes) << path << " differs from the encoders' bytes; "
                                           << "run with ORVIC_WRITE_FUZZ_SEEDS=1 to write it again";
  }
}

}  // namespace
