// The forwarding wrapper's operations that do more than pass a call on: for each, what the
// windowless wrapper (over the site) and the windowed one (over its window) tell their core and
// their service, and in which order; then the copy of the property set and the release.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WrapperServiceDoubles.h"
#include "controls/basic/container/CTContainerCtrl.h"
#include "controls/basic/container/CTWinContainerCtrl.h"
#include "share/CHeapAllocator.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedServiceLookup.h"
#include "support/NullControl.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The two ids must differ: each selects its own creator in the registry, and the wrapper reports
// the same id back from GetComponentId.
constexpr std::uint32_t kWinlessWrapperId = 0x7E00C701;
constexpr std::uint32_t kWindowedWrapperId = 0x7E00C702;
// The integer property under this key is what makes the windowed wrapper reset its window region
// once the core has had the set; the windowless one does nothing extra for it.
constexpr std::uint32_t kBackgroundKindKey = 0x200000;

using WinlessWrapper = Orvic::TControlWrapper<IControl, kWinlessWrapperId, JournalCore, false>;
using WindowedWrapper = Orvic::TControlWrapper<IControl, kWindowedWrapperId, JournalCore, true>;

using Journal = std::vector<std::string>;

// Core, site and window all write into the one m_journal, so a test can compare the order of calls
// across them as a single sequence. Make puts the wrapper under test into m_wrapper, Run records
// one action on it, and Drop releases it.
class ForwardingWrapperTest : public StandInServiceTest {
 protected:
  void SetUp() override {
    // SetUp runs for each test but the registration only once per process, because the initialiser
    // of a local static runs a single time.
    static const bool registered = [] {
      ComponentRegistry::RegisterComponentCreator(kWinlessWrapperId, &Orvic::CreateControlWrapper<WinlessWrapper>);
      ComponentRegistry::RegisterComponentCreator(kWindowedWrapperId, &Orvic::CreateControlWrapper<WindowedWrapper>);
      return true;
    }();
    (void)registered;
    StandInServiceTest::SetUp();
    m_site.journal = &m_journal;
    m_window.journal = &m_journal;
    // The core's script lives outside the fixture and outlasts a test, so it is put back to its
    // defaults before the journal pointer is set. Otherwise one test's settings would reach the
    // next.
    CoreScript() = JournalCoreScript{};
    CoreScript().journal = &m_journal;
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kWinlessControlSiteId) return &m_site;
      if (id == kWinControlId) return &m_window;
      return m_standIns.Create(id);
    });
  }
  void TearDown() override {
    // The wrapper goes first, since its core still writes "core.Uninit" and "core.deleted" while
    // it is released. The script reset that follows clears the pointer to this fixture's journal,
    // which would dangle after the test.
    Drop();
    CoreScript() = JournalCoreScript{};
    StandInServiceTest::TearDown();
  }

  // Overwrites m_wrapper without releasing the previous one, so a test that makes several wrappers
  // has to call Drop between them.
  IControl* Make(bool windowed) {
    m_wrapper = Make<IControl>(windowed ? kWindowedWrapperId : kWinlessWrapperId);
    return m_wrapper;
  }
  // Clearing the pointer makes a second call harmless; TearDown calls this again after tests that
  // have already dropped their wrapper.
  void Drop() {
    if (m_wrapper != nullptr) m_wrapper->Release(0);
    m_wrapper = nullptr;
  }
  // The journal from here on.
  Journal Run(const std::function<void(IControl&)>& act) {
    // Removes what Make and any earlier Create wrote, so the result holds the entries of this
    // action alone. A wrapper must exist, as the pointer is dereferenced unchecked.
    m_journal.Clear();
    act(*m_wrapper);
    return m_journal.Entries();
  }
  using StandInServiceTest::Make;

  CallJournal m_journal;
  // Both doubles are members that every wrapper of a test shares, so their release lists grow from
  // one loop pass to the next.
  RecordingWinlessSite m_site;
  RecordingWinControl m_window;
  IControl* m_wrapper = nullptr;
};

