// The countdown's digit layer: where each place is drawn and with which frame, zero digits,
// numbers wider than the places, the flash rhythm, the trace line of every draw, the digit
// element's ownership (never playing, its redraw requests dropped while the layer draws).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimeKeeperFixture.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/NullScene.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingElementHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

class TimeKeeperLayerTest : public TimeKeeperTest {
 protected:
  void SetUp() override {
    TimeKeeperTest::SetUp();
    m_layer = Make<ITimeKeeperLayer>(kTimeKeeperLayerId);
    ASSERT_NE(m_layer, nullptr);
    ASSERT_FALSE(m_digits.empty());
    m_digit = &m_digits.back();
  }
  void TearDown() override {
    if (m_layer != nullptr) dynamic_cast<IComponent*>(m_layer)->Release(0);
    TimeKeeperTest::TearDown();
  }
  TimeKeeperLayer* Impl() { return dynamic_cast<TimeKeeperLayer*>(m_layer); }
  // One draw at (100, 200) with a clip that takes everything; the frames drawn by it.
  std::vector<int> DrawOnce(int* answer = nullptr) {
    m_digit->draws.clear();
    const RECT clip{0, 0, 1000, 1000};
    const int result = m_layer->Draw(&m_canvas, 100, 200, &clip);
    if (answer != nullptr) *answer = result;
    return m_digit->Frames();
  }

  ITimeKeeperLayer* m_layer = nullptr;
  RecordingDigitElement* m_digit = nullptr;
  RecordingCanvas m_canvas{0};
};

TEST_F(TimeKeeperLayerTest, ANewLayerShows45OnTwoPlacesFrom8x8FivePixelsApart) {
  int answer = 0;
  EXPECT_EQ(DrawOnce(&answer), (std::vector<int>{4, 5}));
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(m_digit->draws.size(), 2u);
  // The digits are 10 x 20: the second place starts 10 + 5 pixels after the first.
  EXPECT_EQ(m_digit->draws[0].x, 108);
  EXPECT_EQ(m_digit->draws[0].y, 208);
  EXPECT_EQ(m_digit->draws[1].x, 123);
  EXPECT_EQ(m_digit->draws[1].y, 208);
  const RECT first = m_digit->draws[0].clip;
  EXPECT_EQ(first.left, 108);
  EXPECT_EQ(first.top, 208);
  EXPECT_EQ(first.right, 118);
  EXPECT_EQ(first.bottom, 228);
  // The clip given to the layer limits each digit's clip.
  m_digit->draws.clear();
  const RECT clip{0, 0, 112, 1000};
  m_layer->Draw(&m_canvas, 100, 200, &clip);
  ASSERT_EQ(m_digit->draws.size(), 2u);
  EXPECT_EQ(m_digit->draws[0].clip.right, 112);
  EXPECT_EQ(m_digit->draws[1].clip.right - m_digit->draws[1].clip.left, 0) << "nothing of the second place is inside";
  // The layer never takes the mouse, keeps no alpha and answers the size it was given.
  EXPECT_EQ(m_layer->HitTest(10, 10), 0);
  m_layer->SetAlpha(20);
  EXPECT_EQ(m_layer->GetAlpha(), 255);
  m_layer->SetSize(200, 50);
  EXPECT_EQ(m_layer->GetWidth(), 200);
  EXPECT_EQ(m_layer->GetHeight(), 50);
}

TEST_F(TimeKeeperLayerTest, NumbersAndZeroDigitsDrawTheirPlaces) {
  struct Case {
    int number;
    int count;
    int zeroShow;
    std::vector<int> frames;
    std::vector<int> xs;  // canvas x of each drawn digit
  };
  const Case cases[] = {
      {7, 2, 1, {0, 7}, {108, 123}},
      {7, 2, 0, {7}, {123}},
      {0, 2, 0, {0}, {123}},
      {123, 2, 1, {2, 3}, {108, 123}},
      {105, 3, 0, {1, 5}, {108, 138}},  // a gap where the 0 is
      {45, 0, 1, {}, {}},
      {-7, 2, 1, {0}, {108}},  // the negative last place is left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " on " << c.count << " places, zero show " << c.zeroShow);
    m_layer->SetNumber(c.number);
    m_layer->SetDigitCount(c.count);
    m_layer->SetEnableZeroShow(c.zeroShow);
    int answer = -1;
    EXPECT_EQ(DrawOnce(&answer), c.frames);
    EXPECT_EQ(answer, c.frames.empty() ? 0 : 1);
    std::vector<int> xs;
    for (const auto& draw : m_digit->draws) xs.push_back(draw.x);
    EXPECT_EQ(xs, c.xs);
  }
}

