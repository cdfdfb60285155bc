// Window screen images and their device contexts: images follow the client size, window
// contexts draw exactly where asked, the BeginPaint context draws only where painting was
// due, and update regions are exact regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GdiTestBitmaps.h"
#include "HeadlessDriver.h"
#include "UserTestWindows.h"
#include "platform/Gdi.h"

namespace OrvicTest {
namespace {

using namespace plat;

constexpr DWORD kInk = 0xFF2040F0u;

class GdiWindowImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = windows.Create(100, 100, 40, 30);
    driver.pump_until_idle();
    ink.Fill([](int, int) { return kInk; });
    windows.Clear();
  }

  BitmapSurface Surface(HWND hwnd) {
    BitmapSurface surface;
    EXPECT_TRUE(headless::GetWindowSurface(hwnd, &surface));
    return surface;
  }

  // Ink over the whole client area through a context of the window.
  void InkEverything(HDC dc) { BitBlt(dc, 0, 0, 1000, 1000, ink.dc, 0, 0, SRCCOPY); }

  HeadlessDriver driver;
  CRecordingWindows windows;
  CMemoryBitmap ink{64, 64};
  HWND window = nullptr;
};

TEST_F(GdiWindowImageTest, EveryWindowHasAnImageOfItsClientSize) {
  const BitmapSurface surface = Surface(window);
  EXPECT_EQ(surface.width, 40);
  EXPECT_EQ(surface.height, 30);
  EXPECT_EQ(surface.stride, 160);
  EXPECT_EQ(driver.screen_pixel(window, 39, 29), 0u);  // transparent black until drawn
  EXPECT_EQ(driver.screen_pixel(window, 40, 0), std::nullopt);
  EXPECT_EQ(driver.screen_pixel(UnknownWindow(), 0, 0), std::nullopt);
}

TEST_F(GdiWindowImageTest, BlittingFromAMemoryContextChangesExactlyThoseFourPixels) {
  CMemoryBitmap memory(2, 2);
  memory.Fill([](int x, int y) { return 0x80000000u | static_cast<DWORD>(x * 16 + y + 1); });
  const std::vector<DWORD> before = ScreenPixels(driver, window);
  const HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), OBJ_DC);
  ASSERT_TRUE(BitBlt(dc, 1, 1, 2, 2, memory.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(ReleaseDC(window, dc), 1);

  const std::vector<DWORD> after = ScreenPixels(driver, window);
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 40 + static_cast<std::size_t>(x);
      if (after[i] != before[i]) ++changed;
    }
  }
  EXPECT_EQ(changed, 4);
  EXPECT_EQ(driver.screen_pixel(window, 1, 1), memory.pixel(0, 0));
  EXPECT_EQ(driver.screen_pixel(window, 2, 1), memory.pixel(1, 0));
  EXPECT_EQ(driver.screen_pixel(window, 1, 2), memory.pixel(0, 1));
  EXPECT_EQ(driver.screen_pixel(window, 2, 2), memory.pixel(1, 1));
}

TEST_F(GdiWindowImageTest, AWindowImageIsReadableThroughItsContext) {
  const HDC dc = GetDC(window);
  InkEverything(dc);
  CMemoryBitmap copy(40, 30);
  ASSERT_TRUE(BitBlt(copy.dc, 0, 0, 40, 30, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(copy.pixel(39, 29), kInk);
  ReleaseDC(window, dc);
}

TEST_F(GdiWindowImageTest, TheImageFollowsTheClientSizeAndKeepsItsPixels) {
  const HDC dc = GetDC(window);
  InkEverything(dc);
  ReleaseDC(window, dc);
  SetWindowPos(window, nullptr, 0, 0, 60, 20, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_EQ(windows.Of(WM_SIZE).size(), 1u);
  const BitmapSurface surface = Surface(window);
  EXPECT_EQ(surface.width, 60);
  EXPECT_EQ(surface.height, 20);
  EXPECT_EQ(driver.screen_pixel(window, 39, 19), kInk);
  EXPECT_EQ(driver.screen_pixel(window, 40, 0), 0u);  // grown area starts empty
  EXPECT_EQ(driver.screen_pixel(window, 0, 20), std::nullopt);

  // A minimized window has no client area; its pixels wait for the restore.
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_EQ(driver.screen_pixel(window, 39, 19), kInk);
  ShowWindow(window, SW_RESTORE);
  EXPECT_EQ(driver.screen_pixel(window, 39, 19), kInk);
  EXPECT_EQ(Surface(window).width, 60);
}

TEST_F(GdiWindowImageTest, AMinimizedWindowContextDrawsNothing) {
  ShowWindow(window, SW_MINIMIZE);
  const HDC dc = GetDC(window);
  EXPECT_TRUE(BitBlt(dc, 0, 0, 10, 10, ink.dc, 0, 0, SRCCOPY));
  ReleaseDC(window, dc);
  ShowWindow(window, SW_RESTORE);
  EXPECT_EQ(driver.screen_pixel(window, 0, 0), 0u);
}

TEST_F(GdiWindowImageTest, ContextsOfADestroyedWindowGoWithIt) {
  const HDC dc = GetDC(window);
  DestroyWindow(window);
  EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, ink.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(ReleaseDC(window, dc), 0);
  EXPECT_EQ(GetDC(window), nullptr);
  BitmapSurface surface;
  EXPECT_FALSE(headless::GetWindowSurface(window, &surface));
}

TEST_F(GdiWindowImageTest, ReleaseDCWantsTheContextsOwnWindow) {
  const HWND other = windows.Create(0, 0, 10, 10);
  const HDC dc = GetDC(window);
  EXPECT_EQ(ReleaseDC(other, dc), 0);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  EXPECT_EQ(GetDC(UnknownWindow()), nullptr);
}

TEST_F(GdiWindowImageTest, TheBeginPaintContextDrawsOnlyWherePaintingWasDue) {
  std::vector<HDC> paintContexts;
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    paintContexts.push_back(dc);
    InkEverything(dc);
    EndPaint(hwnd, &ps);
    return 0;
  };
  const RECT first{10, 5, 20, 15};
  const RECT second{30, 20, 35, 25};
  InvalidateRect(window, &first, FALSE);
  InvalidateRect(window, &second, FALSE);
  driver.pump_until_idle();

  ASSERT_EQ(paintContexts.size(), 1u);
  ASSERT_NE(paintContexts[0], nullptr);
  EXPECT_EQ(GetObjectType(paintContexts[0]), 0u);  // EndPaint freed it
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool due = (x >= 10 && x < 20 && y >= 5 && y < 15) || (x >= 30 && x < 35 && y >= 20 && y < 25);
      ASSERT_EQ(driver.screen_pixel(window, x, y), due ? kInk : 0u) << x << "," << y;
    }
  }
}

