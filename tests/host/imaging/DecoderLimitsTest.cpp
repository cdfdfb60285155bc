// Sizes that a file states are checked before pixels are allocated for them: one frame, and
// all frames together, stay within 256 MB; BMP and TGA files that claim more pixels than
// their bytes can hold, or end before their pixels do, are refused like cut PNG, JPEG and GIF
// files; a GIF frame larger than the limit is refused before it is read.
#include <gtest/gtest.h>

#include <string>

#include "imaging/DecodedImage.h"
#include "imaging/ImageFixtures.h"

namespace {

using Orvic::Host::DecodeImage;

std::optional<Orvic::Host::DecodedImage> Decode(const std::string& bytes) {
  return DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// An uncompressed 24-bit TGA header of the size, followed by pixelBytes bytes of pixels.
std::string TgaOf(int width, int height, std::size_t pixelBytes) {
  std::string tga(18, '\0');
  tga[2] = 2;
  tga[12] = static_cast<char>(width & 0xFF);
  tga[13] = static_cast<char>(width >> 8);
  tga[14] = static_cast<char>(height & 0xFF);
  tga[15] = static_cast<char>(height >> 8);
  tga[16] = 24;
  return tga + std::string(pixelBytes, '\x40');
}

TEST(DecoderLimits, OneFrameFitsTheBudgetOnlyUpTo256MegabytesOfPixels) {
  EXPECT_TRUE(Orvic::Host::IsAcceptedSize(8192, 8192));
  EXPECT_FALSE(Orvic::Host::IsAcceptedSize(8192, 8193));
  EXPECT_FALSE(Orvic::Host::IsAcceptedSize(16384, 16384));
  EXPECT_TRUE(Orvic::Host::IsAcceptedSize(16384, 4096));
}

TEST(DecoderLimits, WholeBmpAndTgaDecodeAndCutOnesAreRefused) {
  const OrvicTest::RgbaPixels pixels = OrvicTest::FilledPixels(6, 5, 0x336699FF);
  const std::string bmp = OrvicTest::EncodeBmp24(pixels);
  const std::string tga = OrvicTest::EncodeTga24(pixels);
  ASSERT_TRUE(Decode(bmp).has_value());
  ASSERT_TRUE(Decode(tga).has_value());
  EXPECT_FALSE(Decode(bmp.substr(0, bmp.size() - 7)).has_value()) << "BMP cut inside its last row";
  EXPECT_FALSE(Decode(tga.substr(0, tga.size() - 3)).has_value()) << "TGA cut inside its last pixel";
}

TEST(DecoderLimits, TgaClaimingMorePixelsThanItsBytesHoldIsRefused) {
  EXPECT_TRUE(Decode(TgaOf(4, 3, 4 * 3 * 3)).has_value());
  // 12,000 x 2,000 pixels in a file of a few dozen bytes: refused before 96 MB are made.
  EXPECT_FALSE(Decode(TgaOf(12000, 2000, 31)).has_value());
}

TEST(DecoderLimits, GifFramesTogetherStayWithinTheBudget) {
  // Two frames of a 2 x 2 screen decode; the budget counts every composed frame.
  std::vector<OrvicTest::GifFrame> frames(2);
  frames[0].indices = {0, 1, 1, 0};
  frames[1].indices = {1, 0, 0, 1};
  const std::string gif = OrvicTest::EncodeGif(2, 2, {0x000000, 0xFFFFFF}, frames);
  const auto decoded = Decode(gif);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->frames.size(), 2u);

  // The same file whose first frame says it is 60000 x 60000 pixels.
  std::string huge = gif;
  const std::size_t descriptor = huge.find(',');
  ASSERT_NE(descriptor, std::string::npos);
  huge[descriptor + 5] = static_cast<char>(0x60);
  huge[descriptor + 6] = static_cast<char>(0xEA);
  huge[descriptor + 7] = static_cast<char>(0x60);
  huge[descriptor + 8] = static_cast<char>(0xEA);
  EXPECT_FALSE(Decode(huge).has_value());
}

}  // namespace
