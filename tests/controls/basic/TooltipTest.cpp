// The tooltip (415) and its windowed twin (1062): tip records, relayed messages, the delay and
// show-time timers on the scene clock, showing at once, placement by tip position and next to
// the pointer, the content a script chooses, the rich text child, the global role and the
// input the tooltip refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TooltipFixture.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IUINodeTree.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/RecordingEventListener.h"
#include "support/VirtualSlot.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A tooltip that sizes itself to its text, with margins of 4.
const LayoutProperties kFitting = {{L"AutoSize", L"true"}, {L"Margins", L"4,4,4,4"}, {L"LogFont", kTestFontText}};

// Reads back the plain text the child holds, without its markup. The buffer has one character more
// than the length for the terminator, and the last resize drops it again. An empty child gives an
// empty string without a GetText call.
std::wstring TextOfChild(IRichTextBox* child) {
  const int length = child->GetTextLength();
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  if (length > 0) child->GetText(text.data(), length + 1, 0, length);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// ---- Interface ----

TEST(TooltipInterface, TheFifteenOperationsFollowTheControlOperationsInSlotOrder) {
  // The slot numbers are read from the member pointers, so the test fails as soon as an operation
  // is inserted, moved or dropped. The tooltip's own operations must begin in the slot right after
  // Reserved64, the last one of IControl.
  const std::size_t first = VirtualSlot(&IControl::Reserved64) + 1;
  const std::vector<std::size_t> slots = {
      VirtualSlot(&ITooltipControl::SetTip),        VirtualSlot(&ITooltipControl::RemoveTip),
      VirtualSlot(&ITooltipControl::RemoveAllTips), VirtualSlot(&ITooltipControl::RelayMessage),
      VirtualSlot(&ITooltipControl::ShowAt),        VirtualSlot(&ITooltipControl::SetText),
      VirtualSlot(&ITooltipControl::SetDelayTime),  VirtualSlot(&ITooltipControl::SetShowTime),
      VirtualSlot(&ITooltipControl::HideAfter),     VirtualSlot(&ITooltipControl::GetShownTime),
      VirtualSlot(&ITooltipControl::AppendText),    VirtualSlot(&ITooltipControl::ClearText),
      VirtualSlot(&ITooltipControl::EscapeText),    VirtualSlot(&ITooltipControl::ShowTipNow),
      VirtualSlot(&ITooltipControl::IsEmpty)};
  // The message counts on from the control's 64 operations: index 0 is operation 65 (SetTip) and
  // index 14 is operation 79 (IsEmpty).
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i], first + i) << "operation " << 65 + i;
}

// MakeTooltip asks for the same type id both times, so it is CreateType "win" alone that turns the
// second one into the windowed twin. Both must answer to the same core class, because the other
// tests reach into either twin through Core.
TEST_F(TooltipTest, BothTwinsAreTooltipsOverOneCore) {
  const int windowless = MakeTooltip(kFitting, L"Plain");
  const int windowed = MakeTooltip({{L"CreateType", L"win"}, {L"AutoSize", L"true"}}, L"Popup");
  ASSERT_NE(windowless, 0);
  ASSERT_NE(windowed, 0);
  EXPECT_EQ(Control(windowless)->GetComponentId(), kTooltipCtrlId);
  EXPECT_EQ(Control(windowed)->GetComponentId(), kWinTooltipCtrlId);
  EXPECT_NE(Core(windowless), nullptr);
  EXPECT_NE(Core(windowed), nullptr);
  EXPECT_EQ(m_manager->GetControlWindow(windowless), nullptr);
  const HWND window = m_manager->GetControlWindow(windowed);
  ASSERT_NE(window, nullptr);
  // The windowed twin has to be a popup with the tool window style: a popup is not clipped to a
  // parent's client area, and a tool window gets no taskbar button.
  EXPECT_NE(plat::GetWindowLongPtrW(window, plat::GWL_STYLE) & plat::WS_POPUP, 0);
  EXPECT_NE(plat::GetWindowLongPtrW(window, plat::GWL_EXSTYLE) & plat::WS_EX_TOOLWINDOW, 0);
}

// ---- Records ----

TEST_F(TooltipTest, ATextTipIsEscapedIntoAFontRunAndAMarkupTipIsKeptAsGiven) {
  const int tip = MakeTooltip(kFitting);
  const int plain = MakeTarget(20, 20, {}, L"Plain");
  const int marked = MakeTarget(20, 60, {}, L"Marked");
  // With an empty markup text the plain text in the last argument is used. Its "<" would otherwise
  // be read as the start of a tag, so it is stored as "&lt;" inside a font run.
  Tip(tip)->SetTip(plain, L"", kTipPositionBottom, L"a<b");
  // A markup text that is not empty wins over the plain text, which is then dropped, and it is
  // stored character for character.
  Tip(tip)->SetTip(marked, L"Save <b>now</b>", kTipPositionTop, L"ignored");
  std::wstring text;
  int position = -1;
  ASSERT_TRUE(Core(tip)->GetTipRecord(plain, &text, &position));
  EXPECT_EQ(text, L"<font>a&lt;b</font>");
  EXPECT_EQ(position, kTipPositionBottom);
  ASSERT_TRUE(Core(tip)->GetTipRecord(marked, &text, &position));
  EXPECT_EQ(text, L"Save <b>now</b>");
  EXPECT_EQ(position, kTipPositionTop);

  // The escaped sign shows as itself.
  EXPECT_EQ(Tip(tip)->ShowTipNow(plain), 1);
  // Escaping is undone by the child's own parsing, so the round trip from "a<b" through the record
  // to the shown text loses nothing.
  EXPECT_EQ(TextOfChild(Child(tip)), L"a<b");
}

// A refused call must not touch the position either: the two empty calls carry Bottom, and the
// record still says Top afterwards. Id 0 adds no record, so the count stays at 1.
TEST_F(TooltipTest, EmptyTipsAndIdZeroLeaveTheRecordsAsTheyAre) {
  const int tip = MakeTooltip(kFitting);
  const int target = MakeTarget(20, 20);
  Tip(tip)->SetTip(target, L"kept", kTipPositionTop, nullptr);
  Tip(tip)->SetTip(target, L"", kTipPositionBottom, L"");
  Tip(tip)->SetTip(target, nullptr, kTipPositionBottom, nullptr);
  Tip(tip)->SetTip(0, L"none", kTipPositionTop, nullptr);
  std::wstring text;
  int position = -1;
  ASSERT_TRUE(Core(tip)->GetTipRecord(target, &text, &position));
  EXPECT_EQ(text, L"kept");
  EXPECT_EQ(position, kTipPositionTop);
  EXPECT_EQ(Core(tip)->GetTipCount(), 1u);
}