TEST_F(GdiWindowImageTest, InvalidationsWhilePaintingWaitForTheNextPaint) {
  int paints = 0;
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    if (++paints == 1) InvalidateRect(hwnd, nullptr, FALSE);
    EndPaint(hwnd, &ps);
    return 0;
  };
  InvalidateRect(window, nullptr, FALSE);
  driver.pump_until_idle();
  EXPECT_EQ(paints, 2);
}

TEST_F(GdiWindowImageTest, UpdateRegionsAreExact) {
  const RECT first{0, 0, 10, 10};
  const RECT second{20, 20, 30, 30};
  InvalidateRect(window, &first, FALSE);
  InvalidateRect(window, &second, FALSE);
  const HRGN due = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(window, due, FALSE), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(due, 5, 5));
  EXPECT_FALSE(PtInRegion(due, 15, 15));  // between the two: not due
  RECT bounds;
  GetUpdateRect(window, &bounds, FALSE);
  EXPECT_EQ(bounds.right, 30);

  // A region argument names exactly its pixels.
  ValidateRect(window, nullptr);
  const HRGN ell = CreateRectRgn(0, 0, 0, 0);
  const HRGN bar = CreateRectRgn(0, 0, 5, 30);
  const HRGN foot = CreateRectRgn(0, 25, 40, 30);
  CombineRgn(ell, bar, foot, RGN_OR);
  EXPECT_TRUE(RedrawWindow(window, nullptr, ell, RDW_INVALIDATE));
  EXPECT_EQ(GetUpdateRgn(window, due, FALSE), COMPLEXREGION);
  EXPECT_TRUE(EqualRgn(due, ell));
  EXPECT_TRUE(ValidateRgn(window, bar));
  EXPECT_EQ(GetUpdateRgn(window, due, FALSE), SIMPLEREGION);
  RECT box;
  GetRgnBox(due, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 25);
  EXPECT_TRUE(InvalidateRgn(window, bar, FALSE));
  EXPECT_EQ(GetUpdateRgn(window, due, FALSE), COMPLEXREGION);

  // Bad regions are refused and change nothing.
  DeleteObject(foot);
  EXPECT_FALSE(RedrawWindow(window, nullptr, foot, RDW_VALIDATE));
  EXPECT_EQ(GetUpdateRgn(window, foot, FALSE), ERROR);
  EXPECT_EQ(GetUpdateRgn(UnknownWindow(), due, FALSE), ERROR);
  EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
  ValidateRect(window, nullptr);
  EXPECT_EQ(GetUpdateRgn(window, due, FALSE), NULLREGION);
  for (HRGN region : {due, ell, bar}) DeleteObject(region);
}

TEST_F(GdiWindowImageTest, ARegionInvalidationReachesTheChildrenItCovers) {
  const HWND child = windows.Create(10, 10, 10, 10, window);
  ValidateRect(window, nullptr);
  ValidateRect(child, nullptr);
  const HRGN corner = CreateRectRgn(15, 15, 40, 30);
  RedrawWindow(window, nullptr, corner, RDW_INVALIDATE | RDW_ALLCHILDREN);
  const HRGN due = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(child, due, FALSE), SIMPLEREGION);
  RECT box;
  GetRgnBox(due, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 5);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.bottom, 10);
  DeleteObject(corner);
  DeleteObject(due);
}

std::string Text(const RECT& rc) {
  return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom) + ")";
}

