// Placement: moving and sizing, minimize/maximize/restore, z-order, parents, coordinates,
// the window under a point and the stored placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"
#include "platform/Gdi.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Checks where windows end up and what they are told when they are moved, sized, shown, stacked,
// given new parents or mapped between coordinate systems. The fixture sets the screen and its work
// area before making one 200 x 150 top-level window at (100, 50), and many expected numbers derive
// from these. Tests call the window functions directly, then compare the resulting rectangles,
// states and relations with the recorded messages. Later tests run tables of extreme values
// through the same calls to show that sums stop at the ends of the int range and that sizes are
// held to the screen.
class UserPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.set_screen_size(1024, 768);
    driver.set_work_area(RECT{0, 40, 1024, 728});
    window = windows.Create(100, 50, 200, 150);
    driver.pump_until_idle();
    windows.Clear();
  }

  // Filters the log at the moment of the call, so it holds the sizes since the last Clear and its
  // back() is the newest one.
  std::vector<SeenMessage> Sizes() const { return windows.Of(WM_SIZE, window); }

  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND window = nullptr;
};

TEST_F(UserPlacementTest, MovingAndSizingSendsPositionChangedThenMoveAndSize) {
  // SWP_NOZORDER makes the null insert-after window irrelevant; without the flag, null would mean
  // the top of the z-order.
  ASSERT_TRUE(SetWindowPos(window, nullptr, 10, 20, 300, 200, SWP_NOZORDER));
  EXPECT_EQ(windows.Messages(window), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
  EXPECT_EQ(WM_WINDOWPOSCHANGED, 71u);
  EXPECT_EQ(windows.Of(WM_MOVE).front().lParam, MAKELPARAM(10, 20));
  EXPECT_EQ(Sizes().front().wParam, SIZE_RESTORED);
  // The client size equals the window size asked for, so these windows have no frame. That is why
  // the tests compare client and window numbers directly.
  EXPECT_EQ(Sizes().front().lParam, MAKELPARAM(300, 200));
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 10);
  // The top at 20 plus a height of 200.
  EXPECT_EQ(rect.bottom, 220);
}

TEST_F(UserPlacementTest, OnlyWhatChangedIsReported) {
  // SWP_NOMOVE makes the two zeros meaningless; the window stays at (100, 50), so no WM_MOVE is
  // sent.
  SetWindowPos(window, nullptr, 0, 0, 250, 150, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(windows.Messages(window), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}));
  windows.Clear();
  // The size repeats the 250 x 150 set above, so only the move is reported.
  MoveWindow(window, 5, 6, 250, 150, TRUE);
  EXPECT_EQ(windows.Messages(window), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
}

TEST_F(UserPlacementTest, PositionChangedCarriesTheClientFlags) {
  UINT flags = 0;
  windows.handler = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    // lParam points to a structure that is only good during the message, so the flags are copied
    // out here and checked after the call.
    if (msg == WM_WINDOWPOSCHANGED) flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
    return std::nullopt;
  };
  SetWindowPos(window, nullptr, 7, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The client area moved but kept its size, so of the two client flags only SWP_NOCLIENTSIZE is
  // set; the mask hides the flags passed by the caller.
  EXPECT_EQ(flags & (SWP_NOCLIENTMOVE | SWP_NOCLIENTSIZE), SWP_NOCLIENTSIZE);
}

TEST_F(UserPlacementTest, ChangingPositionCanBeAdjustedByTheProcedure) {
  windows.handler = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    // WM_WINDOWPOSCHANGING comes before the change is applied, so writing through the pointer
    // replaces the requested width of 500.
    if (msg == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->cx = 120;
    return std::nullopt;
  };
  SetWindowPos(window, nullptr, 0, 0, 500, 150, SWP_NOMOVE | SWP_NOZORDER);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 120);
}

