// Real windows on a private Xvfb: what the window layer draws reaches the X server, and what
// a user does on the X server reaches the windows as the same messages the headless backend
// produces. Without Xvfb the display cases are skipped; the fallback cases always run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <utility>

#include "DebugCapture.h"
#include "HeadlessDriver.h"
#include "RealTimePump.h"
#include "UserTestWindows.h"
#include "XServerProbe.h"
#include "platform/Display.h"
#include "platform/Gdi.h"

namespace OrvicTest {
namespace {

using namespace plat;

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
// Premultiplied BGRA words as the window surfaces hold them.
constexpr std::uint32_t kBlue = 0xFF2080C0;
constexpr std::uint32_t kRed = 0xFFE01010;
constexpr std::uint32_t kHalfBlue = 0x80000080;
constexpr std::uint32_t kClear = 0x00000000;
constexpr int kWaitMs = kRealEventWaitMs;

// Paints a window's whole surface one colour, as a WM_PAINT handler drawing into it would.
void Fill(HWND hwnd, std::uint32_t pixel, RECT area = RECT{0, 0, 100000, 100000}) {
  BitmapSurface surface;
  ASSERT_TRUE(headless::GetWindowSurface(hwnd, &surface));
  for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, surface.height); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::size_t>(y) * surface.stride);
    for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, surface.width); ++x) row[x] = pixel;
  }
}

// One Xvfb for the whole suite; every test connects the window layer to it afresh.
class DisplayWindowTest : public XServerSuite {
 protected:
  void SetUp() override {
    if (!s_started) GTEST_SKIP() << "no X server for the display tests: " << s_reason;
    std::string why;
    ASSERT_TRUE(display::UseDisplayIfAvailable(&why, s_probe->DisplayName().c_str())) << why;
  }
  void TearDown() override { display::UseHeadless(); }

  // Pumps the loop in real time until `done` holds; false after kWaitMs.
  bool PumpUntil(const std::function<bool()>& done) { return PumpInRealTimeUntil(driver, done, kWaitMs); }
  void Present() {
    driver.pump_until_idle();
    display::PresentWindows();
    s_probe->Sync();
  }
  int Xdotool(const std::string& arguments) {
    s_probe->Sync();
    return s_probe->Run("xdotool " + arguments);
  }
  bool Seen(UINT message, HWND hwnd) { return !windows.Of(message, hwnd).empty(); }

  HeadlessDriver driver;
  CRecordingWindows windows{L"DisplayTestWindow"};
};

TEST_F(DisplayWindowTest, TopLevelWindowShowsItsPixelsWithChildrenComposedIn) {
  const HWND top = windows.Create(40, 30, 120, 90);
  const HWND child = windows.Create(10, 10, 30, 20, top);
  driver.pump_until_idle();
  Fill(top, kBlue);
  Fill(child, kRed);
  Present();

  const std::uint64_t native = display::NativeWindowOf(top);
  ASSERT_NE(native, 0u);
  EXPECT_EQ(display::NativeWindowOf(child), 0u) << "child windows live inside their top-level window";
  EXPECT_EQ(s_probe->PixelAt(native, 5, 5) & kRgbMask, kBlue & kRgbMask);
  EXPECT_EQ(s_probe->PixelAt(native, 15, 15) & kRgbMask, kRed & kRgbMask);
  EXPECT_EQ(s_probe->PixelAt(native, 119, 89) & kRgbMask, kBlue & kRgbMask);
  EXPECT_TRUE(display::IsSharedMemoryInUse()) << "a local server takes images through shared memory";
  // The screen shows it where the window layer placed it.
  EXPECT_EQ(s_probe->PixelAt(0, 40 + 15, 30 + 15) & kRgbMask, kRed & kRgbMask);

  // A later drawing reaches the display at the next present.
  Fill(child, kBlue);
  Present();
  EXPECT_EQ(s_probe->PixelAt(native, 15, 15) & kRgbMask, kBlue & kRgbMask);

  // Hiding unmaps; a moved window shows at its new place.
  SetWindowPos(top, nullptr, 200, 150, 120, 90, SWP_NOZORDER | SWP_NOACTIVATE);
  Present();
  EXPECT_EQ(s_probe->PixelAt(0, 205, 155) & kRgbMask, kBlue & kRgbMask);
  ShowWindow(top, SW_HIDE);
  Present();
  EXPECT_EQ(display::NativeWindowOf(top), 0u);
}

