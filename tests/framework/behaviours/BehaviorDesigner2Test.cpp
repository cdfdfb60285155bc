// The key-frame behaviour: the key-frame text and its checks, the ease curves, the loop with
// its key-frame and end events, alpha down the parent's subtree, and Action "Stop".
#include <string>
#include <vector>

#include "ControlCoreBaseTestRig.h"
#include "framework/behaviours/BehaviorDesigner2.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingUIClock.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// A test core that records the alpha values it is given.
class CAlphaCore : public CTestCore {
 public:
  // Only records the value and does not call the base class, so a test sees the exact numbers the
  // behaviour hands down, in order.
  void SetAlpha(int alpha) override { alphas.push_back(alpha); }
  std::vector<int> alphas;
};
// The same id serves for registration, for createComponent and as the type id given in Wire, so
// the three have to stay in step.
constexpr std::uint32_t kAlphaControlId = 0x7E001401;
using CAlphaControl = TControlImpl<IControl, kAlphaControlId, CAlphaCore>;

// Values copied out of one event's property set. An entry the set does not hold reads as 0.
struct HeardKeyFrame {
  std::uint32_t key = 0;
  int entry4 = 0;
  int loop = 0;
  int index = 0;
};

// Builds root, then parent, then child. Behaviours are created under the parent and act on it, so
// tests judge them by the parent's rectangle and by the alpha values recorded in parent and child.
class BehaviorDesigner2Test : public ControlCoreFixture {
 protected:
  void SetUp() override {
    ControlCoreFixture::SetUp();
    // The initialiser of a function-local static runs once, so the creator is registered a single
    // time however many tests use the fixture.
    static const bool registered = [] {
      ComponentRegistry::RegisterComponentCreator(kAlphaControlId, &Orvic::CreatePlainComponent<CAlphaControl>);
      return true;
    }();
    (void)registered;
    DefaultSharedServices().DefaultLogger().Clear();
    // The scene gets its clock before any control gets the scene; without a clock Play does not
    // start, as PlayNeedsAClockAndLoops shows.
    m_clockScene.clock = &m_clock;
    m_root = Make(L"root", nullptr, Rect(0, 0, 400, 300));
    m_root->SetScene(&m_clockScene, &m_host);
    m_parent = MakeAlpha(L"parent", m_root, Rect(0, 0, 40, 30));
    m_child = MakeAlpha(L"child", m_parent, Rect(0, 0, 5, 5));
    m_listener.onEvent = [this](int, std::uint32_t key, IPropertySet* set) {
      m_heard.push_back(HeardKeyFrame{key, set->GetInt(4, 0), set->GetInt(kEventKeyFrameLoop, 0),
                                      set->GetInt(kEventKeyFrameIndex, 0)});
    };
  }

  void TearDown() override {
    // m_owned is ordered newest first, so behaviours go before the child and the child before its
    // parent, all ahead of the base fixture's own teardown.
    for (IComponent* c : m_owned) c->Release(0);
    m_owned.clear();
    ControlCoreFixture::TearDown();
  }

  CAlphaControl* MakeAlpha(const wchar_t* name, IControl* parent, RECT rect) {
    auto* control = static_cast<CAlphaControl*>(ProductModuleEntries::Get().createComponent(kAlphaControlId, 0));
    EXPECT_NE(control, nullptr);
    m_owned.insert(m_owned.begin(), control);
    // Services go in before Create, as the control needs the manager, tree and library to join the
    // others.
    Wire(control, kAlphaControlId);
    control->SetInitialRect(rect);
    control->SetScene(&m_clockScene, &m_host);
    EXPECT_EQ(control->Create(name, parent), 1);
    return control;
  }

