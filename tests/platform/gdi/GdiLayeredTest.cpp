// Layered presents: UpdateLayeredWindow found by name in "USER32.dll", the capture it
// records (position, size and a byte copy of the premultiplied pixels), and its refusals.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "GdiTestBitmaps.h"
#include "HeadlessDriver.h"
#include "UserTestWindows.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Presents a memory bitmap to a layered window through UpdateLayeredWindow and checks what the
// headless driver recorded. SetUp makes one layered and one plain window, fills the bitmap and
// looks the function up by name, so the tests call it through the pointer in update. Present wraps
// the usual call with a screen context and per-pixel alpha, while tests of null or bad arguments
// call update directly. Results are read back through the driver's capture, its screen image and
// GetWindowRect.
constexpr BLENDFUNCTION kPerPixelAlpha{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

// A premultiplied pixel: no colour channel above its alpha.
DWORD Premultiplied(int x, int y) {
  // The sum goes past 255 inside the picture, so alpha wraps: at (39, 29) it is 273 + 87 = 360,
  // giving 104.
  const DWORD alpha = static_cast<DWORD>((x * 7 + y * 3) % 256);
  const DWORD blue = alpha / 2;
  const DWORD green = alpha / 3;
  // The modulus alpha + 1 keeps red at or below alpha and is never zero, even where alpha is 0. At
  // (39, 29) red is 68 % 105 = 68, and the pixel is 0x68442234.
  const DWORD red = static_cast<DWORD>(x + y) % (alpha + 1);
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// Both windows start at 20 x 20, smaller than the 40 x 30 picture, so a present of the whole
// picture also has to resize its window.
class GdiLayeredTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layered = windows.Create(10, 10, 20, 20, nullptr, WS_VISIBLE, nullptr, WS_EX_LAYERED);
    plain = windows.Create(300, 300, 20, 20);
    // Lets the messages from creating the windows run out before a test starts.
    driver.pump_until_idle();
    picture.Fill(Premultiplied);
    const HMODULE user32 = LoadLibraryW(kUser32ModuleName);
    update = reinterpret_cast<UpdateLayeredWindowProc>(GetProcAddress(user32, kUpdateLayeredWindowName));
    // A fatal failure in SetUp makes gtest skip the test body, so no test calls through a null
    // pointer.
    ASSERT_NE(update, nullptr);
  }

  // Returns the result instead of asserting, so that callers can expect success or refusal. The
  // screen context is released on both outcomes.
  BOOL Present(HWND hwnd, POINT position, SIZE size, POINT from = POINT{}) {
    const HDC screen = GetDC(nullptr);
    const BOOL shown = update(hwnd, screen, &position, &size, picture.dc, &from, 0, &kPerPixelAlpha, ULW_ALPHA);
    ReleaseDC(nullptr, screen);
    return shown;
  }

  // Members are built in this order and destroyed in reverse, so the driver exists before the
  // windows and the picture and outlives them.
  HeadlessDriver driver;
  CRecordingWindows windows;
  CMemoryBitmap picture{40, 30};
  HWND layered = nullptr;
  HWND plain = nullptr;
  UpdateLayeredWindowProc update = nullptr;
};

TEST_F(GdiLayeredTest, TheCaptureHoldsPositionSizeAndACopyOfThePixels) {
  ASSERT_TRUE(Present(layered, POINT{100, 50}, SIZE{40, 30}));
  const std::optional<headless::LayeredCapture> capture = driver.layered_capture(layered);
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(capture->position.x, 100);
  EXPECT_EQ(capture->position.y, 50);
  EXPECT_EQ(capture->size.cx, 40);
  EXPECT_EQ(capture->size.cy, 30);
  // The size must match before memcmp runs, or the comparison could read past the end of the
  // capture.
  ASSERT_EQ(capture->pixels.size(), picture.byte_count());
  EXPECT_EQ(std::memcmp(capture->pixels.data(), picture.bits(), picture.byte_count()), 0);
  EXPECT_EQ(capture->blend.AlphaFormat, AC_SRC_ALPHA);
  EXPECT_EQ(capture->blend.SourceConstantAlpha, 255);
  EXPECT_EQ(capture->flags, ULW_ALPHA);
  EXPECT_EQ(capture->updates, 1u);

  // The window moved there, and shows the pixels on its screen image.
  RECT rect;
  GetWindowRect(layered, &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right, 140);
  EXPECT_EQ(rect.bottom, 80);
  // This is the last pixel of the new size. It lies outside the original 20 x 20 window, so it
  // also shows that the screen image grew.
  EXPECT_EQ(driver.screen_pixel(layered, 39, 29), picture.pixel(39, 29));

  // Changing the bitmap afterwards leaves the capture as it was.
  picture.Fill([](int, int) { return 0xFFFFFFFFu; });
  // The bitmap is now solid white, so a capture that merely referred to its memory would differ
  // from the earlier one.
  const std::optional<headless::LayeredCapture> later = driver.layered_capture(layered);
  EXPECT_EQ(later->pixels, capture->pixels);
}