// One operation, what each wrapper does with it, and whether it runs on a created control.
struct WrapperCase {
  // Becomes the suffix of the test's name, so it has to be unique in the table and made of
  // characters that GoogleTest accepts there.
  const char* name;
  // When true, the test calls Create with a null parent first; those entries are cleared before
  // the action is recorded.
  bool created;
  // Runs after that Create and just before the action, so a setting such as createResult = 0
  // affects a Create only in rows where created is false.
  std::function<void()> script;
  std::function<void(IControl&)> act;
  // The full expected sequence, compared entry by entry; an empty list demands that neither core
  // nor service is told anything.
  Journal winless;
  Journal windowed;
};

// Gives the rows a parent that is not null; the expected entries show it as "parent", against
// "null" for nullptr.
TNullControl<> g_parent{0};

const std::vector<WrapperCase>& Cases() {
  static const std::vector<WrapperCase> cases = {
      {"CreateAttachesTheServiceAroundTheCore", false, [] {},
       [](IControl& c) { EXPECT_EQ(c.Create(L"w", nullptr), 1); },
       {"site.InheritScene(null)", "site.InheritMessageSink(null)", "core.Create", "site.SetControlId(7)",
        "site.UpdateCoreRect"},
       {"core.SetScene", "core.SetMessageSink", "core.Create", "window.SetControlId(7)",
        "window.CreateHostWindow(33554432,0)"}},
      {"CreateShowsTheWindowOfAVisibleControl", false, [] { CoreScript().visible = 1; },
       [](IControl& c) { EXPECT_EQ(c.Create(L"w", &g_parent), 1); },
       {"site.InheritScene(parent)", "site.InheritMessageSink(parent)", "core.Create", "site.SetControlId(7)",
        "site.UpdateCoreRect"},
       {"core.SetScene", "core.SetMessageSink", "core.Create", "window.SetControlId(7)",
        "window.CreateHostWindow(33554432,0)", "window.ShowWindow(5)"}},
      {"AFailedCoreCreateStopsAtOnce", false, [] { CoreScript().createResult = 0; },
       [](IControl& c) { EXPECT_EQ(c.Create(L"w", nullptr), 0); },
       {"site.InheritScene(null)", "site.InheritMessageSink(null)", "core.Create"},
       {"core.SetScene", "core.SetMessageSink", "core.Create"}},
      {"SetParentWithAParent", true, [] {}, [](IControl& c) { c.SetParent(&g_parent); },
       {"core.SetParent(parent)", "site.OnParentChanged(parent)"},
       {"window.SetParentWindow(parent)", "core.SetParent(parent)"}},
      {"SetParentWithNull", true, [] {}, [](IControl& c) { c.SetParent(nullptr); },
       {},
       {"window.SetParentWindow(null)", "core.SetParent(null)"}},
      {"SetPropertyReachesServiceThenCore", false, [] {},
       [](IControl& c) {
         CPropertySetHolder set;
         c.SetProperty(set.Get());
       },
       {"site.SetServices", "core.SetProperty"},
       {"window.SetProperty", "core.SetProperty"}},
      {"ABackgroundKindResetsTheWindowRegion", false, [] {},
       [](IControl& c) {
         CPropertySetHolder set;
         // The same call as in the row above except for this key. Only the windowed journal
         // changes: "window.ResetRegion" comes last, after the core has taken the properties.
         set->SetInt(kBackgroundKindKey, 1);
         c.SetProperty(set.Get());
       },
       {"site.SetServices", "core.SetProperty"},
       {"window.SetProperty", "core.SetProperty", "window.ResetRegion"}},
      {"SetPropertyIgnoresNull", false, [] {}, [](IControl& c) { c.SetProperty(nullptr); }, {}, {}},
      {"SetRectBeforeCreateDoesNothing", false, [] {},
       [](IControl& c) {
         const RECT rect{1, 2, 30, 40};
         c.SetRect(&rect);
       },
       {}, {}},
      {"SetRectToTheSameRectangle", true, [] {},
       [](IControl& c) {
         // This is the rectangle the created core already has, as the "0,0,10,10->" in the
         // window's entry shows. The windowless wrapper then stays silent, while the windowed one
         // still passes it on, without the BeginUpdate and EndUpdate pair.
         const RECT rect{0, 0, 10, 10};
         c.SetRect(&rect);
       },
       {},
       {"core.SetRect(0,0,10,10)", "window.SetWindowRect(0,0,10,10->0,0,10,10)"}},
      {"SetRectToANewRectangle", true, [] {},
       [](IControl& c) {
         // A changed rectangle is wrapped in BeginUpdate and EndUpdate by both wrappers, with the
         // core told before the service. The window gets the old and the new rectangle, 0,0,10,10
         // and 1,2,30,40.
         const RECT rect{1, 2, 30, 40};
         c.SetRect(&rect);
       },
       {"core.BeginUpdate", "core.SetRect(1,2,30,40)", "site.SetWindowRect(1,2,30,40)", "core.EndUpdate"},
       {"core.BeginUpdate", "core.SetRect(1,2,30,40)", "window.SetWindowRect(0,0,10,10->1,2,30,40)",
        "core.EndUpdate"}},
      {"Enable", true, [] {}, [](IControl& c) { c.Enable(0); },
       {"core.Enable(0)"},
       {"core.Enable(0)", "window.EnableWindow(0)"}},
      {"InvalidateRepaintsTheWindowOnly", true, [] {}, [](IControl& c) { c.Invalidate(0); },
       {"core.Invalidate"},
       {"window.InvalidateRect(null,0)"}},
      {"SetToolTipTextHasNoEffectOnAWindowedControl", true, [] {}, [](IControl& c) { c.SetToolTipText(L"tip"); },
       {"core.SetToolTipText"},
       {}},
      {"SetFocus", true, [] {}, [](IControl& c) { c.SetFocus(); },
       {"core.SetFocus"},
       {"core.SetFocus", "window.SetFocus"}},
      {"SetCaptureTakesThePlatformCaptureFirst", true, [] {}, [](IControl& c) { c.SetCapture(); },
       {"site.SetCapture", "core.SetCapture"},
       {"window.SetCapture", "core.SetCapture"}},
      {"ReleaseCaptureWithoutCaptureDoesNothing", true, [] {}, [](IControl& c) { c.ReleaseCapture(); }, {}, {}},
      {"ReleaseCaptureWithCapture", true, [] { CoreScript().capture = 1; }, [](IControl& c) { c.ReleaseCapture(); },
       {"site.ReleaseCapture", "core.ReleaseCapture"},
       {"window.ReleaseCapture", "core.ReleaseCapture"}},
      {"BringToTop", true, [] {}, [](IControl& c) { c.BringToTop(); },
       {"core.BringToTop"},
       {"window.BringWindowToTop"}},
  };
  return cases;
}

