// TOrvicPtr, the factory creation chain with its failure lines, the preset factory module,
// FindLoadedFactory, the locator's loader and DebugPrint.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/DebugCapture.h"
#include "support/RecordingComponent.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/SharedLoadScope.h"

using namespace Orvic;

namespace {

namespace fs = std::filesystem;
using OrvicTest::ProductModuleEntries;
using OrvicTest::TRecordingComponent;

// The protected destructor stops clients from deleting through the interface; a component is given
// back with Release. A TOrvicPtr made without arguments takes the id to ask for from kComponentId.
struct IPinger : IComponent {
  static constexpr std::uint32_t kComponentId = 0x7E000501;
  virtual int Ping() = 0;

 protected:
  ~IPinger() = default;
};

class CPinger : public TComponentImpl<IPinger, IPinger::kComponentId> {
 public:
  int Ping() override { return 7; }
};

// The same, kept by the module as a singleton.
struct ISharedPinger : IComponent {
  static constexpr std::uint32_t kComponentId = 0x7E000503;
  virtual int Ping() = 0;

 protected:
  ~ISharedPinger() = default;
};

// Differs from CPinger in how it is registered: the singleton creator keeps one object in
// TSingletonSlot<CSharedPinger>, which the batch tests read directly.
class CSharedPinger : public TComponentImpl<ISharedPinger, ISharedPinger::kComponentId> {
 public:
  int Ping() override { return 8; }
};

// Answers the pinger's id with an object of another type.
using Impostor = TRecordingComponent<0x7E000502>;

// These texts are compared whole, including the full stop that only the first one has. Both name
// GaxFact.dll even when the ini file names another module.
const std::wstring kLoadFail = L"[Orvic_Error] Load GaxFact.dll Fail.\n";
const std::wstring kCreateFactoryFail = L"[Orvic_Error] Create ComponentFactory in GaxFact.dll Fail\n";

void RegisterClientCreators() {
  // The initializer of a static local runs once, so the ids are registered a single time although
  // SetUp calls this before every test.
  static const bool registered = [] {
    ComponentRegistry::RegisterComponentCreator(IPinger::kComponentId, &Orvic::CreatePlainComponent<CPinger>);
    ComponentRegistry::RegisterComponentCreator(Impostor::kComponentId, &Orvic::CreatePlainComponent<Impostor>);
    ComponentRegistry::RegisterComponentCreator(ISharedPinger::kComponentId,
                                                &Orvic::CreateSingletonComponent<CSharedPinger>);
    return true;
  }();
  (void)registered;
}

std::wstring BinModule(const wchar_t* name) { return plat::Utf8ToWide(ORVIC_BIN_DIR) + L"/" + name; }

// The factory module as a host would have it: loaded (the linker may have dropped the test
// program's own reference to it). It stays loaded for the rest of the process.
HMODULE LoadedFactoryModule() {
  static const HMODULE module = plat::LoadLibraryW(BinModule(L"GaxFact.dll").c_str());
  return module;
}

class FactoryClient : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClientCreators();
    OrvicTest::EnsureSharedServices();
    Orvic::test::ResetFactoryClient();
    static std::atomic<int> counter{0};
    folder = fs::temp_directory_path() /
             ("orvic-factory-" + std::to_string(plat::GetCurrentProcessId()) + "-" + std::to_string(counter++));
    fs::create_directories(folder);
    // Taken last, so that components created by the shared services are part of the baseline and
    // not mistaken for leaks.
    baseline = ComponentRegistry::GetLiveCount();
  }
  // Runs after the test body has returned, when its pointers and scoped factories are already
  // destroyed. What is still alive above the baseline was therefore leaked by the test. The
  // configured name and the preset module are cleared so that the next test does not inherit them.
  void TearDown() override {
    module.setConfigFileName(nullptr);
    module.setFactoryModule(nullptr);
    Orvic::test::ResetFactoryClient();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline) << "the test leaked components";
  }
  // Writes an ini file naming the factory module and configures the module to use it.
  std::wstring ConfigureIni(const std::wstring& dll) {
    // An empty name writes a DLL key without a value, which the creation chain test uses as its
    // first failure. The stream closes at the end of its statement, so the file is complete before
    // any pointer looks for it.
    fs::path ini = folder / "Orvic.ini";
    std::ofstream(ini, std::ios::binary) << "[361]\nDLL=" << plat::WideToUtf8(dll) << "\n";
    module.setConfigFileName(ini.wstring().c_str());
    return ini.wstring();
  }

  const ProductModuleEntries& module = ProductModuleEntries::Get();
  fs::path folder;
  std::size_t baseline = 0;
  OrvicTest::DebugCapture capture;
};

