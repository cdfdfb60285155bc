// Bitmap files loaded through LoadImageW (decoded in memory, scaled to the size asked for) and
// image lists: images cut from bitmaps and copied, removal by index or all, refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KernelTestFolder.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Builds small BMP files byte by byte, loads them through LoadImageW and checks the decoded
// pixels, then feeds such bitmaps to image lists. The colours here are 0xRRGGBB, while pixels read
// back carry an opaque alpha byte on top, so red returns as 0xFFFF0000. The fixture writes the
// files into a test folder, whose readiness each test asserts first. Bitmaps and lists are
// released by the test that made them, since an image list copies what it is given.
constexpr std::uint32_t kListRed = 0xFF0000;
constexpr std::uint32_t kListGreen = 0x00FF00;
constexpr std::uint32_t kListBlue = 0x0000FF;
constexpr std::uint32_t kListWhite = 0xFFFFFF;

// The bytes of a 24-bit BMP file (rows bottom-up, padded to four bytes) whose pixel (x, y) is
// colours[y * width + x] as 0xRRGGBB.
std::string BmpFileBytes(int width, int height, const std::vector<std::uint32_t>& colours) {
  // Rounds a row up to a multiple of four bytes: 2 pixels take 6 bytes and are stored in 8, 6
  // pixels take 18 and are stored in 20.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::string out;
  // Writes the lowest byte first, the byte order of BMP fields, whatever the order of the machine.
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  out += "BM";
  // The file header of 14 bytes and the info header of 40 make 54, which is also the pixel offset
  // written below. A 2 x 2 image has 16 pixel bytes, 70 in all.
  put(54 + pixelBytes, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  // A positive height declares the rows bottom-up, so it has to agree with the loop below.
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(pixelBytes, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  // The colours are given top row first but stored bottom row first, hence the downward count.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
      // A 24-bit pixel is stored as blue, green, red.
      put(rgb & 0xFF, 1);
      put((rgb >> 8) & 0xFF, 1);
      put((rgb >> 16) & 0xFF, 1);
    }
    for (int pad = width * 3; pad < rowBytes; ++pad) out.push_back('\0');
  }
  return out;
}

// A bitmap's pixel as 0xAARRGGBB.
std::uint32_t BitmapPixel(HBITMAP bitmap, int x, int y) {
  BitmapSurface surface;
  // Zero marks a failure and cannot pass for a decoded pixel, whose alpha the tests expect to be
  // 0xFF.
  if (GetBitmapSurface(bitmap, &surface) == FALSE) return 0;
  std::uint32_t value = 0;
  // The offset steps by stride for rows and by 4 bytes for pixels. Copying avoids reading the
  // bytes through a cast pointer.
  std::memcpy(&value, surface.bits + y * surface.stride + x * 4, 4);
  return value;
}

class UserImageListTest : public ::testing::Test {
 protected:
  // Writes a BMP of the colours into the folder; its path.
  std::wstring WriteBmp(const std::wstring& name, int width, int height, const std::vector<std::uint32_t>& colours) {
    const std::string bytes = BmpFileBytes(width, height, colours);
    const std::wstring path = m_folder.Path(name);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not compile
    // in a function that returns one.
    EXPECT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
    return path;
  }
  std::wstring WriteRaw(const std::wstring& name, const std::string& bytes) {
    const std::wstring path = m_folder.Path(name);
    EXPECT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
    return path;
  }
  // The caller owns the bitmap and releases it with DeleteObject. Zero for both sizes keeps the
  // size of the file.
  HBITMAP Load(const std::wstring& path, int cx, int cy, UINT flags = LR_LOADFROMFILE) {
    return static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, cx, cy, flags));
  }
  // A 2 x 2 file: red, green / blue, white.
  std::wstring Quad() { return WriteBmp(L"quad.bmp", 2, 2, {kListRed, kListGreen, kListBlue, kListWhite}); }

  KernelTestFolder m_folder;
};