// The parameter is an index into Cases(), so a new row in the table is run without any change
// here.
class WrapperOperationTest : public ForwardingWrapperTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(WrapperOperationTest, TellsCoreAndServiceInOrder) {
  const WrapperCase& row = Cases()[GetParam()];
  for (const bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "windowed" : "windowless");
    // The windowless pass has already run the row's script, so these fields are set back before
    // the windowed pass. A createResult left at 0 would make the Create below fail.
    CoreScript().createResult = 1;
    CoreScript().visible = 0;
    CoreScript().capture = 0;
    ASSERT_NE(Make(windowed), nullptr);
    if (row.created) {
      ASSERT_EQ(m_wrapper->Create(L"w", nullptr), 1);
    }
    row.script();
    EXPECT_EQ(Run(row.act), windowed ? row.windowed : row.winless);
    // Comes after the comparison, so the release entries stay out of it, and before the next Make
    // overwrites the pointer.
    Drop();
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, WrapperOperationTest, testing::Range<std::size_t>(0, Cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) { return Cases()[info.param].name; });

TEST_F(ForwardingWrapperTest, TheCoreKnowsTheWrapperAsItsOwnerAndItsService) {
  for (const bool windowed : {false, true}) {
    IControl* wrapper = Make(windowed);
    ASSERT_NE(wrapper, nullptr);
    // The static casts hold because Make asks for the id under which exactly that wrapper type was
    // registered; the flag must be the same in both places.
    JournalCore* core =
        windowed ? static_cast<WindowedWrapper*>(wrapper)->Core() : static_cast<WinlessWrapper*>(wrapper)->Core();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->InitOwner(), wrapper);
    if (windowed) {
      EXPECT_NE(core->GetWindowObject(), nullptr) << "a windowed core counts as windowed";
      EXPECT_EQ(core->GetInitContext(), nullptr);
    } else {
      EXPECT_EQ(core->GetWindowObject(), nullptr);
      EXPECT_EQ(core->GetInitContext(), static_cast<IWinlessControlSite*>(&m_site));
    }
    EXPECT_EQ(wrapper->GetComponentId(), windowed ? kWindowedWrapperId : kWinlessWrapperId);
    Drop();
  }
}

