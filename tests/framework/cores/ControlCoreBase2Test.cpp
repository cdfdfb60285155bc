// The second-generation core and its control level: registration from the library context
// record, the property order, show/enable without events, moves, z-order, the top-level id,
// the "UnImplemented!" reporters and the default core answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/LibraryContext.h"
#include "framework/cores/ControlCore2Reporters.h"
#include "framework/cores/TControlImpl.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/services/SharedServiceLookup.h"
#include "support/DebugCapture.h"
#include "support/RecordingControlManager.h"
#include "support/RecordingCursorFactory.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingFactory.h"
#include "support/RecordingLayerScene.h"
#include "support/RecordingVisualElement.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingNodeTree.h"
#include "support/RecordingScene.h"
#include "support/RecordingUIClock.h"
#include "support/RecordingUILib.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Stands in for the four final second-generation classes: it keeps every default and reporter
// and records what the tests watch.
class CReporterTestControl : public TControlImpl<IControl, 0x7E001301, ControlCore2Reporters> {
 public:
  BOOL IsAlwaysOnTop() override { return alwaysOnTop; }
  int GetElementCount() override { return element != nullptr ? 1 : 0; }
  IVisualElement* GetFirstElement() override { return element; }
  IVisualElement* GetLastElement() override { return element; }
  void InvalidateElements() override { ++invalidations; }
  // Keeps a copy of the rectangle, so a test can compare it after the caller's RECT is gone. A
  // call without an origin leaves no record.
  void PlaceElements(const RECT* origin) override {
    if (origin != nullptr) placed.push_back(*origin);
  }
  void LoadProperties(IPropertySet* set) override {
    // The text tells whether the custom id was still in the set when this ran. That is how a test
    // proves that the core takes the id out only after LoadProperties.
    steps.push_back(set != nullptr && set->HasDWord(Orvic::kPropCustomID) != 0 ? "Load(customId pending)" : "Load");
  }
  void SetAlpha(int alpha) override { alphas.push_back(alpha); }
  void ShowElements(BOOL show, BOOL invalidate) override { shows.emplace_back(show, invalidate); }
  void FireEventOI(std::uint32_t eventKey, IPropertySet*, int handler) override {
    fired.emplace_back(eventKey, handler);
  }

  // Read when a control gets its place among its siblings, so it has to be set before
  // registration; see Make.
  BOOL alwaysOnTop = 0;
  IVisualElement* element = nullptr;
  int invalidations = 0;
  std::vector<std::string> steps;
  std::vector<RECT> placed;
  std::vector<int> alphas;
  std::vector<std::pair<BOOL, BOOL>> shows;
  std::vector<std::pair<std::uint32_t, int>> fired;
};
// Has to equal the id in the template arguments of CReporterTestControl, since the creator is
// registered and looked up under it.
constexpr std::uint32_t kReporterTestId = 0x7E001301;

RECT Rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class ControlCoreBase2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static initializer runs once per process, so the creator is registered a single time
    // however many tests use the fixture.
    static const bool registered = [] {
      ComponentRegistry::RegisterComponentCreator(kReporterTestId, &Orvic::CreatePlainComponent<CReporterTestControl>);
      return true;
    }();
    (void)registered;
    EnsureSharedServices();
    // Forget a host cached by an earlier test before anything here looks up a service.
    ResetSharedServiceHostCache();
    DefaultRecordingScriptHost().ClearRecords();
    Logger().Clear();
    // Root controls take this scene and host when they register, so the tests read their counters
    // to see what a root caused.
    m_library.SetSceneAndHost(&m_libraryScene, &m_libraryHost);
    m_factory.Factory().RouteToProductModule();
  }

  void TearDown() override {
    // Released in reverse order of creation, so children made after their parent go first. This
    // runs before the fixture's members are destroyed, so the tree, library and manager are still
    // there for the controls.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) (*it)->Release(0);
    m_controls.clear();
    ResetSharedServiceHostCache();
  }

  Orvic::Host::CConsoleLogger& Logger() { return DefaultSharedServices().DefaultLogger(); }

  // Creates an unregistered control: it has no context, and its id is 0 until SetProperty brings
  // one. The fixture keeps the pointer and releases it in TearDown, so a test must not release it.
  CReporterTestControl* MakeBare() {
    auto* control =
        static_cast<CReporterTestControl*>(ProductModuleEntries::Get().createComponent(kReporterTestId, 0));
    EXPECT_NE(control, nullptr);
    if (control != nullptr) m_controls.push_back(control);
    return control;
  }

  // A registered control under parentId (0: a root), created.
  CReporterTestControl* Make(const wchar_t* name, int parentId, BOOL onTop = 0) {
    CReporterTestControl* control = MakeBare();
    if (control == nullptr) return nullptr;
    // Must come before SetProperty, because registration there already picks the place among the
    // siblings.
    control->alwaysOnTop = onTop;
    CPropertySetHolder set;
    // The set carries the bare address of the context, so the context has to outlive the control.
    // As a fixture member it does.
    set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
    set->SetInt(Orvic::kServiceKeyParentId, parentId);
    set->SetString(Orvic::kServiceKeyControlName, name);
    // This call registers the control and gives it its id; Create answers 1 only after that.
    control->SetProperty(set.Get());
    EXPECT_EQ(control->Create(name, nullptr), 1);
    return control;
  }

  std::vector<std::wstring> LoggedTexts() {
    std::vector<std::wstring> texts;
    for (const auto& line : Logger().GetLines()) texts.push_back(line.text);
    return texts;
  }

  DebugCapture m_debug;
  ScopedRecordingFactory m_factory;
  RecordingNodeTree m_tree;
  RecordingUILib m_library;
  RecordingControlManager m_manager{&m_tree, &m_library};
  RecordingCursorFactory m_cursors;
  RecordingScene m_libraryScene;
  RecordingElementHost m_libraryHost;
  // Points at the members declared above. A control gets its tree, manager and cursor factory
  // through this record alone.
  Orvic::LibraryContext m_context{
      .uiLib = &m_library, .nodeTree = &m_tree, .controlManager = &m_manager, .cursorFactory = &m_cursors};
  // A context without services; like every context it outlives the controls given it.
  Orvic::LibraryContext m_emptyContext{};
  // Every control made by MakeBare, in order of creation; TearDown relies on that order.
  std::vector<CReporterTestControl*> m_controls;
};

