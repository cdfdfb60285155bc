// The caret element: a line or a bar by its width, the blink phase driven by its own timer on
// the virtual clock (a steady caret for an interval of 0 or less), moving shows it at once,
// the colour property, its paint records, and the pixels a line caret sets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/canvas/CanvasTestKit.h"
#include "orvic/DrawRecords.h"
#include "orvic/ICaret.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/TimerManager.h"
#include "scene/caret/CCaret.h"
#include "scene/painting/PaintRecordList.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingElementHost.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingCanvas;

class CaretTest : public OrvicTest::StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    // The virtual clock has to exist before the caret, whose blink timer runs on it. TearDown goes
    // the other way round and releases the caret while the driver is still there.
    m_driver.emplace(0);
    m_caret = dynamic_cast<CCaret*>(Make<ICaret>(kCaretId));
    ASSERT_NE(m_caret, nullptr);
  }
  void TearDown() override {
    // The pointer is null when SetUp failed to make the caret or when a test has released it
    // itself.
    if (m_caret != nullptr) m_caret->Release(0);
    m_driver.reset();
    StandInServiceTest::TearDown();
  }
  // Moves the virtual clock on by ms and delivers the timer messages due.
  void RunFor(DWORD ms) {
    m_driver->advance(ms);
    m_driver->pump_until_idle();
  }
  // Hides and shows the caret again: the way a blink timer starts.
  void Reshow() {
    // Setting a blink interval does not start a timer by itself, so tests set the interval first
    // and then call this.
    m_caret->SetVisible(0);
    m_caret->SetVisible(1);
  }
  std::vector<std::string> DrawnAt(int x, int y, const RECT& clip) {
    // Earlier calls are dropped, so the answer holds just what this one draw did. Draw must answer
    // 1 even when it draws nothing, as with the phase off or a clip elsewhere.
    m_canvas.ClearCalls();
    EXPECT_EQ(m_caret->Draw(&m_canvas, x, y, &clip), 1);
    return m_canvas.Calls();
  }

  std::optional<OrvicTest::HeadlessDriver> m_driver;
  CCaret* m_caret = nullptr;
  RecordingCanvas m_canvas{1};
};

TEST_F(CaretTest, TheWidthChoosesALineOrABar) {
  m_caret->SetHeight(12);
  m_caret->SetColor(0x0000FF);
  // A width below 1 becomes 1, which is the line form; from 2 on the caret is a filled bar.
  m_caret->SetWidth(0);
  EXPECT_EQ(m_caret->GetWidth(), 1);
  const RECT all{0, 0, 100, 100};
  // The line runs from y = 3 to 3 + 12 = 15, and the end point itself is not set.
  EXPECT_EQ(DrawnAt(4, 3, all), std::vector<std::string>{"DrawLine(4,3,4,15,0xff,255)"});
  m_caret->SetWidth(2);
  EXPECT_EQ(m_caret->GetWidth(), 2);
  EXPECT_EQ(DrawnAt(4, 3, all), std::vector<std::string>{"FillRect(4,3,6,15,0xff,255)"});
  // The clip limits the caret; nothing outside it is drawn.
  const RECT clip{0, 5, 5, 10};
  // The bar {4, 3, 6, 15} cut by the clip leaves {4, 5, 5, 10}. That is one pixel wide but still a
  // FillRect: the caret's own width picks the form, not what remains after clipping.
  EXPECT_EQ(DrawnAt(4, 3, clip), std::vector<std::string>{"FillRect(4,5,5,10,0xff,255)"});
  const RECT away{50, 50, 60, 60};
  EXPECT_TRUE(DrawnAt(4, 3, away).empty());
  EXPECT_EQ(m_caret->Draw(nullptr, 0, 0, &all), 0);
}

TEST_F(CaretTest, SizeColourAndAlphaRules) {
  m_caret->SetHeight(9);
  // A negative height is ignored and the old 9 stays, while 0 is accepted. A negative width is not
  // ignored but raised to 1.
  m_caret->SetHeight(-1);
  EXPECT_EQ(m_caret->GetHeight(), 9);
  m_caret->SetHeight(0);
  EXPECT_EQ(m_caret->GetHeight(), 0);
  m_caret->SetWidth(-5);
  EXPECT_EQ(m_caret->GetWidth(), 1);
  // The caret has no alpha of its own: the setter has no effect and 255 is answered.
  m_caret->SetAlpha(10);
  EXPECT_EQ(m_caret->GetAlpha(), 255);
  m_caret->SetHeight(5);
  // Even inside its area the caret answers no hit, so it does not catch the mouse from what lies
  // under it.
  EXPECT_EQ(m_caret->HitTest(0, 0), 0);
  EXPECT_EQ(m_caret->IsTransparentAt(0, 0), 0);
}

