// The frame sequence element: frames made and loaded by path, the current frame shown inside
// one host update, passes and the forever loop on its own frame ticker driven by the virtual
// clock, the strict interval rule, and the refusals.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "orvic/IFrameSequenceElement.h"
#include "runtime/StandInServiceFixture.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/sequence/CFrameSequenceElement.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingImageEngine.h"
#include "support/RecordingUIClock.h"

using namespace Orvic;

namespace {

// Notes the host calls in order: "begin", "invalidate", "end".
struct JournalHost final : IElementHost {
  int BeginUpdate() override {
    calls.push_back("begin");
    return 1;
  }
  BOOL InvalidateRect(const RECT*) override { return 1; }
  BOOL InvalidateElement(IVisualElement*) override {
    calls.push_back("invalidate");
    return 1;
  }
  int EndUpdate() override {
    calls.push_back("end");
    return 1;
  }
  void ClearDirty() override {}
  int SuspendInvalidate() override { return 1; }
  void ResumeInvalidate() override {}
  std::vector<std::string> calls;
};

// Each test gets a fresh sequence on a virtual clock, with three image files of different sizes.
// The widths 10, 20 and 30 tell the frames apart, so a test can read from GetWidth which picture
// is shown. A test that releases the sequence itself must set m_sequence to null or replace it,
// because TearDown releases whatever is still held there.
class FrameSequenceElementTest : public OrvicTest::StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    m_driver.emplace(0);
    {
      // The image creator makes the 2-D image factory on its first request.
      TOrvicPtr<IComponent> creator(nullptr, 1030);
    }
    // front() relies on the request above having made a factory; on an empty list it would be
    // undefined behaviour.
    auto* factory = dynamic_cast<OrvicTest::RecordingImageFactory*>(m_standIns.Made(331).front());
    factory->AddFile(L"a.png", 10, 10);
    factory->AddFile(L"b.png", 20, 8);
    factory->AddFile(L"c.png", 30, 6);
    m_sequence = dynamic_cast<CFrameSequenceElement*>(Make<IFrameSequenceElement>(kFrameSequenceElementId));
    ASSERT_NE(m_sequence, nullptr);
  }
  void TearDown() override {
    // The sequence goes before the driver, so its ticker can still end its timer while the driver
    // exists.
    if (m_sequence != nullptr) m_sequence->Release(0);
    m_driver.reset();
    StandInServiceTest::TearDown();
  }
  // AddFrame returns the new frame's number, counted from 1. A failed ASSERT here leaves just this
  // helper, and the calling test runs on.
  void AddThree() {
    ASSERT_EQ(m_sequence->AddFrame(L"a.png"), 1);
    ASSERT_EQ(m_sequence->AddFrame(L"b.png"), 2);
    ASSERT_EQ(m_sequence->AddFrame(L"c.png"), 3);
  }
  // Runs the virtual clock for ms in steps of step, noting the current frame after each step
  // in which it changed.
  std::vector<int> Shown(DWORD ms, DWORD step) {
    // The list opens with the frame shown before time moves, so an unchanged sequence gives one
    // entry.
    std::vector<int> shown{m_sequence->GetCurrentFrame()};
    for (DWORD t = 0; t < ms; t += step) {
      m_driver->advance(step);
      m_driver->pump_until_idle();
      // Two changes within one step would leave just the later one in the list, so step has to be
      // shorter than the time a frame stays up.
      if (m_sequence->GetCurrentFrame() != shown.back()) shown.push_back(m_sequence->GetCurrentFrame());
    }
    return shown;
  }

  std::optional<OrvicTest::HeadlessDriver> m_driver;
  CFrameSequenceElement* m_sequence = nullptr;
  // A frame ticker that outlives the sequences a test gives it to.
  OrvicTest::RecordingUIClock m_keptTicker;
};

