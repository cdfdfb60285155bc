// Window canvases: the format-1 paint bracket (paint or window device context, dirty
// rectangles cleared to opaque black, copied to the window's screen image), the layered
// surface of formats 2 and 3 (BeginRect clears and clips, the bitmap shares the pixels), and
// a window that goes away under the canvas.
#include <gtest/gtest.h>

#include <cstring>

#include "CanvasTestKit.h"
#include "support/HeadlessDriver.h"

namespace OrvicTest {
namespace {

using Orvic::IPellCanvas;

TEST(CanvasFormats, EachCanvasAnswersItsFormatAndLayeredSurface) {
  struct Case {
    std::uint32_t id;
    int format;
    bool layered;
  };
  for (const Case& c : {Case{kNormalCanvasId, kCanvasFormatNormal, false},
                        Case{kChannel4CanvasId, kCanvasFormatChannel4, true},
                        Case{kThirdCanvasId, kCanvasFormatThird, true}}) {
    auto canvas = MakeCanvas(c.id, 4, 4);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponentId(), c.id);
    EXPECT_EQ(canvas->GetVersion(), 1);
    EXPECT_EQ(canvas->GetPixelFormat(), c.format);
    EXPECT_EQ(canvas->GetLayeredSurface() != nullptr, c.layered);
    EXPECT_NE(canvas->GetDirtyRegion(), nullptr);
    canvas->SetTag(7);
    EXPECT_EQ(canvas->GetTag(), 7);
  }
}

class WindowCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = MakeWindow(20, 20);
    ASSERT_NE(window, nullptr);
    driver.pump_until_idle();  // the first paint is done: nothing is due
    canvas->SetSize(20, 20);
    canvas->AttachWindow(window);
  }

  // One paint as a window's paint handler does it: the scene fills what it draws.
  void Paint(const RECT& dirty, COLORREF colour, BYTE alpha) {
    canvas->GetDirtyRegion()->AddRect(&dirty);
    canvas->BeginDraw();
    const RECT all{0, 0, 20, 20};
    canvas->FillRect(&all, colour, alpha);
    canvas->GetDirtyRegion()->Clear();
    canvas->EndDraw();
  }

  DWORD Screen(int x, int y) { return driver.screen_pixel(window, x, y).value_or(0xDEADBEEFu); }

  HeadlessDriver driver;
  HWND window = nullptr;
  ComponentPtr<IPellCanvas> canvas = MakeCanvas(kNormalCanvasId);
};

TEST_F(WindowCanvasTest, DirtyRectanglesAreClearedToBlackAndShownOnTheWindow) {
  const DWORD before = Screen(10, 10);
  Paint(RECT{2, 2, 6, 6}, kWhite, 128);
  EXPECT_TRUE(Near(Pixel(canvas.get(), 3, 3), 0xFF808080u));  // half white over the cleared black
  EXPECT_TRUE(Near(Screen(3, 3), 0xFF808080u));
  EXPECT_EQ(Screen(5, 5), Pixel(canvas.get(), 5, 5));
  // Outside the dirty rectangles the window keeps what it showed.
  EXPECT_EQ(Screen(10, 10), before);
  EXPECT_EQ(Screen(6, 6), before);
}

TEST_F(WindowCanvasTest, PaintingTheSameSceneTwiceGivesIdenticalPixels) {
  Paint(RECT{0, 0, 20, 20}, kWhite, 100);
  const std::vector<DWORD> first = AllPixels(canvas.get());
  const DWORD shown = Screen(9, 9);
  Paint(RECT{0, 0, 20, 20}, kWhite, 100);
  EXPECT_EQ(AllPixels(canvas.get()), first);
  EXPECT_EQ(Screen(9, 9), shown);
}

