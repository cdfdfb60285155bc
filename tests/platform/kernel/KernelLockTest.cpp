// Critical sections: recursive for their owner, exclusive for everyone else; the one-word lock:
// exclusive, and sleeping threads woken as it is left.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/Kernel.h"
#include "platform/WordLock.h"
#include "support/DebugCapture.h"

namespace {

using OrvicTest::DebugCapture;

// Tests both locks from the thread that holds them and from others. A critical section lets its
// owner in again, so exclusion shows only from another thread: this helper starts one, tries once
// without blocking, and joins it before reading entered. That thread also leaves what it entered,
// since a mutex must be released by its owner. The counter tests instead let several threads
// contend for a lock and look for lost increments.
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
  // The owner now holds the section twice, so it takes two leaves to free it.
  EXPECT_TRUE(plat::TryEnterCriticalSection(&section));
  EXPECT_FALSE(OtherThreadCanEnter(&section));
  plat::LeaveCriticalSection(&section);
  EXPECT_FALSE(OtherThreadCanEnter(&section));  // still held once
  plat::LeaveCriticalSection(&section);
  EXPECT_TRUE(OtherThreadCanEnter(&section));
  plat::DeleteCriticalSection(&section);
  // Deleting clears the pointer, which is how a deleted section can be told from a live one.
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
        // A plain long is read, raised and written back in separate steps, so only the section
        // keeps the total at 4 x 10000.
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
  // FALSE tells the caller that it holds nothing and has nothing to leave.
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
  // Unlocking a std::recursive_mutex from a thread that does not own it is undefined, so the call
  // has to be refused before it reaches the mutex.
  std::thread([&] { plat::LeaveCriticalSection(&section); }).join();
  EXPECT_FALSE(OtherThreadCanEnter(&section));  // the owner still holds it
  plat::LeaveCriticalSection(&section);
  EXPECT_TRUE(OtherThreadCanEnter(&section));
  // One line for each of the two refused leaves; the proper ones add none.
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
  // Not compared with first, because the allocator may hand out the same address again.
  ASSERT_NE(section.impl, nullptr);
  EXPECT_TRUE(plat::TryEnterCriticalSection(&section));
  plat::LeaveCriticalSection(&section);
  plat::DeleteCriticalSection(&section);
}

TEST(KernelWordLock, AHeldLockRefusesEveryoneUntilItIsLeft) {
  plat::WordLock lock;
  lock.lock();
  EXPECT_FALSE(lock.try_lock()) << "not recursive";
  // Starts as true so that the check below passes only if the thread really stored a refusal.
  bool otherEntered = true;
  std::thread([&] { otherEntered = lock.try_lock(); }).join();
  EXPECT_FALSE(otherEntered);
  lock.unlock();
  std::thread([&] {
    otherEntered = lock.try_lock();
    // Left at once by the thread that took it, so the lock is free when it goes out of scope.
    if (otherEntered) lock.unlock();
  }).join();
  EXPECT_TRUE(otherEntered);
}

TEST(KernelWordLock, ThreadsThatSleepOnItAreAllWokenAndKeepCountersExact) {
  // Held across a yield now and then, so that waiters go to sleep on the word and each leave
  // must wake the next: a lost wake-up hangs the test, a double holder loses increments.
  plat::WordLock lock;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        const std::lock_guard hold(lock);
        // The increment is split around the yield to widen the gap: a second holder would read the
        // same seen, and one of the two additions would be lost.
        const long seen = counter;
        // True for i = 0, 64, 128 and so on, which makes 157 yields in each thread.
        if (i % 64 == 0) std::this_thread::yield();
        counter = seen + 1;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(counter, 60000);
}

}  // namespace
