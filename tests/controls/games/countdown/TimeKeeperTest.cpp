// The countdown's run: counting on the UI clock by the real time elapsed, the alert and the
// time-out with their listeners and script events, pause, range and position, the cover mode,
// the properties as a layout gives them, and a missing clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "TimeKeeperFixture.h"
#include "controls/games/countdown/TimeKeeperKeys.h"
#include "controls/games/countdown/UIRefresh.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/RecordingImageElement.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Gives null when the element is null or is not the recording double, so callers check the result
// before reading what was recorded.
RecordingImageElement* AsRecorded(IImageElement* element) { return dynamic_cast<RecordingImageElement*>(element); }

// Looks for the text anywhere within a line, so an expected text may leave out what varies, such
// as the value after "UIRefreshObj: ".
bool HasLine(const std::vector<std::wstring>& lines, const std::wstring& text) {
  for (const std::wstring& line : lines) {
    if (line.find(text) != std::wstring::npos) return true;
  }
  return false;
}

TEST_F(TimeKeeperTest, ANewCountdownCountsUpTheRealTimeBetweenTicks) {
  ASSERT_NE(MakeTimeKeeper(), 0);
  EXPECT_EQ(Control(m_keeper)->GetTypeID(), kTimeKeeperCtrlId);
  EXPECT_EQ(Core()->GetMin(), 0u);
  EXPECT_EQ(Core()->GetMax(), 30000u);
  EXPECT_EQ(Shown(), 45) << "the layer's own number until the first refresh";
  EXPECT_EQ(Keeper()->Start(1), 0);
  EXPECT_EQ(m_timeLibrary.asked, std::vector<int>{1}) << "the clock of control 1's scene";
  ASSERT_EQ(m_timeLibrary.clock.listeners.size(), 1u);
  // 10,000 is no multiple of 30: RunFor makes 333 ticks of 30 ms and a last one of 10 ms, which
  // lands the position on exactly 10,000.
  RunFor(10000);
  EXPECT_EQ(Keeper()->GetPosition(), 10000u) << "milliseconds";
  EXPECT_EQ(Shown(), 10);
  // A late tick moves the position by the time that really passed.
  Tick(95);
  EXPECT_EQ(Keeper()->GetPosition(), 10095u);
  EXPECT_EQ(Shown(), 11) << "whole seconds, rounded up";
}

TEST_F(TimeKeeperTest, CountingDownShowsTheSecondsRoundedUpAndEndsAtZero) {
  ASSERT_NE(MakeTimeKeeper(), 0);
  Keeper()->Start(0);
  EXPECT_EQ(Keeper()->GetPosition(), 30000u);
  // One tick of 999 ms leaves 29,001 ms, which still shows as 30. The next millisecond leaves
  // exactly 29,000, and the display drops to 29.
  Tick(999);
  EXPECT_EQ(Keeper()->GetPosition(), 29001u);
  EXPECT_EQ(Shown(), 30);
  Tick(1);
  EXPECT_EQ(Shown(), 29);
  // Runs well past the 29,000 ms left. The position is unsigned, so the countdown has to stop at 0
  // and not wrap below it.
  RunFor(40000);
  EXPECT_EQ(Keeper()->GetPosition(), 0u);
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(m_timeLibrary.clock.listeners.empty()) << "the adapter left the clock after the end";
}

