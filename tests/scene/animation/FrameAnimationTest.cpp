// The frame animation element: stepping on the scene's UI clock by the nominal interval, the
// frame and loop script events, stopping on the stop frame with the stop notice, hiding while
// stopped, restarting, freezing, and the records it draws and collects.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FrameAnimationTestBase.h"
#include "orvic/IImageEngine.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/painting/PaintRecordList.h"
#include "support/RecordingCanvas.h"

using namespace Orvic;

namespace {

using OrvicTest::Description;
using OrvicTest::Settings;
using Values = std::vector<std::vector<std::int64_t>>;

// Keeps the key-4 value of every stop notice.
class RecordingStopListener final : public IAnimationStopListener {
 public:
  void OnAnimationStopped(IPropertySet* bag) override {
    // The value -1 records a notice that came without a bag or without key 4, so comparing the
    // whole list catches a malformed notice as well as a missing or repeated one.
    stops.push_back(bag != nullptr && bag->HasInt(4) != 0 ? bag->GetInt(4, 0) : -1);
  }
  std::vector<int> stops;
};

// The images are registered before any description is loaded, because the reader asks the image
// factory for them by path while loading. Their sizes differ, so a size or an image tells which
// frame is meant: 30 x 20 is frame 0.
class FrameAnimationTest : public OrvicTest::FrameAnimationTestBase {
 protected:
  void SetUp() override {
    FrameAnimationTestBase::SetUp();
    AddFrameImage("anim", "a.png", 30, 20);
    AddFrameImage("anim", "b.png", 40, 10);
    AddFrameImage("anim", "c.png", 8, 8);
  }
  // A three-frame animation (a, b, c with the given times) with settings, loaded through the
  // loader and put into the scene.
  CFrameAnimation* Playing(const std::vector<std::pair<std::string, std::string>>& settings = {},
                           const std::string& times = "0,0,0") {
    // The string must hold two commas. "100,0,0" gives t0 "100" and rest "0,0", which splits into
    // "0" and "0". Without a comma, find answers npos and npos + 1 wraps to 0, so a plain "5"
    // would give all three frames the time 5.
    const std::string t0 = times.substr(0, times.find(','));
    const std::string rest = times.substr(times.find(',') + 1);
    const std::string t1 = rest.substr(0, rest.find(','));
    const std::string t2 = rest.substr(rest.find(',') + 1);
    const std::string frames = "<F Source=\"a.png\" Time=\"" + t0 + "\"/>\n<F Source=\"b.png\" Time=\"" + t1 +
                               "\"/>\n<F Source=\"c.png\" Time=\"" + t2 + "\"/>\n";
    // The description lies in the same folder the images were registered under, so the relative
    // sources resolve to them. Every call writes the same file again. The base class keeps the
    // element and releases it in TearDown unless the test calls Forget.
    CFrameAnimation* element = LoadAnimation(
        WriteDescription("anim/hero.qmr", Description(frames, settings.empty() ? "" : Settings(settings))));
    // Attaching hands over the script core before the owner. Once it has its owner the element
    // listens to m_clock, so it comes back already playing from frame 0.
    Attach(element);
    return element;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) m_clock.Tick();
  }

  OrvicTest::RecordingCanvas m_canvas{1};
  RecordingStopListener m_listener;
};

