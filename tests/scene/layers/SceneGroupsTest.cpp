// Layer groups: text layers on top, group order apart from the z-order, lookups of a group's
// layers, and groups losing their removed layers.
#include <gtest/gtest.h>

#include <string>

#include "SceneTestBase.h"

namespace {

using OrvicTest::RecordingVisualElement;
using OrvicTest::SceneTestBase;

// Small scenes of plain and text elements are grouped, and two orders are compared: Order() for
// the z-order of the whole scene and Group() for the order inside one group. SetGroup makes a
// group and may restack its layers, UpdateGroup adds one layer to a group that exists, and
// SetGroupElements restacks part of a group. Elements are added to the scene first, because groups
// hold the indices of layers.
constexpr int kGroup = 42;

class SceneGroupsTest : public SceneTestBase {
 protected:
  RecordingVisualElement* Text(const std::string& name) {
    RecordingVisualElement* element = Element(name);
    element->text = 1;
    return element;
  }
  // The group's layers in group order, as "A B T".
  std::string Group(int group = kGroup) const {
    // The group stores layer indices, so each one is looked up in the layer table to reach its
    // element's name. A group without layers gives an empty string.
    std::string text;
    for (int index : m_scene->GetGroupIndices(group)) {
      if (!text.empty()) text += " ";
      text += NameOf(m_scene->Layers().Entry(index)->element);
    }
    return text;
  }
  // Scene A T B, grouped in that order.
  void MakeGroupATB() {
    a = Element("A");
    t = Text("T");
    b = Element("B");
    for (RecordingVisualElement* element : {a, t, b}) m_scene->AddElement(element, 0, 0);
    const VisualElementList list{a, t, b};
    // The answer is 0 even though the group is made. An empty or null list is answered with 0 too,
    // so callers can't tell success from the result.
    EXPECT_EQ(m_scene->SetGroup(&list, kGroup), 0);
  }

