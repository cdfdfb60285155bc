// The timer manager on the virtual clock. Each case makes a manager of its own, so ids count
// from 1 as they do for the module's manager after load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/TimerManager.h"
#include "runtime/trace/TraceContext.h"
#include "runtime/services/WindowHost.h"
#include "support/DebugCapture.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingTimerSink.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingTimerSink;
using Call = RecordingTimerSink::Call;

// The tick at which the virtual clock starts. The manager's hidden window gets a class named after
// the tick, which the blocked window case uses.
constexpr DWORD kStart = 1000;
// The smallest elapse above the platform's maximum, which the manager refuses.
constexpr std::uint32_t kRefusedElapse = plat::USER_TIMER_MAXIMUM + 1u;

bool ClassExists(const std::wstring& name) {
  plat::WNDCLASSW info;
  return plat::GetClassInfoW(plat::GetModuleHandleW(nullptr), name.c_str(), &info) != FALSE;
}

// Asks the window itself, so the cases need not build the class name from the tick.
std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  plat::GetClassNameW(window, name, 128);
  return name;
}

// A procedure that refuses to let any window of its class be made.
LRESULT RefuseManagerWindows(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == plat::WM_NCCREATE) return FALSE;
  return plat::DefWindowProcW(window, message, wParam, lParam);
}

// Managers are locals of the cases, so each starts with id 1 and ends before TearDown. What the
// cases do share is the loaded factory with its trace masks, and the process's window classes.
class TimerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Hosts and timer tables live in module memory, which the shared services supply.
    OrvicTest::EnsureSharedServices();
    ASSERT_NE(plat::LoadLibraryW(Orvic::kFactoryModuleName), nullptr);
    m_factory = Orvic::FindLoadedFactory();
    ASSERT_NE(m_factory, nullptr);
  }
  // The factory outlives the case, so the trace bit that one case switches on is cleared here for
  // the next.
  void TearDown() override { m_factory->SetTraceMasks(kWindowHostId, 0, 0); }

  // Takes the WM_TIMER messages that fall due within ms, delivering them at their times.
  void Run(DWORD ms) { m_driver.run_for(ms, 1); }

  // Owner keys: any distinct addresses serve.
  const int m_ownerA = 0;
  const int m_ownerB = 0;
  // Owners are passed as untyped addresses. These point at plain integers, so a manager that used
  // an owner as more than a key would fail here.
  const void* const A = &m_ownerA;
  const void* const B = &m_ownerB;

  IComponentFactory* m_factory = nullptr;
  OrvicTest::HeadlessDriver m_driver{kStart};
  RecordingTimerSink m_sink;
};

// ---------------------------------------------------------------------------------------
// Ids
// ---------------------------------------------------------------------------------------

TEST_F(TimerManagerTest, IdsStartAtOneAndCountEveryAttemptAcrossOwners) {
  TimerManager manager;
  EXPECT_EQ(manager.SetTimer(A, 100, 0, &m_sink), 1u);
  EXPECT_EQ(manager.SetTimer(B, 100, 0, &m_sink), 2u);
  // A refused elapse uses up its id.
  EXPECT_EQ(manager.SetTimer(A, kRefusedElapse, 0, &m_sink), 0u);
  // Ids 1 and 2 were given and 3 went to the refused attempt, so this one is 4.
  EXPECT_EQ(manager.SetTimer(B, 100, 0, &m_sink), 4u);
  // The refused timer used up an id but was not stored, so A still has one timer.
  EXPECT_EQ(manager.GetTimerCount(A), 1u);
  EXPECT_EQ(manager.GetTimerCount(B), 2u);
}

// ---------------------------------------------------------------------------------------
// Delivery
// ---------------------------------------------------------------------------------------

TEST_F(TimerManagerTest, EachSinkHearsOnlyItsOwnTimerWithItsPointerSizedParam) {
  TimerManager manager;
  RecordingTimerSink other;
  // The high bits are set, so a param cut to 32 bits anywhere on the way would no longer compare
  // equal on a 64-bit build.
  const DWORD_PTR wide = ~DWORD_PTR{0} - 5;  // every bit of the pointer-sized value counts
  const std::uint32_t fast = manager.SetTimer(A, 100, 11, &m_sink);
  const std::uint32_t slow = manager.SetTimer(A, 250, wide, &other);
  ASSERT_NE(fast, 0u);
  ASSERT_NE(slow, 0u);

  // In 500 ms the 100 ms timer falls due 5 times and the 250 ms timer twice, at 250 and at 500.
  Run(500);
  EXPECT_EQ(m_sink.calls, std::vector<Call>(5, Call{fast, 11}));
  EXPECT_EQ(other.calls, std::vector<Call>(2, Call{slow, wide}));
}

