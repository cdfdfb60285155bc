// The pointer on a private Xvfb: a window whose cursor was made from a cursor file shows that
// file's pictures with its hot spot (an animated cursor each of its frames in turn), the
// system cursors keep the server's own shapes, a cursor set while no message is handled reaches
// the server without the loop, and both wheels turn as the server's buttons say. Without Xvfb (or xdotool for the wheels) the cases are skipped.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "CursorFileWriter.h"
#include "DisplayPeerFixture.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

constexpr std::uint32_t kCursorRed = 0xFFE01010;
constexpr std::uint32_t kCursorBlue = 0xFF2040C0;
constexpr std::uint32_t kCursorWhite = 0xFFFFFFFF;
constexpr std::uint32_t kCursorBlack = 0xFF000000;
constexpr std::uint32_t kCursorHalfGreen = 0x8020C040;

// A 16 x 16 picture: a clear top row and left column, the colours in bands, and the corner
// pixel given.
CursorPicture BandedPicture(std::uint32_t top, std::uint32_t bottom, std::uint32_t corner) {
  CursorPicture picture = FramedCursorPicture(16, 16, top);
  for (int y = 8; y < 16; ++y) {
    for (int x = 1; x < 16; ++x) picture.pixels[static_cast<std::size_t>(y) * 16 + x] = bottom;
  }
  picture.pixels[15 * 16 + 15] = corner;
  return picture;
}

std::vector<std::uint32_t> Shown(const CursorPicture& picture) {
  std::vector<std::uint32_t> shown;
  for (std::uint32_t pixel : picture.pixels) shown.push_back(PremultipliedPixel(pixel));
  return shown;
}

class DisplayPointerTest : public DisplayPeerTest {
 protected:
  int Xdotool(const std::string& arguments) {
    s_probe->Sync();
    return s_probe->Run("xdotool " + arguments);
  }
  // Shows a window of a class whose cursor is the one given, and moves the pointer into it.
  HWND PointAtWindowWithCursor(CRecordingWindows& windows) {
    const HWND window = windows.Create(200, 150, 120, 90);
    driver.pump_until_idle();
    display::PresentWindows();
    // From outside, so that the pointer enters it even where it stood before.
    EXPECT_EQ(Xdotool("mousemove 5 5 mousemove 260 190"), 0);
    return window;
  }
  // Pumps until the pointer shows pixels for which `wanted` holds; the last picture seen.
  std::optional<PointerPicture> PointerWhen(const std::function<bool(const PointerPicture&)>& wanted) {
    std::optional<PointerPicture> seen;
    PumpUntil([&] {
      seen = peer->Pointer();
      return seen && wanted(*seen);
    });
    return seen;
  }
};

TEST_F(DisplayPointerTest, AWindowsCursorFromAFileShowsTheFilesPicturesWithItsHotSpot) {
  const CursorPicture withAlpha = BandedPicture(kCursorRed, kCursorBlue, kCursorHalfGreen);
  const CursorPicture opaque = BandedPicture(kCursorRed, kCursorBlue, kCursorWhite);
  struct Case {
    const char* name;
    CursorStorage storage;
    const CursorPicture& picture;
  };
  const Case cases[] = {
      {"32 bits with alpha", CursorStorage::Alpha32, withAlpha}, {"PNG", CursorStorage::Png, withAlpha},
      {"32 bits with a mask", CursorStorage::Masked32, opaque},  {"24 bits", CursorStorage::Bits24, opaque},
      {"8 bits", CursorStorage::Bits8, opaque},                 {"4 bits", CursorStorage::Bits4, opaque},
  };
  int hotX = 3;
  for (const Case& c : cases) {
    const std::string file = CursorFileOf(c.picture, c.storage, hotX, 9);
    const HCURSOR cursor = CreateCursorFromFileBytes(file.data(), file.size());
    ASSERT_NE(cursor, nullptr) << c.name;
    CRecordingWindows windows{(L"PointerFileWindow" + std::to_wstring(hotX)).c_str(), 0, cursor};
    const HWND window = PointAtWindowWithCursor(windows);
    const std::vector<std::uint32_t> expected = Shown(c.picture);
    const std::optional<PointerPicture> shown =
        PointerWhen([&](const PointerPicture& seen) { return seen.pixels == expected; });
    ASSERT_TRUE(shown.has_value()) << c.name;
    EXPECT_EQ(shown->pixels, expected) << c.name;
    EXPECT_EQ(shown->width, 16) << c.name;
    EXPECT_EQ(shown->hotX, hotX) << c.name;
    EXPECT_EQ(shown->hotY, 9) << c.name;
    DestroyWindow(window);
    ++hotX;  // each case its own hot spot, so that one cannot pass for another
  }
}