// With 30 ms per tick, frame 0 has gathered 30, 60 and 90 ms after three ticks and 120 ms after
// the fourth, which passes its 100. No real time is involved: the clock's interval is what counts.
TEST_F(FrameAnimationTest, EachTickAddsTheNominalIntervalToTheFramesTime) {
  CFrameAnimation* element = Playing({}, "100,0,0");
  ASSERT_TRUE(element->IsSubscribed());
  Ticks(3);
  EXPECT_EQ(element->GetCurrentFrame(), 0) << "90 ms of 100";
  Ticks(1);
  EXPECT_EQ(element->GetCurrentFrame(), 1) << "the 4th tick of a 30 ms clock";
  Ticks(1);
  EXPECT_EQ(element->GetCurrentFrame(), 2) << "a frame of time 0 advances on every tick";
  // A changed interval applies from the next tick. The first of the two ticks takes frame 2 back
  // to frame 0, and the second adds 100 ms to frame 0, which is enough for a time of 100: reaching
  // the time steps, it need not be passed.
  m_clock.interval = 100;
  Ticks(2);
  EXPECT_EQ(element->GetCurrentFrame(), 1);
  // The steps were 0 to 1, 1 to 2, 2 to 0 and 0 to 1. The three ticks that only gathered time
  // invalidated nothing.
  EXPECT_EQ(m_host.invalidated.size(), 4U) << "one invalidation per step";
}

TEST_F(FrameAnimationTest, FrameAndLoopEventsFollowThePassesAndTheStop) {
  CFrameAnimation* element =
      Playing({{"Loop", "2"}, {"StopAt", "1"}, {"FrameEvent", "OnFrame"}, {"LoopEvent", "OnLoop"}});
  // Playing has already started the element. This call restarts it at frame 0 and brings the
  // listener in, so the next three ticks are exactly the first of two passes.
  element->Play(2, &m_listener);
  Ticks(3);
  // The second value is the pass and the third the frame just left, both counted from 1. The third
  // tick therefore reports frame 3 while GetCurrentFrame already answers 0.
  EXPECT_EQ(m_core.ValuesOf("OnFrame"), (Values{{-1, 1, 1}, {-1, 1, 2}, {-1, 1, 3}}));
  // The second value is 0 while more passes follow and 1 on the last one, and the third is the
  // pass just ended. On the last pass the fourth value equals the frame stopped on, here 1.
  EXPECT_EQ(m_core.ValuesOf("OnLoop"), (Values{{-1, 0, 1, 3}}));
  EXPECT_EQ(element->GetCurrentFrame(), 0);
  Ticks(3);
  EXPECT_EQ(m_core.ValuesOf("OnFrame").back(), (std::vector<std::int64_t>{-1, 2, 3}));
  EXPECT_EQ(m_core.ValuesOf("OnLoop"), (Values{{-1, 0, 1, 3}, {-1, 1, 2, 1}}));
  EXPECT_EQ(element->GetState(), Orvic::kAnimationStopped);
  EXPECT_EQ(element->GetCurrentFrame(), 1) << "the stop frame";
  // Comparing with a list of one element checks that the stop was reported exactly once, and not
  // after the first pass.
  EXPECT_EQ(m_listener.stops, std::vector<int>{static_cast<int>(kAnimationStoppedEvent)});
  for (const auto& call : m_core.scriptCalls) {
    EXPECT_EQ(call.objectType, "Orvic::IUILib");
    // A loop event carries one value more than a frame event, and its signature is one letter
    // longer.
    EXPECT_EQ(call.signature, call.name == "OnFrame" ? "oiii" : "oibii");
  }
  const auto calls = m_core.scriptCalls.size();
  Ticks(5);
  EXPECT_EQ(m_core.scriptCalls.size(), calls) << "a stopped animation does not step";
}

// Three frames of time 0 make one pass every three ticks, so 300 ticks give 100 loop events and
// the element still plays.
TEST_F(FrameAnimationTest, TheLoopSettingStopsAfterItsPassesAndItsAbsencePlaysForEver) {
  CFrameAnimation* endless = Playing({{"LoopEvent", "OnLoop"}});
  Ticks(300);
  EXPECT_EQ(endless->GetState(), Orvic::kAnimationPlaying);
  EXPECT_EQ(m_core.ValuesOf("OnLoop").size(), 100U);
  // Both elements share the clock and the recording core. The first one is frozen before the calls
  // are cleared, or its loop events would mix with those of the second and back() could belong to
  // either.
  endless->DisablePlay();
  m_core.scriptCalls.clear();
  CFrameAnimation* once = Playing({{"Loop", "0"}, {"LoopEvent", "OnLoop"}});
  Ticks(3);
  EXPECT_EQ(once->GetState(), Orvic::kAnimationStopped) << "0 gives one pass";
  EXPECT_EQ(m_core.ValuesOf("OnLoop").back(), (std::vector<std::int64_t>{-1, 1, 1, 0}));
}

