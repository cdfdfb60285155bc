// The sample's browser page under the wheel and the keys, on a private X server: orvic-viewer
// shows extended.xml in a window, and the pixels of the browser area show the page's text move
// up under wheel notches down and back under notches up, with or without a click first, and move
// up under PageDown after a click. Without Xvfb or xdotool the test skips with a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "ViewerProcess.h"
#include "XServerProbe.h"

// Named, as the tests of this folder may be built as one translation unit.
namespace ViewerBrowserWheel {
namespace {

using OrvicTest::Shown;
using OrvicTest::WaitInRealTimeUntil;
using OrvicTest::XServerProbe;

// The browser control's place in the sample's window (extended.xml).
constexpr int kLeft = 256;
constexpr int kTop = 44;
constexpr int kWidth = 128;
constexpr int kHeight = 214;

// The pixels of the browser area as the X server shows them, rows top-down, 0xRRGGBB.
using Picture = std::vector<std::uint32_t>;

bool IsInk(std::uint32_t pixel) {
  const int sum = static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
  return sum < 150;
}

int InkInRows(const Picture& picture, int top, int bottom) {
  int ink = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < kWidth; ++x) ink += IsInk(picture[static_cast<std::size_t>(y * kWidth + x)]) ? 1 : 0;
  }
  return ink;
}

// The engine's scrolling can leave a faint pixel in the page's leftmost column, blended with what
// lies under the page: the comparisons look at the columns right of it.
constexpr int kFirstColumn = 1;

bool SameRow(const Picture& a, int rowOfA, const Picture& b, int rowOfB) {
  for (int x = kFirstColumn; x < kWidth; ++x) {
    if (a[static_cast<std::size_t>(rowOfA * kWidth + x)] != b[static_cast<std::size_t>(rowOfB * kWidth + x)]) {
      return false;
    }
  }
  return true;
}

// By how many rows `now` shows `start` moved up: the smallest shift for which each row of `now`
// is the row that many rows lower in `start`, over a part that holds text (the rows that came in
// at the bottom are new); 0 for `start` itself, -1 for anything else.
int RowsMovedUp(const Picture& start, const Picture& now) {
  if (now.size() != start.size()) return -1;
  int inkAbove = InkInRows(now, 0, kHeight);  // in the rows of `now` that the shift compares
  for (int shift = 0; shift < kHeight; ++shift) {
    if (shift > 0) inkAbove -= InkInRows(now, kHeight - shift, kHeight - shift + 1);
    if (inkAbove < 20) break;  // too little text left to tell
    bool same = true;
    for (int y = 0; y < kHeight - shift && same; ++y) same = SameRow(now, y, start, y + shift);
    if (same) return shift;
  }
  return -1;
}

std::string Moved(int rows) {
  return rows < 0 ? "the area shows neither the page's start nor its start moved up"
                  : "the area shows the page's start moved up by " + std::to_string(rows) + " rows";
}

class ViewerBrowserWheelTest : public OrvicTest::XServerSuite {
 protected:
  void SetUp() override {
    if (!s_started) GTEST_SKIP() << "no X server for the browser page in a window: " << s_reason;
    if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  }

  Picture Area(const Shown& shown) {
    s_probe->Sync();
    Picture picture = s_probe->PixelsIn(shown.window, shown.x + kLeft, shown.y + kTop, kWidth, kHeight);
    for (std::uint32_t& pixel : picture) pixel &= 0xFFFFFF;
    return picture;
  }

  OrvicTest::TempFolder m_temp;
};

TEST_F(ViewerBrowserWheelTest, TheWheelAndPageDownScrollTheBrowserPageOverItsArea) {
  OrvicTest::ViewerProcess viewer(m_temp, s_probe->DisplayName(),
                                  {ORVIC_BIN_DIR, "extended.xml", "--window", "--seconds", "120"});
  ASSERT_TRUE(viewer.WaitFor("Showing window \"window0\" at")) << viewer.Output();
  Shown shown;
  ASSERT_TRUE(OrvicTest::FindShown(viewer.Output(), "window0", shown)) << viewer.Output();
  ASSERT_TRUE(viewer.WaitFor("extended_page.lua: browser (18) shows file://")) << viewer.Output();
  // The page is drawn once its heading shows at the top and its text runs down to the area's end.
  Picture start;
  ASSERT_TRUE(WaitInRealTimeUntil([&] {
    start = Area(shown);
    return start.size() == static_cast<std::size_t>(kWidth * kHeight) && InkInRows(start, 0, 60) > 40 &&
           InkInRows(start, kHeight - 30, kHeight) > 20;
  })) << "the page shows with text down to the area's end\n"
      << viewer.Output();

  const std::string over = "xdotool mousemove --window " + std::to_string(shown.window) + " " +
                           std::to_string(shown.x + kLeft + kWidth / 2) + " " +
                           std::to_string(shown.y + kTop + kHeight / 2) + " ";
  auto act = [&](const std::string& actions) { ASSERT_EQ(s_probe->Run(over + actions), 0) << actions; };
  int moved = -1;
  auto movedUp = [&] {
    moved = RowsMovedUp(start, Area(shown));
    return moved > 0;
  };
  auto atStart = [&] {
    moved = RowsMovedUp(start, Area(shown));
    return moved == 0;
  };

  for (const bool clickFirst : {false, true}) {
    SCOPED_TRACE(clickFirst ? "after a click on the page" : "without a click");
    if (clickFirst) act("click 1");
    act("click --repeat 3 5");
    EXPECT_TRUE(WaitInRealTimeUntil(movedUp)) << "three notches down move the text up; " << Moved(moved);
    act("click --repeat 3 4");
    EXPECT_TRUE(WaitInRealTimeUntil(atStart)) << "three notches up bring the page's start back; " << Moved(moved);
  }
  act("key Next");
  EXPECT_TRUE(WaitInRealTimeUntil(movedUp)) << "PageDown after the click moves the text up; " << Moved(moved);
}

}  // namespace
}  // namespace ViewerBrowserWheel
