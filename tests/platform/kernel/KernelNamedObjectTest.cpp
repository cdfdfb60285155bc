// The process-local registry of named objects.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/Kernel.h"

namespace {

// Exercises a process-wide registry that maps names to object pointers: publish, find and remove.
// The registry outlives a single test, so the tests that publish also remove their name; a name
// left behind would make a later publish under it fail with ERROR_ALREADY_EXISTS. The published
// pointers refer to locals of the test, which is a second reason to remove them before the test
// returns. The name built here starts with the process id.
std::wstring SharedServiceName() { return std::to_wstring(plat::GetCurrentProcessId()) + L"ZUB_Share_Mem"; }

TEST(KernelNamedObject, PublishedObjectIsFoundUntilRemoved) {
  const std::wstring name = SharedServiceName() + L"_test";
  int object = 0;
  EXPECT_EQ(plat::FindNamedObject(name.c_str()), nullptr);
  ASSERT_TRUE(plat::PublishNamedObject(name.c_str(), &object));
  EXPECT_EQ(plat::FindNamedObject(name.c_str()), &object);
  EXPECT_TRUE(plat::RemoveNamedObject(name.c_str()));
  EXPECT_EQ(plat::FindNamedObject(name.c_str()), nullptr);
  // Removing a name that is already gone answers false, so a caller can tell whether it removed
  // anything.
  EXPECT_FALSE(plat::RemoveNamedObject(name.c_str()));
}

TEST(KernelNamedObject, TakenNameKeepsTheFirstObject) {
  int first = 0;
  int second = 0;
  ASSERT_TRUE(plat::PublishNamedObject(L"taken", &first));
  EXPECT_FALSE(plat::PublishNamedObject(L"taken", &second));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_ALREADY_EXISTS);
  EXPECT_EQ(plat::FindNamedObject(L"taken"), &first);
  EXPECT_TRUE(plat::RemoveNamedObject(L"taken"));
}

TEST(KernelNamedObject, NamesCompareExactly) {
  int object = 0;
  ASSERT_TRUE(plat::PublishNamedObject(L"Exact", &object));
  EXPECT_EQ(plat::FindNamedObject(L"exact"), nullptr);
  EXPECT_EQ(plat::FindNamedObject(L"Exact "), nullptr);
  EXPECT_TRUE(plat::RemoveNamedObject(L"Exact"));
}

TEST(KernelNamedObject, RefusesEmptyNamesAndNullObjects) {
  int object = 0;
  EXPECT_FALSE(plat::PublishNamedObject(nullptr, &object));
  EXPECT_FALSE(plat::PublishNamedObject(L"", &object));
  EXPECT_FALSE(plat::PublishNamedObject(L"null object", nullptr));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_PARAMETER);
  EXPECT_EQ(plat::FindNamedObject(nullptr), nullptr);
  EXPECT_FALSE(plat::RemoveNamedObject(nullptr));
}

TEST(KernelNamedObject, OnePublisherWinsARace) {
  constexpr int kThreads = 8;
  // Sized before the threads start, so the element addresses they publish do not move.
  std::vector<int> objects(kThreads);
  std::atomic<int> winners{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      if (plat::PublishNamedObject(L"raced", &objects[static_cast<std::size_t>(i)])) ++winners;
    });
  }
  // All threads have to finish before the winners are counted.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(winners.load(), 1);
  EXPECT_NE(plat::FindNamedObject(L"raced"), nullptr);
  EXPECT_TRUE(plat::RemoveNamedObject(L"raced"));
}

}  // namespace
