// The percentage layout manager: docking with inner and outer margins, fill placed last,
// corners, percentage posts, the care-hide and size-control flags, re-layout on size and
// visibility changes with its re-entrancy guard, and the answers for controls it does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixture.h"

namespace OrvicTest {
namespace {

// Ids start at 1 because Add takes a parent id of 0 to mean the root node.
constexpr int kPercentRoot = 1;
constexpr int kParent = 2;

// Gives the tests a root and a 300 x 200 parent whose children the percentage manager arranges.
// The fixture stores controls in creation order, so m_controls[0] is the root, [1] the parent and
// [2] the first child a test adds.
class PercentLayoutTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    Add(kPercentRoot, 0, RECT{0, 0, 1000, 800});
    // The offset of 5 shows that child rects are relative to the parent: the expected values below
    // count from 0, not from 5.
    Add(kParent, kPercentRoot, RECT{5, 5, 305, 205});  // 300 x 200
  }
  // A child of the parent with a layout mode (its own size from rect).
  LayoutControl& Child(int id, int mode, RECT rect) {
    // The node must be in the tree before SetLayoutMode, since a control without a node or parent
    // gets no entry.
    LayoutControl& child = Add(id, kParent, rect);
    // Add connects the control to the anchor manager; this cuts that link so its changes are not
    // reported there.
    child.anchor = nullptr;
    m_percent->SetLayoutMode(id, mode);
    return child;
  }
  void Resize(int id, RECT rect) { m_tree.SetNodeRect(id, &rect, 0); }
};

TEST_F(PercentLayoutTest, DockedChildrenShareTheAreaAndFillTakesTheRest) {
  // Leaves the area (10,10,290,190). Left takes x 10 to 60, Top then takes y 10 to 50 of what
  // remains, and Fill gets the rest.
  m_percent->SetInnerMargins(kParent, 10, 10, 10, 10);
  Child(3, 1, RECT{0, 0, 50, 5});   // Left, 50 wide
  Child(4, 3, RECT{0, 0, 5, 40});   // Top, 40 high
  Child(5, 5, RECT{0, 0, 1, 1});    // Fill
  m_percent->LayoutChildren(kParent);
  EXPECT_EQ(Text(NodeRect(3)), "(10,10,60,190)");
  EXPECT_EQ(Text(NodeRect(4)), "(60,10,290,50)");
  EXPECT_EQ(Text(NodeRect(5)), "(60,50,290,190)");
  EXPECT_EQ(m_controls[1]->updates, 0) << "the parent's update batch is closed";
}

TEST_F(PercentLayoutTest, OuterMarginsOfARightChildPlacedFirst) {
  m_percent->SetInnerMargins(kParent, 10, 10, 10, 10);
  Child(6, 2, RECT{0, 0, 30, 5});  // Right, 30 wide
  // With the area's right edge at 290, the right margin puts the child's edge at 285. Its width of
  // 30 puts the left side at 255, and the left margin of 5 moves the area's edge to 250.
  m_percent->SetOuterMargins(6, 5, 0, 5, 0);
  Child(3, 1, RECT{0, 0, 50, 5});
  Child(4, 3, RECT{0, 0, 5, 40});
  Child(5, 5, RECT{0, 0, 1, 1});
  m_percent->LayoutChildren(kParent);
  EXPECT_EQ(Text(NodeRect(6)), "(255,10,285,190)");
  EXPECT_EQ(Text(NodeRect(4)), "(60,10,250,50)") << "the area's right edge is at 250";
  EXPECT_EQ(Text(NodeRect(5)), "(60,50,250,190)");
  int left = -1, top = -1, right = -1, bottom = -1;
  EXPECT_EQ(m_percent->GetOuterMargins(6, &left, &top, &right, &bottom), 1);
  EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({5, 0, 5, 0}));
  // Null outputs are accepted, so a caller may ask for some of the sides.
  EXPECT_EQ(m_percent->GetInnerMargins(kParent, &left, nullptr, nullptr, &bottom), 1);
  EXPECT_EQ(left, 10);
}

