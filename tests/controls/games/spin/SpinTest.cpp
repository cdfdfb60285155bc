// The spin motion control: the profile a Play plans, the timeline on the UI clock with its two
// hook-only events, Stop during the full-speed and the slow-down phase, the rotated image with
// its coarse and fine angle steps, the frames of a multi-frame image, "ActionPlay", the node that
// lets the mouse through, and bad input (times and speeds at 0 or below or not finite, long
// image texts, an image without frames, no clock, a release while spinning).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/CoreElementLookup.h"
#include "controls/games/countdown/TimeKeeperFixture.h"
#include "controls/games/spin/CTSpinCtrl.h"
#include "controls/games/spin/SpinKeys.h"
#include "controls/games/spin/SpinMotion.h"
#include "orvic/ISpin.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingPixelElement.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// ---- The profile ----

TEST(SpinProfile, TheDefaultsPlanNineteenTurnsAndStopAtTheTarget) {
  // A fresh SpinMotion speeds up to 720 degrees per second in 3 s, at 240 per second squared, and
  // slows down in the same time. Each ramp covers 720 * 3 / 2 = 1080 degrees and the default 6 s
  // at full speed add 4320, which makes 6480.
  SpinMotion motion;
  ASSERT_TRUE(motion.ComputeProfile());
  EXPECT_EQ(motion.acceleration, 240.0f);
  EXPECT_EQ(motion.deceleration, 240.0f);
  EXPECT_EQ(motion.accelDistance, 1080.0f);
  EXPECT_EQ(motion.decelDistance, 1080.0f);
  // 6480 degrees are 18 whole turns; the plan goes one turn further and adds the target angle: 19
  // * 360 + 180 = 7020. The ramps keep their lengths, so the full-speed phase takes up the
  // difference: (7020 - 2160) / 720 = 6.75 s.
  EXPECT_EQ(motion.avTime, 6.75f) << "planned 6480 degrees: 19 turns, target 7020";
  EXPECT_EQ(motion.turnTime, 0.5f);
  EXPECT_EQ(motion.accelDistance + motion.maxV * motion.avTime + motion.decelDistance, 7020.0f);
  // A second plan starts from the adjusted full-speed time: 20 turns, half a second longer.
  ASSERT_TRUE(motion.ComputeProfile());
  // ComputeProfile writes its result back into avTime, so calling it again changes the plan: 7020
  // degrees are 19.5 turns, which become 20 * 360 + 180 = 7380, and (7380 - 2160) / 720 = 7.25 s.
  EXPECT_EQ(motion.avTime, 7.25f);
  EXPECT_EQ(motion.accelDistance + motion.maxV * motion.avTime + motion.decelDistance, 7380.0f);
}

// Each case spoils one field of an otherwise default motion, so a refusal can only come from that
// field. NaN needs its own cases because every ordered comparison with it is false, so a test for
// "0 or below" does not catch it.
TEST(SpinProfile, TimesAndSpeedsThatWouldNeverEndPlanNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    // A pointer to member lets one table name the field to spoil; the loop applies it with
    // motion.*c.field.
    float SpinMotion::*field;
    float value;
  } cases[] = {{"AddTime 0", &SpinMotion::addTime, 0.0f},   {"AddTime -1", &SpinMotion::addTime, -1.0f},
               {"SubTime 0", &SpinMotion::subTime, 0.0f},   {"SubTime -3", &SpinMotion::subTime, -3.0f},
               {"MaxV 0", &SpinMotion::maxV, 0.0f},         {"MaxV -720", &SpinMotion::maxV, -720.0f},
               {"MaxV NaN", &SpinMotion::maxV, nan},        {"AddTime inf", &SpinMotion::addTime, inf},
               {"AvTime NaN", &SpinMotion::avTime, nan},    {"TargetS inf", &SpinMotion::targetS, inf},
               {"AddTime tiny", &SpinMotion::addTime, 1e-40f}};
  for (const auto& c : cases) {
    SpinMotion motion;
    motion.*c.field = c.value;
    // A refused plan must leave the derived values untouched at 0, not half computed. The tiny
    // AddTime is positive and finite, but 720 / 1e-40 is beyond the largest float (about 3.4e38),
    // so the acceleration would be infinite.
    EXPECT_FALSE(motion.ComputeProfile()) << c.what;
    EXPECT_EQ(motion.acceleration, 0.0f) << c.what;
    EXPECT_EQ(motion.turnTime, 0.0f) << c.what;
  }
}

