// Finding the shared service host under "<pid>ZUB_Share_Mem".
#include <gtest/gtest.h>

#include <string>

#include "TestServices.h"
#include "platform/Kernel.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/services/SharedServiceLookup.h"

namespace {

// The scoped host stands in for whatever was published; the module's kept host is forgotten
// on both sides, so neither this test nor the next one sees a host of another test.
class SharedServiceLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_services.Host().Unpublish();
    Orvic::ResetSharedServiceHostCache();
  }
  void TearDown() override {
    plat::RemoveNamedObject(PublishedName().c_str());
    Orvic::ResetSharedServiceHostCache();
  }

  static std::wstring PublishedName() { return std::to_wstring(plat::GetCurrentProcessId()) + L"ZUB_Share_Mem"; }

  OrvicTest::ScopedSharedServices m_services;
};

TEST_F(SharedServiceLookupTest, FindsTheObjectPublishedUnderTheProcessName) {
  Orvic::Host::CSharedServiceHost other;
  ISharedServiceHost* published = &other;
  ASSERT_TRUE(plat::PublishNamedObject(PublishedName().c_str(), published));
  EXPECT_EQ(Orvic::GetSharedServiceHost(), published);
}

TEST_F(SharedServiceLookupTest, IgnoresNamesOfOtherProcessesAndOtherSuffixes) {
  Orvic::Host::CSharedServiceHost other;
  ISharedServiceHost* published = &other;
  const std::wstring names[] = {std::to_wstring(plat::GetCurrentProcessId() + 1) + L"ZUB_Share_Mem",
                                std::to_wstring(plat::GetCurrentProcessId()) + L"ZUB_Share_Me",
                                L"ZUB_Share_Mem"};
  for (const std::wstring& name : names) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    ASSERT_TRUE(plat::PublishNamedObject(name.c_str(), published));
    EXPECT_EQ(Orvic::GetSharedServiceHost(), nullptr);
    plat::RemoveNamedObject(name.c_str());
  }
}

TEST_F(SharedServiceLookupTest, LooksAgainWhileMissingAndKeepsTheHostOnceFound) {
  EXPECT_EQ(Orvic::GetSharedServiceHost(), nullptr);
  EXPECT_EQ(Orvic::ModuleNew(3000), nullptr);
  EXPECT_EQ(Orvic::GetSharedServiceHost(), nullptr);

  ASSERT_TRUE(m_services.Host().Publish());
  ISharedServiceHost* found = Orvic::GetSharedServiceHost();
  EXPECT_EQ(found, static_cast<ISharedServiceHost*>(&m_services.Host()));

  // Withdrawn again: the module keeps using the host it found.
  m_services.Host().Unpublish();
  EXPECT_EQ(Orvic::GetSharedServiceHost(), found);
  void* large = Orvic::ModuleNew(3000);
  EXPECT_NE(large, nullptr);
  Orvic::ModuleDelete(large);
  EXPECT_EQ(m_services.Allocator().GetStats().bytesOutstanding, 0u);
}

}  // namespace
