// Timers on the virtual clock: due times, coalescing, elapse limits, killing and timer
// procedures.
#include <gtest/gtest.h>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Tests of window and thread timers on a clock that moves only when a test moves it. Advancing the
// clock makes timers due, and pumping then delivers them to a recording window or a timer
// procedure, so a test can act between the two steps. The fixture's tests start with an idle queue
// and an empty record, and most compare the recorded WM_TIMER times with due times worked out from
// zero.
class UserTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = windows.Create(0, 0, 100, 100);
    ASSERT_NE(window, nullptr);
    driver.pump_until_idle();
    windows.Clear();
  }

  std::vector<DWORD> TimerTimes(WPARAM id) const {
    std::vector<DWORD> times;
    for (const SeenMessage& seen : windows.Of(WM_TIMER, window)) {
      if (seen.wParam == id) times.push_back(seen.time);
    }
    return times;
  }

  // Declared before the windows, so the driver is constructed first and destroyed last.
  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND window = nullptr;
};

// The periods ending at 30, 60 and 90 all pass in one advance, yet they merge into a single
// message stamped 95.
TEST_F(UserTimerTest, AdvanceMarksDueAndOnePumpDeliversOneTimerMessage) {
  ASSERT_EQ(SetTimer(window, 7, 30, nullptr), 7u);

  driver.advance(95);
  EXPECT_TRUE(windows.Of(WM_TIMER).empty());  // advancing runs nothing
  driver.pump_until_idle();
  EXPECT_EQ(TimerTimes(7), (std::vector<DWORD>{95}));

  driver.advance(29);
  driver.pump_until_idle();
  EXPECT_EQ(TimerTimes(7).size(), 1u);  // next due at delivery + interval = 125
  driver.advance(1);
  driver.pump_until_idle();
  EXPECT_EQ(TimerTimes(7), (std::vector<DWORD>{95, 125}));
}

TEST_F(UserTimerTest, RunForAlternatesAdvanceAndPump) {
  SetTimer(window, 1, 30, nullptr);
  driver.run_for(100, 10);
  EXPECT_EQ(TimerTimes(1), (std::vector<DWORD>{30, 60, 90}));
}

struct ElapseCase {
  UINT elapse;
  DWORD firstDue;  // 0: refused
};

void PrintTo(const ElapseCase& c, std::ostream* os) { *os << "elapse " << c.elapse; }

class UserTimerElapseTest : public UserTimerTest, public ::testing::WithParamInterface<ElapseCase> {};

TEST_P(UserTimerElapseTest, ElapseIsRaisedToTheMinimumOrRefusedAboveTheMaximum) {
  const ElapseCase& c = GetParam();
  const UINT_PTR id = SetTimer(window, 3, c.elapse, nullptr);
  if (c.firstDue == 0) {
    EXPECT_EQ(id, 0u);
    return;
  }
  ASSERT_EQ(id, 3u);
  // Stopping one tick short pins the exact due time: for elapse 9, nothing at 9 and one message at
  // 10.
  driver.advance(c.firstDue - 1);
  driver.pump_until_idle();
  EXPECT_TRUE(TimerTimes(3).empty());
  driver.advance(1);
  driver.pump_until_idle();
  EXPECT_EQ(TimerTimes(3), (std::vector<DWORD>{c.firstDue}));
}

// 0 and 9 are raised to 10, 0x7FFFFFFF is the largest elapse accepted, and 0x80000000 is the first
// refused.
INSTANTIATE_TEST_SUITE_P(Elapses, UserTimerElapseTest,
                         ::testing::Values(ElapseCase{0, 10}, ElapseCase{9, 10}, ElapseCase{10, 10},
                                           ElapseCase{0x7FFFFFFF, 0x7FFFFFFF}, ElapseCase{0x80000000u, 0},
                                           ElapseCase{0xFFFFFFFFu, 0}));

TEST_F(UserTimerTest, BadWindowsGetNoTimer) {
  EXPECT_EQ(SetTimer(UnknownWindow(0x12340), 1, 10, nullptr), 0u);
  HWND doomed = windows.Create(0, 0, 10, 10);
  DestroyWindow(doomed);
  EXPECT_EQ(SetTimer(doomed, 1, 10, nullptr), 0u);
}

