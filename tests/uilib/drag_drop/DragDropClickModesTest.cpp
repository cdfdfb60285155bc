// The two click modes (pick up and put down, click-to-carry), drags started from code, and the
// drag object's answers to what it cannot serve.
#include <cstring>
#include <string>
#include <vector>

#include "DragDropFixture.h"
#include "uilib/drag_drop/ControlManagerDragDrop.h"

namespace OrvicTest {
namespace {

// Plays pick-up, carry, drop and cancel as mouse messages through the control manager, then checks
// the numbered events logged by the control doubles along with the state of the scene, image and
// cursor doubles. Each control's answer callback steers the flow: for event 30 it writes args[3]
// to let a drag go on, for event 29 it writes args[5] to accept a drop. SetUp makes only the
// source continue, so a test that chains drags must give the other control an answer itself.
// Assigning an answer replaces the earlier one whole.
class ClickModesTest : public DragDropTest {
 protected:
  void SetUp() override {
    DragDropTest::SetUp();
    ContinueOnBegin(kSource);
  }
  // Makes the configured mode current: the drag object chooses on a message of a draggable
  // control.
  void Select(int id = kSource) {
    LRESULT result = 0;
    // A cursor message reaches the drag object without any button press, so the mode is taken up
    // while no drag is armed.
    m_manager->DispatchControlMessage(plat::WM_SETCURSOR, 0, 0, &result, id);
  }
  // Takes the place of the answer from SetUp, so it must write args[3] itself or the drag would
  // not continue. A begin without property 0x200314 leaves -1, which no expected reason equals.
  void RecordReasons(int id) {
    Core(id)->answer = [this](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
      if (handler != 30) return;
      lastReason = set->GetInt(0x200314, -1);
      *args[3].outInt = 1;
    };
  }
  // The target's drop answer: accepted, with a hook image id and a script image text.
  void AcceptDrops(int id, int hookImageId = -1) {
    // The id is captured by value because the callback runs long after this call has returned.
    // Event 30 gets no answer here, so a control that accepts through this helper is not carried
    // on in a chain.
    Core(id)->answer = [hookImageId](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
      if (handler != 29) return;
      *args[5].outInt = 1;
      std::strcpy(args[7].outText, "script.png");
      if (hookImageId != -1) set->SetDWord(0x300031, static_cast<DWORD_PTR>(hookImageId));
    };
  }
  int lastReason = -1;
};

// ---- Pick up and put down (mode 1) ----

TEST_F(ClickModesTest, TheFirstClickPicksUpAndTheSecondDrops) {
  Configure("DragMode=\"1\"");
  Press(kSource);
  // From x 5 to 25 is 20 pixels, well past the configured PixelNumber of 5, so the drag begins
  // without waiting for the delay.
  Move(kSource, 25, 5);
  ASSERT_TRUE(Began(kSource));
  Release(kSource, 25, 5);
  EXPECT_EQ(m_scene.locks, 1) << "the pick-up's release locks the source scene";
  EXPECT_EQ(m_manager->GetCaptureControl(), 0) << "and gives the capture up";
  EXPECT_EQ(m_scene.exclusive, static_cast<IVisualElement*>(&m_image)) << "the image keeps following";
  // With the capture given up, each move goes to the control under the point. The target starts at
  // screen (200, 110), so (210, 120) is its (10, 10) and gives 31; the second move stays inside
  // and gives 33.
  MoveToScreen(210, 120);
  MoveToScreen(215, 125);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "33@3"}));
  // The target has no answer set, so the drop is not accepted: 29 is the last event and no 30@3
  // follows, unlike in the chained tests below.
  Click(kTarget, 15, 15);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "33@3", "34@3", "29@3"}));
  EXPECT_EQ(m_scene.locks, 0);
  EXPECT_EQ(m_scene.exclusive, nullptr);
  EXPECT_EQ(m_cursor.standard, (std::vector<int>{kCursorDrag, kCursorNormal}));

  // The next pick-up works the same way.
  m_events.clear();
  Press(kSource);
  Move(kSource, 25, 5);
  Release(kSource, 25, 5);
  EXPECT_EQ(m_scene.locks, 1);
  MoveToScreen(210, 120);
  Click(kTarget, 15, 15);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "34@3", "29@3"}));
  EXPECT_EQ(m_scene.locks, 0);
}

