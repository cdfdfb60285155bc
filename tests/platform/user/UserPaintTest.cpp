// Update regions: invalidation, validation, children, and RedrawWindow's immediate flags.
#include <gtest/gtest.h>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Checks what part of a window is marked for repainting and when the erase and paint messages are
// sent. Tests invalidate or validate an area, then either read the bounds of the update region or
// pump and look at the recorded messages. They share a 200 x 100 parent with a 40 x 40 child at
// (50, 20). Setup pumps and clears the first paints, so that what a test sees comes from its own
// calls.
class UserPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = windows.Create(0, 0, 200, 100);
    child = windows.Create(50, 20, 40, 40, parent);
    driver.pump_until_idle();
    windows.Clear();
  }

  static RECT UpdateRect(HWND hwnd) {
    // The odd starting values keep a rectangle that was never filled in from matching an expected
    // one. Passing FALSE asks for the bounds without triggering an erase.
    RECT rect{-1, -1, -1, -1};
    GetUpdateRect(hwnd, &rect, FALSE);
    return rect;
  }

  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND parent = nullptr;
  HWND child = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(UserPaintTest, InvalidationIsClippedToTheClientArea) {
  const RECT outside{150, 50, 400, 400};
  InvalidateRect(parent, &outside, FALSE);
  // The right edge is cut from 400 to 200 and the bottom from 400 to 100, the ends of the client
  // area.
  EXPECT_TRUE(SameRect(UpdateRect(parent), RECT{150, 50, 200, 100}));
  const RECT away{500, 500, 600, 600};
  ValidateRect(parent, nullptr);
  InvalidateRect(parent, &away, FALSE);
  // A rectangle wholly outside the client area leaves the region empty, so no update is pending at
  // all.
  EXPECT_FALSE(GetUpdateRect(parent, nullptr, FALSE));
}

TEST_F(UserPaintTest, ValidatingPartOfTheRegionKeepsTheRest) {
  InvalidateRect(parent, nullptr, FALSE);
  const RECT left{0, 0, 120, 100};
  ValidateRect(parent, &left);
  EXPECT_TRUE(SameRect(UpdateRect(parent), RECT{120, 0, 200, 100}));
  // This rectangle overlaps the part already validated, from 100 to 120; what matters is that it
  // covers the remaining 120 to 200.
  const RECT rest{100, 0, 200, 100};
  ValidateRect(parent, &rest);
  EXPECT_FALSE(GetUpdateRect(parent, nullptr, FALSE));
}

TEST_F(UserPaintTest, ChildrenShareTheInvalidationUnlessTheParentClipsThem) {
  const RECT overChild{60, 30, 70, 40};
  InvalidateRect(parent, &overChild, FALSE);
  // In the child's own coordinates the area moves by its position: 60 - 50 = 10, 30 - 20 = 10, 70
  // - 50 = 20 and 40 - 20 = 20.
  EXPECT_TRUE(SameRect(UpdateRect(child), RECT{10, 10, 20, 20}));

  // Parent and child hold separate regions, so both are validated before the clipping style is
  // tried; a leftover in the child would spoil the check below.
  ValidateRect(child, nullptr);
  ValidateRect(parent, nullptr);
  SetWindowLongPtrW(parent, GWL_STYLE, GetWindowLongPtrW(parent, GWL_STYLE) | WS_CLIPCHILDREN);
  InvalidateRect(parent, &overChild, FALSE);
  EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));
  // RDW_ALLCHILDREN reaches the child even though the parent now clips its children.
  RedrawWindow(parent, &overChild, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE));
}

TEST_F(UserPaintTest, RedrawWindowErasesNowAcrossChildren) {
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_ALLCHILDREN);
  // Both erases are sent before RedrawWindow returns, with no pump in between, and no paint comes
  // with them.
  EXPECT_EQ(windows.Messages(nullptr, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_ERASEBKGND, WM_ERASEBKGND}));
  EXPECT_EQ(windows.Of(WM_ERASEBKGND)[0].hwnd, parent);
  EXPECT_EQ(windows.Of(WM_ERASEBKGND)[1].hwnd, child);
  windows.Clear();
  driver.pump_until_idle();  // the paint itself still comes from the queue, without a second erase
  EXPECT_EQ(windows.Messages(nullptr, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT, WM_PAINT}));
}

TEST_F(UserPaintTest, UpdateNowPaintsAtOnceAndValidateClearsEverything) {
  InvalidateRect(parent, nullptr, FALSE);
  RedrawWindow(parent, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
  EXPECT_EQ(windows.Messages(parent, {WM_PAINT}).size(), 1u);
  EXPECT_FALSE(GetUpdateRect(parent, nullptr, FALSE));

  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  RedrawWindow(parent, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  windows.Clear();
  // Validation removes the pending paints, so the pump finds nothing to dispatch.
  EXPECT_EQ(driver.pump_until_idle(), 0);
}

TEST_F(UserPaintTest, BeginPaintReportsTheBoundsAndWhetherToErase) {
  const RECT part{10, 10, 30, 20};
  InvalidateRect(parent, &part, TRUE);
  PAINTSTRUCT ps;
  // BeginPaint sends the erase message that the TRUE above asked for, copies the region's bounds
  // into `ps` and empties the region.
  BeginPaint(parent, &ps);
  EndPaint(parent, &ps);
  EXPECT_TRUE(SameRect(ps.rcPaint, part));
  EXPECT_TRUE(ps.fErase);  // the recorder's default procedure erased nothing
  EXPECT_EQ(windows.Of(WM_ERASEBKGND).size(), 1u);
  EXPECT_FALSE(GetUpdateRect(parent, nullptr, FALSE));
}

TEST_F(UserPaintTest, InternalPaintGivesAPaintWithoutRegion) {
  RedrawWindow(parent, nullptr, nullptr, RDW_INTERNALPAINT | RDW_NOCHILDREN);
  driver.pump_until_idle();
  // The null window counts paints of any recorded window, so a single one also shows that
  // RDW_NOCHILDREN kept the child out.
  EXPECT_EQ(windows.Messages(nullptr, {WM_PAINT}).size(), 1u);
}

TEST_F(UserPaintTest, UncoveredParentAreaIsRepaintedWhenAChildMovesOrHides) {
  ShowWindow(child, SW_HIDE);
  EXPECT_TRUE(SameRect(UpdateRect(parent), RECT{50, 20, 90, 60}));
  ValidateRect(parent, nullptr);
  ShowWindow(child, SW_SHOW);
  EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE));
  MoveWindow(child, 0, 0, 40, 40, TRUE);
  // Only the place the child left is uncovered. Had its new place at the origin been added to the
  // parent's region, the bounds would start at (0, 0).
  EXPECT_TRUE(SameRect(UpdateRect(parent), RECT{50, 20, 90, 60}));
}

}  // namespace
}  // namespace OrvicTest
