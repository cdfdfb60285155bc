// The component base: Release and the alive flag, singletons, the call guard and its debug
// breaks, the configured ini-file name and the objects a component owns.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/DebugCapture.h"
#include "support/RecordingComponent.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/DeferredRelease.h"
#include "runtime/services/SharedServiceLookup.h"

using namespace Orvic;

namespace {

using OrvicTest::ProductModuleEntries;
using OrvicTest::TRecordingComponent;

using Plain = TRecordingComponent<0x7E000401>;
using Single = TRecordingComponent<0x7E000402>;
using Owner = TRecordingComponent<0x7E000403>;

// A service interface with its own component id, as the module's interfaces carry one.
struct ITestService : IComponent {
  // GetComponent is handed nothing but an interface pointer to fill, so the id to create has to
  // come from the interface type itself.
  static constexpr std::uint32_t kComponentId = 0x7E000404;
  virtual int Ping() = 0;

 protected:
  // Protected, so a holder of the interface cannot delete through it; the object's life ends
  // through Release.
  ~ITestService() = default;
};

class CTestService : public TComponentImpl<ITestService, ITestService::kComponentId> {
 public:
  // A fixed answer, so a test can tell that the pointer it received reaches a working object of
  // this class.
  int Ping() override { return 42; }
};

// Services of their own ids, for an owner holding several.
template <std::uint32_t kId>
struct ITestServiceOf : IComponent {
  static constexpr std::uint32_t kComponentId = kId;

 protected:
  ~ITestServiceOf() = default;
};
// Each kId gives a distinct class with its own component id, so one owner can hold several
// services side by side without writing a class for each.
template <std::uint32_t kId>
class CTestServiceOf : public TComponentImpl<ITestServiceOf<kId>, kId> {};
// First of five consecutive ids: offsets 0 to 4 give 0x7E000410 to 0x7E000414. RegisterOnce and
// the test of several services both build on this base and must agree on the range.
constexpr std::uint32_t kFirstOwnedServiceId = 0x7E000410;

// An interface whose id nobody creates.
struct IMissingService : IComponent {
  // Left out of RegisterOnce on purpose of the failure test: creating this id has to fail.
  // Registering a creator for it would break that test.
  static constexpr std::uint32_t kComponentId = 0x7E0004FF;

 protected:
  ~IMissingService() = default;
};

// A factory-like component (id 361) built by the singleton creator.
class CFactoryLikeSingleton : public TComponentImpl<IComponent, kComponentFactoryId> {};

// Big enough to come from the process allocator rather than the module's small-block pool.
template <std::uint32_t kId>
class TBigComponent : public TComponentImpl<IComponent, kId> {
 public:
  // Counts constructor runs, which lets the out-of-memory test show that a refused allocation
  // never got as far as building an object.
  TBigComponent() { ++constructed; }
  // One counter per kId, so Big and BigSingle count apart. The fixture does not reset it, so tests
  // compare against a value read beforehand.
  static inline int constructed = 0;

