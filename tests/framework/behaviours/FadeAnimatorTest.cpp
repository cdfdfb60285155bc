// Fading show and hide on the UI clock.
#include "StandardControlCoreTestRig.h"
#include "support/RecordingWindowObject.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// Drives a control's Show calls against a hand-moved clock and reads back the alpha, events,
// window codes and sound the fade leaves behind. MakeFading builds a hidden control over
// m_element, Show starts the fade, and m_clock.Tick or RunFor moves it on. Each tick adds a fixed
// step, the 30 ms tick times the top alpha divided by the duration in integers. Later tests take
// away one thing a fade needs, such as the clock or the second SetScene argument, and expect no
// fade to be left running.
class FadeAnimatorTest : public StandardCoreFixture {
 protected:
  // A hidden control with one element and the given fade times.
  CStdControl* MakeFading(int fadeIn, int fadeOut, int maxAlpha = -1) {
    // The control starts hidden so that Show(1) is a real change. A negative maxAlpha leaves
    // kPropAlpha unset, and the fade then runs to 255.
    CPropertySetHolder set;
    SetInts(set.Get(), {{kPropVisible, 0}, {kPropFadeInTime, fadeIn}, {kPropFadeOutTime, fadeOut}});
    if (maxAlpha >= 0) set->SetByte(kPropAlpha, static_cast<BYTE>(maxAlpha));
    CStdControl* control = Make(L"fading", nullptr, MakeRect(0, 0, 20, 20), set.Get());
    control->AddElement(&m_element, 0, 0, 0);
    return control;
  }
  std::vector<int> EventKeys() const {
    std::vector<int> keys;
    for (const auto& call : m_manager.eventCalls) keys.push_back(call.eventKey);
    return keys;
  }

  // Handed to the control by address, so tests read the resulting alpha here directly.
  RecordingVisualElement m_element;
};

TEST_F(FadeAnimatorTest, FadeInStepsByIntervalTimesMaxOverDurationAndEnds) {
  CStdControl* control = MakeFading(300, 0);
  control->Show(1);
  ASSERT_NE(control->GetFadeAnimator(), nullptr);
  // 30 x 255 / 300 is 25.5, cut to 25. Ten ticks therefore reach only 250, and the eleventh is
  // capped at 255 instead of going to 275.
  EXPECT_EQ(control->GetFadeAnimator()->GetStep(), 25);
  EXPECT_EQ(m_element.alpha, 0);
  EXPECT_EQ(m_element.IsShown(), 1);
  std::vector<int> alphas;
  // Cleared after Show so that the one key expected below comes from the ticks alone.
  m_manager.eventCalls.clear();
  for (int tick = 0; tick < 12; ++tick) {
    m_clock.Tick();
    alphas.push_back(m_element.alpha);
  }
  EXPECT_EQ(alphas, (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255, 255}));
  EXPECT_EQ(EventKeys(), (std::vector<int>{0x300016}));
  EXPECT_TRUE(m_clock.listeners.empty());
  EXPECT_EQ(m_audio.calls.back(), "PlaySound(" + std::to_string(control->GetControlID()) + ",27)");
}

TEST_F(FadeAnimatorTest, FadeOutEndsHiddenWithWindowHiddenAtAlphaZero) {
  CStdControl* control = MakeFading(0, 90);
  RecordingWindowObject window;
  control->Init(control, &window, nullptr);
  control->Show(1);
  // Cleared before Show(0), so the event of the hide request counts as well as the one that ends
  // the fade.
  m_manager.eventCalls.clear();
  window.showCodes.clear();
  control->Show(0);
  // 30 x 255 / 90 is 85, negative for a fade out: three ticks take 255 to 0, well within the 300
  // ms run.
  EXPECT_EQ(control->GetFadeAnimator()->GetStep(), -85);
  m_clock.RunFor(300);
  EXPECT_EQ(m_element.IsShown(), 0);
  EXPECT_EQ(EventKeys(), (std::vector<int>{0x300013, 0x300017}));
  EXPECT_NE(std::find(window.showCodes.begin(), window.showCodes.end(), 0), window.showCodes.end());
}

TEST_F(FadeAnimatorTest, LongFadeStillMovesAndEnds) {
  // 30 x 255 / 9000 is 0 in integers; the fade moves by one per tick instead of never ending.
  CStdControl* control = MakeFading(9000, 0);
  control->Show(1);
  EXPECT_EQ(control->GetFadeAnimator()->GetStep(), 1);
  m_clock.RunFor(30 * 256);
  EXPECT_EQ(m_element.alpha, 255);
  EXPECT_EQ(control->GetFadeAnimator()->IsRunning(), false);
}

TEST_F(FadeAnimatorTest, MaximumAlphaBoundsTheFade) {
  CStdControl* control = MakeFading(300, 0, 100);
  control->Show(1);
  // The step scales with the maximum too: 30 x 100 / 300 is 10. Ten ticks reach 100, and the two
  // spare ones must not pass it.
  EXPECT_EQ(control->GetFadeAnimator()->GetStep(), 10);
  m_clock.RunFor(30 * 12);
  EXPECT_EQ(m_element.alpha, 100);
}

TEST_F(FadeAnimatorTest, WithoutClockShowAndHideAreImmediate) {
  // Both fade times are non-zero below, so only the absent clock can explain the immediate change.
  m_scene.clock = nullptr;
  CStdControl* control = MakeFading(300, 300);
  control->Show(1);
  EXPECT_EQ(m_element.IsShown(), 1);
  EXPECT_EQ(m_element.alpha, 255);
  control->Show(0);
  EXPECT_EQ(m_element.IsShown(), 0);
}

TEST_F(FadeAnimatorTest, DisabledFadeShowsAtOnce) {
  CStdControl* control = MakeFading(300, 0);
  control->DisableFadeEffect(1);
  control->Show(1);
  EXPECT_EQ(m_element.IsShown(), 1);
  EXPECT_TRUE(m_clock.listeners.empty());
}

TEST_F(FadeAnimatorTest, WithoutElementHostFadesAreSkipped) {
  CStdControl* control = MakeFading(300, 0);
  control->SetScene(&m_scene, nullptr);
  control->Show(1);
  EXPECT_TRUE(m_clock.listeners.empty());
  EXPECT_EQ(control->GetFadeAnimator(), nullptr);
}

TEST_F(FadeAnimatorTest, DestroyDuringFadeLeavesTheClock) {
  CStdControl* control = MakeFading(300, 0);
  control->Show(1);
  // Without a fade under way, the empty list expected after Destroy would prove nothing.
  ASSERT_FALSE(m_clock.listeners.empty());
  control->Destroy();
  EXPECT_TRUE(m_clock.listeners.empty());
}

}  // namespace
}  // namespace OrvicTest