// ---------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------

TEST_F(ControlCoreBase2Test, SetWithoutContextNeverRegisters) {
  CReporterTestControl* control = MakeBare();
  CPropertySetHolder set;
  set->SetInt(Orvic::kServiceKeyParentId, 0);
  set->SetString(Orvic::kServiceKeyControlName, L"x");
  control->SetProperty(set.Get());
  EXPECT_EQ(control->GetControlID(), 0);
  EXPECT_EQ(control->Create(L"x", nullptr), 0);
  EXPECT_EQ(m_tree.GetRootNode(), -1);
  EXPECT_EQ(set->HasString(Orvic::kServiceKeyControlName), 1);
}

TEST_F(ControlCoreBase2Test, ContextKeysAreTakenAndRootDrawsIntoLibraryScene) {
  CReporterTestControl* control = MakeBare();
  CPropertySetHolder set;
  set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
  set->SetInt(Orvic::kServiceKeyParentId, 0);
  set->SetString(Orvic::kServiceKeyControlName, L"root");
  control->SetProperty(set.Get());
  const int id = control->GetControlID();
  ASSERT_NE(id, 0);
  // The three service keys are removed from the caller's set once used, so a second SetProperty
  // with the same set would not carry them again.
  EXPECT_EQ(set->HasDWord(Orvic::kServiceKeyLibraryContext), 0);
  EXPECT_EQ(set->HasInt(Orvic::kServiceKeyParentId), 0);
  EXPECT_EQ(set->HasString(Orvic::kServiceKeyControlName), 0);
  // Parent id 0 stands for no parent, which the tree reports as -1.
  EXPECT_EQ(m_tree.GetParentNode(id), -1);
  EXPECT_EQ(m_tree.GetNodeOwnVisible(id), 1);
  EXPECT_EQ(control->GetScene(), static_cast<IScene*>(&m_libraryScene));
  EXPECT_EQ(control->GetElementHost(), static_cast<IElementHost*>(&m_libraryHost));
  wchar_t name[16] = {};
  EXPECT_EQ(control->GetName(name, 16), 1);
  EXPECT_STREQ(name, L"root");
  const int before = control->invalidations;
  // The id and the name were settled in SetProperty, so this call just succeeds and asks for one
  // redraw of the elements.
  EXPECT_EQ(control->Create(L"ignored", nullptr), 1);
  EXPECT_EQ(control->invalidations, before + 1);
}

TEST_F(ControlCoreBase2Test, ParentControlLendsItsCoresScene) {
  CReporterTestControl* root = Make(L"root", 0);
  RecordingScene ownScene;
  RecordingElementHost ownHost;
  // Replaces the library's scene on the root before the child exists. The child registers
  // afterwards and must pick up the parent's current pair, not the library's.
  root->SetScene(&ownScene, &ownHost);
  CReporterTestControl* child = Make(L"child", root->GetControlID());
  EXPECT_EQ(m_tree.GetParentNode(child->GetControlID()), root->GetControlID());
  EXPECT_EQ(child->GetScene(), static_cast<IScene*>(&ownScene));
  EXPECT_EQ(child->GetElementHost(), static_cast<IElementHost*>(&ownHost));
}

// Children lists the siblings from the topmost down. Only a sibling that is always on top can keep
// a new control below it.
TEST_F(ControlCoreBase2Test, NewChildGoesBeforeFirstSiblingThatIsNotOnTop) {
  CReporterTestControl* root = Make(L"root", 0);
  const int parent = root->GetControlID();
  CReporterTestControl* a = Make(L"a", parent);
  CReporterTestControl* top = Make(L"top", parent, 1);
  CReporterTestControl* b = Make(L"b", parent);
  // a first; top goes before a (a is not on top); b goes before a too, below top.
  EXPECT_EQ(m_tree.Children(parent), (std::vector<int>{top->GetControlID(), b->GetControlID(), a->GetControlID()}));
}

