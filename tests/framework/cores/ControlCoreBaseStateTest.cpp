// The control core base: enabling with its mouse leave and input-state release, the hover
// re-check, the top-level id, the inherited cursor, clip rectangles, rectangle notices, window
// visibility, script bindings and event listeners, destruction and the failures before Create.
#include <cwchar>
#include <functional>

#include "ControlCoreBaseTestRig.h"
#include "platform/User.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingWindowObject.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A top-level window at a known screen place that writes the messages it gets into a journal.
class RecordingWindow {
 public:
  // The journal pointer is static because the window procedure has no instance to reach. One
  // RecordingWindow should therefore live at a time: a second one would redirect the first one's
  // notes, and whichever dies first would clear the pointer for both.
  RecordingWindow(CallJournal* journal, int x, int y) {
    s_journal = journal;
    plat::WNDCLASSW wc{};
    wc.lpfnWndProc = &Procedure;
    wc.lpszClassName = L"ControlCoreRecordingWindow";
    plat::RegisterClassW(&wc);
    // WS_POPUP gives the window no frame, so its client area starts exactly at (x, y). The tests
    // rely on this when they work out client coordinates as cursor minus window position.
    m_window = plat::CreateWindowExW(0, wc.lpszClassName, L"", plat::WS_POPUP, x, y, 400, 300, nullptr, nullptr,
                                     nullptr, nullptr);
  }
  ~RecordingWindow() {
    // The window goes first, so that no message can reach Procedure after the journal pointer has
    // been cleared.
    plat::DestroyWindow(m_window);
    s_journal = nullptr;
  }
  HWND Get() const { return m_window; }

  // These records outlive the window and the test. The fixture's SetUp clears the two vectors but
  // not onLeave, so a test that sets the callback has to reset it itself.
  static inline std::vector<LPARAM> leaveParams;
  static inline std::vector<WPARAM> leaveWParams;
  static inline std::function<void()> onLeave;

 private:
  // Records both parameters and the journal entry before running the callback, then lets the
  // default procedure finish each message, the mouse leave included.
  static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == plat::WM_MOUSELEAVE) {
      leaveParams.push_back(lParam);
      leaveWParams.push_back(wParam);
      Note(s_journal, "WM_MOUSELEAVE");
      // The callback runs while the sender is still inside its call, which lets a test look at the
      // state of the tree in the middle of an operation.
      if (onLeave) onLeave();
    }
    return plat::DefWindowProcW(hwnd, message, wParam, lParam);
  }

  static inline CallJournal* s_journal = nullptr;
  HWND m_window = nullptr;
};

// Builds a mouse lParam with x in the low word and y in the high word, so Packed(45, 70) is
// 0x0046002D. The DWORD cast keeps a negative coordinate from spreading its sign into the upper
// half of a 64-bit LPARAM.
LPARAM Packed(int x, int y) {
  return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))));
}

// Three nested controls whose ids follow the order of creation, which is why the tests can write
// 1, 2 and 3. Rectangles are relative to the parent: the button starts at (10 + 20, 10 + 30) =
// (30, 40) in the root and is 60 wide and 30 high.
class ControlCoreState : public ControlCoreFixture {
 protected:
  // The base fixture comes first because Make depends on what it sets up. Creating the controls in
  // another order would change their ids and break the literal ids in the tests.
  void SetUp() override {
    ControlCoreFixture::SetUp();
    RecordingWindow::leaveParams.clear();
    RecordingWindow::leaveWParams.clear();
    m_root = Make(L"root", nullptr, Rect(0, 0, 300, 300));
    m_panel = Make(L"panel", m_root, Rect(10, 10, 210, 210));
    m_button = Make(L"button", m_panel, Rect(20, 30, 80, 60));
  }

  CTestControl* m_root = nullptr;    // id 1
  CTestControl* m_panel = nullptr;   // id 2
  CTestControl* m_button = nullptr;  // id 3
};