TEST_F(TooltipTest, RemovingATipClearsTheControlsTipNameAndHidesTheCurrentTip) {
  const int tip = MakeTooltip(kFitting);
  const int target = MakeTarget(20, 20, {{L"Tip", L"first"}, {L"ShowTip", L"true"}, {L"TipName", L"Tip"}});
  const int other = MakeTarget(20, 60, {{L"Tip", L"second"}, {L"TipName", L"Tip"}}, L"Other");
  // The controls bind to the tooltip their TipName names the first time they ask for it.
  Control(target)->ShowToolTip();
  ASSERT_TRUE(Core(tip)->GetTipRecord(target, nullptr, nullptr));
  ASSERT_TRUE(Core(tip)->IsTipShown());
  // Asking for the other tip and then for the first again registers both controls and leaves the
  // first one current. The removals below can then tell the current tip from one that is merely
  // recorded.
  Control(other)->ShowToolTip();
  Control(target)->ShowToolTip();
  ASSERT_EQ(Core(tip)->GetCurrentControlId(), target);

  // Removing a record that is not current clears that control's tip name but may not hide what is
  // shown for the target.
  Tip(tip)->RemoveTip(other);
  EXPECT_FALSE(Core(tip)->GetTipRecord(other, nullptr, nullptr));
  EXPECT_STREQ(CoreOf<StandardControlCore>(other)->GetTipName(), L"");
  EXPECT_TRUE(Core(tip)->IsTipShown()) << "another control's tip stays";
  EXPECT_STREQ(CoreOf<StandardControlCore>(target)->GetTipName(), L"Tip");

  // Here the removed record is the current one, so the tooltip has to hide as well. Otherwise it
  // would go on showing the text of a control it no longer knows.
  Tip(tip)->RemoveTip(target);
  EXPECT_FALSE(Core(tip)->IsTipShown());
  EXPECT_FALSE(Shown(tip));
  EXPECT_STREQ(CoreOf<StandardControlCore>(target)->GetTipName(), L"");
  Tip(tip)->RemoveTip(target);  // nothing left to remove
  EXPECT_EQ(Core(tip)->GetTipCount(), 0u);
}

// Each control registers itself through its TipName when it is asked to show its tip, so the loop
// ends with three records and the last control current. RemoveAllTips must then reset the records,
// the current control, the visibility and the tip name of each control.
TEST_F(TooltipTest, RemovingAllTipsTellsEveryControlAndHides) {
  const int tip = MakeTooltip(kFitting);
  std::vector<int> targets;
  for (int i = 0; i < 3; ++i) {
    const std::wstring name = L"T" + std::to_wstring(i);
    targets.push_back(MakeTarget(10, 10 + 30 * i, {{L"Tip", L"x"}, {L"TipName", L"Tip"}}, name.c_str()));
    // This call is what makes the record. Creating the control with a Tip text does not by itself
    // enter it in the tooltip, so the count of 3 below depends on it.
    Control(targets.back())->ShowToolTip();
  }
  ASSERT_EQ(Core(tip)->GetTipCount(), 3u);
  ASSERT_TRUE(Core(tip)->IsTipShown());
  Tip(tip)->RemoveAllTips();
  EXPECT_EQ(Core(tip)->GetTipCount(), 0u);
  EXPECT_EQ(Core(tip)->GetCurrentControlId(), 0);
  EXPECT_FALSE(Shown(tip));
  for (int target : targets) EXPECT_STREQ(CoreOf<StandardControlCore>(target)->GetTipName(), L"") << target;
}

// ---- Showing ----

TEST_F(TooltipTest, WithoutDelayTheHoverShowsTheTipAtOnce) {
  const int tip = MakeTooltip(kFitting);
  const int target = MakeTarget(20, 20);
  Tip(tip)->SetTip(target, L"now", kTipPositionBottom, nullptr);
  EXPECT_FALSE(Shown(tip)) << "a tooltip waits hidden for its first tip";
  EXPECT_EQ(Tip(tip)->GetShownTime(), 0);
  Relay(tip, target, plat::WM_MOUSEHOVER);
  EXPECT_TRUE(Shown(tip));
  EXPECT_TRUE(Core(tip)->IsTipShown());
  EXPECT_TRUE(m_clock.listeners.empty()) << "ShowTime 0 keeps it without a timer";
}

// The delay must be exceeded, not just reached. Ten ticks of 30 ms make 300, which is not more
// than 300, so the tip is still hidden; the eleventh makes 330 and shows it.
TEST_F(TooltipTest, ADelayOf300ShowsOnTheEleventhTickOfA30MsClock) {
  // Tracing is switched on for the tooltip's class so that each timer tick leaves a debug line.
  // The lines are then a count of the ticks the tooltip really handled.
  Orvic::FindLoadedFactory()->SetTraceMasks(kTooltipCtrlId, TraceContext::kTraceBit, 0);
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"DelayTime", L"300"}});
  const int target = MakeTarget(20, 20);
  Tip(tip)->SetTip(target, L"later", kTipPositionBottom, nullptr);
  Relay(tip, target, plat::WM_MOUSEHOVER);
  EXPECT_FALSE(Shown(tip));
  // The capture starts after the hover has been relayed, so what it holds comes from the ticks
  // alone.
  DebugCapture debug;
  for (int tick = 1; tick <= 10; ++tick) {
    m_clock.Tick();
    EXPECT_FALSE(Shown(tip)) << "tick " << tick;
  }
  m_clock.Tick();
  EXPECT_TRUE(Shown(tip)) << "330 ms > 300 ms";
  EXPECT_TRUE(m_clock.listeners.empty());
  // Timer id 10 is the delay timer; the show-time timer reports itself as 11. Eleven equal lines
  // prove that the delay timer ran for all eleven ticks and that no other timer was running beside
  // it.
  const std::wstring line =
      L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M415][Trace]TTooltip OnInterval id=10\n";
  EXPECT_EQ(debug.lines(), std::vector<std::wstring>(11, line));
}