  void Wire(IControl* control, std::uint32_t typeId) {
    CPropertySetHolder services;
    services->SetDWord(kServiceKeyTypeId, typeId);
    services->SetDWord(kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
    services->SetDWord(kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(&m_tree));
    services->SetDWord(kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
    control->SetProperty(services.Get());
  }

  // A behaviour under the parent; count 0 leaves the default loop count.
  BehaviorDesigner2* MakeBehavior(const wchar_t* text, std::uint32_t count = 0) {
    // The cast through IComponent gives dynamic_cast a typed pointer to check, so a wrong
    // component yields null here instead of a bad pointer later.
    auto* behavior = dynamic_cast<BehaviorDesigner2*>(
        static_cast<IComponent*>(ProductModuleEntries::Get().createComponent(kBehaviorDesigner2Id, 0)));
    EXPECT_NE(behavior, nullptr);
    if (behavior == nullptr) return nullptr;
    m_owned.insert(m_owned.begin(), behavior);
    Wire(behavior, kBehaviorDesigner2Id);
    behavior->SetInitialRect(Rect(0, 0, 0, 0));
    EXPECT_EQ(behavior->Create(L"bd", m_parent), 1);
    // Event keys and handler numbers of the channels are consecutive. For c = 1 the event is
    // kEventPastKeyFrameX + 1 and the script function is OnPast1, which is what a "y:" text fires.
    for (int c = 0; c < 5; ++c) {
      behavior->AddEventListener(kEventPastKeyFrameX + static_cast<std::uint32_t>(c), &m_listener);
      behavior->SetScriptFunction(kHandlerPastKeyFrameX + c, (L"OnPast" + std::to_wstring(c)).c_str());
    }
    behavior->AddEventListener(kEventBehaviorEnd, &m_listener);
    behavior->SetScriptFunction(kHandlerBehaviorEnd, L"OnEnd");
    // Applied last, when listeners and script functions are already in place. A null text sets no
    // key frames, which lets a test call ParseBehaviorParam itself.
    CPropertySetHolder props;
    if (count != 0) props->SetDWord(kPropKeyFrameCount, count);
    if (text != nullptr) props->SetString(kPropKeyFrameParam, text);
    behavior->SetProperty(props.Get());
    return behavior;
  }

  RECT ParentRect() {
    RECT r{};
    m_parent->GetRect(&r, FALSE);
    return r;
  }
  void Tick(DWORD ms) {
    // Time moves before the clock ticks, so the listeners see the new time. One call is one tick,
    // however many milliseconds it spans.
    m_driver.advance(ms);
    m_clock.Tick();
  }
  static std::vector<std::wstring> LogTexts() {
    std::vector<std::wstring> texts;
    for (const auto& line : DefaultSharedServices().DefaultLogger().GetLines()) texts.push_back(line.text);
    return texts;
  }

  RecordingUIClock m_clock;
  OrvicTest::NullScene m_clockScene;
  CTestControl* m_root = nullptr;
  CAlphaControl* m_parent = nullptr;
  CAlphaControl* m_child = nullptr;
  RecordingEventListener m_listener;
  std::vector<HeardKeyFrame> m_heard;
  // Holds the alpha controls and behaviours, newest first; the root is not in it.
  std::vector<IComponent*> m_owned;
};

// x runs from 0 to 100 in 1000 ms, so 500 ms gives 50, and the width of 40 is kept: right = 90.
TEST_F(BehaviorDesigner2Test, LinearKeyFramesMoveTheParentAndEndOnce) {
  BehaviorDesigner2* behavior = MakeBehavior(L"x:(0,0,0)(1000,100,0);", 1);
  behavior->Play();
  EXPECT_TRUE(behavior->IsRunning());
  EXPECT_TRUE(SameRect(ParentRect(), Rect(0, 0, 40, 30)));
  Tick(500);
  EXPECT_TRUE(SameRect(ParentRect(), Rect(50, 0, 90, 30))) << RectText(ParentRect());
  Tick(500);
  EXPECT_EQ(ParentRect().left, 100);
  // Two ticks past the end show that the single loop leaves the parent at 100 and does not fire
  // the end event again.
  Tick(500);
  Tick(500);
  EXPECT_EQ(ParentRect().left, 100);
  ASSERT_EQ(m_heard.size(), 2u) << "index 1 passed, then the end";
  EXPECT_EQ(m_heard[0].key, kEventPastKeyFrameX);
  EXPECT_EQ(m_heard[1].key, kEventBehaviorEnd);
  EXPECT_EQ(m_heard[1].entry4, static_cast<int>(kEventBehaviorEnd));
  const auto ends = Script().GetCallsTo("OnEnd");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].signature, "oi");
  EXPECT_TRUE(behavior->IsRunning()) << "finished loops stay subscribed until Stop";
}

