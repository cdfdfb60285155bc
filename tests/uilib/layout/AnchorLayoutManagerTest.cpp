// The anchor layout manager: placement by anchors and widget sizes, root sizing and scale,
// propagation to dependents (with cycles ending), rebasing for dialogs, anchor records and saved
// sets, and the answers for ids and custom ids it does not know.
#include <gtest/gtest.h>

#include <vector>

#include "LayoutFixture.h"

namespace OrvicTest {
namespace {

constexpr int kRoot = 1;
constexpr int kRef = 2;      // the reference R, custom id 100
constexpr int kControl = 3;  // the anchored control, custom id 200
// Anchors refer to their reference by custom id, while most calls take the control's own id, so
// the two kinds of number must not be mixed up.
constexpr int kRefCustom = 100;
constexpr int kControlCustom = 200;
// R is 200 wide and 100 high. Its corners (100,100) and (300,200) and its centre (200,150) are the
// base of most expected rectangles below.
constexpr RECT kRefRect{100, 100, 300, 200};

// One anchor ties a point of the control to refPoint of the reference, shifted by dx and dy. With
// mode 0 the offsets are pixels, with mode 1 fractions of the diagonal.
struct Anchor {
  int point;
  int refPoint;
  int mode;
  float dx;
  float dy;
};

class AnchorLayoutTest : public LayoutTest {
 protected:
  // The controls are created in a fixed order, and m_controls is indexed by it: 0 is the root, 1
  // is R, 2 is the anchored control, and what a test adds starts at 3. The root gets no custom id
  // here.
  void SetUp() override {
    LayoutTest::SetUp();
    Add(kRoot, 0, RECT{0, 0, 1000, 800});
    Add(kRef, kRoot, kRefRect, kRefCustom);
    Add(kControl, kRoot, RECT{0, 0, 1, 1}, kControlCustom);
  }
  // Inside the class this method hides the struct of the same name, so the type has to be written
  // as struct Anchor here and in the test bodies. A failed ASSERT leaves only this helper; the
  // calling test goes on.
  void Anchor(int id, const struct Anchor& a, int refCustom = kRefCustom) {
    ASSERT_EQ(m_anchor->SetAnchor(id, a.point, refCustom, a.refPoint, a.mode, a.dx, a.dy), 1);
  }
  // The first call, without a buffer, asks for the count, and the second fills the records. An
  // unknown custom id and an empty list both come back as an empty vector, so tests that must tell
  // them apart call GetAnchors themselves.
  std::vector<AnchorRecord> Records(int customId) {
    int count = 0;
    if (m_anchor->GetAnchors(customId, nullptr, &count) == 0) return {};
    std::vector<AnchorRecord> records(static_cast<std::size_t>(count));
    m_anchor->GetAnchors(customId, records.data(), &count);
    return records;
  }
};

TEST_F(AnchorLayoutTest, AnchorsAndWidgetSizesPlaceTheControl) {
  struct Case {
    const char* what;
    std::vector<struct Anchor> anchors;
    float width;
    float height;
    RECT expected;
  };
  // In the first case the points land at 100+10, 100+20 and 300-10, 200-20, and no size is needed.
  // In the third, left 100 and centre 200 give the right edge 2*200-100 = 300, so the width of 100
  // is ignored, while the height of 50 is centred on 150. The diagonal case shifts by 0.5*1280 =
  // 640. In the last, the bottom right corner sits on R's centre, so the size of 40 x 20 extends
  // up and left from (200,150).
  const Case cases[] = {
      {"top left and bottom right pin both axes", {{0, 0, 0, 10, 20}, {10, 10, 0, -10, -20}}, 0, 0, {110, 120, 290, 180}},
      {"the centre alone takes the widget size", {{5, 5, 0, 0, 0}}, 100, 50, {150, 125, 250, 175}},
      {"left and centre form only a horizontal pair", {{4, 4, 0, 0, 0}, {5, 5, 0, 0, 0}}, 100, 50, {100, 125, 300, 175}},
      {"the scan stops at the first pair with both marks", {{0, 0, 0, 0, 0}, {2, 2, 0, 0, 0}, {8, 8, 0, 0, 0}}, 100,
       50, {100, 100, 100, 200}},
      {"a diagonal offset of 0.5 is 640 pixels", {{0, 0, 1, 0.5f, 0}}, 10, 10, {740, 100, 750, 110}},
      {"a mode without offset", {{0, 0, 7, 30, 30}}, 10, 10, {100, 100, 110, 110}},
      {"bottom right with a centre point of R", {{10, 5, 0, 0, 0}}, 40, 20, {160, 130, 200, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one control, so the anchors of the previous case must go first or they would
    // take part in this placement.
    m_anchor->ClearAllAnchor(kControl);
    for (const struct Anchor& a : c.anchors) Anchor(kControl, a);
    ASSERT_EQ(m_anchor->SetControlSize(kControl, 0, c.width, c.height), 1);
    // Setting anchors and sizes places nothing by itself; this call does.
    m_anchor->UpdateWidgetPos(kControl, 0);
    EXPECT_EQ(Text(NodeRect(kControl)), Text(c.expected));
  }
}

TEST_F(AnchorLayoutTest, DiagonalWidgetSizesAndNestedParentsUseTheirFrames) {
  Add(4, kRoot, RECT{50, 60, 500, 500});
  LayoutControl& nested = Add(5, 4, RECT{0, 0, 1, 1}, 500);
  Anchor(5, {0, 10, 0, 0, 0});
  // Size mode 1 takes fractions of the diagonal: 0.1*1280 = 128 and 0.05*1280 = 64.
  ASSERT_EQ(m_anchor->SetControlSize(5, 1, 0.1f, 0.05f), 1);
  m_anchor->UpdateWidgetPos(5, 0);
  EXPECT_EQ(Text(NodeRect(5, 1)), "(300,200,428,264)") << "128 x 64 at R's bottom right, in the root frame";
  // The parent starts at (50,60) in the root frame, so (300,200) becomes (250,140) and (428,264)
  // becomes (378,204).
  EXPECT_EQ(Text(nested.placed.back()), "(250,140,378,204)") << "handed over in the parent's frame";
  EXPECT_EQ(nested.updates, 0) << "every BeginUpdate has its EndUpdate";

  // With its anchors cleared the list stays: the control lies at the root frame's origin.
  ASSERT_EQ(m_anchor->ClearAllAnchor(5), 1);
  m_anchor->ApplyControlAnchors(5);
  // The size of 128 x 64 is kept apart from the anchors and survives clearing them.
  EXPECT_EQ(Text(NodeRect(5, 1)), "(0,0,128,64)");
}

TEST_F(AnchorLayoutTest, TheRootIsNeverMovedByItsAnchors) {
  // Without a custom id SetAnchor would refuse the root, and the test would not reach the rule it
  // is about.
  m_manager.customIds[kRoot] = 1;
  Anchor(kRoot, {0, 0, 0, 5, 5});
  m_anchor->UpdateWidgetPos(kRoot, 0);
  EXPECT_TRUE(m_controls[0]->placed.empty());
}

TEST_F(AnchorLayoutTest, ScaleAndBaseSizeDriveRootSizing) {
  EXPECT_EQ(m_anchor->GetScale(), 1.0f);
  // 1280 is the diagonal of the starting base size of 1024 x 768.
  EXPECT_EQ(m_anchor->GetDiagonal(), 1280.0f);
  EXPECT_EQ(m_anchor->GetAnchorRoot(), 0);
  EXPECT_EQ(m_anchor->SetScale(0.0f), 0);
  EXPECT_EQ(m_anchor->SetScale(-1.0f), 0);
  EXPECT_EQ(m_anchor->SetBaseSize(-1, 5), 0);
  EXPECT_EQ(m_anchor->SetBaseSize(5, -1), 0);
  EXPECT_EQ(m_anchor->GetScale(), 1.0f) << "refused values change nothing";
  EXPECT_TRUE(m_controls[0]->placed.empty()) << "root sizing is off";

  // The start rectangle is written straight into the tree. Only its top left corner carries over
  // into the results below.
  const RECT start{10, 20, 30, 40};
  m_tree.SetNodeRect(kRoot, &start, 0);
  m_anchor->SetAnchorRoot(1);
  EXPECT_EQ(m_anchor->GetAnchorRoot(), 1);
  // The height is 768/2 = 384 and the width 384*1024/768 = 512, added to the corner (10,20).
  EXPECT_EQ(m_anchor->SetScale(2.0f), 1);
  EXPECT_EQ(Text(NodeRect(kRoot)), "(10,20,522,404)") << "512 wide and 384 high from its top left";

  // The ratios compare the base with 1024 x 768. The root keeps its size because only the aspect
  // of the base counts: 384*2048/1536 is again 512.
  EXPECT_EQ(m_anchor->SetBaseSize(2048, 1536), 1);
  EXPECT_EQ(m_anchor->GetHeightRatio(), 2.0f);
  EXPECT_EQ(m_anchor->GetWidthRatio(), 2.0f);
  EXPECT_EQ(m_anchor->GetDiagonal(), 2560.0f);
  int width = 0, height = 0;
  m_anchor->GetBaseSize(&width, &height);
  EXPECT_EQ(width, 2048);
  EXPECT_EQ(height, 1536);
  EXPECT_EQ(Text(NodeRect(kRoot)), "(10,20,522,404)") << "the aspect of the base at a height of 768 / scale";

  // A base height of 0 leaves no width to derive: the root keeps its rectangle.
  EXPECT_EQ(m_anchor->SetBaseSize(100, 0), 1);
  EXPECT_EQ(Text(NodeRect(kRoot)), "(10,20,522,404)");

  // A hidden root is not sized.
  m_anchor->SetBaseSize(1024, 768);
  m_controls[0]->visible = false;
  m_anchor->SetScale(1.0f);
  EXPECT_EQ(Text(NodeRect(kRoot)), "(10,20,522,404)");
  m_controls[0]->visible = true;
  // Changing the visible flag sizes nothing in this test. The call applies the scale of 1 set
  // while the root was hidden, giving 1024 x 768 from (10,20).
  m_anchor->ApplyControlAnchors(kRoot);
  EXPECT_EQ(Text(NodeRect(kRoot)), "(10,20,1034,788)") << "showing the root sizes it";
}

TEST_F(AnchorLayoutTest, AnAnchorWithoutCustomIdIsLoggedAndRefused) {
  EXPECT_EQ(m_anchor->SetAnchor(kControl, 0, 0, 0, 0, 1, 1), 0);
  // The count is asserted before the first line is read, because indexing an empty list would be
  // undefined.
  ASSERT_EQ(Logger().GetLines().size(), 1u);
  EXPECT_EQ(Logger().GetLines()[0].text,
            L"CAnchorLayoutManager::SetAnchor, Invalid CustomID! SourceCustomID:(200), DestinationCustomID:(0)");
  EXPECT_EQ(Logger().GetLines()[0].level, 0);
  int count = -1;
  EXPECT_EQ(m_anchor->GetAnchors(kControlCustom, nullptr, &count), 0) << "nothing was stored";

  // The same refusal holds for the control's own side: its custom id is now 0 while the reference
  // is valid.
  m_manager.customIds[kControl] = 0;
  EXPECT_EQ(m_anchor->SetAnchor(kControl, 0, kRefCustom, 0, 0, 1, 1), 0);
  EXPECT_NE(Logger().GetLines().back().text.find(L"SourceCustomID:(0), DestinationCustomID:(100)"), std::wstring::npos);
}

// Anchors are told apart by the control's point alone, so the third call replaces the first
// although its refPoint differs. The new anchor goes to the end of the list, which is why point 10
// now comes first.
TEST_F(AnchorLayoutTest, ASecondAnchorOfAPointReplacesTheFirst) {
  Anchor(kControl, {0, 0, 0, 1, 1});
  Anchor(kControl, {10, 10, 0, 2, 2});
  Anchor(kControl, {0, 5, 1, 3, 4});
  const std::vector<AnchorRecord> records = Records(kControlCustom);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].point, 10);
  EXPECT_EQ(records[1].point, 0);
  EXPECT_EQ(records[1].refPoint, 5);
  EXPECT_EQ(records[1].mode, 1);
  EXPECT_EQ(records[1].dx, 3.0f);
  EXPECT_EQ(records[1].dy, 4.0f);
  EXPECT_EQ(records[1].refCustomId, kRefCustom);
}

TEST_F(AnchorLayoutTest, GetAnchorsCountsThenCopiesAtMostTheBuffer) {
  Anchor(kControl, {0, 0, 0, 1, 1});
  Anchor(kControl, {10, 10, 0, 2, 2});
  // The count works in two ways: without a buffer it receives the number of anchors, and with one
  // it tells how many records fit.
  int count = 0;
  ASSERT_EQ(m_anchor->GetAnchors(kControlCustom, nullptr, &count), 1);
  EXPECT_EQ(count, 2);
  AnchorRecord one[2];
  one[1].point = 77;
  count = 1;
  ASSERT_EQ(m_anchor->GetAnchors(kControlCustom, one, &count), 1);
  EXPECT_EQ(count, 1) << "the count is not changed";
  EXPECT_EQ(one[0].point, 0);
  EXPECT_EQ(one[1].point, 77) << "nothing beyond the given count";
  // A negative count is accepted with the answer 1, whereas a null count pointer or an unknown
  // custom id gives 0.
  count = -3;
  EXPECT_EQ(m_anchor->GetAnchors(kControlCustom, one, &count), 1);
  EXPECT_EQ(m_anchor->GetAnchors(kControlCustom, one, nullptr), 0);
  EXPECT_EQ(m_anchor->GetAnchors(999, nullptr, &count), 0);
}

using PropagationTest = AnchorLayoutTest;

// The fixture alias gives these tests a suite name of their own on the same set-up. R carries
// controls 3 and 5, and control 4 hangs on 3, not on R.
TEST_F(PropagationTest, MovingTheReferenceMovesItsDependentsDownTheChain) {
  Anchor(kControl, {0, 10, 0, 0, 0});
  m_anchor->SetControlSize(kControl, 0, 20, 10);
  Add(4, kRoot, RECT{}, 300);
  Anchor(4, {0, 10, 0, 5, 5}, kControlCustom);
  m_anchor->SetControlSize(4, 0, 1, 1);
  Add(5, kRoot, RECT{}, 150);
  Anchor(5, {10, 0, 0, 0, 0});
  m_anchor->SetControlSize(5, 0, 2, 2);

  // R's bottom right becomes (400,400), where control 3 starts with its 20 x 10. Its own corner
  // (420,410) plus 5 places control 4 at (425,415). Control 5 ends at R's top left (200,300), so
  // its 2 x 2 starts at (198,298).
  const RECT moved{200, 300, 400, 400};
  m_controls[1]->SetRect(&moved);
  EXPECT_EQ(Text(NodeRect(5)), "(198,298,200,300)");
  EXPECT_EQ(Text(NodeRect(kControl)), "(400,400,420,410)");
  EXPECT_EQ(Text(NodeRect(4)), "(425,415,426,416)") << "the dependent of the dependent follows";
  EXPECT_EQ(m_controls[2]->placed.size(), 1u) << "each control placed once";
  EXPECT_EQ(m_controls[3]->placed.size(), 1u);
  EXPECT_EQ(m_controls[4]->placed.size(), 1u);
}

// The order is depth first: the dependents of R go by custom id 50, 150, 200, and control 6
// follows 5 at once although its custom id 60 is lower than 150. The loop sets the anchors in the
// opposite order, so the result cannot come from the order of the calls.
TEST_F(PropagationTest, DependentsArePlacedInAscendingCustomIdOrder) {
  std::vector<int> order;
  Add(4, kRoot, RECT{}, 50);
  Add(5, kRoot, RECT{}, 150);
  Add(6, kRoot, RECT{}, 60);
  Anchor(6, {0, 0, 0, 0, 0}, 150);  // a dependent of a dependent comes right after it
  for (auto& control : m_controls) control->journal = &order;
  for (int id : {kControl, 5, 4}) {
    Anchor(id, {0, 0, 0, static_cast<float>(id), 0});
    m_anchor->SetControlSize(id, 0, 1, 1);
  }
  // The notice is given directly, without moving R, so the journal shows just the placements of
  // the dependents.
  m_anchor->OnControlMoved(kRef);
  EXPECT_EQ(order, (std::vector<int>{4, 5, 6, kControl}));
}

TEST_F(PropagationTest, ACycleOfAnchorsEnds) {
  Add(4, kRoot, RECT{0, 0, 10, 10}, 10);
  Add(5, kRoot, RECT{0, 0, 10, 10}, 20);
  Anchor(4, {0, 10, 0, 1, 1}, 20);
  Anchor(5, {0, 10, 0, 1, 1}, 10);
  m_anchor->SetControlSize(4, 0, 10, 10);
  m_anchor->SetControlSize(5, 0, 10, 10);
  const RECT moved{50, 50, 60, 60};
  // Control 5 moves to a bottom right of (60,60), which puts control 4 at (61,61). Following the
  // loop further would send 5 to (72,72). Its single recorded placement is the SetRect made here.
  m_controls[4]->SetRect(&moved);
  EXPECT_EQ(m_controls[3]->placed.size(), 1u) << "A follows B once";
  EXPECT_EQ(m_controls[4]->placed.size(), 1u) << "B keeps where it was moved to";
  EXPECT_EQ(Text(NodeRect(4)), "(61,61,71,71)");
  EXPECT_EQ(Text(NodeRect(5)), "(50,50,60,60)");
}

TEST_F(PropagationTest, ADialogResizeRebasesItsOwnAnchorsButNotThoseOfNestedNotices) {
  LayoutControl& dialog = Add(4, kRoot, RECT{0, 0, 1, 1}, 400);
  dialog.dialog = true;
  Anchor(4, {0, 0, 0, 10, 10});
  m_anchor->SetControlSize(4, 0, 50, 50);
  m_anchor->UpdateWidgetPos(4, 0);
  ASSERT_EQ(Text(NodeRect(4)), "(110,110,160,160)");
  // A nested dialog spanning the first one, moved in by 5 on every side.
  LayoutControl& inner = Add(5, kRoot, RECT{0, 0, 1, 1}, 500);
  inner.dialog = true;
  Anchor(5, {0, 0, 0, 5, 5}, 400);
  Anchor(5, {10, 10, 0, -5, -5}, 400);

  const RECT resized{200, 200, 300, 260};
  // The dialog's offset is measured anew from R's top left: 200-100 = 100 on both axes. Its size
  // becomes 100 x 60.
  dialog.SetRect(&resized);
  std::vector<AnchorRecord> own = Records(400);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].dx, 100.0f) << "rebased to where the dialog now is";
  EXPECT_EQ(own[0].dy, 100.0f);
  // Placing the dialog from its stored anchor and size must give back the same rectangle; with the
  // old values it would return to (110,110).
  m_anchor->UpdateWidgetPos(4, 0);
  EXPECT_EQ(Text(NodeRect(4)), "(200,200,300,260)") << "the widget size was rebased too";
  EXPECT_EQ(Text(NodeRect(5)), "(205,205,295,255)") << "its dependent followed";
  const std::vector<AnchorRecord> nested = Records(500);
  ASSERT_EQ(nested.size(), 2u);
  EXPECT_EQ(nested[0].dx, 5.0f) << "the nested notice of the pass did not rebase";
  EXPECT_EQ(nested[1].dx, -5.0f);