TEST_F(PercentLayoutTest, BottomAndFillListedFirstArePlacedInTheirTurn) {
  Child(5, 5, RECT{0, 0, 1, 1});     // Fill, listed first
  Child(3, 1, RECT{0, 0, 50, 5});    // Left
  Child(4, 4, RECT{0, 0, 5, 20});    // Bottom
  // The top margin of 3 is taken from the area, not from the child: the child keeps y 180 to 200
  // and the area now ends at 177.
  m_percent->SetOuterMargins(4, 0, 3, 0, 0);
  m_percent->LayoutChildren(kParent);
  EXPECT_EQ(Text(NodeRect(3)), "(0,0,50,200)");
  EXPECT_EQ(Text(NodeRect(4)), "(50,180,300,200)");
  EXPECT_EQ(Text(NodeRect(5)), "(50,0,300,177)") << "placed last, above the bottom child's margin";
}

TEST_F(PercentLayoutTest, CornersKeepTheChildSizeAndLeaveTheArea) {
  // The area becomes (10,20,290,180); modes 6 to 9 put a child in its top left, top right, bottom
  // left and bottom right corner.
  m_percent->SetInnerMargins(kParent, 10, 20, 10, 20);
  Child(3, 6, RECT{0, 0, 30, 10});
  Child(4, 7, RECT{0, 0, 30, 10});
  Child(5, 8, RECT{0, 0, 30, 10});
  Child(6, 9, RECT{0, 0, 30, 10});
  // Right and bottom margins push the child inwards: its right edge is 290 - 4 = 286 and its
  // bottom 180 - 4 = 176, with the 30 x 10 size kept.
  m_percent->SetOuterMargins(6, 0, 0, 4, 4);
  Child(7, 42, RECT{0, 0, 1, 1});  // not a mode: the whole area, which stays as it is
  Child(8, 1, RECT{0, 0, 50, 5});
  m_percent->LayoutChildren(kParent);
  EXPECT_EQ(Text(NodeRect(3)), "(10,20,40,30)");
  EXPECT_EQ(Text(NodeRect(4)), "(260,20,290,30)");
  EXPECT_EQ(Text(NodeRect(5)), "(10,170,40,180)");
  EXPECT_EQ(Text(NodeRect(6)), "(256,166,286,176)");
  EXPECT_EQ(Text(NodeRect(7)), "(10,20,290,180)");
  EXPECT_EQ(Text(NodeRect(8)), "(10,20,60,180)") << "the unknown mode did not shrink the area";
}

// Covers mode 10, where the post type picks the reference spot and the percentages shift the child
// from it, without changing its size unless the limit cuts an edge.
TEST_F(PercentLayoutTest, PostsSitAtPercentagesOfTheParent) {
  Resize(kParent, RECT{0, 0, 200, 100});
  struct Case {
    const char* what;
    // The cases use 0 top left, 1 top middle, 4 middle, 5 middle right, 6 bottom left and 8 bottom
    // right; values outside 0 to 8 leave the child where it was.
    int postType;
    int x;
    int y;
    // The divisor for x and y: with base 10, an x of 1 is 200 * 1 / 10 = 20 pixels.
    int base;
    const char* expected;
  };
  // The child is 40 x 20 in a 200 x 100 parent. Centred, its left is (200 - 40) / 2 = 80, and x 10
  // subtracts 20 to give 60. At the right, x 10 gives 200 - 40 - 20 = 140. In the last case both x
  // edges are held at the limit, so the width becomes 0.
  const Case cases[] = {
      {"middle, no offset", 4, 0, 0, 100, "(80,40,120,60)"},
      {"middle columns subtract the offset", 4, 10, 0, 100, "(60,40,100,60)"},
      {"bottom right", 8, 10, 10, 100, "(140,70,180,90)"},
      {"top left", 0, 10, 20, 100, "(20,20,60,40)"},
      {"top middle with base 10", 1, 1, 1, 10, "(60,10,100,30)"},
      {"middle right", 5, 25, 10, 100, "(110,30,150,50)"},
      {"bottom left, negative percent", 6, -5, 0, 100, "(-10,80,30,100)"},
      {"base proportion 0 keeps the position", 4, 10, 10, 0, "(7,7,47,27)"},
      {"a post type above 8 keeps the position", 9, 10, 10, 100, "(7,7,47,27)"},
      {"a negative post type keeps the position", -1, 10, 10, 100, "(7,7,47,27)"},
      {"huge percentages stay at the layout limit", 0, 2000000000, 0, 1, "(16777216,0,16777216,20)"},
  };
  Child(3, 10, RECT{7, 7, 47, 27});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The size is read from the node and some cases expect the old position, so each case must
    // start from the same rect.
    Resize(3, RECT{7, 7, 47, 27});
    m_percent->SetPostType(3, c.postType);
    m_percent->SetXPostPercent(3, c.x);
    m_percent->SetYPostPercent(3, c.y);
    m_percent->SetBaseProportion(3, c.base);
    m_percent->LayoutChildren(kParent);
    EXPECT_EQ(Text(NodeRect(3)), c.expected);
  }
  EXPECT_EQ(m_percent->GetPostType(3), 0);
  // The getter returns the percentage as it was set; the limit applies to the computed rect.
  EXPECT_EQ(m_percent->GetXPostPercent(3), 2000000000);
  EXPECT_EQ(m_percent->GetYPostPercent(3), 0);
}

