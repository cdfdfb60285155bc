// The scene's layer table: index reuse and growth, one layer per element, the insert mode
// check, emptying the scene, cookies, and elements of another scene.
#include <gtest/gtest.h>

#include "SceneTestBase.h"
#include "scene/layers/LayerTable.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingVisualElement;
using OrvicTest::SceneTestBase;

// Elements are added, removed and added again, and three records must agree afterwards: the
// layerIndex, scene and host fields that the scene writes into an element, the entries of the
// layer table, and the z-order. A layer keeps its index until it is removed; the index is then
// free and is handed out before a fresh one. The pool's lists show which cookies came back. A
// capacity limit, another image engine and a second scene set up the cases in which an index or a
// cookie is refused or means something else.
class SceneLayerTableTest : public SceneTestBase {};

TEST_F(SceneLayerTableTest, TheFirstLayerGetsIndexOneWhichTheNextInsertionReuses) {
  RecordingVisualElement* a = Element("A");
  RecordingVisualElement* b = Element("B");
  ASSERT_EQ(m_scene->AddElement(a, 0, 0), 1);
  EXPECT_EQ(a->layerIndex, 1);
  // Both fields point at the same scene through different interfaces, so each is compared after a
  // cast to its own interface.
  EXPECT_EQ(a->scene, static_cast<ISceneBase*>(m_scene));
  EXPECT_EQ(a->host, static_cast<IElementHost*>(m_scene));
  m_scene->RemoveElement(a);
  // 0 marks an element that is in no layer, which works because index 0 is never given to one.
  EXPECT_EQ(a->layerIndex, 0);
  ASSERT_EQ(m_scene->AddElement(b, 0, 0), 1);
  EXPECT_EQ(b->layerIndex, 1);
  EXPECT_EQ(Order(), "B");
}

TEST_F(SceneLayerTableTest, FreedIndicesAreReusedLastInFirstOut) {
  std::vector<RecordingVisualElement*> elements;
  for (int i = 0; i < 4; ++i) {
    elements.push_back(Element("E" + std::to_string(i)));
    m_scene->AddElement(elements.back(), 0, 0);
  }
  m_scene->RemoveElement(elements[1]);  // frees 2
  m_scene->RemoveElement(elements[2]);  // frees 3
  RecordingVisualElement* x = Element("X");
  RecordingVisualElement* y = Element("Y");
  m_scene->AddElement(x, 0, 0);
  m_scene->AddElement(y, 0, 0);
  // Index 3 was freed last and is used first, then 2. With both used up, Z gets the next fresh
  // index, 5, after the four of the first loop.
  EXPECT_EQ(x->layerIndex, 3);
  EXPECT_EQ(y->layerIndex, 2);
  RecordingVisualElement* z = Element("Z");
  m_scene->AddElement(z, 0, 0);
  EXPECT_EQ(z->layerIndex, 5);
}

TEST_F(SceneLayerTableTest, TheTableGrowsByFiveHundredAndLayersKeepIndexAndPosition) {
  // Index 0 is never handed out, so 500 entries hold 499 layers and the 500th makes it grow.
  std::vector<RecordingVisualElement*> elements;
  for (int i = 0; i < 501; ++i) {
    elements.push_back(Element("E" + std::to_string(i)));
    // Even elements go on top with mode 0 and odd ones to the bottom with mode 2, so both ends of
    // the z-order are in use when the table grows.
    ASSERT_EQ(m_scene->AddElementEx(elements.back(), i, 2 * i, i % 2 == 0 ? 0 : 2), 1) << i;
    // At i = 498 the scene holds 499 layers, in indices 1 to 499, and the table is full. G needs
    // index 500 and makes it grow to 1000.
    if (i == 498) {
      EXPECT_EQ(m_scene->Layers().GetCapacity(), 500);
      const std::vector<int> beforeGrowth = m_scene->GetZOrder();
      ASSERT_EQ(m_scene->AddElement(Element("G"), 7, 7), 1);
      EXPECT_EQ(m_scene->Layers().GetCapacity(), 1000);
      // G is the element made last, so it is at the back of m_elements. Removing it frees index
      // 500 for the next element of the loop and leaves the final count at 501.
      m_scene->RemoveElement(m_elements.back().layerIndex != 0 ? &m_elements.back() : nullptr);
      EXPECT_EQ(m_scene->GetZOrder(), beforeGrowth);
    }
  }
  EXPECT_EQ(m_scene->Layers().GetCapacity(), 1000);
  EXPECT_EQ(m_scene->Layers().LinkedCount(), 501);
  std::vector<int> modeTwoOrder;
  for (int i = 0; i < 501; ++i) {
    int x = -1;
    int y = -1;
    ASSERT_EQ(m_scene->GetElementPos(elements[i], &x, &y), 1) << i;
    EXPECT_EQ(x, i);
    EXPECT_EQ(y, 2 * i);
    EXPECT_NE(elements[i]->layerIndex, 0);
  }
  // Mode 2 layers lie below every mode 0 layer, each newer one lowest (it goes in at the bottom).
  const std::vector<int> order = m_scene->GetZOrder();
  // E499 is the last odd element and so the lowest layer; E500 is the last even one and lies on
  // top.
  EXPECT_EQ(order.front(), elements[499]->layerIndex);
  EXPECT_EQ(order.back(), elements[500]->layerIndex);
}

