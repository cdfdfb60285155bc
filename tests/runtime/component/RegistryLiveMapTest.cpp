// The live-component map behind the exported entries: creation and its failure lines, removal
// and the idle notice, ReleaseAllComponents, the leak report, the lock's life and the
// configured ini-file name.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <cwchar>
#include <string>
#include <vector>

#include "support/DebugCapture.h"
#include "support/RecordingComponent.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/ModuleState.h"
#include "runtime/memory/ModuleMemory.h"

using namespace Orvic;

namespace {

using OrvicTest::ProductModuleEntries;
using OrvicTest::TRecordingComponent;

using LivePlain = TRecordingComponent<0x7E000201>;
using Singleton = TRecordingComponent<0x7E000202>;
using FactoryLike = TRecordingComponent<kComponentFactoryId>;
constexpr std::uint32_t kFactoryLikeId = 0x7E000203;  // registered id of a component answering 361
constexpr std::uint32_t kNullCreatorId = 0x7E000204;
// RegisterLiveMapCreators leaves this id out, so creating it takes the path for a missing creator.
constexpr std::uint32_t kUnknownId = 0x7E0002FF;
constexpr std::uint32_t kCascadeId = 0x7E000205;
constexpr std::uint32_t kQuietId = 0x7E000206;

// Keeps no counters, so threads may create and release it freely.
class Quiet : public TComponentImpl<IComponent, kQuietId> {};

IComponent* NullCreator() { return nullptr; }

constexpr std::uint32_t kRecyclingId = 0x7E000207;

// Can hand its memory, the moment it is given back, straight to a new component of its kind:
// what another thread's creation may get from the allocator at that moment.
class Recycling : public TComponentImpl<IComponent, kRecyclingId> {
 public:
  // Takes the spare block once, whatever the size asked for; that fits because the block held an
  // object of this same class. Being noexcept, a null result makes the new expression yield null
  // instead of constructing on it.
  static void* operator new(std::size_t size) noexcept {
    if (spare == nullptr) return Orvic::ModuleNew(size);
    return std::exchange(spare, nullptr);
  }
  // Runs after the destructor, while the Release that caused it is still on the stack. The flag is
  // cleared first, so the successor's own deletion takes the ordinary path, and the spare is set
  // before the creation because that creation calls operator new above.
  static void operator delete(void* block) noexcept {
    if (!handOnNext) {
      Orvic::ModuleDelete(block);
      return;
    }
    handOnNext = false;
    spare = block;
    successor = OrvicTest::ProductModuleEntries::Get().createComponent(kRecyclingId, 0);
  }