TEST_F(BehaviorDesigner2Test, CurvesShapeTheSegment) {
  struct Case {
    const wchar_t* text;
    int at500;
  };
  // Half the time gives 0.5 x 100 = 50 on the line, 0.5 squared = 25 with 100, and 1 - 0.25 = 75
  // with -100. The value 250 gives the same 25 as 100.
  const Case cases[] = {{L"x:(0,0,0)(1000,100,0);", 50},
                        {L"x:(0,0,0)(1000,100,100);", 25},
                        {L"x:(0,0,0)(1000,100,-100);", 75},
                        {L"x:(0,0,0)(1000,100,250);", 25}};
  for (const Case& c : cases) {
    BehaviorDesigner2* behavior = MakeBehavior(c.text);
    int value = 0;
    // Evaluates the parsed channel directly, so neither Play nor a clock tick is involved.
    ASSERT_TRUE(EvaluateKeyFrames(behavior->GetChannel(BehaviorDesigner2::kChannelX), 500, value));
    EXPECT_EQ(value, c.at500) << plat::WideToUtf8(c.text);
    ASSERT_TRUE(EvaluateKeyFrames(behavior->GetChannel(BehaviorDesigner2::kChannelX), 1000, value));
    EXPECT_EQ(value, 100) << "every curve meets the key-frame value";
  }
}

