// The behaviour animator: run length in clock ticks, the straight line (even and on its time
// law), percentages, repeats, reversal, the point path, and the start and terminate events.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <stdlib.h>

#include "ControlCoreBaseTestRig.h"
#include "config/resources/PathData.h"
#include "framework/behaviours/CBehaviorDesigner.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPathData.h"
#include "support/NullScene.h"
#include "orvic/IUIProperty.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingUIClock.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// The library as the animator sees it: the recording library, except that node ids turn into
// the controls the control manager holds.
class CChildLookupLib final : public NullUILib {
 public:
  // Keeps both pointers without owning them and forwards without a null check, so the library and
  // the manager must outlive this object.
  CChildLookupLib(RecordingUILib* inner, RecordingControlManager* manager) : m_inner(inner), m_manager(manager) {}
  // The animator finds its target by node id through this call, so the answer has to be the real
  // control from the manager for the target to move.
  IControl* GetControl(int id) override { return m_manager->GetControl(id); }
  // Hooks, scene, cursor and audio go to the recording library; calls not overridden here get the
  // answers of NullUILib.
  BOOL AddHook(int id, IControlEventSink* hook) override { return m_inner->AddHook(id, hook); }
  BOOL RemoveHook(int id, IControlEventSink* hook) override { return m_inner->RemoveHook(id, hook); }
  void GetScene(IScene** scene, IElementHost** host) override { m_inner->GetScene(scene, host); }
  BOOL GetCursorScreenPos(POINT* out) override { return m_inner->GetCursorScreenPos(out); }
  IUIAudio* GetUIAudio() override { return m_inner->GetUIAudio(); }

 private:
  RecordingUILib* m_inner = nullptr;
  RecordingControlManager* m_manager = nullptr;
};

// What one fired run event carried: its key and the set's entries.
struct HeardEvent {
  std::uint32_t key = 0;
  int entry4 = 0;
  int runs = 0;
  // Stays -1 when the set has no direction entry, since 0 (forward) and 1 (backward) are both real
  // values.
  int direction = -1;
};

// Root and target come from the base rig, animators from MakeAnimator. Tests start a run with Play
// or an Action property, drive it with Tick, and compare the target's rectangle with the two
// records of events: listener and script host.
class CBehaviorDesignerTest : public ControlCoreFixture {
 protected:
  void SetUp() override {
    ControlCoreFixture::SetUp();
    DefaultSharedServices().DefaultLogger().Clear();
    m_clockScene.clock = &m_clock;
    // The 400 x 300 size is the base of the percentage test, and the target's 50 x 30 size appears
    // in most expected rectangles.
    m_root = Make(L"root", nullptr, Rect(0, 0, 400, 300));
    m_root->SetScene(&m_clockScene, &m_host);
    m_target = Make(L"target", m_root, Rect(10, 20, 60, 50));
    m_listener.onEvent = [this](int, std::uint32_t key, IPropertySet* set) {
      HeardEvent heard{key, set->GetInt(4, 0), set->GetInt(kPropBehaviorCount, 0), -1};
      // HasInt tells a missing direction from a direction of 0, which GetInt with its default
      // could not.
      if (set->HasInt(kPropBehaviorDirection)) heard.direction = set->GetInt(kPropBehaviorDirection, 0);
      m_events.push_back(heard);
    };
  }