TEST_F(ControlCoreBase2Test, LoadPropertiesRunsBeforeTheCommonStepsAndAlphaLast) {
  CReporterTestControl* control = Make(L"root", 0);
  // Make has already run LoadProperties once through its own set, so that entry is dropped first.
  control->steps.clear();
  CPropertySetHolder set;
  set->SetDWord(Orvic::kPropCustomID, 77);
  set->SetInt(Orvic::kPropXOffset, 5);
  set->SetInt(Orvic::kPropWidth, 40);
  set->SetInt(Orvic::kPropVisible, 0);
  set->SetInt(Orvic::kPropTransparent, 1);
  set->SetByte(Orvic::kPropAlpha, 128);
  control->SetProperty(set.Get());
  // One entry, with the id still pending: the subclass hook saw the set before the common steps
  // took the custom id out.
  EXPECT_EQ(control->steps, std::vector<std::string>{"Load(customId pending)"});
  EXPECT_EQ(control->GetCustomID(), 77);
  RECT rc{};
  control->GetRect(&rc, 0);
  // Offset 5 and width 40 give the edges 5 and 45. The set has no height, so top and bottom stay
  // 0.
  EXPECT_TRUE(SameRect(rc, Rect(5, 0, 45, 0)));
  EXPECT_EQ(m_tree.GetNodeOwnVisible(control->GetControlID()), 0);
  EXPECT_EQ(m_tree.GetNodeHitTransparent(control->GetControlID()), 1);
  EXPECT_EQ(control->GetMaxAlpha(), 128);
  // The custom id is consumed, while ordinary properties such as the offset stay in the caller's
  // set.
  EXPECT_EQ(set->HasDWord(Orvic::kPropCustomID), 0);
  EXPECT_EQ(set->HasInt(Orvic::kPropXOffset), 1);
}

TEST_F(ControlCoreBase2Test, PropertiesNeedingTheIdBeforeRegistrationAreIgnored) {
  CReporterTestControl* control = MakeBare();
  CPropertySetHolder early;
  early->SetInt(Orvic::kPropVisible, 0);
  early->SetDWord(Orvic::kPropCustomID, 9);
  early->SetInt(Orvic::kPropTransparent, 1);
  // These three values have no node to go to yet. They are dropped, not kept for later, so after
  // registration the control is visible, without a custom id and open to hits.
  control->SetProperty(early.Get());
  CPropertySetHolder services;
  // The context alone is enough to register; parent id and name may be left out.
  services->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
  control->SetProperty(services.Get());
  const int id = control->GetControlID();
  ASSERT_NE(id, 0);
  EXPECT_EQ(m_tree.GetNodeOwnVisible(id), 1);
  EXPECT_EQ(control->GetCustomID(), 0);
  EXPECT_EQ(m_tree.GetNodeHitTransparent(id), 0);
}

TEST_F(ControlCoreBase2Test, ContextWithoutServicesLeavesEveryOperationInert) {
  CReporterTestControl* control = MakeBare();
  CPropertySetHolder set;
  // The record itself is present but all its pointers are null. Registration then gives no id, and
  // each call below has to return quietly with 0 or null.
  set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_emptyContext));
  set->SetInt(Orvic::kPropVisible, 1);
  control->SetProperty(set.Get());
  EXPECT_EQ(control->GetControlID(), 0);
  EXPECT_EQ(control->Create(L"x", nullptr), 0);
  RECT rc = Rect(1, 2, 3, 4);
  control->SetRect(&rc);
  control->Show(0);
  control->Enable(0);
  control->BringToTop();
  control->SetZOrder(0);
  EXPECT_EQ(control->GetTopLevelId(), 0);
  EXPECT_EQ(control->IsVisible(), 0);
  EXPECT_EQ(control->SendMessage(plat::WM_ENABLE, 0, 0, nullptr), 0);
  EXPECT_EQ(control->GetParent(), nullptr);
  EXPECT_EQ(control->GetHostWindow(), nullptr);
  EXPECT_EQ(control->SetAnchor(0, 0, 0, 0, 0.f, 0.f), 0);
  // Even SetAnchor, which normally writes a line, stays silent here, as the control belongs to no
  // library.
  EXPECT_TRUE(Logger().GetLines().empty());
}

// ---------------------------------------------------------------------------------------
// Behaviour
// ---------------------------------------------------------------------------------------