TEST_F(SceneLayerTableTest, ManyGrowthsKeepEveryLayersIndexPositionAndOrder) {
  // Enough layers for the table to grow several times, alternately at the top and the bottom.
  constexpr int kCount = 6000;
  std::vector<RecordingVisualElement*> elements;
  std::vector<int> indices;
  for (int i = 0; i < kCount; ++i) {
    elements.push_back(Element("E" + std::to_string(i)));
    ASSERT_EQ(m_scene->AddElementEx(elements.back(), i, -i, i % 2 == 0 ? 0 : 2), 1) << i;
    indices.push_back(elements.back()->layerIndex);
  }
  // Strictly greater, because index 0 takes up an entry without a layer: 6000 layers need at least
  // 6001 entries.
  EXPECT_GT(m_scene->Layers().GetCapacity(), kCount);
  // The expected order, bottom first: the odd elements from 5999 down to 1, each having gone in
  // below the one before, then the even ones from 0 up to 5998.
  std::vector<int> expected;
  for (int i = kCount - 1; i >= 0; --i)
    if (i % 2 != 0) expected.push_back(indices[i]);
  for (int i = 0; i < kCount; ++i)
    if (i % 2 == 0) expected.push_back(indices[i]);
  EXPECT_EQ(m_scene->GetZOrder(), expected);
  for (int i = 0; i < kCount; ++i) {
    int x = -1;
    int y = -1;
    ASSERT_EQ(m_scene->GetElementPos(elements[i], &x, &y), 1) << i;
    EXPECT_EQ(x, i);
    EXPECT_EQ(y, -i);
    // The index must equal the one noted right after insertion, since elements and groups refer to
    // layers by index and a growth must not renumber them.
    EXPECT_EQ(elements[i]->layerIndex, indices[i]) << i;
  }
}

TEST_F(SceneLayerTableTest, ATableThatCannotGrowRefusesTheLayerAndKeepsTheScene) {
  Orvic::test::SetLayerTableCapacityLimit(500);
  for (int i = 0; i < 499; ++i) ASSERT_EQ(m_scene->AddElement(Element("E"), i, 0), 1);
  const std::vector<int> before = m_scene->GetZOrder();
  RecordingVisualElement* late = Element("late");
  RecordingVisualElement* reference = &m_elements.front();
  // The 499 layers have used up indices 1 to 499, so the next one would need a larger table. The
  // refusal must come before the element is touched: its layerIndex stays 0 and its scene null.
  EXPECT_EQ(m_scene->AddElement(late, 0, 0), 0);
  EXPECT_EQ(m_scene->InsertAbove(reference, late, 0, 0), 0);
  EXPECT_EQ(late->layerIndex, 0);
  EXPECT_EQ(late->scene, nullptr);
  EXPECT_EQ(m_scene->Layers().GetCapacity(), 500);
  EXPECT_EQ(m_scene->GetZOrder(), before);
  // A freed index is still usable.
  m_scene->RemoveElement(reference);
  // This succeeds under the same limit because it takes the index just freed, so the table needn't
  // grow.
  EXPECT_EQ(m_scene->AddElement(late, 0, 0), 1);
  // The limit is set by a free function that isn't given a scene, so it is put back here rather
  // than left to end with this one.
  Orvic::test::SetLayerTableCapacityLimit(0);
}

