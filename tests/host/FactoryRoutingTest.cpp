// The factory's own ids, routing to modules (added or named by an ini file), the ini lookup
// and the release rule.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/DebugCapture.h"
#include "HostTestFiles.h"
#include "factory/CComponentFactory.h"
#include "factory/CSingletonRegistry.h"
#include "factory/FactoryIni.h"

namespace {

using Orvic::Host::CComponentFactory;
using Orvic::Host::CSingletonRegistry;
using OrvicTest::BinPath;
using OrvicTest::DebugCapture;
using OrvicTest::TempFolder;

// Exercises CComponentFactory with a probe module that counts its own live objects, so that the
// factory's count can be compared with the module's. Modules reach the factory through AddModule
// or through the list in an ini file whose name is passed to CreateComponent. A created component
// goes to ReleaseComponent first, and when that answers 0 the caller still has to release it. The
// last tests check the ini side alone: how names resolve, how far redirects are followed and how
// module lists are split.
constexpr std::uint32_t kProbeId = 0x7A01;
constexpr std::uint32_t kProbeFailingId = 0x7A02;
constexpr std::uint32_t kUnknownId = 0x7A99;

using ProbeLiveCountFn = int (*)();
using ProbeLastCreatorIdFn = std::uint32_t (*)();

// Asks the module through its own export, so the module must be loaded before the call. A missing
// export gives -1, which cannot pass unnoticed where a rise is expected: a start of -1 would call
// for 1 after two creations, but the answer would still be -1.
int ProbeLiveCount(const std::wstring& modulePath) {
  HMODULE module = plat::GetModuleHandleW(modulePath.c_str());
  auto fn = reinterpret_cast<ProbeLiveCountFn>(plat::GetProcAddress(module, "ProbeLiveCount"));
  return fn ? fn() : -1;
}

class FactoryRoutingTest : public ::testing::Test {
 protected:
  // Declared first because the ini path below is built from it while the members are initialised
  // in order.
  TempFolder m_temp;
  // An ini file that names no modules, so that only added modules are routed to.
  std::wstring m_noIni = m_temp.File("none.ini");
  std::wstring m_probe = BinPath("GaxProbe.dll");
  // Stays ahead of m_factory, which is constructed with it; members are destroyed in reverse
  // order, so the registry also outlives the factory.
  CSingletonRegistry m_registry;
  CComponentFactory m_factory{m_registry};
};

TEST_F(FactoryRoutingTest, OwnIdsAnswerTheFactoryAndTheRegistry) {
  EXPECT_EQ(m_factory.CreateComponent(kComponentFactoryId, m_noIni.c_str()), &m_factory);
  EXPECT_EQ(m_factory.CreateComponent(kSingletonRegistryId, m_noIni.c_str()), &m_registry);
  EXPECT_EQ(m_factory.CreateComponent(0, m_noIni.c_str()), nullptr);
  EXPECT_EQ(m_factory.GetComponentId(), kComponentFactoryId);
  EXPECT_EQ(m_factory.GetVersion(), 1);
  EXPECT_EQ(m_factory.GetLiveCount(), 0);  // own objects are not tracked
}

TEST_F(FactoryRoutingTest, AddedModuleCreatesItsListedIdsAndTracksThem) {
  ASSERT_EQ(m_factory.AddModule(m_probe.c_str()), 1);
  EXPECT_EQ(m_factory.GetModuleCount(), 1);
  // Later counts are compared with this start value rather than with 0, so objects the module
  // already holds do not matter.
  const int probeBefore = ProbeLiveCount(m_probe);

  IComponent* a = m_factory.CreateComponent(kProbeId, m_noIni.c_str());
  IComponent* b = m_factory.CreateComponent(kProbeId, m_noIni.c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetComponentId(), kProbeId);
  EXPECT_EQ(m_factory.GetLiveCount(), 2);
  EXPECT_EQ(ProbeLiveCount(m_probe), probeBefore + 2);
  auto lastCreator = reinterpret_cast<ProbeLastCreatorIdFn>(
      plat::GetProcAddress(plat::GetModuleHandleW(m_probe.c_str()), "ProbeLastCreatorId"));
  ASSERT_NE(lastCreator, nullptr);
  EXPECT_EQ(lastCreator(), 0u);  // the factory creates with creator id 0

  // The release rule: another module's component is handed back to the caller.
  EXPECT_EQ(m_factory.ReleaseComponent(a), 0);
  // The factory stops tracking in ReleaseComponent, not when the object goes: the count falls from
  // 2 to 1 here while a is still alive and waits for its own Release.
  EXPECT_EQ(m_factory.GetLiveCount(), 1);
  a->Release(0);
  EXPECT_EQ(m_factory.ReleaseComponent(b), 0);
  b->Release(0);
  EXPECT_EQ(m_factory.GetLiveCount(), 0);
  EXPECT_EQ(ProbeLiveCount(m_probe), probeBefore);
}

TEST_F(FactoryRoutingTest, IdsNoModuleCreatesAnswerNull) {
  ASSERT_EQ(m_factory.AddModule(m_probe.c_str()), 1);
  EXPECT_EQ(m_factory.CreateComponent(kUnknownId, m_noIni.c_str()), nullptr);
  EXPECT_EQ(m_factory.CreateComponent(kProbeFailingId, m_noIni.c_str()), nullptr);  // listed, creator fails
  // Neither an unknown id nor a failing creator may leave a tracking entry behind.
  EXPECT_EQ(m_factory.GetLiveCount(), 0);
}

TEST_F(FactoryRoutingTest, AddingAModuleTwiceKeepsOneRoute) {
  EXPECT_EQ(m_factory.AddModule(m_probe.c_str()), 1);
  // The second call also answers 1: the result says that the module is routed, not that it was
  // newly added.
  EXPECT_EQ(m_factory.AddModule(m_probe.c_str()), 1);
  EXPECT_EQ(m_factory.GetModuleCount(), 1);
}

TEST_F(FactoryRoutingTest, ModulesThatCannotBeRoutedAreRefusedWithADebugLine) {
  struct Case {
    const char* what;
    std::wstring path;
    bool debugLine;
  };
  const std::vector<Case> cases = {
      {"missing module", m_temp.File("GaxNothing.dll"), true},
      {"module without the exports", BinPath("GaxPlatform.dll"), true},
      {"empty path", L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A capture for each case keeps the debug line of one refusal from being counted for the next.
    DebugCapture capture;
    EXPECT_EQ(m_factory.AddModule(c.path.c_str()), 0);
    // Compares both ways, so the empty path must be refused silently while the other two must
    // leave a line.
    EXPECT_EQ(!capture.lines().empty(), c.debugLine);
  }
  EXPECT_EQ(m_factory.AddModule(nullptr), 0);
  EXPECT_EQ(m_factory.GetModuleCount(), 0);
}

TEST_F(FactoryRoutingTest, ModulesNamedByTheIniFileAreRoutedTo) {
  // The list begins with an empty entry and names a missing module before the probe. Neither may
  // stop the rest of the list from being read, so exactly one module is routed afterwards.
  std::wstring ini = m_temp.Write("app/Orvic.ini", "[Factory]\r\nModules = ; missing.dll ;" +
                                                      plat::WideToUtf8(m_probe) + "\r\n");
  DebugCapture capture;  // the missing module's line
  IComponent* c = m_factory.CreateComponent(kProbeId, ini.c_str());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(m_factory.GetModuleCount(), 1);
  EXPECT_EQ(m_factory.ReleaseComponent(c), 0);
  c->Release(0);

  // The ini file is read once per name: the missing module is not tried again.
  const std::size_t linesAfterFirst = capture.lines().size();
  // The unknown id is chosen because no route answers it. If the ini file were read again for it,
  // missing.dll would fail once more and add a line.
  EXPECT_EQ(m_factory.CreateComponent(kUnknownId, ini.c_str()), nullptr);
  EXPECT_EQ(capture.lines().size(), linesAfterFirst);
}

TEST_F(FactoryRoutingTest, AnEmptyIniNameMeansOrvicIniBesideTheHostExecutable) {
  m_temp.Write("host/Orvic.ini", "[Factory]\nModules=" + plat::WideToUtf8(m_probe) + "\n");
  plat::test::SetHostExecutablePath(m_temp.File("host/program"));
  IComponent* c = m_factory.CreateComponent(kProbeId, L"");
  // The path is shared by the whole process, so it is reset before the assertion below can leave
  // the test early.
  plat::test::SetHostExecutablePath(L"");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(m_factory.ReleaseComponent(c), 0);
  c->Release(0);
}

TEST_F(FactoryRoutingTest, EachIniNameIsReadOnceWhicheverNameCameLast) {
  // Creations alternate between an ini file naming no module, the one beside the host and a
  // third naming a missing module: each name's modules are read the first time it comes, and
  // routes found under one name serve every name from then on.
  m_temp.Write("host/Orvic.ini", "[Factory]\nModules=" + plat::WideToUtf8(m_probe) + "\n");
  std::wstring missing = m_temp.Write("missing.ini", "[Factory]\nModules=missing.dll\n");
  plat::test::SetHostExecutablePath(m_temp.File("host/program"));
  DebugCapture capture;  // the missing module's line, once
  struct Step {
    const wchar_t* ini;
    bool created;
  };
  // The first step fails because none.ini names nothing and no module is known yet. The second
  // reads the file beside the host and routes the probe, so from the third step on even none.ini
  // succeeds, through the route already found.
  const Step steps[] = {
      {m_noIni.c_str(), false}, {L"", true},  {m_noIni.c_str(), true}, {missing.c_str(), true},
      {L"", true},              {missing.c_str(), true}, {m_noIni.c_str(), true},
  };
  for (const Step& step : steps) {
    IComponent* c = m_factory.CreateComponent(kProbeId, step.ini);
    // An expectation rather than an assertion, since leaving here would skip the reset of the host
    // path after the loop.
    EXPECT_EQ(c != nullptr, step.created);
    if (c != nullptr) {
      EXPECT_EQ(m_factory.ReleaseComponent(c), 0);
      c->Release(0);
    }
  }
  plat::test::SetHostExecutablePath(L"");
  EXPECT_EQ(m_factory.GetModuleCount(), 1);
  EXPECT_EQ(m_factory.GetLiveCount(), 0);
  std::size_t missingLines = 0;
  // missing.ini comes up in two steps, so a second reading of it would make this 2 instead of 1.
  for (const std::wstring& line : capture.lines()) missingLines += line.find(L"missing") != std::wstring::npos ? 1 : 0;
  EXPECT_EQ(missingLines, 1u);
}

TEST_F(FactoryRoutingTest, ReleaseComponentFollowsOneRule) {
  int notOurs = 0;
  // There is no object behind this address, so the factory has to decide by comparing pointers,
  // without calling through them.
  auto* stranger = reinterpret_cast<IComponent*>(&notOurs);  // never called
  EXPECT_EQ(m_factory.ReleaseComponent(nullptr), 0);
  // An answer of 1 means the caller has nothing left to do, as for the factory's own two objects.
  // An answer of 0 leaves the release to the caller, which is why the other tests call Release
  // after it.
  EXPECT_EQ(m_factory.ReleaseComponent(&m_factory), 1);
  EXPECT_EQ(m_factory.ReleaseComponent(&m_registry), 1);
  EXPECT_EQ(m_factory.ReleaseComponent(stranger), 0);
  EXPECT_EQ(m_factory.GetLiveCount(), 0);
}

TEST_F(FactoryRoutingTest, ThreadsCreatingAndReleasingAtOnceLeaveTheCountsWhereTheyStarted) {
  ASSERT_EQ(m_factory.AddModule(m_probe.c_str()), 1);
  const int probeBefore = ProbeLiveCount(m_probe);
  // One creation stays alive throughout, so every count seen meanwhile is at least one.
  IComponent* anchor = m_factory.CreateComponent(kProbeId, m_noIni.c_str());
  ASSERT_NE(anchor, nullptr);
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  // The threads only count what went wrong; the count is checked once, after all of them have
  // joined.
  std::atomic<int> failed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      std::vector<IComponent*> held;
      for (int i = 0; i < kRounds; ++i) {
        IComponent* made = m_factory.CreateComponent(kProbeId, m_noIni.c_str());
        if (made == nullptr) {
          ++failed;
          continue;
        }
        // The fourth component brings the size above 3 and the whole batch is released, so 2000
        // rounds make 500 batches of four. The test for the last round releases a shorter batch if
        // the number of rounds is no multiple of four.
        held.push_back(made);
        // Releases trail creations by a few, so creations and releases of the threads interleave.
        if (held.size() > 3 || i + 1 == kRounds) {
          for (IComponent* component : held) {
            if (m_factory.ReleaseComponent(component) == 0) component->Release(0);
          }
          held.clear();
        }
        if (m_factory.GetLiveCount() < 1) ++failed;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failed.load(), 0);
  // Only the anchor is left, so each thread's creations were matched by its releases.
  EXPECT_EQ(m_factory.GetLiveCount(), 1);
  EXPECT_EQ(m_factory.ReleaseComponent(anchor), 0);
  anchor->Release(0);
  EXPECT_EQ(m_factory.GetLiveCount(), 0);
  EXPECT_EQ(ProbeLiveCount(m_probe), probeBefore);
}

TEST_F(FactoryRoutingTest, UnforcedReleaseOfTheFactoryDoesNothing) {
  // The tag serves as a mark that the object is unchanged after Release(0). The factory is a
  // member of the fixture, so a release that destroyed it would leave the fixture with a dead
  // object.
  m_factory.SetTag(5);
  m_factory.Release(0);
  EXPECT_EQ(m_factory.GetTag(), 5);
  EXPECT_EQ(m_factory.CreateComponent(kComponentFactoryId, m_noIni.c_str()), &m_factory);
}

class FactoryIniTest : public ::testing::Test {
 protected:
  // The host path outlives the fixture, and later tests would otherwise resolve names beside this
  // test's folder.
  void TearDown() override { plat::test::SetHostExecutablePath(L""); }
  std::wstring Folder() const { return plat::Utf8ToWide(m_temp.Path().string()); }
  TempFolder m_temp;
};

TEST_F(FactoryIniTest, NamesResolveBesideTheHostExecutable) {
  plat::test::SetHostExecutablePath(Folder() + L"/program");
  EXPECT_EQ(Orvic::Host::ResolveIniFile(nullptr), Folder() + L"/Orvic.ini");
  EXPECT_EQ(Orvic::Host::ResolveIniFile(L""), Folder() + L"/Orvic.ini");
  EXPECT_EQ(Orvic::Host::ResolveIniFile(L"other.ini"), Folder() + L"/other.ini");
  // An absolute name is taken as it stands; only relative names are joined to the host's folder.
  EXPECT_EQ(Orvic::Host::ResolveIniFile(L"/elsewhere/x.ini"), L"/elsewhere/x.ini");
}

TEST_F(FactoryIniTest, RedirectsAreFollowed) {
  // A relative redirect is taken beside the naming file and not followed further.
  std::wstring a = m_temp.Write("a.ini", "[Redirect]\r\nPath=sub\\b.ini\r\n");
  m_temp.Write("sub/b.ini", "[Redirect]\r\nPath=c.ini\r\n");
  // sub/b.ini names c.ini in turn, so ending at b.ini shows that the second redirect was not
  // taken. The backslash is kept as written in the file.
  EXPECT_EQ(Orvic::Host::ResolveIniFile(a.c_str()), Folder() + L"/sub\\b.ini");

  // An absolute redirect is followed again from the named file.
  std::wstring d = m_temp.Write("d.ini", "[Redirect]\nPath=" + (m_temp.Path() / "sub" / "e.ini").string() + "\n");
  m_temp.Write("sub/e.ini", "[Redirect]\nPath=f.ini\n");
  // The absolute step leads to sub/e.ini, whose relative redirect is joined to its own folder and
  // ends the search. f.ini is never written, so the answer need not be an existing file.
  EXPECT_EQ(Orvic::Host::ResolveIniFile(d.c_str()), Folder() + L"/sub/f.ini");

  // A chain of absolute redirects that comes back stops instead of looping.
  std::wstring g = m_temp.File("g.ini");
  std::wstring h = m_temp.Write("h.ini", "[Redirect]\nPath=" + plat::WideToUtf8(g) + "\n");
  m_temp.Write("g.ini", "[Redirect]\nPath=" + plat::WideToUtf8(h) + "\n");
  std::wstring resolved = Orvic::Host::ResolveIniFile(g.c_str());
  // Which of the two files the search stops at is left open; it only has to end at one of them.
  EXPECT_TRUE(resolved == g || resolved == h);
}

TEST_F(FactoryIniTest, ModuleListsAreSplitTrimmedAndResolvedBesideTheIniFile) {
  // Section and key are in lower case here and capitalised in the other tests, so their lookup
  // ignores case. Spaces and tabs around names are trimmed, and the empty entries from the doubled
  // and the trailing semicolon are dropped, leaving three paths in file order.
  std::wstring ini = m_temp.Write("Orvic.ini", "[factory]\r\nmodules=  GaxZUB.dll ;;\tsub\\GaxX.dll ; /abs/GaxY.dll;\r\n");
  const std::vector<std::wstring> expected = {Folder() + L"/GaxZUB.dll", Folder() + L"/sub\\GaxX.dll", L"/abs/GaxY.dll"};
  EXPECT_EQ(Orvic::Host::ReadFactoryModules(ini), expected);
  // A file that does not exist gives an empty list, not an error.
  EXPECT_TRUE(Orvic::Host::ReadFactoryModules(m_temp.File("missing.ini")).empty());
}

}  // namespace