  RecordingVisualElement* a = nullptr;
  RecordingVisualElement* t = nullptr;
  RecordingVisualElement* b = nullptr;
};

TEST_F(SceneGroupsTest, SetGroupPutsTheTextLayersAboveTheLastOtherLayer) {
  m_scene->AddElement(Element("below"), 0, 0);
  MakeGroupATB();
  m_scene->AddElement(Element("above"), 0, 0);
  // Only T moved: the z-order A T B became A B T, while the layer outside the group kept its place
  // below it.
  EXPECT_EQ(Order(), "below A B T above");
  EXPECT_EQ(Group(), "A B T");
  EXPECT_EQ(m_scene->GetLayerGroup(a), kGroup);
  EXPECT_EQ(m_scene->GetLayerGroup(t), kGroup);
  EXPECT_EQ(m_scene->GetGroupSize(kGroup), 3);
  // A multi-line text element counts as a text layer too.
  RecordingVisualElement* m = Element("M");
  m->multiLineText = 1;
  RecordingVisualElement* c = Element("C");
  m_scene->AddElement(m, 0, 0);
  m_scene->AddElement(c, 0, 0);
  const VisualElementList list{m, c};
  m_scene->SetGroup(&list, 7);
  EXPECT_EQ(Order(), "below A B T above C M");
  EXPECT_EQ(Group(7), "C M");
}

TEST_F(SceneGroupsTest, AnExistingGroupKeepsItsOrder) {
  MakeGroupATB();
  // The list is reversed and leaves T out. Neither has an effect, because the group's vector
  // already exists and is kept.
  const VisualElementList again{b, a};
  m_scene->SetGroup(&again, kGroup);
  EXPECT_EQ(Group(), "A B T");
}

TEST_F(SceneGroupsTest, UpdateGroupChangesTheGroupOrderButNotTheZOrder) {
  MakeGroupATB();
  RecordingVisualElement* c = Element("C");
  RecordingVisualElement* u = Text("U");
  m_scene->AddElement(c, 0, 0);
  m_scene->AddElement(u, 0, 0);
  const std::string order = Order();
  // Without a reference, a plain layer goes in before the first text layer, so C lands between B
  // and T. The text layer U, added next, goes to the end.
  m_scene->UpdateGroup(kGroup, c, nullptr);
  EXPECT_EQ(Group(), "A B C T");
  m_scene->UpdateGroup(kGroup, u, nullptr);
  EXPECT_EQ(Group(), "A B C T U");
  EXPECT_EQ(Order(), order);
  EXPECT_EQ(m_scene->GetLayerGroup(c), kGroup);
  RecordingVisualElement* d = Element("D");
  m_scene->AddElement(d, 0, 0);
  // With a reference in the group, the new layer goes in directly after it, here between A and B.
  m_scene->UpdateGroup(kGroup, d, a);
  EXPECT_EQ(Group(), "A D B C T U");
  RecordingVisualElement* e = Element("E");
  m_scene->AddElement(e, 0, 0);
  // Three calls that must change nothing: a reference outside the group, a group that doesn't
  // exist, and a null element. E therefore still has group 0 afterwards.
  m_scene->UpdateGroup(kGroup, e, Element("not in the group"));
  m_scene->UpdateGroup(99, e, nullptr);
  m_scene->UpdateGroup(kGroup, nullptr, nullptr);
  EXPECT_EQ(Group(), "A D B C T U");
  EXPECT_EQ(m_scene->GetLayerGroup(e), 0);
  EXPECT_EQ(Order(), order + " D E");
}

TEST_F(SceneGroupsTest, AGroupWithoutTextLayersTakesANewLayerAtItsEnd) {
  RecordingVisualElement* x = Element("X");
  RecordingVisualElement* y = Element("Y");
  m_scene->AddElement(x, 0, 0);
  m_scene->AddElement(y, 0, 0);
  const VisualElementList list{x};
  m_scene->SetGroup(&list, kGroup);
  m_scene->UpdateGroup(kGroup, y, nullptr);
  EXPECT_EQ(Group(), "X Y");
}

TEST_F(SceneGroupsTest, FindGroupElementAnswersTheLayerBeforeTheFirstTextLayer) {
  struct Case {
    const char* name;
    std::vector<bool> textLayers;  // group order
    BOOL last;
    int answer;  // position in the group
  };
  // With last 0 the answer is the position before the first text layer: in [A, B, T] that is 2 - 1
  // = 1. In [T, A] nothing lies before position 0, so it stays 0, and without text layers the
  // final member is taken. With last 1 the final member is the answer whatever its kind.
  const Case cases[] = {
      {"[A, B, T]", {false, false, true}, 0, 1},
      {"[T, A]", {true, false}, 0, 0},
      {"[A, B]", {false, false}, 0, 1},
      {"[A, B, T] last", {false, false, true}, 1, 2},
      {"[T, A] last", {true, false}, 1, 1},
  };
  int group = 100;
  for (const Case& c : cases) {
    // All cases share one scene, and SetGroup keeps the order of a group it already knows, so each
    // case needs a number of its own.
    ++group;
    std::vector<RecordingVisualElement*> members;
    for (std::size_t i = 0; i < c.textLayers.size(); ++i) {
      members.push_back(c.textLayers[i] ? Text("t") : Element("e"));
      m_scene->AddElement(members.back(), 0, 0);
    }
    // The first member makes the group; each other one joins it after the one before.
    const VisualElementList first{members[0]};
    m_scene->SetGroup(&first, group);
    // Naming the previous member fixes the position. With a null reference, A would go in before T
    // and the order [T, A] could not be built.
    for (std::size_t i = 1; i < members.size(); ++i) m_scene->UpdateGroup(group, members[i], members[i - 1]);
    ASSERT_EQ(m_scene->GetGroupSize(group), static_cast<int>(members.size())) << c.name;
    EXPECT_EQ(m_scene->FindGroupElement(group, c.last), members[static_cast<std::size_t>(c.answer)]) << c.name;
    EXPECT_EQ(m_scene->GetGroupFirstElement(group), members[0]) << c.name;
  }
  EXPECT_EQ(m_scene->FindGroupElement(999, 0), nullptr);
  EXPECT_EQ(m_scene->GetGroupFirstElement(999), nullptr);
}

TEST_F(SceneGroupsTest, UnknownGroupsAreEmpty) {
  EXPECT_EQ(m_scene->GetGroupSize(12345), 0);
  EXPECT_EQ(m_scene->GetGroupSize(0), 0);
  const VisualElementList empty;
  EXPECT_EQ(m_scene->SetGroup(&empty, 5), 0);
  EXPECT_EQ(m_scene->SetGroup(nullptr, 5), 0);
  RecordingVisualElement* x = Element("X");
  m_scene->AddElement(x, 0, 0);
  const VisualElementList list{x};
  // 0 is what GetLayerGroup answers for a layer in no group, so it can't be used as the number of
  // a real one.
  m_scene->SetGroup(&list, 0);
  EXPECT_EQ(m_scene->GetGroupSize(0), 0);
  EXPECT_EQ(m_scene->GetLayerGroup(x), 0);
}

TEST_F(SceneGroupsTest, ARemovedLayerLeavesItsGroupWhichStays) {
  MakeGroupATB();
  for (RecordingVisualElement* element : {t, a, b}) m_scene->RemoveElement(element);
  EXPECT_EQ(m_scene->GetGroupSize(kGroup), 0);
  // The group exists but has no final member, so asking for the last one must give null.
  EXPECT_EQ(m_scene->FindGroupElement(kGroup, 1), nullptr);
  // The emptied group stays: SetGroup of it keeps its (empty) vector.
  m_scene->AddElement(a, 0, 0);
  const VisualElementList list{a};
  m_scene->SetGroup(&list, kGroup);
  EXPECT_EQ(Group(), "");
  // The layer carries the group's number although the group's vector doesn't list it. After an
  // emptied group is set again, GetLayerGroup and GetGroupIndices therefore disagree.
  EXPECT_EQ(m_scene->GetLayerGroup(a), kGroup);
}

TEST_F(SceneGroupsTest, SetGroupElementsMovesTheListedLayersAboveTheRest) {
  MakeGroupATB();                             // A B T
  m_scene->AddElement(Element("top"), 0, 0);  // A B T top
  const VisualElementList list{t, a};
  // B isn't listed and stays lowest, then T and A follow in list order, in both the z-order and
  // the group. The rule that text layers go on top isn't applied here, so A ends above T. The
  // layer outside the group stays above them all.
  m_scene->SetGroupElements(kGroup, &list);
  EXPECT_EQ(Order(), "B T A top");
  EXPECT_EQ(Group(), "B T A");
  // Listing every layer of the group leaves it as it is.
  const VisualElementList all{a, b, t};
  m_scene->SetGroupElements(kGroup, &all);
  EXPECT_EQ(Order(), "B T A top");
  EXPECT_EQ(Group(), "B T A");
  // Still four links after the two calls, so restacking neither lost a layer nor linked one twice.
  EXPECT_EQ(m_scene->Layers().LinkedCount(), 4);
}

}  // namespace
