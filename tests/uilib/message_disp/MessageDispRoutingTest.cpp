// The dispatcher's mouse routing: the posted-message queue, hover and leave, capture, popups,
// scaling, focus on empty space and the window messages around focus, cursor and capture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "MessageDispFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingUILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using plat::MAKELPARAM;

constexpr UINT kRoutedMove = 0x0200;
constexpr UINT kLeftDown = 0x0201;
constexpr UINT kHover = 0x02A1;
constexpr UINT kRoutedLeave = 0x02A3;

TEST_F(MessageDispTest, PostedDuplicatesWaitForTheSentMessageAndRunOnceInOrder) {
  CPropertySetHolder posted;
  posted.Get()->SetInt(0, 1100);
  int postsDone = 0;
  m_manager.onDispatch = [&](UINT msg, int id, LRESULT* result) -> LRESULT {
    if (msg == kRoutedMove && postsDone == 0) {
      ++postsDone;
      for (int copy = 0; copy < 2; ++copy) {
        posted.Get()->SetInt(12, 1);
        m_disp.OnMessage(posted.Get());
        EXPECT_EQ(posted.Get()->HasInt(12), 0);  // read and removed
      }
      *result = 77;
    }
    return id != 0 ? 1 : 0;
  };
  CPropertySetHolder sent;
  sent.Get()->SetInt(0, kRoutedMove);
  sent.Get()->SetDWord(2, static_cast<DWORD_PTR>(MAKELPARAM(20, 20)));
  EXPECT_EQ(m_disp.OnMessage(sent.Get()), 1);
  EXPECT_EQ(sent.Get()->GetDWord(3, 0), 77u);

  // The sent move (hover, then the move itself), then the one queued copy at the last move point.
  std::vector<UINT> order;
  for (const auto& entry : m_manager.delivered) order.push_back(entry.msg);
  EXPECT_EQ(order, (std::vector<UINT>{kHover, kRoutedMove, 1100}));
}

TEST_F(MessageDispTest, APostedMessageWhileIdleRunsBeforeOnMessageReturnsAndAnswersZero) {
  Mouse(kRoutedMove, 20, 20);
  m_manager.delivered.clear();
  CPropertySetHolder posted;
  posted.Get()->SetInt(0, 1100);
  posted.Get()->SetInt(12, 1);
  EXPECT_EQ(m_disp.OnMessage(posted.Get()), 0);
  EXPECT_EQ(m_manager.delivered, (std::vector<DeliveredMessage>{{1100, 0, MAKELPARAM(10, 10), kA}}));
}

// A windowed control's own dispatcher routes its window's messages in that window's frame. A
// move posted while one of them is routed (to where the pointer rests, once a scroll moved what
// lies under it) waits until that one has returned, and is hit-tested in the same window.
TEST_F(MessageDispTest, AMovePostedInAWindowedControlsWindowWaitsForItsMessageAndStaysInThatWindow) {
  constexpr int kInB = 4;
  Top(kB, kInB, RECT{0, 0, 50, 50});
  AddControl(kInB);
  CPropertySetHolder posted;
  posted.Get()->SetInt(0, kRoutedMove);
  posted.Get()->SetDWord(2, static_cast<DWORD_PTR>(MAKELPARAM(20, 20)));
  bool posting = true;
  m_manager.onDispatch = [&](UINT msg, int id, LRESULT*) -> LRESULT {
    if (msg == kRoutedMove && posting) {
      posting = false;
      posted.Get()->SetInt(12, 1);
      m_disp.OnMessage(posted.Get());
      EXPECT_EQ(Delivered(kRoutedMove).size(), 1u) << "routed while the first move still was";
    }
    return id != 0 ? 1 : 0;
  };
  LRESULT result = 0;
  // (20, 20) of B's window lies on the control inside B; the same point of the host window on A.
  EXPECT_EQ(m_disp.Dispatch(kB, kRoutedMove, 0, MAKELPARAM(30, 30), &result), 1);
  EXPECT_EQ(Delivered(kRoutedMove), (std::vector<DeliveredMessage>{{kRoutedMove, 0, MAKELPARAM(30, 30), kInB},
                                                                    {kRoutedMove, 0, MAKELPARAM(20, 20), kInB}}));
  EXPECT_TRUE(Delivered(kRoutedLeave).empty());
  EXPECT_EQ(m_disp.GetHoverId(), kInB);
}