// Both messages must stop the running delay in the same way: the timer leaves the clock and no
// control is current any more. The second round also shows that a cancelled tip can be started
// again by a new hover.
TEST_F(TooltipTest, ALeaveOrAPressBeforeTheDelayEndsCancelsTheTip) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"DelayTime", L"300"}});
  const int target = MakeTarget(20, 20);
  Tip(tip)->SetTip(target, L"later", kTipPositionBottom, nullptr);
  for (UINT cancel : {plat::WM_MOUSELEAVE, plat::WM_LBUTTONDOWN}) {
    SCOPED_TRACE(cancel);
    Relay(tip, target, plat::WM_MOUSEHOVER);
    // 150 ms is five ticks, halfway through the delay, so the timer is certainly running when the
    // cancelling message arrives.
    m_clock.RunFor(150);
    Relay(tip, target, cancel);
    EXPECT_TRUE(m_clock.listeners.empty());
    EXPECT_EQ(Core(tip)->GetCurrentControlId(), 0);
    // 600 ms is twice the whole delay. A timer that had survived the cancelling would have shown
    // the tip by now.
    m_clock.RunFor(600);
    EXPECT_FALSE(Shown(tip));
  }
}

// The left and right buttons are not treated alike: a left release brings the current control's
// tip back after the press hid it, while a right release hides it.
TEST_F(TooltipTest, AReleaseShowsTheTipAgainAfterAClickHidIt) {
  const int tip = MakeTooltip(kFitting);
  const int target = MakeTarget(20, 20);
  Tip(tip)->SetTip(target, L"again", kTipPositionBottom, nullptr);
  Relay(tip, target, plat::WM_MOUSEHOVER);
  ASSERT_TRUE(Shown(tip));
  Relay(tip, target, plat::WM_LBUTTONDOWN);
  EXPECT_FALSE(Shown(tip));
  Relay(tip, target, plat::WM_LBUTTONUP);
  EXPECT_TRUE(Shown(tip));
  Relay(tip, target, plat::WM_RBUTTONUP);
  EXPECT_FALSE(Shown(tip));
}

// Four relays must have no effect here: a leave from a control that has a record but is not
// current, a hover and a leave from a control without a record, and a plain move over the current
// control.
TEST_F(TooltipTest, OtherControlsMessagesLeaveTheShownTipAlone) {
  const int tip = MakeTooltip(kFitting);
  const int target = MakeTarget(20, 20);
  const int other = MakeTarget(20, 60, {}, L"Other");
  const int bare = MakeTarget(20, 100, {}, L"Bare");
  Tip(tip)->SetTip(target, L"mine", kTipPositionBottom, nullptr);
  Tip(tip)->SetTip(other, L"theirs", kTipPositionBottom, nullptr);
  Relay(tip, target, plat::WM_MOUSEHOVER);
  ASSERT_TRUE(Shown(tip));
  // The leave belongs to a control whose tip is not showing. If the tooltip did not compare the
  // sender with its current control, moving across neighbours would hide the wrong tip.
  Relay(tip, other, plat::WM_MOUSELEAVE);
  Relay(tip, bare, plat::WM_MOUSEHOVER);
  Relay(tip, bare, plat::WM_MOUSELEAVE);
  Relay(tip, target, plat::WM_MOUSEMOVE);
  EXPECT_TRUE(Shown(tip));
  EXPECT_EQ(Core(tip)->GetCurrentControlId(), target);
  EXPECT_EQ(TextOfChild(Child(tip)), L"mine");
  // A hover on the other control makes its tip current.
  Relay(tip, other, plat::WM_MOUSEHOVER);
  // A hover on a control with a record takes over at once, without a leave from the first one. The
  // current id and the child's text must change together.
  EXPECT_EQ(Core(tip)->GetCurrentControlId(), other);
  EXPECT_EQ(TextOfChild(Child(tip)), L"theirs");
}

// The show time follows the same rule as the delay: 33 ticks are 990 ms and keep the tip, and the
// 34th makes 1,020 ms, the first value beyond 1,000.
TEST_F(TooltipTest, AShowTimeOf1000HidesOnTheFirstTickBeyondIt) {
  Orvic::FindLoadedFactory()->SetTraceMasks(kTooltipCtrlId, TraceContext::kTraceBit, 0);
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"ShowTime", L"1000"}});
  const int target = MakeTarget(20, 20);
  Tip(tip)->SetTip(target, L"brief", kTipPositionBottom, nullptr);
  Relay(tip, target, plat::WM_MOUSEHOVER);
  ASSERT_TRUE(Shown(tip));
  DebugCapture debug;
  for (int tick = 1; tick <= 33; ++tick) m_clock.Tick();
  EXPECT_TRUE(Shown(tip)) << "990 ms";
  m_clock.Tick();
  EXPECT_FALSE(Shown(tip)) << "1,020 ms";
  EXPECT_EQ(Tip(tip)->GetShownTime(), 0);
  EXPECT_TRUE(m_clock.listeners.empty());
  // One trace line for each of the 34 ticks, with timer id 11 in the last. The count also proves
  // that the timer began with the showing and stopped with the hiding.
  EXPECT_EQ(debug.lines().size(), 34u);
  ASSERT_FALSE(debug.lines().empty());
  EXPECT_NE(debug.lines().back().find(L"TTooltip OnInterval id=11"), std::wstring::npos);
}

// HideAfter acts on the present showing alone: it is ignored while the tooltip is hidden, ignores
// zero and negative times, and leaves the ShowTime property unchanged.
TEST_F(TooltipTest, HideAfterReplacesTheShowTimeForTheTipNowShownOnly) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"ShowTime", L"1000"}});
  const int target = MakeTarget(20, 20);
  Tip(tip)->SetTip(target, L"brief", kTipPositionBottom, nullptr);
  Tip(tip)->HideAfter(90);
  EXPECT_TRUE(m_clock.listeners.empty()) << "ignored while hidden";
  Relay(tip, target, plat::WM_MOUSEHOVER);
  // Had 0 or -5 been taken as a time, the first of the three ticks below would already have gone
  // beyond it and hidden the tip.
  Tip(tip)->HideAfter(0);
  Tip(tip)->HideAfter(-5);
  m_clock.RunFor(90);
  EXPECT_TRUE(Shown(tip));
  // The new time counts from this call and not from the showing. 90 ms have already passed, yet
  // the tip survives another 90 and goes only on the following tick, at 120.
  Tip(tip)->HideAfter(90);
  m_clock.RunFor(90);
  EXPECT_TRUE(Shown(tip)) << "90 ms is not beyond 90";
  m_clock.Tick();
  EXPECT_FALSE(Shown(tip));
  // The next tip runs on ShowTime again.
  Relay(tip, target, plat::WM_MOUSEHOVER);
  // 990 ms stays just inside the ShowTime of 1,000. If the 90 from the earlier HideAfter were
  // still in force, the tip would have been gone after the fourth tick.
  m_clock.RunFor(990);
  EXPECT_TRUE(Shown(tip));
}