TEST_F(ForwardingWrapperTest, TheCallersSetKeepsWhatTheCoreTakesOut) {
  for (const bool windowed : {false, true}) {
    ASSERT_NE(Make(windowed), nullptr);
    CPropertySetHolder set;
    // The scripted core removes this key from the set it is handed. That the value 5 is still in
    // the caller's set afterwards shows that the wrapper hands the core a copy.
    set->SetInt(CoreScript().consumedKey, 5);
    m_wrapper->SetProperty(set.Get());
    EXPECT_EQ(set->HasInt(CoreScript().consumedKey), 1);
    EXPECT_EQ(set->GetInt(CoreScript().consumedKey, 0), 5);
    Drop();
  }
}

TEST_F(ForwardingWrapperTest, ReleaseEndsCoreAndServiceExactlyOnce) {
  for (const bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "windowed" : "windowless");
    // The counts add up over both passes, so each pass compares against its own start. If the site
    // begins at 0, the windowless pass brings it to 1, and the windowed pass then expects it to
    // stay at 1.
    const std::size_t siteReleases = m_site.Releases().size();
    const std::size_t windowReleases = m_window.Releases().size();
    ASSERT_NE(Make(windowed), nullptr);
    const Journal journal = Run([this](IControl&) { Drop(); });
    EXPECT_EQ(journal, (Journal{"core.Uninit", "core.deleted"}));
    EXPECT_EQ(m_site.Releases().size(), siteReleases + (windowed ? 0 : 1));
    EXPECT_EQ(m_window.Releases().size(), windowReleases + (windowed ? 1 : 0));
  }
}