TEST_F(UserPlacementTest, MinimizeMaximizeAndRestoreReportTheirSizeTypes) {
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  ASSERT_FALSE(Sizes().empty());
  EXPECT_EQ(Sizes().back().wParam, SIZE_MINIMIZED);
  RECT client;
  GetClientRect(window, &client);
  // A minimized window has an empty client area, while its normal rectangle is kept aside for the
  // restore below.
  EXPECT_TRUE(IsRectEmpty(&client));

  ShowWindow(window, SW_MAXIMIZE);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_TRUE(IsZoomed(window));
  EXPECT_EQ(Sizes().back().wParam, SIZE_MAXIMIZED);
  // The work area runs from 40 to 728, hence a height of 688 and not the screen's 768.
  EXPECT_EQ(Sizes().back().lParam, MAKELPARAM(1024, 688));  // the work area
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.top, 40);

  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(window));
  EXPECT_EQ(Sizes().back().wParam, SIZE_RESTORED);
  // The normal size and place come back unchanged, although the window went through minimized and
  // maximized in between.
  EXPECT_EQ(Sizes().back().lParam, MAKELPARAM(200, 150));
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 50);
}

TEST_F(UserPlacementTest, RestoringAWindowMinimizedFromMaximizedMaximizesIt) {
  ShowWindow(window, SW_MAXIMIZE);
  ShowWindow(window, SW_MINIMIZE);
  WINDOWPLACEMENT placement;
  GetWindowPlacement(window, &placement);
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
  // The flag remembers that the window was maximized when it was minimized; it decides what the
  // next restore leads to.
  EXPECT_EQ(placement.flags & WPF_RESTORETOMAXIMIZED, WPF_RESTORETOMAXIMIZED);
  ShowWindow(window, SW_RESTORE);
  EXPECT_TRUE(IsZoomed(window));
  // The first restore goes back to maximized and the second to the normal rectangle, so undoing
  // both steps takes two calls.
  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(window));
}

TEST_F(UserPlacementTest, MaximizeLimitsComeFromTheProcedure) {
  windows.handler = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_GETMINMAXINFO) {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMaxSize = POINT{400, 300};
      limits->ptMaxPosition = POINT{5, 45};
    }
    return std::nullopt;
  };
  ShowWindow(window, SW_MAXIMIZE);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.top, 45);
  // The left edge at 5 plus the procedure's width of 400, in place of the full width of the work
  // area.
  EXPECT_EQ(rect.right, 405);
}

TEST_F(UserPlacementTest, AMaximizedChildFillsItsParent) {
  HWND child = windows.Create(10, 10, 20, 20, window);
  ShowWindow(child, SW_MAXIMIZE);
  RECT client;
  GetClientRect(child, &client);
  // A child is maximized to its parent's 200 x 150 client area, not to the work area of the
  // screen.
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 150);
}