TEST_F(TimeKeeperLayerTest, AMissingFrameKeepsThePreviousOneAndPlacesAndSpacesMove) {
  m_digit->frameCount = 5;
  m_layer->SetNumber(38);
  EXPECT_EQ(DrawOnce(), (std::vector<int>{3, 3})) << "frame 8 is missing: the element stays on 3";
  m_layer->SetDigitNumPosition(0, 2);
  m_layer->SetDigitSpace(1);
  m_layer->SetNumber(12);
  DrawOnce();
  ASSERT_EQ(m_digit->draws.size(), 2u);
  EXPECT_EQ(m_digit->draws[0].x, 100);
  EXPECT_EQ(m_digit->draws[0].y, 202);
  EXPECT_EQ(m_digit->draws[1].x, 111);
  // A hidden layer and a missing canvas draw nothing.
  m_layer->SetVisible(0);
  int answer = -1;
  EXPECT_TRUE(DrawOnce(&answer).empty());
  EXPECT_EQ(answer, 0);
  m_layer->SetVisible(1);
  m_digit->draws.clear();
  EXPECT_EQ(m_layer->Draw(nullptr, 0, 0, nullptr), 0);
  EXPECT_TRUE(m_digit->draws.empty());
}

TEST_F(TimeKeeperLayerTest, WhileFlashingEveryTwelfthDrawLeavesTheDigitsOut) {
  m_layer->SetFlash(1);
  std::vector<int> empty;
  for (int call = 1; call <= 36; ++call) {
    int answer = -1;
    if (DrawOnce(&answer).empty()) {
      empty.push_back(call);
      EXPECT_EQ(answer, 0);
    }
  }
  EXPECT_EQ(empty, (std::vector<int>{12, 24, 36}));
  m_layer->SetFlash(0);
  for (int call = 0; call < 12; ++call) EXPECT_EQ(DrawOnce().size(), 2u);
}

TEST_F(TimeKeeperLayerTest, EveryDrawWritesItsTraceLine) {
  FindLoadedFactory()->SetTraceMasks(kTimeKeeperLayerId, TraceContext::kTraceBit, 0);
  IComponent* traced = ProductModuleEntries::Get().createComponent(kTimeKeeperLayerId, 0);
  auto* layer = dynamic_cast<ITimeKeeperLayer*>(traced);
  ASSERT_NE(layer, nullptr);
  {
    DebugCapture debug;
    layer->SetFlash(1);
    layer->SetVisible(0);
    layer->Draw(&m_canvas, 0, 0, nullptr);
    layer->SetVisible(1);
    layer->Draw(&m_canvas, 0, 0, nullptr);
    const auto lines = debug.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(L"[Trace]TimeKeeperLayer_Draw: DigitNum=2, bFlashable=1, dwFlash=1, Visable=0"),
              std::wstring::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(L"[Trace]TimeKeeperLayer_Draw: DigitNum=2, bFlashable=1, dwFlash=2, Visable=1"),
              std::wstring::npos)
        << lines[1];
  }
  FindLoadedFactory()->SetTraceMasks(kTimeKeeperLayerId, 0, 0);
  traced->Release(0);
}

TEST_F(TimeKeeperLayerTest, TheDigitElementNeverPlaysAndItsRedrawsWhileDrawingAreDropped) {
  m_layer->SetDigitImage(L"digits.gif");
  EXPECT_EQ(m_digit->loadedPath, L"digits.gif");
  NullScene scene;
  RecordingElementHost host;
  m_layer->SetOwner(&scene, &host);
  EXPECT_TRUE(m_digit->playDisabled);
  EXPECT_FALSE(m_digit->ownedWhilePlayable) << "play was disabled before the element had an owner";
  ASSERT_NE(m_digit->element.host, nullptr);
  DrawOnce();
  EXPECT_TRUE(host.invalidated.empty()) << "the frame switches of a draw ask for nothing";
  // Outside a draw a frame switch is the layer's to redraw.
  m_digit->SetCurrentFrame(9);
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], static_cast<IVisualElement*>(m_layer));
  m_layer->SetOwner(nullptr, nullptr);
  EXPECT_EQ(m_digit->element.host, nullptr);
}

}  // namespace
}  // namespace OrvicTest