// The shown time comes from the platform's tick counter and not from the UI clock. Only the
// driver's time is advanced here and the test clock never ticks, so a count kept by timer ticks
// would read 0 and not 250. Hiding sets the answer back to 0.
TEST_F(TooltipTest, GetShownTimeCountsTheTickCounterFromTheShowing) {
  const int tip = MakeTooltip(kFitting);
  const int target = MakeTarget(20, 20);
  Tip(tip)->SetTip(target, L"timed", kTipPositionBottom, nullptr);
  Relay(tip, target, plat::WM_MOUSEHOVER);
  m_driver.advance(250);
  EXPECT_EQ(Tip(tip)->GetShownTime(), 250);
  Relay(tip, target, plat::WM_MOUSELEAVE);
  EXPECT_EQ(Tip(tip)->GetShownTime(), 0);
}

// ---- Showing at once ----

TEST_F(TooltipTest, ShowTipNowShowsAtOnceAndTakesDefaultAsTopForThatCallOnly) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"Margins", L"4,4,4,4"}, {L"DelayTime", L"500"},
                               {L"LogFont", kTestFontText}});
  const int target = MakeTarget(100, 80);
  const int bare = MakeTarget(20, 20, {}, L"Bare");
  EXPECT_TRUE(Tip(tip)->IsEmpty());
  // A control without a record gets the answer 0 and the tooltip stays hidden.
  EXPECT_EQ(Tip(tip)->ShowTipNow(bare), 0);
  EXPECT_FALSE(Shown(tip));
  Tip(tip)->SetTip(target, L"top", kTipPositionDefault, nullptr);
  EXPECT_EQ(Tip(tip)->ShowTipNow(target), 1);
  EXPECT_TRUE(Shown(tip)) << "no delay for this call";
  EXPECT_FALSE(Tip(tip)->IsEmpty());
  EXPECT_EQ(Core(tip)->GetDelayTime(), 500);
  int position = -1;
  ASSERT_TRUE(Core(tip)->GetTipRecord(target, nullptr, &position));
  EXPECT_EQ(position, kTipPositionDefault);
  // The target lies at (100, 80) in the root. Top aligns the left edges and puts the tooltip's
  // lower edge on the control's upper one, hence left 100 and bottom 80, whatever height the text
  // gives it.
  const RECT own = RectOf(tip);
  EXPECT_EQ(own.left, 100);
  EXPECT_EQ(own.bottom, 80) << "above the control";
}

// The target names no tooltip, so it is served by the one with the global role. The 300 ms delay
// does not hold it back, because the tip is visible as soon as ShowToolTip returns.
TEST_F(TooltipTest, ShowToolTipOfAControlReachesItsTooltip) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"IsGlobalTip", L"true"}, {L"DelayTime", L"300"}});
  const int target = MakeTarget(100, 80, {{L"Tip", L"Save <font>now</font>"}, {L"ShowTip", L"true"}});
  Control(target)->ShowToolTip();
  EXPECT_TRUE(Shown(tip));
  EXPECT_EQ(Core(tip)->GetCurrentControlId(), target);
  // A Tip text taken from a property is treated as markup: the font tags shape the text and do not
  // show in it.
  EXPECT_EQ(TextOfChild(Child(tip)), L"Save now");
}

// ---- Placement by tip position ----

TEST_F(TooltipTest, EachTipPositionPlacesTheTooltipBesideTheControl) {
  const int tip = MakeTooltip(kFitting);
  const int target = MakeTarget(100, 80);
  Tip(tip)->SetTip(target, L"placed", kTipPositionDefault, nullptr);
  // This first showing only measures the tooltip. The expected places for Top and LeftMid need its
  // height and width, and auto size settles these once the text is laid out.
  ASSERT_EQ(Tip(tip)->ShowTipNow(target), 1);
  const RECT size = RectOf(tip);
  const int w = size.right - size.left;
  const int h = size.bottom - size.top;
  ASSERT_GT(w, 8);
  const RECT root = RectOf(m_root, TRUE);
  const RECT a = RectOf(target, TRUE);
  // The pointer is at (110, 85) in the root, inside the control. None of the five expected places
  // covers that point, so the step that moves a tip out from under the pointer does not disturb
  // the results.
  m_lib.cursor = POINT{a.left + 10, a.top + 5};
  struct Case {
    int position;
    POINT screen;
  };
  // In root coordinates the control covers (100, 80) to (160, 100). Default gives the pointer plus
  // 16 each way, (126, 101); Bottom gives (100, 100). The two Mid positions put the tooltip's top
  // edge, not its middle, at the control's half height: RightMid gives (160, 90) and LeftMid (100
  // - w, 90).
  const Case cases[] = {
      {kTipPositionDefault, {a.left + 10 + 16, a.top + 5 + 16}},
      {kTipPositionTop, {a.left, a.top - h}},
      {kTipPositionBottom, {a.left, a.bottom}},
      {kTipPositionRightMid, {a.right, (a.top + a.bottom) / 2}},
      {kTipPositionLeftMid, {a.left - w, (a.top + a.bottom) / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // The leave ends the showing before, so that each position is applied by a fresh hover and not
    // to a tooltip already on view.
    Relay(tip, target, plat::WM_MOUSELEAVE);
    Tip(tip)->SetTip(target, L"placed", c.position, nullptr);
    DefaultRecordingScriptHost().ClearRecords();
    Relay(tip, target, plat::WM_MOUSEHOVER);
    const RECT own = RectOf(tip);
    // The expected points are screen coordinates while RectOf answers in those of the root, so the
    // root's screen origin is taken off first.
    EXPECT_EQ(own.left, c.screen.x - root.left);
    EXPECT_EQ(own.top, c.screen.y - root.top);
    EXPECT_EQ(own.right - own.left, w) << "the size is kept";
  }
}

// The handler receives the script object, the tooltip's id and the control's id, and returns
// nothing. One hover must give exactly one call, even though showing a tip goes through several
// steps.
TEST_F(TooltipTest, APlacementByTipPositionTellsTheScript) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"OnToolTipAutoMoved", L"Tip_Moved"}});
  const int target = MakeTarget(100, 80);
  Tip(tip)->SetTip(target, L"placed", kTipPositionBottom, nullptr);
  Relay(tip, target, plat::WM_MOUSEHOVER);
  const auto calls = CallsTo("Tip_Moved");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oii");
  ASSERT_EQ(calls[0].args.size(), 3u);
  EXPECT_EQ(calls[0].args[1].integer, tip);
  EXPECT_EQ(calls[0].args[2].integer, target);
}

