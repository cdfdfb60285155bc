// Positions, bounds and hit tests of layers, the exclusive element and the draw lock, and the
// scene's answers to element notifications.
#include <gtest/gtest.h>

#include "SceneTestBase.h"

namespace {

using OrvicTest::RecordingPresentSink;
using OrvicTest::RecordingVisualElement;
using OrvicTest::SceneTestBase;

// Elements of known size are placed at known points, and the tests read back what the scene works
// out from them. A layer's position is in scene coordinates while an element's clip and hit tests
// use its own, so the scene adds or subtracts the position in between. Changes show up as
// rectangles in the collector, as dirty layers and as presents on a sink. Several tests clear
// these first, so that they see the effect of one call only.
class SceneLookupTest : public SceneTestBase {};

TEST_F(SceneLookupTest, ElementFromPointAnswersTheUpperOfOverlappingLayers) {
  RecordingVisualElement* lower = Element("lower", 20, 20);
  RecordingVisualElement* upper = Element("upper", 20, 20);
  m_scene->AddElement(lower, 0, 0);
  m_scene->AddElement(upper, 10, 10);
  // Both layers cover (15, 15), and the upper one is found. The point (5, 5) below lies left of
  // and above its corner at (10, 10), so there the lower one answers.
  EXPECT_EQ(m_scene->ElementFromPoint(15, 15), upper);
  ASSERT_FALSE(upper->hitTests.empty());
  EXPECT_EQ(upper->hitTests.back().x, 5);  // asked in its own coordinates
  EXPECT_EQ(upper->hitTests.back().y, 5);
  EXPECT_EQ(m_scene->ElementFromPoint(5, 5), lower);
  EXPECT_EQ(m_scene->ElementFromPoint(50, 50), nullptr);
  // Elements answer for themselves: a hidden element that takes the point is still found.
  upper->ownerShow = 0;
  EXPECT_EQ(m_scene->ElementFromPoint(15, 15), upper);
  upper->hitAnswer = 0;
  // The upper element now turns the point down, so the search goes on to the layer beneath it.
  EXPECT_EQ(m_scene->ElementFromPoint(15, 15), lower);
}

TEST_F(SceneLookupTest, TheExclusiveElementIsNeverHitTested) {
  RecordingVisualElement* layer = Element("layer", 20, 20);
  RecordingVisualElement* exclusive = Element("exclusive", 50, 50);
  m_scene->AddElement(layer, 0, 0);
  ASSERT_EQ(m_scene->SetExclusiveElement(exclusive), 1);
  EXPECT_EQ(m_scene->ElementFromPoint(5, 5), layer);
  // The point is inside the exclusive element's 50 by 50 but outside the 20 by 20 layer. Null
  // shows that the search doesn't fall back to the exclusive element.
  EXPECT_EQ(m_scene->ElementFromPoint(40, 40), nullptr);
  EXPECT_TRUE(exclusive->hitTests.empty());
}

TEST_F(SceneLookupTest, TheDrawLockHoldsTheExclusiveElementBack) {
  RecordingVisualElement* first = Element("first");
  RecordingVisualElement* second = Element("second");
  m_scene->LockDraw();
  // Locks are counted, so two are held now. UnlockDraw answers how many remain, 1 and then 0, and
  // the exclusive element is refused until the count is 0.
  m_scene->LockDraw();
  EXPECT_EQ(m_scene->IsDrawLocked(), 1);
  EXPECT_EQ(m_scene->SetExclusiveElement(first), 0);
  EXPECT_EQ(m_scene->GetExclusiveElement(), nullptr);
  EXPECT_EQ(m_scene->UnlockDraw(), 1);
  EXPECT_EQ(m_scene->SetExclusiveElement(first), 0);
  EXPECT_EQ(m_scene->UnlockDraw(), 0);
  EXPECT_EQ(m_scene->UnlockDraw(), 0);  // never below 0
  EXPECT_EQ(m_scene->IsDrawLocked(), 0);
  ASSERT_EQ(m_scene->SetExclusiveElement(first), 1);
  EXPECT_EQ(m_scene->GetExclusiveElement(), first);
  EXPECT_EQ(first->ownVisible, 1);
  // The answer 0 has two meanings: refused by the lock, as above, or nothing to change, as here.
  EXPECT_EQ(m_scene->SetExclusiveElement(first), 0);  // already the one
  // A new one hides the previous one.
  ASSERT_EQ(m_scene->SetExclusiveElement(second), 1);
  EXPECT_EQ(first->ownVisible, 0);
  EXPECT_EQ(second->ownVisible, 1);
  // Null is accepted as a change of its own: it hides the current element and leaves none.
  ASSERT_EQ(m_scene->SetExclusiveElement(nullptr), 1);
  EXPECT_EQ(second->ownVisible, 0);
  EXPECT_EQ(m_scene->GetExclusiveElement(), nullptr);
}

TEST_F(SceneLookupTest, MoveExclusiveElementPlacesItAtThePointMinusTheOffsetAndRedrawsBothPlaces) {
  RecordingVisualElement* exclusive = Element("exclusive", 30, 20);
  RecordingPresentSink sink;
  m_scene->SetPresentSink(&sink);
  m_scene->SetOffset(100, 50);
  m_scene->SetExclusiveElement(exclusive);
  // Setting the exclusive element may already have collected or presented something. Both records
  // are cleared so that the checks below see the move alone.
  m_scene->GetCollector()->Clear();
  sink.presents = 0;
  // The offset (100, 50) is subtracted, which gives (110 - 100, 70 - 50) = (10, 20). The size of
  // 30 by 20 then puts right and bottom at 40.
  m_scene->MoveExclusiveElement(110, 70);
  EXPECT_EQ(m_scene->GetExclusiveRect().left, 10);
  EXPECT_EQ(m_scene->GetExclusiveRect().top, 20);
  EXPECT_EQ(m_scene->GetExclusiveRect().right, 40);
  EXPECT_EQ(m_scene->GetExclusiveRect().bottom, 40);
  RECT rects[4]{};
  // The old place ends at y = 20, where the new one begins. They touch without overlapping and
  // stay two rectangles.
  ASSERT_EQ(m_scene->GetCollector()->GetRects(rects, 4), 2);
  EXPECT_EQ(rects[0].left, 0);   // the old place at (0, 0)
  EXPECT_EQ(rects[1].left, 10);  // the new one
  EXPECT_EQ(sink.presents, 1);   // once, at the end of the bracket
}

TEST_F(SceneLookupTest, PositionsAndBoundsFollowTheElement) {
  RecordingVisualElement* a = Element("A", 40, 30);
  // The clip is cut to the element's size of 40 by 30, so its right side of 100 becomes 40. The
  // remaining (5, 5, 40, 20) moved by (100, 200) gives the bounds (105, 205, 140, 220).
  a->clip = RECT{5, 5, 100, 20};
  m_scene->AddElement(a, 100, 200);
  RECT bounds{};
  m_scene->GetElementBounds(&bounds, a);
  EXPECT_EQ(bounds.left, 105);
  EXPECT_EQ(bounds.top, 205);
  EXPECT_EQ(bounds.right, 140);
  EXPECT_EQ(bounds.bottom, 220);
  ASSERT_EQ(m_scene->SetElementPos(a, 10, 20, 0, 0), 1);
  int x = 0;
  int y = 0;
  m_scene->GetElementPos(a, &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  // The bounds move along even though both redraw flags were 0: 5 + 10 = 15 on the left and 40 +
  // 10 = 50 on the right.
  m_scene->GetElementBounds(&bounds, a);
  EXPECT_EQ(bounds.left, 15);
  EXPECT_EQ(bounds.right, 50);
  EXPECT_EQ(m_scene->GetDirtyLayerCount(), 1);
  // An element whose rectangle was never set has empty bounds.
  RecordingVisualElement* unset = Element("unset");
  unset->clip = RECT{};
  m_scene->AddElement(unset, 5, 5);
  m_scene->GetElementBounds(&bounds, unset);
  EXPECT_EQ(bounds.right - bounds.left, 0);
}

// SetElementPos's two redraw flags and the rectangles the collector then holds.
struct MoveCase {
  BOOL old;
  BOOL now;
  int rects;
};

TEST_F(SceneLookupTest, SetElementPosRedrawsTheOldAndNewPlacesWhenAsked) {
  RecordingVisualElement* a = Element("A");
  m_scene->AddElement(a, 0, 0);
  for (const MoveCase c : {MoveCase{1, 1, 2}, MoveCase{1, 0, 1}, MoveCase{0, 1, 1}, MoveCase{0, 0, 0}}) {
    m_scene->GetCollector()->Clear();
    // Puts the element back at the origin after the previous case. The second Clear then drops
    // whatever this step collected, so only the move to (50, 50) is counted.
    m_scene->SetElementPos(a, 0, 0, 0, 0);
    m_scene->GetCollector()->Clear();
    ASSERT_EQ(m_scene->SetElementPos(a, 50, 50, c.old, c.now), 1);
    // With a null buffer and size 0, GetRects only answers how many rectangles there are. The 10
    // by 10 places at (0, 0) and (50, 50) don't overlap, so both flags together give 2.
    EXPECT_EQ(m_scene->GetCollector()->GetRects(nullptr, 0), c.rects) << c.old << c.now;
  }
}

// An element placed again where it stands (a caption on each state its control shows) has its
// place redrawn when either flag asks, and its layer painted again.
TEST_F(SceneLookupTest, SetElementPosInPlaceRedrawsThePlaceWhenEitherFlagAsks) {
  RecordingVisualElement* a = Element("A");
  m_scene->AddElement(a, 30, 40);
  // With both flags set the count is 1, not 2 as for a real move, because the old and the new
  // place are the same rectangle.
  for (const MoveCase c : {MoveCase{1, 1, 1}, MoveCase{1, 0, 1}, MoveCase{0, 1, 1}, MoveCase{0, 0, 0}}) {
    m_scene->GetCollector()->Clear();
    ASSERT_EQ(m_scene->SetElementPos(a, 30, 40, c.old, c.now), 1);
    ASSERT_EQ(m_scene->GetCollector()->GetRects(nullptr, 0), c.rects) << c.old << c.now;
    if (c.rects == 0) continue;
    RECT rect{};
    m_scene->GetCollector()->GetRects(&rect, 1);
    RECT bounds{};
    m_scene->GetElementBounds(&bounds, a);
    EXPECT_EQ(rect.left, 30) << c.old << c.now;
    EXPECT_EQ(rect.top, 40) << c.old << c.now;
    EXPECT_EQ(rect.right, bounds.right) << c.old << c.now;
    EXPECT_EQ(rect.bottom, bounds.bottom) << c.old << c.now;
    EXPECT_EQ(m_scene->Layers().Entry(a->layerIndex)->paintDirty, 1);
  }
}

TEST_F(SceneLookupTest, ShowNotificationsChangeTheLayerOnlyWhenTheValueChanges) {
  RecordingVisualElement* a = Element("A");
  m_scene->AddElement(a, 0, 0);
  m_scene->InvalidateElement(a);
  ASSERT_EQ(m_scene->GetDirtyLayerCount(), 1);
  const Orvic::LayerEntry* entry = m_scene->Layers().Entry(a->layerIndex);
  m_scene->OnElementShowChanged(a, 1);  // the entry holds 1 already: the pending layer stays
  EXPECT_EQ(entry->shown, 1);
  EXPECT_EQ(m_scene->GetDirtyLayerCount(), 1);
  m_scene->OnElementShowChanged(a, 0);
  EXPECT_EQ(entry->shown, 0);
  EXPECT_EQ(entry->paintDirty, 1);
  // A change from 1 to 0 has wider effects than an invalidation: the list of visible layers is no
  // longer valid, and a full redraw is asked for. The layer that was pending is dropped from the
  // dirty count.
  EXPECT_FALSE(m_scene->IsVisibleListValid());
  EXPECT_EQ(m_scene->GetDirtyLayerCount(), 0);
  EXPECT_EQ(m_scene->TakeFullRedraw(), 1);
}

TEST_F(SceneLookupTest, RectNotificationsMoveTheBoundsToTheLayer) {
  RecordingVisualElement* a = Element("A");
  m_scene->AddElement(a, 100, 50);
  // Called for its effect, with the answer ignored: a full redraw still pending from adding the
  // layer is taken before the notification is judged.
  m_scene->TakeFullRedraw();
  const RECT local{2, 3, 8, 9};
  m_scene->OnElementRectChanged(a, &local);
  RECT bounds{};
  m_scene->GetElementBounds(&bounds, a);
  // The notified rectangle is in the element's own coordinates, so the layer's position is added:
  // 2 + 100 = 102 and 3 + 50 = 53.
  EXPECT_EQ(bounds.left, 102);
  EXPECT_EQ(bounds.top, 53);
  EXPECT_EQ(bounds.right, 108);
  EXPECT_EQ(bounds.bottom, 59);
  EXPECT_EQ(m_scene->GetDirtyLayerCount(), 1);
  a->ownerShow = 0;  // a hidden element's change waits for it to show
  m_scene->InvalidateAll();
  m_scene->OnElementRectChanged(a, &local);
  // Two things make this 0: InvalidateAll has dropped the layer counted above, and the
  // notification from the hidden element has added none.
  EXPECT_EQ(m_scene->GetDirtyLayerCount(), 0);
}

TEST_F(SceneLookupTest, RemovingAShownLayerRedrawsItsPlace) {
  RecordingVisualElement* shown = Element("shown", 10, 10);
  RecordingVisualElement* hidden = Element("hidden", 10, 10);
  hidden->ownerShow = 0;
  RecordingPresentSink sink;
  m_scene->SetPresentSink(&sink);
  m_scene->AddElement(shown, 30, 40);
  m_scene->AddElement(hidden, 0, 0);
  m_scene->RemoveElement(hidden);
  EXPECT_EQ(sink.presents, 0);
  m_scene->RemoveElement(shown);
  RECT rect{};
  // Exactly one rectangle, so neither adding the two layers nor removing the hidden one left any
  // behind. It is the place of the shown element, 10 by 10 at (30, 40), which puts its bottom at
  // 50.
  ASSERT_EQ(m_scene->GetCollector()->GetRects(&rect, 1), 1);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.bottom, 50);
  EXPECT_EQ(sink.presents, 1);
  EXPECT_EQ(sink.last, m_scene->GetCollector());
}

}  // namespace