  // A move rebases as well when no pass is running.
  const RECT moved{220, 230, 320, 290};
  // The size stays 100 x 60, so only the offsets change: 220-100 = 120 and 230-100 = 130.
  dialog.SetRect(&moved);
  own = Records(400);
  EXPECT_EQ(own[0].dx, 120.0f);
  EXPECT_EQ(own[0].dy, 130.0f);
  EXPECT_EQ(Text(NodeRect(5)), "(225,235,315,285)");
}

// Both anchors refer to R, so the dependency may end only when the last of them goes. The size of
// 30 x 30 starts to count once a single anchor is left: 200-10 = 190 and 100-20 = 80 are the right
// and bottom edges, and the control starts at (160,50).
TEST_F(PropagationTest, RemovingOneAnchorKeepsTheDependencyOfTheOthers) {
  Anchor(kControl, {0, 0, 0, 10, 20});
  Anchor(kControl, {10, 10, 0, -10, -20});
  m_anchor->SetControlSize(kControl, 0, 30, 30);
  EXPECT_EQ(m_anchor->RemoveAnchor(kControl, 6), 0) << "no anchor of that point";
  EXPECT_EQ(m_anchor->RemoveAnchor(kControl, 0), 1);
  const RECT moved{0, 0, 200, 100};
  m_controls[1]->SetRect(&moved);
  EXPECT_EQ(Text(NodeRect(kControl)), "(160,50,190,80)") << "still follows R by its bottom right";
  EXPECT_EQ(m_anchor->RemoveAnchor(kControl, 10), 1);
  const RECT again{10, 10, 20, 20};
  m_controls[1]->SetRect(&again);
  EXPECT_EQ(m_controls[2]->placed.size(), 1u) << "without anchors on R it no longer follows";
}