// ---- Placement next to the pointer ----

TEST_F(TooltipTest, NextToThePointerTheTipPrefersBelowThenAboveThenBeside) {
  // The one-letter text is smaller than both minimums, so the tooltip is exactly 50 x 40 and the
  // expected places can be given as plain numbers.
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"MinWidth", L"50"}, {L"MinHeight", L"40"}});
  Tip(tip)->SetText(L"x");
  const RECT root = RectOf(m_root, TRUE);
  const int cy = plat::GetSystemMetrics(plat::SM_CYCURSOR);
  const int cx = plat::GetSystemMetrics(plat::SM_CXCURSOR);
  // Guards the cases against a platform with a very large cursor: without this room below the
  // pointer, "below" would not be the place chosen.
  ASSERT_LT(cy + 40, 200);
  struct Case {
    const char* what;
    POINT mouse;  // in the root
    POINT expected;
  };
  // In the second case 290 + 50 would pass the right edge at 300, so the left edge is drawn back
  // to 250. In the third there is no room under y 190 for the cursor and 40 more pixels, so the
  // tip ends at the pointer: 190 - 40 = 150.
  const Case cases[] = {
      {"below", {30, 20}, {30, 20 + cy}},
      {"below, pushed left of the right edge", {290, 20}, {300 - 50, 20 + cy}},
      {"above", {30, 190}, {30, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tip(tip)->Show(FALSE);
    m_lib.cursor = POINT{root.left + c.mouse.x, root.top + c.mouse.y};
    // The special point kTipNearPointer asks for a place worked out from the cursor position the
    // library reports, which is why the cursor is set in screen coordinates just before.
    EXPECT_EQ(Tip(tip)->ShowAt(kTipNearPointer), 1);
    const RECT own = RectOf(tip);
    EXPECT_EQ(own.left, c.expected.x);
    EXPECT_EQ(own.top, c.expected.y);
  }
  // Too tall for either side: beside the cursor, in the middle of the area.
  CPropertySetHolder tall;
  tall->SetInt(kPropMinHeight, 150);
  Control(tip)->SetProperty(tall.Get());
  // Setting the text after the new minimum lets the tooltip be measured at its new height of 150
  // before it is placed.
  Tip(tip)->SetText(L"y");
  Tip(tip)->Show(FALSE);
  // At y 100 a height of 150 fits neither below (it would pass 200) nor above (it would start at
  // -50). The tip goes one cursor width to the right and is centred in the height of the area:
  // (200 - 150) / 2 = 25.
  m_lib.cursor = POINT{root.left + 30, root.top + 100};
  Tip(tip)->ShowAt(kTipNearPointer);
  EXPECT_EQ(RectOf(tip).left, 30 + cx);
  EXPECT_EQ(RectOf(tip).top, (200 - 150) / 2);
}

// The placing by tip position is corrected only where needed. Bottom puts the 50 x 40 tip at (100,
// 100), and a pointer at (250, 10) is well clear of it, so it stays.
TEST_F(TooltipTest, ATipInsideItsAreaAndAwayFromThePointerStaysWhereItsPositionPutIt) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"MinWidth", L"50"}, {L"MinHeight", L"40"}});
  const int target = MakeTarget(100, 80);
  Tip(tip)->SetTip(target, L"x", kTipPositionBottom, nullptr);
  const RECT root = RectOf(m_root, TRUE);
  m_lib.cursor = POINT{root.left + 250, root.top + 10};
  Relay(tip, target, plat::WM_MOUSEHOVER);
  EXPECT_EQ(RectOf(tip).left, 100);
  EXPECT_EQ(RectOf(tip).top, 100);
  // Under the pointer it moves below the cursor.
  Relay(tip, target, plat::WM_MOUSELEAVE);
  // The point (110, 110) lies inside the rectangle from (100, 100) to (150, 140) that the tip
  // would cover. It therefore moves to the pointer's x and one cursor height below it, where it
  // cannot hide what is pointed at.
  m_lib.cursor = POINT{root.left + 110, root.top + 110};
  Relay(tip, target, plat::WM_MOUSEHOVER);
  EXPECT_EQ(RectOf(tip).left, 110);
  EXPECT_EQ(RectOf(tip).top, 110 + plat::GetSystemMetrics(plat::SM_CYCURSOR));
  // A plain ShowAt puts it where it is told.
  Tip(tip)->ShowAt(POINT{20, 30});
  EXPECT_EQ(RectOf(tip).left, 20);
  EXPECT_EQ(RectOf(tip).top, 30);
}

// ---- Content ----