// ---- The control ----

// An image file element of frameCount frames and the size the test gives: records the paths
// it loads, the rotation bags it is given and (through its base) the frames it shows.
class RecordingSpinImage final : public RecordingPixelElement {
 public:
  struct Rotation {
    int on = 0;
    int centerX = 0;
    int centerY = 0;
    float angle = 0.0f;
  };
  BOOL LoadImage(const wchar_t* path) override {
    loadedPaths.push_back(path != nullptr ? path : L"");
    return 1;
  }
  // The values are copied out during the call, so the record does not depend on what happens to
  // the bag afterwards. A key that is absent is recorded as 0, the same as one set to 0.
  BOOL LoadFromPropertySet(IPropertySet* set) override {
    rotations.push_back(Rotation{set->GetInt(kPropRotationOn, 0), set->GetInt(kPropRotationCenterX, 0),
                                 set->GetInt(kPropRotationCenterY, 0), set->GetFloat(kPropRotationAngle, 0)});
    return 0;
  }
  int GetFrameCount() override { return frameCount; }
  void DisablePlay() override { ++playsDisabled; }
  // An owner that arrives before the first DisablePlay sets the flag for good, so a test can check
  // the order of the two calls at its end. A null owner does not count.
  void SetOwner(ISceneBase* owner, IElementHost* host) override {
    if (owner != nullptr && playsDisabled == 0) ownedWhilePlayable = true;
    element.SetOwner(owner, host);
  }

  int frameCount = 1;
  int playsDisabled = 0;
  bool ownedWhilePlayable = false;
  std::vector<std::wstring> loadedPaths;
  std::vector<Rotation> rotations;
};

