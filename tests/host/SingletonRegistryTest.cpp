// The shared-instance registry, the factory's forced release of singletons, and the module's
// exported entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "factory/CComponentFactory.h"
#include "factory/CSingletonRegistry.h"

namespace {

using Orvic::Host::CComponentFactory;
using Orvic::Host::CSingletonRegistry;

// A singleton stand-in that writes "<name>:<force>" into a shared log when released.
class FakeSingleton final : public IComponent {
 public:
  FakeSingleton(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  std::uint32_t GetComponentId() override { return 0x5000; }
  int GetVersion() override { return 1; }
  // Only logs, with force as a decimal number, so m_a released with force 1 adds "a:1". Nothing is
  // deleted here, since the fakes are members of the fixture.
  void Release(int force) override { m_log.push_back(m_name + ":" + std::to_string(force)); }
  int GetTag() override { return 0; }
  void SetTag(int) override {}
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

 private:
  std::string m_name;
  // A reference, so the log has to outlive the singleton; fakes that share one log also record the
  // order among them.
  std::vector<std::string>& m_log;
};

// Makes a handle from a plain number. No module is loaded behind it, so it serves only as a key to
// compare.
HMODULE FakeModule(std::uintptr_t n) { return reinterpret_cast<HMODULE>(n); }

class SingletonRegistryTest : public ::testing::Test {
 protected:
  // The order of these members matters: the log exists before the fakes that refer to it, and the
  // registry before the factory built on it. Destruction runs the other way round.
  std::vector<std::string> m_log;
  FakeSingleton m_a{"a", m_log};
  FakeSingleton m_b{"b", m_log};
  FakeSingleton m_c{"c", m_log};
  CSingletonRegistry m_registry;
  CComponentFactory m_factory{m_registry};
};

// A module that force-released its singleton registers the fresh one; the destroyed one must
// not stay behind for the shutdown release.
TEST_F(SingletonRegistryTest, ALaterRegistrationOfAnIdReplacesTheEarlier) {
  m_registry.RegisterSingleton(10, &m_a);
  m_registry.RegisterSingleton(10, &m_b);
  m_registry.RegisterSingleton(11, &m_c);
  m_registry.RegisterSingleton(0, &m_b);         // id 0 is no id
  m_registry.RegisterSingleton(12, nullptr);     // nothing to keep
  EXPECT_EQ(m_registry.FindSingleton(10), &m_b);
  EXPECT_EQ(m_registry.FindSingleton(11), &m_c);
  EXPECT_EQ(m_registry.FindSingleton(12), nullptr);
  // Five registrations leave two entries, ids 10 and 11: the second one for 10 took the place of
  // the first, and id 0 and the null pointer added none.
  EXPECT_EQ(m_registry.GetSingletonCount(), 2);
}

TEST_F(SingletonRegistryTest, IdleNoticesAreCountedPerModule) {
  m_registry.OnModuleIdle(FakeModule(0x1000));
  m_registry.OnModuleIdle(FakeModule(0x2000));
  m_registry.OnModuleIdle(FakeModule(0x1000));
  EXPECT_EQ(m_registry.GetIdleNoticeCount(FakeModule(0x1000)), 2);
  EXPECT_EQ(m_registry.GetIdleNoticeCount(FakeModule(0x2000)), 1);
  EXPECT_EQ(m_registry.GetIdleNoticeCount(FakeModule(0x3000)), 0);
  // The sender of the latest notice counts, not the latest new module: 0x2000 appeared second, but
  // 0x1000 sent the third notice.
  EXPECT_EQ(m_registry.GetLastIdleModule(), FakeModule(0x1000));
  EXPECT_EQ(m_registry.GetTotalIdleNotices(), 3);
}

TEST_F(SingletonRegistryTest, TheRegistryOutlivesItsReleases) {
  m_registry.RegisterSingleton(10, &m_a);
  // Neither an ordinary nor a forced release ends the registry, and neither is passed on to the
  // singletons: id 10 is still found and the log stays empty.
  m_registry.Release(0);
  m_registry.Release(1);
  EXPECT_EQ(m_registry.GetComponentId(), kSingletonRegistryId);
  EXPECT_EQ(m_registry.GetVersion(), 1);
  EXPECT_EQ(m_registry.FindSingleton(10), &m_a);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(SingletonRegistryTest, ReleaseSingletonsForcesThemLastRegisteredFirst) {
  m_registry.RegisterSingleton(1, &m_a);
  m_registry.RegisterSingleton(2, &m_b);
  m_registry.RegisterSingleton(3, &m_c);
  EXPECT_EQ(m_factory.ReleaseSingletons(), 3);
  EXPECT_EQ(m_log, (std::vector<std::string>{"c:1", "b:1", "a:1"}));
  EXPECT_EQ(m_registry.GetSingletonCount(), 0);
  // The first call emptied the registry, so the second finds nothing and the log keeps its three
  // lines.
  EXPECT_EQ(m_factory.ReleaseSingletons(), 0);
  EXPECT_EQ(m_log.size(), 3u);
}

TEST_F(SingletonRegistryTest, AnInstanceUnderTwoIdsIsReleasedOnce) {
  m_registry.RegisterSingleton(1, &m_a);
  m_registry.RegisterSingleton(2, &m_a);
  // The result counts released instances, not ids: two entries hold the same pointer, yet one
  // release is logged.
  EXPECT_EQ(m_factory.ReleaseSingletons(), 1);
  EXPECT_EQ(m_log, std::vector<std::string>{"a:1"});
}

TEST_F(SingletonRegistryTest, AForcedReleaseOfTheFactoryReleasesTheSingletons) {
  m_registry.RegisterSingleton(1, &m_a);
  m_factory.Release(0);
  EXPECT_TRUE(m_log.empty());
  m_factory.Release(1);
  EXPECT_EQ(m_log, std::vector<std::string>{"a:1"});
  EXPECT_EQ(m_factory.CreateComponent(kComponentFactoryId, nullptr), &m_factory);  // still usable
}

TEST_F(SingletonRegistryTest, ReleasedSingletonsLeaveTheLiveCount) {
  std::wstring probe = OrvicTest::BinPath("GaxProbe.dll");
  OrvicTest::TempFolder temp;
  std::wstring noIni = temp.File("none.ini");
  ASSERT_EQ(m_factory.AddModule(probe.c_str()), 1);
  IComponent* created = m_factory.CreateComponent(0x7A01, noIni.c_str());
  ASSERT_NE(created, nullptr);
  m_registry.RegisterSingleton(0x7A01, created);
  EXPECT_EQ(m_factory.GetLiveCount(), 1);
  EXPECT_EQ(m_factory.ReleaseSingletons(), 1);  // the probe's Release destroys it
  // `created` dangles after the release, so only the factory's count is checked.
  EXPECT_EQ(m_factory.GetLiveCount(), 0);
}

TEST(GaxFactModuleTest, TheExportedEntryAnswersTheProcessFactoryAndRegistry) {
  HMODULE module = plat::LoadLibraryW(OrvicTest::BinPath("GaxFact.dll").c_str());
  ASSERT_NE(module, nullptr);
  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, "CreateComponent"));
  ASSERT_NE(create, nullptr);

  IComponent* factory = create(kComponentFactoryId, 0);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->GetComponentId(), kComponentFactoryId);
  EXPECT_EQ(create(kComponentFactoryId, 7), factory);  // one factory per process

  IComponent* registry = create(kSingletonRegistryId, 0);
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->GetComponentId(), kSingletonRegistryId);
  // The factory reached through the entry answers the registry id with the same object as the
  // entry does. The downcast relies on the component id checked above.
  EXPECT_EQ(static_cast<IComponentFactory*>(factory)->CreateComponent(kSingletonRegistryId, nullptr), registry);

  EXPECT_EQ(create(0x7A01, 0), nullptr);  // the entry itself routes nothing
  EXPECT_EQ(create(0, 0), nullptr);
  // `create`, `factory` and `registry` came from the module, so nothing may use them from here on.
  plat::FreeLibrary(module);
}

}  // namespace