TEST_F(TooltipTest, TheScriptMayShowAnotherControlInPlaceOfTheText) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"Margins", L"3,5,3,5"}, {L"OnToolTipChangeText", L"Tip_Text"}});
  const int target = MakeTarget(100, 80);
  const int content = MakeTarget(7, 9, {}, L"Content");
  Tip(tip)->SetTip(target, L"text", kTipPositionBottom, nullptr);
  DefaultRecordingScriptHost().SetResults("Tip_Text", {ScriptValue::Int(content)});
  Relay(tip, target, plat::WM_MOUSEHOVER);
  const auto calls = CallsTo("Tip_Text");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiis>i");
  EXPECT_EQ(calls[0].args[1].integer, tip);
  EXPECT_EQ(calls[0].args[2].integer, target);
  EXPECT_EQ(calls[0].args[3].text, "text");
  EXPECT_EQ(Core(tip)->GetCustomContentId(), content);
  // The content was made at (7, 9) under the root. As the tooltip's content it lies at the left
  // and top margins, (3, 5), and keeps its own size of 60 x 20.
  const RECT placed = RectOf(content);
  EXPECT_EQ(placed.left, 3);
  EXPECT_EQ(placed.top, 5);
  EXPECT_FALSE(m_tree->IsNodeVisible(Core(tip)->GetRichTextChildId()));
  const RECT own = RectOf(tip);
  EXPECT_EQ(own.right - own.left, 60 + 6) << "the content's size and the margins";
  EXPECT_EQ(own.bottom - own.top, 20 + 10);

  // An answer of 0, or an id no control has, shows the text.
  for (int answer : {0, 99999}) {
    DefaultRecordingScriptHost().SetResults("Tip_Text", {ScriptValue::Int(answer)});
    Relay(tip, target, plat::WM_MOUSEHOVER);
    EXPECT_EQ(Core(tip)->GetCustomContentId(), 0);
    EXPECT_TRUE(m_tree->IsNodeVisible(Core(tip)->GetRichTextChildId()));
    EXPECT_FALSE(m_tree->IsNodeVisible(content));
    EXPECT_EQ(TextOfChild(Child(tip)), L"text");
  }
}

// The margins differ on all four sides so that a mix-up shows. Left 4 and right 6 add 10 to the
// width, top 2 and bottom 8 add 10 to the height, and the child starts at (4, 2).
TEST_F(TooltipTest, WithAutoSizeTheTooltipIsTheTextPlusMarginsAndAtLeastItsMinimum) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"Margins", L"4,2,6,8"}, {L"LogFont", kTestFontText}});
  Tip(tip)->SetText(L"abc");
  RECT child{};
  Control(Core(tip)->GetRichTextChildId())->GetRect(&child, 0);
  EXPECT_EQ(child.right - child.left, 30) << "three characters of 10 pixels";
  EXPECT_EQ(child.left, 4);
  EXPECT_EQ(child.top, 2);
  RECT own = RectOf(tip);
  EXPECT_EQ(own.right - own.left, 30 + 10);
  EXPECT_EQ(own.bottom - own.top, (child.bottom - child.top) + 10);

  CPropertySetHolder minimum;
  minimum->SetInt(kPropMinWidth, 120);
  minimum->SetInt(kPropMinHeight, 70);
  Control(tip)->SetProperty(minimum.Get());
  // Four characters and the margins come to 40 + 10 = 50 pixels, far below the minimum of 120. The
  // minimum holds for the whole tooltip, margins included.
  Tip(tip)->AppendText(L"d");
  own = RectOf(tip);
  EXPECT_EQ(own.right - own.left, 120);
  EXPECT_EQ(own.bottom - own.top, 70);
  Tip(tip)->ClearText();
  EXPECT_TRUE(Tip(tip)->IsEmpty());
  wchar_t buffer[32] = {};
  EXPECT_EQ(Tip(tip)->EscapeText(L"a<b", buffer, 32), 1);
  EXPECT_STREQ(buffer, L"a&lt;b");
}

// ---- Child and roles ----

TEST_F(TooltipTest, CreationMakesTheRichTextChildFromTheCreationSet) {
  std::vector<std::pair<std::uint32_t, std::wstring>> seen;
  CPropertySetHolder copy;
  // This replaces the library's create step to copy the set before the child is made from it, so
  // the checks below see just what the tooltip handed over. It must be in place before
  // MakeTooltip, since the child is created during that call.
  m_lib.create = [&](IPropertySet* bag, const wchar_t* name, int parentId) {
    bag->CopyAllTo(copy.Get(), 0);
    return CreateChildFromSet(bag, name, parentId, &m_lib, &m_context);
  };
  const int tip = MakeTooltip({{L"Width", L"100"}, {L"Height", L"40"}, {L"Margins", L"2,3,4,5"},
                               {L"LineSpacing", L"3"}, {L"OnToolTipChangeText", L"Tip_Text"},
                               {L"CustomID", L"77"}, {L"Background", L"COLOR:RGB:0,0,255;"}});
  // The child takes its name from the tooltip's with a fixed ending, and only one control is
  // created.
  ASSERT_EQ(m_lib.created, std::vector<std::wstring>{L"Tip__RichEdit__"});
  const int child = Core(tip)->GetRichTextChildId();
  ASSERT_NE(child, 0);
  EXPECT_EQ(m_tree->GetParentNode(child), tip);
  EXPECT_NE(Child(tip), nullptr);
  EXPECT_EQ(copy->GetDWord(kServiceKeyTypeId, 0), kRichTextBoxCtrlId);
  EXPECT_EQ(copy->GetInt(kPropVisible, 0), 1);
  EXPECT_EQ(copy->GetInt(kPropAlwaysOnTop, 0), 1);
  // The fallback value differs from the expected one, so a missing key would fail too: the tooltip
  // has to write the 0 explicitly.
  EXPECT_EQ(copy->GetInt(kPropTransparent, 1), 0);
  EXPECT_EQ(copy->GetDWord(kPropMessageMask, 0), 0xFFFFu);
  // What identifies or decorates the tooltip is held back from the child. A copied CustomID would
  // give two controls the same one, and a copied background would be painted twice.
  EXPECT_EQ(copy->HasDWord(kPropCustomID), 0);
  EXPECT_EQ(copy->HasInt(kImageStateNormalBase), 0);
  EXPECT_EQ(copy->GetInt(kPropLayoutMode, 0), 5);
  wchar_t margins[32] = {};
  copy->GetString(kPropOuterMargins, margins, 32, 0);
  EXPECT_STREQ(margins, L"2,3,4,5");
  EXPECT_EQ(copy->GetInt(kPropXOffset, -1), 2);
  EXPECT_EQ(copy->GetInt(kPropYOffset, -1), 3);
  // The child fills the tooltip less its margins: 100 - (2 + 4) = 94 wide and 40 - (3 + 5) = 32
  // high, starting at (2, 3).
  EXPECT_EQ(copy->GetInt(kPropWidth, -1), 100 - 6);
  EXPECT_EQ(copy->GetInt(kPropHeight, -1), 40 - 8);
  EXPECT_EQ(copy->GetInt(kTextLayoutLineSpacingId, 0), 3) << "the text settings go to the child";
  EXPECT_EQ(copy->HasString(kEventIdBase + kHandlerToolTipChangeText), 0) << "the scripts stay the tooltip's";
  EXPECT_EQ(m_tree->GetNodeHitTransparent(tip), 1) << "the tooltip lets the mouse through";
  EXPECT_EQ(m_tree->GetNodeHitTransparent(child), 0);
}