  // These three are shared by the whole class without a lock, so a test that sets the flag must do
  // so from a single thread.
  static inline bool handOnNext = false;
  static inline void* spare = nullptr;
  static inline IComponent* successor = nullptr;
};

// Components of several sizes, as a control is made of: their blocks come from different size
// classes of the pool, the largest from the process allocator.
template <std::uint32_t Id, std::size_t Bytes>
class Padded : public TComponentImpl<IComponent, Id> {
 public:
  unsigned char payload[Bytes] = {};
};
using PaddedSmall = Padded<0x7E000208, 8>;
using PaddedMiddle = Padded<0x7E000209, 150>;
using PaddedLarge = Padded<0x7E00020A, 700>;
using PaddedHuge = Padded<0x7E00020B, 1500>;

// Releases its partner when it is released itself.
class Cascade : public TComponentImpl<IComponent, kCascadeId> {
 public:
  IComponent* partner = nullptr;
  // The partner pointer carries a reference that is given up here. Clearing it means a second call
  // would release nothing, and a null partner is allowed.
  void Uninit() override {
    if (partner != nullptr) partner->Release(0);
    partner = nullptr;
  }
};

// SetUp calls this before each test, but the static lets the registrations happen once per
// process. The creator table keeps duplicate rows and has a fixed capacity, so adding these eleven
// again for each test would use it up.
void RegisterLiveMapCreators() {
  static const bool registered = [] {
    ComponentRegistry::RegisterComponentCreator(LivePlain::kComponentId, &Orvic::CreatePlainComponent<LivePlain>);
    ComponentRegistry::RegisterComponentCreator(Singleton::kComponentId, &Orvic::CreateSingletonComponent<Singleton>);
    // The id asked for and the id the component reports differ here: the class answers with the
    // factory's id, which is what the idle notice test relies on.
    ComponentRegistry::RegisterComponentCreator(kFactoryLikeId, &Orvic::CreatePlainComponent<FactoryLike>);
    ComponentRegistry::RegisterComponentCreator(kNullCreatorId, &NullCreator);
    ComponentRegistry::RegisterComponentCreator(kCascadeId, &Orvic::CreatePlainComponent<Cascade>);
    ComponentRegistry::RegisterComponentCreator(kQuietId, &Orvic::CreatePlainComponent<Quiet>);
    ComponentRegistry::RegisterComponentCreator(kRecyclingId, &Orvic::CreatePlainComponent<Recycling>);
    ComponentRegistry::RegisterComponentCreator(PaddedSmall::kComponentId, &Orvic::CreatePlainComponent<PaddedSmall>);
    ComponentRegistry::RegisterComponentCreator(PaddedMiddle::kComponentId, &Orvic::CreatePlainComponent<PaddedMiddle>);
    ComponentRegistry::RegisterComponentCreator(PaddedLarge::kComponentId, &Orvic::CreatePlainComponent<PaddedLarge>);
    ComponentRegistry::RegisterComponentCreator(PaddedHuge::kComponentId, &Orvic::CreatePlainComponent<PaddedHuge>);
    return true;
  }();
  (void)registered;
}

// The line of 65 equals signs that opens and closes the leak report.
std::wstring Rule() { return L"Orvic[Error]:" + std::wstring(65, L'=') + L"\n"; }

// Builds the expected report line with fixed-width lower-case hex: creator id 11 appears as
// 0x0000000b. The text is 84 characters long with its line break, so 128 leaves room.
std::wstring LeakLine(std::uint32_t id, std::uint32_t creatorId, const void* pointer) {
  wchar_t line[128];
  std::swprintf(line, 128, L"Orvic[Error]:ComponentID:0x%08x CreatorID:0x%08x Pointer:0x%016llx\n", id, creatorId,
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
  return line;
}

// Gives each test the module's entries, a capture of the debug lines and a recording factory.
// Counts are taken relative to the number of components alive at the start, since a shared process
// may already hold some, and TearDown requires that number to be reached again.
class RegistryLiveMap : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLiveMapCreators();
    OrvicTest::EnsureSharedServices();
    // A fatal failure here makes the framework skip the test body, which would otherwise call
    // through a null entry.
    ASSERT_NE(module.createComponent, nullptr);
    // Read after the shared services are in place, so that components they may keep alive belong
    // to the baseline and are not taken for a leak of the test.
    baseline = ComponentRegistry::GetLiveCount();
    LivePlain::ResetEvents();
    Singleton::ResetEvents();
    // Comes last so that lines written during the preparation do not count against tests that
    // expect none.
    capture.clear();
  }
  void TearDown() override {
    if (IsSkipped()) return;
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline) << "the test leaked components";
  }
  // The idle notice and the exact leak report need a map that empties. ctest runs each test in
  // a process of its own; in one shared run, a component an earlier test left alive (a
  // singleton, say) keeps the map from emptying. That a fresh module holds nothing is checked
  // in a child process (RegistryUnload).
  bool MapCanEmpty() const { return baseline == 0; }

  const ProductModuleEntries& module = ProductModuleEntries::Get();
  std::size_t baseline = 0;
  OrvicTest::DebugCapture capture;
  OrvicTest::ScopedRecordingFactory factory;
};