 private:
  // The payload alone is 4096 bytes. It pushes the object past the small-block pool, so a refusing
  // heap allocator really makes its creation fail.
  char m_payload[4096] = {};
};
using Big = TBigComponent<0x7E000405>;
using BigSingle = TBigComponent<0x7E000406>;

// Reports its own deletion through a counter of the test, which shows when an owner lets go of the
// objects added to it.
struct OwnedObject : Orvic::IOwnedObject {
  explicit OwnedObject(int* deletions) : m_deletions(deletions) {}
  ~OwnedObject() override { ++*m_deletions; }
  // Not owned. The int must outlive this object, so a test has to release the owner before its
  // local counter goes out of scope.
  int* m_deletions;
};

// Registers the creators under the ids the tests ask for. Plain and singleton creators are chosen
// here, per class, and that choice decides whether a second create call yields a new object or the
// same one.
void RegisterOnce() {
  // The initialiser of a function-local static runs once per process, so calling this from every
  // SetUp does not register the creators again.
  static const bool registered = [] {
    ComponentRegistry::RegisterComponentCreator(Plain::kComponentId, &Orvic::CreatePlainComponent<Plain>);
    ComponentRegistry::RegisterComponentCreator(Single::kComponentId, &Orvic::CreateSingletonComponent<Single>);
    ComponentRegistry::RegisterComponentCreator(Owner::kComponentId, &Orvic::CreatePlainComponent<Owner>);
    ComponentRegistry::RegisterComponentCreator(ITestService::kComponentId, &Orvic::CreatePlainComponent<CTestService>);
    ComponentRegistry::RegisterComponentCreator(Big::kComponentId, &Orvic::CreatePlainComponent<Big>);
    ComponentRegistry::RegisterComponentCreator(BigSingle::kComponentId, &Orvic::CreateSingletonComponent<BigSingle>);
    // Unfolds to one registration per offset: the sequence 0, 1, 2, 3, 4 registers CTestServiceOf
    // for 0x7E000410 through 0x7E000414. The ids must be compile-time constants because they are
    // template arguments, hence no ordinary loop.
    [&]<std::uint32_t... kOffset>(std::integer_sequence<std::uint32_t, kOffset...>) {
      (ComponentRegistry::RegisterComponentCreator(
           kFirstOwnedServiceId + kOffset, &Orvic::CreatePlainComponent<CTestServiceOf<kFirstOwnedServiceId + kOffset>>),
       ...);
    }(std::make_integer_sequence<std::uint32_t, 5>{});
    return true;
  }();
  (void)registered;
}

// Measures each test against the number of live components at its start. A test must release
// everything it creates, singletons with a forced release, or TearDown reports a leak.
class ComponentBase : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterOnce();
    OrvicTest::EnsureSharedServices();
    ASSERT_NE(module.createComponent, nullptr);
    // Taken after the shared services are ensured, so whatever they keep alive is part of the
    // baseline and is not counted as a leak.
    baseline = ComponentRegistry::GetLiveCount();
    // Requests made through the recording factory now end at the module's own creators, so
    // services an owner asks for are both recorded and really built.
    factory.Factory().RouteToProductModule();
    // The event counts belong to the class rather than to an object, so they would otherwise carry
    // over from the previous test.
    Plain::ResetEvents();
    Single::ResetEvents();
    Owner::ResetEvents();
  }
  void TearDown() override {
    // Restores the module-wide flag even when a test stopped early; with it left at 0, Release
    // would do nothing in the tests that follow.
    module.setModuleAlive(1);
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline) << "the test leaked components";
  }

  // Creates through the module's entry point, not the recording factory, so these creations do not
  // show up in the factory's records. The cast is unchecked: T must be the very class registered
  // under T::kComponentId. Null stays null.
  template <class T>
  T* Create() {
    return static_cast<T*>(module.createComponent(T::kComponentId, 0));
  }

  const ProductModuleEntries& module = ProductModuleEntries::Get();
  std::size_t baseline = 0;
  OrvicTest::DebugCapture capture;
  OrvicTest::ScopedRecordingFactory factory;
};

TEST_F(ComponentBase, ANewComponentStartsInitialisedWithTagZero) {
  Plain* component = Create<Plain>();
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetComponentId(), Plain::kComponentId);
  EXPECT_EQ(component->GetVersion(), 1);
  EXPECT_EQ(component->GetTag(), 0);
  EXPECT_EQ(component->IsInitialised(), 1);
  EXPECT_EQ(component->GetActiveCalls(), 0);
  EXPECT_EQ(component->IsPersistent(), 0);
  component->SetTag(9);
  EXPECT_EQ(component->GetTag(), 9);
  component->Release(0);
}