// Puts one spin control into a 200 x 100 root, with recording images, a hook that hears its events
// and a UI clock that moves only when the test ticks it.
class SpinTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_recordingImages = true;
    // Answers requests for an image file element only; null is returned for other ids.
    // m_imageFrames is read when the element is made, so a test must set it before MakeSpin.
    m_extraRoute = [this](std::uint32_t id) -> IComponent* {
      if (id != kImageFileElementId) return nullptr;
      // A deque keeps its elements in place when it grows at the end, so pointers handed out
      // earlier stay valid; a vector would move them.
      RecordingSpinImage& image = m_images.emplace_back();
      image.frameCount = m_imageFrames;
      // The odd width makes the rounding of the centre visible: 41 / 2 = 20.5 must come out as 21.
      image.element.width = 41;
      image.element.height = 30;
      return &image;
    };
    m_pLibrary = &m_clockLibrary;
    m_root = MakeRoot({{L"Width", L"200"}, {L"Height", L"100"}});
    ASSERT_NE(m_root, 0);
    // Cleared after the root is made, so that a test finds only the script calls of its own spin.
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    // A test may have removed the control itself, so the hook is taken off only while the manager
    // still knows the control.
    if (m_spin != 0 && m_manager->GetControl(m_spin) != nullptr) m_manager->RemoveControlHook(m_spin, &m_hook);
    ControlLayoutTest::TearDown();
    DefaultRecordingScriptHost().ClearRecords();
  }

  int MakeSpin(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"10"}, {L"Width", L"60"}, {L"Height", L"60"}, {L"Image", L"wheel.png"}};
    // The extra texts follow the defaults, and a name given twice takes the later text: a test
    // that passes its own Image replaces wheel.png.
    texts.insert(texts.end(), more.begin(), more.end());
    m_spin = CreateControl(kSpinCtrlId, L"Wheel", Control(m_root), texts);
    if (m_spin != 0) {
      // The hook is added only once the control exists, so it hears nothing that happens during
      // creation, such as a play started by ActionPlay in the layout.
      EXPECT_NE(m_manager->AddControlHook(m_spin, &m_hook, 0), 0);
    }
    return m_spin;
  }
  CTSpinCtrl* Ctrl() { return CoreOf<CTSpinCtrl>(m_spin); }
  ISpin* Spin() { return dynamic_cast<ISpin*>(Control(m_spin)); }
  const SpinMotion& Motion() { return Ctrl()->GetMotion(); }
  RecordingSpinImage& Image() { return m_images.back(); }
  // Ticks of 30 ms until ms have passed since the last Play (the test's Play is at time m_start).
  void TickTo(DWORD ms) {
    while (plat::GetTickCount() - m_start + 30 <= ms) Tick();
  }
  // The platform time moves first, so the listeners already see the new time when the clock ticks.
  void Tick() {
    m_driver.advance(30);
    m_clockLibrary.clock.Tick();
  }
  // Sets the zero point for TickTo and Elapsed. A play started through ActionPlay leaves m_start
  // alone, so those two would then measure from an older time.
  void Play() {
    m_start = plat::GetTickCount();
    Spin()->Play();
  }
  DWORD Elapsed() { return plat::GetTickCount() - m_start; }
  std::vector<int> HeardEvents() {
    std::vector<int> keys;
    for (const auto& [id, key] : m_hook.heard) keys.push_back(key);
    return keys;
  }
  // Returns whether the message was taken; the message's own result is dropped.
  LRESULT Dispatch(UINT message) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, 0, 0, &result, m_spin);
  }

  static constexpr int kSlowDown = static_cast<int>(kSpinSlowDownEvent);
  static constexpr int kStopped = static_cast<int>(kSpinStoppedEvent);
  TimeKeeperLibrary m_clockLibrary;
  RecordingControlHook m_hook{"spin"};
  std::deque<RecordingSpinImage> m_images;
  int m_imageFrames = 12;
  int m_root = 0;
  int m_spin = 0;
  DWORD m_start = 0;
};

TEST_F(SpinTest, TheDefaultSpinSlowsDownAfterNineSeventyFiveAndStopsAtTwelveSeventyFive) {
  ASSERT_NE(MakeSpin(), 0);
  EXPECT_FALSE(Ctrl()->IsListening()) << "idle until played";
  Play();
  EXPECT_TRUE(Ctrl()->IsListening());
  EXPECT_EQ(m_clockLibrary.asked, std::vector<int>{1}) << "the clock of control 1's scene";
  EXPECT_EQ(Motion().avTime, 6.75f);
  TickTo(3000);
  EXPECT_EQ(Motion().speed, 720.0f);
  // Here position is the whole distance, 1080 degrees or three turns. At the stop it is 180, which
  // is 7020 less 19 turns.
  EXPECT_EQ(Motion().position, 1080.0f);
  TickTo(9720);
  EXPECT_TRUE(HeardEvents().empty());
  Tick();
  // Both phase ends fall exactly on a tick: 3 + 6.75 = 9.75 s is 325 ticks of 30 ms, and 12.75 s
  // is 425.
  EXPECT_EQ(Elapsed(), 9750u);
  EXPECT_EQ(HeardEvents(), std::vector<int>{kSlowDown});
  TickTo(12720);
  EXPECT_TRUE(Ctrl()->IsListening());
  EXPECT_EQ(HeardEvents(), std::vector<int>{kSlowDown});
  Tick();
  EXPECT_EQ(HeardEvents(), (std::vector<int>{kSlowDown, kStopped}));
  EXPECT_EQ(m_hook.heard.back().first, m_spin);
  EXPECT_EQ(Motion().position, 180.0f);
  EXPECT_FALSE(Ctrl()->IsListening());
  EXPECT_TRUE(m_clockLibrary.clock.listeners.empty()) << "the control left the clock";
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty()) << "no script handler";
  // Twelve frames: 180 degrees is frame 6; a frame is shown only when it changes.
  ASSERT_FALSE(Image().frames.empty());
  EXPECT_EQ(Image().frames.back(), 6);
  // No two neighbouring entries are equal, which is how a repeated frame would show.
  EXPECT_EQ(std::adjacent_find(Image().frames.begin(), Image().frames.end()), Image().frames.end());
  Tick();
  EXPECT_EQ(HeardEvents().size(), 2u);
}

