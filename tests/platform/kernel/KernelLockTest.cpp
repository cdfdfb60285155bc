// Critical sections: recursive for their owner, exclusive for everyone else.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Kernel.h"
#include "support/DebugCapture.h"

namespace {

using OrvicTest::DebugCapture;

bool OtherThreadCanEnter(plat::CRITICAL_SECTION* section) {
  bool entered = false;
  std::thread([&] {
    entered = plat::TryEnterCriticalSection(section) != FALSE;
    if (entered) plat::LeaveCriticalSection(section);
  }).join();
  return entered;
}

TEST(KernelLock, OwnerEntersAgainOthersWait) {
  plat::CRITICAL_SECTION section;
  plat::InitializeCriticalSection(&section);
  plat::EnterCriticalSection(&section);
  EXPECT_TRUE(plat::TryEnterCriticalSection(&section));
  EXPECT_FALSE(OtherThreadCanEnter(&section));
  plat::LeaveCriticalSection(&section);
  EXPECT_FALSE(OtherThreadCanEnter(&section));  // still held once
  plat::LeaveCriticalSection(&section);
  EXPECT_TRUE(OtherThreadCanEnter(&section));
  plat::DeleteCriticalSection(&section);
  EXPECT_EQ(section.impl, nullptr);
}

TEST(KernelLock, KeepsCountersExact) {
  plat::CRITICAL_SECTION section;
  plat::InitializeCriticalSection(&section);
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        plat::EnterCriticalSection(&section);
        ++counter;
        plat::LeaveCriticalSection(&section);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(counter, 40000);
  plat::DeleteCriticalSection(&section);
}

TEST(KernelLock, UninitialisedSectionDoesNothing) {
  plat::CRITICAL_SECTION section;
  plat::EnterCriticalSection(&section);
  plat::LeaveCriticalSection(&section);
  EXPECT_FALSE(plat::TryEnterCriticalSection(&section));
  plat::DeleteCriticalSection(&section);
  plat::EnterCriticalSection(nullptr);
  plat::InitializeCriticalSection(nullptr);
  EXPECT_EQ(section.impl, nullptr);
}

TEST(KernelLock, LeaveByAThreadThatDoesNotHoldItIsRefused) {
  DebugCapture capture;
  plat::CRITICAL_SECTION section;
  plat::InitializeCriticalSection(&section);
  plat::LeaveCriticalSection(&section);  // nobody holds it
  plat::EnterCriticalSection(&section);
  std::thread([&] { plat::LeaveCriticalSection(&section); }).join();
  EXPECT_FALSE(OtherThreadCanEnter(&section));  // the owner still holds it
  plat::LeaveCriticalSection(&section);
  EXPECT_TRUE(OtherThreadCanEnter(&section));
  EXPECT_EQ(capture.lines().size(), 2u);
  plat::DeleteCriticalSection(&section);
}

TEST(KernelLock, DeletedSectionCanBeInitialisedAgain) {
  plat::CRITICAL_SECTION section;
  plat::InitializeCriticalSection(&section);
  std::recursive_mutex* first = section.impl;
  plat::InitializeCriticalSection(&section);  // already initialised: kept as it is
  EXPECT_EQ(section.impl, first);
  plat::DeleteCriticalSection(&section);
  plat::InitializeCriticalSection(&section);
  ASSERT_NE(section.impl, nullptr);
  EXPECT_TRUE(plat::TryEnterCriticalSection(&section));
  plat::LeaveCriticalSection(&section);
  plat::DeleteCriticalSection(&section);
}

}  // namespace
