// Mouse tracking: one-shot hover after the hover time without movement, one-shot leave when
// the pointer leaves, cancelling and querying.
#include <gtest/gtest.h>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Checks the one-shot hover and leave notices of mouse tracking against a clock that the tests
// move themselves. The fixture's handler plays the dispatcher: the first move over the tracked
// window arms both notices, and a leave lets the next move arm them again. A test injects a move,
// advances the time if needed, pumps, and counts what the tracked window received. Tests that make
// a request of their own either replace the armed one or remove the handler first.
class UserHoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tracked = windows.Create(0, 0, 100, 100);
    other = windows.Create(200, 0, 100, 100);
    driver.pump_until_idle();
    windows.Clear();
    // As the message dispatcher does: arm hover and leave on a move when not armed yet.
    windows.handler = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Without the flag each move would make a new request, and a hover could come again after it
      // was already delivered.
      if (hwnd == tracked && msg == WM_MOUSEMOVE && !armed) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = tracked;
        // One tick is enough, so a single advance(1) brings the hover.
        track.dwHoverTime = 1;
        armed = _TrackMouseEvent(&track) != FALSE;
      }
      if (hwnd == tracked && msg == WM_MOUSELEAVE) armed = false;
      return std::nullopt;
    };
  }

  size_t Count(UINT message) const { return windows.Of(message, tracked).size(); }

  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND tracked = nullptr;
  HWND other = nullptr;
  // Cleared by a leave but not by a hover, so after a hover nothing is armed again until the
  // pointer has left.
  bool armed = false;
};

TEST_F(UserHoverTest, HoverComesOnceAfterTheHoverTimeWithoutMovement) {
  driver.mouse_move(50, 50);
  driver.pump_until_idle();
  // Pumping alone does not make the hover due; the clock has to be advanced.
  EXPECT_EQ(Count(WM_MOUSEHOVER), 0u);

  driver.advance(1);
  driver.pump_until_idle();
  ASSERT_EQ(Count(WM_MOUSEHOVER), 1u);
  EXPECT_EQ(WM_MOUSEHOVER, 673u);
  // The tracked window sits at the origin, so its own coordinates equal the pointer position.
  EXPECT_EQ(windows.Of(WM_MOUSEHOVER, tracked)[0].lParam, MAKELPARAM(50, 50));

  driver.run_for(50, 1);
  EXPECT_EQ(Count(WM_MOUSEHOVER), 1u);
}

TEST_F(UserHoverTest, MovementInsidePutsTheHoverOff) {
  driver.mouse_move(50, 50);
  driver.pump_until_idle();
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_HOVER;
  track.hwndTrack = tracked;
  // Replaces the hover time of 1 that the handler armed. The move after 8 restarts the wait, so 8
  // more is still short of 10, although 16 have passed in all; the last 2 complete it.
  track.dwHoverTime = 10;
  _TrackMouseEvent(&track);
  driver.advance(8);
  driver.mouse_move(51, 50);
  driver.pump_until_idle();
  driver.advance(8);
  driver.pump_until_idle();
  EXPECT_EQ(Count(WM_MOUSEHOVER), 0u);
  driver.advance(2);
  driver.pump_until_idle();
  EXPECT_EQ(Count(WM_MOUSEHOVER), 1u);
}

TEST_F(UserHoverTest, LeaveComesOnceWhenThePointerLeaves) {
  driver.mouse_move(50, 50);
  driver.pump_until_idle();
  driver.mouse_move(250, 50);
  // A second move outside must not bring a second leave.
  driver.mouse_move(260, 50);
  driver.pump_until_idle();
  EXPECT_EQ(Count(WM_MOUSELEAVE), 1u);
  EXPECT_EQ(WM_MOUSELEAVE, 675u);

  driver.mouse_move(50, 50);  // back in: the dispatcher arms again
  // Both moves wait for the same pump and must be delivered one by one: the first arms tracking,
  // the second ends it. Merged into one, they would leave the count at 1.
  driver.mouse_move(500, 500);
  driver.pump_until_idle();
  EXPECT_EQ(Count(WM_MOUSELEAVE), 2u);
}