TEST_F(DisplayWindowTest, TheDisplayStacksWindowsAsTheWindowLayerOrdersThem) {
  const HWND lower = windows.Create(500, 400, 100, 100);
  const HWND upper = windows.Create(550, 450, 100, 100);
  driver.pump_until_idle();
  Fill(lower, kRed);
  Fill(upper, kBlue);
  Present();
  EXPECT_EQ(s_probe->PixelAt(0, 575, 475) & kRgbMask, kBlue & kRgbMask);
  SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Present();
  EXPECT_EQ(s_probe->PixelAt(0, 575, 475) & kRgbMask, kRed & kRgbMask);
}

TEST_F(DisplayWindowTest, LayeredWindowKeepsPerPixelAlphaInAnArgbWindow) {
  const HWND layered = CreateWindowExW(WS_EX_LAYERED, windows.class_name(), L"layered", WS_POPUP | WS_VISIBLE, 300,
                                       300, 60, 40, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(layered, nullptr);
  driver.pump_until_idle();
  Fill(layered, kHalfBlue);
  Fill(layered, kClear, RECT{0, 0, 10, 10});
  Present();
  const std::uint64_t native = display::NativeWindowOf(layered);
  ASSERT_NE(native, 0u);
  EXPECT_EQ(s_probe->PixelAt(native, 30, 20), kHalfBlue);
  EXPECT_EQ(s_probe->PixelAt(native, 2, 2), kClear);
}

TEST_F(DisplayWindowTest, LayeredWindowShowsTheDesktopThroughItsClearCornersUnderACompositor) {
  if (!XServerProbe::ProgramExists("xcompmgr")) GTEST_SKIP() << "xcompmgr is not installed";
  ASSERT_TRUE(s_probe->Launch({"xcompmgr"}));
  const HWND layered = CreateWindowExW(WS_EX_LAYERED, windows.class_name(), L"layered", WS_POPUP | WS_VISIBLE, 100,
                                       100, 60, 40, nullptr, nullptr, nullptr, nullptr);
  driver.pump_until_idle();
  Fill(layered, kHalfBlue);
  Fill(layered, kClear, RECT{0, 0, 10, 10});
  Present();
  // The compositor paints the screen when it gets to it: the clear corner shows the desktop
  // (as a point with no window shows it), the half-transparent rest mixes blue into it.
  const auto desktop = [&] { return s_probe->PixelAt(0, 700, 500) & kRgbMask; };
  const auto mixed = [&] {
    const std::uint32_t middle = s_probe->PixelAt(0, 130, 120) & kRgbMask;
    const std::uint32_t under = desktop();
    return middle != under && (middle & 0xFF) > (under & 0xFF) / 2 && ((middle >> 16) & 0xFF) < ((under >> 16) & 0xFF);
  };
  EXPECT_TRUE(PumpUntil([&] { return (s_probe->PixelAt(0, 102, 102) & kRgbMask) == desktop() && mixed(); }))
      << std::hex << "corner " << s_probe->PixelAt(0, 102, 102) << " desktop " << desktop() << " middle "
      << s_probe->PixelAt(0, 130, 120);
  s_probe->EndPrograms();
}

TEST_F(DisplayWindowTest, ClickThroughTheServerArrivesAsButtonMessages) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const HWND target = windows.Create(300, 200, 100, 80);
  driver.pump_until_idle();
  Present();
  windows.Clear();
  ASSERT_EQ(Xdotool("mousemove 320 230 click 1"), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(WM_LBUTTONUP, target); }));
  const std::vector<SeenMessage> downs = windows.Of(WM_LBUTTONDOWN, target);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].lParam, MAKELPARAM(20, 30));
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 320);
  EXPECT_EQ(cursor.y, 230);

  // The wheel turns as the headless backend's injected turns do.
  windows.Clear();
  ASSERT_EQ(Xdotool("click 4"), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(WM_MOUSEWHEEL, target); }));
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(windows.Of(WM_MOUSEWHEEL, target)[0].wParam), 120);
}

// The moves the pointer makes: from the desktop over one button, over the next, and away.
struct PointerPath {
  HWND parent = nullptr;
  HWND first = nullptr;
  HWND second = nullptr;
};