// With auto size the child does the measuring, so it receives the limits less the margins: 100 - 6
// = 94, 30 - 6 = 24 and 20 - 8 = 12. It gets no layout mode, unlike the child of a tooltip with a
// fixed size, because its size follows from its text.
TEST_F(TooltipTest, AutoSizeGivesTheChildTheWidthsLessTheMargins) {
  CPropertySetHolder copy;
  m_lib.create = [&](IPropertySet* bag, const wchar_t* name, int parentId) {
    bag->CopyAllTo(copy.Get(), 0);
    return CreateChildFromSet(bag, name, parentId, &m_lib, &m_context);
  };
  MakeTooltip({{L"AutoSize", L"true"}, {L"Margins", L"2,3,4,5"}, {L"MaxWidth", L"100"}, {L"MinWidth", L"30"},
               {L"MinHeight", L"20"}});
  EXPECT_EQ(copy->GetInt(kPropAutoSize, 0), 1);
  EXPECT_EQ(copy->GetInt(kPropMaxWidth, 0), 94);
  EXPECT_EQ(copy->GetInt(kPropMinWidth, 0), 24);
  EXPECT_EQ(copy->GetInt(kPropMinHeight, 0), 12);
  EXPECT_EQ(copy->HasInt(kPropLayoutMode), 0);
}

// The manager holds one global tooltip at a time. The test follows the role from the first to the
// second, through the second's release, back to the first, and finally to nobody.
TEST_F(TooltipTest, AGlobalTooltipServesEveryControlAndASecondTakesItsPlace) {
  const int first = MakeTooltip({{L"AutoSize", L"true"}, {L"IsGlobalTip", L"true"}}, L"First");
  EXPECT_EQ(m_manager->GetDefaultToolTip(), Control(first));
  const int target = MakeTarget(20, 20, {{L"Tip", L"served"}, {L"ShowTip", L"true"}});
  Control(target)->ShowToolTip();
  ASSERT_TRUE(Core(first)->GetTipRecord(target, nullptr, nullptr));

  const int second = MakeTooltip({{L"AutoSize", L"true"}, {L"IsGlobalTip", L"true"}}, L"Second");
  EXPECT_EQ(m_manager->GetDefaultToolTip(), Control(second));
  // The takeover empties the first tooltip and has its control register with the second without
  // being asked to show a tip again. A record left behind would have two tooltips answering for
  // the same control.
  EXPECT_EQ(Core(first)->GetTipCount(), 0u);
  std::wstring text;
  ASSERT_TRUE(Core(second)->GetTipRecord(target, &text, nullptr)) << "the control registered again";
  EXPECT_EQ(text, L"served");

  // Releasing the global tooltip leaves the manager without one, and the controls that named
  // it forget its name.
  const int named = MakeTarget(20, 60, {{L"Tip", L"named"}, {L"TipName", L"Second"}}, L"Named");
  Control(named)->ShowToolTip();
  ASSERT_TRUE(Core(second)->GetTipRecord(named, nullptr, nullptr));
  // The test removes the rich text child by its own id first, then the tooltip, so the id must be
  // read while the tooltip still exists.
  m_manager->RemoveControl(Core(second)->GetRichTextChildId());
  m_manager->RemoveControl(second);
  EXPECT_EQ(m_manager->GetDefaultToolTip(), nullptr);
  EXPECT_STREQ(CoreOf<StandardControlCore>(named)->GetTipName(), L"");
  // Giving the role up by property does the same.
  CPropertySetHolder set;
  set->SetInt(kPropIsGlobalTip, 1);
  Control(first)->SetProperty(set.Get());
  EXPECT_EQ(m_manager->GetDefaultToolTip(), Control(first));
  set->SetInt(kPropIsGlobalTip, 0);
  Control(first)->SetProperty(set.Get());
  EXPECT_EQ(m_manager->GetDefaultToolTip(), nullptr);
}

// The topmost style is given at the first showing and not at creation, so the style is checked on
// both sides of the hover. Hiding must reach the real window as well as the control's own state.
TEST_F(TooltipTest, TheWindowedTwinIsMadeTopmostWhenItShows) {
  const int tip = MakeTooltip({{L"CreateType", L"win"}, {L"AutoSize", L"true"}, {L"LogFont", kTestFontText}});
  const int target = MakeTarget(100, 80);
  const HWND window = m_manager->GetControlWindow(tip);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(plat::GetWindowLongPtrW(window, plat::GWL_EXSTYLE) & plat::WS_EX_TOPMOST, 0);
  Tip(tip)->SetTip(target, L"popup", kTipPositionBottom, nullptr);
  Relay(tip, target, plat::WM_MOUSEHOVER);
  EXPECT_TRUE(Shown(tip));
  EXPECT_NE(plat::IsWindowVisible(window), 0);
  EXPECT_NE(plat::GetWindowLongPtrW(window, plat::GWL_EXSTYLE) & plat::WS_EX_TOPMOST, 0);
  EXPECT_EQ(TextOfChild(Child(tip)), L"popup");
  Relay(tip, target, plat::WM_MOUSELEAVE);
  EXPECT_EQ(plat::IsWindowVisible(window), 0);
}

// Showing a tip calls out to listeners twice, for the text and for the placing, and a listener may
// destroy the tooltip in either call. The tooltip must notice this on return and touch none of its
// own members afterwards.
TEST_F(TooltipTest, ATooltipReleasedByAHandlerWhileItShowsAMessageStopsThere) {
  const int target = MakeTarget(100, 80);
  for (std::uint32_t key : {kEventKeyToolTipChangeText, kEventKeyToolTipAutoMoved}) {
    SCOPED_TRACE(key);
    const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"ShowTime", L"500"}}, key == kEventKeyToolTipAutoMoved ? L"B" : L"A");
    Tip(tip)->SetTip(target, L"gone", kTipPositionBottom, nullptr);
    RecordingEventListener listener;
    // The child's id is taken beforehand because the listener needs it at a time when the tooltip
    // is already being taken apart.
    const int child = Core(tip)->GetRichTextChildId();
    listener.onEvent = [&](int, std::uint32_t heard, IPropertySet*) {
      // Other events arrive at the same listener during the showing. Acting on the first of them
      // would release the tooltip at a different step than the one under test.
      if (heard != key) return;
      m_manager->RemoveControl(child);
      m_manager->RemoveControl(tip);
    };
    ASSERT_EQ(Core(tip)->AddEventListener(key, &listener), 1);
    Relay(tip, target, plat::WM_MOUSEHOVER);
    EXPECT_EQ(Control(tip), nullptr);
    // 600 ms is beyond the ShowTime of 500. A timer left on the clock would tick here on an object
    // that is gone.
    m_clock.RunFor(600);
    EXPECT_TRUE(m_clock.listeners.empty());
  }
}

