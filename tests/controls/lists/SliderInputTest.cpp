// The slider's input: keys and wheel under the behaviour rules, the thumb drag and the release
// arithmetic, a press on the channel (a jump to the mouse, or paging with auto-repeat on the
// scene's clock), enabling, leaving and losing the capture.
#include <gtest/gtest.h>

#include <vector>

#include "SliderFixture.h"
#include "platform/User.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

TEST_F(SliderTest, TheEightNavigationKeysStepAndAnswerOne) {
  ASSERT_NE(MakeSlider({{L"CurrentPosition", L"50"}, {L"PageSize", L"10"}, {L"LineSize", L"2"}}), 0);
  struct Case {
    UINT key;
    int position;  // after the key, from 50
  };
  const Case cases[] = {{plat::VK_PRIOR, 40}, {plat::VK_NEXT, 60}, {plat::VK_END, 100}, {plat::VK_HOME, 0},
                        {plat::VK_LEFT, 48},  {plat::VK_UP, 48},   {plat::VK_RIGHT, 52}, {plat::VK_DOWN, 52}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Slider()->SetPos(50, TRUE);
    EXPECT_EQ(Key(c.key), 1);
    EXPECT_EQ(Slider()->GetPos(), c.position);
  }
  Slider()->SetPos(50, TRUE);
  EXPECT_EQ(Key('A'), 0);
  EXPECT_EQ(Key(plat::VK_RETURN), 0);
  EXPECT_EQ(Slider()->GetPos(), 50);
}

// The same keys typed after a press on the slider's channel, through the window system.
TEST_F(SliderTest, KeysTypedAfterAPressOnTheChannelStepThePosition) {
  ASSERT_NE(MakeSlider({{L"CurrentPosition", L"50"}, {L"PageSize", L"10"}, {L"LineSize", L"2"}}), 0);
  m_driver.mouse_move(2, 10);
  m_driver.click(2, 10);
  m_driver.pump_until_idle();
  ASSERT_EQ(m_manager->GetFocusControl(), m_slider);
  struct Case {
    UINT key;
    int position;  // after the key, from 50
  };
  const Case cases[] = {
      {plat::VK_RIGHT, 52}, {plat::VK_LEFT, 48}, {plat::VK_NEXT, 60}, {plat::VK_END, 100}, {plat::VK_HOME, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Slider()->SetPos(50, TRUE);
    m_driver.key_press(c.key);
    m_driver.pump_until_idle();
    EXPECT_EQ(Slider()->GetPos(), c.position);
  }
}

TEST_F(SliderTest, TheRulesLetStepsGoOneWayOnly) {
  struct Case {
    const wchar_t* rule;
    UINT key;
    int position;  // after the key, from 50
  };
  const Case cases[] = {{L"ForwardOnly", plat::VK_LEFT, 50},   {L"ForwardOnly", plat::VK_HOME, 50},
                        {L"ForwardOnly", plat::VK_RIGHT, 51},  {L"ForwardOnly", plat::VK_NEXT, 70},
                        {L"BackwardOnly", plat::VK_RIGHT, 50}, {L"BackwardOnly", plat::VK_END, 50},
                        {L"BackwardOnly", plat::VK_LEFT, 49},  {L"All", plat::VK_LEFT, 49}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key);
    ASSERT_NE(MakeSlider({{L"BeHaveRule", c.rule}, {L"CurrentPosition", L"50"}}), 0);
    EXPECT_EQ(Key(c.key), 1);
    EXPECT_EQ(Slider()->GetPos(), c.position);
  }
}

TEST_F(SliderTest, APositiveWheelDeltaMovesBackByWholeNotches) {
  ASSERT_NE(MakeSlider({{L"CurrentPosition", L"50"}, {L"LineSize", L"5"}}), 0);
  const auto wheel = [this](int delta) {
    const auto wParam = static_cast<WPARAM>(static_cast<unsigned>(delta & 0xFFFF) << 16);
    return Send(plat::WM_MOUSEWHEEL, wParam, SliderPoint(5, 5));
  };
  EXPECT_EQ(wheel(240), 0);
  EXPECT_EQ(Slider()->GetPos(), 40);
  wheel(-120);
  EXPECT_EQ(Slider()->GetPos(), 45);
  wheel(100);  // less than a notch
  EXPECT_EQ(Slider()->GetPos(), 45);
}