PointerPath MakeTwoButtons(CRecordingWindows& windows) {
  PointerPath path;
  path.parent = windows.Create(100, 300, 200, 60);
  path.first = windows.Create(0, 0, 100, 60, path.parent);
  path.second = windows.Create(100, 0, 100, 60, path.parent);
  // As the controls do: ask for a leave notice on the first move.
  windows.handler = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_MOUSEMOVE && GetParent(hwnd) != nullptr) {
      TRACKMOUSEEVENT track;
      track.dwFlags = TME_LEAVE;
      track.hwndTrack = hwnd;
      _TrackMouseEvent(&track);
    }
    return std::nullopt;
  };
  return path;
}

const POINT kPointerStops[] = {{20, 20}, {150, 330}, {250, 330}, {20, 20}};

// (which window, message) for the pointer messages, windows named by role.
std::vector<std::pair<int, UINT>> PointerLog(const CRecordingWindows& windows, const PointerPath& path) {
  std::vector<std::pair<int, UINT>> log;
  for (const SeenMessage& seen : windows.log) {
    if (seen.message != WM_MOUSEMOVE && seen.message != WM_MOUSELEAVE && seen.message != WM_NCHITTEST &&
        seen.message != WM_SETCURSOR) {
      continue;
    }
    const int role = seen.hwnd == path.parent ? 0 : seen.hwnd == path.first ? 1 : seen.hwnd == path.second ? 2 : -1;
    log.emplace_back(role, seen.message);
  }
  return log;
}

TEST_F(DisplayWindowTest, HoverMovesGiveTheSameMessagesAsTheHeadlessBackend) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  // The headless run first, on the same window system.
  display::UseHeadless();
  std::vector<std::pair<int, UINT>> headlessLog;
  {
    const PointerPath path = MakeTwoButtons(windows);
    driver.pump_until_idle();
    windows.Clear();
    for (const POINT& stop : kPointerStops) {
      driver.mouse_move(stop.x, stop.y);
      driver.pump_until_idle();
    }
    headlessLog = PointerLog(windows, path);
    DestroyWindow(path.parent);
    driver.pump_until_idle();
  }
  std::string why;
  ASSERT_TRUE(display::UseDisplayIfAvailable(&why, s_probe->DisplayName().c_str())) << why;
  const PointerPath path = MakeTwoButtons(windows);
  Present();
  windows.Clear();
  for (const POINT& stop : kPointerStops) {
    ASSERT_EQ(Xdotool("mousemove " + std::to_string(stop.x) + " " + std::to_string(stop.y)), 0);
    // The move has arrived once the window layer's pointer stands there; the pump that saw it
    // also handed out what the move gave the windows.
    ASSERT_TRUE(PumpUntil([&] {
      POINT cursor{};
      GetCursorPos(&cursor);
      return cursor.x == stop.x && cursor.y == stop.y;
    })) << "the pointer never arrived at (" << stop.x << ", " << stop.y << ")";
  }
  EXPECT_EQ(PointerLog(windows, path), headlessLog);
  EXPECT_FALSE(headlessLog.empty());
}

TEST_F(DisplayWindowTest, ShapedWindowGetsNoClicksOutsideItsRegion) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const HWND below = windows.Create(450, 100, 200, 100);
  const HWND shaped = windows.Create(450, 100, 200, 100);
  ASSERT_NE(SetWindowRgn(shaped, CreateRectRgn(0, 0, 100, 100), TRUE), 0);
  driver.pump_until_idle();
  Fill(below, kRed);
  Fill(shaped, kBlue);
  Present();
  // The screen shows the lower window where the shape leaves it out.
  EXPECT_EQ(s_probe->PixelAt(0, 600, 150) & kRgbMask, kRed & kRgbMask);
  EXPECT_EQ(s_probe->PixelAt(0, 500, 150) & kRgbMask, kBlue & kRgbMask);

  windows.Clear();
  ASSERT_EQ(Xdotool("mousemove 600 150 click 1"), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(WM_LBUTTONUP, below); }));
  EXPECT_FALSE(Seen(WM_LBUTTONDOWN, shaped));
  windows.Clear();
  ASSERT_EQ(Xdotool("mousemove 500 150 click 1"), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(WM_LBUTTONUP, shaped); }));
  EXPECT_FALSE(Seen(WM_LBUTTONDOWN, below));
}