TEST_F(ComponentBase, ReleaseRunsUninitOnceThenDestroysAndRemoves) {
  Plain* component = Create<Plain>();
  component->Release(0);
  EXPECT_EQ(Plain::Events().uninits, 1);
  EXPECT_EQ(Plain::Events().destroyed, 1);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
  // An orderly Release leaves the debug output silent, unlike a bare delete, which breaks once.
  EXPECT_EQ(capture.breaks(), 0);
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(ComponentBase, WithTheModuleNotAliveReleaseDoesNothingAtAll) {
  Plain* plain = Create<Plain>();
  Single* single = Create<Single>();
  module.setModuleAlive(0);
  plain->Release(0);
  single->Release(1);
  EXPECT_EQ(Plain::Events().uninits, 0);
  EXPECT_EQ(Single::Events().uninits, 0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 2);
  // The same two calls work once the flag is back, which shows that the earlier ones were dropped
  // entirely: they left no half-released state behind and were not queued for later.
  module.setModuleAlive(1);
  plain->Release(0);
  single->Release(1);
  EXPECT_EQ(Plain::Events().destroyed, 1);
  EXPECT_EQ(Single::Events().destroyed, 1);
}

TEST_F(ComponentBase, SingletonIsBuiltAndRegisteredOnceAndOnlyAForcedReleaseEndsIt) {
  IComponent* first = Create<Single>();
  IComponent* second = Create<Single>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Single::Events().constructed, 1);
  // Two create calls add one live component, because the second is answered with the existing
  // instance.
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 1);
  using Registration = std::pair<std::uint32_t, IComponent*>;
  EXPECT_EQ(factory.Registry().Registrations(), (std::vector<Registration>{{Single::kComponentId, first}}));
  EXPECT_EQ(factory.Factory().ReleasedComponents(), std::vector<IComponent*>{&factory.Registry()})
      << "the registry reference goes back when the registration is done";

  // An unforced Release leaves a singleton untouched, not even running Uninit; the argument 1
  // below is what ends it.
  first->Release(0);
  EXPECT_EQ(Single::Events().uninits, 0);
  first->Release(1);
  EXPECT_EQ(Single::Events().uninits, 1);
  EXPECT_EQ(Single::Events().destroyed, 1);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);

  Single* fresh = Create<Single>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Single::Events().constructed, 2) << "a fresh instance, never the destroyed one";
  EXPECT_EQ(fresh->IsInitialised(), 1);
  // The registry saw the first instance and now the fresh one, so rebuilding a singleton registers
  // it again.
  EXPECT_EQ(factory.Registry().Registrations().size(), 2u);
  fresh->Release(1);
}

TEST_F(ComponentBase, SingletonAnswering361IsNotRegistered) {
  // Calls the creator directly, bypassing the id lookup, since this class has no creator
  // registered by RegisterOnce. The second call must still find the same instance.
  IComponent* instance = Orvic::CreateSingletonComponent<CFactoryLikeSingleton>();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(Orvic::CreateSingletonComponent<CFactoryLikeSingleton>(), instance);
  EXPECT_TRUE(factory.Registry().Registrations().empty());
  // Asking the factory for the registry is skipped too, not merely the registration: a component
  // answering the factory's own id must not need the factory while it is being made.
  EXPECT_EQ(factory.Factory().CountCreations(kSingletonRegistryId), 0);
  // It never went through CreateComponent, so its removal is reported as unknown.
  instance->Release(1);
  EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(ComponentBase, SingletonWithoutRegistryIsStillHandedOut) {
  // The factory now yields no registry. Creation must still succeed, merely without the
  // registration step.
  factory.Factory().ServeRegistry(false);
  Single* single = Create<Single>();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->IsPersistent(), 1);
  EXPECT_TRUE(factory.Registry().Registrations().empty());
  single->Release(1);
}

TEST_F(ComponentBase, CreatorsAnswerNullWhenMemoryRunsOut) {
  ISharedServiceHost* host = GetSharedServiceHost();
  ASSERT_NE(host, nullptr);
  auto* heap = dynamic_cast<Orvic::Host::CHeapAllocator*>(host->GetAllocator());
  ASSERT_NE(heap, nullptr) << "the module allocates from the test's heap allocator";
  // Read first because the counter runs on across tests; the check at the end expects exactly one
  // more construction.
  const int constructedBefore = BigSingle::constructed;
  heap->SetRefusing(true);
  IComponent* big = module.createComponent(Big::kComponentId, 0);
  // Copied before the second failing creation, so the comparison below sees the output of the Big
  // failure alone.
  std::vector<std::wstring> lines = capture.lines();
  IComponent* failedSingle = module.createComponent(BigSingle::kComponentId, 0);
  // Switched off before any expectation is evaluated, so neither the checks nor later tests run
  // against a refusing allocator.
  heap->SetRefusing(false);

  EXPECT_EQ(big, nullptr);
  // The id is printed in decimal: 0x7E000405 is 2113930245.
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"Orvic[Error]:CreateComponent method return NULL.\n",
                                              L"Orvic[Error]: ComponentID=2113930245 CreatorID=0"}));
  EXPECT_EQ(failedSingle, nullptr);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
  EXPECT_TRUE(factory.Registry().Registrations().empty());

  IComponent* single = module.createComponent(BigSingle::kComponentId, 0);
  ASSERT_NE(single, nullptr) << "the next creator call tries again";
  EXPECT_EQ(BigSingle::constructed, constructedBefore + 1);
  EXPECT_EQ(factory.Registry().Registrations().size(), 1u);
  single->Release(1);
}