// The fade runs on the UI clock of the control's scene: step = interval x max alpha / duration.
TEST_F(ControlCoreBase2Test, FadeShowWithADurationFadesInOverTheUIClockTicks) {
  RecordingUIClock clock;
  // The clock has to be on the scene before FadeShow, which otherwise switches the elements at
  // once.
  m_libraryScene.clock = &clock;
  CReporterTestControl* control = Make(L"fading", 0);
  control->alphas.clear();
  control->shows.clear();
  control->FadeShow(1, 300);
  EXPECT_EQ(control->shows, (std::vector<std::pair<BOOL, BOOL>>{{1, 0}})) << "shown at alpha 0 first";
  EXPECT_EQ(control->alphas, std::vector<int>{0});
  ASSERT_NE(control->GetFadeAnimator(), nullptr);
  // The clock interval is 30, so 30 x 255 / 300 = 25.5, cut to 25.
  EXPECT_EQ(control->GetFadeAnimator()->GetStep(), 25);
  // 360 covers twelve ticks. Ten of them climb from 25 to 250, and the next would reach 275 and is
  // held at 255. The last 255 is the end of the fade setting the maximum again.
  clock.RunFor(360);
  EXPECT_EQ(control->alphas,
            (std::vector<int>{0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255, 255}));
  // The first show does not invalidate, as the element is still at alpha 0; the one at the end
  // does.
  EXPECT_EQ(control->shows, (std::vector<std::pair<BOOL, BOOL>>{{1, 0}, {1, 1}}));
  EXPECT_TRUE(clock.listeners.empty()) << "the fade leaves the clock at its end";
  EXPECT_EQ(control->fired, (std::vector<std::pair<std::uint32_t, int>>{
                                {Orvic::kEventKeyLayerFadeInEnd, Orvic::kHandlerOnLayerFadeInEnd}}));
  // The clock is a local, while the scene lives on into TearDown, so the pointer must be cleared
  // here.
  m_libraryScene.clock = nullptr;
}

TEST_F(ControlCoreBase2Test, FadeOutStopsAtZeroAndEndsHiddenAtTheAlphaPropertysMaximum) {
  RecordingUIClock clock;
  m_libraryScene.clock = &clock;
  CReporterTestControl* control = Make(L"fading", 0);
  CPropertySetHolder set;
  // The property sets the maximum alpha, so this fade starts from 120 and not from 255.
  set->SetByte(Orvic::kPropAlpha, 120);
  control->SetProperty(set.Get());
  control->alphas.clear();
  control->shows.clear();
  control->FadeShow(0, 90);
  // 30 x 120 / 90 = 40, negative because the fade goes down. Three ticks take 120 through 80 and
  // 40 to 0.
  EXPECT_EQ(control->GetFadeAnimator()->GetStep(), -40);
  clock.RunFor(150);
  // The closing 120 puts the maximum back once the elements are hidden, so a later plain show does
  // not come up at alpha 0.
  EXPECT_EQ(control->alphas, (std::vector<int>{120, 80, 40, 0, 120}));
  // The elements stay shown during the whole fade; the single hide comes at its end.
  EXPECT_EQ(control->shows, (std::vector<std::pair<BOOL, BOOL>>{{0, 1}}));
  EXPECT_EQ(control->fired, (std::vector<std::pair<std::uint32_t, int>>{
                                {Orvic::kEventKeyLayerFadeOutEnd, Orvic::kHandlerOnLayerFadeOutEnd}}));
  m_libraryScene.clock = nullptr;
}

// Two separate reasons to skip the fade: the first call has a duration but no clock, the second a
// duration of 0. Both go straight to ShowElements with invalidation and never touch the alpha.
TEST_F(ControlCoreBase2Test, WithoutAClockOrADurationTheElementsChangeAtOnce) {
  CReporterTestControl* control = Make(L"plain", 0);
  control->shows.clear();
  control->FadeShow(1, 300);
  control->FadeShow(0, 0);
  EXPECT_EQ(control->shows, (std::vector<std::pair<BOOL, BOOL>>{{1, 1}, {0, 1}}));
  EXPECT_TRUE(control->alphas.empty());
}

TEST_F(ControlCoreBase2Test, ShowAndEnableFireNoEventsWhileWmEnableIsDispatched) {
  CReporterTestControl* control = Make(L"root", 0);
  const int id = control->GetControlID();
  control->Show(0);
  control->Show(1);
  control->Enable(0);
  EXPECT_EQ(control->IsDisabled(), 1);
  control->Enable(1);
  EXPECT_TRUE(m_manager.eventCalls.empty());
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty());
  std::vector<std::pair<int, WPARAM>> enables;
  // The manager records other messages too, so only WM_ENABLE is picked out. wParam carries the
  // new state: 0 for disabled, then 1 for enabled.
  for (const auto& call : m_manager.messageCalls)
    if (call.message == static_cast<int>(plat::WM_ENABLE)) enables.emplace_back(call.id, call.wParam);
  EXPECT_EQ(enables, (std::vector<std::pair<int, WPARAM>>{{id, 0}, {id, 1}}));
}