TEST_F(UserPlacementTest, ShowAndHideAnswerThePreviousVisibility) {
  EXPECT_TRUE(ShowWindow(window, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(window));
  // The return value is the visibility before the call, not success: a second hide answers FALSE
  // because the window was already hidden.
  EXPECT_FALSE(ShowWindow(window, SW_HIDE));
  EXPECT_FALSE(ShowWindow(window, SW_SHOWNA));
  EXPECT_TRUE(IsWindowVisible(window));
  // Three calls give two messages, since hiding a hidden window changes nothing and sends none.
  EXPECT_EQ(windows.Messages(window, {WM_SHOWWINDOW}), (std::vector<UINT>{WM_SHOWWINDOW, WM_SHOWWINDOW}));
}

TEST_F(UserPlacementTest, HidingAWindowWithTheFocusGivesTheFocusToItsParent) {
  HWND child = windows.Create(0, 0, 10, 10, window);
  SetFocus(child);
  ShowWindow(child, SW_HIDE);
  EXPECT_EQ(GetFocus(), window);
  HWND other = windows.Create(0, 0, 10, 10, nullptr);
  SetFocus(other);
  ShowWindow(other, SW_HIDE);
  // A top-level window has no parent to pass the focus to, so it goes to nobody, even though
  // `window` is still visible.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(UserPlacementTest, ZOrderPutsNewAndRaisedWindowsOnTopAndKeepsTopmostAbove) {
  HWND second = windows.Create(0, 0, 10, 10);
  HWND topmost = windows.Create(0, 0, 10, 10, nullptr, WS_VISIBLE, nullptr, WS_EX_TOPMOST);
  // Created after the topmost window, yet placed below it: a new ordinary window goes to the top
  // of the ordinary ones only.
  HWND third = windows.Create(0, 0, 10, 10);

  EXPECT_EQ(GetWindow(third, GW_HWNDFIRST), topmost);
  EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), third);
  EXPECT_EQ(GetWindow(third, GW_HWNDNEXT), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), window);
  EXPECT_EQ(GetWindow(window, GW_HWNDNEXT), nullptr);

  BringWindowToTop(window);
  // Raising an ordinary window stops directly under the topmost one.
  EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), window);
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(window, GW_HWNDLAST), window);
  // A window given as insert-after ends up directly above the moved one, so `second` follows
  // `third`.
  SetWindowPos(second, third, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(third, GW_HWNDNEXT), second);
  SetWindowPos(topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindowLongPtrW(topmost, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // Losing the topmost style does not lower the window: it becomes the first of the ordinary
  // windows and still has nothing above it.
  EXPECT_EQ(GetWindow(topmost, GW_HWNDPREV), nullptr);
}

TEST_F(UserPlacementTest, RelativesFollowParentsAndOwners) {
  HWND child = windows.Create(10, 20, 30, 40, window);
  HWND popup = windows.Create(0, 0, 5, 5, nullptr);
  // For a top-level window this index sets the owner, not a parent, so the popup does not become a
  // child of `window`.
  SetWindowLongPtrW(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window));

  EXPECT_EQ(GetParent(child), window);
  EXPECT_EQ(GetParent(popup), window);  // a popup's owner
  EXPECT_EQ(GetWindow(popup, GW_OWNER), window);
  // The popup is owned by `window` but is not among its children, so the first child is the real
  // one.
  EXPECT_EQ(GetWindow(window, GW_CHILD), child);
  EXPECT_EQ(GetParent(window), nullptr);
  EXPECT_TRUE(IsChild(window, child));
  EXPECT_FALSE(IsChild(child, window));
  EXPECT_EQ(GetAncestor(child, GA_ROOT), window);
  // GA_ROOTOWNER follows owners as well as parents, which leads from the popup to its owner.
  EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), window);
}

TEST_F(UserPlacementTest, SetParentMovesAWindowAndRefusesCycles) {
  HWND other = windows.Create(500, 0, 100, 100);
  HWND child = windows.Create(10, 20, 30, 40, window);
  // SetParent answers the previous parent, so null can mean either a refusal or a window that had
  // none.
  EXPECT_EQ(SetParent(child, other), window);
  EXPECT_EQ(GetParent(child), other);
  EXPECT_EQ(GetWindow(window, GW_CHILD), nullptr);
  POINT origin{0, 0};
  ClientToScreen(child, &origin);
  // The child keeps its offset of 10 but now counts it from the new parent at 500.
  EXPECT_EQ(origin.x, 510);

  EXPECT_EQ(SetParent(other, child), nullptr);  // a window cannot go inside its own child
  EXPECT_EQ(SetParent(child, child), nullptr);
  // A null answer alone would not prove the refusal, because `other` had no parent before; reading
  // the parent shows that nothing changed.
  EXPECT_EQ(GetParent(other), nullptr);
}