TEST_F(ComponentBase, ReleaseDuringAGuardedCallDestroysWhenTheCallReturns) {
  Plain* component = Create<Plain>();
  component->GuardedCall([&] {
    EXPECT_EQ(component->GetActiveCalls(), 1);
    // Release splits in two here: Uninit runs now, while destruction waits for the active-call
    // count to fall from 1 to 0, since the object's own method is still on the stack.
    component->Release(0);
    EXPECT_EQ(Plain::Events().uninits, 1) << "Uninit runs at once";
    EXPECT_EQ(Plain::Events().destroyed, 0);
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 1);
    component->Release(0);
    EXPECT_EQ(Plain::Events().uninits, 1) << "a second Release only returns";
    EXPECT_EQ(Plain::Events().destroyed, 0);
  });
  EXPECT_EQ(Plain::Events().destroyed, 1);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
  EXPECT_EQ(capture.breaks(), 0);
}

TEST_F(ComponentBase, NestedGuardsDestroyOnlyWhenTheOutermostReturns) {
  Plain* component = Create<Plain>();
  component->GuardedCall([&] {
    component->GuardedCall([&] {
      EXPECT_EQ(component->GetActiveCalls(), 2);
      // Asked for at depth 2. Leaving the inner guard brings the count to 1 and must not destroy;
      // leaving the outer brings it to 0 and does.
      component->Release(0);
    });
    EXPECT_EQ(Plain::Events().destroyed, 0);
    EXPECT_EQ(component->GetActiveCalls(), 1);
  });
  EXPECT_EQ(Plain::Events().destroyed, 1);
}

// Controls removed while a call runs on the thread (a page ending itself from its own event) are
// released once the outermost call has returned, also when they were asked for inside a call of
// their own or inside a nested scope, and the guarded component's own release still finishes.
TEST_F(ComponentBase, AReleaseAskedForDuringACallWaitsForTheOutermostCallToReturn) {
  Plain* first = Create<Plain>();
  Owner* second = Create<Owner>();
  Big* third = Create<Big>();
  Single* guarded = Create<Single>();
  ASSERT_TRUE(first != nullptr && second != nullptr && third != nullptr && guarded != nullptr);
  EXPECT_FALSE(ReleaseWouldWait());
  guarded->GuardedCall([&] {
    EXPECT_TRUE(ReleaseWouldWait());
    first->GuardedCall([&] {
      // Both requests outlive the end of first's own call, because guarded's call still encloses
      // it. The queue belongs to the outermost call, not to the component being released.
      ReleaseThroughFactoryWhenCallsEnd(first);
      ReleaseThroughFactoryWhenCallsEnd(second);
    });
    EXPECT_EQ(Plain::Events().uninits, 0) << "the outer call still runs";
    EXPECT_EQ(Owner::Events().uninits, 0);
    {
      // A scope of its own, as a window procedure or an event's firing opens.
      const DeferredReleaseScope scope;
      ReleaseThroughFactoryWhenCallsEnd(third);
    }
    // All four are still alive: first, second and third are waiting, and guarded has not been
    // released yet.
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 4);
    // A direct Release of the guarded component, mixed with the queued ones: its Uninit runs at
    // once, and its destruction must still happen alongside the queued releases when the outer
    // call returns.
    guarded->Release(1);
    EXPECT_EQ(Single::Events().uninits, 1);
  });
  EXPECT_FALSE(ReleaseWouldWait());
  EXPECT_EQ(Plain::Events().destroyed, 1);
  EXPECT_EQ(Owner::Events().destroyed, 1);
  EXPECT_EQ(Single::Events().destroyed, 1);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);

  // Without a call running the release is at once.
  Plain* alone = Create<Plain>();
  ReleaseThroughFactoryWhenCallsEnd(alone);
  // Two in total, counting first from above, so this release did not wait.
  EXPECT_EQ(Plain::Events().destroyed, 2);
  // Null is accepted and causes no debug break.
  ReleaseThroughFactoryWhenCallsEnd(nullptr);
  EXPECT_EQ(capture.breaks(), 0);
}