// Setting the same rectangle again must not open a host update or write to the tree, so callers
// may repeat it without causing a redraw.
TEST_F(ControlCoreBase2Test, SetRectToCurrentRectangleDoesNothing) {
  CReporterTestControl* control = Make(L"root", 0);
  RECT rc = Rect(0, 0, 50, 60);
  control->SetRect(&rc);
  const int begins = m_libraryHost.begins;
  m_tree.ClearChanges();
  control->SetRect(&rc);
  EXPECT_EQ(m_libraryHost.begins, begins);
  EXPECT_TRUE(m_tree.Changes().empty());
  RECT out{};
  // GetRect answers the pointer it was given, so the result can be dereferenced directly.
  EXPECT_TRUE(SameRect(*control->GetRect(&out, 0), rc));
  RECT clip{};
  EXPECT_EQ(control->GetClipRect(&clip), &clip);
  EXPECT_TRUE(SameRect(clip, Rect(0, 0, 50, 60)));
}

TEST_F(ControlCoreBase2Test, SetRectReplacesTheSubtreeInsideOneHostUpdate) {
  CReporterTestControl* root = Make(L"root", 0);
  RECT rootRect = Rect(0, 0, 300, 300);
  root->SetRect(&rootRect);
  CReporterTestControl* panel = Make(L"panel", root->GetControlID());
  CReporterTestControl* leaf = Make(L"leaf", panel->GetControlID());
  RECT leafRect = Rect(2, 3, 12, 13);
  leaf->SetRect(&leafRect);
  // Earlier placements are dropped, so the counts below come from moving the panel alone.
  panel->placed.clear();
  leaf->placed.clear();
  const int begins = m_libraryHost.begins;
  RECT panelRect = Rect(10, 20, 110, 120);
  panel->SetRect(&panelRect);
  // The panel and its leaf are placed again inside one begin and end pair, not one pair per
  // control.
  EXPECT_EQ(m_libraryHost.begins, begins + 1);
  EXPECT_EQ(m_libraryHost.ends, m_libraryHost.begins);
  ASSERT_EQ(panel->placed.size(), 1u);
  EXPECT_TRUE(SameRect(panel->placed[0], panelRect));
  ASSERT_EQ(leaf->placed.size(), 1u);
  // PlaceElements gets window coordinates: the leaf sits at (2, 3) in the panel, so with the panel
  // at (10, 20) it lands at (12, 23).
  EXPECT_TRUE(SameRect(leaf->placed[0], Rect(12, 23, 22, 33)));
  RECT clip{};
  leaf->GetClipRect(&clip);
  // The clip is in the leaf's own coordinates, so it starts at 0 wherever the leaf lies in the
  // window.
  EXPECT_TRUE(SameRect(clip, Rect(0, 0, 10, 10)));
}

TEST_F(ControlCoreBase2Test, BringToTopMovesAboveTopmostSiblingNotOnTop) {
  CReporterTestControl* root = Make(L"root", 0);
  const int parent = root->GetControlID();
  CReporterTestControl* low = Make(L"low", parent);
  CReporterTestControl* high = Make(L"high", parent);
  CReporterTestControl* pinned = Make(L"pinned", parent, 1);
  ASSERT_EQ(m_tree.Children(parent),
            (std::vector<int>{pinned->GetControlID(), high->GetControlID(), low->GetControlID()}));
  // The control passes high but stops below pinned, which is always on top.
  low->BringToTop();
  EXPECT_EQ(m_tree.Children(parent),
            (std::vector<int>{pinned->GetControlID(), low->GetControlID(), high->GetControlID()}));
  m_tree.ClearChanges();
  // It is already as high as it may go, so a second call must not write to the tree.
  low->BringToTop();
  EXPECT_TRUE(m_tree.Changes().empty());
}

TEST_F(ControlCoreBase2Test, SetZOrderMovesTheSubtreeLayersAboveTheHighestLayerBelow) {
  CReporterTestControl* root = Make(L"root", 0);
  CReporterTestControl* a = Make(L"a", root->GetControlID());
  CReporterTestControl* b = Make(L"b", root->GetControlID());
  RecordingVisualElement elementA;
  RecordingVisualElement elementB;
  a->element = &elementA;
  b->element = &elementB;
  // Position 0 is the front. b was made later and so lay above a; this call swaps them.
  a->SetZOrder(0);
  EXPECT_EQ(m_tree.Children(root->GetControlID()), (std::vector<int>{a->GetControlID(), b->GetControlID()}));
  ASSERT_EQ(m_libraryScene.moves.size(), 1u);
  EXPECT_EQ(m_libraryScene.moves[0].first, static_cast<IVisualElement*>(&elementA));
  EXPECT_EQ(m_libraryScene.moves[0].count, 1);
  // The scene is told which element to move, how many, and the highest element that now lies
  // below, so the layers follow the order in the tree.
  EXPECT_EQ(m_libraryScene.moves[0].reference, static_cast<IVisualElement*>(&elementB));
}