TEST_F(FactoryClient, DefaultPointerCreatesTheTypesIdWithTheConfiguredNameAndClearsTheTag) {
  OrvicTest::ScopedRecordingFactory factory;
  factory.Factory().SetRoute([](std::uint32_t id) {
    IComponent* c = ProductModuleEntries::Get().createComponent(id, 0);
    // Sets a tag other than zero so that the 0 read from the pointer below shows that the pointer
    // cleared it.
    if (c != nullptr) c->SetTag(9);
    return c;
  });
  module.setConfigFileName(L"configured.ini");
  {
    TOrvicPtr<IPinger> pinger;
    ASSERT_TRUE(pinger);
    EXPECT_EQ(pinger->Ping(), 7);
    EXPECT_EQ(pinger->GetTag(), 0);
    ASSERT_EQ(factory.Factory().Creations().size(), 1u);
    EXPECT_EQ(factory.Factory().Creations()[0].componentId, IPinger::kComponentId);
    EXPECT_EQ(factory.Factory().Creations()[0].iniFile, L"configured.ini");
  }
  // On destruction the pointer offers the component to the factory first. The recorded offer and
  // the live count back at the baseline together show both steps: the factory answers 0, then the
  // pointer calls Release.
  EXPECT_EQ(factory.Factory().ReleasedComponents().size(), 1u);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline) << "answer 0: the pointer released it itself";
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(FactoryClient, NamedPointerUsesItsNameAndReportsIdZero) {
  OrvicTest::ScopedRecordingFactory factory;
  factory.Factory().RouteToProductModule();
  module.setConfigFileName(L"configured.ini");
  {
    TOrvicPtr<IPinger> named(L"own.ini", IPinger::kComponentId);
    // An empty name falls back to the configured ini name, while the pointer above keeps its own.
    TOrvicPtr<IPinger> unnamed(L"", IPinger::kComponentId);
    EXPECT_TRUE(named);
    EXPECT_TRUE(unnamed);
  }
  // Drops earlier lines so that the first one captured afterwards belongs to the pointer with id
  // 0.
  capture.clear();
  TOrvicPtr<IComponent> zero(nullptr, 0);
  EXPECT_FALSE(zero);
  // The releases above also asked for the registry to send the idle notice; leave that out.
  std::vector<OrvicTest::RecordingFactory::Creation> creations;
  for (const auto& c : factory.Factory().Creations())
    if (c.componentId != kSingletonRegistryId) creations.push_back(c);
  ASSERT_EQ(creations.size(), 3u);
  EXPECT_EQ(creations[0].iniFile, L"own.ini");
  EXPECT_EQ(creations[1].iniFile, L"configured.ini");
  EXPECT_EQ(creations[2].componentId, 0u) << "id 0 is still asked for";
  ASSERT_FALSE(capture.lines().empty());
  EXPECT_EQ(capture.lines()[0], L"[Orvic_Error] TOrvicPtr with ComponentId = 0\n");
}

TEST_F(FactoryClient, AFactoryThatDisposesOfTheComponentGetsNoRelease) {
  OrvicTest::ScopedRecordingFactory factory;
  factory.Factory().RouteToProductModule();
  // Answer 1 means that the factory has taken care of the component, so the pointer must not
  // release it as well.
  factory.Factory().SetReleaseAnswer(1);
  IPinger* held = nullptr;
  {
    TOrvicPtr<IPinger> pinger;
    held = pinger.Get();
  }
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(factory.Factory().ReleasedComponents(), std::vector<IComponent*>{held});
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 1) << "the pointer did not call Release";
  // Nobody has released the component, so the test does it here. Otherwise the live count check in
  // TearDown would fail.
  held->Release(0);
}