TEST_F(GdiLayeredTest, AWindowWithoutTheLayeredStyleIsRefused) {
  EXPECT_FALSE(Present(plain, POINT{100, 50}, SIZE{40, 30}));
  EXPECT_EQ(driver.layered_capture(plain), std::nullopt);
  RECT rect;
  GetWindowRect(plain, &rect);
  EXPECT_EQ(rect.left, 300);  // not moved either
}

TEST_F(GdiLayeredTest, TheSourcePointPicksThePartShown) {
  // The source rectangle ends at 30 + 10 = 40 and 25 + 5 = 30, exactly on the picture's edges, so
  // this is also the furthest start accepted for that size.
  ASSERT_TRUE(Present(layered, POINT{0, 0}, SIZE{10, 5}, POINT{30, 25}));
  const std::optional<headless::LayeredCapture> capture = driver.layered_capture(layered);
  ASSERT_TRUE(capture.has_value());
  ASSERT_EQ(capture->pixels.size(), 10u * 5u * 4u);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 10; ++x) {
      DWORD shown = 0;
      // Rows are packed at the captured width of 10, not the picture's 40. The last pixel (9, 4)
      // starts at byte (4 * 10 + 9) * 4 = 196 of 200.
      std::memcpy(&shown, capture->pixels.data() + (static_cast<std::size_t>(y) * 10 + x) * 4, sizeof(shown));
      ASSERT_EQ(shown, picture.pixel(30 + x, 25 + y)) << x << "," << y;
    }
  }
}