TEST_F(PercentLayoutTest, HiddenChildrenAndTheCareHideFlag) {
  Child(3, 1, RECT{0, 0, 50, 5});
  Child(4, 1, RECT{0, 0, 20, 5});
  m_tree.SetNodeVisible(3, 0);
  m_percent->LayoutChildren(kParent);
  EXPECT_TRUE(m_controls[2]->placed.empty()) << "a hidden child with care-hide takes no space";
  EXPECT_EQ(Text(NodeRect(4)), "(0,0,20,200)");

  // This also leaves size-control at 0, which is why the child below keeps its height of 5 instead
  // of stretching to 200.
  m_percent->SetCareHide(3, 0);
  EXPECT_EQ(m_percent->GetCareHide(3), 0);
  m_percent->LayoutChildren(kParent);
  EXPECT_EQ(Text(NodeRect(3)), "(0,0,50,5)") << "placed like a visible one, keeping its own height";
  EXPECT_EQ(Text(NodeRect(4)), "(50,0,70,200)");
  EXPECT_EQ(m_percent->GetSizeControl(3), 0) << "setting care-hide alone stores size-control 0";
  EXPECT_EQ(m_percent->GetSizeControl(4), 1);
  EXPECT_EQ(m_percent->GetCareHide(4), 1);
  // No control 9 was ever added, yet its flags are kept, so they do not depend on a layout entry.
  m_percent->SetSizeControl(9, 0);
  EXPECT_EQ(m_percent->GetCareHide(9), 1) << "setting size-control alone stores care-hide 1";
  m_percent->SetCareHide(0, 0);
  EXPECT_EQ(m_percent->GetCareHide(0), 1) << "id 0 is ignored";
}

TEST_F(PercentLayoutTest, ShowingAChildAndResizingTheParentLayOutAgain) {
  Child(3, 1, RECT{0, 0, 50, 5});
  Child(4, 5, RECT{0, 0, 1, 1});
  m_tree.SetNodeVisible(3, 0);
  // These children were not given the percentage manager, so the test sends the change notice by
  // hand.
  m_percent->OnChildChanged(4);
  EXPECT_EQ(Text(NodeRect(4)), "(0,0,300,200)");
  m_tree.SetNodeVisible(3, 1);
  m_percent->OnChildChanged(3);
  EXPECT_EQ(Text(NodeRect(4)), "(50,0,300,200)");

  // The parent itself is not arranged in the root: a size change lays out its own children.
  Resize(kParent, RECT{0, 0, 100, 100});
  m_percent->Relayout(kParent);
  EXPECT_EQ(Text(NodeRect(4)), "(50,0,100,100)");
}