TEST_F(UserImageListTest, ABitmapFileIsDecodedAndScaledByTheNearestPixel) {
  ASSERT_TRUE(m_folder.IsReady());
  const HBITMAP own = Load(Quad(), 0, 0);
  ASSERT_NE(own, nullptr);
  BitmapSurface surface;
  ASSERT_TRUE(GetBitmapSurface(own, &surface));
  EXPECT_EQ(surface.width, 2);
  EXPECT_EQ(surface.height, 2);
  EXPECT_EQ(BitmapPixel(own, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(BitmapPixel(own, 1, 1), 0xFFFFFFFFu);
  EXPECT_TRUE(DeleteObject(own));

  // Each target pixel takes the source pixel at x * 2 / 4 and y * 2 / 6, rounded down: (1, 2)
  // comes from (0, 0), red; (2, 0) from (1, 0), green; (0, 3) from (0, 1), blue; (3, 5) from (1,
  // 1), white.
  const HBITMAP scaled = Load(Quad(), 4, 6);
  ASSERT_NE(scaled, nullptr);
  ASSERT_TRUE(GetBitmapSurface(scaled, &surface));
  EXPECT_EQ(surface.width, 4);
  EXPECT_EQ(surface.height, 6);
  EXPECT_EQ(BitmapPixel(scaled, 1, 2), 0xFFFF0000u);
  EXPECT_EQ(BitmapPixel(scaled, 2, 0), 0xFF00FF00u);
  EXPECT_EQ(BitmapPixel(scaled, 0, 3), 0xFF0000FFu);
  EXPECT_EQ(BitmapPixel(scaled, 3, 5), 0xFFFFFFFFu);
  EXPECT_TRUE(DeleteObject(scaled));
}

TEST_F(UserImageListTest, MissingCorruptAndForeignFilesGiveNoBitmap) {
  ASSERT_TRUE(m_folder.IsReady());
  // These are 70 bytes; the truncated case keeps 60, both headers and only 6 of the 16 pixel
  // bytes.
  const std::string whole = BmpFileBytes(2, 2, {kListRed, kListGreen, kListBlue, kListWhite});
  struct Case {
    const char* what;
    std::wstring path;
    UINT flags;
    DWORD error;
  };
  const Case cases[] = {
      {"missing file", m_folder.Path(L"none.bmp"), LR_LOADFROMFILE, ERROR_FILE_NOT_FOUND},
      {"truncated pixels", WriteRaw(L"cut.bmp", whole.substr(0, 60)), LR_LOADFROMFILE, ERROR_INVALID_DATA},
      {"header only", WriteRaw(L"bm.bmp", "BM"), LR_LOADFROMFILE, ERROR_INVALID_DATA},
      {"a PNG signature", WriteRaw(L"x.png", "\x89PNG\r\n\x1a\n0000"), LR_LOADFROMFILE, ERROR_INVALID_DATA},
      {"no LR_LOADFROMFILE", Quad(), 0, ERROR_RESOURCE_NAME_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // Reset so that an error left by the previous case cannot pass for this one.
    SetLastError(0);
    EXPECT_EQ(Load(c.path, 4, 4, c.flags), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  EXPECT_EQ(LoadImageW(nullptr, nullptr, IMAGE_BITMAP, 4, 4, LR_LOADFROMFILE), nullptr);
}

TEST_F(UserImageListTest, ImagesAreCutFromBitmapsAndCopied) {
  ASSERT_TRUE(m_folder.IsReady());
  // The 1000 is only room set aside: the list starts empty, as the first index returned below
  // shows.
  const HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR32, 1000, 0);
  ASSERT_NE(list, nullptr);
  int cx = 0;
  int cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  // Checks both sizes at once: 2 * 10 + 2.
  EXPECT_EQ(cx * 10 + cy, 22);
  // Three images side by side: red, green, blue columns.
  const std::wstring strip = WriteBmp(L"strip.bmp", 6, 2,
                                      {kListRed, kListRed, kListGreen, kListGreen, kListBlue, kListBlue,
                                       kListRed, kListRed, kListGreen, kListGreen, kListBlue, kListBlue});
  const HBITMAP bitmap = Load(strip, 0, 0);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), 0);
  // Add returns the index of the first new image. A strip 6 wide holds three images of width 2, so
  // the first call returns 0 and the second 3.
  EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), 3);
  // The list keeps its own copies.
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(ImageList_GetImageCount(list), 6);
  std::vector<std::uint32_t> pixels(4);
  // Index 4 is the middle image of the second strip, hence green. It is read after the bitmap was
  // deleted, which proves the copy.
  ASSERT_TRUE(ImageList_CopyImagePixels(list, 4, pixels.data()));
  EXPECT_EQ(pixels, std::vector<std::uint32_t>(4, 0xFF00FF00u));

  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_EQ(ImageList_GetImageCount(list), 5);
  ASSERT_TRUE(ImageList_CopyImagePixels(list, 0, pixels.data()));
  EXPECT_EQ(pixels[0], 0xFF00FF00u) << "later images move down";
  // With five images left, 5 is the first index past the end. The -2 shows that -1 alone, and not
  // just any negative index, means all images.
  for (const int bad : {5, -2, 100}) {
    EXPECT_FALSE(ImageList_Remove(list, bad)) << bad;
    EXPECT_FALSE(ImageList_CopyImagePixels(list, bad, pixels.data())) << bad;
  }
  EXPECT_EQ(ImageList_GetImageCount(list), 5);
  EXPECT_TRUE(ImageList_Remove(list, -1));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_TRUE(ImageList_Destroy(list));
  // A second destroy with the same handle is refused and reported as a failure.
  EXPECT_FALSE(ImageList_Destroy(list));
}

TEST_F(UserImageListTest, RefusalsLeaveTheListAsItWas) {
  ASSERT_TRUE(m_folder.IsReady());
  EXPECT_EQ(ImageList_Create(0, 4, ILC_COLOR32, 1, 0), nullptr);
  EXPECT_EQ(ImageList_Create(4, -1, ILC_COLOR32, 1, 0), nullptr);
  const HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32, 1000, 0);
  ASSERT_NE(list, nullptr);
  const HBITMAP small = Load(Quad(), 0, 0);
  ASSERT_NE(small, nullptr);
  // The bitmap is 2 x 2 and an image needs 4 x 4, so not even one can be cut from it.
  EXPECT_EQ(ImageList_Add(list, small, nullptr), -1) << "narrower and lower than an image";
  EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  // A made-up handle that no create call returned: each function has to refuse it or report zero
  // images.
  const auto unknown = reinterpret_cast<HIMAGELIST>(static_cast<std::uintptr_t>(0xBAD0));
  EXPECT_EQ(ImageList_Add(unknown, small, nullptr), -1);
  EXPECT_FALSE(ImageList_Remove(unknown, -1));
  EXPECT_EQ(ImageList_GetImageCount(unknown), 0);
  EXPECT_FALSE(ImageList_GetIconSize(unknown, nullptr, nullptr));
  // The refused calls did not take the bitmap over, so it is still here to be deleted.
  EXPECT_TRUE(DeleteObject(small));
  EXPECT_TRUE(ImageList_Destroy(list));
}

}  // namespace
}  // namespace OrvicTest