// Play starts from the frame set beforehand. At an interval of 100 a frame stays for 200 ms, so
// two passes of three frames need about 1200 ms, and 3000 ms leaves room for an unwanted seventh
// entry to appear.
TEST_F(FrameSequenceElementTest, TwoPassesShowEachFrameTwiceAndStayOnTheLast) {
  AddThree();
  m_sequence->SetCurrentFrame(1);
  m_sequence->SetPlayParams(100, 2);
  ASSERT_EQ(m_sequence->Play(), 1);
  EXPECT_EQ(Shown(3000, 10), (std::vector<int>{1, 2, 3, 1, 2, 3}));
  EXPECT_FALSE(m_sequence->IsPlaying());
  EXPECT_EQ(m_sequence->GetCurrentFrame(), 3);
  EXPECT_EQ(m_sequence->GetWidth(), 30);
}

// Both counts get a new sequence, so nothing carries over from the previous run. Two passes over
// three frames would give 6 entries; more than 20 with the sequence still playing shows that
// neither count is taken as a number of passes.
TEST_F(FrameSequenceElementTest, ALoopCountBelowOneRepeatsForEver) {
  for (const int loops : {0, -1}) {
    m_sequence->Release(0);
    m_sequence = dynamic_cast<CFrameSequenceElement*>(Make<IFrameSequenceElement>(kFrameSequenceElementId));
    AddThree();
    m_sequence->SetCurrentFrame(1);
    m_sequence->SetPlayParams(50, loops);
    m_sequence->Play();
    const std::vector<int> shown = Shown(5000, 10);
    EXPECT_GT(shown.size(), 20u) << loops;
    EXPECT_TRUE(m_sequence->IsPlaying()) << loops;
  }
}

// A frame changes when more than the interval has passed, not when exactly the interval has. The
// ticker also runs at 100 ms, so the tick at 100 finds just 100 elapsed and keeps frame 1, and the
// tick at 200 moves to frame 2. Counting starts again from there: 300 keeps frame 2 and 400 shows
// frame 3.
TEST_F(FrameSequenceElementTest, WithTheTickerAtTheFrameIntervalTheFrameChangesEvery200ms) {
  AddThree();
  m_sequence->SetCurrentFrame(1);
  m_sequence->SetPlayParams(100, 0);
  m_sequence->Play();
  EXPECT_EQ(m_sequence->GetTicker()->GetInterval(), 100);
  // Takes a point on the clock, not a duration. The times must rise from call to call, since the
  // unsigned subtraction would wrap for an earlier one.
  const auto runTo = [this](DWORD t) {
    m_driver->advance(t - m_driver->now());
    m_driver->pump_until_idle();
  };
  runTo(100);
  EXPECT_EQ(m_sequence->GetCurrentFrame(), 1);
  runTo(199);
  EXPECT_EQ(m_sequence->GetCurrentFrame(), 1);
  runTo(200);
  EXPECT_EQ(m_sequence->GetCurrentFrame(), 2);
  runTo(300);
  EXPECT_EQ(m_sequence->GetCurrentFrame(), 2);
  runTo(400);
  EXPECT_EQ(m_sequence->GetCurrentFrame(), 3);
}

TEST_F(FrameSequenceElementTest, SetCurrentFrameRedrawsOldAndNewInsideOneUpdate) {
  AddThree();
  JournalHost host;
  m_sequence->SetElementHost(&host);
  // With three frames the valid numbers are 1 to 3. Both 4 and 0 are refused before the host is
  // told anything, and the current frame stays 0, which means that none is shown.
  EXPECT_EQ(m_sequence->SetCurrentFrame(4), 0);
  EXPECT_EQ(m_sequence->SetCurrentFrame(0), 0);
  EXPECT_EQ(m_sequence->GetCurrentFrame(), 0);
  EXPECT_TRUE(host.calls.empty());
  m_sequence->SetCurrentFrame(3);
  EXPECT_EQ(m_sequence->GetCurrentFrame(), 3);
  // The two invalidations come even on this first change, when the old frame is 0. The update
  // around them lets the host treat both as one change.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "invalidate", "invalidate", "end"}));
  EXPECT_EQ(m_sequence->GetWidth(), 30);
  EXPECT_EQ(m_sequence->GetHeight(), 6);
  // A null canvas or list reaches no frame.
  const RECT clip{0, 0, 10, 10};
  EXPECT_EQ(m_sequence->Draw(nullptr, 0, 0, &clip), 0);
  EXPECT_EQ(m_sequence->CollectPaintRecords(nullptr, 0, 0, clip), 0);
  // The hit area is that of the current frame, 30 x 6, with the right edge excluded: x 29 is
  // inside and x 30 is not.
  EXPECT_EQ(m_sequence->HitTest(29, 5), 1);
  EXPECT_EQ(m_sequence->HitTest(30, 5), 0);
}