  void TearDown() override {
    // Animators go first, while the target, the root and the clock they may still be using exist.
    for (IComponent* animator : m_animators) animator->Release(0);
    m_animators.clear();
    // This is a copy of the list, so releases that change the registry cannot disturb the loop.
    // Objects are released newest first, and Forget then drops the registry's own record of them.
    const auto registrations = m_factory.Registry().Registrations();
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) it->second->Release(1);
    m_factory.Registry().Forget();
    ControlCoreFixture::TearDown();
    // Only the curve test sets m_dir. The error_code overload keeps a failed removal from throwing
    // during teardown.
    if (!m_dir.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(m_dir, ignored);
    }
  }

  // An animator under the root aimed at "target", with the given properties applied after Create.
  CBehaviorDesigner* MakeAnimator(CPropertySetHolder& props) {
    auto* animator = dynamic_cast<CBehaviorDesigner*>(
        static_cast<IComponent*>(ProductModuleEntries::Get().createComponent(kBehaviorDesignerId, 0)));
    EXPECT_NE(animator, nullptr);
    if (animator == nullptr) return nullptr;
    m_animators.push_back(animator);
    CPropertySetHolder services;
    services->SetDWord(kServiceKeyTypeId, kBehaviorDesignerId);
    services->SetDWord(kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
    services->SetDWord(kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(&m_tree));
    // Gives the animator m_childLib rather than m_library, because finding the target needs a
    // GetControl that answers with the manager's controls.
    services->SetDWord(kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_childLib));
    animator->SetProperty(services.Get());
    animator->SetInitialRect(Rect(0, 0, 0, 0));
    EXPECT_EQ(animator->Create(L"anim", m_root), 1);
    // Both ways of hearing an event are connected before the caller's properties go in, so a run
    // started by those properties would be recorded too.
    animator->SetScriptFunction(kHandlerBehaviorStart, L"OnStart");
    animator->SetScriptFunction(kHandlerBehaviorTerminate, L"OnEnd");
    animator->AddEventListener(kEventBehaviorStart, &m_listener);
    animator->AddEventListener(kEventBehaviorTerminate, &m_listener);
    // Adds the target name to the caller's own set, so the kind, times and target all arrive in
    // one SetProperty call.
    props->SetString(kPropBehaviorObject, L"target");
    animator->SetProperty(props.Get());
    return animator;
  }

  // Point A is (ax, ay) and point B is (bx, by). The target's top-left corner travels between them
  // unless an alignment is set.
  static void Beeline(CPropertySetHolder& props, int ax, int ay, int bx, int by) {
    props->SetDWord(kBehaviorKeyKind, kBehaviorBeeline);
    props->SetInt(kBehaviorKeyValue1, ax);
    props->SetInt(kBehaviorKeyValue2, ay);
    props->SetInt(kBehaviorKeyValue3, bx);
    props->SetInt(kBehaviorKeyValue4, by);
  }
  // The left-top corners share the four value keys that Beeline uses for its points; the right and
  // bottom edges have keys of their own.
  static void Rects(CPropertySetHolder& props, int kind, RECT r1, RECT r2) {
    props->SetDWord(kBehaviorKeyKind, static_cast<DWORD_PTR>(kind));
    props->SetInt(kBehaviorKeyValue1, r1.left);
    props->SetInt(kBehaviorKeyValue2, r1.top);
    props->SetInt(kBehaviorKeyRect1Right, r1.right);
    props->SetInt(kBehaviorKeyRect1Bottom, r1.bottom);
    props->SetInt(kBehaviorKeyValue3, r2.left);
    props->SetInt(kBehaviorKeyValue4, r2.top);
    props->SetInt(kBehaviorKeyRect2Right, r2.right);
    props->SetInt(kBehaviorKeyRect2Bottom, r2.bottom);
  }

  RECT TargetRect() {
    RECT r{};
    m_target->GetRect(&r, FALSE);
    return r;
  }
  // Advances the virtual clock by one interval and ticks the UI clock.
  void Tick(int times = 1, DWORD ms = 30) {
    for (int i = 0; i < times; ++i) {
      // Time has to move before the tick, because accelerated runs read the elapsed time while
      // even runs count ticks. The default of 30 ms matches the interval by which the tick totals
      // are divided.
      m_driver.advance(ms);
      m_clock.Tick();
    }
  }
  std::vector<std::string> ScriptCallNames() {
    std::vector<std::string> names;
    for (const RecordedScriptCall& call : Script().GetCalls()) names.push_back(call.name);
    return names;
  }
  // Keys heard by the listener, in firing order; ScriptCallNames gives the same view for the
  // script side.
  std::vector<std::uint32_t> EventKeys() const {
    std::vector<std::uint32_t> keys;
    for (const HeardEvent& e : m_events) keys.push_back(e.key);
    return keys;
  }

  RecordingUIClock m_clock;
  // Takes the addresses of base class members, which are constructed before this one and destroyed
  // after it.
  CChildLookupLib m_childLib{&m_library, &m_manager};
  OrvicTest::NullScene m_clockScene;
  CTestControl* m_root = nullptr;
  CTestControl* m_target = nullptr;
  RecordingEventListener m_listener;
  std::vector<HeardEvent> m_events;
  // Animators the tests own; TearDown releases them.
  std::vector<IComponent*> m_animators;
  std::filesystem::path m_dir;
};