TEST_F(CaretTest, TheColourPropertyIsTakenOnlyWhenPresent) {
  m_caret->SetColor(0x123456);
  CPropertySetHolder set;
  ASSERT_TRUE(set);
  // Without the colour key, or without a set, the answer is 0 and the colour stays. Only a set
  // that holds the key answers 1.
  EXPECT_EQ(m_caret->LoadFromPropertySet(set.Get()), 0);
  EXPECT_EQ(m_caret->LoadFromPropertySet(nullptr), 0);
  EXPECT_EQ(m_caret->GetColor(), 0x123456u);
  set->SetDWord(kPropCaretColor, 0x00FF00);
  EXPECT_EQ(m_caret->LoadFromPropertySet(set.Get()), 1);
  EXPECT_EQ(m_caret->GetColor(), 0x00FF00u);
}

TEST_F(CaretTest, ShowingStartsABlinkTimerOfTheCurrentIntervalAndHidingKillsIt) {
  OrvicTest::RecordingElementHost host;
  // The caret needs no scene to blink; the host is given to count the invalidations.
  m_caret->SetOwner(nullptr, &host);
  EXPECT_EQ(m_caret->GetTimerId(), kCaretNoTimer);
  m_caret->SetBlinkInterval(500);
  Reshow();
  EXPECT_NE(m_caret->GetTimerId(), kCaretNoTimer);
  EXPECT_TRUE(m_caret->IsPhaseOn());
  // Stopping at 499 ms and then adding 1 pins the change to exactly 500 ms.
  RunFor(499);
  EXPECT_TRUE(m_caret->IsPhaseOn());
  RunFor(1);
  EXPECT_FALSE(m_caret->IsPhaseOn());
  // The one invalidation comes from the phase change; showing the caret again added none.
  EXPECT_EQ(host.invalidated.size(), 1u);
  RunFor(500);
  EXPECT_TRUE(m_caret->IsPhaseOn());

  m_caret->SetEnabled(0);
  EXPECT_EQ(m_caret->GetTimerId(), kCaretNoTimer);
  const auto before = host.invalidated.size();
  RunFor(2000);
  EXPECT_EQ(host.invalidated.size(), before);

  // A new interval is used the next time the caret is shown.
  m_caret->SetBlinkInterval(200);
  m_caret->SetEnabled(1);
  RunFor(200);
  EXPECT_FALSE(m_caret->IsPhaseOn());
}

TEST_F(CaretTest, AnIntervalOfZeroOrLessKeepsTheCaretSteady) {
  for (const int interval : {0, -1}) {
    m_caret->SetBlinkInterval(interval);
    Reshow();
    // No timer is started at all, so the phase stays on however long the clock runs.
    EXPECT_EQ(m_caret->GetTimerId(), kCaretNoTimer) << interval;
    RunFor(1000);
    EXPECT_TRUE(m_caret->IsPhaseOn()) << interval;
  }
}

TEST_F(CaretTest, WhileThePhaseIsOffNothingIsDrawnUntilTheCaretMoves) {
  OrvicTest::RecordingElementHost host;
  m_caret->SetOwner(nullptr, &host);
  m_caret->SetHeight(4);
  m_caret->SetBlinkInterval(100);
  Reshow();
  RunFor(100);
  ASSERT_FALSE(m_caret->IsPhaseOn());
  const RECT all{0, 0, 50, 50};
  EXPECT_TRUE(DrawnAt(0, 0, all).empty());
  Orvic::PaintRecordList list;
  // With the phase off collecting answers 0, whereas Draw answers 1 for the same state.
  EXPECT_EQ(m_caret->CollectPaintRecords(&list, 0, 0, all), 0);
  EXPECT_EQ(list.GetPairCount(), 0);

  // The blink has already invalidated the caret once, so the list is cleared to see the one caused
  // by the move.
  host.invalidated.clear();
  const RECT moved{7, 8, 8, 12};
  m_caret->SetRect(&moved);
  EXPECT_TRUE(m_caret->IsPhaseOn());
  EXPECT_EQ(host.invalidated, std::vector<IVisualElement*>{m_caret});
  EXPECT_EQ(DrawnAt(0, 0, all).size(), 1u);
}