TEST_F(BehaviorDesigner2Test, TextChecksLogAndDropTheFaultyParts) {
  struct Case {
    const wchar_t* text;
    std::size_t frames;
    std::vector<std::wstring> log;
  };
  // A first frame not at 0 empties the channel, while a repeated 0 loses only the repeat, leaving
  // 2 frames. A missing final semicolon or a frame with two numbers is dropped without a log line.
  // Channel letters are case-sensitive: "X" is refused like "q".
  const Case cases[] = {
      {L"x:(10,0,0)(20,5,0);", 0, {L"BehaviorDesigner2bdShould Have TimeStamp=0"}},
      {L"x:nothing;", 0, {L"BehaviorDesigner2 bd Should Have More Than 1 Frames"}},
      {L"q:(0,0,0);", 0, {L"BehaviorDesigner2 Parser BeHaviorParam q:(0,0,0) Error"}},
      {L"x:(0,0,0)(0,5,0)(100,10,0);", 2, {L"BehaviorDesigner2 bd TimeStamp=0 Repeat!"}},
      {L"x:(0,0,0)(100,10,0)", 0, {}},
      {L"x:(0,0,0)(100,10);", 1, {}},
      {L"x:;X:(0,0,0);", 0, {L"BehaviorDesigner2 Parser BeHaviorParam X:(0,0,0) Error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.text));
    // Cleared before the behaviour is made, so the comparison covers this case alone, including
    // anything logged during creation.
    DefaultSharedServices().DefaultLogger().Clear();
    BehaviorDesigner2* behavior = MakeBehavior(nullptr);
    behavior->ParseBehaviorParam(c.text);
    EXPECT_EQ(behavior->GetChannel(BehaviorDesigner2::kChannelX).size(), c.frames);
    EXPECT_EQ(LogTexts(), c.log);
    if (c.frames == 0) {
      behavior->Play();
      EXPECT_FALSE(behavior->IsRunning()) << "nothing to play";
    }
  }
}

TEST_F(BehaviorDesigner2Test, PassingAKeyFrameFiresItsChannelEvent) {
  BehaviorDesigner2* behavior = MakeBehavior(L"y:(0,0,0)(100,10,0)(200,20,0);", 2);
  behavior->Play();
  // 150 ms lies past the frame at 100 and before the one at 200, so just index 1 is reported.
  Tick(150);
  ASSERT_EQ(m_heard.size(), 1u);
  EXPECT_EQ(m_heard[0].key, kEventPastKeyFrameX + 1);
  EXPECT_EQ(m_heard[0].entry4, static_cast<int>(kEventPastKeyFrameX + 1));
  EXPECT_EQ(m_heard[0].loop, 1);
  EXPECT_EQ(m_heard[0].index, 1);
  const auto calls = Script().GetCallsTo("OnPast1");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiii");
  ASSERT_EQ(calls[0].args.size(), 4u);
  // The script gets the control id, then the loop and the frame index, both matching what the
  // listener heard.
  EXPECT_EQ(calls[0].args[1].integer, behavior->GetControlID());
  EXPECT_EQ(calls[0].args[2].integer, 1);
  EXPECT_EQ(calls[0].args[3].integer, 1);
  Tick(60);
  ASSERT_EQ(m_heard.size(), 2u);
  EXPECT_EQ(m_heard[1].index, 2);
  // 360 ms in total falls in the second 200 ms loop, past its frame at 100 but short of its end.
  Tick(150);
  EXPECT_EQ(m_heard.size(), 3u) << "second loop passes index 1 again";
  EXPECT_EQ(m_heard.back().loop, 2);
}

TEST_F(BehaviorDesigner2Test, AlphaGoesToTheParentAndEveryDescendant) {
  BehaviorDesigner2* behavior = MakeBehavior(L"a:(0,0,0)(100,255,0);");
  // Drops whatever was recorded during set-up. After that Play writes the first frame's 0 at once
  // and the tick at 100 ms writes 255.
  m_parent->alphas.clear();
  m_child->alphas.clear();
  behavior->Play();
  Tick(100);
  EXPECT_EQ(m_parent->alphas, (std::vector<int>{0, 255}));
  EXPECT_EQ(m_child->alphas, (std::vector<int>{0, 255}));
}

TEST_F(BehaviorDesigner2Test, ActionStopPutsTheParentBackAndStops) {
  BehaviorDesigner2* behavior = MakeBehavior(L"x:(0,0,0)(1000,100,0);w:(0,40,0)(1000,80,0);");
  behavior->Play();
  Tick(500);
  // At half time x is 50 and w is halfway from 40 to 80, so right = 50 + 60 = 110.
  EXPECT_TRUE(SameRect(ParentRect(), Rect(50, 0, 110, 30))) << RectText(ParentRect());
  CPropertySetHolder stop;
  stop->SetInt(kPropBehaviorAction, 3);
  behavior->SetProperty(stop.Get());
  EXPECT_FALSE(behavior->IsRunning());
  // Stop restores the position and the width from before Play, not the place reached at 500 ms.
  EXPECT_TRUE(SameRect(ParentRect(), Rect(0, 0, 40, 30))) << RectText(ParentRect());
  EXPECT_TRUE(m_clock.listeners.empty());
}

TEST_F(BehaviorDesigner2Test, PlayNeedsAClockAndLoops) {
  BehaviorDesigner2* counted = MakeBehavior(L"x:(0,0,0)(100,10,0);");
  // Set directly, because a count of 0 given to MakeBehavior means "leave the default".
  counted->SetBehaviorCount(0);
  counted->Play();
  EXPECT_FALSE(counted->IsRunning());
  // The parent gets the scene without a clock before the second behaviour is created under it.
  m_parent->SetScene(&m_scene, &m_host);
  BehaviorDesigner2* unclocked = MakeBehavior(L"x:(0,0,0)(100,10,0);");
  unclocked->Play();
  EXPECT_FALSE(unclocked->IsRunning());
}

}  // namespace
}  // namespace OrvicTest