TEST_F(RegistryLiveMap, CreateRecordsTheComponentWithItsIds) {
  IComponent* component = module.createComponent(LivePlain::kComponentId, 77);
  ASSERT_NE(component, nullptr);
  ComponentRegistry::LiveComponentRecord record;
  ASSERT_EQ(ComponentRegistry::FindLiveRecord(component, &record), 1);
  EXPECT_EQ(record.componentId, LivePlain::kComponentId);
  EXPECT_EQ(record.creatorId, 77u);
  EXPECT_EQ(record.component, component);
  EXPECT_EQ(module.canUnloadNow(), 0);
  component->Release(0);
  // The component is gone, and the test uses the pointer from here on merely as the key to look
  // up.
  EXPECT_EQ(ComponentRegistry::FindLiveRecord(component, &record), 0);
  EXPECT_EQ(module.canUnloadNow(), MapCanEmpty() ? 1 : 0);
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(RegistryLiveMap, ThousandsOfComponentsReleasedInAnyOrderAreEachFoundUntilTheirRelease) {
  // Enough to grow the record table several times; released from the middle out, every third
  // first, so records move back over the gaps the releases leave.
  constexpr int kCount = 3000;
  std::vector<IComponent*> components;
  for (int i = 0; i < kCount; ++i) components.push_back(module.createComponent(LivePlain::kComponentId, static_cast<std::uint32_t>(i)));
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + kCount);
  std::vector<bool> released(kCount, false);
  const auto release = [&](int i) {
    components[i]->Release(0);
    released[i] = true;
  };
  // This releases 1,000 components, the multiples of three. The next loop releases the 1,000
  // others from index 1,500 upwards, which leaves 1,000 alive, all below 1,500.
  for (int i = 0; i < kCount; i += 3) release(i);
  for (int i = kCount / 2; i < kCount; ++i) {
    if (!released[i]) release(i);
  }
  ComponentRegistry::LiveComponentRecord record;
  int live = 0;
  for (int i = 0; i < kCount; ++i) {
    // Nothing is created between the releases and this check, so the address of a released
    // component cannot have been given to a newer one and must be missing.
    const int found = ComponentRegistry::FindLiveRecord(components[i], &record);
    ASSERT_EQ(found, released[i] ? 0 : 1) << "component " << i;
    if (found == 0) continue;
    EXPECT_EQ(record.creatorId, static_cast<std::uint32_t>(i));
    ++live;
  }
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + live);
  for (int i = kCount - 1; i >= 0; --i) {
    if (!released[i]) release(i);
  }
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
  EXPECT_TRUE(capture.lines().empty()) << "no release missed its record";
}

TEST_F(RegistryLiveMap, ComponentsOfManySizesMadeControlByControlKeepTheirRecordsUntilTheirRelease) {
  // Neighbouring blocks of each size, as a page of controls makes them; released control by
  // control as a clear does, in creation order, then the rest from the last one back.
  const std::uint32_t ids[] = {PaddedSmall::kComponentId, PaddedMiddle::kComponentId, PaddedLarge::kComponentId,
                               PaddedHuge::kComponentId};
  constexpr int kControls = 2500;
  struct Made {
    IComponent* component;
    std::uint32_t componentId;
    std::uint32_t creatorId;
  };
  std::vector<Made> made;
  for (int control = 0; control < kControls; ++control) {
    for (const std::uint32_t id : ids) {
      // The creator id equals the component's index in the list, so each record can be told from
      // its neighbours: the third component of control 2 gets 2 * 4 + 2 = 10.
      const auto creatorId = static_cast<std::uint32_t>(made.size());
      IComponent* component = module.createComponent(id, creatorId);
      ASSERT_NE(component, nullptr);
      made.push_back({component, id, creatorId});
    }
  }
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + made.size());
  // Expects the components before the given index to be gone and the others to be recorded with
  // both of their ids. A failed ASSERT leaves just this lambda, so the test itself goes on.
  const auto checkFrom = [&](std::size_t first) {
    ComponentRegistry::LiveComponentRecord record;
    for (std::size_t i = 0; i < made.size(); ++i) {
      const int found = ComponentRegistry::FindLiveRecord(made[i].component, &record);
      ASSERT_EQ(found, i >= first ? 1 : 0) << "component " << i;
      if (found == 0) continue;
      ASSERT_EQ(record.componentId, made[i].componentId) << "component " << i;
      ASSERT_EQ(record.creatorId, made[i].creatorId) << "component " << i;
    }
  };
  const std::size_t half = made.size() / 2;
  for (std::size_t i = 0; i < half; ++i) {
    made[i].component->Release(0);
    // A check looks up all 10,000 components, so it runs after every thousandth release: at i =
    // 999 the first 1,000 must be gone, hence i + 1.
    if (i % 1000 == 999) checkFrom(i + 1);
  }
  checkFrom(half);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + made.size() - half);
  // The condition compares before it decrements, so the body sees 9,999 down to 5,000 and the
  // unsigned index does not wrap.
  for (std::size_t i = made.size(); i-- > half;) made[i].component->Release(0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
  EXPECT_TRUE(capture.lines().empty()) << "no release missed its record";
}

