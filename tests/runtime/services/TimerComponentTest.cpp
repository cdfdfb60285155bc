// Timer components embedded in their owners, all served by the module's one timer manager.
// Every case leaves that manager idle (no owner, no host) as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/ComponentCatalogue.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/TimerComponent.h"
#include "runtime/services/TimerManager.h"
#include "runtime/services/WindowHost.h"
#include "support/DebugCapture.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingTimerSink.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingTimerSink;
using Call = RecordingTimerSink::Call;

// An object that wants timers, as the caret or the frame ticker is.
struct TimerOwner {
  // Ending the owner ends this component, which drops its timers and takes it off the manager's
  // list of owners. A TimerOwner going out of scope is therefore enough to leave the manager idle.
  TimerComponent timer;
  RecordingTimerSink sink;
};

// Answering FALSE to WM_NCCREATE makes window creation fail. A class registered with this
// procedure can thus exist while no window of it can be made.
LRESULT RefuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == plat::WM_NCCREATE) return FALSE;
  return plat::DefWindowProcW(window, message, wParam, lParam);
}

// One manager serves the whole process, so its id counter carries on from case to case and an
// owner left behind would disturb the next case.
TimerManager& Manager() { return TimerManager::Module(); }

// Both conditions are needed: a host whose window could not be made stays with the manager even
// though no owner is filed.
bool ManagerIsIdle() { return Manager().GetOwnerCount() == 0 && Manager().GetWindowHost() == nullptr; }

class TimerComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Hosts and timer tables live in module memory, which the shared services supply.
    OrvicTest::EnsureSharedServices();
    ASSERT_NE(plat::LoadLibraryW(Orvic::kFactoryModuleName), nullptr);
    ASSERT_TRUE(ManagerIsIdle()) << "an earlier case left the module's timer manager running";
  }
  // Runs after the locals of the case are gone, so owners on the stack have already left the
  // manager when it is checked.
  void TearDown() override { EXPECT_TRUE(ManagerIsIdle()); }

  void Run(DWORD ms) { m_driver.run_for(ms, 1); }

  // Starts the virtual clock at 500. The case with the refused window relies on this number for
  // its class name.
  OrvicTest::HeadlessDriver m_driver{500};
};

TEST_F(TimerComponentTest, IdsAreUniqueAcrossTheOwnersOfTheModule) {
  TimerOwner first;
  TimerOwner second;
  // Earlier cases in the same process have used up ids, so the expected ones are counted from the
  // manager's next id and not from 1.
  const std::uint32_t next = Manager().GetNextTimerId();
  EXPECT_EQ(first.timer.SetTimer(100, 1, &first.sink), next);
  EXPECT_EQ(second.timer.SetTimer(100, 2, &second.sink), next + 1);
  EXPECT_EQ(first.timer.SetTimer(100, 3, &first.sink), next + 2);
  EXPECT_EQ(first.timer.GetComponentId(), kTimerComponentId);
  EXPECT_EQ(first.timer.GetVersion(), 1);

  Run(100);
  EXPECT_EQ(first.sink.calls, (std::vector<Call>{{next, 1}, {next + 2, 3}}));
  EXPECT_EQ(second.sink.calls, (std::vector<Call>{{next + 1, 2}}));
}

TEST_F(TimerComponentTest, TheOperationsWorkOnTheComponentsOwnTimersOnly) {
  TimerOwner first;
  TimerOwner second;
  const std::uint32_t id = first.timer.SetTimer(100, 0, &first.sink);
  second.timer.SetTimer(1000, 0, &second.sink);
  // The id belongs to the first owner, so the second gets 0 and nothing changes.
  EXPECT_EQ(second.timer.ResetTimer(id, 10), 0);
  second.timer.KillTimer(id);
  second.timer.KillAllTimers();
  // Tells the outcomes apart: a kill that worked would give no call in these 100 ms, a reset to 10
  // ms would give several, and an untouched timer gives one.
  Run(100);
  EXPECT_EQ(first.sink.calls.size(), 1u);
  // The owner's own reset answers 1 and starts a new period from now: silent for 299 ms, then due
  // at 300.
  EXPECT_EQ(first.timer.ResetTimer(id, 300), 1);
  Run(299);
  EXPECT_EQ(first.sink.calls.size(), 1u);
  Run(1);
  EXPECT_EQ(first.sink.calls.size(), 2u);
}

