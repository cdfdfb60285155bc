// The dispatcher's keys (Tab, Enter, the focus control, accelerator events walking the
// sub-roots), dialogs rising on a press, the exclusive element and the cursor auto-hide.
#include <gtest/gtest.h>

#include "MessageDispFixture.h"
#include "orvic/IDialogCore.h"
#include "platform/User.h"
#include "support/DebugCapture.h"
#include "support/NullScene.h"
#include "support/RecordingUIClock.h"
#include "support/RecordingVisualElement.h"
#include "support/VirtualClock.h"

namespace OrvicTest {
namespace {

using plat::MAKELPARAM;

constexpr UINT kKeyDown = 0x0100;
constexpr UINT kKeyUp = 0x0101;
constexpr UINT kChar = 0x0102;
constexpr UINT kMove = 0x0200;
constexpr UINT kLeave = 0x02A3;

TEST_F(MessageDispTest, TabMovesTheFocusToTheNextVisibleTabStopInTreeOrder) {
  // Tree order: 1, then A and B from the bottommost up (A was added first).
  Core(kB).tabStop = TRUE;
  m_manager.focus = 1;
  EXPECT_EQ(Send(kChar, plat::VK_TAB, 0), 1);
  EXPECT_EQ(Control(kB).focusCalls, 1);
  EXPECT_EQ(Control(kA).focusCalls, 0);

  ASSERT_EQ(m_tree->SetNodeVisible(kB, FALSE), 1);
  Core(kA).tabStop = TRUE;
  Send(kChar, plat::VK_TAB, 0);
  EXPECT_EQ(Control(kA).focusCalls, 1);
}

TEST_F(MessageDispTest, TabWithoutTabStopsLeavesTheFocusAndEndsEvenWhenNodesHide) {
  m_manager.focus = kA;
  EXPECT_EQ(Send(kChar, plat::VK_TAB, 0), 1);
  EXPECT_EQ(m_manager.focus, kA);
  for (int id : {1, kA, kB}) EXPECT_EQ(Control(id).focusCalls, 0);
}

TEST_F(MessageDispTest, TabEndsWhenTheFocusNodeIsHiddenAndTheWalkNeverReturnsToIt) {
  m_manager.focus = kA;
  ASSERT_EQ(m_tree->SetNodeVisible(kA, FALSE), 1);
  EXPECT_EQ(Send(kChar, plat::VK_TAB, 0), 1);
  EXPECT_EQ(m_manager.focus, kA);
}

TEST_F(MessageDispTest, EnterPressesTheDefaultButtonAndCountsAsHandledWithoutOne) {
  m_manager.defaultButton = kB;
  EXPECT_EQ(Send(kChar, plat::VK_RETURN, 0), 1);
  ASSERT_EQ(Core(kB).fired.size(), 1u);
  EXPECT_EQ(Core(kB).fired[0].eventKey, 0x300200u);
  EXPECT_EQ(Core(kB).fired[0].handler, 41);
  EXPECT_EQ(Core(kB).fired[0].signature, L"oiii");

  m_manager.defaultButton = 0;
  EXPECT_EQ(Send(kChar, plat::VK_RETURN, 0), 1);
  EXPECT_TRUE(m_manager.delivered.empty());
}

// A multi-line field answers the key-down of Enter (and a rich input box that of Tab) as
// consumed: the character that follows is the field's line break, not the shortcut. A field
// that leaves the key-down alone leaves Tab and Enter to the shortcuts.
TEST_F(MessageDispTest, TabAndEnterWhoseKeyDownTheFocusControlConsumedReachThatControl) {
  struct Case {
    const char* what;
    WPARAM key;
    LRESULT keyDownAnswer;
    bool shortcut;  // the character stands for the shortcut
  };
  const Case cases[] = {
      {"Enter consumed", plat::VK_RETURN, 1, false},
      {"Enter left alone", plat::VK_RETURN, 0, true},
      {"Tab consumed", plat::VK_TAB, 1, false},
      {"Tab left alone", plat::VK_TAB, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_manager.focus = kA;
    m_manager.defaultButton = kB;
    Core(kB).tabStop = TRUE;
    Core(kB).fired.clear();
    Control(kB).focusCalls = 0;
    m_manager.onDispatch = [&](UINT msg, int, LRESULT*) -> LRESULT { return msg == kKeyDown ? c.keyDownAnswer : 1; };
    Send(kKeyDown, c.key, 0);
    m_manager.delivered.clear();
    EXPECT_EQ(Send(kChar, c.key, 0), 1);
    const bool delivered = m_manager.delivered == std::vector<DeliveredMessage>{{kChar, c.key, 0, kA}};
    EXPECT_EQ(delivered, !c.shortcut);
    const bool shortcutRan = Core(kB).fired.size() + static_cast<std::size_t>(Control(kB).focusCalls) == 1u;
    EXPECT_EQ(shortcutRan, c.shortcut);
  }
  // The consumed key-down counts for its own character only: a later Enter typed alone (an
  // input method's) is the shortcut again.
  m_manager.onDispatch = [](UINT msg, int, LRESULT*) -> LRESULT { return msg == kKeyDown ? 1 : 0; };
  m_manager.focus = kA;
  Core(kB).fired.clear();
  Send(kKeyDown, plat::VK_RETURN, 0);
  Send(kChar, plat::VK_RETURN, 0);
  Send(kChar, plat::VK_RETURN, 0);
  EXPECT_EQ(Core(kB).fired.size(), 1u);
}

TEST_F(MessageDispTest, WithShortcutsDisabledKeysGoToTheFocusControl) {
  m_owner.shortcuts = FALSE;
  m_manager.focus = kA;
  Core(kB).tabStop = TRUE;
  Send(kChar, plat::VK_TAB, 0);
  EXPECT_EQ(m_manager.delivered, (std::vector<DeliveredMessage>{{kChar, plat::VK_TAB, 0, kA}}));
  EXPECT_EQ(Control(kB).focusCalls, 0);
}

TEST_F(MessageDispTest, KeyDownAndUpFireTheAcceleratorEventAndAHookCanHandleIt) {
  m_manager.focus = kA;
  m_manager.onDispatch = [](UINT, int, LRESULT*) -> LRESULT { return 0; };
  std::vector<int> keyUps;
  Core(kA).onFire = [&](IPropertySet* set, const ScriptArg*, std::size_t) {
    keyUps.push_back(set->GetInt(0x300021, 0));
    EXPECT_EQ(set->GetInt(4, 0), 0x300020);
    EXPECT_EQ(set->GetByte(0x300022, 0), 'K');
    set->SetInt(7, 1);
  };
  EXPECT_EQ(Send(kKeyDown, 'K', 0), 1);
  EXPECT_EQ(Send(kKeyUp, 'K', 0), 1);
  EXPECT_EQ(keyUps, (std::vector<int>{0, 1}));
  ASSERT_EQ(Core(kA).fired.size(), 2u);
  EXPECT_EQ(Core(kA).fired[0].handler, 23);
  EXPECT_EQ(Core(kA).fired[0].signature, L"oiiibbb>b");
}

TEST_F(MessageDispTest, AnUnhandledKeyWalksTheSubRootsUpToTheRoot) {
  m_manager.focus = kA;
  m_manager.onDispatch = [](UINT, int, LRESULT*) -> LRESULT { return 0; };
  Control(kA).topLevel = kB;  // B stands in for A's sub-root
  Control(kB).topLevel = kB;
  Control(1).topLevel = 1;
  ASSERT_EQ(m_tree->MoveNodeToTopOf(kA, kB), 1);
  EXPECT_EQ(Send(kKeyDown, 'Q', 0), 0);
  EXPECT_EQ(Core(kA).fired.size(), 1u);
  EXPECT_EQ(Core(kB).fired.size(), 1u);
  EXPECT_EQ(Core(1).fired.size(), 1u);

  Core(kB).onFire = [](IPropertySet* set, const ScriptArg*, std::size_t) { set->SetInt(7, 1); };
  EXPECT_EQ(Send(kKeyDown, 'Q', 0), 1);
  EXPECT_EQ(Core(1).fired.size(), 1u);  // the sub-root took it
}

class DialogFakeCore final : public FakeControlCore, public IDialogCore {
 public:
  BOOL IsDialog() override { return TRUE; }
};

TEST_F(MessageDispTest, LeftAndRightPressesBringEveryDialogAncestorToTheTop) {
  ASSERT_EQ(m_tree->MoveNodeToTopOf(kA, kB), 1);  // A lies inside dialog B
  DialogFakeCore dialogCore;
  dialogCore.customCursorId = -1;
  m_manager.cores[kB] = &dialogCore;
  for (UINT msg : {0x0201u, 0x0204u}) {
    Control(kB).calls.clear();
    EXPECT_EQ(Mouse(msg, 215, 15), 1);  // lands on A
    EXPECT_EQ(Control(kB).calls, (std::vector<std::string>{"BringToTop"})) << msg;
    EXPECT_TRUE(Control(kA).calls.empty());
  }
  Control(kB).calls.clear();
  Mouse(0x0202, 215, 15);  // a release raises nothing
  EXPECT_TRUE(Control(kB).calls.empty());
  m_manager.cores[kB] = &Core(kB);
}

class RecordingExclusiveScene final : public NullScene {
 public:
  BOOL SetExclusiveElement(IVisualElement* element) override {
    exclusive = element;
    return 1;
  }
  IVisualElement* GetExclusiveElement() override { return exclusive; }
  void MoveExclusiveElement(int x, int y) override { moves.push_back({x, y}); }
  BOOL IsDrawLocked() override { return locked; }
  IVisualElement* exclusive = nullptr;
  BOOL locked = FALSE;
  std::vector<POINT> moves;
};

TEST_F(MessageDispTest, MouseLeaveHidesTheExclusiveElementUnderADrawLockElseClearsIt) {
  RecordingExclusiveScene scene;
  RecordingVisualElement element;
  scene.exclusive = &element;
  m_disp.SetScene(&scene, nullptr);
  // An accepted custom cursor clears the exclusive element; these controls have none.
  for (int id : {1, kA, kB}) Core(id).customCursorId = -1;

  Mouse(kMove, 20, 20);
  ASSERT_EQ(scene.moves.size(), 1u);
  EXPECT_EQ(scene.moves[0].x, 20);  // window coordinates
  scene.locked = TRUE;
  Send(kLeave, 0, 0);
  EXPECT_EQ(scene.exclusive, &element);
  EXPECT_EQ(element.ownVisible, FALSE);
  Mouse(kMove, 30, 20);  // shown again under the lock
  EXPECT_EQ(element.ownVisible, TRUE);

  scene.locked = FALSE;
  Send(kLeave, 0, 0);
  EXPECT_EQ(scene.exclusive, nullptr);
  m_disp.SetScene(nullptr, nullptr);
}

TEST_F(MessageDispTest, TheCursorHidesAfterTheDelayWithoutMovementAndShowsOnTheNextMove) {
  VirtualClock time(1000);
  DebugCapture debug;
  RecordingUIClock clock;
  RecordingExclusiveScene scene;
  RecordingVisualElement element;
  scene.exclusive = &element;
  m_disp.SetScene(&scene, nullptr);
  for (int id : {1, kA, kB}) Core(id).customCursorId = -1;

  m_disp.ArmCursorHide(500, &clock);
  EXPECT_EQ(clock.listeners.size(), 1u);
  time.Advance(400);
  clock.Tick();
  EXPECT_FALSE(m_disp.IsCursorHidden());
  Mouse(kMove, 20, 20);  // movement restarts the delay
  time.Advance(400);
  clock.Tick();
  EXPECT_FALSE(m_disp.IsCursorHidden());
  Mouse(kMove, 20, 20);  // the same point is no movement
  time.Advance(100);
  clock.Tick();
  EXPECT_TRUE(m_disp.IsCursorHidden());
  EXPECT_LT(plat::ShowCursor(TRUE), 1);  // the count was negative
  plat::ShowCursor(FALSE);
  EXPECT_EQ(element.ownerShow, FALSE);
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{L"##MessageDisp HideCursor\n"}));