// ---------------------------------------------------------------------------------------
// Enabling
// ---------------------------------------------------------------------------------------
TEST_F(ControlCoreState, DisablingTheControlUnderTheCursorSendsLeaveBeforeTheFlagThenWmEnable) {
  RecordingWindow window(&m_journal, 100, 50);
  m_manager.SetOwningWindow(2, window.Get());  // the window owning the button's parent node
  m_manager.SetUnderCursorId(3);
  // The screen point is (145, 120). With the window at (100, 50) the leave has to carry the client
  // point (45, 70).
  m_library.SetCursorPosition(POINT{100 + 45, 50 + 70});
  m_manager.SetJournal(&m_journal);
  // Starts at -1 so that a leave that never arrives cannot be mistaken for an own-disabled flag of
  // 0.
  int ownFlagDuringLeave = -1;
  // The lambda refers to a local variable, so it is taken out again right after the call. Left in
  // place, it would write through a dead reference when a later test causes a leave.
  RecordingWindow::onLeave = [&] { ownFlagDuringLeave = m_tree.GetNodeOwnDisabled(3); };

  m_button->Enable(FALSE);
  RecordingWindow::onLeave = nullptr;

  ASSERT_EQ(RecordingWindow::leaveParams.size(), 1u);
  EXPECT_EQ(RecordingWindow::leaveParams[0], Packed(45, 70));
  EXPECT_EQ(RecordingWindow::leaveWParams[0], 0u);
  EXPECT_EQ(ownFlagDuringLeave, 0) << "the leave arrives while the node is still enabled";
  // WM_ENABLE has the value 10, so the second entry is that message for control 3. The event entry
  // follows because the manager's dispatch leads back into the control, which raises its event.
  EXPECT_EQ(m_journal.Entries(),
            (std::vector<std::string>{"WM_MOUSELEAVE", "DispatchControlMessage(10,3)", "DispatchControlEvent(3)"}));
  ASSERT_EQ(m_manager.messageCalls.size(), 1u);
  EXPECT_EQ(m_manager.messageCalls[0].message, plat::WM_ENABLE);
  EXPECT_EQ(m_manager.messageCalls[0].wParam, 0u);
  EXPECT_EQ(m_manager.messageCalls[0].lParam, 0);
  EXPECT_EQ(m_tree.GetNodeOwnDisabled(3), 1);
  // One call shows that disabling goes through ReleaseInputState exactly once.
  EXPECT_EQ(m_button->releaseInputStateCalls, 1);
}

// Disables the panel with the cursor on different controls. Ids 3 (a child) and 2 (the panel
// itself) give a leave; id 1 (the panel's parent) and id 0 (no control) give none.
TEST_F(ControlCoreState, LeaveReachesTheWindowOnlyWhenTheCursorIsOverTheControlOrInside) {
  RecordingWindow window(&m_journal, 0, 0);
  // Both parent nodes lead to the same window, so the cases that expect no leave fail to send one
  // because of the cursor id and not for want of a window.
  m_manager.SetOwningWindow(1, window.Get());  // owns the panel's parent node
  m_manager.SetOwningWindow(2, window.Get());  // owns the button's parent node
  struct Case {
    int underCursor;
    std::size_t leaves;
  };
  for (const Case c : {Case{3, 1u}, Case{2, 1u}, Case{1, 0u}, Case{0, 0u}}) {
    RecordingWindow::leaveParams.clear();
    m_manager.SetUnderCursorId(c.underCursor);
    m_panel->Enable(FALSE);
    EXPECT_EQ(RecordingWindow::leaveParams.size(), c.leaves) << "under cursor " << c.underCursor;
    // Enabling again makes the next round a real change of state. Without it the following
    // Enable(FALSE) would return early and send no leave.
    m_panel->Enable(TRUE);
  }
}

// IsDisabled looks at the ancestors as well as the control's own flag, while GetNodeOwnDisabled
// reads the flag alone. The state passes down from the panel to the button and not up to the root.
TEST_F(ControlCoreState, AChildOfADisabledParentIsDisabledWithItsOwnFlagClear) {
  m_panel->Enable(FALSE);
  EXPECT_EQ(m_button->IsDisabled(), 1);
  EXPECT_EQ(m_tree.GetNodeOwnDisabled(3), 0);
  EXPECT_EQ(m_panel->IsDisabled(), 1);
  EXPECT_EQ(m_root->IsDisabled(), 0);
}

// The input state is released when a control stops being enabled in effect. The button is already
// disabled through the panel, so setting its own flag still sends WM_ENABLE but leaves the focus
// where it is.
TEST_F(ControlCoreState, DisablingAControlAlreadyDisabledThroughItsParentReleasesNothing) {
  m_panel->Enable(FALSE);
  // Drops the panel's own WM_ENABLE, so that the single call expected below belongs to the button.
  m_manager.messageCalls.clear();
  // The focus is set after the panel is disabled, since that step would have released a focus held
  // inside the panel.
  m_manager.SetFocusId(3);
  m_button->Enable(FALSE);
  EXPECT_EQ(m_tree.GetNodeOwnDisabled(3), 1);
  ASSERT_EQ(m_manager.messageCalls.size(), 1u);
  EXPECT_EQ(m_manager.messageCalls[0].message, plat::WM_ENABLE);
  EXPECT_EQ(m_manager.messageCalls[0].wParam, 0u);
  EXPECT_EQ(m_button->releaseInputStateCalls, 0);
  EXPECT_EQ(m_manager.GetFocusControl(), 3);
}

// The cursor has to be inside the button for the re-check to be sent. The button covers (530, 440)
// to (590, 470) on the screen, and the cursor is put at (540, 450).
TEST_F(ControlCoreState, EnablingAgainDispatchesWmEnableOneAndRechecksTheHover) {
  m_tree.SetScreenOrigin(POINT{500, 400});
  m_manager.SetOwningWindow(2, reinterpret_cast<HWND>(m_root));  // any non-null window
  m_button->Enable(FALSE);
  // Forgets what disabling recorded, so that both counts below come from the second Enable alone.
  m_manager.messageCalls.clear();
  m_sink.messages.clear();
  // The button lies at (10 + 20, 10 + 30) in the root, so at (530, 440) on the screen.
  m_library.SetCursorPosition(POINT{540, 450});
  m_button->Enable(TRUE);
  ASSERT_EQ(m_manager.messageCalls.size(), 1u);
  EXPECT_EQ(m_manager.messageCalls[0].wParam, 1u);
  EXPECT_EQ(m_tree.GetNodeOwnDisabled(3), 0);
  EXPECT_EQ(m_sink.messages.size(), 1u);
}