// Play is refused before parameters are given and after intervals of 0 and -5. The refusals leave
// no lasting mark, as a valid interval then starts it.
TEST_F(FrameSequenceElementTest, PlayNeedsPlayParametersAndAnIntervalAboveZero) {
  AddThree();
  EXPECT_EQ(m_sequence->Play(), 0);
  m_sequence->SetPlayParams(0, 3);
  m_sequence->SetPlayParams(-5, 3);
  EXPECT_EQ(m_sequence->Play(), 0);
  m_sequence->SetPlayParams(10, 1);
  EXPECT_EQ(m_sequence->Play(), 1);
}

// No frame was added, so even the point 0,0 is no hit, and it is not reported as transparent
// either.
TEST_F(FrameSequenceElementTest, WithoutAFrameNothingIsDrawnAndTheSizeIsZero) {
  OrvicTest::RecordingCanvas canvas(1);
  const RECT clip{0, 0, 50, 50};
  EXPECT_EQ(m_sequence->Draw(&canvas, 0, 0, &clip), 0);
  EXPECT_EQ(m_sequence->GetWidth(), 0);
  EXPECT_EQ(m_sequence->HitTest(0, 0), 0);
  Orvic::PaintRecordList list;
  EXPECT_EQ(m_sequence->CollectPaintRecords(&list, 0, 0, clip), 0);
  EXPECT_EQ(m_sequence->IsTransparentAt(0, 0), 0);
}

// A path that fails to load, or a null one, still takes a frame number, so the frames after it
// keep the positions their callers expect. Such a frame can be made current; it has width 0 and
// adds no paint records.
TEST_F(FrameSequenceElementTest, AFrameThatCannotLoadIsKeptAndDrawsNothing) {
  EXPECT_EQ(m_sequence->AddFrame(L"missing.png"), 1);
  EXPECT_EQ(m_sequence->AddFrame(nullptr), 2);
  m_sequence->SetCurrentFrame(1);
  EXPECT_EQ(m_sequence->GetWidth(), 0);
  Orvic::PaintRecordList list;
  m_sequence->CollectPaintRecords(&list, 0, 0, RECT{0, 0, 10, 10});
  EXPECT_EQ(list.GetPairCount(), 0);
}

// Unlike a failed load, a frame element that cannot be created takes no number: the count stays 0
// and the next successful frame is number 1.
TEST_F(FrameSequenceElementTest, AFrameThatCannotBeMadeIsNotAdded) {
  m_standIns.SetUnavailable(kImageFileElementId, true);
  EXPECT_EQ(m_sequence->AddFrame(L"a.png"), 0);
  EXPECT_EQ(m_sequence->GetFrameCount(), 0);
  m_standIns.SetUnavailable(kImageFileElementId, false);
  EXPECT_EQ(m_sequence->AddFrame(L"a.png"), 1);
}

