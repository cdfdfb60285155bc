// Window shapes: a region handed to SetWindowRgn belongs to the window, and outside it the
// window beneath takes the point (WindowFromPoint and injected mouse input alike).
#include <gtest/gtest.h>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"
#include "platform/Gdi.h"

namespace OrvicTest {
namespace {

using namespace plat;

// `below` covers (0,0)-(200,200); `above`, on top, covers (50,50)-(150,150) and is shaped
// to its top-left quarter, window coordinates (0,0)-(50,50), i.e. screen (50,50)-(100,100).
class GdiWindowShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    below = windows.Create(0, 0, 200, 200);
    above = windows.Create(50, 50, 100, 100);
    shape = CreateRectRgn(0, 0, 50, 50);
    ASSERT_EQ(SetWindowRgn(above, shape, TRUE), 1);
    driver.pump_until_idle();
    windows.Clear();
  }

  HWND PressedAt(int x, int y) {
    windows.Clear();
    driver.click(x, y);
    driver.pump_until_idle();
    const std::vector<SeenMessage> presses = windows.Of(WM_LBUTTONDOWN);
    return presses.size() == 1 ? presses.front().hwnd : nullptr;
  }

  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND below = nullptr;
  HWND above = nullptr;
  HRGN shape = nullptr;
};

TEST_F(GdiWindowShapeTest, PointsOutsideTheShapeReachTheWindowBeneath) {
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), above);
  EXPECT_EQ(WindowFromPoint(POINT{99, 99}), above);
  EXPECT_EQ(WindowFromPoint(POINT{100, 60}), below);  // the shape's right edge is outside
  EXPECT_EQ(WindowFromPoint(POINT{130, 130}), below);
  EXPECT_EQ(PressedAt(60, 60), above);
  EXPECT_EQ(PressedAt(130, 130), below);
  EXPECT_EQ(windows.Of(WM_LBUTTONDOWN, below).front().lParam, MAKELPARAM(130, 130));
}

TEST_F(GdiWindowShapeTest, TheWindowOwnsItsRegion) {
  EXPECT_FALSE(DeleteObject(shape));
  EXPECT_EQ(GetObjectType(shape), OBJ_REGION);  // nothing was freed
  EXPECT_TRUE(PtInRegion(shape, 10, 10));        // reading it is harmless
  // Changing it behind the window's back is refused.
  EXPECT_EQ(OffsetRgn(shape, 10, 10), ERROR);
  EXPECT_EQ(CombineRgn(shape, shape, shape, RGN_COPY), ERROR);
  EXPECT_FALSE(SetRectRgn(shape, 0, 0, 1, 1));
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), above);
  // Another window cannot take it.
  EXPECT_EQ(SetWindowRgn(below, shape, FALSE), 0);
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), below);
  // Setting the region the window already holds keeps it.
  EXPECT_EQ(SetWindowRgn(above, shape, FALSE), 1);
  EXPECT_EQ(GetObjectType(shape), OBJ_REGION);
}

TEST_F(GdiWindowShapeTest, GetWindowRgnCopiesTheShape) {
  const HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(above, copy), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(copy, shape));
  OffsetRgn(copy, 50, 50);  // the copy is the caller's: the window keeps its shape
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), above);
  EXPECT_EQ(WindowFromPoint(POINT{130, 130}), below);
  EXPECT_TRUE(DeleteObject(copy));

  EXPECT_EQ(GetWindowRgn(below, copy), ERROR);     // the copy is gone
  const HRGN spare = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(below, spare), ERROR);    // no shape
  EXPECT_EQ(GetWindowRgn(above, shape), ERROR);    // never onto a window's own region
  DeleteObject(spare);
}

TEST_F(GdiWindowShapeTest, ANullRegionRemovesTheShapeAndFreesIt) {
  EXPECT_EQ(SetWindowRgn(above, nullptr, TRUE), 1);
  EXPECT_EQ(GetObjectType(shape), 0u);
  const HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(above, copy), ERROR);
  EXPECT_EQ(WindowFromPoint(POINT{130, 130}), above);
  EXPECT_EQ(PressedAt(130, 130), above);
  DeleteObject(copy);
}

TEST_F(GdiWindowShapeTest, ANewShapeFreesThePreviousOne) {
  const HRGN next = CreateRectRgn(50, 50, 100, 100);
  EXPECT_EQ(SetWindowRgn(above, next, FALSE), 1);
  EXPECT_EQ(GetObjectType(shape), 0u);
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), below);
  EXPECT_EQ(WindowFromPoint(POINT{120, 120}), above);
}

TEST_F(GdiWindowShapeTest, DestroyingTheWindowFreesItsShape) {
  DestroyWindow(above);
  EXPECT_EQ(GetObjectType(shape), 0u);
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), below);
}

TEST_F(GdiWindowShapeTest, BadHandlesAreRefusedAndTheCallerKeepsTheRegion) {
  const HRGN mine = CreateRectRgn(0, 0, 5, 5);
  EXPECT_EQ(SetWindowRgn(UnknownWindow(), mine, TRUE), 0);
  EXPECT_TRUE(DeleteObject(mine));  // still the caller's
  EXPECT_EQ(SetWindowRgn(below, mine, TRUE), 0);  // deleted region
  EXPECT_EQ(GetWindowRgn(UnknownWindow(), shape), ERROR);
}

TEST_F(GdiWindowShapeTest, AShapedChildPassesOutsidePointsToItsParent) {
  const HWND child = windows.Create(10, 10, 40, 40, below);
  SetWindowRgn(child, CreateRectRgn(20, 20, 40, 40), FALSE);  // screen (30,30)-(50,50)
  EXPECT_EQ(WindowFromPoint(POINT{35, 35}), child);
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), below);
  EXPECT_EQ(PressedAt(15, 15), below);
  EXPECT_EQ(SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(15, 15)), HTNOWHERE);
  EXPECT_EQ(SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(35, 35)), HTCLIENT);
}

TEST_F(GdiWindowShapeTest, RedrawRepaintsTheWindow) {
  ValidateRect(above, nullptr);
  SetWindowRgn(above, CreateRectRgn(0, 0, 10, 10), FALSE);
  EXPECT_FALSE(GetUpdateRect(above, nullptr, FALSE));
  SetWindowRgn(above, CreateRectRgn(0, 0, 20, 20), TRUE);
  EXPECT_TRUE(GetUpdateRect(above, nullptr, FALSE));
}

}  // namespace
}  // namespace OrvicTest