// Tried in both directions: a new control is already enabled, and the second Enable(FALSE) finds
// the flag set. The release count of 1 belongs to the one real change in between.
TEST_F(ControlCoreState, EnableWithTheStateItHasChangesNothing) {
  m_button->Enable(TRUE);
  EXPECT_TRUE(m_manager.messageCalls.empty());
  m_button->Enable(FALSE);
  m_manager.messageCalls.clear();
  m_button->Enable(FALSE);
  EXPECT_TRUE(m_manager.messageCalls.empty());
  EXPECT_EQ(m_button->releaseInputStateCalls, 1);
}

// ---------------------------------------------------------------------------------------
// Input state and hover
// ---------------------------------------------------------------------------------------
TEST_F(ControlCoreState, ReleaseInputStateReleasesCaptureAndFocusInsideAndRechecksTheHover) {
  // The window's place matters here because the re-check carries client coordinates: the cursor at
  // (107, 59) minus (100, 50) gives (7, 9).
  RecordingWindow window(&m_journal, 100, 50);
  m_manager.SetOwningWindow(2, window.Get());  // owns the hovered button's parent
  m_library.SetCursorPosition(POINT{100 + 7, 50 + 9});
  // Capture, focus and hover all sit on the button while the panel is asked to release. A holder
  // deeper in the subtree must count as inside the control.
  m_manager.SetCaptureId(3);
  m_manager.SetFocusId(3);
  m_manager.SetHoverId(3);

  m_panel->ReleaseInputState();

  // Releasing is a call with id 0, which stands for no control. The list also shows that it
  // happens once.
  EXPECT_EQ(m_manager.captureCalls, std::vector<int>{0});
  EXPECT_EQ(m_manager.focusCalls, std::vector<int>{0});
  ASSERT_EQ(m_sink.messages.size(), 1u);
  const RecordingMessageSink::Message& recheck = m_sink.messages[0];
  EXPECT_EQ(recheck.message, 1195);
  // The flags tell that each optional argument was really passed. Without them the zeros checked
  // below could be mere defaults of the recorder.
  EXPECT_TRUE(recheck.hasWParam && recheck.hasLParam && recheck.hasResult && recheck.hasFlag);
  EXPECT_EQ(recheck.wParam, 0u);
  EXPECT_EQ(recheck.lParam, static_cast<DWORD_PTR>(Packed(7, 9)));
  EXPECT_EQ(recheck.result, 0u);
  EXPECT_EQ(recheck.flag, 1);
}

// The root holds capture, focus and hover. It is an ancestor of the panel and not inside it, so
// the panel must not take anything away from it.
TEST_F(ControlCoreState, ReleaseInputStateLeavesStateOutsideTheControlAlone) {
  m_manager.SetHostWindow(reinterpret_cast<HWND>(m_root));
  m_manager.SetCaptureId(1);
  m_manager.SetFocusId(1);
  m_manager.SetHoverId(1);
  m_panel->ReleaseInputState();
  EXPECT_TRUE(m_manager.captureCalls.empty());
  EXPECT_TRUE(m_manager.focusCalls.empty());
  EXPECT_TRUE(m_sink.messages.empty());
}

// Takes away one precondition at a time. The second half supplies the window first, so that the
// null sink is the only reason left for the silence.
TEST_F(ControlCoreState, TheHoverRecheckNeedsAWindowAndASink) {
  m_manager.SetHoverId(3);
  m_panel->ReleaseInputState();  // no window owns the button's parent
  EXPECT_TRUE(m_sink.messages.empty());
  m_manager.SetOwningWindow(2, reinterpret_cast<HWND>(m_root));
  // The sink is detached from the panel alone. m_sink still exists and would record a message if
  // one were sent.
  m_panel->SetMessageSink(nullptr);
  m_panel->ReleaseInputState();
  EXPECT_TRUE(m_sink.messages.empty());
}