  m_manager.delivered.clear();
  EXPECT_EQ(Mouse(0x0201, 20, 20), 1);  // a press is movement too: shown, then routed
  EXPECT_FALSE(m_disp.IsCursorHidden());
  EXPECT_EQ(element.ownerShow, TRUE);
  EXPECT_GE(plat::ShowCursor(TRUE) - 1, 0);
  plat::ShowCursor(FALSE);

  m_disp.DisarmCursorHide();
  EXPECT_TRUE(clock.listeners.empty());
  m_disp.SetScene(nullptr, nullptr);
}

TEST_F(MessageDispTest, WhileTheCursorIsHiddenMouseMessagesAnswerZero) {
  VirtualClock time(0);
  RecordingUIClock clock;
  m_disp.ArmCursorHide(10, &clock);
  time.Advance(20);
  clock.Tick();
  ASSERT_TRUE(m_disp.IsCursorHidden());
  // A leave is a mouse message without movement: it shows nothing and is not routed.
  m_manager.delivered.clear();
  EXPECT_EQ(Send(0x02A3, 0, MAKELPARAM(-1, -1)), 0);
  m_disp.Detach();
  EXPECT_TRUE(clock.listeners.empty());
  while (plat::ShowCursor(TRUE) < 0) {
  }
  plat::ShowCursor(FALSE);
}

}  // namespace
}  // namespace OrvicTest