// Frame 7 does not exist among three frames. The pass still runs to its end, showing frame 2 after
// two ticks, and the third tick stops on frame 0. GetStopAt then answers 0 as well, not the 7 from
// the settings.
TEST_F(FrameAnimationTest, AStopFrameBeyondTheFramesStopsOnFrameZero) {
  CFrameAnimation* element = Playing({{"Loop", "1"}, {"StopAt", "7"}});
  Ticks(2);
  EXPECT_EQ(element->GetCurrentFrame(), 2);
  Ticks(1);
  EXPECT_EQ(element->GetState(), Orvic::kAnimationStopped);
  EXPECT_EQ(element->GetCurrentFrame(), 0);
  EXPECT_EQ(element->GetStopAt(), 0U);
}

TEST_F(FrameAnimationTest, SetCurrentFrameStopsAndPlayOrBecomingShownRestartsFromFrameZero) {
  CFrameAnimation* element = Playing({{"StopAt", "2"}});
  Ticks(1);
  // SetCurrentFrame answers the frame shown before the call: 1 after one tick here, and 0 on the
  // next call because the index 5 fell back to frame 0.
  EXPECT_EQ(element->SetCurrentFrame(5), 1);
  EXPECT_EQ(element->GetState(), Orvic::kAnimationStopped);
  EXPECT_EQ(element->GetCurrentFrame(), 0) << "out of range shows frame 0";
  EXPECT_EQ(element->SetCurrentFrame(2), 0);
  EXPECT_EQ(element->GetCurrentFrame(), 2);
  element->Play(kPlayForever, nullptr);
  EXPECT_EQ(element->GetState(), Orvic::kAnimationPlaying);
  EXPECT_EQ(element->GetCurrentFrame(), 0);
  EXPECT_EQ(element->GetLoopCount(), Orvic::kEndlessLoops);
  // Two ticks move the animation off frame 0, so that the restart below can be told from an
  // animation that was left where it stood.
  Ticks(2);
  // An explicit Stop comes before hiding to show that becoming visible starts even an animation
  // that was stopped on purpose. Hiding alone leaves the state as it is.
  element->Stop();
  element->SetVisible(0);
  EXPECT_EQ(element->GetState(), Orvic::kAnimationStopped);
  element->SetVisible(1);
  EXPECT_EQ(element->GetState(), Orvic::kAnimationPlaying);
  EXPECT_EQ(element->GetCurrentFrame(), 0);
  EXPECT_EQ(element->IsShown(), 1);
}

// Freezing does not unsubscribe: the clock keeps calling the element, which ignores the ticks. A
// frozen element must therefore still leave the clock when it is released or moved.
TEST_F(FrameAnimationTest, DisablePlayFreezesTheFrameWhileStillSubscribed) {
  CFrameAnimation* element = Playing();
  Ticks(1);
  element->DisablePlay();
  Ticks(4);
  EXPECT_EQ(element->GetCurrentFrame(), 1);
  EXPECT_TRUE(element->IsSubscribed());
  EXPECT_EQ(m_clock.listeners.size(), 1U);
}