TEST_F(TimerComponentTest, TheHiddenWindowLastsWhileAnyOwnerIsFiled) {
  // Held by pointer so that each owner can be ended at a chosen moment.
  auto first = std::make_unique<TimerOwner>();
  auto second = std::make_unique<TimerOwner>();
  const std::uint32_t id = first->timer.SetTimer(100, 0, &first->sink);
  second->timer.SetTimer(100, 0, &second->sink);
  const HWND hidden = Manager().GetHiddenWindow();

  first->timer.KillTimer(id);
  EXPECT_TRUE(plat::IsWindow(hidden));
  second.reset();
  EXPECT_TRUE(plat::IsWindow(hidden));  // the first owner is still filed, without timers
  first.reset();
  EXPECT_FALSE(plat::IsWindow(hidden));
}

TEST_F(TimerComponentTest, UninitOfTheLastOwnerEndsTheWindowAndTheNextTimerMakesANewOne) {
  TimerOwner owner;
  const std::uint32_t id = owner.timer.SetTimer(100, 0, &owner.sink);
  const HWND hidden = Manager().GetHiddenWindow();
  owner.timer.KillTimer(id);
  EXPECT_TRUE(plat::IsWindow(hidden));
  owner.timer.Uninit();
  EXPECT_FALSE(plat::IsWindow(hidden));
  EXPECT_TRUE(ManagerIsIdle());

  const std::uint32_t next = owner.timer.SetTimer(100, 9, &owner.sink);
  // The id counter belongs to the manager and not to the window, so it goes on from the last id
  // although the window is new.
  EXPECT_EQ(next, id + 1);
  EXPECT_NE(Manager().GetHiddenWindow(), hidden);
  Run(100);
  EXPECT_EQ(owner.sink.calls, std::vector<Call>{Call(next, 9)});
  owner.timer.Uninit();
}

TEST_F(TimerComponentTest, ReleasingAnEmbeddedComponentDropsItsTimersAndKeepsItUsable) {
  TimerOwner owner;
  owner.timer.SetTimer(100, 0, &owner.sink);
  // The component is a member of its owner, so a release must not free its memory. It drops the
  // timers, which leaves the manager without owners, and the component can start timers again
  // afterwards.
  owner.timer.Release(1);
  EXPECT_TRUE(ManagerIsIdle());
  Run(200);
  EXPECT_TRUE(owner.sink.calls.empty());
  EXPECT_NE(owner.timer.SetTimer(100, 0, &owner.sink), 0u);
  Run(100);
  EXPECT_EQ(owner.sink.calls.size(), 1u);
}

TEST_F(TimerComponentTest, ASinkMayEndTheOwnerOfItsTimerFromInsideOnTimer) {
  auto* owner = new TimerOwner;
  // Kept outside the owner because the callback deletes the owner. A sink inside it would be
  // destroyed while its own function was still running.
  RecordingTimerSink sink;
  // The pointer is captured by reference so that the callback can clear it and the case can see
  // that the callback ran.
  sink.onTimer = [&owner](std::uint32_t, DWORD_PTR) {
    delete owner;
    owner = nullptr;
  };
  // Two timers with the same period fall due together. The first delivery deletes the owner, so
  // the manager has to notice that the second timer is gone before it uses it.
  owner->timer.SetTimer(50, 0, &sink);
  owner->timer.SetTimer(50, 0, &sink);
  const HWND hidden = Manager().GetHiddenWindow();
  Run(200);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(sink.calls.size(), 1u);  // the second timer died with its owner
  EXPECT_FALSE(plat::IsWindow(hidden));
}

TEST_F(TimerComponentTest, ASinkMayUninitItsOwnComponentFromInsideOnTimer) {
  TimerOwner owner;
  owner.sink.onTimer = [&owner](std::uint32_t, DWORD_PTR) { owner.timer.Uninit(); };
  owner.timer.SetTimer(50, 0, &owner.sink);
  // Long enough for four periods of 50 ms, so a single call shows that Uninit stopped the timer
  // from inside its own delivery.
  Run(200);
  EXPECT_EQ(owner.sink.calls.size(), 1u);
  EXPECT_TRUE(ManagerIsIdle());
}