TEST_F(ClickModesTest, AReleaseBeforeTheDragBeganPicksNothingUp) {
  Configure("DragMode=\"1\"");
  Click(kSource);
  // Outlasts the default DelayTime of 300 ms, so a delay timer left running after the release
  // would show up as a begun drag.
  Wait(1000);
  EXPECT_FALSE(Began(kSource));
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
}

TEST_F(ClickModesTest, AnAcceptedDropWithATargetPicksThatTargetUpAtOnce) {
  Configure("DragMode=\"1\"");
  ContinueOnBegin(kOther);
  Core(kOther)->answer = [](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
    if (handler == 30) *args[3].outInt = 1;
    // Both images are offered in one answer, the text in args[7] and the id 9 in the property set,
    // so that the load recorded later shows which one takes precedence.
    if (handler == 29) {
      *args[5].outInt = 1;
      std::strcpy(args[7].outText, "script.png");
      set->SetDWord(0x300031, 9);
    }
  };
  Press(kSource);
  Move(kSource, 25, 5);
  Release(kSource, 25, 5);
  MoveToScreen(410, 120);
  Click(kOther, 10, 10);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@7", "34@7", "29@7", "30@7"}));
  EXPECT_EQ(m_scene.locks, 1) << "the chained drag locks the scene again";
  ASSERT_FALSE(m_image.loads.empty());
  EXPECT_TRUE(m_image.loads.back().hasId) << "the hook's image id wins over the script's text";
  EXPECT_EQ(m_image.loads.back().imageId, 9u);
  EXPECT_EQ(m_scene.exclusive, static_cast<IVisualElement*>(&m_image));
  // The next click drops the chained control on the target.
  AcceptDrops(kTarget);
  // The chained control is already picked up, so no press on it is needed: moving to the target
  // and clicking there is enough to drop it.
  MoveToScreen(210, 120);
  Click(kTarget, 10, 10);
  // Every accepted drop names its target: the target is picked up in turn, and its begin, which
  // does not continue, ends the chain.
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@7", "34@7", "29@7", "30@7", "31@3", "34@3",
                                                    "29@3", "30@3"}));
  EXPECT_EQ(m_scene.locks, 0);
  EXPECT_EQ(m_scene.exclusive, nullptr);
}

TEST_F(ClickModesTest, AChainedBeginAnsweringZeroEndsTheChain) {
  Configure("DragMode=\"1\"");
  Core(kOther)->answer = [](int handler, IPropertySet*, const ScriptArg* args, std::size_t) {
    if (handler == 29) *args[5].outInt = 1;  // accepts, but its begin does not continue
  };
  Press(kSource);
  Move(kSource, 25, 5);
  Release(kSource, 25, 5);
  MoveToScreen(410, 120);
  Click(kOther, 10, 10);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@7", "34@7", "29@7", "30@7"}));
  EXPECT_EQ(m_scene.locks, 0);
  EXPECT_EQ(m_scene.exclusive, nullptr) << "the ended chain shows no image";
  MoveToScreen(210, 120);
  Click(kTarget);
  EXPECT_EQ(DragEvents().size(), 5u) << "nothing is carried any more";
}

TEST_F(ClickModesTest, TheRightButtonCancelsWithReasonZero) {
  for (const bool carry : {false, true}) {
    SCOPED_TRACE(carry ? "click-to-carry" : "pick up and put down");
    Configure(carry ? "DragMode=\"3\"" : "DragMode=\"1\"");
    // Both modes run on the same fixture, so events of the first pass would otherwise satisfy
    // Began in the second.
    m_events.clear();
    // Starts at -1, as does the fallback of GetInt, so the expected 0 can only come from a 35
    // event that really carried the property.
    int reason = -1;
    Core(kSource)->answer = [&](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
      if (handler == 30) *args[3].outInt = 1;
      if (handler == 35) reason = set->GetInt(0x30003C, -1);
    };
    if (carry) {
      Click(kSource);
    } else {
      Press(kSource);
      Move(kSource, 25, 5);
      Release(kSource, 25, 5);
    }
    ASSERT_TRUE(Began(kSource));
    MoveToScreen(210, 120);
    Send(plat::WM_RBUTTONDOWN, kTarget, 10, 10);
    EXPECT_EQ(DragEvents().back(), "35@2");
    EXPECT_EQ(reason, 0);
    EXPECT_EQ(m_scene.locks, 0);
    EXPECT_EQ(m_scene.exclusive, nullptr);
    // Were something still carried, this click would log a drop on the target and 35@2 would no
    // longer be the last event.
    Click(kTarget);
    EXPECT_EQ(DragEvents().back(), "35@2") << "nothing carried after the cancel";
  }
}