TEST_F(CaretTest, PaintRecordsPairALineWithTheLineDrawerAndABarWithTheFillDrawer) {
  m_caret->SetHeight(10);
  m_caret->SetColor(0xABCDEF);
  const RECT clip{0, 0, 100, 100};
  Orvic::PaintRecordList list;
  EXPECT_EQ(m_caret->CollectPaintRecords(nullptr, 0, 0, clip), 0);
  ASSERT_EQ(m_caret->CollectPaintRecords(&list, 5, 6, clip), 1);
  m_caret->SetWidth(3);
  ASSERT_EQ(m_caret->CollectPaintRecords(&list, 5, 6, clip), 1);
  ASSERT_EQ(list.GetPairCount(), 2);

  // The list holds the drawer as void*, so it is cast back to IRecordDrawer first and only then to
  // IComponent. Going straight to the base could give a wrong address.
  const auto drawerId = [](void* drawer) { return static_cast<IComponent*>(static_cast<IRecordDrawer*>(drawer))->GetComponentId(); };
  const auto* line = static_cast<const FillRecord*>(list.GetPairs()[0].record);
  EXPECT_EQ(drawerId(list.GetPairs()[0].drawer), kCaretLineRecordDrawerId);
  EXPECT_EQ(line->alpha, 255);
  EXPECT_EQ(line->rect.left, 5);
  EXPECT_EQ(line->rect.top, 6);
  // A line record has equal left and right edges, since a vertical line needs only its ends: 6 to
  // 6 + 10 = 16. The bar below spans 5 to 5 + 3 = 8.
  EXPECT_EQ(line->rect.right, 5);
  EXPECT_EQ(line->rect.bottom, 16);
  EXPECT_EQ(line->color, 0xABCDEFu);
  const auto* bar = static_cast<const FillRecord*>(list.GetPairs()[1].record);
  EXPECT_EQ(drawerId(list.GetPairs()[1].drawer), kFillRecordDrawerId);
  EXPECT_EQ(bar->rect.left, 5);
  EXPECT_EQ(bar->rect.top, 6);
  EXPECT_EQ(bar->rect.right, 8);
  EXPECT_EQ(bar->rect.bottom, 16);
}

TEST_F(CaretTest, ReleasingAShownBlinkingCaretEndsItsTimer) {
  TimerManager& timers = TimerManager::Module();
  // Other timers may have owners of their own, so the counts are compared with the one taken
  // before.
  const std::size_t ownersBefore = timers.GetOwnerCount();
  m_caret->SetBlinkInterval(50);
  Reshow();
  ASSERT_NE(m_caret->GetTimerId(), kCaretNoTimer);
  EXPECT_EQ(timers.GetOwnerCount(), ownersBefore + 1) << "the blink timer runs";
  // The clock jumps 120 ms at once, past the due times 50 and 100. The phase ends up off, so the
  // jump counts as a single blink; two would have turned it on again.
  RunFor(120);
  EXPECT_FALSE(m_caret->IsPhaseOn()) << "it blinked";
  m_caret->Release(0);
  // This keeps TearDown from releasing the caret a second time.
  m_caret = nullptr;
  EXPECT_EQ(timers.GetOwnerCount(), ownersBefore);
  m_driver->advance(500);
  EXPECT_EQ(m_driver->pump_until_idle(), 0) << "no blink comes any more";
}

TEST_F(CaretTest, ALineCaretSetsExactlyItsPixels) {
  auto canvas = OrvicTest::MakeCanvas(kChannel4CanvasId, 16, 20);
  ASSERT_TRUE(canvas);
  const RECT all{0, 0, 16, 20};
  canvas->FillRect(&all, OrvicTest::kBlack, 255);
  m_caret->SetHeight(12);
  m_caret->SetColor(OrvicTest::kWhite);
  ASSERT_EQ(m_caret->Draw(canvas.get(), 4, 3, &all), 1);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The caret covers column 4 from y = 3 to 14, which is 12 pixels. Checking the whole canvas
      // also catches a pixel set outside them, such as the end point at y = 15.
      const bool inside = x == 4 && y >= 3 && y <= 14;
      EXPECT_EQ(OrvicTest::Pixel(canvas.get(), x, y), inside ? OrvicTest::kOpaqueWhite : OrvicTest::kOpaqueBlack)
          << x << "," << y;
    }
  }
}

}  // namespace