TEST_F(RegistryLiveMap, FailedCreationsWriteTwoLinesAndRecordNothing) {
  struct Case {
    std::uint32_t componentId;
    std::wstring firstLine;
    std::wstring secondLine;
  };
  // The ids appear in decimal here: 0x7E0002FF is 2113929983. The creator id lies above the signed
  // 32-bit range, so a line that printed it as signed would show a negative number and fail.
  const Case cases[] = {
      {kUnknownId, L"Orvic[Error]: Can't find the factory method of Component\n",
       L"Orvic[Error]: ComponentID=2113929983 CreatorID=4000000000"},
      {kNullCreatorId, L"Orvic[Error]:CreateComponent method return NULL.\n",
       L"Orvic[Error]: ComponentID=2113929732 CreatorID=4000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.componentId);
    // Each case compares the complete list of captured lines, so those of the case before must go
    // first.
    capture.clear();
    EXPECT_EQ(module.createComponent(c.componentId, 4000000000u), nullptr);
    EXPECT_EQ(capture.lines(), (std::vector<std::wstring>{c.firstLine, c.secondLine}));
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
  }
}

TEST_F(RegistryLiveMap, ASingletonCreatedTwiceHasOneLiveEntry) {
  IComponent* first = module.createComponent(Singleton::kComponentId, 1);
  // The map holds one record per component pointer. The second creation returns the same pointer,
  // so it replaces the creator id instead of adding a record.
  IComponent* second = module.createComponent(Singleton::kComponentId, 2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 1);
  ComponentRegistry::LiveComponentRecord record;
  ASSERT_EQ(ComponentRegistry::FindLiveRecord(first, &record), 1);
  EXPECT_EQ(record.creatorId, 2u) << "the second creation overwrites the record";
  // A singleton stays alive on Release(0). One Release(1) ends it here although it was created
  // twice.
  first->Release(1);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
}

TEST_F(RegistryLiveMap, RemovingTheLastComponentSendsOneIdleNotice) {
  if (!MapCanEmpty()) GTEST_SKIP() << "components of an earlier test are still alive";
  HMODULE self = Orvic::GetModuleInstance();
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self, module.module) << "the module handle of the module entry is this module's";
  IComponent* a = module.createComponent(LivePlain::kComponentId, 0);
  IComponent* b = module.createComponent(LivePlain::kComponentId, 0);
  a->Release(0);
  EXPECT_TRUE(factory.Registry().IdleNotices().empty()) << "one component is still alive";
  b->Release(0);
  // Comparing the whole list checks both that exactly one notice was sent and that it named this
  // module's handle.
  EXPECT_EQ(factory.Registry().IdleNotices(), std::vector<HMODULE>{self});
  EXPECT_EQ(factory.Registry().GetTag(), 1) << "the registry reference is kept with tag 1";
  EXPECT_TRUE(factory.Factory().ReleasedComponents().empty()) << "the registry reference is not released";
}

// The first component reports the factory's id, so its removal empties the map silently. The plain
// one afterwards shows that this silence belongs to that removal and does not last.
TEST_F(RegistryLiveMap, TheFactorysOwnComponentSendsNoIdleNoticeButALaterOneDoes) {
  if (!MapCanEmpty()) GTEST_SKIP() << "components of an earlier test are still alive";
  IComponent* factoryLike = module.createComponent(kFactoryLikeId, 0);
  ASSERT_NE(factoryLike, nullptr);
  factoryLike->Release(0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), 0u);
  EXPECT_TRUE(factory.Registry().IdleNotices().empty());

  IComponent* plain = module.createComponent(LivePlain::kComponentId, 0);
  plain->Release(0);
  EXPECT_EQ(factory.Registry().IdleNotices().size(), 1u);
}