// Through the sink interface: a sent message answers whether a control handled it; a posted
// one answers 0 and its mark is gone from the set, whether it was 1 or 0.
TEST_F(MessageDispTest, TheSinkAnswersWhetherASentMessageWasHandledAndDropsThePostedMark) {
  IMessageSink* sink = &m_disp;
  struct Case {
    const char* name;
    POINT at;
    int postedMark;  // -1: no key 12
    BOOL answer;
    std::size_t presses;
  };
  const Case cases[] = {
      {"sent press on A", {20, 20}, -1, 1, 1},
      {"sent press outside the root", {-5, 20}, -1, 0, 0},
      {"posted press on A", {20, 20}, 1, 0, 1},
      {"mark 0: neither sent nor posted", {20, 20}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_manager.delivered.clear();
    CPropertySetHolder press;
    press->SetInt(0, kLeftDown);
    press->SetDWord(2, static_cast<DWORD_PTR>(MAKELPARAM(c.at.x, c.at.y)));
    if (c.postedMark >= 0) press->SetInt(12, c.postedMark);
    EXPECT_EQ(sink->OnMessage(press.Get()), c.answer);
    EXPECT_EQ(press->HasInt(12), 0);
    EXPECT_EQ(Delivered(kLeftDown).size(), c.presses);
  }
  EXPECT_EQ(sink->OnMessage(nullptr), 0);
}

TEST_F(MessageDispTest, MovingFromAToBSendsLeaveThenHoverThenSetsTheCursor) {
  Mouse(kRoutedMove, 20, 20);
  m_manager.delivered.clear();
  m_cursor.standard.clear();
  EXPECT_EQ(Mouse(kRoutedMove, 210, 20), 1);
  // B's custom cursor (0) is accepted, so B is not asked for WM_SETCURSOR.
  EXPECT_EQ(m_manager.delivered,
            (std::vector<DeliveredMessage>{{kRoutedLeave, static_cast<WPARAM>(kB), 0, kA},
                                           {kHover, static_cast<WPARAM>(kA), 0, kB},
                                           {kRoutedMove, 0, MAKELPARAM(10, 10), kB}}));
  EXPECT_EQ(m_cursor.custom, (std::vector<int>{0, 0}));
  EXPECT_EQ(m_manager.hover, kB);
  EXPECT_EQ(m_disp.GetHoverId(), kB);

  m_manager.delivered.clear();
  Mouse(kRoutedMove, 220, 30);
  EXPECT_TRUE(Delivered(kRoutedLeave).empty());
  EXPECT_TRUE(Delivered(kHover).empty());
  EXPECT_EQ(Delivered(kRoutedMove), (std::vector<DeliveredMessage>{{kRoutedMove, 0, MAKELPARAM(20, 20), kB}}));
}

TEST_F(MessageDispTest, CursorFallsBackToTheControlsAnswerThenTheStandardCursor) {
  Core(kB).customCursorId = -1;
  m_manager.onDispatch = [](UINT msg, int, LRESULT*) -> LRESULT { return msg == 0x0020 ? 1 : 0; };
  Mouse(kRoutedMove, 210, 20);
  EXPECT_TRUE(m_cursor.standard.empty());
  EXPECT_EQ(Delivered(0x0020).size(), 1u);

  m_manager.onDispatch = [](UINT, int, LRESULT*) -> LRESULT { return 0; };
  Core(kA).customCursorId = -1;
  Mouse(kRoutedMove, 20, 20);
  EXPECT_EQ(m_cursor.standard, (std::vector<int>{0}));
}

TEST_F(MessageDispTest, MouseLeaveOfTheWindowLeavesTheHoverControlAndClearsHover) {
  Mouse(kRoutedMove, 20, 20);
  m_manager.delivered.clear();
  EXPECT_EQ(Send(kRoutedLeave, 0, 0), 0);
  EXPECT_EQ(m_manager.delivered, (std::vector<DeliveredMessage>{{kRoutedLeave, 0, 0, kA}}));
  EXPECT_EQ(m_disp.GetHoverId(), 0);
  EXPECT_EQ(m_manager.hover, 0);
}

// B has a window of its own (a drop-down list's) with its own dispatcher, and a control inside.
// The pointer goes from a control of one window onto a control of the other and presses there
// at once: the first window's leave comes only after the press. It is the leave of the control
// the pointer left; the pressed control, whether it captured the pointer or not, keeps its press
// and its hover, and its release follows.
TEST_F(MessageDispTest, APressAsThePointerArrivesInAnotherWindowIsNotEndedByTheLeaveOfTheWindowItLeft) {
  constexpr int kInB = 4;
  constexpr UINT kLeftUp = 0x0202;
  Top(kB, kInB, RECT{0, 0, 50, 50});
  AddControl(kInB);
  const HWND listWindow = reinterpret_cast<HWND>(0x200);
  m_manager.windows[kB] = listWindow;
  m_manager.owningWindows[kB] = listWindow;
  m_manager.owningWindows[kInB] = listWindow;
  MessageDisp list;
  list.Attach(listWindow, nullptr, &m_owner, m_tree, &m_manager);
  // Each window's messages through its own dispatcher; (20, 20) lies on A in the host window
  // and on the control inside B in B's window.
  struct Window {
    MessageDisp& dispatcher;
    int controlId;
    void Send(UINT msg) const {
      LRESULT result = 0;
      dispatcher.Dispatch(controlId, msg, 0, msg == kRoutedLeave ? 0 : MAKELPARAM(20, 20), &result);
    }
  };
  const Window host{m_disp, 0};
  const Window inList{list, kB};
  struct Case {
    const char* what;
    bool intoList;
    bool captures;
  };
  const Case cases[] = {{"into the list, a capturing press", true, true},
                        {"into the list, a plain press", true, false},
                        {"out of the list, a capturing press", false, true},
                        {"out of the list, a plain press", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Window& from = c.intoList ? host : inList;
    const Window& to = c.intoList ? inList : host;
    const int left = c.intoList ? kA : kInB;
    const int pressed = c.intoList ? kInB : kA;
    m_manager.capture = 0;
    m_manager.onDispatch = [&](UINT msg, int id, LRESULT*) -> LRESULT {
      if (c.captures && msg == kLeftDown && id == pressed) m_manager.capture = pressed;
      if (msg == kLeftUp && id == m_manager.capture) m_manager.capture = 0;
      return 1;
    };
    from.Send(kRoutedMove);
    to.Send(kRoutedMove);
    m_manager.delivered.clear();
    to.Send(kLeftDown);
    from.Send(kRoutedLeave);
    EXPECT_EQ(m_manager.hover, pressed);
    to.Send(kLeftUp);
    std::vector<UINT> atPressed;
    std::vector<int> leaves;
    for (const DeliveredMessage& entry : m_manager.delivered) {
      if (entry.id == pressed) atPressed.push_back(entry.msg);
      if (entry.msg == kRoutedLeave) leaves.push_back(entry.id);
    }
    EXPECT_EQ(atPressed, (std::vector<UINT>{kLeftDown, kLeftUp}));
    // Leaving B's window, B hears it too.
    EXPECT_EQ(leaves, (c.intoList ? std::vector<int>{left} : std::vector<int>{left, kB}));
    EXPECT_EQ(to.dispatcher.GetHoverId(), pressed);
    EXPECT_EQ(from.dispatcher.GetHoverId(), 0);
    // Back to nothing hovered for the next case.
    to.Send(kRoutedLeave);
  }
  list.Detach();
}

TEST_F(MessageDispTest, TheCaptureControlGetsEveryMouseMessageInItsOwnFrame) {
  m_manager.capture = kA;
  EXPECT_EQ(Mouse(kLeftDown, 250, 50), 1);
  EXPECT_EQ(m_manager.delivered, (std::vector<DeliveredMessage>{{kLeftDown, 0, MAKELPARAM(240, 40), kA}}));
  EXPECT_EQ(m_disp.GetHoverId(), 0);
}

// A holds the pointer (of the library only: its window never took the platform's capture, so no
// WM_CAPTURECHANGED comes) and lets go in the handler of its release over B: the release then
// moves the hover from A to B as a move there would. While A holds on, the hover stays.
TEST_F(MessageDispTest, ACaptureLetGoOfInTheReleaseHandsTheHoverToWhatLiesUnderThePointer) {
  constexpr UINT kLeftUp = 0x0202;
  Mouse(kRoutedMove, 20, 20);
  m_manager.capture = kA;
  m_manager.onDispatch = [&](UINT msg, int id, LRESULT*) -> LRESULT {
    if (msg == kLeftUp && id == kA) m_manager.capture = 0;
    return 1;
  };
  m_manager.delivered.clear();
  Mouse(kRoutedMove, 210, 20);
  EXPECT_EQ(m_manager.delivered, (std::vector<DeliveredMessage>{{kRoutedMove, 0, MAKELPARAM(200, 10), kA}}));
  EXPECT_EQ(m_disp.GetHoverId(), kA);

  m_manager.delivered.clear();
  EXPECT_EQ(Mouse(kLeftUp, 210, 20), 1);
  EXPECT_EQ(m_manager.delivered,
            (std::vector<DeliveredMessage>{{kLeftUp, 0, MAKELPARAM(200, 10), kA},
                                           {kRoutedLeave, static_cast<WPARAM>(kB), 0, kA},
                                           {kHover, static_cast<WPARAM>(kA), 0, kB}}));
  EXPECT_EQ(m_disp.GetHoverId(), kB);
  EXPECT_EQ(m_manager.hover, kB);
}

// The pointer leaves the window while a control of it holds the pointer: the capture control
// hears the leave, a hover control other than it hears its own, and the window's hover ends.
TEST_F(MessageDispTest, ThePointerLeavingTheWindowDuringACaptureEndsTheWindowsHover) {
  struct Case {
    const char* what;
    int hovered;
    std::vector<int> left;
  };
  const Case cases[] = {{"the capture control hovered", kA, {kA}}, {"another control hovered", kB, {kA, kB}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_manager.capture = 0;
    Mouse(kRoutedMove, c.hovered == kA ? 20 : 210, 20);
    ASSERT_EQ(m_disp.GetHoverId(), c.hovered);
    m_manager.capture = kA;
    m_manager.delivered.clear();
    Send(kRoutedLeave, 0, 0);
    std::vector<int> left;
    for (const DeliveredMessage& entry : m_manager.delivered) left.push_back(entry.msg == kRoutedLeave ? entry.id : -1);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(m_disp.GetHoverId(), 0);
    EXPECT_EQ(m_manager.hover, 0);
  }
}

TEST_F(MessageDispTest, APressOutsideTheOpenPopupHidesItFirstAndIsRoutedAfterwards) {
  m_manager.current = kB;
  m_manager.screenRects[kB] = RECT{1000, 2000, 1100, 2100};
  Control(kB).containsRect = RECT{1000, 2000, 1100, 2100};
  Control(kB).calls.clear();

  EXPECT_EQ(Mouse(kLeftDown, 210, 20), 1);  // inside B: nothing hidden
  EXPECT_TRUE(Control(kB).calls.empty());
  ASSERT_EQ(Control(kB).points.size(), 1u);
  EXPECT_EQ(Control(kB).points[0].x, 1010);
  EXPECT_EQ(Control(kB).points[0].y, 2010);

  m_manager.delivered.clear();
  EXPECT_EQ(Mouse(kLeftDown, 20, 20), 1);  // on A: B hides, A gets the press
  EXPECT_EQ(Control(kB).calls, (std::vector<std::string>{"Show(0)"}));
  EXPECT_EQ(Delivered(kLeftDown), (std::vector<DeliveredMessage>{{kLeftDown, 0, MAKELPARAM(10, 10), kA}}));
}

TEST_F(MessageDispTest, APressOnEmptySpaceClearsTheFocus) {
  ASSERT_EQ(m_tree->SetNodeHitTransparent(1, TRUE), 1);
  m_manager.focus = kA;
  EXPECT_EQ(Mouse(kLeftDown, 150, 200), 0);
  EXPECT_EQ(m_manager.focus, 0);
}

TEST_F(MessageDispTest, ScaledPointsReachHitTestingUnscaledAndTheCursorPositionIsStored) {
  m_owner.anchorRoot = TRUE;
  m_owner.scale = 0.5f;
  EXPECT_EQ(Mouse(kLeftDown, 100, 40), 1);  // (200,80): B
  EXPECT_EQ(Delivered(kLeftDown), (std::vector<DeliveredMessage>{{kLeftDown, 0, MAKELPARAM(0, 70), kB}}));
  ASSERT_FALSE(m_owner.cursor.empty());
  EXPECT_EQ(m_owner.cursor.back().x, 200);
  EXPECT_EQ(m_owner.cursor.back().y, 80);
}

TEST_F(MessageDispTest, CoordinatesAreSigned16BitAndUserMessagesUseTheLastMovePosition) {
  m_owner.anchorRoot = FALSE;
  EXPECT_EQ(Mouse(kRoutedMove, -5, 20), 0);  // left of the root: nothing under it
  EXPECT_EQ(m_disp.GetHoverId(), 0);
  Mouse(kRoutedMove, 20, 20);
  m_manager.delivered.clear();
  EXPECT_EQ(Send(1100, 0, MAKELPARAM(250, 50)), 1);
  EXPECT_EQ(m_manager.delivered, (std::vector<DeliveredMessage>{{1100, 0, MAKELPARAM(10, 10), kA}}));
}

// A core with the message mask and user messages of a control: a named message passes through.
class MaskedCore final : public FakeControlCore {
 public:
  BOOL IsMessageWanted(WPARAM, LPARAM, UINT message) override {
    if (message >= 0x200 && message <= 0x20A) return (mask >> (message - 0x200)) & 1U;
    return message > 1024 && message == userMessage ? 1 : 0;
  }
  std::uint32_t mask = 0;
  UINT userMessage = 0;
};

TEST_F(MessageDispTest, AnOverlayLetsTheMessagesItsMaskNamesThroughToTheControlBeneath) {
  constexpr int kOverlay = 4;
  Top(1, kOverlay, RECT{10, 10, 110, 110});  // over A, entirely
  AddControl(kOverlay);
  MaskedCore overlay;
  m_manager.cores[kOverlay] = &overlay;
  const UINT messages[] = {0x200, 0x201, 0x204, 0x20A, 1100};
  for (const UINT msg : messages) {
    for (const bool passes : {true, false}) {
      SCOPED_TRACE(std::to_string(msg) + (passes ? " set" : " clear"));
      overlay.mask = 0;
      overlay.userMessage = 0;
      Mouse(kRoutedMove, 50, 50);
      if (passes) {
        if (msg < 1024) overlay.mask = 1U << (msg - 0x200);
        else overlay.userMessage = msg;
      }
      m_manager.delivered.clear();
      Send(msg, 0, MAKELPARAM(50, 50));
      const auto delivered = Delivered(msg);
      ASSERT_EQ(delivered.size(), 1U);
      EXPECT_EQ(delivered.front().id, passes ? kA : kOverlay);
    }
  }
}

TEST_F(MessageDispTest, SetCursorOverASizingBorderAnswersZero) {
  for (int code = 10; code <= 17; ++code) {
    LRESULT result = 5;
    EXPECT_EQ(m_disp.Dispatch(0, 0x0020, 0, MAKELPARAM(code, 0), &result), 0) << code;
    EXPECT_EQ(result, 0) << code;
  }
  LRESULT result = 0;
  EXPECT_EQ(m_disp.Dispatch(0, 0x0020, 0, MAKELPARAM(1, 0), &result), 1);
}

TEST_F(MessageDispTest, FocusLostToAForeignWindowIsRestoredWhenNothingTookItMeanwhile) {
  const HWND own = reinterpret_cast<HWND>(0x100);
  const HWND foreign = reinterpret_cast<HWND>(0x200);
  m_manager.windows[kB] = own;
  Mouse(kRoutedMove, 20, 20);
  m_manager.focus = kA;

  Send(0x0008, reinterpret_cast<WPARAM>(own), 0);
  EXPECT_EQ(m_manager.focus, kA);
  EXPECT_EQ(m_disp.GetHoverId(), kA);

  m_manager.delivered.clear();
  Send(0x0008, reinterpret_cast<WPARAM>(foreign), 0);
  EXPECT_EQ(m_manager.focus, 0);
  EXPECT_EQ(m_disp.GetHoverId(), 0);
  EXPECT_EQ(m_manager.delivered, (std::vector<DeliveredMessage>{{kRoutedLeave, 0, 0, kA}}));
  Send(0x0007, 0, 0);
  EXPECT_EQ(m_manager.focus, kA);

  // Something took the focus in between: it stays.
  Send(0x0008, reinterpret_cast<WPARAM>(foreign), 0);
  m_manager.focus = kB;
  Send(0x0007, 0, 0);
  EXPECT_EQ(m_manager.focus, kB);
}

// The page that had the focus ended while the window was away, and the next page gave its id to
// another control: that control is not the one to take the focus back.
TEST_F(MessageDispTest, TheFocusOfAnEndedControlIsNotGivenBackToTheControlThatTookItsId) {
  const HWND foreign = reinterpret_cast<HWND>(0x200);
  m_manager.focus = kA;
  Send(0x0008, reinterpret_cast<WPARAM>(foreign), 0);
  ASSERT_EQ(m_manager.focus, 0);
  m_manager.serials[kA] = 2;
  Send(0x0007, 0, 0);
  EXPECT_EQ(m_manager.focus, 0);
}

TEST_F(MessageDispTest, CaptureChangedKeepsAHoverControlThatHoldsTheCursor) {
  RecordingUILib library;
  library.SetCursorPosition(POINT{50, 60});
  m_disp.Detach();
  m_disp.Attach(nullptr, &library, &m_owner, m_tree, &m_manager);
  Control(kA).screenRect = RECT{40, 50, 140, 150};
  Mouse(kRoutedMove, 20, 20);
  m_manager.delivered.clear();
  Send(0x0215, 0, 0);
  EXPECT_TRUE(m_manager.delivered.empty());
  EXPECT_EQ(m_disp.GetHoverId(), kA);
  m_disp.Detach();
}

TEST_F(MessageDispTest, CaptureChangedLeavesAHoverControlThatDoesNotHoldTheCursor) {
  const HWND own = reinterpret_cast<HWND>(0x100);
  m_manager.windows[kB] = own;
  Mouse(kRoutedMove, 20, 20);
  m_manager.capture = kA;
  m_manager.delivered.clear();
  Send(0x0215, 0, reinterpret_cast<LPARAM>(own));
  EXPECT_EQ(m_manager.delivered, (std::vector<DeliveredMessage>{{kRoutedLeave, 0, 0, kA}}));
  EXPECT_EQ(m_disp.GetHoverId(), 0);
  EXPECT_EQ(m_manager.capture, kA);  // a window of this library holds it now
  Send(0x0215, 0, 0);
  EXPECT_EQ(m_manager.capture, 0);
}

TEST_F(MessageDispTest, InputMethodMessagesUpdateTheContextThenGoToTheFocusControl) {
  m_manager.focus = kB;
  for (UINT msg : {0x0050u, 0x010Du}) {
    m_manager.delivered.clear();
    m_manager.inputMethodCalls.clear();
    Send(msg, 3, 4);
    EXPECT_EQ(m_manager.inputMethodCalls, (std::vector<int>{0})) << msg;
    EXPECT_EQ(m_manager.delivered, (std::vector<DeliveredMessage>{{msg, 3, 4, kB}})) << msg;
  }
  m_manager.inputMethodCalls.clear();
  Send(0x010F, 0, 0);  // WM_IME_COMPOSITION takes the ordinary path
  EXPECT_TRUE(m_manager.inputMethodCalls.empty());
}

TEST_F(MessageDispTest, ARemovedHoverControlGetsNothingFurtherAndNothingCrashes) {
  // The manager hands a message to the control it holds under the id, as the product's manager
  // does; A goes while it takes its hover.
  std::vector<DeliveredMessage> reached;
  m_manager.onDispatch = [&](UINT msg, int id, LRESULT*) -> LRESULT {
    if (msg == kHover && id == kA) {
      m_manager.controls.erase(kA);
      m_manager.cores.erase(kA);
      m_tree->RemoveUINode(kA);
      reached.push_back({msg, 0, 0, id});
      return 0;
    }
    if (m_manager.controls.count(id) == 0) return 0;
    reached.push_back({msg, 0, 0, id});
    return 1;
  };
  Mouse(kRoutedMove, 20, 20);
  Mouse(kRoutedMove, 21, 20);
  EXPECT_EQ(m_disp.GetHoverId(), 1) << "the root, under the pointer where A was";
  Send(kRoutedLeave, 0, 0);
  EXPECT_EQ(m_disp.GetHoverId(), 0);
  EXPECT_EQ(m_manager.hover, 0);
  // A had its hover and nothing after it; the root took the pointer over.
  EXPECT_EQ(reached, (std::vector<DeliveredMessage>{
                         {kHover, 0, 0, kA}, {kHover, 0, 0, 1}, {kRoutedMove, 0, 0, 1}, {kRoutedLeave, 0, 0, 1}}));
  EXPECT_TRUE(Core(kA).calls.empty()) << "nor was its core reached behind the manager's back";
  EXPECT_TRUE(Control(kA).calls.empty());
}

TEST_F(MessageDispTest, WithoutServicesOrAfterDetachEveryMessageAnswersZero) {
  Orvic::MessageDisp empty;
  LRESULT result = 0;
  EXPECT_EQ(empty.Dispatch(0, kLeftDown, 0, MAKELPARAM(20, 20), &result), 0);
  m_disp.Detach();
  EXPECT_EQ(Mouse(kLeftDown, 20, 20), 0);
  EXPECT_EQ(Send(0x0020, 0, 0), 0);
  EXPECT_TRUE(m_manager.delivered.empty());
}

}  // namespace
}  // namespace OrvicTest