TEST_F(DisplayWindowTest, KeysAndTextReachTheFocusWindow) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const HWND target = windows.Create(100, 100, 100, 100);
  driver.pump_until_idle();
  Present();
  SetFocus(target);
  ASSERT_EQ(Xdotool("mousemove 150 150"), 0);  // without a window manager the keyboard follows the pointer
  windows.Clear();
  ASSERT_EQ(Xdotool("key a"), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(WM_KEYUP, target); }));
  ASSERT_EQ(windows.Of(WM_KEYDOWN, target).size(), 1u);
  EXPECT_EQ(windows.Of(WM_KEYDOWN, target)[0].wParam, static_cast<WPARAM>('A'));
  ASSERT_EQ(windows.Of(WM_CHAR, target).size(), 1u);
  EXPECT_EQ(windows.Of(WM_CHAR, target)[0].wParam, static_cast<WPARAM>(L'a'));

  // Text beyond the keyboard layout arrives as characters.
  // The server queues the new mapping's notice to the window layer's connection ahead of any
  // key typed after it: the key is read with the new mapping.
  ASSERT_TRUE(s_probe->AddKeysym("eacute"));
  windows.Clear();
  ASSERT_EQ(Xdotool("key eacute"), 0);
  ASSERT_TRUE(PumpUntil([&] { return Seen(WM_CHAR, target); }));
  EXPECT_EQ(windows.Of(WM_CHAR, target)[0].wParam, static_cast<WPARAM>(0xE9));
}

// Nobody holds the server's keyboard (not even the window under the pointer): a press in one
// of the program's windows, active or not, asks the server for the keyboard, and the keys
// typed next reach the window the press focused.
TEST_F(DisplayWindowTest, APressTakesTheServersKeyboardSoTypedKeysArrive) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const HWND first = windows.Create(100, 100, 100, 100);
  const HWND second = windows.Create(300, 100, 100, 100);
  driver.pump_until_idle();
  Present();
  struct Case {
    const char* what;
    HWND active;  // the program's active window before the press
    HWND pressed;
    int x;
  };
  const Case cases[] = {
      {"a press on an inactive window", second, first, 150},
      {"a press on the window that is active already", first, first, 150},
      {"a press on the other window", first, second, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetActiveWindow(c.active);
    driver.pump_until_idle();
    s_probe->FocusNothing();
    ASSERT_EQ(s_probe->FocusWindow(), 0u);
    windows.Clear();
    ASSERT_EQ(Xdotool("mousemove " + std::to_string(c.x) + " 150 click 1"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Seen(WM_LBUTTONUP, c.pressed); }));
    EXPECT_EQ(GetActiveWindow(), c.pressed);
    EXPECT_EQ(GetFocus(), c.pressed);
    s_probe->Sync();
    EXPECT_EQ(s_probe->FocusWindow(), display::NativeWindowOf(c.pressed));
    ASSERT_EQ(Xdotool("key b"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Seen(WM_CHAR, c.pressed); }));
    EXPECT_EQ(windows.Of(WM_CHAR, c.pressed)[0].wParam, static_cast<WPARAM>(L'b'));
  }
}

TEST_F(DisplayWindowTest, ClosingThroughTheWindowManagerEndsCleanly) {
  const HWND main = windows.Create(50, 50, 100, 100);
  windows.handler = [main](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == main && msg == WM_DESTROY) PostQuitMessage(7);
    return std::nullopt;
  };
  driver.pump_until_idle();
  Present();
  const std::uint64_t native = display::NativeWindowOf(main);
  ASSERT_NE(native, 0u);
  s_probe->RequestClose(native);
  ASSERT_TRUE(PumpUntil([&] { return driver.quit_code().has_value(); }));
  EXPECT_EQ(*driver.quit_code(), 7);
  EXPECT_TRUE(Seen(WM_CLOSE, main));
  EXPECT_FALSE(IsWindow(main));
  // The backend's destroy request travels on its own connection: the server may answer the
  // probe first, so the probe asks until it is done.
  EXPECT_TRUE(PumpUntil([&] {
    s_probe->Sync();
    return !s_probe->WindowExists(native);
  }));
}