// The rectangle is half open: its left and top edges belong to the button, its right and bottom
// edges do not. So (30, 40) and (89, 69) are inside, while x = 90 and x = 29 are outside.
TEST_F(ControlCoreState, RefreshHoverStateRechecksOnlyWithTheCursorInsideTheControl) {
  // A window at the screen origin makes screen and client coordinates equal, so the expected
  // lParam is simply the packed cursor position.
  RecordingWindow window(&m_journal, 0, 0);
  m_manager.SetOwningWindow(2, window.Get());
  // The button covers (30, 40)-(90, 70) on the screen.
  struct Case {
    POINT cursor;
    std::size_t messages;
  };
  for (const Case c : {Case{{30, 40}, 1u}, Case{{89, 69}, 1u}, Case{{90, 50}, 0u}, Case{{29, 40}, 0u}}) {
    m_sink.messages.clear();
    m_library.SetCursorPosition(c.cursor);
    m_button->RefreshHoverState();
    // An ASSERT, because the first message is read right after it and would not exist if the count
    // were wrong.
    ASSERT_EQ(m_sink.messages.size(), c.messages) << c.cursor.x << "," << c.cursor.y;
    if (c.messages != 0) {
      EXPECT_EQ(m_sink.messages[0].message, 1195);
      EXPECT_EQ(m_sink.messages[0].lParam, static_cast<DWORD_PTR>(Packed(c.cursor.x, c.cursor.y)));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Top-level id, cursor, clip, rectangle notices, window visibility
// ---------------------------------------------------------------------------------------
TEST_F(ControlCoreState, TheRootAndASubRootAreTheirOwnTopLevel) {
  EXPECT_EQ(m_root->GetTopLevelId(), 1);
  EXPECT_EQ(m_button->GetTopLevelId(), 1);
  // The last argument leaves the control without its Create call, so that the sub-root flag is
  // already set when the test creates it.
  CTestControl* part = Make(L"part", m_root, Rect(0, 0, 10, 10), false);
  part->SetSubRoot(TRUE);
  ASSERT_EQ(part->Create(L"part", m_root), 1);
  // The search for the top level stops at the nearest sub-root, so the inner control answers with
  // the part's id and not with the root's id 1.
  CTestControl* inner = Make(L"inner", part, Rect(0, 0, 5, 5));
  EXPECT_EQ(part->GetTopLevelId(), part->GetControlID());
  EXPECT_EQ(inner->GetTopLevelId(), part->GetControlID());
}

// The search climbs from parent to parent and gives 0 when it meets a node without a control. That
// 0 is not remembered, so a later question searches again, whereas an id once found is kept.
TEST_F(ControlCoreState, WithoutAParentControlTheTopLevelIsZeroAndAskedAgainLater) {
  // A node of the tree that no control stands for.
  RECT any = Rect(0, 0, 1, 1);
  m_tree.AddBottomUINode(1, 99, any);
  CTestControl* holder = Make(L"holder", m_root, Rect(0, 0, 50, 50));
  CTestControl* item = Make(L"item", holder, Rect(0, 0, 5, 5));
  // The chain is now item, holder, node 99, root. The root can no longer be reached through
  // controls alone.
  m_tree.MoveNodeToTopOf(holder->GetControlID(), 99);

  EXPECT_EQ(holder->GetTopLevelId(), 0);
  EXPECT_EQ(item->GetTopLevelId(), 0);
  // As a sub-root the holder ends the search before node 99 is met, so the item now finds an
  // answer.
  holder->SetSubRoot(TRUE);
  EXPECT_EQ(item->GetTopLevelId(), holder->GetControlID());
  // Found once, the value stays although the tree changes.
  m_tree.MoveNodeToTopOf(item->GetControlID(), 1);
  // The item now hangs directly under the root, so a new search would give 1. The holder's id
  // shows that the stored value was used.
  EXPECT_EQ(item->GetTopLevelId(), holder->GetControlID());
}

// The nearest control with an id of its own wins: the button first gets the root's 7, then the
// panel's 9, then its own 4. The result is -1 when neither the control nor an ancestor has one.
TEST_F(ControlCoreState, TheCursorIdIsInheritedUntilOneIsSet) {
  EXPECT_EQ(m_button->GetCustomCursorID(), -1);
  m_root->SetCustomCursorID(7);
  EXPECT_EQ(m_button->GetCustomCursorID(), 7);
  m_panel->SetCustomCursorID(9);
  EXPECT_EQ(m_button->GetCustomCursorID(), 9);
  m_button->SetCustomCursorID(4);
  EXPECT_EQ(m_button->GetCustomCursorID(), 4);
}

TEST_F(ControlCoreState, TheClipRectangleIsTheParentsClipInsideTheClientUnlessTheStateIsSet) {
  // The panel's clip is its client area; the button sticks out of it on the right.
  RECT moved = Rect(180, 30, 240, 60);
  m_button->SetRect(&moved);
  // The parent's clip is brought up to date first, because the button's clip is cut from it. The
  // panel is 200 wide and the button starts at 180, so 200 - 180 = 20 of its 60 units remain, in
  // the button's own coordinates.
  m_panel->UpdateClipRect();
  m_button->UpdateClipRect();
  RECT clip{};
  m_button->GetClipRect(&clip);
  EXPECT_TRUE(SameRect(clip, Rect(0, 0, 20, 30))) << RectText(clip);
  // With the state set the clip is the button's full client area of 60 by 30, even though the part
  // beyond x = 20 lies outside the panel.
  m_button->SetState(1);
  m_button->GetClipRect(&clip);
  EXPECT_TRUE(SameRect(clip, Rect(0, 0, 60, 30))) << RectText(clip);
}

// A change of size asks the percent layout for a new layout and tells the anchor manager of a
// resize. A move with the same size reaches the anchor manager alone, and equal rectangles reach
// neither.
TEST_F(ControlCoreState, RectangleChangesReachTheLayoutManagers) {
  struct Case {
    RECT oldRect;
    RECT newRect;
    std::vector<std::string> percent;
    std::vector<std::string> anchor;
  };
  const Case cases[] = {
      {Rect(0, 0, 10, 10), Rect(0, 0, 20, 10), {"Relayout(3)"}, {"OnControlResized(3)"}},
      {Rect(0, 0, 10, 10), Rect(5, 5, 15, 15), {}, {"OnControlMoved(3)"}},
      {Rect(0, 0, 10, 10), Rect(0, 0, 10, 10), {}, {}},
  };
  for (const Case& c : cases) {
    m_percent.ClearNotices();
    m_anchor.ClearCalls();
    RECT old = c.oldRect;
    m_button->OnRectChanged(&old, &c.newRect);
    EXPECT_EQ(m_percent.Notices(), c.percent);
    EXPECT_EQ(m_anchor.Calls(), c.anchor);
  }
}

// The show codes are those of ShowWindow: 5 shows and 0 hides. Each pair in fades holds the
// visibility handed to the child and the duration, so the button's entries prove that the call
// went down the subtree.
TEST_F(ControlCoreState, SyncWindowVisibilityShowsAndHidesWindowsThroughTheSubtree) {
  RecordingWindowObject panelWindow;
  m_panel->Init(m_panel, &panelWindow, nullptr);
  m_panel->SyncWindowVisibility(0);
  EXPECT_EQ(panelWindow.showCodes, std::vector<int>{5});
  EXPECT_EQ(m_button->fades, (std::vector<std::pair<BOOL, int>>{{1, 0}}));

  m_tree.SetNodeVisible(2, FALSE);
  panelWindow.showCodes.clear();
  // With a duration the window gets no hide code yet, and -1 comes back. The same call with 0
  // hides it at once.
  EXPECT_EQ(m_panel->SyncWindowVisibility(250), -1);
  EXPECT_TRUE(panelWindow.showCodes.empty()) << "a fading window is hidden when the fade ends";
  m_panel->SyncWindowVisibility(0);
  EXPECT_EQ(panelWindow.showCodes, std::vector<int>{0});
  // Looks at the last entry only, since the earlier calls may have left entries of their own. The
  // button gets visibility 0 because its parent node is hidden.
  EXPECT_EQ(m_button->fades.back(), (std::pair<BOOL, int>{0, 0}));
}

// ---------------------------------------------------------------------------------------
// Bindings and listeners
// ---------------------------------------------------------------------------------------
TEST_F(ControlCoreState, SetScriptFunctionAcceptsHandlers0To127AndANonEmptyName) {
  struct Case {
    int handler;
    const wchar_t* name;
    BOOL accepted;
  };
  // The valid handlers run from 0 to 127, so both neighbours of the range, 128 and -1, are
  // refused. Empty and null names are refused for handlers that would be valid.
  for (const Case c : {Case{0, L"OnInitFn", 1}, Case{127, L"Last", 1}, Case{128, L"TooHigh", 0},
                       Case{-1, L"Negative", 0}, Case{5, L"", 0}, Case{6, nullptr, 0}}) {
    EXPECT_EQ(m_button->SetScriptFunction(c.handler, c.name), c.accepted) << c.handler;
  }
  EXPECT_EQ(m_button->GetScriptFuncName(128), nullptr);
  // The refused empty name left handler 5 unbound, so the answer is null and not an empty string.
  EXPECT_EQ(m_button->GetScriptFuncName(5), nullptr);
  ASSERT_NE(m_button->GetScriptFuncName(127), nullptr);
  EXPECT_STREQ(m_button->GetScriptFuncName(127), L"Last");
  // Binding a handler again is accepted and replaces the earlier name.
  EXPECT_EQ(m_button->SetScriptFunction(127, L"Replaced"), 1);
  EXPECT_STREQ(m_button->GetScriptFuncName(127), L"Replaced");
}

// The size counts the terminator: "OnPress" has 7 characters and needs 8. With too little room the
// call gives 0 and leaves the buffer alone; it does not cut the name.
TEST_F(ControlCoreState, GetScriptFunctionNeedsRoomForTheTerminator) {
  ASSERT_EQ(m_button->SetScriptFunction(15, L"OnPress"), 1);  // 7 characters
  wchar_t buffer[16];
  // Copies the nine letters and the terminator, so that the comparison below can read the buffer
  // as a string.
  std::wmemcpy(buffer, L"untouched", 10);
  EXPECT_EQ(m_button->GetScriptFunction(15, buffer, 7), 0);
  EXPECT_STREQ(buffer, L"untouched");
  EXPECT_EQ(m_button->GetScriptFunction(15, buffer, 8), 1);
  EXPECT_STREQ(buffer, L"OnPress");
  // Three more refusals: a handler out of range, a valid handler without a binding, and a null
  // buffer.
  EXPECT_EQ(m_button->GetScriptFunction(128, buffer, 16), 0);
  EXPECT_EQ(m_button->GetScriptFunction(16, buffer, 16), 0);
  EXPECT_EQ(m_button->GetScriptFunction(15, nullptr, 16), 0);
}

// Listeners are grouped under their event key, and ListenerKeyCount counts the keys and not the
// listeners. A key goes away together with its last listener.
TEST_F(ControlCoreState, AListenerIsRegisteredOncePerKeyAndTheLastRemovalErasesTheKey) {
  RecordingEventListener first("first");
  RecordingEventListener second("second");
  EXPECT_EQ(m_button->AddEventListener(0x300011, nullptr), 0);
  EXPECT_NE(m_button->AddEventListener(0x300011, &first), 0);
  // The repeated registration still answers with a non-zero value, so the return value does not
  // tell whether the listener was added. The count of events heard does.
  EXPECT_NE(m_button->AddEventListener(0x300011, &first), 0);
  EXPECT_NE(m_button->AddEventListener(0x300011, &second), 0);
  EXPECT_NE(m_button->AddEventListener(0x300012, &first), 0);
  EXPECT_EQ(m_button->ListenerKeyCount(), 2u);

  EXPECT_TRUE(m_button->RaiseEvent(0x300011, 8));
  EXPECT_EQ(first.heard.size(), 1u) << "a second registration of the same listener is refused";
  EXPECT_EQ(second.heard.size(), 1u);

  m_button->RemoveEventListener(0x300011, &first);
  m_button->RemoveEventListener(0x300011, &first);  // absent now: nothing
  // The key 0x300011 stays because the second listener still holds it.
  EXPECT_EQ(m_button->ListenerKeyCount(), 2u);
  m_button->RemoveEventListener(0x300011, &second);
  EXPECT_EQ(m_button->ListenerKeyCount(), 1u);
  // Raising an event that has no listeners left is still a success. The unchanged counts show that
  // neither listener was called.
  EXPECT_TRUE(m_button->RaiseEvent(0x300011, 8));
  EXPECT_EQ(first.heard.size(), 1u);
  EXPECT_EQ(second.heard.size(), 1u);
}

// ---------------------------------------------------------------------------------------
// Control-level operations
// ---------------------------------------------------------------------------------------
TEST_F(ControlCoreState, GetPropertyWritesTheLayoutContextWhenAskedAndTheLibrary) {
  m_button->SetLayoutContext(42);
  CPropertySetHolder set;
  // A null set is refused, while a set without the layout key is accepted.
  EXPECT_EQ(m_button->GetProperty(nullptr), 0);
  EXPECT_EQ(m_button->GetProperty(set.Get()), 1);
  // The layout context is written just for a caller whose set already holds the key. That keeps
  // unasked values out of the set.
  EXPECT_EQ(set->HasInt(Orvic::kServiceKeyLayoutContext), 0);
  // The inner cast turns the library into its IUILib base before the address becomes a number.
  // With multiple inheritance the two addresses can differ, so the comparison needs the base
  // pointer.
  EXPECT_EQ(set->GetDWord(6, 0), reinterpret_cast<DWORD_PTR>(static_cast<Orvic::IUILib*>(&m_library)));
  // Putting the key in with any value is the request. The next call overwrites this 0 with the 42
  // set above.
  set->SetInt(Orvic::kServiceKeyLayoutContext, 0);
  m_button->GetProperty(set.Get());
  EXPECT_EQ(set->GetInt(Orvic::kServiceKeyLayoutContext, 0), 42);
}

// The two children keep their order of creation, with the button first. The ends of the chain,
// such as the sibling before the button or the parent of the root, come back as null.
TEST_F(ControlCoreState, NeighboursAndParentComeFromTheTreeAsControls) {
  CTestControl* second = Make(L"second", m_panel, Rect(0, 0, 5, 5));
  EXPECT_EQ(m_button->GetParent(), static_cast<IControl*>(m_panel));
  EXPECT_EQ(m_root->GetParent(), nullptr);
  EXPECT_EQ(m_panel->GetFirstChild(), static_cast<IControl*>(m_button));
  EXPECT_EQ(m_panel->GetLastChild(), static_cast<IControl*>(second));
  EXPECT_EQ(m_button->GetNextSibling(), static_cast<IControl*>(second));
  EXPECT_EQ(second->GetPrevSibling(), static_cast<IControl*>(m_button));
  EXPECT_EQ(m_button->GetPrevSibling(), nullptr);
  EXPECT_EQ(m_button->GetFirstChild(), nullptr);
  EXPECT_EQ(m_panel->IsAncestorOf(3), 1);
  EXPECT_EQ(m_button->IsAncestorOf(2), 0);
}

// Naming the present parent or passing null leaves the tree untouched. This matters because a move
// also changes the order among the siblings.
TEST_F(ControlCoreState, SetParentMovesTheNodeToTheTopOfTheNewParentOnlyWhenItChanges) {
  CTestControl* other = Make(L"other", m_root, Rect(0, 0, 5, 5));
  m_tree.ClearChanges();
  m_button->SetParent(m_panel);
  m_button->SetParent(nullptr);
  EXPECT_TRUE(m_tree.Changes().empty());
  m_button->SetParent(m_root);
  EXPECT_EQ(m_tree.Changes(), std::vector<std::string>{"MoveNodeToTopOf(3,1)"});
  // The top is the front of the child list: the button goes before the panel and the other
  // control, which were there earlier.
  EXPECT_EQ(m_tree.Children(1), (std::vector<int>{3, 2, other->GetControlID()}));
}

TEST_F(ControlCoreState, TheAnchorOperationsPassTheControlIdFirst) {
  EXPECT_EQ(m_button->SetAnchor(1, 7, 2, 4, 0.5f, 0.25f), 1);
  EXPECT_EQ(m_button->RemoveAnchor(2), 1);
  EXPECT_EQ(m_button->ClearAllAnchor(), 1);
  EXPECT_EQ(m_button->SetControlSize(3, 10.0f, 20.0f), 1);
  m_button->UpdateWidgetPos(1);
  EXPECT_EQ(m_anchor.Calls(), (std::vector<std::string>{"SetAnchor(3,1,7,2,4,50,25)", "RemoveAnchor(3,2)",
                                                        "ClearAllAnchor(3)", "SetControlSize(3,3,10,20)",
                                                        "UpdateWidgetPos(3,1)"}));
}

TEST_F(ControlCoreState, MessagesNamesWindowsAndDataSourceGoThroughTheControlManager) {
  LRESULT result = -1;
  // The manager now records messages without passing them on. The result starts at -1, so the 0
  // checked below must have been written during the call.
  m_manager.SetDeliverMessages(false);
  m_button->SendMessage(0x0400, 5, 6, &result);
  // A caller that does not want the result may pass null.
  m_button->SendMessage(0x0401, 7, 8, nullptr);
  ASSERT_EQ(m_manager.messageCalls.size(), 2u);
  EXPECT_EQ(m_manager.messageCalls[0].id, 3);
  EXPECT_EQ(m_manager.messageCalls[1].wParam, 7u);
  EXPECT_EQ(result, 0);

  wchar_t name[64] = {};
  EXPECT_EQ(m_button->GetName(name, 64), 1);
  EXPECT_STREQ(name, L"button");
  EXPECT_EQ(m_button->GetFullName(name, 64), 1);
  EXPECT_STREQ(name, L"root\\panel\\button");

  HWND own = reinterpret_cast<HWND>(m_button);
  HWND owning = reinterpret_cast<HWND>(m_panel);
  m_manager.SetOwningWindow(2, owning);
  // The control has no window of its own yet, so the one owning its parent node is given. Once a
  // window is set for the control itself, it takes precedence.
  EXPECT_EQ(m_button->GetHostWindow(), owning);
  m_manager.SetControlWindow(3, own);
  EXPECT_EQ(m_button->GetHostWindow(), own);

  wchar_t source[5];
  EXPECT_EQ(m_button->GetDataSource(source, 5), 0);
  m_button->SetDataSourceText(L"scores");
  // Unlike GetScriptFunction, this call cuts the text to fit: five places hold "scor" and the
  // terminator, and the answer is still 1.
  EXPECT_EQ(m_button->GetDataSource(source, 5), 1);
  EXPECT_STREQ(source, L"scor");
}

// The point (1, 2) in the button moves by the offsets of button and panel: 1 + 20 + 10 = 31 and 2
// + 30 + 10 = 42. A target of -1 leaves it as it is, and a null point is accepted.
TEST_F(ControlCoreState, MapPointToControlConvertsBetweenNodesAndIgnoresNoNode) {
  POINT point{1, 2};
  m_button->MapPointToControl(1, &point);
  EXPECT_EQ(point.x, 31);
  EXPECT_EQ(point.y, 42);
  m_button->MapPointToControl(-1, &point);
  EXPECT_EQ(point.x, 31);
  m_button->MapPointToControl(1, nullptr);
}

// Properties wait in the pending set until the control exists. Create prepares while the set is
// still there, then applies, and drops the set at the end.
TEST_F(ControlCoreState, CreationPreparesAndAppliesThePendingSetThenDropsIt) {
  CTestControl* fresh = Make(L"fresh", m_root, Rect(0, 0, 5, 5), false);
  EXPECT_TRUE(fresh->HasPendingSet());
  fresh->Create(L"fresh", m_root);
  EXPECT_EQ(fresh->creationSteps, (std::vector<std::string>{"Prepare(pending)", "Apply"}));
  EXPECT_FALSE(fresh->HasPendingSet());
}

// ---------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------
TEST_F(ControlCoreState, DestroyUnhooksUnregistersAndClears) {
  m_button->SetAutoSize(TRUE, 0);
  m_button->SetAutoSizeByChildren(TRUE, 1);
  m_button->SetDataSourceText(L"feed");
  ASSERT_EQ(m_button->SetScriptFunction(15, L"OnPress"), 1);
  RecordingEventListener listener;
  m_button->AddEventListener(0x300010, &listener);
  // The capture belongs to the root here. The release checked below shows that Destroy drops the
  // capture even when another control holds it, which ReleaseInputState alone would not do.
  m_manager.SetCaptureId(1);
  // The set-up above leaves records of its own. They are cleared so that the lists below hold just
  // what Destroy does.
  m_library.ClearHookChanges();
  m_percent.ClearNotices();
  m_anchor.ClearCalls();
  m_manager.dataSourceCalls.clear();

  m_button->Destroy();

  EXPECT_EQ(m_button->releaseInputStateCalls, 1);
  EXPECT_EQ(m_button->AutoSizeListener(), nullptr);
  EXPECT_EQ(m_library.HookChanges(), (std::vector<std::string>{"RemoveHook(3)", "RemoveHook(-1)"}));
  EXPECT_TRUE(m_library.HooksFor(3).empty());
  // The removal names the source, so it has to happen while the control still knows its data
  // source text.
  EXPECT_EQ(m_manager.dataSourceCalls, std::vector<std::string>{"Remove(3,feed)"});
  EXPECT_EQ(m_manager.captureCalls, std::vector<int>{0});
  EXPECT_EQ(m_button->GetScene(), nullptr);
  EXPECT_EQ(m_button->GetElementHost(), nullptr);
  EXPECT_EQ(m_anchor.Calls(), std::vector<std::string>{"RemoveControl(3)"});
  EXPECT_EQ(m_percent.Notices(), std::vector<std::string>{"RemoveControl(3)"});
  EXPECT_EQ(m_button->GetScriptFuncName(15), nullptr);
  EXPECT_EQ(m_button->ListenerKeyCount(), 0u);
  // The event still succeeds on a destroyed control, but the listener table is empty, so nothing
  // is heard.
  EXPECT_TRUE(m_button->RaiseEvent(0x300010, 3));
  EXPECT_TRUE(listener.heard.empty());
}

// ---------------------------------------------------------------------------------------
// Before Create and without collaborators
// ---------------------------------------------------------------------------------------
TEST_F(ControlCoreState, OperationsThatNeedTheIdDoNothingBeforeCreate) {
  CTestControl* early = Make(L"early", m_root, Rect(1, 2, 3, 4), false);
  m_tree.ClearChanges();
  m_manager.messageCalls.clear();
  // Filled with nines, which differ from the control's (1, 2, 3, 4), to show that the rectangle is
  // left unwritten. The pointer passed in still comes back.
  RECT out = Rect(9, 9, 9, 9);
  EXPECT_EQ(early->GetRect(&out, FALSE), &out);
  EXPECT_TRUE(SameRect(out, Rect(9, 9, 9, 9)));
  EXPECT_EQ(early->GetTopLevelId(), 0);
  EXPECT_EQ(early->IsVisible(), 0);
  EXPECT_EQ(early->IsDisabled(), 0);
  EXPECT_EQ(early->SendMessage(0x0400, 0, 0, nullptr), 0);
  // The temporary holder lives until the end of the full expression, so the set is valid during
  // the call. The 0 comes from the missing id.
  EXPECT_EQ(early->GetProperty(CPropertySetHolder().Get()), 0);
  EXPECT_EQ(early->SetAnchor(0, 1, 0, 0, 0.0f, 0.0f), 0);
  EXPECT_EQ(early->GetCustomID(), 0);
  EXPECT_EQ(early->GetHostWindow(), nullptr);
  // These calls return nothing that could be checked here. The empty change and message lists
  // below prove that they stopped before reaching the tree or the manager.
  early->Enable(FALSE);
  early->SetZOrder(0);
  early->ResizeByChildren(8);
  early->SetAutoSizeByChildren(TRUE, 1);
  POINT point{3, 4};
  early->MapPointToControl(1, &point);
  EXPECT_EQ(point.x, 3);
  EXPECT_TRUE(m_tree.Changes().empty());
  EXPECT_TRUE(m_manager.messageCalls.empty());
  EXPECT_EQ(early->AutoSizeListener(), nullptr);
}

// The control has neither library nor managers behind it, so each call has to notice the missing
// partner itself. For the calls without an expectation, coming back at all is the test.
TEST_F(ControlCoreState, AControlWithoutCollaboratorsAnswersZeroEverywhere) {
  CTestControl* bare = MakeBare();
  ASSERT_NE(bare, nullptr);
  bare->Enable(FALSE);
  bare->SetFocus();
  bare->SetCapture();
  bare->ReleaseCapture();
  bare->ReleaseInputState();
  bare->RefreshHoverState();
  bare->SetZOrder(0);
  bare->ResizeByChildren(1, 1);
  bare->SyncWindowVisibility(0);
  bare->UpdateClipRect();
  // Destroy comes in the middle on purpose of order: the questions after it are put to a control
  // that is both bare and destroyed, and they must still give their neutral answers.
  bare->Destroy();
  EXPECT_EQ(bare->BeginUpdate(), 0);
  bare->EndUpdate();
  EXPECT_EQ(bare->GetParent(), nullptr);
  EXPECT_EQ(bare->GetFirstChild(), nullptr);
  EXPECT_EQ(bare->HasFocus(), 0);
  EXPECT_EQ(bare->HasCapture(), 0);
  // The neutral answer for the cursor is -1 and not 0, as for a control that inherits none.
  EXPECT_EQ(bare->GetCustomCursorID(), -1);
  EXPECT_EQ(bare->RemoveAnchor(0), 0);
  wchar_t name[8] = {};
  EXPECT_EQ(bare->GetName(name, 8), 0);
}

}  // namespace
}  // namespace OrvicTest
