// Bitmaps, memory device contexts and BitBlt: pixels written through a bitmap's bits read
// back, selection rules, size refusals, and blits clipped to both surfaces (run under the
// sanitizers, the clipping cases show nothing is written or read out of bounds).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "GdiTestBitmaps.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"

namespace OrvicTest {
namespace {

using namespace plat;

// A negative biHeight means rows run top-down. The height is negated as given, so -1 yields a
// bottom-up header of height 1, and INT_MIN must not be passed because its negation overflows.
BITMAPINFO TopDownHeader(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  return info;
}

// Gives each pixel of these small bitmaps its own value: the row in the second byte, the column
// plus one in the lowest. Marker(2, 3) is 0xFF000303.
DWORD Marker(int x, int y) { return 0xFF000000u | static_cast<DWORD>(y << 8) | static_cast<DWORD>(x + 1); }

// Shows that the bits pointer, the context and the surface description all refer to the same pixel
// memory.
TEST(GdiBitmapTest, BytesWrittenThroughTheBitsReadBackThroughTheContext) {
  const BITMAPINFO info = TopDownHeader(4, 2);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bits, nullptr);
  auto* bytes = static_cast<std::uint8_t*>(bits);
  // The 32 bytes run from 1 to 218 without wrapping, so they all differ and a swapped byte or row
  // would fail the comparison.
  for (int i = 0; i < 4 * 2 * 4; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);

  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ stock = SelectObject(dc, bitmap);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
  CMemoryBitmap copy(4, 2);
  ASSERT_TRUE(BitBlt(copy.dc, 0, 0, 4, 2, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(std::memcmp(copy.bits(), bytes, copy.byte_count()), 0);

  BitmapSurface surface;
  ASSERT_TRUE(GetBitmapSurface(bitmap, &surface));
  EXPECT_EQ(surface.width, 4);
  EXPECT_EQ(surface.height, 2);
  // Four pixels of 4 bytes each, with no padding between rows.
  EXPECT_EQ(surface.stride, 16);
  EXPECT_EQ(surface.bits, bytes);
  BITMAP described;
  EXPECT_EQ(GetObjectW(bitmap, sizeof(described), &described), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(described.bmWidth, 4);
  EXPECT_EQ(described.bmHeight, 2);
  EXPECT_EQ(described.bmWidthBytes, 16);
  EXPECT_EQ(described.bmBitsPixel, 32);
  EXPECT_EQ(described.bmBits, bits);
  // A buffer smaller than BITMAP is refused with 0 rather than partly filled.
  EXPECT_EQ(GetObjectW(bitmap, 4, &described), 0);

  // The stock bitmap goes back in first, because a bitmap still selected into a context is not
  // deleted.
  SelectObject(dc, stock);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiBitmapTest, SelectObjectAnswersThePreviousBitmap) {
  const HBITMAP first = CreateCompatibleBitmap(nullptr, 2, 2);
  const HBITMAP second = CreateCompatibleBitmap(nullptr, 3, 3);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ stock = SelectObject(dc, first);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(GetObjectType(stock), OBJ_BITMAP);
  BITMAP described;
  GetObjectW(stock, sizeof(described), &described);
  // A new memory context starts with a bitmap one pixel wide.
  EXPECT_EQ(described.bmWidth, 1);
  EXPECT_EQ(SelectObject(dc, second), first);
  // Selecting the bitmap the context already holds is allowed and answers that same bitmap.
  EXPECT_EQ(SelectObject(dc, second), second);
  EXPECT_EQ(SelectObject(dc, stock), second);
  EXPECT_TRUE(DeleteObject(stock));  // the stock bitmap stays, whatever the caller does
  EXPECT_EQ(GetObjectType(stock), OBJ_BITMAP);
  EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
  DeleteDC(dc);
  DeleteObject(first);
  DeleteObject(second);
}

TEST(GdiBitmapTest, ABitmapLivesInOneContextAndIsNotDeletedThere) {
  const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
  const HDC holder = CreateCompatibleDC(nullptr);
  const HDC other = CreateCompatibleDC(holder);
  const HGDIOBJ stock = SelectObject(holder, bitmap);
  // Refused because holder still has the bitmap; the same call succeeds below once holder has
  // taken its stock bitmap back.
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);  // nothing was freed
  EXPECT_EQ(SelectObject(holder, stock), bitmap);
  // The stock value came from holder, yet other answers the same handle: the stock bitmap is
  // shared between contexts, unlike ordinary bitmaps.
  EXPECT_EQ(SelectObject(other, bitmap), stock);  // free to move now
  // Deleting the context lets its bitmap go; the bitmap stays the caller's.
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_FALSE(DeleteDC(other));
  // Succeeds only because deleting the context released the bitmap; while it was selected, the
  // same call failed.
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(holder));  // contexts go through DeleteDC
  EXPECT_TRUE(DeleteDC(holder));
}

TEST(GdiBitmapTest, BadSizesAndFormatsAreRefused) {
  // INT_MIN appears only as a width, since TopDownHeader would overflow when negating it as a
  // height; heightMin below sets that case directly.
  const struct {
    int width;
    int height;
  } sizes[] = {{0, 1}, {1, 0}, {-1, 5}, {5, -1}, {kMaxBitmapSide + 1, 1}, {1, kMaxBitmapSide + 1}, {INT_MIN, 1}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, s.width, s.height), nullptr);
    const BITMAPINFO info = TopDownHeader(s.width, s.height);
    // Starts as a non-null value so that the check below proves a refused call clears the pointer.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
  }
  // Each of the next four headers differs from the accepted form in one field, so each refusal has
  // one cause.
  BITMAPINFO bottomUp = TopDownHeader(4, 4);
  bottomUp.bmiHeader.biHeight = 4;
  BITMAPINFO twentyFour = TopDownHeader(4, 4);
  twentyFour.bmiHeader.biBitCount = 24;
  BITMAPINFO compressed = TopDownHeader(4, 4);
  compressed.bmiHeader.biCompression = 3;
  BITMAPINFO heightMin = TopDownHeader(4, 4);
  // INT_MIN has no positive int counterpart, so the height cannot simply be negated to get the row
  // count.
  heightMin.bmiHeader.biHeight = INT_MIN;
  for (const BITMAPINFO* info : {&bottomUp, &twentyFour, &compressed, &heightMin}) {
    EXPECT_EQ(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  }
  const BITMAPINFO fine = TopDownHeader(4, 4);
  // Only its address matters: a non-null section argument is refused, whatever it points to.
  int mapping = 0;
  EXPECT_EQ(CreateDIBSection(nullptr, &fine, DIB_RGB_COLORS, nullptr, &mapping, 0), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(CreateDIBSection(UnknownContext(), &fine, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);

  // The limit itself is accepted, while one more was refused above. A single row keeps the
  // allocation small.
  const HBITMAP widest = CreateCompatibleBitmap(nullptr, kMaxBitmapSide, 1);
  EXPECT_NE(widest, nullptr);
  DeleteObject(widest);
}

// Uses handles after their objects are deleted: each call must fail cleanly and leave the valid
// context as it was.
TEST(GdiBitmapTest, DeletedOrUnknownHandlesAreRefused) {
  CMemoryBitmap good(2, 2);
  const HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  const HBITMAP goneBitmap = CreateCompatibleBitmap(nullptr, 2, 2);
  DeleteObject(goneBitmap);
  EXPECT_EQ(SelectObject(gone, good.bitmap), nullptr);
  EXPECT_EQ(SelectObject(good.dc, goneBitmap), nullptr);
  EXPECT_EQ(GetCurrentObject(good.dc, OBJ_BITMAP), good.bitmap);  // the good context kept its bitmap
  const HRGN region = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(SelectObject(good.dc, region), nullptr);  // no clip regions here
  DeleteObject(region);
  EXPECT_FALSE(BitBlt(gone, 0, 0, 1, 1, good.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(good.dc, 0, 0, 1, 1, gone, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(good.dc, 0, 0, 1, 1, UnknownContext(), 0, 0, SRCCOPY));
  // Raster operations other than SRCCOPY are not supported, so this one is refused even with valid
  // contexts.
  EXPECT_FALSE(BitBlt(good.dc, 0, 0, 1, 1, good.dc, 0, 0, 0x00EE0086));
  EXPECT_FALSE(BitBlt(good.dc, 0, 0, -1, 1, good.dc, 0, 0, SRCCOPY));
  // An empty blit succeeds and does nothing, whereas the negative width above is an error.
  EXPECT_TRUE(BitBlt(good.dc, 0, 0, 0, 0, good.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(CreateCompatibleDC(gone), nullptr);
  EXPECT_FALSE(DeleteDC(nullptr));
  EXPECT_EQ(GetObjectType(gone), 0u);
  EXPECT_TRUE(GdiFlush());
}

TEST(GdiBitmapTest, TheScreenContextHasNoPixelsWithoutADisplay) {
  CMemoryBitmap memory(2, 2);
  const HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetObjectType(screen), OBJ_DC);
  EXPECT_FALSE(BitBlt(screen, 0, 0, 2, 2, memory.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(memory.dc, 0, 0, 2, 2, screen, 0, 0, SRCCOPY));
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
  // The screen context takes no bitmap; only memory contexts can have one selected.
  EXPECT_EQ(SelectObject(screen, bitmap), nullptr);
  DeleteObject(bitmap);
  // A context from GetDC goes back through ReleaseDC, which in turn refuses the memory context
  // below and answers 0 for a second release.
  EXPECT_FALSE(DeleteDC(screen));
  EXPECT_EQ(ReleaseDC(nullptr, memory.dc), 0);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
}

// Each blit against a model of what it must do: destination pixel (x, y) takes source pixel
// (x - x0 + sx, y - y0 + sy) when it lies in the requested rectangle and the source has that
// pixel; every other destination pixel keeps its value.
TEST(GdiBitmapTest, BlitsAreClippedToBothSurfaces) {
  // The cases cut the blit at each edge, miss a surface entirely, and use extreme values whose
  // sums overflow an int. For {3, 2, 9, 9, 2, 1} pixel (3, 2) takes source (2, 1), and only 3 by 3
  // pixels are copied before the 5 by 4 source ends.
  const struct {
    int x, y, width, height, sourceX, sourceY;
  } cases[] = {
      {1, 1, 2, 2, 0, 0},          {6, 6, 4, 4, 0, 0},          {-2, -2, 4, 4, 0, 0},        {0, 0, 4, 4, -1, -1},
      {3, 2, 9, 9, 2, 1},          {0, 0, 100, 100, 0, 0},      {-3, 5, 20, 2, 4, 3},        {8, 0, 4, 4, 0, 0},
      {0, 0, 4, 4, 5, 0},          {INT_MAX - 1, 0, 10, 10, 0, 0}, {0, 0, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0}, {2, 2, INT_MAX, 3, INT_MAX, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height << " from "
                                    << c.sourceX << "," << c.sourceY);
    CMemoryBitmap destination(8, 8);
    CMemoryBitmap source(5, 4);
    // The top byte differs from Marker's 0xFF, so an untouched pixel cannot pass for a copied one.
    destination.Fill([](int, int) { return 0x11223344u; });
    source.Fill(Marker);
    // Succeeds even when clipping leaves nothing to copy, as for a destination starting at column
    // 8.
    ASSERT_TRUE(BitBlt(destination.dc, c.x, c.y, c.width, c.height, source.dc, c.sourceX, c.sourceY, SRCCOPY));
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Computed in long long because 7 minus INT_MIN is 2147483655, which does not fit an int.
        const long long dx = static_cast<long long>(x) - c.x;
        const long long dy = static_cast<long long>(y) - c.y;
        const long long sx = dx + c.sourceX;
        const long long sy = dy + c.sourceY;
        const bool copied = dx >= 0 && dy >= 0 && dx < c.width && dy < c.height && sx >= 0 && sy >= 0 && sx < 5 && sy < 4;
        // The casts back to int run only for copied pixels, where sx is 0 to 4 and sy is 0 to 3.
        const DWORD expected = copied ? Marker(static_cast<int>(sx), static_cast<int>(sy)) : 0x11223344u;
        ASSERT_EQ(destination.pixel(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
}

// Copying in the wrong direction would read pixels already overwritten. Moving 4 columns right by
// 2 must turn columns 0 1 2 3 4 5 into 0 1 0 1 2 3; a plain left-to-right copy would end in 0 1 0
// 1 0 1. The shifts cover right, left, down, up and both ways along the diagonal.
TEST(GdiBitmapTest, ABlitWithinOneBitmapMayOverlapItself) {
  const struct {
    int x, y, sourceX, sourceY;
  } shifts[] = {{2, 0, 0, 0}, {0, 0, 2, 0}, {0, 2, 0, 0}, {0, 0, 0, 2}, {1, 1, 0, 0}, {0, 0, 1, 1}};
  for (const auto& s : shifts) {
    SCOPED_TRACE(testing::Message() << s.x << "," << s.y << " from " << s.sourceX << "," << s.sourceY);
    CMemoryBitmap bitmap(6, 6);
    bitmap.Fill(Marker);
    // A 4 by 4 block shifted by at most 2 fits the 6 by 6 bitmap exactly, so clipping plays no
    // part here.
    ASSERT_TRUE(BitBlt(bitmap.dc, s.x, s.y, 4, 4, bitmap.dc, s.sourceX, s.sourceY, SRCCOPY));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // The expected value comes from Marker, not from the bitmap, whose source pixels may have
        // been overwritten by the blit.
        ASSERT_EQ(bitmap.pixel(s.x + x, s.y + y), Marker(s.sourceX + x, s.sourceY + y)) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace OrvicTest