TEST_F(DisplayPointerTest, AMonochromeCursorShowsItsTwoColoursAndItsInvertedPixelsBlack) {
  const CursorPicture picture = BandedPicture(kCursorBlack, kCursorWhite, kCursorBlack);
  const std::string file = CursorFileOf(picture, CursorStorage::Bits1, 0, 0);
  // A pixel the mask keeps with a white colour turns the screen's colour round: it shows black.
  std::string inverted = file;
  const std::size_t maskStart = inverted.size() - 16 * 4;
  inverted[maskStart] = static_cast<char>(inverted[maskStart] | 0x40);  // the bottom row's second pixel, white
  const HCURSOR cursor = CreateCursorFromFileBytes(inverted.data(), inverted.size());
  ASSERT_NE(cursor, nullptr);
  CRecordingWindows windows{L"PointerMonochromeWindow", 0, cursor};
  PointAtWindowWithCursor(windows);
  std::vector<std::uint32_t> expected = Shown(picture);
  expected[15 * 16 + 1] = kCursorBlack;
  const std::optional<PointerPicture> shown =
      PointerWhen([&](const PointerPicture& seen) { return seen.pixels == expected; });
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->pixels, expected);
}

TEST_F(DisplayPointerTest, AnAnimatedCursorShowsEachOfItsFramesInTurn) {
  const CursorPicture red = BandedPicture(kCursorRed, kCursorRed, kCursorRed);
  const CursorPicture blue = BandedPicture(kCursorBlue, kCursorBlue, kCursorBlue);
  const CursorPicture white = BandedPicture(kCursorWhite, kCursorWhite, kCursorWhite);
  const std::string file = AnimatedCursorFileOf({CursorFileOf(red, CursorStorage::Alpha32, 2, 2),
                                                 CursorFileOf(blue, CursorStorage::Alpha32, 2, 2),
                                                 CursorFileOf(white, CursorStorage::Alpha32, 2, 2)},
                                                {6, 6}, {1, 0}, 60);
  const HCURSOR cursor = CreateCursorFromFileBytes(file.data(), file.size());
  ASSERT_NE(cursor, nullptr);
  CRecordingWindows windows{L"PointerAnimatedWindow", 0, cursor};
  PointAtWindowWithCursor(windows);
  // The steps show blue, then red, each a tenth of a second; the third frame is never shown.
  std::set<std::uint32_t> seen;
  PumpUntil([&] {
    if (std::optional<PointerPicture> now = peer->Pointer(); now && now->pixels.size() == 256) seen.insert(now->pixels[17]);
    return seen.count(kCursorRed) != 0 && seen.count(kCursorBlue) != 0;
  });
  EXPECT_EQ(seen.count(kCursorBlue), 1u);
  EXPECT_EQ(seen.count(kCursorRed), 1u);
  EXPECT_EQ(seen.count(kCursorWhite), 0u);
}