TEST_F(WindowCanvasTest, RectanglesAddedWhilePaintingAreClearedWhenAdded) {
  const RECT all{0, 0, 20, 20};
  canvas->FillRect(&all, kRed, 255);
  canvas->BeginDraw();
  EXPECT_EQ(Pixel(canvas.get(), 12, 12), kOpaqueRed);  // nothing dirty yet
  const RECT later{10, 10, 14, 14};
  canvas->GetDirtyRegion()->AddRect(&later);
  EXPECT_EQ(Pixel(canvas.get(), 12, 12), kOpaqueBlack);
  EXPECT_EQ(Pixel(canvas.get(), 9, 9), kOpaqueRed);
  canvas->GetDirtyRegion()->AddRect(&later);  // kept already: not cleared again
  const RECT dot{12, 12, 13, 13};
  canvas->FillRect(&dot, kGreen, 255);
  canvas->GetDirtyRegion()->AddRect(&dot);  // inside a kept one
  EXPECT_EQ(Pixel(canvas.get(), 12, 12), kOpaqueGreen);
  canvas->EndDraw();
  EXPECT_EQ(Screen(12, 12), kOpaqueGreen);
  EXPECT_EQ(Screen(13, 13), kOpaqueBlack);

  // After EndDraw, a new rectangle waits for the next paint.
  canvas->GetDirtyRegion()->Clear();
  canvas->GetDirtyRegion()->AddRect(&all);
  EXPECT_EQ(Pixel(canvas.get(), 0, 0), kOpaqueRed);
}

TEST_F(WindowCanvasTest, APendingUpdateRegionIsTakenWithThePaintContext) {
  const RECT dirty{4, 4, 8, 8};
  plat::InvalidateRect(window, &dirty, FALSE);
  RECT update{};
  ASSERT_TRUE(plat::GetUpdateRect(window, &update, FALSE));
  Paint(dirty, kBlue, 255);
  EXPECT_FALSE(plat::GetUpdateRect(window, &update, FALSE));  // BeginPaint validated it
  EXPECT_EQ(Screen(5, 5), kOpaqueBlue);
}

TEST_F(WindowCanvasTest, WithoutUpdateRegionAWindowContextShowsTheDrawing) {
  Paint(RECT{0, 0, 4, 4}, kGreen, 255);
  EXPECT_EQ(Screen(1, 1), kOpaqueGreen);
  RECT update{};
  EXPECT_FALSE(plat::GetUpdateRect(window, &update, FALSE));
}

TEST_F(WindowCanvasTest, ADestroyedWindowLeavesTheDrawingInTheBackBuffer) {
  plat::DestroyWindow(window);
  Paint(RECT{0, 0, 20, 20}, kBlue, 255);
  EXPECT_EQ(Pixel(canvas.get(), 19, 19), kOpaqueBlue);
  // Destroyed between BeginDraw and EndDraw: the same.
  auto other = MakeCanvas(kNormalCanvasId, 8, 8);
  const HWND second = MakeWindow(8, 8);
  other->AttachWindow(second);
  const RECT r{0, 0, 8, 8};
  other->GetDirtyRegion()->AddRect(&r);
  other->BeginDraw();
  plat::DestroyWindow(second);
  other->FillRect(&r, kRed, 255);
  other->EndDraw();
  EXPECT_EQ(Pixel(other.get(), 7, 7), kOpaqueRed);
}

TEST_F(WindowCanvasTest, UnbalancedBracketsAndDetachingAreHarmless) {
  canvas->EndDraw();  // nothing open
  const RECT r{0, 0, 5, 5};
  canvas->GetDirtyRegion()->AddRect(&r);
  canvas->BeginDraw();
  canvas->BeginDraw();  // one bracket open at a time
  canvas->FillRect(&r, kGreen, 255);
  canvas->AttachWindow(nullptr);  // ends the paint on its window
  EXPECT_EQ(Screen(2, 2), kOpaqueGreen);
  canvas->EndDraw();
  canvas->BeginDraw();  // no window: paints into the back buffer only
  canvas->EndDraw();
}