// A Release that arrives while the wrapper is inside one of its calls (here a handler run by
// the core's SetProperty) ends core and service at once, once only however often it comes,
// and the wrapper goes when the call returns.
TEST_F(ForwardingWrapperTest, AReleaseDuringACallEndsTheWrapperWhenTheCallReturns) {
  for (const bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "windowed" : "windowless");
    const std::size_t siteReleases = m_site.Releases().size();
    const std::size_t windowReleases = m_window.Releases().size();
    IControl* wrapper = Make(windowed);
    ASSERT_NE(wrapper, nullptr);
    // Taken after Make, so the wrapper is included; one less than this is expected once the call
    // has returned.
    const std::size_t live = ComponentRegistry::GetLiveCount();
    bool aliveAfterReleases = false;
    // Runs inside the core's SetProperty, while the wrapper's own SetProperty is still on the
    // stack. It captures locals of this loop pass by reference, so it must be removed before the
    // pass ends.
    CoreScript().onSetProperty = [&] {
      wrapper->Release(0);
      wrapper->Release(0);
      aliveAfterReleases = ComponentRegistry::GetLiveCount() == live;
    };
    const Journal journal = Run([](IControl& c) {
      CPropertySetHolder set;
      set->SetInt(kBackgroundKindKey, 1);  // the windowed wrapper would go on to its window
      c.SetProperty(set.Get());
    });
    CoreScript().onSetProperty = nullptr;
    // The wrapper has already deleted itself, so the pointer is only forgotten; a Drop here or in
    // TearDown would call Release on a dead object.
    m_wrapper = nullptr;
    EXPECT_TRUE(aliveAfterReleases) << "still in the live map inside the call";
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), live - 1) << "gone once the call returned";
    // No "window.ResetRegion" follows in the windowed case although the set holds the background
    // key: after the release the wrapper skips the rest of its work. Two Releases still give one
    // Uninit and one deletion.
    EXPECT_EQ(journal, windowed ? (Journal{"window.SetProperty", "core.SetProperty", "core.Uninit", "core.deleted"})
                                : (Journal{"site.SetServices", "core.SetProperty", "core.Uninit", "core.deleted"}));
    EXPECT_EQ(m_site.Releases().size(), siteReleases + (windowed ? 0 : 1));
    EXPECT_EQ(m_window.Releases().size(), windowReleases + (windowed ? 1 : 0));
  }
}

// The node tree may keep another rectangle than the one asked for (a size limit); the site is
// told the one kept.
TEST_F(ForwardingWrapperTest, TheSiteIsToldTheRectangleTheNodeTreeKept) {
  ASSERT_NE(Make(false), nullptr);
  ASSERT_EQ(m_wrapper->Create(L"w", nullptr), 1);
  // Set after Create, so only the SetRect below is affected: the core is asked for 1,2,30,40 but
  // keeps 1,2,20,25, and the site must hear the latter.
  CoreScript().stored = RECT{1, 2, 20, 25};
  const Journal journal = Run([](IControl& c) {
    const RECT rect{1, 2, 30, 40};
    c.SetRect(&rect);
  });
  CoreScript().stored.reset();
  EXPECT_EQ(journal, (Journal{"core.BeginUpdate", "core.SetRect(1,2,30,40)", "site.SetWindowRect(1,2,20,25)",
                              "core.EndUpdate"}));
}

TEST_F(ForwardingWrapperTest, ConfigFileNameIsTheGivenNameOrTheConfiguredOne) {
  auto* wrapper = static_cast<WinlessWrapper*>(Make(false));
  ASSERT_NE(wrapper, nullptr);
  wchar_t buffer[64] = L"untouched";
  wrapper->GetConfigFileName(L"Other.ini", buffer, 64);
  EXPECT_STREQ(buffer, L"Other.ini");
  wrapper->GetConfigFileName(nullptr, nullptr, 64);  // no buffer: nothing happens
  // A size of 0 leaves the buffer alone, so it still holds the name from the first call.
  wrapper->GetConfigFileName(L"Other.ini", buffer, 0);
  EXPECT_STREQ(buffer, L"Other.ini");
  ComponentRegistry::SetConfigFileName(L"Configured.ini");
  // An empty name counts as no name, just like the null below; both fall back to the configured
  // one.
  wrapper->GetConfigFileName(L"", buffer, 64);
  EXPECT_STREQ(buffer, L"Configured.ini");
  wrapper->GetConfigFileName(nullptr, buffer, 64);
  EXPECT_STREQ(buffer, L"Configured.ini");
  // The configured name belongs to the registry, not to the fixture, so it is cleared here for the
  // tests that follow.
  ComponentRegistry::SetConfigFileName(nullptr);
}