TEST_F(TimerManagerTest, ResettingOwnTimerRestartsItsPeriodWithTheNewElapse) {
  TimerManager manager;
  const std::uint32_t id = manager.SetTimer(A, 100, 0, &m_sink);
  Run(60);
  // Reset at 60 ms with a new elapse of 200, so the timer is due at 260. It stays silent up to
  // 259, which rules out both the old due time of 100 and one of 200 counted from the first start.
  EXPECT_EQ(manager.ResetTimer(A, id, 200), 1);
  Run(199);
  EXPECT_TRUE(m_sink.calls.empty());
  Run(1);
  EXPECT_EQ(m_sink.calls.size(), 1u);
}

TEST_F(TimerManagerTest, ResettingAnotherOwnersTimerAnswersZeroAndLeavesItAlone) {
  TimerManager manager;
  const std::uint32_t id = manager.SetTimer(A, 100, 0, &m_sink);
  // Three refusals: the wrong owner, an id that nobody has, and the right owner with an elapse
  // above the maximum.
  EXPECT_EQ(manager.ResetTimer(B, id, 10), 0);
  EXPECT_EQ(manager.ResetTimer(A, id + 1, 10), 0);
  EXPECT_EQ(manager.ResetTimer(A, id, kRefusedElapse), 0);
  // The timer still fires at 100 ms, so none of the refused resets changed its elapse or restarted
  // its period.
  Run(99);
  EXPECT_TRUE(m_sink.calls.empty());
  Run(1);
  EXPECT_EQ(m_sink.calls, std::vector<Call>{Call(id, 0)});
}

TEST_F(TimerManagerTest, ATimerMessageForAnIdNoOwnerHasIsIgnored) {
  TimerManager manager;
  const std::uint32_t killed = manager.SetTimer(A, 100, 0, &m_sink);
  // A live timer whose period is far too long to fall due here, so any call must come from a
  // posted message.
  const std::uint32_t kept = manager.SetTimer(A, 100000, 0, &m_sink);
  manager.KillTimer(A, killed);
  const HWND hidden = manager.GetHiddenWindow();

  // A killed id, one that was not given out, a value whose low 32 bits equal the live id, and 0,
  // the answer for failure. The third would reach the sink if the manager cut the message's id to
  // 32 bits before looking it up.
  const WPARAM ids[] = {killed, 999, (WPARAM{1} << 40) | kept, 0};
  for (const WPARAM id : ids) {
    ASSERT_TRUE(plat::PostMessageW(hidden, plat::WM_TIMER, id, 0));
    m_driver.pump_until_idle();
    EXPECT_TRUE(m_sink.calls.empty()) << id;
  }
  // The default procedure answers what the manager leaves alone.
  EXPECT_EQ(plat::SendMessageW(hidden, plat::WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(ClassOf(hidden).size()));
}

TEST_F(TimerManagerTest, ASinkMayEndTheHostFromInsideItsCall) {
  TimerManager manager;
  m_sink.onTimer = [&](std::uint32_t, DWORD_PTR) {
    // The order matters: the host is released only when no owner is filed, so the timers and their
    // owner have to go first. The manager is still inside the delivery when its window ends.
    manager.KillAllTimers(A);
    manager.ReleaseHostIfIdle();
  };
  manager.SetTimer(A, 50, 0, &m_sink);
  const HWND hidden = manager.GetHiddenWindow();
  // Four periods of 50 ms would fit, so one call shows that nothing was delivered after the host
  // ended.
  Run(200);
  EXPECT_EQ(m_sink.calls.size(), 1u);
  EXPECT_EQ(manager.GetWindowHost(), nullptr);
  EXPECT_FALSE(plat::IsWindow(hidden));
}

// ---------------------------------------------------------------------------------------
// The hidden window's life
// ---------------------------------------------------------------------------------------

TEST_F(TimerManagerTest, TheWindowStaysUntilTheLastOwnerIsGoneAndTheHostIsReleased) {
  TimerManager manager;
  EXPECT_EQ(manager.GetWindowHost(), nullptr);
  const std::uint32_t id = manager.SetTimer(A, 100, 0, &m_sink);
  const HWND hidden = manager.GetHiddenWindow();
  ASSERT_TRUE(plat::IsWindow(hidden));

  manager.KillTimer(A, id);
  Run(200);
  EXPECT_TRUE(m_sink.calls.empty());
  EXPECT_TRUE(manager.IsOwnerFiled(A));
  // Idle means that no owner is filed, not that no timer runs, so this call changes nothing while
  // A is filed.
  manager.ReleaseHostIfIdle();
  EXPECT_TRUE(plat::IsWindow(hidden));  // the owner is still filed, without timers

  manager.KillAllTimers(A);
  EXPECT_FALSE(manager.IsOwnerFiled(A));
  EXPECT_TRUE(plat::IsWindow(hidden));  // killing alone never ends the host
  manager.ReleaseHostIfIdle();
  EXPECT_EQ(manager.GetWindowHost(), nullptr);
  EXPECT_FALSE(plat::IsWindow(hidden));
  EXPECT_FALSE(ClassExists(ClassOf(hidden)));

  const std::uint32_t next = manager.SetTimer(B, 100, 3, &m_sink);
  // The counter stays with the manager when its host goes, so ids are not given twice.
  EXPECT_EQ(next, id + 1);
  EXPECT_NE(manager.GetHiddenWindow(), hidden);
  EXPECT_TRUE(plat::IsWindow(manager.GetHiddenWindow()));
  Run(100);
  EXPECT_EQ(m_sink.calls, std::vector<Call>{Call(next, 3)});
}

TEST_F(TimerManagerTest, AWindowThatCannotBeMadeBlocksTimersUntilItsHostIsReleased) {
  // Lets the window host's error line through to the debug output, where DebugCapture can pick it
  // up.
  m_factory->SetTraceMasks(kWindowHostId, TraceContext::kErrorBit, 0);
  // The clock has not moved since the start, so this is the class name the manager is about to
  // use, ClassName1000.
  const std::wstring blocked = L"ClassName" + std::to_wstring(kStart);
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &RefuseManagerWindows;
  wc.lpszClassName = blocked.c_str();
  ASSERT_NE(plat::RegisterClassW(&wc), 0);

  TimerManager manager;
  OrvicTest::DebugCapture debug;
  EXPECT_EQ(manager.SetTimer(A, 100, 0, &m_sink), 0u);
  const std::wstring line = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M33][Error]创建窗口失败\n";
  // Comparing the whole list checks the text and also that the failure was reported once.
  EXPECT_EQ(debug.lines(), std::vector<std::wstring>{line});
  EXPECT_NE(manager.GetWindowHost(), nullptr);

  // A later tick would name a class that works, but the failed host is not tried again.
  m_driver.advance(10);
  // Both attempts answer 0 but only the first wrote a line, so the second stopped at the kept host
  // without trying to make a window.
  EXPECT_EQ(manager.SetTimer(A, 100, 0, &m_sink), 0u);
  EXPECT_EQ(debug.lines().size(), 1u);
  // A failed start does not file its owner, which is why the manager counts as idle and can give
  // up the host below.
  EXPECT_FALSE(manager.IsOwnerFiled(A));

  manager.ReleaseHostIfIdle();
  EXPECT_EQ(manager.GetWindowHost(), nullptr);
  EXPECT_EQ(manager.SetTimer(A, 100, 0, &m_sink), 1u);  // failures before the id is taken use none up
  EXPECT_TRUE(ClassExists(blocked));  // a class of someone else's procedure is left alone
}

