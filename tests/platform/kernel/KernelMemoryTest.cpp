// The memory the system can still give the process: the kernel's own estimate with the free
// swap, between nothing and all the memory and swap the machine has, and a test's figure while
// one is set.
#include <gtest/gtest.h>
#include <sys/sysinfo.h>

#include <cstdint>
#include <optional>

#include "platform/Kernel.h"

namespace {

TEST(KernelMemory, TheAvailableMemoryLiesWithinTheMachinesMemoryAndSwap) {
  struct sysinfo info {};
  ASSERT_EQ(::sysinfo(&info), 0);
  const std::uint64_t whole = (static_cast<std::uint64_t>(info.totalram) + info.totalswap) * info.mem_unit;
  const std::uint64_t available = plat::GetAvailableMemory();
  EXPECT_GT(available, 0u);
  EXPECT_LE(available, whole);
}

TEST(KernelMemory, ATestFigureStandsForTheSystemsUntilTakenAway) {
  plat::test::SetAvailableMemory(12345);
  EXPECT_EQ(plat::GetAvailableMemory(), 12345u);
  plat::test::SetAvailableMemory(0);
  EXPECT_EQ(plat::GetAvailableMemory(), 0u);
  plat::test::SetAvailableMemory(std::nullopt);
  EXPECT_GT(plat::GetAvailableMemory(), 0u);
}

}  // namespace