TEST_F(RegistryLiveMap, RemovingAnUnknownPointerWritesTwoLinesAndStillSendsTheNotice) {
  if (!MapCanEmpty()) GTEST_SKIP() << "components of an earlier test are still alive";
  // No object lives at this address. Its value shows up in the second line, padded to sixteen hex
  // digits.
  auto* bogus = reinterpret_cast<IComponent*>(static_cast<std::uintptr_t>(0x1234560));
  ComponentRegistry::RemoveComponent(bogus, 1);
  EXPECT_EQ(capture.lines(), (std::vector<std::wstring>{L"Orvic[Error]: To remove a component not exist\n",
                                                         L"Orvic[Error]: IComponent* = 0x0000000001234560\n"}));
  EXPECT_EQ(factory.Registry().IdleNotices().size(), 1u);
  // The map is as empty as before and the pointer as unknown, so the unchanged count of notices is
  // due to the second argument alone.
  ComponentRegistry::RemoveComponent(bogus, 0);
  EXPECT_EQ(factory.Registry().IdleNotices().size(), 1u) << "notify 0 sends none";
}

TEST_F(RegistryLiveMap, NoIdleNoticeWithoutAFactory) {
  if (!MapCanEmpty()) GTEST_SKIP() << "components of an earlier test are still alive";
  // The double refuses the registry but still counts the request, which tells a removal that asked
  // and got nothing from one that never asked.
  factory.Factory().ServeRegistry(false);
  IComponent* plain = module.createComponent(LivePlain::kComponentId, 0);
  plain->Release(0);
  EXPECT_TRUE(factory.Registry().IdleNotices().empty());
  EXPECT_EQ(factory.Factory().CountCreations(kSingletonRegistryId), 1) << "the registry was asked for";
}

TEST_F(RegistryLiveMap, ReleaseAllReleasesOnlyTaggedComponents) {
  IComponent* tagged = module.createComponent(LivePlain::kComponentId, 0);
  IComponent* untagged = module.createComponent(LivePlain::kComponentId, 0);
  IComponent* singleton = module.createComponent(Singleton::kComponentId, 0);
  // Sends the factory's creations to the product module, so the component the smart pointer
  // creates is recorded in the same map as the other three.
  factory.Factory().RouteToProductModule();
  // Kept on the heap so that the delete below decides when the hold ends, after the map has been
  // examined.
  auto* held = new TOrvicPtr<IComponent>(nullptr, LivePlain::kComponentId);
  ASSERT_TRUE(*held);
  tagged->SetTag(5);
  // A tag other than 0 selects a component for release, and the singleton has one too. It stays
  // because the release passes 0, so three remain: the untagged one, the singleton and the held
  // one.
  singleton->SetTag(1);
  module.releaseAllComponents();
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 3);
  ComponentRegistry::LiveComponentRecord record;
  EXPECT_EQ(ComponentRegistry::FindLiveRecord(tagged, &record), 0);
  EXPECT_EQ(ComponentRegistry::FindLiveRecord(untagged, &record), 1);
  EXPECT_EQ(ComponentRegistry::FindLiveRecord(singleton, &record), 1) << "a singleton ignores Release(0)";
  EXPECT_EQ(ComponentRegistry::FindLiveRecord(held->Get(), &record), 1) << "what the module holds has tag 0";
  delete held;
  untagged->Release(0);
  singleton->Release(1);
}

TEST_F(RegistryLiveMap, CanUnloadNowIsSafeWhileOtherThreadsCreateAndRelease) {
  // One component stays alive throughout, so no idle notice reaches the single-threaded double.
  IComponent* anchor = module.createComponent(LivePlain::kComponentId, 0);
  constexpr int kWorkers = 4;
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kWorkers; ++t) {
    workers.emplace_back([&] {
      // Each worker makes and drops 2,000 components, so the map keeps changing while the main
      // thread asks whether it is empty.
      for (int i = 0; i < 2000; ++i) module.createComponent(kQuietId, 0)->Release(0);
      ++finished;
    });
  }
  int emptyAnswers = 0;
  // Asks at least once, even if the workers have finished before the first question. Each answer
  // of 1 adds to the sum, so a single wrong one is remembered.
  do {
    emptyAnswers += module.canUnloadNow();
  } while (finished.load() < kWorkers);
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(emptyAnswers, 0) << "the anchor was alive all along";
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 1);
  anchor->Release(0);
  EXPECT_EQ(module.canUnloadNow(), MapCanEmpty() ? 1 : 0);
}