TEST_F(SpinTest, StopShortensTheFullSpeedPhaseToLessThanOneTurnAndStillStopsAtTheTarget) {
  ASSERT_NE(MakeSpin(), 0);
  Play();
  TickTo(3990);
  Spin()->Stop();
  // Stop only records the request; the timeline is shortened at the next tick.
  EXPECT_EQ(Motion().avTime, 6.75f);
  Tick();
  // At 4.02 s the wheel has had 1.02 s at full speed. Whole turns of 0.5 s are cut while the phase
  // still reaches past that: 6.75 - 11 * 0.5 = 1.25, and a twelfth cut would give 0.75. Cutting
  // whole turns keeps the end angle: 3060 = 8 * 360 + 180.
  EXPECT_EQ(Motion().avTime, 1.25f) << "eleven cuts of half a second";
  EXPECT_EQ(Motion().accelDistance + Motion().maxV * Motion().avTime + Motion().decelDistance, 3060.0f);
  TickTo(4230);
  EXPECT_TRUE(HeardEvents().empty());
  Tick();
  EXPECT_EQ(HeardEvents(), std::vector<int>{kSlowDown}) << "the slowing down starts at 4.25 s";
  TickTo(7230);
  EXPECT_TRUE(Ctrl()->IsListening());
  Tick();
  EXPECT_EQ(HeardEvents(), (std::vector<int>{kSlowDown, kStopped})) << "and ends at 7.25 s";
  EXPECT_EQ(Motion().position, 180.0f);

  // A second Play plans from 1.25 s: 9 turns, 1.75 s at full speed, slowing down from 4.75 s.
  // A Stop during the slowing down announces it once more.
  m_hook.heard.clear();
  Play();
  // The shortened 1.25 s is the starting point: 3060 degrees are 8.5 turns, so the plan is 9 * 360
  // + 180 = 3420, and (3420 - 2160) / 720 = 1.75 s.
  EXPECT_EQ(Motion().avTime, 1.75f);
  TickTo(5010);
  EXPECT_EQ(HeardEvents(), std::vector<int>{kSlowDown});
  Spin()->Stop();
  Tick();
  EXPECT_EQ(HeardEvents(), (std::vector<int>{kSlowDown, kSlowDown}));
  // The late Stop does not move the end: 3 + 1.75 + 3 = 7.75 s, first reached by the tick at 7.77
  // s.
  TickTo(7800);
  EXPECT_EQ(HeardEvents(), (std::vector<int>{kSlowDown, kSlowDown, kStopped}));
}