TEST_F(FrameAnimationTest, ItAnswersAsAnElementWithoutImageOperations) {
  CFrameAnimation* element = Playing();
  EXPECT_EQ(element->GetVersion(), 0);
  EXPECT_EQ(element->GetComponentId(), Orvic::kFrameAnimationId);
  // GetFrameCount belongs to the general element interface and answers 0 here. Code that needs the
  // real number of frames has to use GetFrames.
  EXPECT_EQ(element->GetFrameCount(), 0) << "whatever its frame list holds";
  EXPECT_EQ(element->LoadImage(L"a.png"), 0);
  EXPECT_EQ(element->GetRegion(), nullptr);
  EXPECT_EQ(element->IsTransparentAt(1, 1), 0);
  EXPECT_EQ(element->GetWidth(), 30);
  EXPECT_EQ(element->GetHeight(), 20);
  // The element takes its size from the first frame, 30 x 20. The right edge is exclusive, so x =
  // 29 hits and x = 30 does not.
  EXPECT_EQ(element->HitTest(29, 19), 1);
  EXPECT_EQ(element->HitTest(30, 5), 0);
  EXPECT_EQ(element->GetImage(), element->GetFrames().front().image);
  element->SetDrawMode(kPictureDrawStretch, 60, 50);
  int size[2] = {};
  element->GetDrawSize(size);
  EXPECT_EQ(size[0], 60);
  // Natural mode ignores the 1 x 1 passed with it, while stretch mode above answered the 60 it was
  // given.
  element->SetDrawMode(kPictureDrawNatural, 1, 1);
  element->GetDrawSize(size);
  EXPECT_EQ(size[0], 30) << "natural size is the first frame's";
  EXPECT_EQ(size[1], 20);
}

TEST_F(FrameAnimationTest, ReleasingLeavesTheClockAndGivesTheFrameImagesBack) {
  CFrameAnimation* element = Playing();
  // The image pointers are copied first because the frame list goes away with the element.
  // Afterwards they serve only to ask the factory for their reference counts.
  std::vector<IImageObject*> images;
  for (const auto& frame : element->GetFrames()) images.push_back(frame.image);
  // The base class must stop keeping the element before the test releases it, or TearDown would
  // release it a second time.
  Forget(element);
  element->Release(0);
  EXPECT_TRUE(m_clock.listeners.empty());
  for (IImageObject* image : images) EXPECT_EQ(Factory2D()->References(image), 0);
}

// A frame animation taken out of scene A leaves A's clock at once: A and its clock may go
// before the element does (the sanitizer build watches the release). One moved to scene B
// steps on B's clock only.
TEST_F(FrameAnimationTest, LeavingASceneLeavesItsClockAndAMoveStepsOnTheNewOne) {
  // The clock is declared before the scene that points to it, so the scene is destroyed first even
  // when the test ends early.
  auto clockA = std::make_unique<OrvicTest::RecordingUIClock>();
  auto sceneA = std::make_unique<OrvicTest::NullScene>(clockA.get());
  CFrameAnimation* leaving = Playing();
  CFrameAnimation* moving = Playing();
  // Giving a new owner is enough to change clocks; the elements are not removed from the fixture's
  // scene by hand.
  for (CFrameAnimation* element : {leaving, moving}) element->SetOwner(sceneA.get(), &m_host);
  EXPECT_EQ(clockA->listeners.size(), 2U);
  EXPECT_TRUE(m_clock.listeners.empty()) << "both left the fixture's scene for A";

  sceneA->RemoveElement(leaving);
  leaving->SetOwner(nullptr, nullptr);
  EXPECT_EQ(clockA->listeners.size(), 1U);
  EXPECT_FALSE(leaving->IsSubscribed());

  moving->SetOwner(&m_scene, &m_host);  // scene B: the fixture's
  EXPECT_TRUE(clockA->listeners.empty());
  EXPECT_EQ(m_clock.listeners.size(), 1U);
  // The scene goes before its clock, and both go while the two elements still live. An element
  // that kept a subscription would reach into the destroyed clock when it is released below.
  sceneA.reset();
  clockA.reset();

  const int before = moving->GetCurrentFrame();
  Ticks(1);
  EXPECT_NE(moving->GetCurrentFrame(), before) << "B's clock steps it";
  for (CFrameAnimation* element : {leaving, moving}) {
    Forget(element);
    element->Release(0);
  }
  EXPECT_TRUE(m_clock.listeners.empty());
}