TEST_F(SliderTest, ADragMovesThumbAndPositionAndTheReleaseEnds) {
  ASSERT_NE(MakeSlider(), 0);
  Press(10, 10);
  EXPECT_TRUE(Core()->IsDragging());
  EXPECT_EQ(Core()->GetThumbState(), kStatePressed);
  EXPECT_EQ(m_manager->GetCaptureControl(), m_slider);
  m_events.heard.clear();
  Move(100, 10);
  EXPECT_EQ(Slider()->GetPos(), 50);
  EXPECT_EQ(Core()->GetThumbOffset().x, 90);
  EXPECT_EQ(Core()->GetTopImage()->GetWidth(), 100);
  // Beyond the channel the thumb stops at its end.
  Move(400, 10);
  EXPECT_EQ(Slider()->GetPos(), 100);
  EXPECT_EQ(Core()->GetThumbOffset().x, 180);
  Move(100, 10);
  Release(100, 10);
  EXPECT_EQ(Slider()->GetPos(), 50);
  EXPECT_FALSE(Core()->IsDragging());
  EXPECT_FALSE(Core()->IsPressed());
  EXPECT_EQ(Core()->GetThumbState(), kStateHover);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{kThumbEvent, kThumbEvent, kThumbEvent, kThumbEvent, kEndEvent}));
  // A release without a press does nothing.
  m_events.heard.clear();
  Release(150, 10);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(SliderTest, ForwardOnlyLetsTheThumbDragBackButTheReleaseReturnsToThePress) {
  struct Case {
    const wchar_t* rule;
    int dragTo;    // x of the move and the release
    int dragged;   // the position while dragging
    int released;  // the position after the release
  };
  const Case cases[] = {{L"ForwardOnly", 55, 25, 50},
                        {L"ForwardOnly", 145, 75, 75},
                        {L"BackwardOnly", 145, 75, 50},
                        {L"BackwardOnly", 55, 25, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dragTo);
    ASSERT_NE(MakeSlider({{L"BeHaveRule", c.rule}, {L"CurrentPosition", L"50"}}), 0);
    Press(100, 10);
    m_events.heard.clear();
    Move(c.dragTo, 10);
    EXPECT_EQ(Slider()->GetPos(), c.dragged);
    EXPECT_EQ(CountHeard(kThumbEvent), 1);
    Release(c.dragTo, 10);
    EXPECT_EQ(Slider()->GetPos(), c.released);
    EXPECT_EQ(CountHeard(kEndEvent), 1);
  }
}

TEST_F(SliderTest, TheReleaseRoundsToTheNearerUnitInSinglePrecision) {
  // 1.8 pixels per unit; the offset counts from the thumb centre's first place (x = 10).
  struct Case {
    int lineSize;
    int x;
    int position;
  };
  const Case cases[] = {{1, 10, 0},   {1, 11, 1},    {1, 150, 78}, {1, 100, 50},
                        {1, 300, 100}, {1, -40, 0},  {10, 150, 80}, {10, 19, 0},  {10, 20, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lineSize << " " << c.x);
    ASSERT_NE(MakeSlider({{L"LineSize", std::to_wstring(c.lineSize).c_str()}}), 0);
    Press(10, 10);
    Release(c.x, 10);
    EXPECT_EQ(Slider()->GetPos(), c.position);
  }
}

TEST_F(SliderTest, AThumbThatFillsTheChannelGivesTheLowerEndWhenDraggedAndZeroWhenReleased) {
  // No room to move: the drag's scale would divide by zero.
  ASSERT_NE(MakeSlider({{L"Width", L"20"}, {L"LowerRange", L"5"}, {L"CurrentPosition", L"50"}}), 0);
  ASSERT_EQ(Slider()->GetPos(), 50);
  Press(10, 10);
  Move(15, 10);
  EXPECT_EQ(Slider()->GetPos(), 5);
  EXPECT_EQ(Core()->GetThumbOffset().x, 0);
  Move(60, 10);
  EXPECT_EQ(Slider()->GetPos(), 5);
  // The release's scale is 0 pixels per unit: the value is 0, clamped into the range.
  Release(15, 10);
  EXPECT_EQ(Slider()->GetPos(), 5);
}

TEST_F(SliderTest, APressOnTheChannelJumpsOnceWithMoveToMouse) {
  ASSERT_NE(MakeSlider(), 0);
  m_events.heard.clear();
  Press(100, 10);
  EXPECT_EQ(Slider()->GetPos(), 50);
  EXPECT_EQ(Core()->GetThumbOffset().x, 90);
  EXPECT_FALSE(Core()->IsDragging());
  EXPECT_TRUE(Core()->IsPressed());
  EXPECT_EQ(m_manager->GetCaptureControl(), m_slider);
  Move(160, 10);
  EXPECT_EQ(Slider()->GetPos(), 50) << "the thumb does not follow";
  Release(100, 10);
  EXPECT_EQ(Slider()->GetPos(), 50);
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{kThumbEvent, kThumbEvent, kEndEvent}));
  // Outside the thumb and the channel a press does nothing.
  m_events.heard.clear();
  Press(150, 2);
  EXPECT_FALSE(Core()->IsPressed());
  EXPECT_TRUE(Heard().empty());
}