TEST_F(FactoryClient, DetachHandsTheComponentOver) {
  OrvicTest::ScopedRecordingFactory factory;
  factory.Factory().RouteToProductModule();
  IPinger* detached = nullptr;
  {
    TOrvicPtr<IPinger> pinger;
    // Detach empties the pointer and passes ownership to the caller. The destructor then has
    // nothing to offer the factory, and the caller must call Release.
    detached = pinger.Detach();
    EXPECT_FALSE(pinger);
  }
  ASSERT_NE(detached, nullptr);
  EXPECT_TRUE(factory.Factory().ReleasedComponents().empty());
  detached->Release(0);
}

TEST_F(FactoryClient, AnObjectOfAnotherTypeIsGivenBackAtOnce) {
  OrvicTest::ScopedRecordingFactory factory;
  factory.Factory().SetRoute([](std::uint32_t) { return ProductModuleEntries::Get().createComponent(Impostor::kComponentId, 0); });
  // The event counts belong to the type and not to one object, so counts from earlier use have to
  // be cleared first.
  Impostor::ResetEvents();
  TOrvicPtr<IPinger> pinger;
  EXPECT_FALSE(pinger);
  // Checked while the pointer is still in scope: the wrong object was destroyed during
  // construction, not by the pointer's destructor.
  EXPECT_EQ(Impostor::Events().destroyed, 1);
}

// A batch of work asks the factory for one of the module's singletons once; outside a batch,
// and for components that are not singletons, every pointer asks.
class FactoryClientBatch : public FactoryClient {
 protected:
  // The singleton can outlive the pointers that used it. It has to go before the base TearDown
  // compares the live count, or it would be reported as a leak.
  void TearDown() override {
    if (IComponent* shared = TSingletonSlot<CSharedPinger>::instance) shared->Release(1);
    FactoryClient::TearDown();
  }
  // How many pointers made one after another asked the factory.
  template <class T>
  int Asked(OrvicTest::ScopedRecordingFactory& factory, int pointers) {
    // Counting the difference allows several calls on one factory. Each pointer dies before the
    // next is made, so a count below the number of pointers means that the batch remembered the
    // component, not that pointers overlapped.
    const int before = factory.Factory().CountCreations(T::kComponentId);
    for (int i = 0; i < pointers; ++i) {
      TOrvicPtr<T> pointer;
      EXPECT_TRUE(pointer);
    }
    return factory.Factory().CountCreations(T::kComponentId) - before;
  }
};

TEST_F(FactoryClientBatch, OnlyTheFirstReferenceToASingletonInABatchAsksTheFactory) {
  OrvicTest::ScopedRecordingFactory factory;
  factory.Factory().RouteToProductModule();
  EXPECT_EQ(Asked<ISharedPinger>(factory, 3), 3) << "outside a batch";
  {
    const SharedLoadScope batch;
    EXPECT_EQ(Asked<ISharedPinger>(factory, 3), 1);
    EXPECT_EQ(Asked<IPinger>(factory, 3), 3) << "a component made anew each time";
    const std::size_t released = factory.Factory().ReleasedComponents().size();
    {
      // The batch already holds the singleton from the calls above, so this pointer only borrows
      // it. It is the very object in the singleton slot, and destroying the pointer leaves the
      // factory's release list as it was.
      TOrvicPtr<ISharedPinger> borrowed;
      ASSERT_TRUE(borrowed);
      EXPECT_EQ(borrowed->Ping(), 8);
      EXPECT_EQ(borrowed.Get(), dynamic_cast<ISharedPinger*>(TSingletonSlot<CSharedPinger>::instance));
    }
    EXPECT_EQ(factory.Factory().ReleasedComponents().size(), released) << "a borrowed reference gives nothing back";
  }
  // The first batch has ended and its remembered reference with it, so two pointers in this one
  // cause one new request.
  const SharedLoadScope next;
  EXPECT_EQ(Asked<ISharedPinger>(factory, 2), 1) << "each batch asks again";
}