// The capture takes the moves without hit testing, yet the pointer has still left the
// tracked window: the leave comes, and the window under the pointer is not asked.
TEST_F(UserHoverTest, LeaveComesWhileTheTrackedWindowHoldsTheCapture) {
  driver.mouse_move(50, 50);
  driver.pump_until_idle();
  ASSERT_TRUE(armed);
  SetCapture(tracked);
  windows.Clear();
  driver.mouse_move(250, 50);
  driver.pump_until_idle();
  EXPECT_EQ(Count(WM_MOUSELEAVE), 1u);
  ASSERT_EQ(Count(WM_MOUSEMOVE), 1u);
  EXPECT_EQ(windows.Of(WM_MOUSEMOVE, tracked)[0].lParam, MAKELPARAM(250, 50));
  EXPECT_TRUE(windows.Messages(other).empty());
  ReleaseCapture();
}

TEST_F(UserHoverTest, ArmingForLeaveOutsideTheWindowLeavesAtOnce) {
  // Keeps the fixture from arming, so the request below is the only one.
  windows.handler = nullptr;
  driver.mouse_move(250, 50);
  driver.pump_until_idle();
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = tracked;
  ASSERT_TRUE(_TrackMouseEvent(&track));
  // The leave is seen after a pump, without any further mouse movement.
  driver.pump_until_idle();
  EXPECT_EQ(Count(WM_MOUSELEAVE), 1u);
}

TEST_F(UserHoverTest, CancelDisarmsAndQueryReports) {
  windows.handler = nullptr;
  driver.mouse_move(50, 50);
  driver.pump_until_idle();
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_HOVER | TME_LEAVE;
  track.hwndTrack = tracked;
  track.dwHoverTime = HOVER_DEFAULT;
  ASSERT_TRUE(_TrackMouseEvent(&track));

  TRACKMOUSEEVENT query;
  // The same structure carries the question and the answer: TME_QUERY is overwritten with the
  // flags that are armed.
  query.dwFlags = TME_QUERY;
  ASSERT_TRUE(_TrackMouseEvent(&query));
  EXPECT_EQ(query.dwFlags, TME_HOVER | TME_LEAVE);
  EXPECT_EQ(query.hwndTrack, tracked);
  // The default is reported as the actual time, 400, not as the HOVER_DEFAULT constant.
  EXPECT_EQ(query.dwHoverTime, 400u);

  track.dwFlags = TME_CANCEL | TME_HOVER | TME_LEAVE;
  ASSERT_TRUE(_TrackMouseEvent(&track));
  // Leaving the window and then letting 1000 pass, more than the 400 hover time, would have set
  // off either notice had it still been armed.
  driver.mouse_move(250, 50);
  driver.run_for(1000, 100);
  EXPECT_EQ(Count(WM_MOUSEHOVER), 0u);
  EXPECT_EQ(Count(WM_MOUSELEAVE), 0u);
}

TEST_F(UserHoverTest, BadRequestsAreRefused) {
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = tracked;
  track.cbSize = 8;
  EXPECT_FALSE(_TrackMouseEvent(&track));
  // The right size is restored so that the unknown window is the only reason left for the refusal.
  track.cbSize = sizeof(TRACKMOUSEEVENT);
  track.hwndTrack = UnknownWindow(0x5550);
  EXPECT_FALSE(_TrackMouseEvent(&track));
  EXPECT_FALSE(_TrackMouseEvent(nullptr));
}

TEST_F(UserHoverTest, DestroyingTheTrackedWindowEndsTracking) {
  driver.mouse_move(50, 50);
  driver.pump_until_idle();
  DestroyWindow(tracked);
  // The pointer moves off where the window was and the hover time passes, yet a destroyed window
  // gets neither notice.
  driver.mouse_move(250, 50);
  driver.run_for(10, 1);
  EXPECT_EQ(Count(WM_MOUSELEAVE), 0u);
  EXPECT_EQ(Count(WM_MOUSEHOVER), 0u);
}

}  // namespace
}  // namespace OrvicTest