TEST_F(SpinTest, ASingleFrameImageTurnsAboutItsCentreInFineThenCoarseSteps) {
  m_imageFrames = 1;
  ASSERT_NE(MakeSpin(), 0);
  EXPECT_EQ(Ctrl()->GetCenter().x, 21) << "half of 41, rounded up";
  EXPECT_EQ(Ctrl()->GetCenter().y, 15);
  EXPECT_GE(Image().playsDisabled, 2) << "at construction and before the load";
  EXPECT_FALSE(Image().ownedWhilePlayable);
  Play();
  // While speeding up, the angle is 240 / 2 * t * t, so 0.03 s gives 0.108 degrees. The first tick
  // sets a rotation even though its whole degree is 0.
  Tick();  // 0.03 s: 0.1 degrees
  ASSERT_EQ(Image().rotations.size(), 1u);
  const auto& first = Image().rotations[0];
  EXPECT_EQ(first.on, 1);
  EXPECT_EQ(first.centerX, 21);
  EXPECT_EQ(first.centerY, 15);
  EXPECT_EQ(first.angle, 0.0f);
  Tick();  // 0.06 s: 0.4 degrees, the same whole degree
  Tick();  // 0.09 s: 0.97
  EXPECT_EQ(Image().rotations.size(), 1u) << "the image is touched only for a new whole degree";
  Tick();  // 0.12 s: 1.7
  ASSERT_EQ(Image().rotations.size(), 2u);
  EXPECT_EQ(Image().rotations[1].angle, 1.0f) << "below 121 degrees per second: 1-degree steps";
  TickTo(6000);
  // At least one rotation was recorded by now, so the loop may look at entry i - 1. A tick at full
  // speed turns 720 * 0.03 = 21.6 degrees, more than one 5-degree step, so neighbouring angles
  // must differ.
  const std::size_t fastFrom = Image().rotations.size();
  TickTo(6600);
  ASSERT_GT(Image().rotations.size(), fastFrom);
  for (std::size_t i = fastFrom; i < Image().rotations.size(); ++i) {
    EXPECT_EQ(std::fmod(Image().rotations[i].angle, 5.0f), 0.0f) << "at 720 degrees per second: 5-degree steps";
    EXPECT_NE(Image().rotations[i].angle, Image().rotations[i - 1].angle);
  }
  TickTo(12750);
  EXPECT_EQ(Image().rotations.back().angle, 180.0f);
  EXPECT_TRUE(Image().frames.empty()) << "a single frame is turned, never switched";
}

TEST_F(SpinTest, ActionPlayPlaysOrStopsAndTheImageIsDrawnWhereTheSceneShowsIt) {
  ASSERT_NE(MakeSpin({{L"ActionPlay", L"true"}, {L"MaxV", L"360"}, {L"TargetS", L"90"}}), 0);
  EXPECT_TRUE(Ctrl()->IsListening()) << "played from the layout";
  EXPECT_EQ(Motion().maxV, 360.0f);
  EXPECT_EQ(Motion().stopRequested, 0);
  EXPECT_TRUE(CoreHoldsElement(Ctrl(), Ctrl()->GetImage())) << "the image is the control's element";
  CPropertySetHolder set;
  set->SetInt(kPropSpinActionPlay, 0);
  Control(m_spin)->SetProperty(set.Get());
  EXPECT_EQ(Motion().stopRequested, 1);
  EXPECT_TRUE(Ctrl()->IsListening()) << "a stop lets the wheel run out";
  // Emptied first, so that the ActionPlay of 0 and the new values do not mix. The times and the
  // play travel in one bag, and AvTime is not compared afterwards because planning changes it.
  set->Clear();
  set->SetFloat(kPropSpinAddTime, 1.5f);
  set->SetFloat(kPropSpinSubTime, 2.5f);
  set->SetFloat(kPropSpinAvTime, 4.0f);
  set->SetInt(kPropSpinActionPlay, 1);
  Control(m_spin)->SetProperty(set.Get());
  EXPECT_EQ(Motion().addTime, 1.5f);
  EXPECT_EQ(Motion().subTime, 2.5f);
  EXPECT_EQ(Motion().stopRequested, 0);

  RecordingCanvas canvas{0};
  // The image is drawn at the point passed to Draw; the control's own offset of 10, 10 is not
  // added again.
  Control(m_spin)->Draw(&canvas, 5, 7);
  ASSERT_FALSE(Image().element.dirtyDraws.empty());
  EXPECT_EQ(Image().element.dirtyDraws.back().x, 5);
  EXPECT_EQ(Image().element.dirtyDraws.back().y, 7);
}

TEST_F(SpinTest, ItsNodeLetsTheMouseThroughFromCreationAndItTakesEveryMessage) {
  ASSERT_NE(MakeSpin(), 0);
  // Making the control is not enough: the node lets the mouse through only after WM_CREATE has
  // been dispatched.
  EXPECT_EQ(m_tree->GetNodeHitTransparent(m_spin), 0);
  EXPECT_NE(Dispatch(plat::WM_CREATE), 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(m_spin), 1);
  for (UINT message : {plat::WM_MOUSEMOVE, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::WM_KEYDOWN})
    EXPECT_NE(Dispatch(message), 0) << message;
}