TEST_F(TimerManagerTest, EndingTheManagerStopsEveryTimerAndDestroysItsWindowAndClass) {
  HWND hidden = nullptr;
  std::wstring className;
  {
    // The inner scope ends the manager while both timers still run and nobody has killed them.
    TimerManager manager;
    manager.SetTimer(A, 100, 0, &m_sink);
    manager.SetTimer(B, 100, 0, &m_sink);
    hidden = manager.GetHiddenWindow();
    // The name is read while the window lives, because afterwards the window can no longer be
    // asked.
    className = ClassOf(hidden);
    // Shows that the class was there at first, so finding it missing later proves that the manager
    // removed it.
    ASSERT_TRUE(ClassExists(className));
  }
  EXPECT_FALSE(plat::IsWindow(hidden));
  EXPECT_FALSE(ClassExists(className));
  // Time for three periods of both timers, all of which must pass in silence.
  Run(300);
  EXPECT_TRUE(m_sink.calls.empty());
}

TEST_F(TimerManagerTest, AfterShutdownNoTimerStartsAndOwnersFindNothingToDo) {
  TimerManager manager;
  manager.SetTimer(A, 100, 0, &m_sink);
  const HWND hidden = manager.GetHiddenWindow();
  // Unlike ReleaseHostIfIdle, this ends the window although A is still filed, and it drops the
  // owners too.
  manager.Shutdown();
  EXPECT_FALSE(plat::IsWindow(hidden));
  EXPECT_EQ(manager.GetWindowHost(), nullptr);
  EXPECT_EQ(manager.GetHiddenWindow(), nullptr);
  EXPECT_EQ(manager.GetOwnerCount(), 0u);

  // Refused for good: the manager makes no new host after Shutdown. Owners that end later may
  // still call the two functions below, which find nothing to do.
  EXPECT_EQ(manager.SetTimer(A, 100, 0, &m_sink), 0u);
  manager.KillAllTimers(A);
  manager.ReleaseHostIfIdle();
  EXPECT_EQ(manager.GetWindowHost(), nullptr);
}

}  // namespace