TEST_F(UserPlacementTest, CoordinatesMapThroughTheParentChain) {
  HWND child = windows.Create(10, 20, 50, 50, window);
  HWND grandchild = windows.Create(1, 2, 5, 5, child);

  POINT point{0, 0};
  ClientToScreen(grandchild, &point);
  // Offsets add up along the chain: 100 + 10 + 1 = 111 across and 50 + 20 + 2 = 72 down.
  EXPECT_EQ(point.x, 111);
  EXPECT_EQ(point.y, 72);
  ScreenToClient(child, &point);
  // The child's client area starts at (110, 70) on the screen, so what is left is the grandchild's
  // own offset.
  EXPECT_EQ(point.x, 1);
  EXPECT_EQ(point.y, 2);

  POINT corners[2] = {{0, 0}, {5, 5}};
  // The answer packs the shift that was applied, 10 + 1 across and 20 + 2 down, and the same shift
  // takes the corner at 5 to 16.
  EXPECT_EQ(MapWindowPoints(grandchild, window, corners, 2), MAKELONG(11, 22));
  EXPECT_EQ(corners[1].x, 16);
  RECT rect;
  GetWindowRect(grandchild, &rect);
  EXPECT_EQ(rect.left, 111);
  EXPECT_EQ(rect.right, 116);
  EXPECT_EQ(MapWindowPoints(UnknownWindow(0x999), nullptr, corners, 2), 0);
  // An answer of 0 could also be a shift of nothing, so the last error is what tells the failure
  // apart.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(UserPlacementTest, WindowFromPointFindsTheDeepestVisibleEnabledWindow) {
  HWND child = windows.Create(10, 10, 100, 100, window);
  HWND grandchild = windows.Create(10, 10, 20, 20, child);
  HWND hidden = windows.Create(50, 50, 20, 20, child, 0);
  HWND disabled = windows.Create(80, 10, 20, 20, child, WS_VISIBLE | WS_DISABLED);
  HWND above = windows.Create(400, 50, 100, 100);
  // It overlaps `above` from x = 450 to 500, so the point (460, 60) tells which of the two wins.
  HWND topmost = windows.Create(450, 50, 100, 100, nullptr, WS_VISIBLE, nullptr, WS_EX_TOPMOST);
  (void)hidden;
  (void)disabled;

  struct Case {
    POINT point;
    HWND expected;
  };
  // The last two points show that the right edge is exclusive: the window covers x from 100 to
  // 299, so 299 hits it and 300 misses.
  const Case cases[] = {
      {{125, 75}, grandchild},  // 100 + 10 + 10 + 5
      {{165, 115}, child},      // over the hidden window
      {{195, 75}, child},       // over the disabled window: its parent answers
      {{105, 55}, window},      {{420, 60}, above},    {{460, 60}, topmost},
      {{50, 10}, nullptr},      {{299, 199}, window},  {{300, 199}, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowFromPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
  }
}

TEST_F(UserPlacementTest, PlacementReportsTheNormalRectangleInWorkspaceCoordinates) {
  ShowWindow(window, SW_MAXIMIZE);
  WINDOWPLACEMENT placement;
  ASSERT_TRUE(GetWindowPlacement(window, &placement));
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  EXPECT_EQ(placement.rcNormalPosition.left, 100);
  EXPECT_EQ(placement.rcNormalPosition.top, 10);  // 50 on the screen, below a work area at 40

  // The way back adds the work area's top again: 0 becomes 40 on the screen and 60 becomes 100.
  // The left edge needs no shift because the work area starts at 0.
  placement.rcNormalPosition = RECT{0, 0, 50, 60};
  placement.showCmd = SW_SHOWNORMAL;
  ASSERT_TRUE(SetWindowPlacement(window, &placement));
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(rect.bottom, 100);
}

TEST_F(UserPlacementTest, ScreenMetricsAndParametersFollowTheConfiguredScreen) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CYCURSOR), 32);
  // An unknown metric answers 0 rather than failing in some other way.
  EXPECT_EQ(GetSystemMetrics(9999), 0);
  RECT area;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area.top, 40);
  EXPECT_EQ(area.bottom, 728);
  BOOL full = FALSE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
  EXPECT_TRUE(full);
  // Setting passes the new value in the second argument, where reading writes through the pointer;
  // that is why the pointer may be null here.
  SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
  EXPECT_FALSE(full);
  // A query with nowhere to write its answer fails, and so does an unknown action.
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfoW(0x9999, 0, &area, 0));
}