TEST_F(CBehaviorDesignerTest, TotalTicksComeFromTheTimesAndTheInterval) {
  struct Case {
    DWORD behaviorTime;
    DWORD accelerateTime;
    std::uint32_t ticks;
  };
  // Ticks = (behaviour time + 2 x accelerate time) / 30, rounded down. 100 + 2 x 100 = 300 gives
  // 10, 29 gives 0, and 3000 + 2 x 1000 = 5000 gives 166.
  const Case cases[] = {{300, 0, 10}, {100, 100, 10}, {29, 0, 0}, {0, 0, 0}, {3000, 1000, 166}};
  for (const Case& c : cases) {
    CPropertySetHolder props;
    props->SetDWord(kPropBehaviorTime, c.behaviorTime);
    props->SetDWord(kPropAccelerateTime, c.accelerateTime);
    CBehaviorDesigner* animator = MakeAnimator(props);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetTotalTicks(), c.ticks) << c.behaviorTime << "+2x" << c.accelerateTime;
  }
}

TEST_F(CBehaviorDesignerTest, ZeroTicksPlacesTheTargetAndFiresStartButTicksChangeNothing) {
  CPropertySetHolder props;
  Beeline(props, 5, 6, 100, 100);
  // 20 ms is less than one 30 ms interval, so the run has 0 ticks. Play still puts the target on A
  // with its 50 x 30 size: right 55, bottom 36.
  props->SetDWord(kPropBehaviorTime, 20);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  EXPECT_TRUE(SameRect(TargetRect(), Rect(5, 6, 55, 36))) << RectText(TargetRect());
  Tick(5);
  EXPECT_TRUE(SameRect(TargetRect(), Rect(5, 6, 55, 36)));
  EXPECT_TRUE(animator->IsRunning()) << "the run never ends by itself";
  EXPECT_EQ(EventKeys(), std::vector<std::uint32_t>{kEventBehaviorStart});
}

TEST_F(CBehaviorDesignerTest, EvenBeelineMovesByEqualStepsKeepingTheSize) {
  CPropertySetHolder props;
  Beeline(props, 0, 0, 100, -50);
  props->SetDWord(kPropBehaviorTime, 300);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  // 300 ms make 10 ticks, so each moves x by 100 / 10 = 10 and y by -50 / 10 = -5. Tick 10 lands
  // on B and ends the run.
  for (int k = 1; k <= 10; ++k) {
    Tick();
    EXPECT_TRUE(SameRect(TargetRect(), Rect(10 * k, -5 * k, 10 * k + 50, -5 * k + 30)))
        << "tick " << k << " " << RectText(TargetRect());
  }
  EXPECT_FALSE(animator->IsRunning());
  EXPECT_EQ(EventKeys(), (std::vector<std::uint32_t>{kEventBehaviorStart, kEventBehaviorTerminate}));
  // A finished run leaves the clock by itself, without a call to Stop.
  EXPECT_TRUE(m_clock.listeners.empty());
}

TEST_F(CBehaviorDesignerTest, EventsCarryTheRunCountDirectionAndScriptArguments) {
  CPropertySetHolder props;
  Beeline(props, 0, 0, 30, 0);
  // 60 ms is 2 ticks, so the Tick(2) below completes exactly one run.
  props->SetDWord(kPropBehaviorTime, 60);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  Tick(2);
  ASSERT_EQ(m_events.size(), 2u);
  EXPECT_EQ(m_events[0].entry4, static_cast<int>(kEventBehaviorStart));
  // The listener's count at the start is the number of the run that begins, here 1.
  EXPECT_EQ(m_events[0].runs, 1);
  EXPECT_EQ(m_events[1].entry4, static_cast<int>(kEventBehaviorTerminate));
  EXPECT_EQ(m_events[1].runs, 1);
  EXPECT_EQ(m_events[1].direction, 0);
  const auto calls = Script().GetCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "OnStart");
  EXPECT_EQ(calls[1].name, "OnEnd");
  for (const RecordedScriptCall& call : calls) {
    EXPECT_EQ(call.signature, "oii");
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(call.args[1].integer, animator->GetControlID());
  }
  // The script's third argument differs from the listener's count at the start: 0 against 1. At
  // the end both are 1.
  EXPECT_EQ(calls[0].args[2].integer, 0);
  EXPECT_EQ(calls[1].args[2].integer, 1);
}

