// The process clock: real or virtual milliseconds, local time, process and thread ids.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/Kernel.h"
#include "support/VirtualClock.h"

namespace {

using OrvicTest::VirtualClock;

// Checks the process clock in its two modes. While a VirtualClock object lives, the process runs
// on a virtual millisecond counter that moves through Advance or Sleep; without one, GetTickCount
// follows real time. The other tests pin local time and compare process and thread ids with those
// of the operating system. The virtual clock and the fixed local time are process-wide, so a test
// that sets one must undo it before it ends.
TEST(KernelClock, VirtualClockMovesOnlyWhenAdvancedAndWraps) {
  const struct {
    const char* name;
    DWORD start;
    std::vector<DWORD> steps;
    DWORD expected;
  } cases[] = {
      {"stands still", 1000, {}, 1000},
      {"adds steps", 0, {5, 10, 0, 20}, 35},
      {"wraps at 2^32", 0xFFFFFFF0u, {0x20}, 0x10},
      {"wraps exactly to zero", 0xFFFFFFFFu, {1}, 0},
      {"wraps over several steps", 0xFFFFFF00u, {0x80, 0x80, 0x80}, 0x80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built and destroyed once per case, which is why the check after the loop finds the real
    // clock again.
    VirtualClock clock(c.start);
    EXPECT_TRUE(plat::IsVirtualClock());
    EXPECT_EQ(plat::GetTickCount(), c.start);
    // Ticks are 32-bit and unsigned: 0xFFFFFFF0 + 0x20 leaves 0x10, and three steps of 0x80 from
    // 0xFFFFFF00 leave 0x80.
    for (const DWORD step : c.steps) clock.Advance(step);
    EXPECT_EQ(clock.Now(), c.expected);
    EXPECT_EQ(plat::GetTickCount(), c.expected);
  }
  EXPECT_FALSE(plat::IsVirtualClock());
}

TEST(KernelClock, SleepOnTheVirtualClockAdvancesIt) {
  VirtualClock clock(100);
  plat::Sleep(60000);  // returns at once: nothing real is waited for
  EXPECT_EQ(plat::GetTickCount(), 60100u);
}

TEST(KernelClock, RealClockFollowsTime) {
  ASSERT_FALSE(plat::IsVirtualClock());
  const DWORD before = plat::GetTickCount();
  plat::AdvanceVirtualClock(1000000);  // ignored on the real clock
  plat::Sleep(20);
  // Unsigned subtraction stays right even if the counter wraps between the two readings.
  const DWORD elapsed = plat::GetTickCount() - before;
  EXPECT_GE(elapsed, 20u);
  // This bound would break if the ignored advance of 1000000 had been counted.
  EXPECT_LT(elapsed, 1000000u);
}

TEST(KernelClock, LocalTimeCanBeFixed) {
  SYSTEMTIME fixed;
  fixed.wYear = 2009;
  fixed.wMonth = 7;
  fixed.wDayOfWeek = 3;
  fixed.wDay = 15;
  fixed.wHour = 13;
  fixed.wMinute = 4;
  fixed.wSecond = 5;
  fixed.wMilliseconds = 678;
  plat::SetFixedLocalTime(&fixed);
  SYSTEMTIME now;
  plat::GetLocalTime(&now);
  // Compares raw bytes, so every field of `fixed` has to be set above.
  EXPECT_EQ(std::memcmp(&now, &fixed, sizeof now), 0);
  // Null goes back to the real local time; without it later tests would still read 2009.
  plat::SetFixedLocalTime(nullptr);
  plat::GetLocalTime(&now);
  EXPECT_GE(now.wYear, 2024);
  EXPECT_GE(now.wMonth, 1);
  EXPECT_LE(now.wMonth, 12);
  EXPECT_LE(now.wDayOfWeek, 6);
  EXPECT_LT(now.wMilliseconds, 1000);
  plat::GetLocalTime(nullptr);  // ignored
}

TEST(KernelClock, ProcessAndThreadIds) {
  EXPECT_EQ(plat::GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
  EXPECT_EQ(plat::GetCurrentThreadId(), static_cast<DWORD>(::gettid()));
  DWORD other = 0;
  std::thread([&] { other = plat::GetCurrentThreadId(); }).join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, plat::GetCurrentThreadId());
}

TEST(KernelClock, TheChildOfAForkHasItsOwnProcessId) {
  // Read before the fork, so that an id cached here would be inherited by the child and show up as
  // wrong there.
  const DWORD parent = plat::GetCurrentProcessId();
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child reports through its exit status and leaves by _exit, so it neither runs the
  // remaining tests nor flushes output buffers copied from the parent.
  if (child == 0) _exit(plat::GetCurrentProcessId() == static_cast<DWORD>(::getpid()) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(plat::GetCurrentProcessId(), parent);
}

}  // namespace