TEST_F(ControlCoreBase2Test, InsertAndMoveElementUseTheWindowOriginAndTheControlsClip) {
  CReporterTestControl* root = Make(L"root", 0);
  RECT rootRect = Rect(0, 0, 200, 200);
  root->SetRect(&rootRect);
  CReporterTestControl* panel = Make(L"panel", root->GetControlID());
  RECT panelRect = Rect(10, 20, 60, 70);
  panel->SetRect(&panelRect);
  RecordingLayerScene scene;
  panel->SetScene(&scene, &m_libraryHost);
  RECT clip{};
  panel->GetClipRect(&clip);
  // Guards the clip checks below: an empty clip would make them prove little.
  ASSERT_GT(clip.right - clip.left, 0);
  RecordingVisualElement element;
  panel->InsertElement(nullptr, &element, 3, 4);
  POINT at{};
  ASSERT_EQ(scene.GetElementPos(&element, &at.x, &at.y), 1);
  // Positions are given relative to the control and stored relative to the window: 10 + 3 = 13 and
  // 20 + 4 = 24.
  EXPECT_EQ(at.x, 13);
  EXPECT_EQ(at.y, 24);
  EXPECT_EQ(element.ownerShow, 1);
  // The cast goes through ControlCoreBase2 first because a void pointer keeps a plain address, and
  // a base class may lie at a different address than the whole object. Code that reads userData
  // back has to cast to the same type.
  EXPECT_EQ(element.userData, static_cast<void*>(static_cast<ControlCoreBase2*>(panel)));
  // The element shows only the control's clip, in the element's own coordinates.
  EXPECT_EQ(element.clip.left, clip.left - 3);
  EXPECT_EQ(element.clip.top, clip.top - 4);
  EXPECT_EQ(element.clip.right, clip.right - 3);
  EXPECT_EQ(element.clip.bottom, clip.bottom - 4);
  // Moving recomputes the clip as well as the position, since the clip is held in the element's
  // own coordinates.
  panel->MoveElement(&element, 5, 6);
  ASSERT_EQ(scene.GetElementPos(&element, &at.x, &at.y), 1);
  EXPECT_EQ(at.x, 15);
  EXPECT_EQ(at.y, 26);
  EXPECT_EQ(element.clip.left, clip.left - 5);
  EXPECT_EQ(element.clip.bottom, clip.bottom - 6);
  // A null element is ignored by both calls, so the host's list holds only the real one.
  panel->InsertElement(nullptr, nullptr, 0, 0);
  panel->InvalidateElement(nullptr);
  panel->InvalidateElement(&element);
  EXPECT_EQ(m_libraryHost.invalidated, std::vector<IVisualElement*>{&element});
}

TEST_F(ControlCoreBase2Test, TopLevelIdIsAskedAgainOnEveryCall) {
  CReporterTestControl* root = Make(L"root", 0);
  CReporterTestControl* part = Make(L"part", root->GetControlID());
  CReporterTestControl* leaf = Make(L"leaf", part->GetControlID());
  ASSERT_EQ(root->GetControlID(), Orvic::kRootControlId);
  EXPECT_EQ(leaf->GetTopLevelId(), root->GetControlID());
  // Marking the part as a sub-root after the first question changes the answer for the leaf, so
  // the id must not be cached in the control.
  part->SetSubRoot(1);
  EXPECT_EQ(leaf->GetTopLevelId(), part->GetControlID());
}

// ---------------------------------------------------------------------------------------
// Reporters
// ---------------------------------------------------------------------------------------

TEST_F(ControlCoreBase2Test, SetAnchorWritesOneUnImplementedLineAndAnswersZero) {
  CReporterTestControl* root = Make(L"root", 0);
  CReporterTestControl* child = Make(L"panel", root->GetControlID());
  Logger().Clear();
  EXPECT_EQ(child->SetAnchor(1, 2, 3, 4, 0.5f, 0.5f), 0);
  const auto lines = Logger().GetLines();
  ASSERT_EQ(lines.size(), 1u);
  // The path is built from the names of the control and its ancestors, joined by a backslash.
  EXPECT_EQ(lines[0].text, L"Control:(root\\panel) Function(SetAnchor) UnImplemented!");
  EXPECT_EQ(lines[0].level, 0);
}