// ---------------------------------------------------------------------------------------
// Drawing and paint records
// ---------------------------------------------------------------------------------------

TEST_F(FrameAnimationTest, TiledModesDrawTheFrameFromItsPhaseAndOtherModesStretchIt) {
  CFrameAnimation* element = Playing();
  element->SetAlpha(200);
  // The clip is 95 - 45 = 50 wide and 60 - 17 = 43 high, and the record covers all of it, although
  // the 60 x 40 element placed at (10, 5) ends at x = 70 and y = 45.
  const RECT clip{45, 17, 95, 60};
  struct Case {
    int mode;
    std::int32_t operation;
  };
  for (const Case c : {Case{kPictureDrawNatural, kImageOpTile}, Case{kPictureDrawTile, kImageOpTile},
                       Case{kPictureDrawStretch, kImageOpStretch}, Case{kPictureDrawCircle, kImageOpStretch}}) {
    element->SetDrawMode(c.mode, 60, 40);
    // DrawerCalls gathers the calls since the start of the test, so each case is judged by how
    // many it adds.
    const auto before = DrawerCalls().size();
    EXPECT_EQ(element->Draw(&m_canvas, 10, 5, &clip), 1);
    const auto calls = DrawerCalls();
    ASSERT_EQ(calls.size(), before + 1) << c.mode;
    const ImageDrawParams record = calls.back().RecordAs<ImageDrawParams>();
    EXPECT_EQ(record.operation, c.operation) << c.mode;
    EXPECT_EQ(record.destX, 45);
    EXPECT_EQ(record.destWidth, 50);
    EXPECT_EQ(record.destHeight, 43);
    EXPECT_EQ(record.srcWidth, 30);
    EXPECT_EQ(record.srcHeight, 20);
    EXPECT_EQ(record.color, 0xFFFFFFFFu);
    EXPECT_EQ(record.alpha, 200);
    EXPECT_EQ(record.mixEffect, 1);
    if (c.operation == kImageOpTile) {
      // The phase is the distance from the element's corner to the clip's, modulo the frame size:
      // 35 % 30 = 5 across and 12 % 20 = 12 down. Without it the pattern would start afresh at
      // every clip.
      EXPECT_EQ(record.tilePhaseX, (45 - 10) % 30);
      EXPECT_EQ(record.tilePhaseY, (17 - 5) % 20);
    } else {
      EXPECT_EQ(record.clipOrInsets.right, 95);
    }
  }
  // Left of the element the phase keeps the dividend's sign.
  element->SetDrawMode(kPictureDrawTile, 60, 40);
  const RECT left{0, 0, 10, 10};
  // Here the distance is 0 - 40 = -40, and -40 % 30 is -10 in C++ because the division truncates
  // toward zero.
  element->Draw(&m_canvas, 40, 0, &left);
  EXPECT_EQ(DrawerCalls().back().RecordAs<ImageDrawParams>().tilePhaseX, -10);
}