TEST_F(RegistryLiveMap, AComponentMadeAtTheAddressOfOneJustReleasedKeepsItsRecord) {
  IComponent* first = module.createComponent(kRecyclingId, 0);
  ASSERT_NE(first, nullptr);
  // Set after the first component exists, so that the next deletion, the one inside its release,
  // hands the block on.
  Recycling::handOnNext = true;
  // Inside this call the block is freed, the successor is created at the same address and its
  // record is written. The old record must therefore be removed before the memory goes back; a
  // removal by address after that would take the successor's record.
  first->Release(0);
  IComponent* second = std::exchange(Recycling::successor, nullptr);
  ASSERT_EQ(second, first) << "the new component lives where the released one did";
  ComponentRegistry::LiveComponentRecord record;
  ASSERT_EQ(ComponentRegistry::FindLiveRecord(second, &record), 1) << "the release took the new record away";
  EXPECT_EQ(record.componentId, kRecyclingId);
  // One more than the baseline means that the old record is gone and the new one is present.
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 1);
  second->Release(0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
  EXPECT_TRUE(capture.lines().empty()) << "no release found its record missing";
}

TEST_F(RegistryLiveMap, ThreadsCreatingAndReleasingSeeEveryLiveComponentRecordedAndLoseNoRecord) {
  // One component stays alive throughout, so no idle notice reaches the single-threaded double.
  IComponent* anchor = module.createComponent(LivePlain::kComponentId, 0);
  constexpr int kWorkers = 4;
  constexpr int kHeld = 8;
  std::atomic<int> unrecorded{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kWorkers; ++t) {
    workers.emplace_back([&] {
      // Each thread keeps a few alive and releases its oldest, so addresses go back and are
      // handed out again while other threads create and release.
      IComponent* held[kHeld] = {};
      for (int i = 0; i < 4000; ++i) {
        // The slots are used in a ring: at i = 8 the component made at i = 0 is released and
        // replaced, so a thread holds at most eight at a time.
        IComponent*& slot = held[i % kHeld];
        if (slot != nullptr) slot->Release(0);
        slot = module.createComponent(kQuietId, 0);
        ComponentRegistry::LiveComponentRecord record;
        // The record is read only if the lookup found one, since the first condition decides
        // otherwise. A component must be visible to its own thread as soon as its creation has
        // returned.
        if (ComponentRegistry::FindLiveRecord(slot, &record) == 0 || record.componentId != kQuietId) ++unrecorded;
      }
      // With 4,000 rounds for eight slots each slot is filled, so no null check is needed before
      // the release.
      for (IComponent* component : held) {
        ComponentRegistry::LiveComponentRecord record;
        if (ComponentRegistry::FindLiveRecord(component, &record) == 0) ++unrecorded;
        component->Release(0);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(unrecorded.load(), 0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 1);
  EXPECT_TRUE(capture.lines().empty()) << "no release found its record missing";
  anchor->Release(0);
}

TEST_F(RegistryLiveMap, TheLockHeldTwiceKeepsOtherThreadsOutUntilItsLastLeaveAndRefusesTheirLeave) {
  Orvic::EnterRegistryLock();
  Orvic::EnterRegistryLock();
  std::atomic<bool> created{false};
  // The creation needs the registry lock, so this thread has to wait inside createComponent until
  // both holds of the main thread are gone.
  std::thread creator([&] {
    module.createComponent(kQuietId, 0)->Release(0);
    created = true;
  });
  // A thread that does not hold the lock cannot open it for the creator.
  std::thread intruder([] { Orvic::LeaveRegistryLock(); });
  // Joined before the captured lines are compared, so that the refused leave has surely been
  // reported by then.
  intruder.join();
  EXPECT_EQ(capture.lines(), std::vector<std::wstring>{L"LeaveRegistryLock: the calling thread does not hold the lock\n"});
  // Gives up one of the two holds; the one left must still keep the creator out.
  Orvic::LeaveRegistryLock();
  // The holder still reads and changes the map inside its outer hold.
  IComponent* own = module.createComponent(LivePlain::kComponentId, 0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 1);
  own->Release(0);
  // Gives the creator time to get in if the lock were open. A creator that starts late cannot make
  // the test fail, because the flag is then false as well.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(created.load()) << "the creator got in while the lock was still held once";
  // The last leave has to come before the join: the creator cannot finish while this thread holds
  // the lock, and joining first would wait forever.
  Orvic::LeaveRegistryLock();
  creator.join();
  EXPECT_TRUE(created.load());
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
}

TEST_F(RegistryLiveMap, ThreadsTakingTheLockInTurnLoseNoneOfEachOthersChanges) {
  // A plain count changed only under the lock, partly inside a second, nested hold: contended
  // enters must sleep and wake without two holders at once or a wake-up lost.
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  // Neither atomic nor volatile, so the lock alone orders the accesses of the threads.
  long count = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&count] {
      for (int i = 0; i < kRounds; ++i) {
        const Orvic::RegistryLockGuard outer;
        // The read and the write of the count are kept apart on purpose of the check: with two
        // holders at once both would read the same value, one increment would be lost and the
        // total would fall short of 80,000.
        const long seen = count;
        // Every third round yields inside the nested hold, which widens the gap between read and
        // write. Leaving the inner guard must not open the lock, as the count is still to be
        // written.
        if (i % 3 == 0) {
          const Orvic::RegistryLockGuard inner;
          std::this_thread::yield();
        }
        count = seen + 1;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(count, static_cast<long>(kThreads) * kRounds);
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(RegistryLiveMap, ReleaseAllSurvivesAReleaseThatTakesOtherEntriesWithIt) {
  // Each owner releases an untagged partner; whichever order the pointers fall in, the walk
  // must not step on an entry that went away during the release before it.
  for (int i = 0; i < 8; ++i) {
    // The cast holds because this id is registered with the creator for Cascade.
    auto* owner = static_cast<Cascade*>(module.createComponent(kCascadeId, 0));
    IComponent* partner = module.createComponent(LivePlain::kComponentId, 0);
    owner->partner = partner;
    // Only the owner gets a tag. The partner keeps 0 and would not be chosen by the walk, so it
    // disappears through its owner's Uninit.
    owner->SetTag(1);
  }
  module.releaseAllComponents();
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
  // Eight partners destroyed for eight owners: none was left behind and none was destroyed twice.
  EXPECT_EQ(LivePlain::Events().destroyed, 8);
}

TEST_F(RegistryLiveMap, LeakReportListsComponentsByAscendingPointer) {
  if (!MapCanEmpty()) GTEST_SKIP() << "components of an earlier test are still alive";
  std::vector<IComponent*> components;
  for (std::uint32_t creatorId : {11u, 22u, 33u}) components.push_back(module.createComponent(LivePlain::kComponentId, creatorId));
  std::vector<std::wstring> expected{Rule(), L"Orvic[Error]:Found leak Orvic components. Count:3\n"};
  std::vector<std::pair<const void*, std::uint32_t>> byPointer;
  // The factor repeats the creator ids given above: 11, 22 and 33 for the indexes 0, 1 and 2.
  for (std::size_t i = 0; i < components.size(); ++i) byPointer.emplace_back(components[i], 11u * (i + 1));
  // Pairs compare their pointer first, and live components have different addresses, so the
  // creator id never decides the order.
  std::sort(byPointer.begin(), byPointer.end());
  for (const auto& [pointer, creatorId] : byPointer) expected.push_back(LeakLine(LivePlain::kComponentId, creatorId, pointer));
  expected.push_back(Rule());

  ComponentRegistry::ReportLeakedComponents();
  EXPECT_EQ(capture.lines(), expected);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), 3u) << "the report releases nothing";
  for (IComponent* c : components) c->Release(0);
  capture.clear();
  ComponentRegistry::ReportLeakedComponents();
  EXPECT_TRUE(capture.lines().empty()) << "no report for an empty map";
}

TEST_F(RegistryLiveMap, ShutdownDeletesTheLockAndTheNextCallBringsItBack) {
  if (!MapCanEmpty()) GTEST_SKIP() << "components of an earlier test are still alive";
  IComponent* leaked = module.createComponent(LivePlain::kComponentId, 0);
  // Reports the component that is still alive but does not release it, then deletes the lock.
  module.shutdownRegistry();
  // A rule, the count, one line for the component and the closing rule.
  EXPECT_EQ(capture.lines().size(), 4u) << "the leak report";
  EXPECT_EQ(Orvic::IsRegistryLockReady(), 0);
  capture.clear();
  module.shutdownRegistry();
  EXPECT_TRUE(capture.lines().empty()) << "without a lock the shutdown does nothing";

  // Cleared so that the value 1 further down can only come from the new lock, not from a flag left
  // standing.
  EXPECT_EQ(module.setModuleAlive(0), 0);
  module.listComponentIds(nullptr, 0);
  EXPECT_EQ(Orvic::IsRegistryLockReady(), 1);
  EXPECT_EQ(Orvic::GetModuleAlive(), 1) << "creating the lock sets the alive flag again";
  // The component outlived the shutdown together with its record, so it can be released normally
  // once the lock is back.
  leaked->Release(0);
}

TEST_F(RegistryLiveMap, ConfigFileNameKeeps259CharactersAndEmptiesAt260) {
  struct Case {
    std::wstring name;
    std::wstring stored;
  };
  const std::wstring longest(259, L'a');
  // A name of 259 characters is kept whole. One of 260 is neither cut short nor ignored: the
  // stored name becomes empty.
  const Case cases[] = {{L"my.ini", L"my.ini"}, {longest, longest}, {std::wstring(260, L'b'), L""}, {L"", L""}};
  wchar_t buffer[400];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    // Stored before each case so that an empty result proves the name was cleared and is not
    // merely what was there at the start.
    module.setConfigFileName(L"previous");
    // The entry answers 0 for a refused name too, so a caller cannot tell from the result whether
    // the name was kept.
    EXPECT_EQ(module.setConfigFileName(c.name.c_str()), 0);
    Orvic::CopyConfigFileName(buffer, 400);
    EXPECT_EQ(std::wstring(buffer), c.stored);
  }
  module.setConfigFileName(L"previous");
  EXPECT_EQ(module.setConfigFileName(nullptr), 0);
  Orvic::CopyConfigFileName(buffer, 400);
  EXPECT_EQ(std::wstring(buffer), L"");
}

// Each thread keeps a copy of the name it read: every store, a refused one included, is seen
// by the next read on every thread, and reads without a store in between keep answering it.
TEST_F(RegistryLiveMap, EveryStoreOfTheConfigFileNameIsSeenByTheNextRead) {
  auto read = [] {
    wchar_t buffer[400] = {};
    Orvic::CopyConfigFileName(buffer, 400);
    return std::wstring(buffer);
  };
  const std::wstring tooLong(260, L'b');
  // The repeated name checks a store that changes nothing. The refused name and the null each
  // stand between two valid ones, so a copy left over from the previous store would be noticed.
  const wchar_t* sequence[] = {L"first.ini", L"first.ini", L"second.ini", tooLong.c_str(), L"third.ini", nullptr,
                               L"fourth.ini"};
  for (const wchar_t* name : sequence) {
    module.setConfigFileName(name);
    // The null test must come first, because the second comparison reads the characters of the
    // name to compare them with the string.
    const std::wstring expected = name == nullptr || name == tooLong ? L"" : name;
    EXPECT_EQ(read(), expected);
    EXPECT_EQ(read(), expected);
    std::wstring seenThere;
    std::thread other([&] { seenThere = read(); });
    // The join also orders the other thread's write to the plain string before the comparison.
    other.join();
    EXPECT_EQ(seenThere, expected);
  }
  // The name belongs to the module, not to the fixture, so it is emptied for tests that run later
  // in the same process.
  module.setConfigFileName(L"");
}

TEST_F(RegistryLiveMap, FactoryModuleAndAliveEntriesAnswerWhatTheyStore) {
  // An arbitrary value that is stored and compared here, not the handle of a loaded module.
  HMODULE preset = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x4000));
  EXPECT_EQ(module.setFactoryModule(preset), preset);
  EXPECT_EQ(Orvic::GetPresetFactoryModule(), preset);
  // Takes the invented handle out again, so that nothing later in the process finds it as the
  // factory's module.
  EXPECT_EQ(module.setFactoryModule(nullptr), nullptr);
  // The flag keeps the number it was given: 7 comes back as 7 and is not reduced to 1.
  EXPECT_EQ(module.setModuleAlive(7), 7);
  EXPECT_EQ(Orvic::GetModuleAlive(), 7);
  // Puts the flag back to the value that creating the lock gives it.
  EXPECT_EQ(module.setModuleAlive(1), 1);
}

}  // namespace