TEST_F(FactoryClientBatch, AChangedFactoryOrIniNameOrAFactoryThatRefusesIsAskedAgain) {
  OrvicTest::ScopedRecordingFactory factory;
  factory.Factory().RouteToProductModule();
  {
    const SharedLoadScope batch;
    EXPECT_EQ(Asked<ISharedPinger>(factory, 2), 1);
    // What a batch remembers is valid for one ini name and one factory. Changing either inside the
    // same batch leads to one new request, as the counts here and for the second factory show.
    module.setConfigFileName(L"other.ini");
    EXPECT_EQ(Asked<ISharedPinger>(factory, 2), 1) << "another ini name may name other modules";
    OrvicTest::RecordingFactory second;
    second.RouteToProductModule();
    Orvic::test::SetComponentFactory(&second);
    TOrvicPtr<ISharedPinger> fromSecond;
    EXPECT_TRUE(fromSecond);
    EXPECT_EQ(second.CountCreations(ISharedPinger::kComponentId), 1);
    // The second factory is local to this block, so the first is put back before the second is
    // destroyed.
    Orvic::test::SetComponentFactory(&factory.Factory());
  }
  // The factory no longer hands the singleton out: the next batch hears so.
  factory.Factory().SetRoute([](std::uint32_t) -> IComponent* { return nullptr; });
  const SharedLoadScope batch;
  // The singleton was handed out earlier, but the new batch asks the factory again and takes its
  // null answer, which leaves the pointer empty.
  TOrvicPtr<ISharedPinger> refused;
  EXPECT_FALSE(refused);
}

TEST_F(FactoryClient, MissingIniFailsWithTheLoadLineAndALaterPointerTriesAgain) {
  module.setConfigFileName((folder / "missing.ini").wstring().c_str());
  {
    TOrvicPtr<ISingletonRegistry> first;
    EXPECT_FALSE(first);
    TOrvicPtr<ISingletonRegistry> second;
    EXPECT_FALSE(second);
  }
  // One line for each pointer: a failed load is not remembered, so the second pointer goes through
  // the whole lookup again.
  EXPECT_EQ(capture.lines(), (std::vector<std::wstring>{kLoadFail, kLoadFail}));
  EXPECT_EQ(Orvic::GetComponentFactory(), nullptr);
}

TEST_F(FactoryClient, CreationChainFailuresWriteTheirLines) {
  struct Case {
    const wchar_t* dll;
    std::vector<std::wstring> lines;
  };
  // Each case gets one step further. An empty key gives nothing to load, and the second module
  // cannot be loaded. GaxPlatform.dll loads but has no CreateComponent. GaxZUB.dll has one but
  // returns null for id 361, so its own two lines come before those of the client.
  const Case cases[] = {
      {L"", {kLoadFail}},
      {L"GaxNoSuchModule.dll", {}},  // the loader's own line comes first; checked below
      {L"GaxPlatform.dll", {L"[Orvic_Error] Can't find CreateComponent().\n", kCreateFactoryFail}},
      {L"GaxZUB.dll",
       {L"Orvic[Error]: Can't find the factory method of Component\n", L"Orvic[Error]: ComponentID=361 CreatorID=0",
        L"[Orvic_Error] CreateComponent(ComponentId=361) return null.\n", kCreateFactoryFail}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.dll));
    // An empty name is passed on as it is, because BinModule would turn it into the path of the
    // binary folder.
    ConfigureIni(c.dll[0] == L'\0' ? L"" : BinModule(c.dll));
    capture.clear();
    TOrvicPtr<IPinger> pinger;
    EXPECT_FALSE(pinger);
    EXPECT_EQ(Orvic::GetComponentFactory(), nullptr);
    if (c.lines.empty()) {
      ASSERT_FALSE(capture.lines().empty());
      EXPECT_EQ(capture.lines().back(), kLoadFail);
    } else {
      EXPECT_EQ(capture.lines(), c.lines);
    }
  }
}