TEST_F(TimeKeeperTest, TheAlertAndTheTimeOutFireOnceListenersFirst) {
  // The trace mask is set just while the control is made and cleared right after. The trace lines
  // expected further down show that the control keeps the mask it was made with.
  FindLoadedFactory()->SetTraceMasks(kTimeKeeperCtrlId, TraceContext::kTraceBit, 0);
  ASSERT_NE(MakeTimeKeeper({{L"FlashTime", L"5"}, {L"OnTimeAlert", L"Alerted"}, {L"OnTimeOut", L"TimedOut"}}), 0);
  FindLoadedFactory()->SetTraceMasks(kTimeKeeperCtrlId, 0, 0);
  RecordingTimeListener listener;
  GetTimeKeeperListeners(Keeper())->AddListener(&listener, 7);
  Keeper()->Start(0);
  // 30,000 - 25,000 leaves exactly the flash time of 5 s. The comparison is strict, so the alert
  // waits for the one millisecond ticked below, at 4,999.
  Tick(25000);
  EXPECT_EQ(Keeper()->GetPosition(), 5000u);
  EXPECT_TRUE(listener.heard.empty()) << "5,000 ms left is not below the flash time";
  Tick(1);
  const std::string id = std::to_string(m_keeper);
  ASSERT_EQ(listener.heard, std::vector<std::string>{"alert(" + id + ")"});
  EXPECT_EQ(listener.scriptCallsSeen[0], 0u) << "the listener hears it before the script";
  ASSERT_EQ(ScriptCalls("Alerted"), 1u);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Alerted")[0].signature, "oi");
  // The signature "oi" puts an integer second, and that integer is the id of the countdown that
  // fired.
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Alerted")[0].args[1].integer, m_keeper);
  EXPECT_EQ(Layer()->GetFlash(), 1);
  // The position falls from 4,999 to 1,999, all of it below the flash time, so an alert sent on
  // each tick would be counted here many times.
  RunFor(3000);
  EXPECT_EQ(ScriptCalls("Alerted"), 1u);
  // Capturing starts after the alert, so the lines checked below come from the last stretch, in
  // which the 1,999 ms left run out.
  DebugCapture debug;
  RunFor(4000);
  EXPECT_EQ(Keeper()->GetPosition(), 0u);
  EXPECT_EQ(Layer()->GetFlash(), 0);
  ASSERT_EQ(listener.heard, (std::vector<std::string>{"alert(" + id + ")", "timeout(" + id + ")"}));
  // The one script call seen by then is the earlier "Alerted"; a 2 here would mean that "TimedOut"
  // had run before the listener.
  EXPECT_EQ(listener.scriptCallsSeen[1], 1u) << "the time-out reaches the listener before its script";
  EXPECT_EQ(ScriptCalls("TimedOut"), 1u);
  EXPECT_EQ(Core()->GetClockAdapter(), nullptr);
  EXPECT_TRUE(HasLine(debug.lines(), L"[Trace]TimeKeeper_Fire Timeout"));
  EXPECT_TRUE(HasLine(debug.lines(), L"[Trace]TimeKeeper_delete UIRefreshObj: "));
  // Time goes on after the end to show that the finished run stays finished: neither the script
  // nor the listener hears a second time-out.
  RunFor(3000);
  EXPECT_EQ(ScriptCalls("TimedOut"), 1u);
  EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_F(TimeKeeperTest, TheFlashTimeAndFlashEnableDecideAlertAndFlash) {
  struct Case {
    const wchar_t* flashTime;
    const wchar_t* flashEnable;
    std::size_t alerts;
    int flash;
  };
  // Each case is judged with 3,000 ms left. A flash time of 5 gives the alert, and a flash time of
  // 0 never does, as no unsigned position lies below 0. Turning FlashEnable off holds back the
  // flashing but not the alert.
  const Case cases[] = {{L"5", L"1", 1, 1}, {L"0", L"1", 0, 0}, {L"5", L"false", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "FlashTime " << c.flashTime << ", FlashEnable " << c.flashEnable);
    DefaultRecordingScriptHost().ClearRecords();
    ASSERT_NE(MakeTimeKeeper({{L"FlashTime", c.flashTime}, {L"FlashEnable", c.flashEnable}, {L"OnTimeAlert", L"Alerted"}}),
              0);
    Keeper()->Start(0);
    Tick(27000);
    EXPECT_EQ(ScriptCalls("Alerted"), c.alerts);
    EXPECT_EQ(Layer()->GetFlash(), c.flash);
    // Ends this run before the next case makes its own countdown, because all of them share one
    // clock and one script record.
    Keeper()->Stop();
  }
}

// One listener takes itself out of the registry while the registry is calling it. The listener
// added after it must still be called in that same round, and the second run must no longer reach
// the one that left.
TEST_F(TimeKeeperTest, AListenerThatLeavesOnTheTimeOutIsCalledOnce) {
  ASSERT_NE(MakeTimeKeeper({{L"Max", L"1"}, {L"Min", L"0"}}), 0);
  RecordingTimeListener leaving;
  RecordingTimeListener staying;
  IListenerRegistry* registry = GetTimeKeeperListeners(Keeper());
  ASSERT_NE(registry, nullptr);
  leaving.leaveOnTimeOut = registry;
  registry->AddListener(&leaving, 0);
  registry->AddListener(&staying, 0);
  // An entry is known by its listener alone, not by the second argument. A duplicate would give
  // this listener four notices over the two runs instead of two, and the second removal below
  // would still find an entry.
  registry->AddListener(&staying, 1);  // again: still one entry
  registry->AddListener(nullptr, 0);
  for (int run = 0; run < 2; ++run) {
    Keeper()->Start(1);
    RunFor(1200);
  }
  EXPECT_EQ(leaving.heard.size(), 1u);
  EXPECT_EQ(staying.heard.size(), 2u);
  EXPECT_EQ(registry->RemoveListener(&staying), 1);
  EXPECT_EQ(registry->RemoveListener(&staying), 0);
}

// A listener that ends the countdown from its time-out: the step that fired finishes first.
class TimeKeeperRemovingListener final : public ITimeKeeperListener {
 public:
  // The manager is borrowed: the listener never releases it, so it must outlive the listener.
  explicit TimeKeeperRemovingListener(IControlManager* manager) : m_manager(manager) {}
  int IsAlive() override { return 1; }
  void OnTimeAlert(int) override {}
  // Runs inside the countdown's own time-out notice, so the control is removed while the step that
  // fired is still on the call stack.
  void OnTimeOut(int controlId) override { removed = m_manager->RemoveControl(controlId) != 0; }
  bool removed = false;

 private:
  IControlManager* m_manager;
};

TEST_F(TimeKeeperTest, ACountdownEndedByItsTimeOutListenerLeavesTheClock) {
  ASSERT_NE(MakeTimeKeeper({{L"Max", L"1"}, {L"Min", L"0"}, {L"OnTimeOut", L"TimedOut"}}), 0);
  const int id = m_keeper;
  TimeKeeperRemovingListener remover(m_manager);
  GetTimeKeeperListeners(Keeper())->AddListener(&remover, 0);
  Keeper()->Start(1);
  // The time-out comes at 1,000 ms, and the remaining 500 ms keep ticking the clock after the
  // removal. A countdown still registered there would be called after its end.
  RunFor(1500);
  EXPECT_TRUE(remover.removed);
  EXPECT_EQ(Control(id), nullptr);
  EXPECT_TRUE(m_timeLibrary.clock.listeners.empty());
  // The test has already removed this control, so its id is taken out of m_made and m_keeper is
  // cleared; nothing later should look it up or remove it again.
  m_made.erase(std::remove(m_made.begin(), m_made.end(), id), m_made.end());
  m_keeper = 0;
}

TEST_F(TimeKeeperTest, PauseHoldsThePositionAndStartResumesInTheOldDirection) {
  ASSERT_NE(MakeTimeKeeper(), 0);
  Keeper()->Start(1);
  RunFor(3000);
  ASSERT_EQ(Keeper()->GetPosition(), 3000u);
  Keeper()->Pause();
  RunFor(5000);
  EXPECT_EQ(Keeper()->GetPosition(), 3000u) << "paused time is not counted";
  // Start after a pause ignores its argument: 0 asks for counting down, yet the run goes on
  // upwards.
  EXPECT_EQ(Keeper()->Start(0), 0);
  EXPECT_EQ(Core()->IsIncreasing(), 1) << "the resume keeps the old direction";
  Tick(30);
  // 3,000 + 30: the first tick after the resume adds its own time and not the 5,000 ms that passed
  // during the pause.
  EXPECT_EQ(Keeper()->GetPosition(), 3030u);
  // Stop goes back to the start of the run's direction and ends it.
  Keeper()->Stop();
  EXPECT_EQ(Keeper()->GetPosition(), 0u);
  EXPECT_EQ(Core()->GetClockAdapter(), nullptr);
  Keeper()->Start(0);
  RunFor(2000);
  Keeper()->Stop();
  // A run counting down starts at the maximum, so Stop returns to 30,000 here, where the upward
  // run above went back to 0. The display follows without another tick.
  EXPECT_EQ(Keeper()->GetPosition(), 30000u);
  EXPECT_EQ(Shown(), 30);
}

TEST_F(TimeKeeperTest, TheRangeTakesEitherOrderAndPullsThePositionInside) {
  FindLoadedFactory()->SetTraceMasks(kTimeKeeperCtrlId, TraceContext::kTraceBit, 0);
  ASSERT_NE(MakeTimeKeeper(), 0);
  FindLoadedFactory()->SetTraceMasks(kTimeKeeperCtrlId, 0, 0);
  // Positions and ranges are set in seconds but read back in milliseconds.
  Keeper()->SetPosition(5);
  ASSERT_EQ(Keeper()->GetPosition(), 5000u);
  {
    DebugCapture debug;
    // The bounds come in reverse order and are swapped. The position of 5,000 lies below the new
    // minimum and is raised to 10,000.
    Keeper()->SetRange(60, 10);
    EXPECT_TRUE(HasLine(debug.lines(), L"[Trace]TimeKeeper_SetRange, nMin = 10000, nMax = 60000, Pos= 10000, oldPos = -1"));
  }
  EXPECT_EQ(Core()->GetMin(), 10000u);
  EXPECT_EQ(Core()->GetMax(), 60000u);
  EXPECT_EQ(Keeper()->GetPosition(), 10000u);
  Keeper()->SetRange(10, 60);
  EXPECT_EQ(Core()->GetMin(), 10000u);
  EXPECT_EQ(Core()->GetMax(), 60000u);
  Keeper()->SetRange(0, 100);
  Keeper()->SetPosition(70);
  Keeper()->SetRange(10, 60);
  EXPECT_EQ(Keeper()->GetPosition(), 60000u);
  // A position outside the range changes nothing, but the display is refreshed.
  Layer()->SetNumber(99);
  // Unlike SetRange, which pulls the position to the nearest bound, SetPosition drops a value
  // outside the range. The 99 put on the layer shows that the display is still written again.
  Keeper()->SetPosition(100);
  EXPECT_EQ(Keeper()->GetPosition(), 60000u);
  EXPECT_EQ(Shown(), 60);
  // Seconds whose milliseconds would not fit 32 bits count as the most that fit.
  Keeper()->SetRange(0, 5000000);
  // 32 bits hold up to 4,294,967,295, so the most whole seconds are 4,294,967. The position set
  // next, 4,294,968 s, is held to the same value and so still lies inside the range.
  EXPECT_EQ(Core()->GetMax(), 4294967000u);
  Keeper()->SetPosition(4294968);
  EXPECT_EQ(Keeper()->GetPosition(), 4294967000u);
}

// The cover's rectangle and the alpha image's alpha after ms of counting.
struct CoverSeen {
  RECT rect;
  int alpha;
};

TEST_F(TimeKeeperTest, TheCoverRevealsPositionOverMaxFromItsSide) {
  ASSERT_NE(MakeTimeKeeper({{L"Mode", L"1"}, {L"Max", L"10"}, {L"Min", L"0"}}), 0);
  RecordingImageElement* cover = AsRecorded(Core()->GetCoverElement());
  RecordingImageElement* alpha = AsRecorded(Core()->GetAlphaElement());
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(cover->element.ownVisible, 1);
  EXPECT_EQ(Layer()->IsShown(), 0) << "mode 1 hides the digits";
  const auto seen = [&] {
    RECT rect{};
    cover->GetRect(&rect);
    return CoverSeen{rect, alpha->element.alpha};
  };
  struct Case {
    std::uint32_t direction;
    RECT at2500;
  };
  // 2,500 of 10,000 ms is a quarter: 50 of the 200 pixels across, or 12 of the 50 down (12.5 cut
  // off). Directions 0 to 3 grow from the left, right, top and bottom, so the last one starts at
  // 50 - 12 = 38. The alpha is 255 / 4, cut to 63.
  const Case cases[] = {{0, {0, 0, 50, 50}}, {1, {150, 0, 200, 50}}, {2, {0, 0, 200, 12}}, {3, {0, 38, 200, 50}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    Keeper()->SetDirection(c.direction);
    // The previous case's run is not stopped first. Every case expects the cover at 2,500 ms, so
    // Start on a running countdown has to begin again at the minimum.
    Keeper()->Start(1);
    Tick(2500);
    const CoverSeen at = seen();
    EXPECT_EQ(at.rect.left, c.at2500.left);
    EXPECT_EQ(at.rect.top, c.at2500.top);
    EXPECT_EQ(at.rect.right, c.at2500.right);
    EXPECT_EQ(at.rect.bottom, c.at2500.bottom);
    EXPECT_EQ(at.alpha, 63);
  }
  Keeper()->SetDirection(0);
  Keeper()->Start(1);
  RunFor(10000);
  EXPECT_EQ(seen().rect.right, 200);
  EXPECT_EQ(seen().rect.bottom, 50);
  EXPECT_EQ(seen().alpha, 255);

  // Counting down over 10..20 s: the fraction is the position over max.
  Keeper()->SetRange(10, 20);
  Keeper()->Start(0);
  // 15,000 of 20,000 is three quarters, or 150 pixels. Measured from the minimum it would be half,
  // or 100.
  Tick(5000);
  EXPECT_EQ(seen().rect.right, 150);

  // Mode 2 freezes both displays.
  Keeper()->SetMode(2);
  const CoverSeen frozen = seen();
  Tick(2000);
  EXPECT_EQ(seen().rect.right, frozen.rect.right);
  EXPECT_EQ(seen().alpha, frozen.alpha);
  Keeper()->SetMode(1);
  Tick(30);
  // The last 30 ms alone would bring the cover to 149 pixels (14,970 of 20,000), so this holds
  // whether or not the time spent in mode 2 was counted.
  EXPECT_NE(seen().rect.right, frozen.rect.right);
}

TEST_F(TimeKeeperTest, TheCoverOfALongRangeAndOfAnEmptyRangeStaysSound) {
  ASSERT_NE(MakeTimeKeeper({{L"Mode", L"1"}, {L"Direction", L"0"}}), 0);
  RecordingImageElement* cover = AsRecorded(Core()->GetCoverElement());
  RecordingImageElement* alpha = AsRecorded(Core()->GetAlphaElement());
  ASSERT_NE(cover, nullptr);
  // An hour over 2,000 pixels: the products pass 32 bits.
  cover->SetSize(2000, 50);
  Keeper()->SetRange(0, 3600);
  // No run is started: setting the position refreshes the cover by itself. 2,000 x 1,800,000 is
  // 3,600,000,000, more than a signed 32-bit integer holds. Half the range gives 1,000 pixels and
  // an alpha of 127.
  Keeper()->SetPosition(1800);
  RECT rect{};
  cover->GetRect(&rect);
  EXPECT_EQ(rect.right, 1000);
  EXPECT_EQ(alpha->element.alpha, 127);
  // Without an upper bound there is no fraction: both keep what they show.
  Keeper()->SetRange(0, 0);
  cover->GetRect(&rect);
  EXPECT_EQ(rect.right, 1000);
  EXPECT_EQ(alpha->element.alpha, 127);
}

TEST_F(TimeKeeperTest, PropertiesApplyInPairsAndLongTextsReadEmpty) {
  // The limit counts the terminator, so the longest text that is kept is one character shorter
  // than kTimeKeeperTextChars.
  const std::wstring fits(kTimeKeeperTextChars - 1, L'd');
  const std::wstring tooLong(kTimeKeeperTextChars, L'd');
  ASSERT_NE(MakeTimeKeeper({{L"Max", L"60"}, {L"DigitNumPositionX", L"3"}, {L"DigitSpace", L"2"},
                            {L"EnableZeroShow", L"false"}, {L"DigitImage", fits.c_str()}}),
            0);
  EXPECT_EQ(Core()->GetMax(), 30000u) << "Max without Min is ignored";
  EXPECT_EQ(Layer()->GetDigitNumPosition().x, 8) << "X without Y is ignored";
  EXPECT_EQ(Layer()->GetDigitSpace(), 2);
  EXPECT_EQ(Layer()->GetEnableZeroShow(), 0);
  // Each countdown made adds its own digit element at the end of m_digits, so back() belongs to
  // the newest one.
  RecordingDigitElement& digit = m_digits.back();
  EXPECT_EQ(digit.loadedPath, fits);
  ASSERT_NE(MakeTimeKeeper({{L"DigitImage", tooLong.c_str()}, {L"DigitNumPositionX", L"3"}, {L"DigitNumPositionY", L"4"}}),
            0);
  EXPECT_EQ(m_digits.back().loadedPath, L"") << "a text of 260 characters reads as empty";
  EXPECT_EQ(Layer()->GetDigitNumPosition().x, 3);
  EXPECT_EQ(Layer()->GetDigitNumPosition().y, 4);

  // Autostart with Increase 0 counts down.
  ASSERT_NE(MakeTimeKeeper({{L"Increase", L"false"}, {L"Autostart", L"true"}, {L"Position", L"12"}}), 0);
  EXPECT_EQ(Core()->IsIncreasing(), 0);
  EXPECT_NE(Core()->GetClockAdapter(), nullptr);
  // The Position of 12 s given above does not survive the autostart: the run begins at the
  // maximum, as any run counting down does.
  EXPECT_EQ(Keeper()->GetPosition(), 30000u);
  Tick(1000);
  EXPECT_EQ(Keeper()->GetPosition(), 29000u);

  // A cover image with mode 0 on a new control: the cover stays as visible as a new element.
  ASSERT_NE(MakeTimeKeeper({{L"ConverLayerImage", L"COLOR:RGB:1,2,3;"}, {L"Mode", L"0"}}), 0);
  RecordingImageElement* cover = AsRecorded(Core()->GetCoverElement());
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->element.ownVisible, 1);
  EXPECT_EQ(Layer()->IsShown(), 1);
}

TEST_F(TimeKeeperTest, WithoutAClockTheRunWaitsAndEveryMessageIsTaken) {
  m_timeLibrary.hasClock = false;
  ASSERT_NE(MakeTimeKeeper(), 0);
  Keeper()->Start(0);
  EXPECT_NE(Core()->GetClockAdapter(), nullptr) << "made, but not registered";
  EXPECT_EQ(Core()->GetClockAdapter()->GetClock(), nullptr);
  // Moves the platform clock without ticking the UI clock. The position changes on ticks and is
  // not worked out from the time when it is read, so it stays at 30,000.
  m_driver.advance(5000);
  EXPECT_EQ(Keeper()->GetPosition(), 30000u);
  LRESULT result = 0;
  // The message is sent to the countdown by its id and counts as handled even though its run has
  // no clock.
  EXPECT_EQ(m_manager->DispatchControlMessage(plat::WM_LBUTTONDOWN, 1, 0, &result, m_keeper), TRUE);
}

}  // namespace
}  // namespace OrvicTest