TEST_F(DisplayPointerTest, SystemCursorsKeepTheServersShapesAndAPictureThatCannotBeShownIsTheArrow) {
  // A cursor file whose PNG image has a good header but spoilt data: it loads, but has no
  // pixels to show.
  std::string broken = CursorFileOf(BandedPicture(kCursorRed, kCursorBlue, kCursorRed), CursorStorage::Png, 0, 0);
  constexpr std::size_t kFirstDataByte = 22 + 33 + 8;  // the directory, the PNG header, the data chunk's head
  for (std::size_t i = kFirstDataByte; i < broken.size() - 12; ++i) broken[i] = '\x5A';
  const HCURSOR undecodable = CreateCursorFromFileBytes(broken.data(), broken.size());
  ASSERT_NE(undecodable, nullptr);
  struct Case {
    const char* name;
    HCURSOR cursor;
    XDesktopPeer::FontGlyph glyph;
  };
  const Case cases[] = {
      {"I-beam", LoadCursorW(nullptr, IDC_IBEAM), XDesktopPeer::FontGlyph::IBeam},
      {"arrow", LoadCursorW(nullptr, IDC_ARROW), XDesktopPeer::FontGlyph::Arrow},
      {"undecodable picture", undecodable, XDesktopPeer::FontGlyph::Arrow},
  };
  int round = 0;
  for (const Case& c : cases) {
    const std::optional<PointerPicture> font = peer->FontPointer(c.glyph, 700, 500);
    ASSERT_TRUE(font.has_value()) << c.name;
    CRecordingWindows windows{(L"PointerSystemWindow" + std::to_wstring(round++)).c_str(), 0, c.cursor};
    const HWND window = PointAtWindowWithCursor(windows);
    const std::optional<PointerPicture> shown = PointerWhen([&](const PointerPicture& seen) {
      return seen.pixels == font->pixels && seen.hotX == font->hotX && seen.hotY == font->hotY;
    });
    ASSERT_TRUE(shown.has_value()) << c.name;
    EXPECT_EQ(shown->pixels, font->pixels) << c.name;
    DestroyWindow(window);
  }
}

// A host's wait cursor set before a long piece of work, with no message pumped while it runs:
// the server shows the watch, and then the arrow set back, without the loop taking a message.
TEST_F(DisplayPointerTest, ACursorSetWhileNoMessageIsHandledReachesTheServerWithoutTheLoop) {
  const std::optional<PointerPicture> arrow = peer->FontPointer(XDesktopPeer::FontGlyph::Arrow, 700, 500);
  const std::optional<PointerPicture> watch = peer->FontPointer(XDesktopPeer::FontGlyph::Watch, 700, 500);
  ASSERT_TRUE(arrow.has_value() && watch.has_value());
  ASSERT_NE(arrow->pixels, watch->pixels);
  const auto shows = [this](const PointerPicture& expected) {
    return WaitInRealTimeUntil([&] {
      const std::optional<PointerPicture> seen = peer->Pointer();
      return seen && seen->pixels == expected.pixels && seen->hotX == expected.hotX && seen->hotY == expected.hotY;
    });
  };
  CRecordingWindows windows{L"PointerWaitWindow", 0, LoadCursorW(nullptr, IDC_ARROW)};
  const HWND window = PointAtWindowWithCursor(windows);
  ASSERT_TRUE(PointerWhen([&](const PointerPicture& seen) { return seen.pixels == arrow->pixels; }).has_value());
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  EXPECT_TRUE(shows(*watch)) << "the watch, no message pumped";
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_TRUE(shows(*arrow)) << "the arrow again, no message pumped";
  DestroyWindow(window);
}

TEST_F(DisplayPointerTest, BothWheelsTurnAsTheServersButtonsSay) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  CRecordingWindows windows{L"PointerWheelWindow"};
  const HWND target = windows.Create(300, 200, 100, 80);
  driver.pump_until_idle();
  display::PresentWindows();
  struct Case {
    int button;
    UINT message;
    int delta;
  };
  const Case cases[] = {
      {4, WM_MOUSEWHEEL, 120}, {5, WM_MOUSEWHEEL, -120}, {6, WM_MOUSEHWHEEL, -120}, {7, WM_MOUSEHWHEEL, 120}};
  for (const Case& c : cases) {
    windows.Clear();
    ASSERT_EQ(Xdotool("mousemove 320 230 click " + std::to_string(c.button)), 0);
    ASSERT_TRUE(PumpUntil([&] { return !windows.Of(c.message, target).empty(); })) << c.button;
    const std::vector<SeenMessage> turns = windows.Of(c.message, target);
    ASSERT_EQ(turns.size(), 1u) << c.button;
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(turns[0].wParam), c.delta) << c.button;
    EXPECT_EQ(turns[0].lParam, MAKELPARAM(320, 230)) << c.button << ": the screen point";
    EXPECT_TRUE(windows.Of(c.message == WM_MOUSEWHEEL ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, target).empty()) << c.button;
  }
}

}  // namespace
}  // namespace OrvicTest