TEST_F(UserPlacementTest, EnablingAnswersThePreviousStateAndDisablingDropsFocusAndCapture) {
  SetFocus(window);
  SetCapture(window);
  // The return value says whether the window was disabled before the call, so the first call
  // answers FALSE and the later enabling answers TRUE.
  EXPECT_FALSE(EnableWindow(window, FALSE));
  EXPECT_FALSE(IsWindowEnabled(window));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(SetFocus(window), nullptr);  // a disabled window takes no focus
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(EnableWindow(window, TRUE));
  EXPECT_EQ(windows.Messages(window, {WM_ENABLE}), (std::vector<UINT>{WM_ENABLE, WM_ENABLE}));
}

// Turning a rectangle into text lets one EXPECT_EQ compare the four edges and print both
// rectangles when they differ.
std::string Text(const RECT& rc) {
  return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom) + ")";
}

// A window keeps the place it is given, however far out, and its size (a top-level window's up
// to the screen's, 1024 x 768 here): the far edges, the client size and the screen rectangle of
// a child are summed wide and stop at the ends of the int range instead of wrapping, and a
// negative size is none.
TEST_F(UserPlacementTest, PlacesAndSizesAtTheEndsOfTheIntRangeAreKeptWithoutWrapping) {
  struct Case {
    const char* what;
    int x, y, cx, cy;
    RECT rect;    // in the parent's client coordinates
    RECT client;
  };
  // Rectangles are given as edges, so the sums show: INT_MIN + INT_MAX is -1, which fits, while
  // INT_MAX - 10 + 100 stops at INT_MAX and leaves a width of 10. At the far corner nothing is
  // left, so the client area is empty, as it is for a negative size.
  const Case cases[] = {
      {"the far corner with the largest size", INT_MAX, INT_MAX, INT_MAX, INT_MAX, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {}},
      {"from the minimum as far as the range goes", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {INT_MIN, INT_MIN, -1, -1},
       {0, 0, INT_MAX, INT_MAX}},
      {"the largest size at the origin", 0, 0, INT_MAX, INT_MAX, {0, 0, INT_MAX, INT_MAX}, {0, 0, INT_MAX, INT_MAX}},
      {"a size cut where the range ends", INT_MAX - 10, 5, 100, 100, {INT_MAX - 10, 5, INT_MAX, 105}, {0, 0, 10, 100}},
      {"the smallest sizes", 60, 40, INT_MIN, INT_MIN, {60, 40, 60, 40}, {}},
  };
  HWND child = windows.Create(10, 20, 50, 50, window);
  for (const Case& c : cases) {
    // Each case runs through both functions in turn. The second call asks for the place the child
    // already has, so it also shows that repeating an extreme request does not drift.
    for (const bool moved : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (moved ? ", MoveWindow" : ", SetWindowPos"));
      if (moved) {
        ASSERT_TRUE(MoveWindow(child, c.x, c.y, c.cx, c.cy, TRUE));
      } else {
        ASSERT_TRUE(SetWindowPos(child, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE));
      }
      driver.pump_until_idle();
      RECT client{};
      GetClientRect(child, &client);
      EXPECT_EQ(Text(client), Text(c.client));
      // The parent lies at (100, 50) on the screen: the child's screen rectangle is its own
      // moved there, stopped where the range ends.
      const auto shifted = [](LONG edge, int by) {
        // The sum is made in long long because adding 100 to an edge near INT_MAX would overflow
        // LONG. Only the upper end needs a stop, since both offsets are positive and INT_MIN + 100
        // fits.
        return static_cast<LONG>(std::min<long long>(static_cast<long long>(edge) + by, INT_MAX));
      };
      RECT screen{};
      GetWindowRect(child, &screen);
      EXPECT_EQ(Text(screen), Text(RECT{shifted(c.rect.left, 100), shifted(c.rect.top, 50), shifted(c.rect.right, 100),
                                        shifted(c.rect.bottom, 50)}));
    }
  }
  // The window at the top keeps its place and is held to the screen's size.
  ASSERT_TRUE(MoveWindow(window, INT_MIN, INT_MAX, INT_MAX, INT_MAX, TRUE));
  RECT rect{};
  GetWindowRect(window, &rect);
  // The width is held to 1024, so the right edge is INT_MIN + 1024; the bottom would be INT_MAX +
  // 768 and stops at INT_MAX.
  EXPECT_EQ(Text(rect), Text(RECT{INT_MIN, INT_MAX, INT_MIN + 1024, INT_MAX}));
}