TEST_F(ClickModesTest, BeginControlDragPicksUpAtTheCentreAndTheNextClickDrops) {
  Configure("DragMode=\"1\"");
  // Configure only rewrites the settings; without this message the drag object would not yet have
  // taken up mode 1 when the drag is started from code.
  Select();
  EXPECT_EQ(m_manager->BeginControlDrag(kSource), 1);
  EXPECT_TRUE(Began(kSource));
  ASSERT_FALSE(m_scene.offsets.empty());
  // Centre (135, 135) of the screen rectangle, less the 16 x 16 image's corner (127, 127).
  EXPECT_EQ(m_scene.offsets.back().x, 8);
  EXPECT_EQ(m_scene.offsets.back().y, 8);
  EXPECT_EQ(m_scene.locks, 1);
  AcceptDrops(kTarget);
  MoveToScreen(210, 120);
  Click(kTarget, 10, 10);
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "34@3", "29@3", "30@3"}));
  EXPECT_EQ(m_manager->BeginControlDrag(kTarget), 0) << "not draggable";
}

// ---- Click-to-carry (mode 3) ----

TEST_F(ClickModesTest, CarryStartsOnAClickOrAPressedMoveOverTheFocusAndNeverByDelayOrDistance) {
  Configure("DragMode=\"3\"");
  RecordReasons(kSource);
  // Keeps the press from giving the source the focus, so the long wait and the 35-pixel move are
  // tested without the one condition that lets a pressed move start a carry.
  Core(kSource)->noFocusWhenLBD = 1;
  Press(kSource);
  Wait(1000);
  Move(kSource, 40, 40);
  EXPECT_FALSE(Began(kSource)) << "no delay, no distance, and not the focus";
  Release(kSource, 40, 40);
  EXPECT_TRUE(Began(kSource));
  EXPECT_EQ(lastReason, 2);
  // Cancels the first carry, so the second half starts with nothing carried.
  Send(plat::WM_RBUTTONDOWN, kSource, 5, 5);

  m_events.clear();
  Core(kSource)->noFocusWhenLBD = 0;
  Press(kSource);  // takes the focus
  // One pixel is far below PixelNumber, so only the focus can have started this carry; the reason
  // is now 1 rather than the 2 of a click.
  Move(kSource, 6, 6);
  EXPECT_TRUE(Began(kSource));
  EXPECT_EQ(lastReason, 1);
}

TEST_F(ClickModesTest, AnAcceptedCarriedDropWithATargetKeepsCarryingTheSameSource) {
  Configure("DragMode=\"3\"");
  AcceptDrops(kTarget);
  std::vector<std::int64_t> sources;
  Core(kOther)->answer = [&](int handler, IPropertySet*, const ScriptArg* args, std::size_t) {
    // For event 31, args[2] holds the id of the dragged control; it must still be the source after
    // the drop on the target.
    if (handler == 31) sources.push_back(args[2].integer);
  };
  Core(kSource)->answer = [](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
    if (handler != 30) return;
    *args[3].outInt = 1;
    set->SetDWord(0x300031, 4);
  };
  Click(kSource);
  MoveToScreen(210, 120);
  Click(kTarget, 10, 10);
  // No 30@3 follows the accepted drop: where mode 1 would pick the target up, this mode goes on
  // with the source.
  EXPECT_EQ(DragEvents(), (std::vector<std::string>{"30@2", "31@3", "34@3", "29@3"}));
  EXPECT_EQ(m_scene.exclusive, static_cast<IVisualElement*>(&m_image)) << "the same image goes on";
  MoveToScreen(410, 120);
  EXPECT_EQ(DragEvents().back(), "31@7");
  EXPECT_EQ(sources, std::vector<std::int64_t>{kSource});
  // A drop that names no target ends the carry.
  Core(kOther)->answer = nullptr;
  Click(kOther, 10, 10);
  EXPECT_EQ(m_scene.exclusive, nullptr);
  MoveToScreen(210, 120);
  EXPECT_EQ(DragEvents().back(), "29@7") << "no more events";
}

TEST_F(ClickModesTest, BeginControlDragCarriesAtOnceInClickToCarry) {
  Configure("DragMode=\"3\"");
  Select();
  EXPECT_EQ(m_manager->BeginControlDrag(kSource), 1);
  EXPECT_TRUE(Began(kSource));
  EXPECT_EQ(m_scene.locks, 1);
}

// ---- What the drag object cannot serve ----