// Without its service a wrapper still serves its core: a windowless control exists without a
// scene, a windowed one fails to create its window.
TEST_F(ForwardingWrapperTest, AMissingServiceIsPassedOver) {
  // Replaces the route from SetUp before any wrapper is made, so that both kinds get null for
  // their service.
  m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
    if (id == kWinlessControlSiteId || id == kWinControlId) return nullptr;
    return m_standIns.Create(id);
  });
  for (const bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "windowed" : "windowless");
    ASSERT_NE(Make(windowed), nullptr);
    const Journal journal = Run([windowed](IControl& c) {
      // The windowed Create reports 0 for want of a window, yet the core's own Create has run.
      // That is why the SetRect below still reaches the core, unlike in the table's row without
      // any Create.
      EXPECT_EQ(c.Create(L"w", nullptr), windowed ? 0 : 1);
      c.SetFocus();
      c.SetCapture();
      const RECT rect{1, 2, 3, 4};
      c.SetRect(&rect);
    });
    EXPECT_EQ(journal, windowed ? (Journal{"core.Create", "core.SetFocus", "core.SetCapture", "core.BeginUpdate",
                                           "core.SetRect(1,2,3,4)", "core.EndUpdate"})
                                : (Journal{"core.Create", "core.SetFocus", "core.SetCapture", "core.BeginUpdate",
                                           "core.SetRect(1,2,3,4)", "core.EndUpdate"}));
    Drop();
  }
}

TEST_F(ForwardingWrapperTest, AWindowlessWrapperHasNoHostWindowToCreate) {
  auto* wrapper = static_cast<WinlessWrapper*>(Make(false));
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(Run([wrapper](IControl&) { EXPECT_EQ(wrapper->CreateHostWindow(nullptr), 0); }), Journal{});
}

// A wrapper the module cannot allocate: its class-level allocation always answers null.
struct UnallocatableWrapper : WinlessWrapper {
  // Because it is noexcept, a new expression checks the result for null and skips the constructor;
  // without noexcept, returning null here would be undefined behaviour.
  static void* operator new(std::size_t) noexcept { return nullptr; }
  static void operator delete(void*) noexcept {}
};

// The creators answer null when the module's memory runs out, for the wrapper and for its core
// alike, and leave nothing alive behind. A container's core is larger than any pooled block, so
// a process allocator that refuses everything always denies the core, whatever blocks the pool
// still holds for the wrapper.
TEST_F(ForwardingWrapperTest, ContainerCreatorsAnswerNullWhenTheWrapperOrTheCoreCannotBeAllocated) {
  ISharedServiceHost* host = GetSharedServiceHost();
  ASSERT_NE(host, nullptr);
  auto* heap = dynamic_cast<Orvic::Host::CHeapAllocator*>(host->GetAllocator());
  ASSERT_NE(heap, nullptr) << "the module allocates from the test's heap allocator";
  const std::size_t baseline = ComponentRegistry::GetLiveCount();

  // From here the heap refuses each request until RefuseAfter(-1) lifts it. The results are only
  // stored in between, so no failing assertion can leave the test early with the heap still
  // refusing.
  heap->RefuseAfter(0);
  IComponent* windowless = Orvic::CreateControlWrapper<CTContainerCtrl>();
  IComponent* windowed = Orvic::CreateControlWrapper<CTWinContainerCtrl>();
  heap->RefuseAfter(-1);
  EXPECT_EQ(windowless, nullptr) << "a wrapper without its core";
  EXPECT_EQ(windowed, nullptr) << "a wrapper without its core";
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);

  // The heap works again at this point, so the null can only come from the class's own operator
  // new.
  EXPECT_EQ(Orvic::CreateControlWrapper<UnallocatableWrapper>(), nullptr) << "no wrapper";
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);

  IComponent* made = Orvic::CreateControlWrapper<CTContainerCtrl>();
  ASSERT_NE(made, nullptr) << "memory back: the creator makes the container";
  // This container was never put into m_wrapper, so Drop and TearDown don't know of it and it is
  // released here.
  made->Release(1);
}

}  // namespace
}  // namespace OrvicTest