TEST_F(SliderTest, PagingOnTheClockRepeatsAfter500MsThenEvery100UntilTheThumbReachesTheMouse) {
  ASSERT_NE(MakeSlider({{L"MoveToMousePos", L"false"}, {L"PageSize", L"10"}}), 0);
  ASSERT_NE(Core()->GetUIClock(), nullptr);
  RECT screen{};
  Control(m_slider)->GetRect(&screen, 1);
  plat::SetCursorPos(screen.left + 150, screen.top + 10);
  m_driver.pump_until_idle();
  m_events.heard.clear();

  Press(150, 10);
  EXPECT_EQ(Slider()->GetPos(), 10) << "one page at once";
  EXPECT_TRUE(Core()->IsRepeating());
  EXPECT_EQ(Core()->GetRepeatInterval(), 500);
  RunClockTicks(16);
  EXPECT_EQ(Slider()->GetPos(), 10) << "480 ms";
  RunClockTicks(1);
  EXPECT_EQ(Slider()->GetPos(), 20) << "510 ms";
  EXPECT_EQ(Core()->GetRepeatInterval(), 100);
  RunClockTicks(3);
  EXPECT_EQ(Slider()->GetPos(), 20);
  RunClockTicks(1);
  EXPECT_EQ(Slider()->GetPos(), 30);
  // The thumb centre passes the mouse at 80 (centre 154); paging stops there.
  RunClockTicks(40);
  EXPECT_EQ(Slider()->GetPos(), 80);
  EXPECT_EQ(CountHeard(kThumbEvent), 8);
  EXPECT_EQ(CountHeard(kEndEvent), 0);

  Release(150, 10);
  EXPECT_EQ(Slider()->GetPos(), 78) << "the release point decides, as after a drag";
  EXPECT_FALSE(Core()->IsRepeating());
  EXPECT_EQ(CountHeard(kEndEvent), 1);
  const int heard = CountHeard(kThumbEvent);
  RunClockTicks(30);
  EXPECT_EQ(CountHeard(kThumbEvent), heard) << "the release stops the repeat";
}

TEST_F(SliderTest, PagingBackwardsStopsOnceTheThumbIsBeforeTheMouse) {
  ASSERT_NE(MakeSlider({{L"MoveToMousePos", L"false"}, {L"CurrentPosition", L"100"}}), 0);
  RECT screen{};
  Control(m_slider)->GetRect(&screen, 1);
  plat::SetCursorPos(screen.left + 60, screen.top + 10);
  m_driver.pump_until_idle();
  Press(60, 10);
  EXPECT_EQ(Slider()->GetPos(), 80);
  RunClockTicks(17 + 4 * 6);
  // Centres: 80 -> 154, 60 -> 118, 40 -> 82, 20 -> 46: forward is clear, so paging stops
  // below the mouse.
  EXPECT_EQ(Slider()->GetPos(), 20);
  Release(60, 10);
}

TEST_F(SliderTest, EnablingLeavingAndLosingTheCaptureReachTheThumbAndTheManager) {
  ASSERT_NE(MakeSlider(), 0);
  EXPECT_EQ(Send(plat::WM_ENABLE, 0), 0);
  EXPECT_EQ(Core()->GetThumbState(), kStateDisabled);
  Send(plat::WM_ENABLE, 1);
  EXPECT_EQ(Core()->GetThumbState(), kStateNormal);
  Move(10, 10);
  EXPECT_EQ(Core()->GetThumbState(), kStateHover);
  Send(plat::WM_MOUSELEAVE);
  EXPECT_EQ(Core()->GetThumbState(), kStateNormal);
  Press(10, 10);
  ASSERT_EQ(m_manager->GetCaptureControl(), m_slider);
  Send(plat::WM_CAPTURECHANGED);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  Release(10, 10);
  // A disabled slider takes no press.
  Control(m_slider)->Enable(0);
  EXPECT_EQ(Core()->GetThumbState(), kStateDisabled);
  Press(10, 10);
  EXPECT_FALSE(Core()->IsPressed());
}

}  // namespace
}  // namespace OrvicTest
