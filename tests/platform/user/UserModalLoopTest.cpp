// Message loops on the virtual clock: a nested GetMessageW loop moves time to its timers,
// ends on quit or on an empty thread message, and reports a loop that would wait forever.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Checks GetMessageW loops on the driver's virtual clock, where an empty queue moves time to the
// next timer instead of really waiting. Tests queue messages or timers, run the loop through
// RunModalLoop or by hand, then read the clock, the recorded messages and the stall reports. A
// loop that stays idle up to the cap is ended with WM_QUIT and a report. A test that wants such a
// stall calls expect_stalls(true) first, because a stall otherwise counts as a test failure.
class UserModalLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = windows.Create(0, 0, 100, 100);
    SetWindowTextW(window, L"Modal dialog");
    // Pumping and clearing here drops the messages of creating and naming the window, so later
    // counts hold only what the test itself causes.
    driver.pump_until_idle();
    windows.Clear();
  }

  // A dialog's modal loop: runs until `ended` is set after a message, or the loop is quit.
  BOOL RunModalLoop(const bool& ended) {
    MSG msg;
    BOOL got = FALSE;
    // GetMessageW answers 0 for WM_QUIT and -1 for an error, so comparing with 0 ends the loop on
    // both; testing for nonzero would spin on an error.
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      // The flag is a reference read after each dispatch, so a handler can set it while the loop
      // runs. It is noticed only once a message has been dispatched; then the last positive answer
      // is returned, not FALSE.
      if (ended) break;
    }
    return got;
  }

  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND window = nullptr;
};

TEST_F(UserModalLoopTest, ANestedLoopMovesTheClockToItsTimers) {
  bool ended = false;
  int ticks = 0;
  DWORD endedAt = 0;
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_USER) {
      SetTimer(hwnd, 1, 250, nullptr);
      // The loop runs inside the WM_USER handler, so this same handler is entered again for
      // WM_TIMER while the outer call is still on the stack.
      RunModalLoop(ended);
      endedAt = GetTickCount();
      return 0;
    }
    if (msg == WM_TIMER && ++ticks == 3) ended = true;
    return std::nullopt;
  };
  PostMessageW(window, WM_USER, 0, 0);

  driver.pump_until_idle();

  EXPECT_TRUE(ended);
  // Three ticks of 250 ms, at 250, 500 and 750; the loop ends straight after the third is
  // dispatched.
  EXPECT_EQ(endedAt, 750u);
  EXPECT_TRUE(driver.stall_reports().empty());
}

TEST_F(UserModalLoopTest, AnEmptyThreadMessageWakesTheLoop) {
  bool ended = false;
  SetTimer(window, 9, 100, nullptr);
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_TIMER) {
      KillTimer(hwnd, 9);
      ended = true;  // as EndModal does: flag, then an empty message so the loop looks again
      PostThreadMessageW(GetCurrentThreadId(), 0, 0, 0);
    }
    return std::nullopt;
  };
  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_TIMER);
  DispatchMessageW(&msg);
  // Only WM_QUIT makes GetMessageW answer FALSE, so message number 0 still answers TRUE and wakes
  // the loop. It is already waiting, which is why the clock stays at 100.
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.message, 0u);
  EXPECT_TRUE(ended);
  EXPECT_EQ(driver.now(), 100u);
}

TEST_F(UserModalLoopTest, QuitEndsTheLoopWithItsCode) {
  PostMessageW(window, WM_USER, 0, 0);
  PostQuitMessage(7);
  const bool never = false;
  // The posted message is delivered before the quit, although both are pending when the loop
  // starts: a quit is reported only once the posted messages are taken.
  EXPECT_EQ(RunModalLoop(never), FALSE);
  EXPECT_EQ(windows.Of(WM_USER).size(), 1u);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));  // the quit was taken once
}

TEST_F(UserModalLoopTest, ALoopWithNothingToWaitForReportsTheWindowAndTheTime) {
  driver.expect_stalls(true);
  SetFocus(window);
  MSG msg;
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  // No timer and no message exist, so the clock runs to the default cap and the call ends as if
  // the loop had been quit.
  EXPECT_EQ(driver.now(), 60000u);
  ASSERT_EQ(driver.stall_reports().size(), 1u);
  const std::wstring& report = driver.stall_reports()[0];
  EXPECT_NE(report.find(L"virtual time 60000 ms"), std::wstring::npos) << WideToUtf8(report);
  EXPECT_NE(report.find(L"\"Modal dialog\""), std::wstring::npos) << WideToUtf8(report);
}

TEST_F(UserModalLoopTest, ALoopKeptBusyOnlyByTimersStallsAtTheCap) {
  driver.expect_stalls(true);
  driver.set_stall_cap(5000);
  SetTimer(window, 1, 1000, nullptr);
  const bool never = false;
  EXPECT_EQ(RunModalLoop(never), FALSE);
  // Ticks fall at 1000, 2000, 3000, 4000 and 5000. The one due exactly at the cap is still
  // delivered before the stall ends the loop.
  EXPECT_EQ(windows.Of(WM_TIMER).size(), 5u);
  EXPECT_EQ(driver.now(), 5000u);
  EXPECT_EQ(driver.stall_reports().size(), 1u);
}

TEST_F(UserModalLoopTest, AStallFailsTheRunningTest) {
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // Without expect_stalls the stall is raised as a test failure. The reporter catches it into
    // `failures` only while in scope, so the checks after the block report to the real test again.
    MSG msg;
    GetMessageW(&msg, window, 0, 0);
  }
  ASSERT_EQ(failures.size(), 1);
  const std::string message = failures.GetTestPartResult(0).message();
  EXPECT_NE(message.find("GetMessageW stalled"), std::string::npos) << message;
  EXPECT_NE(message.find("Modal dialog"), std::string::npos) << message;
}

TEST_F(UserModalLoopTest, PostedMessagesGiveTheLoopAFreshAllowance) {
  driver.expect_stalls(true);
  driver.set_stall_cap(1000);
  int posts = 0;
  SetTimer(window, 1, 600, nullptr);
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_TIMER && posts < 3) {
      ++posts;
      PostMessageW(hwnd, WM_USER, 0, 0);  // real work: the idle allowance starts over
    }
    return std::nullopt;
  };
  const bool never = false;
  RunModalLoop(never);
  EXPECT_EQ(posts, 3);
  // The tick at 2400 posts nothing because `posts` is already 3, so the allowance still runs from
  // 1800 and ends at 2800, before the next tick at 3000.
  EXPECT_EQ(driver.now(), 2800u);  // three posts at 600, 1200, 1800; then 1,000 idle ms
}

}  // namespace
}  // namespace OrvicTest
