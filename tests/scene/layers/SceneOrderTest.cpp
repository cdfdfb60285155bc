// The scene's z-order: insert modes, insertion next to a reference, moves to either end and
// runs of layers moved above a reference.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SceneTestBase.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingVisualElement;
using OrvicTest::SceneTestBase;

class SceneOrderTest : public SceneTestBase {};

TEST_F(SceneOrderTest, InsertModesPlaceTheLayerByTheirRule) {
  struct Case {
    const char* name;
    std::vector<int> modesBefore;  // elements P0, P1 ... added in order with these modes
    int mode;                      // the new element N
    const char* order;
  };
  const Case cases[] = {
      {"mode 2 above three pinned layers", {3, 3, 3, 0}, 2, "P2 P1 P0 N P3"},
      {"mode 2 without pinned layers", {0, 0}, 2, "N P0 P1"},
      {"mode 2 on an empty scene", {}, 2, "N"},
      {"mode 0 on top", {3, 0}, 0, "P0 P1 N"},
      {"mode 1 on top", {0, 2}, 1, "P1 P0 N"},
      {"mode 3 at the very bottom", {3, 0}, 3, "N P0 P1"},
  };
  for (const Case& c : cases) {
    CNormalScene* scene = MakeScene();
    for (std::size_t i = 0; i < c.modesBefore.size(); ++i)
      ASSERT_EQ(scene->AddElementEx(Element("P" + std::to_string(i)), 0, 0, c.modesBefore[i]), 1) << c.name;
    ASSERT_EQ(scene->AddElementEx(Element("N"), 0, 0, c.mode), 1) << c.name;
    EXPECT_EQ(Order(scene), c.order) << c.name;
  }
}

TEST_F(SceneOrderTest, BringToTopAndSendToBottomIgnoreTheInsertMode) {
  RecordingVisualElement* pinned = Element("pinned");
  RecordingVisualElement* a = Element("A");
  RecordingVisualElement* b = Element("B");
  m_scene->AddElementEx(pinned, 0, 0, 3);
  m_scene->AddElementEx(a, 0, 0, 2);
  m_scene->AddElementEx(b, 0, 0, 0);
  ASSERT_EQ(m_scene->BringToTop(pinned), 1);
  EXPECT_EQ(Order(), "A B pinned");
  ASSERT_EQ(m_scene->SendToBottom(b), 1);
  EXPECT_EQ(Order(), "B A pinned");
  // A mode 2 insertion now walks past the pinned layer only where it lies at the bottom.
  m_scene->AddElementEx(Element("N"), 0, 0, 2);
  EXPECT_EQ(Order(), "N B A pinned");
}

TEST_F(SceneOrderTest, MovesToEitherEndNeedTheCollectorAndRedrawAShownElement) {
  RecordingVisualElement* a = Element("A");
  RecordingVisualElement* b = Element("B");
  m_scene->AddElement(a, 0, 0);
  m_scene->AddElement(b, 20, 0);
  m_scene->GetCollector()->Clear();
  ASSERT_EQ(m_scene->BringToTop(a), 1);
  RECT rects[2]{};
  ASSERT_EQ(m_scene->GetCollector()->GetRects(rects, 2), 1);
  EXPECT_EQ(rects[0].left, 0);
  EXPECT_EQ(rects[0].right, 10);
  // A scene without a collector (Init not called) moves nothing.
  auto* bare = dynamic_cast<CNormalScene*>(Make<ISceneComponent>(kNormalSceneId));
  ASSERT_NE(bare, nullptr);
  RecordingVisualElement* c = Element("C");
  RecordingVisualElement* d = Element("D");
  bare->AddElement(c, 0, 0);
  bare->AddElement(d, 0, 0);
  EXPECT_EQ(bare->BringToTop(c), 0);
  EXPECT_EQ(bare->SendToBottom(d), 0);
  EXPECT_EQ(Order(bare), "C D");
  bare->Release(0);
}

TEST_F(SceneOrderTest, InsertAboveAndBelowTheReference) {
  RecordingVisualElement* a = Element("A");
  RecordingVisualElement* b = Element("B");
  m_scene->AddElement(a, 0, 0);
  m_scene->AddElement(b, 0, 0);
  ASSERT_EQ(m_scene->InsertAbove(a, Element("X"), 0, 0), 1);
  ASSERT_EQ(m_scene->InsertBelow(a, Element("Y"), 0, 0), 1);
  EXPECT_EQ(Order(), "Y A X B");
  // A reference in no scene gives the top, as AddElement does.
  RecordingVisualElement* stranger = Element("stranger");
  ASSERT_EQ(m_scene->InsertBelow(stranger, Element("Z"), 0, 0), 1);
  EXPECT_EQ(Order(), "Y A X B Z");
  // An element inserted next to itself leaves its layer first and lands on top.
  ASSERT_EQ(m_scene->InsertAbove(a, a, 0, 0), 1);
  EXPECT_EQ(Order(), "Y X B Z A");
}

TEST_F(SceneOrderTest, MoveLayerNeedsARunThatEndsBelowTheTop) {
  // Layers bottom to top: R A B C; the element A with two layers above it.
  RecordingVisualElement* r = Element("R");
  RecordingVisualElement* a = Element("A");
  m_scene->AddElement(r, 0, 0);
  m_scene->AddElement(a, 0, 0);
  m_scene->AddElement(Element("B"), 0, 0);
  m_scene->AddElement(Element("C"), 0, 0);
  EXPECT_EQ(m_scene->MoveLayer(a, 3, r), 0);
  EXPECT_EQ(m_scene->MoveLayer(a, 5, r), 0);
  EXPECT_EQ(m_scene->MoveLayer(a, 0, r), 0);
  EXPECT_EQ(Order(), "R A B C");
  // With a fourth layer above, the run A B C moves just above the reference.
  RecordingVisualElement* s = Element("S");
  m_scene->InsertBelow(r, s, 0, 0);         // S R A B C
  m_scene->AddElement(Element("T"), 0, 0);  // S R A B C T
  ASSERT_EQ(m_scene->MoveLayer(a, 3, s), 1);
  EXPECT_EQ(Order(), "S A B C R T");
}

TEST_F(SceneOrderTest, MoveLayerCases) {
  struct Case {
    const char* name;
    const char* start;
    int count;
    const char* reference;  // "" for a reference in no scene
    BOOL answer;
    const char* order;
  };
  // Every case starts from A B C D E (bottom first).
  const Case cases[] = {
      {"run just above a lower reference", "C", 2, "A", 1, "A C D B E"},
      {"run below a higher reference", "A", 2, "D", 1, "C D A B E"},
      {"already there", "B", 2, "A", 1, "A B C D E"},
      {"reference is the last of the run", "B", 2, "C", 1, "A B C D E"},
      {"reference inside the run", "A", 3, "B", 0, "A B C D E"},
      {"reference in no scene: to the bottom", "C", 2, "", 1, "C D A B E"},
      {"run reaching the top", "D", 2, "A", 0, "A B C D E"},
  };
  for (const Case& c : cases) {
    CNormalScene* scene = MakeScene();
    std::map<std::string, RecordingVisualElement*> byName;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      byName[name] = Element(name);
      scene->AddElement(byName[name], 0, 0);
    }
    IVisualElement* reference = c.reference[0] != '\0' ? byName[c.reference] : Element("outside");
    EXPECT_EQ(scene->MoveLayer(byName[c.start], c.count, reference), c.answer) << c.name;
    EXPECT_EQ(Order(scene), c.order) << c.name;
  }
}

}  // namespace