TEST_F(ControlCoreBase2Test, EveryReporterNamesItsOperationAndChangesNothing) {
  CReporterTestControl* root = Make(L"root", 0);
  // A real second control, so SetParent, Move2 and Clone have a valid target and still must not
  // act on it.
  CReporterTestControl* other = Make(L"other", root->GetControlID());
  CReporterTestControl* control = Make(L"c", root->GetControlID());
  RECT rc = Rect(1, 2, 30, 40);
  control->SetRect(&rc);
  Logger().Clear();
  m_tree.ClearChanges();
  CPropertySetHolder set;
  set->SetInt(Orvic::kSetKeyEventKey, 5);
  wchar_t buffer[32] = {};
  RECT reference = Rect(0, 0, 5, 5);
  control->SetParent(other);
  EXPECT_EQ(control->GetProperty(set.Get()), 0);
  control->Draw(nullptr, 0, 0);
  control->Move3(&reference, 1, 1, 1);
  control->Move2(other, 1, 1, 1);
  control->SetToolTipText(L"tip");
  control->ShowToolTip();
  control->SendUIEvent(set.Get());
  control->DisableFadeEffect(1);
  EXPECT_EQ(control->GetDataSource(buffer, 32), 0);
  control->ResizeByChildren(1);
  control->SetCustomCursorID(3);
  EXPECT_EQ(control->SetAnchor(0, 0, 0, 0, 0.f, 0.f), 0);
  EXPECT_EQ(control->RemoveAnchor(0), 0);
  EXPECT_EQ(control->ClearAllAnchor(), 0);
  EXPECT_EQ(control->SetControlSize(1, 1.f, 1.f), 0);
  control->UpdateWidgetPos(1);
  EXPECT_EQ(control->Clone(other), 0);
  EXPECT_EQ(control->SetScriptFunction(3, L"OnThing"), 0);
  // The two-argument overload reports under the same name as the one above, so ResizeByChildren
  // appears twice in the list.
  control->ResizeByChildren(2, 1);
  EXPECT_EQ(control->GetScriptFuncName(3), nullptr);
  // Has to follow the order of the calls above, since the log is compared line by line.
  const wchar_t* names[] = {L"SetParent",        L"GetProperty",       L"Draw",           L"Move3",
                            L"Move2",            L"SetToolTipText",    L"ShowToolTip",    L"SendUIEvent",
                            L"DisableFadeEffect", L"GetDataSource",    L"ResizeByChildren", L"SetCustomCursorID",
                            L"SetAnchor",        L"RemoveAnchor",      L"ClearAllAnchor", L"SetControlSize",
                            L"UpdateWidgetPos",  L"Clone",             L"SetScriptFunction", L"ResizeByChildren",
                            L"GetScriptFuncName"};
  std::vector<std::wstring> expected;
  for (const wchar_t* name : names) expected.push_back(std::wstring(L"Control:(root\\c) Function(") + name + L") UnImplemented!");
  EXPECT_EQ(LoggedTexts(), expected);
  EXPECT_TRUE(m_tree.Changes().empty());
  // SetParent reported but did not act: the control still hangs under root and not under other.
  EXPECT_EQ(m_tree.GetParentNode(control->GetControlID()), root->GetControlID());
  RECT out{};
  EXPECT_TRUE(SameRect(*control->GetRect(&out, 0), rc));
  // The set handed to GetProperty and SendUIEvent must come back unchanged.
  EXPECT_EQ(set->GetInt(Orvic::kSetKeyEventKey, 0), 5);
  EXPECT_TRUE(m_manager.eventCalls.empty());
}

TEST_F(ControlCoreBase2Test, WithoutLoggerTheLineIsDroppedAndZeroStillAnswered) {
  CReporterTestControl* control = Make(L"root", 0);
  {
    ScopedSharedServices services;
    // Only the logger is missing here; the host is still there. The reporter then has nowhere to
    // write but must still answer 0.
    services.Host().SetLogger(nullptr);
    // Without this the reporters could keep using the host cached before the scope began.
    ResetSharedServiceHostCache();
    EXPECT_EQ(control->SetAnchor(0, 0, 0, 0, 0.f, 0.f), 0);
    EXPECT_TRUE(services.Logger().GetLines().empty());
  }
  // The scoped host is gone now, so the cache must not go on pointing at it.
  ResetSharedServiceHostCache();
  EXPECT_TRUE(Logger().GetLines().empty());
}

// A control that never registered has no library and no path to name, so the reporters answer
// without writing a line.
TEST_F(ControlCoreBase2Test, ControlOutsideALibraryReportsNothing) {
  CReporterTestControl* control = MakeBare();
  EXPECT_EQ(control->SetAnchor(0, 0, 0, 0, 0.f, 0.f), 0);
  control->ResizeByChildren(1);
  EXPECT_TRUE(Logger().GetLines().empty());
}

// ---------------------------------------------------------------------------------------
// Default core answers
// ---------------------------------------------------------------------------------------

TEST_F(ControlCoreBase2Test, DefaultTransparencyAndTabStop) {
  CReporterTestControl* control = Make(L"root", 0);
  // Inside, negative and far-off points give the same answer, so the default does not depend on
  // the rectangle.
  const POINT points[] = {{0, 0}, {-5, -5}, {10000, 3}, {7, 9}};
  for (const POINT& p : points) EXPECT_EQ(control->IsTransparentAt(p.x, p.y, 0), 1) << p.x << "," << p.y;
  EXPECT_EQ(control->GetTabStop(), 0);
}