TEST_F(SceneLayerTableTest, AddingAnElementAgainMovesItToTheTopWithOneLayer) {
  RecordingVisualElement* a = Element("A");
  RecordingVisualElement* b = Element("B");
  m_scene->AddElement(a, 1, 1);
  m_scene->AddElement(b, 2, 2);
  // The element takes the new position and goes to the top. The link count stays at 2, so its
  // earlier layer is gone.
  ASSERT_EQ(m_scene->AddElement(a, 5, 6), 1);
  EXPECT_EQ(Order(), "B A");
  EXPECT_EQ(m_scene->Layers().LinkedCount(), 2);
  int x = 0;
  int y = 0;
  m_scene->GetElementPos(a, &x, &y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
}

TEST_F(SceneLayerTableTest, AModeOutsideZeroToThreeChangesNothing) {
  RecordingVisualElement* a = Element("A");
  m_scene->AddElement(a, 0, 0);
  const int cookie = m_scene->GetLayerCookie(a->layerIndex);
  for (const int mode : {4, -1, 100}) {
    RecordingVisualElement* b = Element("B");
    EXPECT_EQ(m_scene->AddElementEx(b, 0, 0, mode), 0) << mode;
    EXPECT_EQ(b->layerIndex, 0) << mode;
    EXPECT_EQ(b->scene, nullptr) << mode;
    // An element already in the scene stays where it is.
    EXPECT_EQ(m_scene->AddElementEx(a, 3, 3, mode), 0) << mode;
    EXPECT_EQ(a->layerIndex, 1) << mode;
  }
  // Only A has taken an index, so the next fresh one is still 2: the refused calls used none up.
  // The unchanged cookie and the empty freed list show that A's layer wasn't released and made
  // again.
  EXPECT_EQ(m_scene->Layers().NextFreshIndex(), 2);
  EXPECT_EQ(m_scene->GetLayerCookie(1), cookie);
  ASSERT_NE(Pool(), nullptr);
  EXPECT_TRUE(Pool()->freed.empty());
}

TEST_F(SceneLayerTableTest, RemoveAllLeavesEveryElementOutOfTheSceneAndStartsAgain) {
  RecordingVisualElement* a = Element("A");
  RecordingVisualElement* b = Element("B");
  m_scene->AddElement(a, 0, 0);
  m_scene->AddElement(b, 0, 0);
  const VisualElementList group{a, b};
  m_scene->SetGroup(&group, 7);
  m_scene->RemoveAll();
  EXPECT_EQ(a->layerIndex, 0);
  EXPECT_EQ(b->layerIndex, 0);
  EXPECT_EQ(m_scene->Layers().LinkedCount(), 0);
  EXPECT_EQ(m_scene->GetGroupSize(7), 0);
  ASSERT_NE(Pool(), nullptr);
  EXPECT_EQ(Pool()->resets, 1);
  // Added again, each gets a fresh layer of its own: indices 1 and 2, both linked once.
  m_scene->AddElement(b, 0, 0);
  m_scene->AddElement(a, 0, 0);
  // B had index 2 before and now gets 1: numbering starts over and doesn't depend on what an
  // element had.
  EXPECT_EQ(b->layerIndex, 1);
  EXPECT_EQ(a->layerIndex, 2);
  EXPECT_EQ(Order(), "B A");
  RecordingVisualElement* c = Element("C");
  m_scene->AddElement(c, 0, 0);
  // After 1 and 2 comes 3. An index left over in the free list would show up here as a second
  // layer with an index already in use.
  EXPECT_EQ(c->layerIndex, 3);
  EXPECT_EQ(Order(), "B A C");
}

TEST_F(SceneLayerTableTest, EachLayerHasItsCookieWhichGoesBackWithTheLayer) {
  RecordingVisualElement* a = Element("A");
  RecordingVisualElement* b = Element("B");
  m_scene->AddElement(a, 0, 0);
  m_scene->AddElement(b, 0, 0);
  // The cookies are read before the removal, because RemoveElement sets layerIndex to 0 and the
  // cookie could no longer be looked up through the element.
  const int cookieA = m_scene->GetLayerCookie(a->layerIndex);
  const int cookieB = m_scene->GetLayerCookie(b->layerIndex);
  EXPECT_NE(cookieA, 0);
  EXPECT_NE(cookieB, 0);
  EXPECT_NE(cookieA, cookieB);
  m_scene->RemoveElement(a);
  ASSERT_NE(Pool(), nullptr);
  EXPECT_EQ(Pool()->freed, std::vector<int>{cookieA});
  // A had index 1. That entry is still inside the table but free, and a free entry must not show
  // its old cookie.
  EXPECT_EQ(m_scene->GetLayerCookie(1), 0);
  for (const int index : {0, -1, 500, 100000}) EXPECT_EQ(m_scene->GetLayerCookie(index), 0) << index;
}

TEST_F(SceneLayerTableTest, WithoutACookiePoolLayersGetCookieZero) {
  // Another image engine: the selector hands out no pool. The scene made for the first engine
  // ends before the singletons it holds.
  ReleaseScenes();
  ReleaseSingletons();
  Config()->SetImgEngine(2);
  // ReleaseScenes has ended the fixture's scene, so from here on only the new one may be used. It
  // is made after the engine is set, so that it starts out without a pool.
  CNormalScene* scene = MakeScene();
  RecordingVisualElement* a = Element("A");
  ASSERT_EQ(scene->AddElement(a, 0, 0), 1);
  // A missing pool doesn't make AddElement fail. The layer is complete apart from its cookie, and
  // removing it works as usual.
  EXPECT_EQ(scene->GetLayerCookie(a->layerIndex), 0);
  scene->RemoveElement(a);
  EXPECT_EQ(a->layerIndex, 0);
}

TEST_F(SceneLayerTableTest, AnElementOfAnotherSceneIsInNoLayerHere) {
  CNormalScene* other = MakeScene();
  RecordingVisualElement* mine = Element("mine");
  RecordingVisualElement* foreign = Element("foreign");
  m_scene->AddElement(mine, 1, 2);
  other->AddElement(Element("o1"), 0, 0);
  other->AddElement(foreign, 30, 40);  // index 2 there, a free index here
  m_scene->AddElement(Element("second"), 3, 4);  // index 2 here too
  ASSERT_EQ(foreign->layerIndex, 2);
  int x = -1;
  int y = -1;
  // The foreign element says index 2, and this scene's layer 2 is "second". A lookup by index
  // alone would let the calls below read, move, hide or remove that layer, so the scene must also
  // check that the layer belongs to the element asked about.
  EXPECT_EQ(m_scene->GetElementPos(foreign, &x, &y), 0);
  EXPECT_EQ(m_scene->SetElementPos(foreign, 9, 9, 1, 1), 0);
  EXPECT_EQ(m_scene->BringToTop(foreign), 0);
  EXPECT_EQ(m_scene->SendToBottom(foreign), 0);
  m_scene->OnElementShowChanged(foreign, 0);
  const RECT bounds{0, 0, 1, 1};
  m_scene->OnElementRectChanged(foreign, &bounds);
  m_scene->RemoveElement(foreign);
  EXPECT_EQ(m_scene->GetLayerGroup(foreign), 0);
  // Nothing of this scene's layer 2 changed, and the foreign element keeps its layer there.
  EXPECT_EQ(Order(), "mine second");
  ASSERT_EQ(m_scene->GetElementPos(m_scene->Layers().Entry(2)->element, &x, &y), 1);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(m_scene->Layers().Entry(2)->shown, 1);
  RECT layerBounds{};
  m_scene->GetElementBounds(&layerBounds, m_scene->Layers().Entry(2)->element);
  // The layer stands at x = 3 and is 10 wide, so 13 shows that the foreign element's rectangle was
  // not stored here.
  EXPECT_EQ(layerBounds.right, 13);
  EXPECT_EQ(foreign->layerIndex, 2);
  EXPECT_EQ(Order(other), "o1 foreign");
  // Added here, it gets a layer of its own.
  ASSERT_EQ(m_scene->AddElement(foreign, 0, 0), 1);
  // Indices 1 and 2 are taken here, so it gets 3. The element has only one layerIndex field, which
  // now refers to this scene.
  EXPECT_EQ(foreign->layerIndex, 3);
  EXPECT_EQ(Order(), "mine second foreign");
}

TEST_F(SceneLayerTableTest, NullArgumentsAnswerZeroOrNull) {
  RecordingVisualElement* a = Element("A");
  m_scene->AddElement(a, 0, 0);
  int x = 0;
  int y = 0;
  EXPECT_EQ(m_scene->AddElement(nullptr, 0, 0), 0);
  EXPECT_EQ(m_scene->InsertAbove(nullptr, a, 0, 0), 0);
  EXPECT_EQ(m_scene->InsertBelow(a, nullptr, 0, 0), 0);
  EXPECT_EQ(m_scene->GetElementPos(nullptr, &x, &y), 0);
  // A null output pointer is refused as well, even though the element is in the scene.
  EXPECT_EQ(m_scene->GetElementPos(a, nullptr, &y), 0);
  EXPECT_EQ(m_scene->SetElementPos(nullptr, 0, 0, 1, 1), 0);
  EXPECT_EQ(m_scene->BringToTop(nullptr), 0);
  EXPECT_EQ(m_scene->SendToBottom(nullptr), 0);
  EXPECT_EQ(m_scene->MoveLayer(nullptr, 1, a), 0);
  EXPECT_EQ(m_scene->MoveLayer(a, 1, nullptr), 0);
  EXPECT_EQ(m_scene->GetElementBounds(nullptr, a), nullptr);
  EXPECT_EQ(m_scene->GetLayerGroup(nullptr), 0);
  m_scene->RemoveElement(nullptr);
  m_scene->OnElementShowChanged(nullptr, 1);
  m_scene->OnElementRectChanged(nullptr, nullptr);
  // The element is valid here and only the rectangle is null. The void calls give no answer, so
  // what they show is that they return and that A is still the only layer afterwards.
  m_scene->OnElementRectChanged(a, nullptr);
  EXPECT_EQ(Order(), "A");
}

}  // namespace