TEST_F(ComponentBase, ForcedReleaseOfASingletonDuringItsCallFinishesWhenTheCallReturns) {
  Single* single = Create<Single>();
  single->GuardedCall([&] { single->Release(1); });
  EXPECT_EQ(Single::Events().destroyed, 1);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
}

TEST_F(ComponentBase, EnteringAReleasedComponentBreaksOnceAndChangesNothing) {
  Plain* component = Create<Plain>();
  bool innerRan = false;
  component->GuardedCall([&] {
    component->Release(0);
    // Entering after Release is refused: the callback is skipped and one break is raised. The
    // count stays at 1, so the outer guard's return still brings it to 0 and destroys the
    // component.
    component->GuardedCall([&] { innerRan = true; });
    EXPECT_EQ(capture.breaks(), 1);
    EXPECT_EQ(component->GetActiveCalls(), 1);
    EXPECT_EQ(component->IsInitialised(), 0);
  });
  EXPECT_FALSE(innerRan);
  EXPECT_EQ(capture.breaks(), 1);
  EXPECT_EQ(Plain::Events().destroyed, 1);
}

TEST_F(ComponentBase, DestroyingWithoutReleaseBreaksOnce) {
  // Built with plain new, so it was never entered in the live map. Deleting it without Release
  // must raise the break but must not report a removal from that map.
  Plain* component = new Plain();
  ASSERT_NE(component, nullptr);
  delete component;
  EXPECT_EQ(capture.breaks(), 1);
  EXPECT_TRUE(capture.lines().empty()) << "the live map is not touched";
}

TEST_F(ComponentBase, GetConfigFileNameCopiesTheNameOrTheConfiguredOne) {
  module.setConfigFileName(L"configured.ini");
  Plain* component = Create<Plain>();
  struct Case {
    const wchar_t* name;
    int count;
    std::wstring copied;
  };
  // A null or empty name selects the configured one. The count includes the terminator: with 4,
  // "own.ini" is cut to the three characters "own", and with 5, "configured.ini" becomes "conf".
  const Case cases[] = {
      {nullptr, 64, L"configured.ini"}, {L"", 64, L"configured.ini"}, {L"own.ini", 64, L"own.ini"},
      {L"own.ini", 4, L"own"},          {nullptr, 5, L"conf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Refilled for each case, so text left by the previous case cannot make a check pass.
    wchar_t buffer[64] = L"untouched";
    component->GetConfigFileName(c.name, buffer, c.count);
    EXPECT_EQ(std::wstring(buffer), c.copied);
  }
  wchar_t buffer[16] = L"untouched";
  // With no room or no buffer nothing is written, not even a terminator, so the old text must
  // survive both calls.
  component->GetConfigFileName(L"own.ini", buffer, 0);
  component->GetConfigFileName(L"own.ini", nullptr, 16);
  EXPECT_EQ(std::wstring(buffer), L"untouched");
  // The configured name is module-wide and would otherwise leak into later tests.
  module.setConfigFileName(nullptr);
  component->Release(0);
}

TEST_F(ComponentBase, OwnedComponentIsCreatedOnceAndReleasedWithItsOwner) {
  Owner* owner = Create<Owner>();
  ITestService* first = nullptr;
  ITestService* second = nullptr;
  ASSERT_EQ(owner->GetComponent(&first, L"module.ini"), 1);
  // Asked without an ini name this time; the id alone finds the held service, and no second
  // creation reaches the factory.
  ASSERT_EQ(owner->GetComponent(&second), 1);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->Ping(), 42);
  ASSERT_EQ(factory.Factory().CountCreations(ITestService::kComponentId), 1);
  // The owner was created past the factory, so the first recorded creation is the service,
  // carrying the ini name of the call that caused it.
  EXPECT_EQ(factory.Factory().Creations().front().iniFile, L"module.ini");
  EXPECT_EQ(first->GetTag(), 0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 2);

  owner->Release(0);
  EXPECT_EQ(factory.Factory().ReleasedComponents(), std::vector<IComponent*>{first});
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline) << "the owned component went with its owner";
}