TEST_F(UserTimerTest, AKilledTimersPendingMessageIsDropped) {
  SetTimer(window, 5, 20, nullptr);
  driver.advance(50);
  // The timer is already due here but not yet delivered, so the kill must come before the pump.
  EXPECT_TRUE(KillTimer(window, 5));
  driver.pump_until_idle();
  EXPECT_TRUE(windows.Of(WM_TIMER).empty());
  EXPECT_FALSE(KillTimer(window, 5));
}

TEST_F(UserTimerTest, SettingATimerAgainRestartsItWithTheNewElapse) {
  SetTimer(window, 2, 30, nullptr);
  driver.advance(20);
  SetTimer(window, 2, 50, nullptr);
  // The second call at 20 replaces the due time 30 with 20 + 50 = 70; the next, 120, falls on the
  // run's last step.
  driver.run_for(100, 10);
  EXPECT_EQ(TimerTimes(2), (std::vector<DWORD>{70, 120}));
}

TEST_F(UserTimerTest, TheEarliestDueTimerComesFirst) {
  SetTimer(window, 1, 40, nullptr);
  SetTimer(window, 2, 20, nullptr);
  // Both timers are due by 40, so the order follows their due times, 20 before 40, and not the
  // order they were set in.
  driver.advance(40);
  driver.pump_until_idle();
  const auto timers = windows.Of(WM_TIMER, window);
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_EQ(timers[0].wParam, 2u);
  EXPECT_EQ(timers[1].wParam, 1u);
}

TEST(UserTimerWrapTest, TimersRunAcrossTheClockWrap) {
  // The clock starts 16 ticks before the wrap, so the due time is 30 - 16 = 14, numerically below
  // the start.
  HeadlessDriver nearWrap(0xFFFFFFF0u);
  CRecordingWindows recorder(L"UserTimerWrap");
  HWND hwnd = recorder.Create(0, 0, 10, 10);
  SetTimer(hwnd, 1, 30, nullptr);
  nearWrap.advance(29);
  nearWrap.pump_until_idle();
  EXPECT_TRUE(recorder.Of(WM_TIMER).empty());
  nearWrap.advance(1);
  nearWrap.pump_until_idle();
  EXPECT_EQ(recorder.Of(WM_TIMER).size(), 1u);
  EXPECT_EQ(nearWrap.now(), 14u);
}

// Globals, because a plain function pointer carries no state; each test that checks the count
// resets it first.
int g_timerProcCalls = 0;
UINT_PTR g_timerProcId = 0;

void CountingTimerProc(HWND, UINT msg, UINT_PTR id, DWORD) {
  if (msg == WM_TIMER) ++g_timerProcCalls;
  g_timerProcId = id;
}

TEST_F(UserTimerTest, AThreadTimerCallsItsProcedure) {
  g_timerProcCalls = 0;
  const UINT_PTR id = SetTimer(nullptr, 0, 20, &CountingTimerProc);
  ASSERT_NE(id, 0u);
  driver.advance(20);
  driver.pump_until_idle();
  EXPECT_EQ(g_timerProcCalls, 1);
  EXPECT_EQ(g_timerProcId, id);
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(UserTimerTest, AProcedureAddressPostedInAMessageIsNeverCalled) {
  g_timerProcCalls = 0;
  PostMessageW(window, WM_TIMER, 99, reinterpret_cast<LPARAM>(&CountingTimerProc));
  driver.pump_until_idle();
  EXPECT_EQ(g_timerProcCalls, 0);
  EXPECT_EQ(windows.Of(WM_TIMER, window).size(), 1u);  // it reaches the window as a plain message
}

TEST_F(UserTimerTest, DestroyingTheWindowEndsItsTimers) {
  HWND doomed = windows.Create(0, 0, 10, 10);
  SetTimer(doomed, 1, 10, nullptr);
  // The timer is due before its window goes, so neither this pending tick nor a later one may
  // arrive.
  driver.advance(10);
  DestroyWindow(doomed);
  windows.Clear();
  driver.run_for(50, 10);
  EXPECT_TRUE(windows.Of(WM_TIMER).empty());
}

}  // namespace
}  // namespace OrvicTest