TEST_F(CBehaviorDesignerTest, ThrobSwitchesOncePerRunAndRepeatsByCount) {
  struct Case {
    int count;
    int ticks;
    int switches;
    bool running;
  };
  // 2 ticks a run; count 0 switches without end, count 2 twice.
  const Case cases[] = {{0, 20, 10, true}, {2, 20, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Both cases share one target, so rectangles recorded by the first must not count in the
    // second.
    m_target->setRects.clear();
    CPropertySetHolder props;
    Rects(props, kBehaviorThrob, Rect(0, 0, 10, 10), Rect(0, 0, 20, 20));
    props->SetDWord(kPropBehaviorTime, 60);
    props->SetInt(kPropBehaviorCount, c.count);
    CBehaviorDesigner* animator = MakeAnimator(props);
    animator->Play(0);
    // Play itself places the target, so at least one rectangle is recorded by now and the
    // comparison with i - 1 below has a predecessor.
    const std::size_t placed = m_target->setRects.size();
    Tick(c.ticks);
    // A repeat places the target again where it already is; only changes are switches.
    int switches = 0;
    for (std::size_t i = placed; i < m_target->setRects.size(); ++i)
      if (!SameRect(m_target->setRects[i], m_target->setRects[i - 1])) ++switches;
    EXPECT_EQ(switches, c.switches);
    EXPECT_EQ(animator->IsRunning(), c.running);
    // Ends the endless first animator, which would otherwise go on moving the target during the
    // second case.
    animator->Stop();
  }
}

TEST_F(CBehaviorDesignerTest, CountMinusOneRepeatsWithTerminateThenStart) {
  CPropertySetHolder props;
  Beeline(props, 0, 0, 30, 0);
  props->SetDWord(kPropBehaviorTime, 60);
  props->SetInt(kPropBehaviorCount, -1);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  // Six ticks are three runs of two. Each end is followed at once by the next start, which makes 4
  // starts and 3 ends, or 7 events, with a fourth run under way.
  Tick(6);
  EXPECT_TRUE(animator->IsRunning());
  EXPECT_EQ(ScriptCallNames(), (std::vector<std::string>{"OnStart", "OnEnd", "OnStart", "OnEnd", "OnStart", "OnEnd",
                                                         "OnStart"}));
  ASSERT_EQ(m_events.size(), 7u);
  // The order is start, end, start, end, start, so index 3 is the second end and index 4 the third
  // start.
  EXPECT_EQ(m_events[3].runs, 2) << "terminate of the second run";
  EXPECT_EQ(m_events[4].runs, 3) << "start of the third run";
}

TEST_F(CBehaviorDesignerTest, ActionPlaysForwardBackwardAndStops) {
  CPropertySetHolder props;
  Beeline(props, 0, 0, 100, 0);
  props->SetDWord(kPropBehaviorTime, 300);
  CBehaviorDesigner* animator = MakeAnimator(props);
  CPropertySetHolder reverse;
  reverse->SetInt(kPropBehaviorAction, kBehaviorActionReversePlay);
  // The Action property starts the run from within SetProperty; the test never calls Play.
  animator->SetProperty(reverse.Get());
  EXPECT_TRUE(animator->IsRunning());
  EXPECT_EQ(TargetRect().left, 100) << "backwards starts at point B";
  Tick();
  // Backwards the step is the same size with the opposite sign: 100 - 100 / 10 = 90.
  EXPECT_EQ(TargetRect().left, 90);
  CPropertySetHolder stop;
  stop->SetInt(kPropBehaviorAction, kBehaviorActionStop);
  animator->SetProperty(stop.Get());
  EXPECT_FALSE(animator->IsRunning());
  ASSERT_FALSE(m_events.empty());
  // Stopping early also fires the terminate event, and its direction entry tells that the run was
  // going backwards.
  EXPECT_EQ(m_events.back().direction, 1);
  CPropertySetHolder play;
  play->SetInt(kPropBehaviorAction, kBehaviorActionPlay);
  animator->SetProperty(play.Get());
  EXPECT_TRUE(animator->IsRunning());
  // A new play after a stop begins at A again and does not go on from 90.
  EXPECT_EQ(TargetRect().left, 0);
}

TEST_F(CBehaviorDesignerTest, ReversalFollowsTheMutex) {
  for (int mutex : {0, 1}) {
    SCOPED_TRACE(mutex);
    CPropertySetHolder props;
    // The right edge grows from 10 to 110 in 10 ticks, 10 a tick, so after three ticks it is at
    // 40.
    Rects(props, kBehaviorInflate, Rect(0, 0, 10, 10), Rect(0, 0, 110, 10));
    props->SetDWord(kPropBehaviorTime, 300);
    props->SetInt(kPropBehaviorMutex, mutex);
    CBehaviorDesigner* animator = MakeAnimator(props);
    animator->Play(0);
    Tick(3);
    EXPECT_EQ(TargetRect().right, 40);
    // Asks for the opposite direction in mid-run. With mutex 0 the run turns round where it is, 40
    // to 30, without jumping to the second rectangle. With mutex 1 the request has no effect and
    // the next tick goes on to 50.
    animator->Play(1);
    Tick();
    EXPECT_EQ(TargetRect().right, mutex == 0 ? 30 : 50);
    // Ends this run before the next pass aims a second animator at the same target.
    animator->Stop();
  }
}

TEST_F(CBehaviorDesignerTest, AcceleratedBeelineFollowsTheTimeLawIn64Bits) {
  // 1 s acceleration, 2 s even speed, 400 pixels: D x s reaches 2.4 x 10^9.
  CPropertySetHolder props;
  Beeline(props, 0, 0, 400, 0);
  // The whole run lasts 1000 + 2000 + 1000 = 4000 ms: speeding up, even speed, slowing down.
  props->SetDWord(kPropBehaviorTime, 2000);
  props->SetDWord(kPropAccelerateTime, 1000);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  struct Step {
    DWORD advance;
    int left;
  };
  // t = 500: 400 x 250000 / 6e6; t = 1500: 400 x 2e6 / 6e6; t = 3500: 400 x 5.75e6 / 6e6.
  const Step steps[] = {{500, 16}, {1000, 133}, {2000, 383}};
  for (const Step& s : steps) {
    // One long tick per step: the position follows the elapsed time and not the number of ticks.
    Tick(1, s.advance);
    EXPECT_EQ(TargetRect().left, s.left);
  }
  EXPECT_TRUE(animator->IsRunning());
}

TEST_F(CBehaviorDesignerTest, AcceleratedRunWhoseTimeRunsOutSnapsAndStopsWithoutRepeat) {
  CPropertySetHolder props;
  Beeline(props, 0, 0, 400, 7);
  props->SetDWord(kPropBehaviorTime, 2000);
  props->SetDWord(kPropAccelerateTime, 1000);
  // A count of 5 would allow repeats; it is set to show that a run ended by its time does not use
  // them.
  props->SetInt(kPropBehaviorCount, 5);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  // A single tick at 5000 ms is already past the 4000 ms the run lasts, so the target goes
  // straight to B.
  Tick(1, 5000);
  EXPECT_FALSE(animator->IsRunning());
  EXPECT_TRUE(SameRect(TargetRect(), Rect(400, 7, 450, 37))) << RectText(TargetRect());
  EXPECT_EQ(EventKeys(), (std::vector<std::uint32_t>{kEventBehaviorStart, kEventBehaviorTerminate}));
  EXPECT_EQ(m_events.back().runs, 0) << "no completed run counted";
}

TEST_F(CBehaviorDesignerTest, PostLayoutTurnsPercentagesIntoPixelsWithOriginAndAlignment) {
  CPropertySetHolder props;
  Beeline(props, 10, 20, 50, 50);
  // Makes the four values percentages of the parent: 10 and 20 become 40 and 60 pixels, 50 and 50
  // become 200 and 150.
  props->SetInt(Orvic::kPropLayoutMode, kBehaviorLayoutModePercent);
  // Only B gets an origin and only A an alignment, so each setting shows in one expected
  // rectangle.
  props->SetInt(kBehaviorKeyOriginB, 8);
  props->SetInt(kBehaviorKeyAlignA, 4);
  // One interval, hence one tick: Play shows A and the next tick shows B.
  props->SetDWord(kPropBehaviorTime, 30);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  // A: (40, 60) on a 400 x 300 parent, centre of the 50 x 30 target on it.
  EXPECT_TRUE(SameRect(TargetRect(), Rect(15, 45, 65, 75))) << RectText(TargetRect());
  Tick();
  // B: (200, 150) from the bottom-right: (400 - 200, 300 - 150).
  EXPECT_TRUE(SameRect(TargetRect(), Rect(200, 150, 250, 180))) << RectText(TargetRect());
}

TEST_F(CBehaviorDesignerTest, WithoutClockLogsStartsAndNeverTicks) {
  // The root gets the scene without a clock before the animator is created under it.
  m_root->SetScene(&m_scene, &m_host);
  CPropertySetHolder props;
  Beeline(props, 0, 0, 100, 0);
  props->SetDWord(kPropBehaviorTime, 300);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  const auto lines = DefaultSharedServices().DefaultLogger().GetLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, kMsgBehaviorNoClock);
  EXPECT_EQ(lines[0].level, 0);
  EXPECT_EQ(EventKeys(), std::vector<std::uint32_t>{kEventBehaviorStart});
  // Unlike BehaviorDesigner2, this animator counts as running without a clock: it fires the start
  // event and logs one line, but has no clock to move it.
  EXPECT_TRUE(animator->IsRunning());
  EXPECT_TRUE(m_clock.listeners.empty());
}