TEST_F(TimerComponentTest, AFailedWindowBlocksEveryOwnerUntilItsHostIsReleased) {
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &RefuseCreation;
  // The hidden window's class is named after the clock, which stands at 500 here. Registering that
  // name first puts the refusing procedure in its place.
  wc.lpszClassName = L"ClassName500";
  ASSERT_NE(plat::RegisterClassW(&wc), 0);
  OrvicTest::DebugCapture debug;  // the error line is the window host's business

  auto first = std::make_unique<TimerOwner>();
  TimerOwner second;
  EXPECT_EQ(first->timer.SetTimer(100, 0, &first->sink), 0u);
  // At 501 the class name would be a different, working one. The second owner is still refused, so
  // it is the kept failed host that blocks it.
  m_driver.advance(1);
  EXPECT_EQ(second.timer.SetTimer(100, 0, &second.sink), 0u);
  EXPECT_NE(Manager().GetWindowHost(), nullptr);

  first.reset();  // no owner is filed: the failed host goes with it
  EXPECT_EQ(Manager().GetWindowHost(), nullptr);
  // With the failed host gone a new one is made, and at tick 501 it uses a name that nobody has
  // taken.
  EXPECT_NE(second.timer.SetTimer(100, 0, &second.sink), 0u);
  second.timer.Uninit();
}

TEST_F(TimerComponentTest, TheTimerComponentIsNeverRegistered) {
  const auto rows = Orvic::GetComponentCatalogue();
  // The component lives inside its owners and is not made by id, so no catalogue row may carry its
  // id.
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(),
                           [](const Orvic::CatalogueRow& row) { return row.componentId == kTimerComponentId; }));
  // The window host closes the table.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().componentId, kWindowHostId);
}

// ---------------------------------------------------------------------------------------
// The module's manager from load to unload, in a child process of its own: a fresh module
// whose first timer is the first of the module, and whose unload finds a timer running.
// ---------------------------------------------------------------------------------------

TEST(TimerModuleChild, DISABLED_FirstTimerThenUnloadWithItRunning) {
  // Skipped in a normal run and started by the case below in a process of its own. It does without
  // the fixture, whose check for an idle manager would fail with the timer left running.
  OrvicTest::EnsureSharedServices();
  ASSERT_NE(plat::LoadLibraryW(Orvic::kFactoryModuleName), nullptr);
  plat::SetVirtualClock(true, 0);
  // Left alive on purpose: its timer and the hidden window are still there at unload.
  auto* owner = new TimerOwner;
  const std::uint32_t id = owner->timer.SetTimer(100, 7, &owner->sink);
  // Moves the clock exactly one period on, so the timer falls due once. The due timers are then
  // marked and the message loop delivers them.
  plat::AdvanceVirtualClock(100);
  plat::headless::MarkDueTimers();
  plat::MSG msg;
  while (plat::PeekMessageW(&msg, nullptr, 0, 0, plat::PM_REMOVE)) plat::DispatchMessageW(&msg);
  // The parent case searches for this line word for word, so the two have to change together.
  std::printf("first=%u calls=%zu window=%d\n", id, owner->sink.calls.size(),
              plat::IsWindow(TimerManager::Module().GetHiddenWindow()) ? 1 : 0);
  // Flushed now, so the line reaches the pipe even if the unload that follows ends the process
  // badly.
  std::fflush(stdout);
}

TEST(TimerModule, TheModulesFirstTimerIsOneAndUnloadEndsARunningTimerCleanly) {
  // Resolved to a real path first: inside the shell that popen starts, /proc/self would mean
  // another process.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // Leak detection is off because the child leaves its owner alive on purpose. The quotes protect
  // spaces in the path, and standard error is merged so that sanitizer reports and error lines end
  // up in the searched output.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + self +
                              "' --gtest_filter=TimerModuleChild.DISABLED_FirstTimerThenUnloadWithItRunning"
                              " --gtest_also_run_disabled_tests 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char chunk[4096];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, and the exit code in it is valid only if the process ended by
  // itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  // In a fresh process the id counter is at its start, so the first timer gets 1. It was called
  // once, and the window still existed just before the unload.
  EXPECT_NE(output.find("first=1 calls=1 window=1\n"), std::string::npos) << output;
  // A filter that matches no test also exits with 0, so this line proves that the child case
  // really ran.
  EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
  // A sanitizer may print a report and let the process go on to a normal exit, so the text is
  // searched besides the exit code.
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
  EXPECT_EQ(output.find("AddressSanitizer"), std::string::npos) << output;
  EXPECT_EQ(output.find("Orvic[Error]"), std::string::npos) << output;
}

}  // namespace