// ---- Input the tooltip refuses ----

TEST_F(TooltipTest, MarginsTextsChangeOnlyTheNumbersTheyGiveAndLongOnesAreNotRead) {
  const int tip = MakeTooltip({{L"Margins", L"1,2,3,4"}});
  const RECT start = Core(tip)->GetMargins();
  EXPECT_EQ(start.left, 1);
  EXPECT_EQ(start.bottom, 4);
  struct Case {
    std::wstring text;
    RECT expected;
  };
  // From 1,2,3,4 the text "7,8" gives 7,8,3,4. In "9,x,5,5" reading stops at the x, so only the
  // left side changes and the two fives are not used. In the last case the spaces before the 6 are
  // skipped.
  const Case cases[] = {
      {L"7,8", {7, 8, 3, 4}},
      {L"9,x,5,5", {9, 8, 3, 4}},
      {L"", {9, 8, 3, 4}},
      {L"1" + std::wstring(126, L' ') + L"5", {1, 8, 3, 4}},   // 128 characters: not read
      {L"2," + std::wstring(124, L' ') + L"6", {2, 6, 3, 4}},  // 127 characters: read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()).substr(0, 12));
    // The left margin is still 9 from the second case. Had this text been read, its leading 1
    // would have replaced it.
    if (c.text.size() == 128) {
      // A Margins text of 128 characters changes nothing.
      CPropertySetHolder set;
      set->SetString(kPropTipMargins, c.text.c_str());
      Control(tip)->SetProperty(set.Get());
      const RECT m = Core(tip)->GetMargins();
      EXPECT_EQ(m.left, 9);
      continue;
    }
    CPropertySetHolder set;
    set->SetString(kPropTipMargins, c.text.c_str());
    Control(tip)->SetProperty(set.Get());
    const RECT m = Core(tip)->GetMargins();
    EXPECT_EQ(m.left, c.expected.left);
    EXPECT_EQ(m.top, c.expected.top);
    EXPECT_EQ(m.right, c.expected.right);
    EXPECT_EQ(m.bottom, c.expected.bottom);
  }
}

// The limit lies between the two lengths: 1,023 characters are taken, and 1,024 are refused as a
// whole and not cut short.
TEST_F(TooltipTest, ACaptionOf1024CharactersIsNotRead) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}});
  for (const auto& [length, shown] : {std::pair{1024, false}, std::pair{1023, true}}) {
    SCOPED_TRACE(length);
    // Emptying the child first makes IsEmpty speak for this caption alone, whatever an earlier
    // round left.
    Tip(tip)->ClearText();
    CPropertySetHolder set;
    set->SetString(kPropCaption, std::wstring(static_cast<std::size_t>(length), L'c').c_str());
    Control(tip)->SetProperty(set.Get());
    EXPECT_EQ(Tip(tip)->IsEmpty() == 0, shown);
  }
}

// MakeTooltip passes the properties on before Create, when the tooltip has no child to put the
// text in. The caption must not be lost in between.
TEST_F(TooltipTest, ACaptionGivenAtCreationShowsOnceTheChildExists) {
  const int tip = MakeTooltip({{L"AutoSize", L"true"}, {L"Caption", L"from the layout"}});
  EXPECT_EQ(TextOfChild(Child(tip)), L"from the layout");
}

TEST_F(TooltipTest, NegativeTimesAndUnknownRelaysChangeNothing) {
  const int tip = MakeTooltip({{L"DelayTime", L"200"}, {L"ShowTime", L"400"}});
  // The setters answer with the value they were given, even when they refuse it, so the return
  // value does not tell whether it was taken. The stored times do.
  EXPECT_EQ(Tip(tip)->SetDelayTime(-5), -5);
  EXPECT_EQ(Tip(tip)->SetShowTime(-1), -1);
  EXPECT_EQ(Core(tip)->GetDelayTime(), 200);
  EXPECT_EQ(Core(tip)->GetShowTime(), 400);
  // Zero is a valid delay and means at once. It also sharpens the checks below: with no delay, a
  // relay that was wrongly accepted would show the tip immediately.
  EXPECT_EQ(Tip(tip)->SetDelayTime(0), 0);
  EXPECT_EQ(Core(tip)->GetDelayTime(), 0);
  const int target = MakeTarget(20, 20);
  Tip(tip)->SetTip(target, L"x", kTipPositionBottom, nullptr);
  Tip(tip)->RelayMessage(target, nullptr);
  // No control with this id was ever registered. It must not become the current one either, or a
  // later button release could try to show a tip for it.
  Relay(tip, 4242, plat::WM_MOUSEHOVER);
  EXPECT_FALSE(Shown(tip));
  EXPECT_EQ(Core(tip)->GetCurrentControlId(), 0);
}

// The library refuses to create the child, yet the tooltip itself still comes into being with
// child id 0. Each text operation has to check for that.
TEST_F(TooltipTest, WithoutAChildTheTextOperationsDoNothing) {
  m_lib.refuseCreate = true;
  const int tip = MakeTooltip({{L"AutoSize", L"true"}});
  EXPECT_EQ(Core(tip)->GetRichTextChildId(), 0);
  Tip(tip)->SetText(L"text");
  Tip(tip)->AppendText(L"more");
  Tip(tip)->ClearText();
  EXPECT_TRUE(Tip(tip)->IsEmpty());
  wchar_t buffer[8] = {};
  // Escaping is the child's work too, so without one it answers 0, for failure.
  EXPECT_EQ(Tip(tip)->EscapeText(L"a", buffer, 8), 0);
}

}  // namespace
}  // namespace OrvicTest