TEST_F(CBehaviorDesignerTest, ChildrenShowOneAfterAnotherFromTheLastChild) {
  CTestControl* children[] = {Make(L"c1", m_target, Rect(0, 0, 1, 1)), Make(L"c2", m_target, Rect(0, 0, 1, 1)),
                              Make(L"c3", m_target, Rect(0, 0, 1, 1))};
  CPropertySetHolder props;
  props->SetDWord(kBehaviorKeyKind, kBehaviorChildrenShow);
  props->SetDWord(kPropBehaviorTime, 300);
  CBehaviorDesigner* animator = MakeAnimator(props);
  // The expected order rests on c3 being the last child in the tree, so this is checked before the
  // run.
  ASSERT_EQ(m_tree.GetLastChildNode(m_target->GetControlID()), children[2]->GetControlID());
  animator->Play(0);
  auto shown = [&] {
    std::vector<int> visible;
    // Reads the node's own flag, so hiding or showing the parent would not alter the result.
    for (CTestControl* child : children) visible.push_back(m_tree.GetNodeOwnVisible(child->GetControlID()) ? 1 : 0);
    return visible;
  };
  EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0})) << "all hidden at the start of a forward run";
  std::vector<std::vector<int>> byTick;
  // 10 ticks for 3 children give 10 / 3 = 3 ticks each, so they appear at ticks 1, 4 and 7.
  // byTick[k - 1] holds the state after tick k.
  for (int k = 1; k <= 10; ++k) {
    Tick();
    byTick.push_back(shown());
  }
  EXPECT_EQ(byTick[0], (std::vector<int>{0, 0, 1})) << "tick 1: the last child";
  EXPECT_EQ(byTick[2], (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(byTick[3], (std::vector<int>{0, 1, 1})) << "tick 4";
  EXPECT_EQ(byTick[5], (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(byTick[6], (std::vector<int>{1, 1, 1})) << "tick 7";
  EXPECT_FALSE(animator->IsRunning());
}

TEST_F(CBehaviorDesignerTest, SceneChangesReplaceTheClockAndLosingTheSceneStops) {
  CPropertySetHolder props;
  Beeline(props, 0, 0, 100, 0);
  props->SetDWord(kPropBehaviorTime, 300);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  ASSERT_EQ(m_clock.listeners.size(), 1u);
  // m_scene has no clock. The animator leaves the old clock but the run stays open, and no event
  // is fired for the change.
  animator->SetScene(&m_scene, &m_host);
  EXPECT_TRUE(m_clock.listeners.empty()) << "the old clock is left";
  EXPECT_TRUE(animator->IsRunning());
  // With no scene at all the run is stopped, which fires the terminate event.
  animator->SetScene(nullptr, nullptr);
  EXPECT_FALSE(animator->IsRunning());
  EXPECT_EQ(EventKeys(), (std::vector<std::uint32_t>{kEventBehaviorStart, kEventBehaviorTerminate}));
}

TEST_F(CBehaviorDesignerTest, UnknownTargetStartsNothing) {
  CPropertySetHolder props;
  Beeline(props, 0, 0, 100, 0);
  props->SetDWord(kPropBehaviorTime, 300);
  CBehaviorDesigner* animator = MakeAnimator(props);
  CPropertySetHolder other;
  other->SetString(kPropBehaviorObject, L"nobody");
  // MakeAnimator has already aimed the animator at "target"; the new name replaces that. Play then
  // finds no control, fires no event and does not fall back to the earlier target.
  animator->SetProperty(other.Get());
  animator->Play(0);
  EXPECT_FALSE(animator->IsRunning());
  EXPECT_TRUE(m_events.empty());
}

// A target name longer than the field is cut to its 127 characters: the animator then drives
// the control of the cut name, or none, never the control it was aimed at before.
TEST_F(CBehaviorDesignerTest, OverlongTargetNameIsCutAndNeverLeavesTheOldTarget) {
  // The longest name that fits, one character short of the field to leave room for the terminator.
  const std::wstring cut(kBehaviorObjectChars - 1, L'a');
  CTestControl* cutNamed = Make(cut.c_str(), m_root, Rect(200, 200, 220, 220));
  struct Case {
    std::wstring name;
    CTestControl* driven;
  };
  // The first name is 130 characters long and its first 127 are the name of cutNamed. The second
  // is cut to 127 times "b", which no control has.
  const Case cases[] = {{cut + L"aaa", cutNamed}, {std::wstring(200, L'b'), nullptr}};
  for (const Case& c : cases) {
    CPropertySetHolder props;
    Beeline(props, 0, 0, 100, 0);
    props->SetDWord(kPropBehaviorTime, 300);
    CBehaviorDesigner* animator = MakeAnimator(props);
    // Taken after the animator was aimed at "target" but before any run, so a later difference
    // would mean that the old target was driven.
    const RECT before = TargetRect();
    CPropertySetHolder other;
    other->SetString(kPropBehaviorObject, c.name.c_str());
    animator->SetProperty(other.Get());
    animator->Play(0);
    Tick(3);
    EXPECT_TRUE(SameRect(TargetRect(), before));
    EXPECT_EQ(animator->IsRunning() != 0, c.driven != nullptr);
    if (c.driven != nullptr) {
      RECT driven{};
      c.driven->GetRect(&driven, FALSE);
      // Play puts the driven control on A and three ticks move it to x = 30, so it can no longer
      // be at its initial place.
      EXPECT_FALSE(SameRect(driven, Rect(200, 200, 220, 220)));
    }
    animator->Stop();
  }
}

TEST_F(CBehaviorDesignerTest, CurvePutsTheCentreOnThePathPoints) {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvic-behavior-XXXXXX").string();
  // mkdtemp writes the final name over the X characters in the buffer, so it needs the string's
  // own writable data, and pattern is the real path afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  m_dir = pattern;
  std::string bytes;
  // Appends the lowest byte first, so the file content does not depend on the byte order of the
  // machine.
  auto put = [&bytes](std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  };
  // The file is a point count followed by x, y pairs: (100,200), (110,190), (120,180), (130,170).
  put(4);
  for (int i = 0; i < 4; ++i) {
    put(static_cast<std::uint32_t>(100 + 10 * i));
    put(static_cast<std::uint32_t>(200 - 10 * i));
  }
  const std::string file = (m_dir / "walk.pth").string();
  ASSERT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(file), bytes.data(), bytes.size()));
  CPropertySetHolder props;
  props->SetDWord(kBehaviorKeyKind, kBehaviorCurve);
  props->SetString(kBehaviorKeyCurvePath, plat::Utf8ToWide(file).c_str());
  // The start is the second point of the file and the end is the last, so the run covers three
  // points and leaves out the first.
  props->SetInt(kBehaviorKeyCurveStartX, 110);
  props->SetInt(kBehaviorKeyCurveStartY, 190);
  props->SetInt(kBehaviorKeyCurveEndX, 130);
  props->SetInt(kBehaviorKeyCurveEndY, 170);
  // Two ticks for the two steps between the three points: the centre goes from (110,190) to
  // (120,180) and then to (130,170).
  props->SetDWord(kPropBehaviorTime, 60);
  CBehaviorDesigner* animator = MakeAnimator(props);
  animator->Play(0);
  // Target 50 x 30: its centre lies 25, 15 from the top-left.
  EXPECT_TRUE(SameRect(TargetRect(), Rect(85, 175, 135, 205))) << RectText(TargetRect());
  Tick();
  EXPECT_TRUE(SameRect(TargetRect(), Rect(95, 165, 145, 195))) << RectText(TargetRect());
  Tick();
  EXPECT_TRUE(SameRect(TargetRect(), Rect(105, 155, 155, 185))) << RectText(TargetRect());
}

}  // namespace
}  // namespace OrvicTest