TEST_F(GdiLayeredTest, BadPresentsRecordNothing) {
  const HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  const POINT at{5, 5};
  const POINT origin{0, 0};
  const SIZE fits{40, 30};
  // The size in fits fills the picture exactly, so moving the source point by one gives 1 + 40 =
  // 41 columns or 1 + 30 = 31 rows, one too many. The negative point is paired with a 2 x 2 size
  // so that only its start is out of range.
  const struct {
    const char* name;
    HDC source;
    POINT from;
    SIZE size;
    const BLENDFUNCTION* blend;
    DWORD flags;
  } cases[] = {
      {"alpha without blend", picture.dc, origin, fits, nullptr, ULW_ALPHA},
      {"unknown flag", picture.dc, origin, fits, &kPerPixelAlpha, 0x10},
      {"source rectangle past the right edge", picture.dc, POINT{1, 0}, fits, &kPerPixelAlpha, ULW_ALPHA},
      {"source rectangle past the bottom", picture.dc, POINT{0, 1}, fits, &kPerPixelAlpha, ULW_ALPHA},
      {"negative source point", picture.dc, POINT{-1, 0}, SIZE{2, 2}, &kPerPixelAlpha, ULW_ALPHA},
      {"deleted source", gone, origin, SIZE{2, 2}, &kPerPixelAlpha, ULW_ALPHA},
      {"unknown source", UnknownContext(), origin, SIZE{2, 2}, &kPerPixelAlpha, ULW_ALPHA},
      {"negative size", picture.dc, origin, SIZE{-1, 2}, &kPerPixelAlpha, ULW_ALPHA},
      {"size above the limit", picture.dc, origin, SIZE{kMaxBitmapSide + 1, 1}, &kPerPixelAlpha, ULW_ALPHA},
      {"nothing shown yet without a source", nullptr, origin, fits, &kPerPixelAlpha, ULW_ALPHA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(update(layered, nullptr, &at, &c.size, c.source, &c.from, 0, c.blend, c.flags));
    // The rows share one window, so the capture must still be absent after each of them. The last
    // row also relies on this, since a missing source is refused only while nothing has been
    // shown.
    EXPECT_EQ(driver.layered_capture(layered), std::nullopt);
  }
  EXPECT_FALSE(update(UnknownWindow(), nullptr, &at, &fits, picture.dc, &origin, 0, &kPerPixelAlpha, ULW_ALPHA));
  EXPECT_FALSE(update(layered, UnknownContext(), &at, &fits, picture.dc, &origin, 0, &kPerPixelAlpha, ULW_ALPHA));
  RECT rect;
  GetWindowRect(layered, &rect);
  EXPECT_EQ(rect.left, 10);  // never moved
}

TEST_F(GdiLayeredTest, WithoutASourceOnlyThePositionChanges) {
  // A first present is required, because a call without a source has to reuse pixels already
  // captured.
  ASSERT_TRUE(Present(layered, POINT{100, 50}, SIZE{40, 30}));
  const POINT next{200, 60};
  const SIZE same{40, 30};
  const SIZE other{41, 30};
  // With no source there are no pixels for a 41st column, so a changed size is refused. Repeating
  // the old size is accepted.
  EXPECT_FALSE(update(layered, nullptr, &next, &other, nullptr, nullptr, 0, &kPerPixelAlpha, ULW_ALPHA));
  EXPECT_TRUE(update(layered, nullptr, &next, &same, nullptr, nullptr, 0, &kPerPixelAlpha, ULW_ALPHA));
  const std::optional<headless::LayeredCapture> capture = driver.layered_capture(layered);
  EXPECT_EQ(capture->position.x, 200);
  // Counts the first present and the accepted move; the refused call between them adds nothing.
  EXPECT_EQ(capture->updates, 2u);
  EXPECT_EQ(std::memcmp(capture->pixels.data(), picture.bits(), picture.byte_count()), 0);
}

TEST_F(GdiLayeredTest, NullPointAndSizeKeepTheWindowsPlace) {
  const POINT origin{0, 0};
  // Without a position or size the window's own 10, 10 and 20 x 20 are used, so only part of the
  // 40 x 30 picture is taken.
  ASSERT_TRUE(update(layered, nullptr, nullptr, nullptr, picture.dc, &origin, 0, &kPerPixelAlpha, ULW_ALPHA));
  const std::optional<headless::LayeredCapture> capture = driver.layered_capture(layered);
  EXPECT_EQ(capture->position.x, 10);
  EXPECT_EQ(capture->size.cx, 20);
  EXPECT_EQ(capture->size.cy, 20);
}

// A present may carry a window from one end of the int range to the other: the move is worked
// out wide, the window lands where it was asked to, with or without its new size.
TEST_F(GdiLayeredTest, APresentMovesAWindowAcrossTheWholeIntRange) {
  struct Case {
    const char* what;
    DWORD flags;
    RECT rect;
  };
  // Both rows ask for 40 x 30. With ULW_EX_NORESIZE the window stays 20 x 20, so its bottom is
  // INT_MAX - 30 + 20 = INT_MAX - 10.
  const Case cases[] = {
      {"sized", ULW_ALPHA, {INT_MIN, INT_MAX - 30, INT_MIN + 40, INT_MAX}},
      {"keeping its size", ULW_ALPHA | ULW_EX_NORESIZE, {INT_MIN, INT_MAX - 30, INT_MIN + 20, INT_MAX - 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the window at the opposite corner and back to 20 x 20, which the second row needs after
    // the first has resized it. The horizontal move is INT_MIN - (INT_MAX - 25) = -4294967270,
    // which does not fit in 32 bits.
    ASSERT_TRUE(MoveWindow(layered, INT_MAX - 25, INT_MIN + 5, 20, 20, TRUE));
    const POINT to{INT_MIN, INT_MAX - 30};
    const SIZE size{40, 30};
    const POINT from{0, 0};
    ASSERT_TRUE(update(layered, nullptr, &to, &size, picture.dc, &from, 0, &kPerPixelAlpha, c.flags));
    RECT rect{};
    GetWindowRect(layered, &rect);
    EXPECT_EQ(rect.left, c.rect.left);
    EXPECT_EQ(rect.top, c.rect.top);
    EXPECT_EQ(rect.right, c.rect.right);
    EXPECT_EQ(rect.bottom, c.rect.bottom);
  }
}

TEST_F(GdiLayeredTest, ADestroyedWindowTakesItsCaptureAlong) {
  ASSERT_TRUE(Present(layered, POINT{100, 50}, SIZE{40, 30}));
  DestroyWindow(layered);
  headless::LayeredCapture capture;
  EXPECT_FALSE(headless::GetLayeredCapture(layered, &capture));
}

TEST_F(GdiLayeredTest, TheFunctionIsFoundByNameInUser32) {
  const HMODULE user32 = LoadLibraryW(L"USER32.dll");
  ASSERT_NE(user32, nullptr);
  // A bare lower-case name and a full path in mixed case must both lead to the handle already
  // loaded.
  EXPECT_EQ(GetModuleHandleW(L"user32"), user32);
  EXPECT_EQ(LoadLibraryW(L"C:\\Windows\\System32\\User32.DLL"), user32);
  EXPECT_EQ(GetProcAddress(user32, "UpdateLayeredWindow"), reinterpret_cast<void*>(update));
  EXPECT_EQ(update, &UpdateLayeredWindow);
  EXPECT_EQ(GetProcAddress(user32, "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  wchar_t name[32] = {};
  EXPECT_GT(GetModuleFileNameW(user32, name, 32), 0u);
  EXPECT_STREQ(name, L"USER32.dll");
  EXPECT_TRUE(FreeLibrary(user32));
  EXPECT_EQ(GetModuleHandleW(L"USER32.dll"), user32);  // the system's modules stay

  // Makes the name lookup fail as if the function did not exist. The switch is turned back
  // afterwards and the lookup checked again, which shows that the failure was not kept.
  driver.set_layered_lookup_fails(true);
  EXPECT_EQ(GetProcAddress(user32, "UpdateLayeredWindow"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  driver.set_layered_lookup_fails(false);
  EXPECT_NE(GetProcAddress(user32, "UpdateLayeredWindow"), nullptr);
}

}  // namespace
}  // namespace OrvicTest