TEST(LayeredSurface, BeginRectClearsToTransparentAndClipsUntilEndRect) {
  for (std::uint32_t id : {kChannel4CanvasId, kThirdCanvasId}) {
    SCOPED_TRACE(id);
    auto canvas = MakeCanvas(id, 10, 10);
    const RECT all{0, 0, 10, 10};
    canvas->FillRect(&all, kBlue, 255);
    Orvic::ILayeredSurface* surface = canvas->GetLayeredSurface();
    const RECT r{2, 2, 6, 6};
    surface->BeginRect(&r, 0, 0);
    EXPECT_EQ(Pixel(canvas.get(), 3, 3), kClear);
    EXPECT_EQ(Pixel(canvas.get(), 6, 6), kOpaqueBlue);
    const RECT half{0, 0, 4, 10};
    canvas->FillRect(&half, kRed, 255);
    EXPECT_EQ(Pixel(canvas.get(), 3, 3), kOpaqueRed);
    EXPECT_EQ(Pixel(canvas.get(), 4, 3), kClear);  // inside r, outside the fill
    EXPECT_EQ(Pixel(canvas.get(), 1, 1), kOpaqueBlue);  // inside the fill, outside r
    surface->EndRect(&r);
    canvas->FillRect(&half, kRed, 255);
    EXPECT_EQ(Pixel(canvas.get(), 1, 1), kOpaqueRed);
  }
}

TEST(LayeredSurface, TheBitmapSharesThePixelsAndTransparentAreasReachTheLayeredCapture) {
  HeadlessDriver driver;
  const HWND window = MakeWindow(10, 10, plat::WS_EX_LAYERED);
  driver.pump_until_idle();
  auto canvas = MakeCanvas(kChannel4CanvasId, 10, 10);
  Orvic::ILayeredSurface* surface = canvas->GetLayeredSurface();
  const RECT all{0, 0, 10, 10};
  surface->BeginRect(&all, 0, 0);
  const RECT element{0, 0, 5, 10};
  canvas->FillRect(&element, kRed, 128);
  surface->EndRect(&all);

  HBITMAP bitmap = surface->GetBitmap();
  plat::BitmapSurface pixels;
  ASSERT_TRUE(plat::GetBitmapSurface(bitmap, &pixels));
  EXPECT_EQ(pixels.width, 10);
  EXPECT_EQ(pixels.height, 10);

  // The window's layered present, as the windowed control makes it.
  const HDC screen = plat::GetDC(nullptr);
  const HDC memory = plat::CreateCompatibleDC(screen);
  const HGDIOBJ previous = plat::SelectObject(memory, bitmap);
  const POINT at{0, 0};
  const SIZE size{10, 10};
  const POINT from{0, 0};
  const plat::BLENDFUNCTION blend{plat::AC_SRC_OVER, 0, 255, plat::AC_SRC_ALPHA};
  EXPECT_TRUE(plat::UpdateLayeredWindow(window, screen, &at, &size, memory, &from, 0, &blend, plat::ULW_ALPHA));
  plat::SelectObject(memory, previous);
  plat::DeleteDC(memory);
  plat::ReleaseDC(nullptr, screen);

  const std::optional<plat::headless::LayeredCapture> capture = driver.layered_capture(window);
  ASSERT_TRUE(capture.has_value());
  auto captured = [&](int x, int y) {
    DWORD value = 0;
    std::memcpy(&value, capture->pixels.data() + (static_cast<std::size_t>(y) * 10 + x) * 4, sizeof value);
    return value;
  };
  EXPECT_EQ(captured(7, 5), kClear);  // the transparent area has alpha 0
  EXPECT_EQ(captured(2, 5), Pixel(canvas.get(), 2, 5));
  EXPECT_TRUE(Near(captured(2, 5), 0x80800000u));  // premultiplied
}

}  // namespace
}  // namespace OrvicTest