TEST_F(PropagationTest, ClearAllAnchorEndsTheDependencies) {
  Anchor(kControl, {0, 0, 0, 0, 0});
  EXPECT_EQ(m_anchor->ClearAllAnchor(kControl), 1);
  const RECT moved{0, 0, 200, 100};
  m_controls[1]->SetRect(&moved);
  EXPECT_TRUE(m_controls[2]->placed.empty());
  // The -1 shows that GetAnchors really writes the 0. Its answer 1 sets an emptied list apart from
  // a custom id without a list, which answers 0.
  int count = -1;
  EXPECT_EQ(m_anchor->GetAnchors(kControlCustom, nullptr, &count), 1) << "the empty list stays";
  EXPECT_EQ(count, 0);
}

TEST_F(AnchorLayoutTest, SavedAnchorsComeBackForAControlCreatedAgain) {
  Anchor(kControl, {0, 0, 0, 10, 20});
  m_anchor->SetControlSize(kControl, 0, 5, 5);
  EXPECT_EQ(m_anchor->SaveAnchors(kControlCustom), 1);
  EXPECT_EQ(m_anchor->SaveAnchors(999), 0);
  m_anchor->RemoveControl(kControl);
  // The fixture's maps are cleared by hand, so custom id 200 no longer leads to control 3 when
  // control 9 takes it over.
  m_manager.controls.erase(kControl);
  m_manager.customIds.erase(kControl);
  int count = 0;
  EXPECT_EQ(m_anchor->GetAnchors(kControlCustom, nullptr, &count), 0) << "removed with its control";

  LayoutControl& again = Add(9, kRoot, RECT{0, 0, 5, 5}, kControlCustom);
  // Saved sets are matched by custom id, so control 9 receives the anchors of control 3. With no
  // size it shrinks to the point 100+10, 100+20.
  m_anchor->RestoreSavedAnchors();
  const std::vector<AnchorRecord> records = Records(kControlCustom);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].dy, 20.0f);
  ASSERT_EQ(again.placed.size(), 1u) << "a shown control is placed at once";
  EXPECT_EQ(Text(NodeRect(9)), "(110,120,110,120)") << "the widget size went with the control";

  // Saved sets survive ClearAllAnchor, not ClearAll.
  m_anchor->ClearAllAnchor(9);
  // Restoring does not use up the saved set: it works a second time.
  m_anchor->RestoreSavedAnchors();
  EXPECT_EQ(Records(kControlCustom).size(), 1u);
  m_anchor->ClearAll();
  m_anchor->RestoreSavedAnchors();
  EXPECT_EQ(m_anchor->GetAnchors(kControlCustom, nullptr, &count), 0);
}