TEST_F(ClickModesTest, BeginControlDragAnswersZeroForNoControlAndInPressAndDrag) {
  EXPECT_EQ(m_manager->BeginControlDrag(0), 0);
  // The page's ids run from 1 to 7, so 99 names no control.
  EXPECT_EQ(m_manager->BeginControlDrag(99), 0);
  EXPECT_EQ(m_manager->BeginControlDrag(kSource), 0) << "press-and-drag starts no drag from code";
  EXPECT_TRUE(m_events.empty());
}

TEST_F(ClickModesTest, EveryResetLeavesTheDefaultImage) {
  Configure("DragMode=\"3\"");
  Core(kSource)->answer = [](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
    if (handler != 30) return;
    *args[3].outInt = 1;
    set->SetInt(0x300035, 40);
    set->SetInt(0x300036, 30);
    set->SetDWord(0x300031, 5);
  };
  Click(kSource);
  Send(plat::WM_RBUTTONDOWN, kSource, 5, 5);
  // The new answer sets no size and no image id, so whatever the second drag shows comes from the
  // reset and not from the first drag's 40 x 30 and id 5.
  ContinueOnBegin(kSource);
  Click(kSource);
  ASSERT_EQ(m_image.sizes.size(), 2u);
  EXPECT_EQ(m_image.sizes[0], (std::pair<int, int>{40, 30}));
  EXPECT_EQ(m_image.sizes[1], (std::pair<int, int>{16, 16}));
  // The -1 arrives as a 32-bit value widened without its sign, so on a 64-bit platform it differs
  // from a DWORD_PTR of -1.
  EXPECT_EQ(m_image.loads[1].imageId, static_cast<DWORD_PTR>(0xFFFFFFFFu)) << "image id -1";
}

TEST_F(ClickModesTest, AnUnsupportedDragModeSelectsNothing) {
  Configure("DragMode=\"5\"");
  // A second library over its own tree, made after the configuration names mode 5.
  IUINodeTree* tree = Make<IUINodeTree>(kUINodeTreeId);
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->EnsureStore(), 1);
  IControlManager* manager = Make<IControlManager>(kControlManagerId);
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->Init(&m_library, tree), 1);
  DragTestControl control(kDragControlType);
  DragTestCore core;
  core.enableDrag = 1;
  // Shares the fixture's event list, so the final check for no events covers this second manager
  // as well.
  core.events = &m_events;
  const int id = manager->AddControl(L"only", 0, &control, &core);
  control.id = id;
  control.manager = manager;
  core.id = id;
  ASSERT_EQ(tree->SetRootNode(id, RECT{0, 0, 50, 50}), 1);
  LRESULT result = 0;
  manager->DispatchControlMessage(plat::WM_LBUTTONDOWN, 0, 0, &result, id);
  EXPECT_EQ(manager->GetCaptureControl(), 0) << "the press arms nothing";
  Wait(1000);
  manager->DispatchControlMessage(plat::WM_LBUTTONUP, 0, 0, &result, id);
  EXPECT_EQ(manager->BeginControlDrag(id), 0);
  EXPECT_TRUE(m_events.empty());
  // The manager goes first because it was initialised with the tree, and both go before the
  // control doubles on the stack are destroyed.
  manager->Release(0);
  tree->Release(0);
}

// ---- The delay timer's own rules, on a drag object of its own ----

TEST_F(ClickModesTest, OnlyTheArmedDelayTimerBeginsTheDrag) {
  // Separate from the manager's own drag object, so messages and timer ids can be handed to it
  // directly without advancing the virtual clock.
  Orvic::ControlManagerDragDrop drag;
  ASSERT_EQ(drag.Init(&m_library, m_manager, m_tree), 1);
  drag.OnMessage(kSource, plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(5, 5));
  const std::uint32_t armed = drag.GetDelayTimerId();
  ASSERT_NE(armed, 0u);
  drag.OnTimer(armed + 1000, 0);
  drag.OnTimer(0, 0);
  EXPECT_FALSE(Began(kSource)) << "other ids are ignored";
  drag.OnTimer(armed, 0);
  EXPECT_TRUE(Began(kSource));
  EXPECT_EQ(drag.GetDelayTimerId(), 0u);
  drag.Reset();
  // Began searches the whole event list, so the 30 logged by the first firing has to go before the
  // stale id is tried.
  m_events.clear();
  drag.OnTimer(armed, 0);
  EXPECT_FALSE(Began(kSource)) << "a timer after a reset is ignored";
  drag.Shutdown();
}

}  // namespace
}  // namespace OrvicTest