TEST_F(SpinTest, APlayThatWouldNeverEndStartsNothing) {
  for (const auto& [name, text] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
           {L"AddTime", L"0"}, {L"SubTime", L"-1"}, {L"MaxV", L"0"}, {L"MaxV", L"-720"}}) {
    ASSERT_NE(MakeSpin({{name, text}, {L"ActionPlay", L"true"}}), 0);
    EXPECT_FALSE(Ctrl()->IsListening()) << name;
    // The library lives for the whole test, so an empty list also covers the earlier rounds of the
    // loop.
    EXPECT_TRUE(m_clockLibrary.asked.empty()) << name << ": nothing registered";
    EXPECT_EQ(Motion().avTime, 6.0f) << name << ": nothing planned";
    m_manager->RemoveControl(m_spin);
    m_made.pop_back();
  }
  // A running spin goes on when a later Play is refused.
  ASSERT_NE(MakeSpin(), 0);
  Play();
  CPropertySetHolder set;
  set->SetFloat(kPropSpinMaxV, 0.0f);
  set->SetInt(kPropSpinActionPlay, 1);
  Control(m_spin)->SetProperty(set.Get());
  EXPECT_TRUE(Ctrl()->IsListening());
  // A repeated plan would have given 7.25 s, so 6.75 shows that the refused Play left the running
  // one alone.
  EXPECT_EQ(Motion().avTime, 6.75f);
}

TEST_F(SpinTest, LongImageTextsAreNotReadAndAnImageWithoutFramesStillSpins) {
  // These two lengths lie on either side of the limit: kSpinImageChars characters are still read,
  // one more is not.
  const std::wstring longest(kSpinImageChars, L'a');
  const std::wstring tooLong(kSpinImageChars + 1, L'b');
  m_imageFrames = 0;
  ASSERT_NE(MakeSpin({{L"Image", tooLong.c_str()}}), 0);
  EXPECT_TRUE(Image().loadedPaths.empty());
  CPropertySetHolder set;
  set->SetString(kPropSpinImage, longest.c_str());
  Control(m_spin)->SetProperty(set.Get());
  EXPECT_EQ(Image().loadedPaths, std::vector<std::wstring>{longest});
  EXPECT_EQ(Ctrl()->GetFrameCount(), 0);

  Play();
  TickTo(12750);
  // The timeline does not depend on the image: both events arrive by the usual 12.75 s, while the
  // image is neither turned nor switched.
  EXPECT_EQ(HeardEvents(), (std::vector<int>{kSlowDown, kStopped}));
  EXPECT_TRUE(Image().rotations.empty());
  EXPECT_TRUE(Image().frames.empty());
}

TEST_F(SpinTest, WithoutAClockPlayWaitsAndAReleaseLeavesTheClock) {
  m_clockLibrary.hasClock = false;
  ASSERT_NE(MakeSpin(), 0);
  Play();
  EXPECT_FALSE(Ctrl()->IsListening());
  m_clockLibrary.hasClock = true;
  Play();
  EXPECT_TRUE(Ctrl()->IsListening()) << "the next Play finds the clock";
  ASSERT_EQ(m_clockLibrary.clock.listeners.size(), 1u);
  Play();
  EXPECT_EQ(m_clockLibrary.clock.listeners.size(), 1u) << "listening once";

  // The control is released in mid-spin, with the hook taken off first. Setting m_spin to 0 then
  // keeps TearDown from looking for it.
  m_manager->RemoveControlHook(m_spin, &m_hook);
  m_manager->RemoveControl(m_spin);
  m_made.pop_back();
  m_spin = 0;
  EXPECT_TRUE(m_clockLibrary.clock.listeners.empty());
  // The clock runs on after the release, with nobody left to call.
  Tick();
}

}  // namespace
}  // namespace OrvicTest