TEST_F(AnchorLayoutTest, SetAnchorsNeedsAControlAndRecords) {
  AnchorRecord records[2];
  records[0].refCustomId = kRefCustom;
  records[0].point = 0;
  records[1].refCustomId = 0;  // refused: the answer is the last one's
  records[1].point = 10;
  EXPECT_EQ(m_anchor->SetAnchors(999, records, 2), 0);
  EXPECT_EQ(m_anchor->SetAnchors(kControlCustom, records, 0), 0);
  EXPECT_EQ(m_anchor->SetAnchors(kControlCustom, nullptr, 2), 0);
  // The first record is stored even though the second is refused, so an answer of 0 does not mean
  // that nothing changed.
  EXPECT_EQ(m_anchor->SetAnchors(kControlCustom, records, 2), 0);
  EXPECT_EQ(Records(kControlCustom).size(), 1u);
  m_tree.SetNodeVisible(kControl, 0);
  // The earlier calls ran while the control was visible and may have placed it, so the record is
  // emptied before the hidden case.
  m_controls[2]->placed.clear();
  EXPECT_EQ(m_anchor->SetAnchors(kControlCustom, records, 1), 1);
  EXPECT_TRUE(m_controls[2]->placed.empty()) << "a hidden control waits to be shown";
}

TEST_F(AnchorLayoutTest, UnknownIdsAnswerZeroAndChangeNothing) {
  Add(7, kRoot, RECT{1, 2, 3, 4});  // no custom id
  // The three ids stand for no control, a control without a custom id and an id that was not
  // added. Their refusals leave no log line, unlike the custom id of 0 in the logging test.
  for (int id : {0, 7, 99}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(m_anchor->SetAnchor(id, 0, kRefCustom, 0, 0, 0, 0), 0);
    EXPECT_EQ(m_anchor->RemoveAnchor(id, 0), 0);
    EXPECT_EQ(m_anchor->ClearAllAnchor(id), 0);
    EXPECT_EQ(m_anchor->SetControlSize(id, 0, 1, 1), 0);
    m_anchor->UpdateWidgetPos(id, 1);
    m_anchor->ApplyControlAnchors(id);
    m_anchor->OnControlMoved(id);
    m_anchor->OnControlResizedRebase(id);
    m_anchor->OnControlMovedRebase(id);
    m_anchor->RemoveControl(id);
    m_anchor->Reserved13(id);
  }
  EXPECT_TRUE(m_controls[3]->placed.empty());
  EXPECT_TRUE(Logger().GetLines().empty());
  // A control with a custom id but no anchors is not placed.
  m_anchor->UpdateWidgetPos(kControl, 0);
  EXPECT_TRUE(m_controls[2]->placed.empty());
  // An anchor on a custom id no control holds measures from (0, 0).
  Anchor(kControl, {0, 0, 0, 7, 8}, 999);
  // The offset (7,8) is then the whole position, and without a size the rectangle is empty.
  m_anchor->UpdateWidgetPos(kControl, 0);
  EXPECT_EQ(Text(NodeRect(kControl)), "(7,8,7,8)");
}

// The bare manager can still take a scale, but it refuses anchors and places nothing. The test
// releases it itself and then looks at the fixture's control, which must not have been touched.
TEST_F(AnchorLayoutTest, WithoutInitNothingIsPlaced) {
  IAnchorLayoutManager* bare = Make<IAnchorLayoutManager>(kAnchorLayoutManagerId);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->SetAnchor(kControl, 0, kRefCustom, 0, 0, 0, 0), 0);
  bare->UpdateWidgetPos(kControl, 1);
  EXPECT_EQ(bare->SetScale(2.0f), 1);
  bare->Release(0);
  EXPECT_TRUE(m_controls[2]->placed.empty());
}

}  // namespace
}  // namespace OrvicTest