TEST_F(ComponentBase, OwnedComponentFailuresAnswerZeroAndKeepNothing) {
  Owner* owner = Create<Owner>();
  // With nowhere to store the result the call fails before creating anything, as the zero creation
  // count at the end confirms.
  EXPECT_EQ(owner->GetComponent<ITestService>(nullptr), 0);
  IMissingService* missing = nullptr;
  EXPECT_EQ(owner->GetComponent(&missing), 0);
  EXPECT_EQ(missing, nullptr);
  // Asking again goes back to the factory, so a failure is not remembered and a later attempt
  // could succeed.
  EXPECT_EQ(owner->GetComponent(&missing), 0);
  EXPECT_EQ(factory.Factory().CountCreations(IMissingService::kComponentId), 2) << "nothing was kept";
  EXPECT_EQ(factory.Factory().CountCreations(ITestService::kComponentId), 0);
  owner->Release(0);
}

TEST_F(ComponentBase, ClearReleasesOwnedComponentsButKeepsOwnedObjects) {
  Owner* owner = Create<Owner>();
  ITestService* service = nullptr;
  ASSERT_EQ(owner->GetComponent(&service), 1);
  int deletions = 0;
  EXPECT_EQ(owner->AddOwnedObject(new OwnedObject(&deletions)), 1);
  EXPECT_EQ(owner->AddOwnedObject(nullptr), 0);
  owner->Clear();
  // Only the owner itself is left; the service is gone, and the pointer held in service is stale
  // until the next GetComponent fills it.
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 1);
  EXPECT_EQ(deletions, 0);
  ASSERT_EQ(owner->GetComponent(&service), 1);
  EXPECT_EQ(factory.Factory().CountCreations(ITestService::kComponentId), 2) << "a new one after Clear";
  owner->Release(0);
  EXPECT_EQ(deletions, 1) << "owned objects go with the owner";
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
}

TEST_F(ComponentBase, AnOwnerOfSeveralServicesFindsEachAgainAndReleasesThemInIdOrder) {
  Owner* owner = Create<Owner>();
  // Indexed by offset, not by order of asking, so its contents end up in id order and can be
  // compared directly with the release order.
  std::vector<IComponent*> byOffset(5, nullptr);
  // The offset is a template argument because it selects the interface type, and with it the id.
  auto get = [&]<std::uint32_t kOffset>() {
    ITestServiceOf<kFirstOwnedServiceId + kOffset>* service = nullptr;
    EXPECT_EQ(owner->GetComponent(&service), 1) << kOffset;
    return static_cast<IComponent*>(service);
  };
  // Bridges from a run-time offset to the compile-time one, so the loops below can choose their
  // order freely. Offsets other than 0 to 3 fall to the last service.
  auto getAt = [&](std::uint32_t offset) -> IComponent* {
    switch (offset) {
      case 0: return get.operator()<0>();
      case 1: return get.operator()<1>();
      case 2: return get.operator()<2>();
      case 3: return get.operator()<3>();
      default: return get.operator()<4>();
    }
  };
  // Asked out of id order: each one joins between, before or after those held.
  for (std::uint32_t offset : {3u, 1u, 4u, 0u, 2u}) {
    byOffset[offset] = getAt(offset);
    ASSERT_NE(byOffset[offset], nullptr) << offset;
  }
  for (std::uint32_t offset : {0u, 1u, 2u, 3u, 4u}) {
    // A second round must return the same pointers with the creation counts still at 1, which
    // shows that the out-of-order insertions did not upset the lookup.
    EXPECT_EQ(getAt(offset), byOffset[offset]) << offset;
    EXPECT_EQ(factory.Factory().CountCreations(kFirstOwnedServiceId + offset), 1) << offset;
  }
  // The owner plus its five services.
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline + 6);
  int deletions = 0;
  ASSERT_EQ(owner->AddOwnedObject(new OwnedObject(&deletions)), 1);
  owner->Release(0);
  // Created in the order 3, 1, 4, 0, 2 but released as 0, 1, 2, 3, 4, so the release order follows
  // the ids and not the age of the services.
  EXPECT_EQ(factory.Factory().ReleasedComponents(), byOffset) << "released in id order";
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
}

}  // namespace
