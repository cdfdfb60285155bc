// The viewer's PNG writer: premultiplied BGRA in, straight RGBA out, read back with libpng.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "PngWriter.h"
#include "ViewerPngReader.h"

namespace {

using Orvic::Viewer::PixelView;
using Orvic::Viewer::WritePng;

using OrvicTest::ReadPngRgba;

TEST(ViewerPngWriterTest, PremultipliedPixelsAreWrittenStraightRowByRowOverTheStride) {
  OrvicTest::TempFolder temp;
  // 2 x 2 pixels in rows of 12 bytes (4 of padding): opaque red, half-transparent blue,
  // fully transparent (with stray colour), opaque white.
  const std::vector<std::uint8_t> bits = {
      0, 0, 255, 255, 64, 0, 0, 128, 9, 9, 9, 9,
      7, 7, 7, 0,     255, 255, 255, 255, 9, 9, 9, 9,
  };
  const std::string path = (temp.Path() / "out.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(path, PixelView{2, 2, 12, bits.data()}, error)) << error;
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> rgba = ReadPngRgba(path, width, height);
  // ReadPngRgba sets the sizes only after a complete read, so a file that does not read stops the
  // test here with 0 instead of going on to the pixels.
  ASSERT_EQ(width, 2);
  ASSERT_EQ(height, 2);
  // Blue 64 at alpha 128 comes back as 64 * 255 / 128 = 127.5, rounded up to 128. The stray 7s
  // under alpha 0 become 0, and a 9 would mean that row padding was taken for a pixel.
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 128, 128, 0, 0, 0, 0, 255, 255, 255, 255}));
}

TEST(ViewerPngWriterTest, NothingIsLeftBehindWhenThereIsNothingToWriteOrNoPlaceForIt) {
  OrvicTest::TempFolder temp;
  // Exactly 2 x 2 pixels of 4 bytes, in rows of 8, so each case below fails for the one reason it
  // names.
  const std::vector<std::uint8_t> bits(16, 255);
  const std::string path = (temp.Path() / "bad.png").string();
  struct Case {
    const char* what;
    PixelView view;
    std::string path;
  };
  const Case cases[] = {
      {"no pixels", PixelView{2, 2, 8, nullptr}, path},
      {"no width", PixelView{0, 2, 8, bits.data()}, path},
      {"stride shorter than a row", PixelView{2, 2, 4, bits.data()}, path},
      {"folder missing", PixelView{2, 2, 8, bits.data()}, (temp.Path() / "none/x.png").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(WritePng(c.path, c.view, error));
    EXPECT_FALSE(error.empty());
    // The first three cases share one path, so a file left by one can fail the later ones too.
    EXPECT_FALSE(std::filesystem::exists(c.path));
  }
}

}  // namespace