TEST_F(FactoryClient, TheFactoryModuleNamedInTheIniGivesTheFactory) {
  ConfigureIni(BinModule(L"GaxFact.dll"));
  TOrvicPtr<ISingletonRegistry> registry;
  ASSERT_TRUE(registry);
  EXPECT_EQ(registry->GetComponentId(), kSingletonRegistryId);
  ASSERT_NE(Orvic::GetComponentFactory(), nullptr);
  EXPECT_EQ(Orvic::GetComponentFactory()->GetComponentId(), kComponentFactoryId);
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(FactoryClient, APresetFactoryModuleSkipsTheIniLookup) {
  HMODULE factoryModule = LoadedFactoryModule();
  ASSERT_NE(factoryModule, nullptr);
  // The ini file does not exist, so a registry obtained below can only have come through the
  // preset module.
  module.setConfigFileName((folder / "missing.ini").wstring().c_str());
  module.setFactoryModule(factoryModule);
  EXPECT_EQ(Orvic::LoadFactoryModule(L"anything.ini"), factoryModule);
  TOrvicPtr<ISingletonRegistry> registry;
  EXPECT_TRUE(registry);
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(FactoryClient, LoadFactoryModuleLoadsWhatTheIniNames) {
  // GaxPlatform.dll has no CreateComponent, yet loading succeeds: LoadFactoryModule only loads,
  // and the missing function is noticed later, when the factory is created.
  std::wstring ini = ConfigureIni(BinModule(L"GaxPlatform.dll"));
  HMODULE loaded = Orvic::LoadFactoryModule(ini.c_str());
  EXPECT_NE(loaded, nullptr);
  EXPECT_EQ(loaded, plat::GetModuleHandleW(L"GaxPlatform.dll"));
  // A successful load adds a reference to the module, and the caller has to give it back.
  plat::FreeLibrary(loaded);
}

TEST_F(FactoryClient, FindLoadedFactoryTakesOnlyALoadedModule) {
  // FindLoadedFactory does not load anything itself, so the module must be in the process before
  // the search.
  ASSERT_NE(LoadedFactoryModule(), nullptr);
  IComponentFactory* found = Orvic::FindLoadedFactory();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetComponentId(), kComponentFactoryId);
  EXPECT_EQ(Orvic::GetComponentFactory(), nullptr) << "the module's factory pointer is not touched";
  EXPECT_TRUE(capture.lines().empty());

  EXPECT_EQ(Orvic::FindLoadedFactoryIn(L"GaxNotLoaded.dll"), nullptr);
  // The text names GaxFact.dll although another module was asked for, so it does not tell which
  // name was searched.
  EXPECT_EQ(capture.lines(),
            std::vector<std::wstring>{L"Can't find CreateComponent() in GaxFact.dll or GaxFact.dll is missed\n"});
  capture.clear();
  // This module is found in the process, but its CreateComponent returns null. Only the last line
  // is compared because others may come before it.
  EXPECT_EQ(Orvic::FindLoadedFactoryIn(L"GaxZUB.dll"), nullptr);
  ASSERT_FALSE(capture.lines().empty());
  EXPECT_EQ(capture.lines().back(), L"Invoke CreateComponent() in GaxFact.dll return null.\n");
}

TEST_F(FactoryClient, LocatorTakesTheLoadedFactoryModuleFirstAndIgnoresThePreset) {
  ASSERT_NE(LoadedFactoryModule(), nullptr);
  ComponentModuleLocator locator;
  module.setFactoryModule(plat::GetModuleHandleW(L"GaxPlatform.dll"));
  // The locator finds GaxFact.dll already loaded, so neither the missing ini file nor the preset
  // matters. The free function, next, returns the preset and accepts a null ini name.
  EXPECT_EQ(locator.LoadFactoryModule((folder / "missing.ini").wstring().c_str()), plat::GetModuleHandleW(L"GaxFact.dll"));
  EXPECT_EQ(Orvic::LoadFactoryModule(nullptr), plat::GetModuleHandleW(L"GaxPlatform.dll"))
      << "the module's own loader takes the preset";
}

TEST_F(FactoryClient, DebugPrintFormatsAndCutsAt1023Characters) {
  // Wide text needs %ls, since %s takes a narrow string even in this wide format. The value
  // 4000000000 is above the range of a signed 32-bit int and so shows that %u is treated as
  // unsigned.
  Orvic::DebugPrint(L"%d|%u|%x|%ls|%s\n", -5, 4000000000u, 0xBEEFu, L"wide", "narrow");
  const std::wstring longText(2000, L'x');
  Orvic::DebugPrint(L"%ls", longText.c_str());
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0], L"-5|4000000000|beef|wide|narrow\n");
  // The remaining 977 characters are dropped, with no mark or line end added, and the call still
  // writes exactly one line.
  EXPECT_EQ(capture.lines()[1], std::wstring(1023, L'x'));
}

}  // namespace