TEST_F(DisplayWindowTest, ResizingOnTheDisplayMovesAndSizesTheWindow) {
  const HWND main = windows.Create(50, 50, 100, 100);
  driver.pump_until_idle();
  Present();
  windows.Clear();
  s_probe->Place(display::NativeWindowOf(main), 70, 80, 160, 120);
  ASSERT_TRUE(PumpUntil([&] { return Seen(WM_SIZE, main); }));
  RECT rect{};
  GetWindowRect(main, &rect);
  EXPECT_EQ(rect.left, 70);
  EXPECT_EQ(rect.top, 80);
  EXPECT_EQ(rect.right, 230);
  EXPECT_EQ(rect.bottom, 200);
  EXPECT_EQ(windows.Of(WM_SIZE, main).back().lParam, MAKELPARAM(160, 120));
  // The window learns it as the end of a move-size loop, as after a drag of its frame.
  EXPECT_EQ(windows.Messages(main, {WM_ENTERSIZEMOVE, WM_SIZE, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_SIZE, WM_EXITSIZEMOVE}));
}

TEST_F(DisplayWindowTest, LosingTheServerFallsBackWithOneLine) {
  XServerProbe doomed;
  std::string reason;
  ASSERT_TRUE(doomed.Start({}, &reason)) << reason;
  display::UseHeadless();
  std::string why;
  ASSERT_TRUE(display::UseDisplayIfAvailable(&why, doomed.DisplayName().c_str())) << why;
  const HWND main = windows.Create(50, 50, 100, 100);
  Present();
  ASSERT_NE(display::NativeWindowOf(main), 0u);

  DebugCapture debug;
  doomed.Stop();
  ASSERT_TRUE(PumpUntil([] { return !display::IsDisplayInUse(); }));
  const std::vector<std::wstring> lines = debug.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), L"[Orvic_Display] lost the X display; going on without it\n");
  // The window goes on without a display.
  EXPECT_TRUE(IsWindow(main));
  driver.click(60, 60);
  driver.pump_until_idle();
  EXPECT_TRUE(Seen(WM_LBUTTONDOWN, main));
}

// ---------------------------------------------------------------------------------------
// Without a usable display the headless backend stays, with one line saying why.
// ---------------------------------------------------------------------------------------
class DisplayFallbackTest : public ::testing::Test {
 protected:
  void TearDown() override { display::UseHeadless(); }
  HeadlessDriver driver;
  CRecordingWindows windows{L"DisplayFallbackWindow"};
};

TEST_F(DisplayFallbackTest, HeadlessIsTheDefault) { EXPECT_FALSE(display::IsDisplayInUse()); }

TEST_F(DisplayFallbackTest, NoDisplayGivesOneLineAndWindowsStayHeadless) {
  const char* saved = std::getenv("DISPLAY");
  const std::string savedDisplay = saved != nullptr ? saved : "";
  struct Case {
    const char* name;
    const char* environment;  // DISPLAY while the case runs; null unsets it
    const char* expected;
  };
  const Case cases[] = {
      {":59999", ":0", "cannot open display \":59999\""},
      {nullptr, nullptr, "no display: DISPLAY is not set"},
      {nullptr, "", "no display: DISPLAY is not set"},
  };
  for (const Case& c : cases) {
    if (c.environment != nullptr) {
      setenv("DISPLAY", c.environment, 1);
    } else {
      unsetenv("DISPLAY");
    }
    std::string why;
    EXPECT_FALSE(display::UseDisplayIfAvailable(&why, c.name)) << c.expected;
    EXPECT_EQ(why, c.expected);
    EXPECT_EQ(why.find('\n'), std::string::npos);
    EXPECT_FALSE(display::IsDisplayInUse());
  }
  if (saved != nullptr) {
    setenv("DISPLAY", savedDisplay.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  // The window layer goes on as before.
  const HWND target = windows.Create(0, 0, 50, 50);
  driver.click(10, 10);
  driver.pump_until_idle();
  EXPECT_EQ(windows.Of(WM_LBUTTONDOWN, target).size(), 1u);
  EXPECT_EQ(display::NativeWindowOf(target), 0u);
}

TEST_F(DisplayFallbackTest, DisplayWithoutAnArgbVisualIsRefused) {
  XServerProbe probe;
  std::string reason;
  if (!probe.Start({"-extension", "Composite"}, &reason)) GTEST_SKIP() << "no X server: " << reason;
  std::string why;
  EXPECT_FALSE(display::UseDisplayIfAvailable(&why, probe.DisplayName().c_str()));
  EXPECT_EQ(why, "display " + probe.DisplayName() + " offers no 32-bit ARGB visual");
  EXPECT_FALSE(display::IsDisplayInUse());
}

}  // namespace
}  // namespace OrvicTest