// A child wider than its top-level window (40 x 30 here) keeps the part that window can show: its
// contexts draw in client coordinates onto that part and answer it as their clip box, and a move
// that brings another part into view repaints the child whole, keeping the pixels both parts share.
TEST_F(GdiWindowImageTest, AChildWiderThanItsTopLevelWindowKeepsThePartThatShows) {
  const HWND wide = windows.Create(-500, 0, 1000, 30, window);  // its x 500 .. 540 show
  driver.pump_until_idle();
  BitmapSurface surface = Surface(wide);
  EXPECT_EQ(surface.width, 40);
  EXPECT_EQ(surface.height, 30);
  EXPECT_EQ(surface.origin.x, 500);
  EXPECT_EQ(surface.origin.y, 0);
  CMemoryBitmap memory(2, 2);
  memory.Fill([](int x, int y) { return 0xFF000000u | static_cast<DWORD>(x * 16 + y + 1); });
  HDC dc = GetDC(wide);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(Text(box), Text(RECT{500, 0, 540, 30}));
  EXPECT_TRUE(BitBlt(dc, 530, 5, 2, 2, memory.dc, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dc, 100, 5, 2, 2, memory.dc, 0, 0, SRCCOPY));  // nowhere to be seen: nothing kept
  ReleaseDC(wide, dc);
  EXPECT_EQ(driver.screen_pixel(wide, 530, 5), memory.pixel(0, 0));
  EXPECT_EQ(driver.screen_pixel(wide, 531, 6), memory.pixel(1, 1));
  EXPECT_EQ(driver.screen_pixel(wide, 100, 5), std::nullopt);
  const std::vector<DWORD> kept = ScreenPixels(driver, wide);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), 0u), 40 * 30 - 4);

  // Twenty further left: its x 520 .. 560 show.
  ValidateRect(wide, nullptr);
  ASSERT_TRUE(MoveWindow(wide, -520, 0, 1000, 30, TRUE));
  RECT due{};
  EXPECT_TRUE(GetUpdateRect(wide, &due, FALSE));
  EXPECT_EQ(Text(due), Text(RECT{0, 0, 1000, 30})) << "repainted whole";
  surface = Surface(wide);
  EXPECT_EQ(surface.width, 40);
  EXPECT_EQ(surface.origin.x, 520);
  EXPECT_EQ(driver.screen_pixel(wide, 530, 5), memory.pixel(0, 0));
  EXPECT_EQ(driver.screen_pixel(wide, 531, 6), memory.pixel(1, 1));
  EXPECT_EQ(driver.screen_pixel(wide, 515, 5), std::nullopt);
  EXPECT_EQ(driver.screen_pixel(wide, 559, 29), 0u) << "what came into view starts empty";
  PAINTSTRUCT paint{};
  const HDC painting = BeginPaint(wide, &paint);
  EXPECT_EQ(GetClipBox(painting, &box), SIMPLEREGION);
  EXPECT_EQ(Text(box), Text(RECT{520, 0, 560, 30}));
  EndPaint(wide, &paint);

  // A memory context's clip box is its bitmap; an unknown context has none.
  EXPECT_EQ(GetClipBox(memory.dc, &box), SIMPLEREGION);
  EXPECT_EQ(Text(box), Text(RECT{0, 0, 2, 2}));
  EXPECT_EQ(GetClipBox(reinterpret_cast<HDC>(0x7777), &box), ERROR);
}

// A clip box asked before anything drew into the window (a page made and cleared before its
// first paint never needs pixels) answers what the window's image keeps once it is made, for
// window and paint contexts alike, whether the window keeps all of its client area or a part.
TEST_F(GdiWindowImageTest, AClipBoxBeforeTheFirstPaintIsTheOneAfterIt) {
  struct Case {
    const char* name;
    int x, y, width, height;
    bool child;
  };
  const Case cases[] = {
      {"top-level", 300, 300, 50, 20, false},
      {"child inside", 5, 5, 10, 10, true},
      {"child larger on both sides", -30, -20, 100, 80, true},
      {"child reaching past the right", 10, 0, 1000, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND hwnd = windows.Create(c.x, c.y, c.width, c.height, c.child ? window : nullptr);
    ASSERT_NE(hwnd, nullptr);
    auto clipBoxes = [hwnd] {
      std::string boxes;
      const HDC dc = GetDC(hwnd);
      RECT box{};
      boxes += std::to_string(GetClipBox(dc, &box)) + Text(box);
      ReleaseDC(hwnd, dc);
      // A paint due over a corner of the client area only.
      ValidateRect(hwnd, nullptr);
      const RECT corner{0, 0, 7, 6};
      InvalidateRect(hwnd, &corner, FALSE);
      PAINTSTRUCT paint{};
      const HDC painting = BeginPaint(hwnd, &paint);
      boxes += " " + std::to_string(GetClipBox(painting, &box)) + Text(box);
      EndPaint(hwnd, &paint);
      return boxes;
    };
    const std::string before = clipBoxes();
    Surface(hwnd);  // the image is made
    EXPECT_EQ(clipBoxes(), before);
    DestroyWindow(hwnd);
  }
}

}  // namespace
}  // namespace OrvicTest