TEST_F(PercentLayoutTest, RelayoutFromInsideAPlacementDoesNothing) {
  // The reference stays valid while more controls are added, because m_controls holds pointers and
  // its growth does not move the controls.
  LayoutControl& left = Child(3, 1, RECT{0, 0, 50, 5});
  LayoutControl& fill = Child(4, 5, RECT{0, 0, 1, 1});
  // Lets the controls report their own placements back to the manager, which is what puts the
  // re-entrancy guard to work.
  left.percent = m_percent;
  fill.percent = m_percent;
  // A grandchild of the changed child is laid out too, although the child kept its size.
  Add(5, 3, RECT{0, 0, 1, 1}).anchor = nullptr;
  m_percent->SetLayoutMode(5, 5);
  m_percent->LayoutChildren(kParent);
  left.placed.clear();
  fill.placed.clear();
  // Index 4 is the grandchild, added after the root, the parent, left and fill.
  m_controls[4]->placed.clear();

  Resize(kParent, RECT{0, 0, 300, 100});
  // Starts from the child, yet the parent's whole set is arranged again: left becomes 50 x 100,
  // and the grandchild fills it.
  m_percent->Relayout(3);
  EXPECT_EQ(left.placed.size(), 1u) << "the placements' own size notices were ignored";
  EXPECT_EQ(fill.placed.size(), 1u);
  EXPECT_EQ(m_controls[4]->placed.size(), 1u);
  EXPECT_EQ(Text(NodeRect(5)), "(0,0,50,100)");

  // The control being re-laid out lays out its children even when its own size stays.
  m_controls[4]->placed.clear();
  m_percent->Relayout(3);
  EXPECT_EQ(m_controls[4]->placed.size(), 1u);
}

TEST_F(PercentLayoutTest, ReadingWithoutAnEntryCreatesNothing) {
  Add(3, kParent, RECT{0, 0, 10, 10});
  EXPECT_EQ(m_percent->GetXPostPercent(3), 0);
  EXPECT_EQ(m_percent->GetYPostPercent(3), 0);
  EXPECT_EQ(m_percent->GetLayoutMode(3), 0);
  EXPECT_EQ(m_percent->GetPostType(3), 0);
  // A value no margin here uses, to show that a failed read leaves the output untouched.
  int left = 7;
  EXPECT_EQ(m_percent->GetOuterMargins(3, &left, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(left, 7);
  m_percent->SetOuterMargins(3, 1, 1, 1, 1);  // only an existing entry takes margins
  EXPECT_EQ(m_percent->GetInnerMargins(kParent, &left, nullptr, nullptr, nullptr), 0) << "no record was made";
  // All-zero margins still read back as 0, unlike the margins of 10 in the docking test, which
  // were also set before the parent had children.
  m_percent->SetInnerMargins(kParent, 0, 0, 0, 0);
  EXPECT_EQ(m_percent->GetInnerMargins(kParent, nullptr, nullptr, nullptr, nullptr), 0);
  // Control 3 never got a layout mode, so it has no entry and is not placed.
  m_percent->LayoutChildren(kParent);
  EXPECT_TRUE(m_controls[2]->placed.empty());
}

TEST_F(PercentLayoutTest, UnknownControlsAndRemovedEntries) {
  // A control without a parent (the root) or without a node has no entry.
  for (int id : {0, kPercentRoot, 99}) {
    SCOPED_TRACE(id);
    m_percent->SetLayoutMode(id, 1);
    m_percent->SetBaseProportion(id, 5);
    EXPECT_EQ(m_percent->GetLayoutMode(id), 0);
    m_percent->OnChildChanged(id);
    m_percent->RemoveControl(id);
    m_percent->LayoutChildren(id);
    m_percent->Relayout(id);
  }
  Child(3, 1, RECT{0, 0, 50, 5});
  Child(4, 5, RECT{0, 0, 1, 1});
  // Drops the entry while the node stays in the tree, so Fill gets the full width instead of
  // starting at 50.
  m_percent->RemoveControl(3);
  EXPECT_EQ(m_percent->GetLayoutMode(3), 0);
  m_percent->LayoutChildren(kParent);
  EXPECT_EQ(Text(NodeRect(4)), "(0,0,300,200)") << "the removed child takes no space";
  EXPECT_EQ(m_percent->GetLayoutMode(4), 5);

  // A parent without a control is left alone.
  m_manager.controls.erase(kParent);
  Resize(kParent, RECT{0, 0, 10, 10});
  m_percent->LayoutChildren(kParent);
  EXPECT_EQ(Text(NodeRect(4)), "(0,0,300,200)");

  m_percent->ClearAll();
  EXPECT_EQ(m_percent->GetLayoutMode(4), 0);
}

}  // namespace
}  // namespace OrvicTest