// One frame is added before the alpha is set and one after, to cover both ways a frame can receive
// it.
TEST_F(FrameSequenceElementTest, TheAlphaGoesToEveryFrameAndToNewOnes) {
  ASSERT_EQ(m_sequence->AddFrame(L"a.png"), 1);
  m_sequence->SetAlpha(120);
  ASSERT_EQ(m_sequence->AddFrame(L"b.png"), 2);
  EXPECT_EQ(m_sequence->GetAlpha(), 120);
  EXPECT_EQ(m_sequence->GetFrame(1)->GetAlpha(), 120);
  EXPECT_EQ(m_sequence->GetFrame(2)->GetAlpha(), 120);
}

TEST_F(FrameSequenceElementTest, TheHostGoesToTheTickerAndReleaseDetachesIt) {
  // A ticker the test keeps beyond the sequence: the factory gives it to the next one made.
  m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
    return id == kFrameTickerId ? static_cast<IComponent*>(&m_keptTicker) : m_standIns.Create(id);
  });
  // The sequence from SetUp already has its own ticker, so it is replaced by one made after the
  // route was set.
  m_sequence->Release(0);
  m_sequence = dynamic_cast<CFrameSequenceElement*>(Make<IFrameSequenceElement>(kFrameSequenceElementId));
  ASSERT_NE(m_sequence, nullptr);
  ASSERT_EQ(m_sequence->GetTicker(), &m_keptTicker);
  JournalHost host;
  m_sequence->SetElementHost(&host);
  EXPECT_EQ(m_keptTicker.host, &host);
  AddThree();
  m_sequence->SetCurrentFrame(1);
  m_sequence->SetPlayParams(30, 0);
  m_sequence->Play();
  ASSERT_EQ(m_keptTicker.listeners.size(), 1u);
  // At 30 ms the first tick past the interval is the one at 60, and the next change would come at
  // 120, so 90 ms ends on frame 2.
  m_keptTicker.RunFor(90);
  EXPECT_EQ(m_sequence->GetCurrentFrame(), 2) << "playing on the kept ticker";

  m_sequence->Release(0);
  m_sequence = nullptr;
  // The ticker lives on in the fixture, so a listener or host left in it would point at objects
  // that may be gone.
  EXPECT_TRUE(m_keptTicker.listeners.empty());
  EXPECT_EQ(m_keptTicker.host, nullptr);
  // A copy, so that calls arriving later would show up as a difference.
  const std::vector<std::string> before = host.calls;
  m_keptTicker.RunFor(500);
  EXPECT_EQ(host.calls, before);
}

// Here the sequence has its ordinary ticker, and the proof is in the message queue: after the
// release, 500 ms bring no message to dispatch. The check that frame 1 was left beforehand shows
// that the timer had really been running.
TEST_F(FrameSequenceElementTest, ReleasingAPlayingSequenceEndsItsTickersTimer) {
  JournalHost host;
  m_sequence->SetElementHost(&host);
  AddThree();
  m_sequence->SetCurrentFrame(1);
  m_sequence->SetPlayParams(30, 0);
  m_sequence->Play();
  m_driver->run_for(100, 10);
  EXPECT_NE(m_sequence->GetCurrentFrame(), 1) << "playing";
  m_sequence->Release(0);
  m_sequence = nullptr;
  const std::vector<std::string> before = host.calls;
  m_driver->advance(500);
  EXPECT_EQ(m_driver->pump_until_idle(), 0) << "no timer message comes any more";
  EXPECT_EQ(host.calls, before);
}

// With one frame each pass leads back to the same picture, so no change is noted, yet the two
// passes still count and playing ends.
TEST_F(FrameSequenceElementTest, ASingleFrameShowsThatFrame) {
  ASSERT_EQ(m_sequence->AddFrame(L"b.png"), 1);
  m_sequence->SetCurrentFrame(1);
  m_sequence->SetPlayParams(50, 2);
  m_sequence->Play();
  EXPECT_EQ(Shown(1000, 10), std::vector<int>{1});
  EXPECT_FALSE(m_sequence->IsPlaying());
  EXPECT_EQ(m_sequence->GetWidth(), 20);
}

}  // namespace