TEST_F(FrameAnimationTest, PaintRecordsCarryTheFrameAndTheRecordColour) {
  CFrameAnimation* element = Playing();
  Orvic::PaintRecordList list;
  const RECT clip{10, 10, 25, 20};
  ASSERT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 1);
  ASSERT_EQ(list.GetPairCount(), 1);
  EXPECT_EQ(list.GetPairs()[0].drawer, element->GetFrames().front().image);
  auto record = *static_cast<const ImageDrawParams*>(list.GetPairs()[0].record);
  EXPECT_EQ(record.operation, kImageOpTile);
  // The colour of a collected record has a zero top byte, unlike the 0xFFFFFFFF that Draw passes.
  EXPECT_EQ(record.color, 0x00FFFFFFu);
  EXPECT_EQ(record.mixEffect, 1);
  EXPECT_EQ(record.tilePhaseX, 10);
  // Stretched to 60 x 40 the 15 x 10 clip at (10, 10) shows half as much of the frame.
  element->SetDrawMode(kPictureDrawStretch, 60, 40);
  ASSERT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 1);
  // The second call appended to the same list, so its record is at index 1.
  record = *static_cast<const ImageDrawParams*>(list.GetPairs()[1].record);
  EXPECT_EQ(record.operation, kImageOpStretch);
  // Clip coordinates are scaled by frame size over drawn size: 10 * 30 / 60 = 5 and 10 * 20 / 40 =
  // 5. The width 15 * 30 / 60 = 7.5 is cut to 7.
  EXPECT_EQ(record.srcX, 5);
  EXPECT_EQ(record.srcY, 5);
  EXPECT_EQ(record.srcWidth, 7);
  EXPECT_EQ(record.srcHeight, 5);
  EXPECT_EQ(element->CollectPaintRecords(nullptr, 0, 0, clip), 0);
  RECT source{};
  element->GetSourceRect(&source);
  EXPECT_EQ(source.right, 30);
}

// The answer 1 means handled, with nothing to show. A frame that has no image answers 0 instead,
// so callers can tell the two apart.
TEST_F(FrameAnimationTest, HiddenWhileStoppedItDrawsAndCollectsNothingButAnswersOne) {
  CFrameAnimation* element = Playing({{"Loop", "1"}, {"HideAsStop", "true"}});
  Ticks(3);
  ASSERT_EQ(element->GetState(), Orvic::kAnimationStopped);
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1);
  EXPECT_TRUE(DrawerCalls().empty());
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 1);
  EXPECT_EQ(list.GetPairCount(), 0);
}

TEST_F(FrameAnimationTest, AFrameWithoutImageDrawsNothingWhileSteppingGoesOn) {
  // The source missing.png was never registered with the factory, so its frame stays in the list
  // without an image. The frames give no Time and step on every tick, as with a time of 0.
  CFrameAnimation* element = LoadAnimation(WriteDescription(
      "anim/gap.qmr", Description("<F Source=\"a.png\"/>\n<F Source=\"missing.png\"/>\n<F Source=\"c.png\"/>\n",
                                  Settings({{"FrameEvent", "OnFrame"}}))));
  Attach(element);
  Ticks(1);
  ASSERT_EQ(element->GetCurrentFrame(), 1);
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 0);
  EXPECT_EQ(list.GetPairCount(), 0);
  Ticks(1);
  EXPECT_EQ(element->GetCurrentFrame(), 2);
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1);
  // Two ticks give two frame events, so leaving the frame without an image is reported like any
  // other step.
  EXPECT_EQ(m_core.ValuesOf("OnFrame").size(), 2U);
}

TEST_F(FrameAnimationTest, NoCoreOrNoFramesMakeNoCallsAndNoSteps) {
  CFrameAnimation* element = Playing({{"FrameEvent", "OnFrame"}});
  // The core is taken away after attaching. Stepping depends only on the clock, so the frame still
  // reaches 2, but the configured frame event has nowhere to go.
  element->SetUserData(nullptr);
  Ticks(2);
  EXPECT_EQ(element->GetCurrentFrame(), 2);
  EXPECT_TRUE(m_core.scriptCalls.empty());
  // An element made by its id has no frames. Ticks must leave it at frame 0, and Draw answers 0
  // because there is nothing to draw.
  CFrameAnimation* empty = NewAnimation();
  Attach(empty);
  Ticks(3);
  EXPECT_EQ(empty->GetCurrentFrame(), 0);
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(empty->Draw(&m_canvas, 0, 0, &clip), 0);
}

}  // namespace
