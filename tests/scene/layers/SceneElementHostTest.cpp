// The scene as element host: update brackets merge invalidations into one present, suspended
// invalidations add nothing, whole-surface mode always presents, and an element drawn nowhere
// presents nothing.
#include "SceneTestBase.h"
#include "orvic/IFrameTicker.h"
#include "support/VirtualClock.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingPresentSink;

// Each test calls the scene's update and invalidation methods and reads the outcome in two places:
// the sink, which counts presents and keeps the collector it was last given, and the scene's
// collector, which holds the pending rectangles. SetUp runs the base first, because the sink can
// only be attached once m_scene exists. The clock test at the end reaches the same path from a
// ticker, with a listener that invalidates on each tick.
class SceneElementHostTest : public OrvicTest::SceneTestBase {
 protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    m_scene->SetPresentSink(&m_sink);
  }
  RecordingPresentSink m_sink;
  const RECT m_rect{0, 0, 5, 5};
};

TEST_F(SceneElementHostTest, TenInvalidationsInOneBracketPresentOnceAtEndUpdate) {
  m_scene->BeginUpdate();
  for (int i = 0; i < 10; ++i) {
    const RECT r{i, i, i + 5, i + 5};
    EXPECT_EQ(m_scene->InvalidateRect(&r), 1);
  }
  EXPECT_EQ(m_sink.presents, 0);
  m_scene->EndUpdate();
  EXPECT_EQ(m_sink.presents, 1);
  EXPECT_EQ(m_sink.last, m_scene->GetCollector());
}

TEST_F(SceneElementHostTest, SuspendedInvalidationsAddNoRectangleAndResumePresentsOnlyWhatWasHeld) {
  m_scene->SuspendInvalidate();
  m_scene->InvalidateRect(&m_rect);
  EXPECT_EQ(m_scene->GetCollector()->IsEmpty(), 1);
  m_scene->ResumeInvalidate();
  EXPECT_EQ(m_sink.presents, 0);

  // Here the rectangle is collected before the suspension starts, so suspending doesn't discard
  // it. EndUpdate falls inside the suspension, and by the time ResumeInvalidate has returned there
  // has been one present in all.
  m_scene->BeginUpdate();
  m_scene->InvalidateRect(&m_rect);
  m_scene->SuspendInvalidate();
  m_scene->EndUpdate();
  m_scene->ResumeInvalidate();
  EXPECT_EQ(m_sink.presents, 1);
}

TEST_F(SceneElementHostTest, WholeSurfaceModePresentsEveryInvalidationAtDepthZero) {
  ASSERT_EQ(m_scene->Init(1, 1), 1);
  // The same rectangle is passed three times outside a bracket. Three presents show that in this
  // mode repeated invalidations aren't merged.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_scene->InvalidateRect(&m_rect), 1);
  EXPECT_EQ(m_sink.presents, 3);
}

TEST_F(SceneElementHostTest, ElementInNoSceneAnswersZeroAndPresentsNothing) {
  auto* loose = Element("loose");
  EXPECT_EQ(m_scene->InvalidateElement(loose), 0);
  EXPECT_EQ(m_scene->InvalidateElement(nullptr), 0);
  EXPECT_EQ(m_sink.presents, 0);
  EXPECT_EQ(m_scene->GetCollector()->IsEmpty(), 1);
}

TEST_F(SceneElementHostTest, MoreEndUpdatesThanBeginUpdatesPresentNothingUntilBalanced) {
  // The depth goes to -1 here and the invalidation is held. The first BeginUpdate brings it back
  // to 0 without presenting; only the next pair, 1 and then 0 again, lets EndUpdate present.
  m_scene->EndUpdate();
  m_scene->InvalidateRect(&m_rect);
  EXPECT_EQ(m_sink.presents, 0);
  m_scene->BeginUpdate();
  EXPECT_EQ(m_sink.presents, 0);
  m_scene->BeginUpdate();
  m_scene->EndUpdate();
  EXPECT_EQ(m_sink.presents, 1);
}

TEST_F(SceneElementHostTest, GetLayerCookieOutsideTheTableAnswersZero) {
  auto* a = Element("a");
  ASSERT_EQ(m_scene->AddElement(a, 0, 0), 1);
  EXPECT_NE(m_scene->GetLayerCookie(a->layerIndex), 0);
  const int capacity = m_scene->Layers().GetCapacity();
  // Index 0 is refused although it lies inside the table, and capacity is the first index past its
  // end.
  for (int index : {-1, 0, capacity, capacity + 1, 1 << 30}) EXPECT_EQ(m_scene->GetLayerCookie(index), 0) << index;
}

}  // namespace

namespace {

// Invalidates three rectangles of its scene on every tick.
struct InvalidatingSink final : IUIClockSink {
  int IsAlive() override { return 1; }
  void OnUIClock() override {
    for (int i = 0; i < 3; ++i) {
      const RECT r{i, 0, i + 4, 4};
      host->InvalidateRect(&r);
    }
  }
  void OnInterval(std::uint32_t, std::uint32_t) override {}
  // Must be set before the first tick, since OnUIClock uses it without a null check.
  IElementHost* host = nullptr;
};

class SceneClockTest : public OrvicTest::SceneTestBase {};

TEST_F(SceneClockTest, ABurstOfTicksOnTheScenesClockPresentsOnce) {
  OrvicTest::VirtualClock clock(0);
  OrvicTest::RecordingPresentSink sink;
  CNormalScene* scene = MakeScene();
  scene->SetPresentSink(&sink);
  IUIClock* ticker = scene->GetUIClock();
  ASSERT_NE(ticker, nullptr);
  EXPECT_EQ(ticker->GetInterval(), 30);
  InvalidatingSink invalidating;
  invalidating.host = scene;
  ticker->AddListener(&invalidating, 0);
  // With an interval of 30, advancing by 95 passes three due times (30, 60 and 90) before the
  // single Update. However many ticks the listener then gets, the sink must count one present.
  clock.Advance(95);
  ticker->Update();
  EXPECT_EQ(sink.presents, 1);
  // The listener is a local object, so it leaves the ticker before its storage ends.
  ticker->RemoveListener(&invalidating);
}

}  // namespace