TEST_F(ControlCoreBase2Test, EventOperationsCallNoScriptAndNoListener) {
  CReporterTestControl* control = Make(L"root", 0);
  EXPECT_EQ(control->SetScriptFunction(Orvic::kHandlerOnShow, L"OnShow"), 0);
  RecordingEventListener listener;
  // The answer 0 means the listener was not taken; its empty list below confirms that.
  EXPECT_EQ(control->AddEventListener(Orvic::kEventKeyShow, &listener), 0);
  CPropertySetHolder set;
  set->SetInt(Orvic::kSetKeyMessage, static_cast<int>(plat::WM_LBUTTONDOWN));
  control->FireEvent(Orvic::kEventKeyShow, set.Get(), Orvic::kHandlerOnShow, L"oi", nullptr, 0);
  control->FireEventOI(Orvic::kEventKeyShow, set.Get(), Orvic::kHandlerOnShow);
  control->FireMessageEvent(plat::WM_LBUTTONDOWN, set.Get());
  EXPECT_TRUE(listener.heard.empty());
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty());
  EXPECT_TRUE(m_manager.eventCalls.empty());
  // An event that is really sent carries its key in the set. Here the set must stay without one.
  EXPECT_EQ(set->HasInt(Orvic::kSetKeyEventKey), 0);
}

TEST_F(ControlCoreBase2Test, CaptureOfAControlWhoseHostIsNoWindowStillReachesTheManager) {
  CReporterTestControl* control = Make(L"root", 0);
  const int id = control->GetControlID();
  // An invented handle that belongs to no window, so the platform cannot give it the capture while
  // the manager still can.
  m_manager.SetHostWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xB0B0)));
  ASSERT_NE(control->GetHostWindow(), nullptr);
  control->SetCapture();
  EXPECT_EQ(plat::GetCapture(), nullptr);
  EXPECT_EQ(m_manager.GetCaptureControl(), id);
  control->ReleaseCapture();
  EXPECT_EQ(m_manager.GetCaptureControl(), 0);
  // Capture reaches the manager as the control's id, and release as 0.
  EXPECT_EQ(m_manager.captureCalls, (std::vector<int>{id, 0}));
}

TEST_F(ControlCoreBase2Test, CaptureMovesThePlatformCaptureOnlyForTheHostWindow) {
  plat::WNDCLASSW wc{};
  // The test needs real windows because the platform capture works on window handles. The default
  // procedure is enough, as no message is handled here.
  wc.lpfnWndProc = &plat::DefWindowProcW;
  wc.lpszClassName = L"ControlCore2CaptureWindow";
  plat::RegisterClassW(&wc);
  const HWND host = plat::CreateWindowExW(0, wc.lpszClassName, L"", plat::WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          nullptr, nullptr);
  const HWND other = plat::CreateWindowExW(0, wc.lpszClassName, L"", plat::WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                           nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  ASSERT_NE(other, nullptr);
  CReporterTestControl* control = Make(L"root", 0);
  m_manager.SetHostWindow(host);
  control->SetCapture();
  EXPECT_EQ(plat::GetCapture(), host);
  control->ReleaseCapture();
  EXPECT_EQ(plat::GetCapture(), nullptr);
  // Another window now holds the capture. ReleaseCapture on the control must leave it there,
  // because it may give up only what its own host window holds.
  plat::SetCapture(other);
  control->ReleaseCapture();
  EXPECT_EQ(plat::GetCapture(), other);
  // Gives back the capture and both windows, so that no other test finds a window still holding
  // the capture.
  plat::ReleaseCapture();
  plat::DestroyWindow(other);
  plat::DestroyWindow(host);
}

TEST_F(ControlCoreBase2Test, StoredValuesAndRedrawThroughElementInvalidation) {
  CReporterTestControl* control = Make(L"root", 0);
  RecordingScene scene;
  RecordingElementHost host;
  RecordingMessageSink sink;
  EXPECT_EQ(control->SetScene(&scene, &host), static_cast<IElementHost*>(&host));
  control->SetMessageSink(&sink);
  EXPECT_EQ(control->GetScene(), static_cast<IScene*>(&scene));
  EXPECT_EQ(control->GetElementHost(), static_cast<IElementHost*>(&host));
  EXPECT_EQ(control->GetMessageSink(), static_cast<IMessageSink*>(&sink));
  const int before = control->invalidations;
  control->Redraw();
  control->Invalidate(0);
  // Redraw and Invalidate each come down to one InvalidateElements call.
  EXPECT_EQ(control->invalidations, before + 2);
  EXPECT_EQ(control->GetElementCount(), 0);
  EXPECT_EQ(control->GetState(), 0);
  // The state is refused, not stored: the answer is 0 and GetState still gives 0.
  EXPECT_EQ(control->SetState(4), 0);
  EXPECT_EQ(control->GetState(), 0);
  // The letter is a marker: if it is still there after the call, the buffer was not written to.
  wchar_t name[8] = {L'k', 0};
  EXPECT_EQ(control->GetScriptFunction(1, name, 8), 0);
  EXPECT_EQ(name[0], L'k');
  control->ApplyCursor(7);
  // The cursor goes through the factory in the library context, so the id given to ApplyCursor
  // arrives there unchanged.
  EXPECT_EQ(m_cursors.custom, std::vector<int>{7});
}

}  // namespace
}  // namespace OrvicTest