// However a top-level or a layered window is asked to be larger than the screen (1024 x 768
// here), where it is made or moved or becomes one, it is held to the screen's size: its
// rectangle, what its procedure is told and the screen image its pixels live in. A plain child
// keeps any size, as a window system does not hold child windows, and its screen image keeps
// no more than its top-level window shows (200 x 150 here). Asked for the whole int range,
// either would otherwise take a gigabyte of pixels at its first paint.
TEST_F(UserPlacementTest, ATopLevelWindowIsHeldToTheScreenAndAChildsPixelsToItsTopLevelWindow) {
  HWND child = windows.Create(10, 10, 50, 50, window);
  const auto huge = [](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    // Stands in for a procedure that asks for more than the screen when it is maximized; only the
    // last case installs it.
    if (msg == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxSize = POINT{INT_MAX, INT_MAX};
    return std::nullopt;
  };
  // A child of 2000 x 2000, made fresh, that then becomes another kind of window.
  const auto bigChild = [&] {
    // A new window is made each time because the callers change its kind; the shared `child` must
    // stay a plain child for the other cases.
    const HWND made = windows.Create(10, 10, 50, 50, window);
    SetWindowPos(made, nullptr, 0, 0, 2000, 2000, SWP_NOMOVE | SWP_NOZORDER);
    return made;
  };
  struct Case {
    const char* what;
    // Returns the window to inspect, which may be a new one, the shared child or the top-level
    // window; the checks below the table work on whatever it answers.
    std::function<HWND()> act;  // the window it made or moved
    // The client size expected after the act, next to the size of the pixel image behind it; the
    // two differ only for plain children.
    SIZE size;
    SIZE image;
  };
  // The image is cut on each axis by itself: a plain child of 1 << 24 x 20 in the 200 x 150 window
  // keeps its size but has an image of 200 x 20. A layered child follows the top-level rule
  // instead and becomes 1024 x 20 in both.
  const Case cases[] = {
      {"made at the top", [&] { return windows.Create(0, 0, INT_MAX, INT_MAX); }, {1024, 768}, {1024, 768}},
      {"made as a child", [&] { return windows.Create(-5, 7, INT_MAX, 2000, window); }, {INT_MAX, 2000}, {200, 150}},
      {"made as large as the screen", [&] { return windows.Create(3, 3, 1024, 768); }, {1024, 768}, {1024, 768}},
      {"made wide and low", [&] { return windows.Create(3, 3, 1 << 24, 20, window); }, {1 << 24, 20}, {200, 20}},
      {"made as a layered child", [&] { return windows.Create(3, 3, INT_MAX, 20, window, WS_VISIBLE, nullptr, WS_EX_LAYERED); },
       {1024, 20}, {1024, 20}},
      {"moved", [&] { MoveWindow(window, 0, 0, INT_MAX, 500, TRUE); return window; }, {1024, 500}, {1024, 500}},
      {"sized", [&] { SetWindowPos(child, nullptr, 0, 0, 2000, 2000, SWP_NOMOVE | SWP_NOZORDER); return child; },
       {2000, 2000}, {200, 150}},
      {"a child made layered",
       [&] {
         const HWND made = bigChild();
         // No size is asked for after this: taking on the layered style is itself what cuts the
         // 2000 x 2000 child down to 1024 x 768.
         SetWindowLongW(made, GWL_EXSTYLE, static_cast<LONG>(WS_EX_LAYERED));
         return made;
       },
       {1024, 768}, {1024, 768}},
      {"a child made a top-level window",
       [&] {
         const HWND made = bigChild();
         // Leaving its parent makes the child a top-level window, and that change alone brings it
         // under the screen's limit.
         SetParent(made, nullptr);
         return made;
       },
       {1024, 768}, {1024, 768}},
      {"placed",
       [&] {
         WINDOWPLACEMENT placement{};
         placement.length = sizeof(placement);
         placement.showCmd = SW_SHOWNORMAL;
         placement.rcNormalPosition = RECT{0, 0, INT_MAX, INT_MAX};
         SetWindowPlacement(window, &placement);
         return window;
       },
       {1024, 768}, {1024, 768}},
      {"maximized beyond the screen",
       [&] {
         windows.handler = huge;
         ShowWindow(window, SW_MAXIMIZE);
         // The handler refers to this act only, so it is removed before returning; left in place
         // it would answer later size questions too.
         windows.handler = nullptr;
         return window;
       },
       {1024, 768}, {1024, 768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings the shared windows back to a known state, since earlier cases resize them. The 200 x
    // 150 size matters most: the images expected for plain children are cut to it.
    ShowWindow(window, SW_RESTORE);
    MoveWindow(window, 100, 50, 200, 150, TRUE);
    MoveWindow(child, 10, 10, 50, 50, TRUE);
    // Clearing after the reset leaves only the sizes sent by the act itself, so the last WM_SIZE
    // below cannot come from the preparation.
    windows.Clear();
    const HWND hwnd = c.act();
    ASSERT_NE(hwnd, nullptr);
    driver.pump_until_idle();
    RECT rect{};
    GetClientRect(hwnd, &rect);
    ASSERT_EQ(rect.right, c.size.cx);
    ASSERT_EQ(rect.bottom, c.size.cy);
    const std::vector<SeenMessage> sizes = windows.Of(WM_SIZE, hwnd);
    ASSERT_FALSE(sizes.empty());
    // MAKELPARAM keeps 16 bits of each number, so a width of 1 << 24 is compared as 0 and INT_MAX
    // as 65535. The full values are covered by the client rectangle above.
    EXPECT_EQ(sizes.back().lParam, MAKELPARAM(c.size.cx, c.size.cy));
    BitmapSurface image{};
    ASSERT_TRUE(headless::GetWindowSurface(hwnd, &image));
    EXPECT_EQ(image.width, c.image.cx);
    EXPECT_EQ(image.height, c.image.cy);
  }
  // The hold follows the screen: on a larger one the same window grows, and so do the pixels
  // its child keeps.
  driver.set_screen_size(2048, 1536);
  ASSERT_TRUE(MoveWindow(window, 0, 0, INT_MAX, INT_MAX, TRUE));
  ASSERT_TRUE(MoveWindow(child, 0, 0, INT_MAX, INT_MAX, TRUE));
  RECT rect{};
  GetClientRect(window, &rect);
  EXPECT_EQ(Text(rect), Text(RECT{0, 0, 2048, 1536}));
  BitmapSurface image{};
  ASSERT_TRUE(headless::GetWindowSurface(child, &image));
  // The child itself spans the int range from the origin, so its image is limited only by the
  // top-level window, which now fills the larger screen.
  EXPECT_EQ(image.width, 2048);
  EXPECT_EQ(image.height, 1536);
}

// The point and rectangle helpers sum a host's numbers wide and stop at the ends of the int
// range: a window far out converts a point near the other end without wrapping it over.
TEST_F(UserPlacementTest, PointAndRectangleHelpersStopAtTheEndsOfTheIntRange) {
  // The two windows lie near opposite corners of the int range, so an offset between them is far
  // larger than an int can hold.
  ASSERT_TRUE(MoveWindow(window, INT_MAX - 10, INT_MIN + 10, 100, 100, TRUE));
  HWND other = windows.Create(INT_MIN + 10, INT_MAX - 10, 100, 100);
  struct Case {
    const char* what;
    // Wraps the different functions in one shape, so one loop can run them; the point is changed
    // in place.
    std::function<BOOL(POINT*)> convert;
    POINT from;
    POINT to;
  };
  // To the screen, INT_MAX - 10 + 100 stops at INT_MAX and INT_MIN + 10 - 100 at INT_MIN. Where
  // the result fits it is exact: INT_MAX - (INT_MAX - 10) = 10. MapWindowPoints answers a packed
  // shift instead of a BOOL, so its rows only test it for nonzero.
  const Case cases[] = {
      {"to the screen", [&](POINT* p) { return ClientToScreen(window, p); }, {100, -100}, {INT_MAX, INT_MIN}},
      {"to the screen, the origin", [&](POINT* p) { return ClientToScreen(window, p); }, {0, 0},
       {INT_MAX - 10, INT_MIN + 10}},
      {"to the screen, the far ends", [&](POINT* p) { return ClientToScreen(other, p); }, {INT_MIN, INT_MAX},
       {INT_MIN, INT_MAX}},
      {"to the client", [&](POINT* p) { return ScreenToClient(window, p); }, {INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}},
      {"to the client, inside", [&](POINT* p) { return ScreenToClient(window, p); }, {INT_MAX, INT_MIN + 20}, {10, 10}},
      {"between windows", [&](POINT* p) { return MapWindowPoints(window, other, p, 1) != 0 ? TRUE : FALSE; }, {5, 5},
       {INT_MAX, INT_MIN}},
      {"between windows, back", [&](POINT* p) { return MapWindowPoints(other, window, p, 1) != 0 ? TRUE : FALSE; },
       {5, 5}, {INT_MIN, INT_MAX}},
      {"to the screen through the map", [&](POINT* p) { return MapWindowPoints(window, nullptr, p, 1) != 0 ? TRUE : FALSE; },
       {100, -100}, {INT_MAX, INT_MIN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    POINT point = c.from;
    EXPECT_TRUE(c.convert(&point));
    EXPECT_EQ(point.x, c.to.x);
    EXPECT_EQ(point.y, c.to.y);
  }

  struct Inflation {
    RECT rect;
    int dx, dy;
    RECT result;
  };
  // Left and top move by minus the amount, right and bottom by plus. With INT_MIN the left edge
  // would be 2147483648 and stops at INT_MAX, while the right becomes INT_MIN + 10; the inverted
  // rectangle is kept as it is. The last row is the ordinary case: -2 shrinks -4..4 to -2..2, and
  // 1 grows it to -5..5.
  const Inflation inflations[] = {
      {{INT_MIN + 1, INT_MIN + 1, INT_MAX - 1, INT_MAX - 1}, 5, 5, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
      {{0, 0, 10, 10}, INT_MIN, INT_MIN, {INT_MAX, INT_MAX, INT_MIN + 10, INT_MIN + 10}},
      {{0, 0, 10, 10}, INT_MAX, -3, {-INT_MAX, 3, INT_MAX, 7}},
      {{-4, -4, 4, 4}, -2, 1, {-2, -5, 2, 5}},
  };
  for (const Inflation& c : inflations) {
    SCOPED_TRACE(Text(c.rect) + " by " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    // The table is const and InflateRect writes in place, so it works on a copy and the trace
    // above can still print the original.
    RECT rect = c.rect;
    EXPECT_TRUE(InflateRect(&rect, c.dx, c.dy));
    EXPECT_EQ(Text(rect), Text(c.result));
  }
}

}  // namespace
}  // namespace OrvicTest
