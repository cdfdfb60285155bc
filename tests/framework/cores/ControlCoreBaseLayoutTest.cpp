// The control core base: sizing by the children with margins and post types, the auto-size
// listener that follows the children after a restore, and z-order with the scene's layers.
#include "ControlCoreBaseTestRig.h"
#include "support/RecordingWindowObject.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Checks how a control fits itself to its children, how a listener repeats that when a child
// moves, and how a z-order change takes layers along in the scene. Rectangles are kept in a node
// tree, so the tests set them, call ResizeByChildren or SetZOrder, and read the outcome from the
// tree, from the recorded SetRect calls or from the scene's list of moves. The auto-size fixture
// must switch auto-sizing on before Create, which hooks the listener. The z-order fixture gives
// the controls numbered fake elements, so that a layer move can be written down as three numbers.
class ControlCoreLayout : public ControlCoreFixture {
 protected:
  void SetUp() override {
    ControlCoreFixture::SetUp();
    // The first control made gets id 1, which the auto-size tests later name as the restored root.
    m_root = Make(L"root", nullptr, Rect(0, 0, 500, 500));
  }

  // A holder at (100, 100) sized 100 x 80 with two children whose union is (10, 5)-(70, 50).
  void MakeHolder() {
    // Made right after the root, the holder gets id 2 and its children 3 and 4.
    m_holder = Make(L"holder", m_root, Rect(100, 100, 200, 180));
    m_first = Make(L"first", m_holder, Rect(10, 20, 40, 50));
    m_second = Make(L"second", m_holder, Rect(30, 5, 70, 35));
  }

  RECT NodeRect(IControl* control) {
    RECT rect{};
    // FALSE asks for the rectangle relative to the parent. Children of a holder at (100, 100)
    // therefore read back near (0, 0).
    control->GetRect(&rect, FALSE);
    return rect;
  }

  CTestControl* m_root = nullptr;
  CTestControl* m_holder = nullptr;
  CTestControl* m_first = nullptr;
  CTestControl* m_second = nullptr;
};

// ---------------------------------------------------------------------------------------
// Resize by children
// ---------------------------------------------------------------------------------------
TEST_F(ControlCoreLayout, ThePostTypePlacesTheNewSizeInsideTheOldRectangle) {
  MakeHolder();
  // New size 60 x 45 in an old 100 x 80: differences 40 and 35.
  struct Case {
    int postType;
    RECT expected;
  };
  // The post type is a cell in a 3 x 3 grid: its remainder by 3 picks left, middle or right, and
  // its quotient top, middle or bottom. Type 4 shifts by 40 / 2 = 20 and 35 / 2 = 17, giving (120,
  // 117). Values outside 0 to 8 behave like 0.
  const Case cases[] = {
      {0, Rect(100, 100, 160, 145)}, {1, Rect(120, 100, 180, 145)}, {2, Rect(140, 100, 200, 145)},
      {3, Rect(100, 117, 160, 162)}, {4, Rect(120, 117, 180, 162)}, {5, Rect(140, 117, 200, 162)},
      {6, Rect(100, 135, 160, 180)}, {7, Rect(120, 135, 180, 180)}, {8, Rect(140, 135, 200, 180)},
      {9, Rect(100, 100, 160, 145)}, {-1, Rect(100, 100, 160, 145)},
  };
  for (const Case& c : cases) {
    const RECT holder = Rect(100, 100, 200, 180);
    const RECT first = Rect(10, 20, 40, 50);
    const RECT second = Rect(30, 5, 70, 35);
    // Each resize changes the holder and both children, so all three rectangles are put back
    // before the next row.
    m_tree.SetNodeRect(m_holder->GetControlID(), &holder, 0);
    m_tree.SetNodeRect(m_first->GetControlID(), &first, 0);
    m_tree.SetNodeRect(m_second->GetControlID(), &second, 0);
    m_holder->ResizeByChildren(c.postType, TRUE);
    EXPECT_TRUE(SameRect(NodeRect(m_holder), c.expected))
        << "post type " << c.postType << ": " << RectText(NodeRect(m_holder));
    // The children move by (-10, -5), which brings the corner of their union to (0, 0), whatever
    // the post type is.
    EXPECT_TRUE(SameRect(NodeRect(m_first), Rect(0, 15, 30, 45))) << RectText(NodeRect(m_first));
    EXPECT_TRUE(SameRect(NodeRect(m_second), Rect(20, 0, 60, 30))) << RectText(NodeRect(m_second));
  }
}

TEST_F(ControlCoreLayout, HalvesOfAGrowthTruncateTowardsZero) {
  m_holder = Make(L"holder", m_root, Rect(100, 100, 110, 110));
  Make(L"wide", m_holder, Rect(0, 0, 15, 13));  // 5 and 3 larger than the holder
  m_holder->ResizeByChildren(4, TRUE);
  // The differences are 10 - 15 = -5 and 10 - 13 = -3, and their halves truncate to -2 and -1, so
  // the corner goes to (98, 99). Rounding down, as an arithmetic shift would, gives -3 and -2 and
  // a corner of (97, 98).
  EXPECT_TRUE(SameRect(NodeRect(m_holder), Rect(98, 99, 113, 112))) << RectText(NodeRect(m_holder));
}

TEST_F(ControlCoreLayout, InnerMarginsMoveTheChildrenAndOuterMarginsCount) {
  MakeHolder();
  m_percent.SetInnerMargins(m_holder->GetControlID(), 2, 3, 4, 5);
  // The outer margin widens the first child to (9, 19)-(41, 51) for the union only. The child
  // keeps its 30 x 30 size.
  m_percent.SetOuterMargins(m_first->GetControlID(), 1, 1, 1, 1);
  m_holder->ResizeByChildren(0, TRUE);
  // Bounds (9, 5)-(70, 51): the children move by (2 - 9, 3 - 5).
  EXPECT_TRUE(SameRect(NodeRect(m_first), Rect(3, 18, 33, 48))) << RectText(NodeRect(m_first));
  EXPECT_TRUE(SameRect(NodeRect(m_second), Rect(23, 3, 63, 33))) << RectText(NodeRect(m_second));
  // The bounds measure 61 x 46. The inner margins add 2 + 4 and 3 + 5, which makes 67 x 54.
  EXPECT_TRUE(SameRect(NodeRect(m_holder), Rect(100, 100, 167, 154))) << RectText(NodeRect(m_holder));
}

TEST_F(ControlCoreLayout, WithoutAPercentageManagerTheMarginsAreZero) {
  // The margins are stored for id 2, which the holder is about to get. If they were used, the size
  // would be 70 x 55 instead of 60 x 45.
  m_percent.SetInnerMargins(2, 5, 5, 5, 5);
  // This has to be set before MakeHolder, so that the holder is made without the manager.
  m_withPercentLayout = false;
  MakeHolder();
  m_holder->ResizeByChildren(0, TRUE);
  EXPECT_TRUE(SameRect(NodeRect(m_first), Rect(0, 15, 30, 45))) << RectText(NodeRect(m_first));
  EXPECT_TRUE(SameRect(NodeRect(m_holder), Rect(100, 100, 160, 145))) << RectText(NodeRect(m_holder));
}

TEST_F(ControlCoreLayout, HiddenChildrenCountOnlyWhenIncluded) {
  MakeHolder();
  m_second->Show(FALSE);
  m_holder->ResizeByChildren(0, FALSE);
  // With the second child left out, the bounds are those of the first alone, 30 x 30.
  EXPECT_TRUE(SameRect(NodeRect(m_holder), Rect(100, 100, 130, 130))) << RectText(NodeRect(m_holder));
  EXPECT_TRUE(SameRect(NodeRect(m_first), Rect(0, 0, 30, 30))) << RectText(NodeRect(m_first));
  // The one-argument form always includes hidden children.
  m_holder->ResizeByChildren(0);
  // This size shows that the hidden child moved along in the first call, by (-10, -20) to (20,
  // -15)-(60, 15). Had it stayed at (30, 5)-(70, 35), the union would now be 70 x 35.
  EXPECT_TRUE(SameRect(NodeRect(m_holder), Rect(100, 100, 160, 145))) << RectText(NodeRect(m_holder));
}

// ---------------------------------------------------------------------------------------
// The auto-size listener
// ---------------------------------------------------------------------------------------
class ControlCoreAutoSize : public ControlCoreLayout {
 protected:
  void MakeAutoSizedHolder(int postType) {
    m_holder = Make(L"holder", m_root, Rect(100, 100, 200, 180), false);
    // Auto-sizing is set before Create because creation is what hooks the listener, for the
    // library and for the control's own id.
    m_holder->SetAutoSize(TRUE, postType);
    ASSERT_EQ(m_holder->Create(L"holder", m_root), 1);
    m_first = Make(L"first", m_holder, Rect(10, 20, 40, 50));
    m_second = Make(L"second", m_holder, Rect(30, 5, 70, 35));
    // Drops the rectangles recorded during the setup, so that the tests count the resizes that
    // come later.
    m_holder->setRects.clear();
  }

  // Announces that the layout under the given root has been restored. It goes out as a library
  // event, which the listener hears through its hook for -1.
  void RestoreEnd(int root) {
    CPropertySetHolder set;
    set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyRestoreEnd));
    set->SetInt(Orvic::kSetKeyRestoredRoot, root);
    m_library.DispatchLibraryEvent(set.Get());
  }
};

TEST_F(ControlCoreAutoSize, CreationHooksTheListenerForTheLibraryAndTheControl) {
  MakeAutoSizedHolder(0);
  ASSERT_NE(m_holder->AutoSizeListener(), nullptr);
  // The hook for -1 brings the restore end, and the one for the holder's id brings the events of
  // its children, since a parent's hook hears them.
  EXPECT_EQ(m_library.HooksFor(-1), std::vector<IControlEventSink*>{m_holder->AutoSizeListener()});
  EXPECT_EQ(m_library.HooksFor(m_holder->GetControlID()),
            std::vector<IControlEventSink*>{m_holder->AutoSizeListener()});
  EXPECT_EQ(m_holder->AutoSizeListener()->IsReady(), 0);
}

TEST_F(ControlCoreAutoSize, ChildMovesAreFollowedOnlyAfterTheLayoutsRestoreEnd) {
  MakeAutoSizedHolder(0);
  EXPECT_TRUE(m_first->RaiseEvent(Orvic::kEventKeyPosChanged, Orvic::kHandlerOnPosChanged));
  EXPECT_TRUE(m_holder->setRects.empty()) << "not ready before the restore ends";

  RestoreEnd(7);  // another layout's root
  EXPECT_TRUE(m_holder->setRects.empty());
  EXPECT_EQ(m_holder->AutoSizeListener()->IsReady(), 0);

  RestoreEnd(1);  // the holder's top-level control
  EXPECT_EQ(m_holder->AutoSizeListener()->IsReady(), 1);
  // Becoming ready already resizes the holder once, without waiting for a child to move.
  ASSERT_EQ(m_holder->setRects.size(), 1u);
  EXPECT_TRUE(SameRect(m_holder->setRects[0], Rect(100, 100, 160, 145))) << RectText(m_holder->setRects[0]);

  // The second child lies at (20, 0)-(60, 30) after the first resize, so the union becomes (0,
  // 0)-(90, 45) and the holder 90 x 45.
  RECT moved = Rect(0, 15, 90, 45);
  m_first->SetRect(&moved);
  EXPECT_TRUE(m_first->RaiseEvent(Orvic::kEventKeyPosChanged, Orvic::kHandlerOnPosChanged));
  ASSERT_EQ(m_holder->setRects.size(), 2u);
  EXPECT_TRUE(SameRect(m_holder->setRects[1], Rect(100, 100, 190, 145))) << RectText(m_holder->setRects[1]);
}

TEST_F(ControlCoreAutoSize, TheHoldersOwnMoveAndOtherEventsChangeNothing) {
  MakeAutoSizedHolder(0);
  // The listener must be ready first, or the silence checked below would prove nothing.
  RestoreEnd(1);
  m_holder->setRects.clear();
  // A resize sets the holder's own rectangle, so a listener that answered the holder's own move
  // could set off one resize after another.
  EXPECT_TRUE(m_holder->RaiseEvent(Orvic::kEventKeyPosChanged, Orvic::kHandlerOnPosChanged));
  EXPECT_TRUE(m_first->RaiseEvent(Orvic::kEventKeyShow, Orvic::kHandlerOnShow));
  EXPECT_TRUE(m_holder->setRects.empty());
}

TEST_F(ControlCoreAutoSize, TheListenerIsOffTheHooksWhileTheChildrenMove) {
  MakeAutoSizedHolder(0);
  const std::string id = std::to_string(m_holder->GetControlID());
  m_library.ClearHookChanges();
  m_holder->ResizeByChildren(0, TRUE);
  // The hook for the holder's id is taken off and put back around the moves, so the resize does
  // not hear the children it moves itself. The hook for -1 stays in place.
  EXPECT_EQ(m_library.HookChanges(), (std::vector<std::string>{"RemoveHook(" + id + ")", "AddHook(" + id + ")"}));
}

TEST_F(ControlCoreAutoSize, EnablingWithoutTheLibraryHookIsReadyAtOnceAndDisablingUnhooks) {
  m_holder = Make(L"holder", m_root, Rect(0, 0, 10, 10));
  m_library.ClearHookChanges();
  // The second argument says whether to hook the library too. Without that hook no restore end
  // could arrive, so the listener starts out ready.
  m_holder->SetAutoSizeByChildren(TRUE, FALSE);
  ASSERT_NE(m_holder->AutoSizeListener(), nullptr);
  EXPECT_EQ(m_holder->AutoSizeListener()->IsReady(), 1);
  EXPECT_EQ(m_library.HookChanges(), std::vector<std::string>{"AddHook(2)"});
  m_holder->SetAutoSizeByChildren(TRUE, TRUE);  // made once: nothing more is hooked
  EXPECT_EQ(m_library.HookChanges().size(), 1u);
  m_holder->SetAutoSizeByChildren(FALSE, TRUE);
  EXPECT_EQ(m_holder->AutoSizeListener(), nullptr);
  EXPECT_TRUE(m_library.HooksFor(2).empty());
  // Switching off with TRUE also asks for the removal of the hook for -1, although just the one
  // for id 2 had been added.
  EXPECT_EQ(m_library.HookChanges(),
            (std::vector<std::string>{"AddHook(2)", "RemoveHook(2)", "RemoveHook(-1)"}));
}

TEST_F(ControlCoreAutoSize, ARestoreEndWithoutARootOrAfterDetachingReachesNobody) {
  MakeAutoSizedHolder(0);
  CPropertySetHolder set;
  set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyRestoreEnd));
  // The listener is called directly here, once with a set that names no restored root and once
  // with no set at all. Neither makes it ready.
  m_holder->AutoSizeListener()->OnEvent(-1, set.Get());
  m_holder->AutoSizeListener()->OnEvent(-1, nullptr);
  EXPECT_EQ(m_holder->AutoSizeListener()->IsReady(), 0);
  m_holder->AutoSizeListener()->DetachTarget();
  RestoreEnd(1);
  // A detached listener still takes note of the restore end, but it has no control left to resize.
  EXPECT_EQ(m_holder->AutoSizeListener()->IsReady(), 1);
  EXPECT_TRUE(m_holder->setRects.empty());
}

// ---------------------------------------------------------------------------------------
// Z-order
// ---------------------------------------------------------------------------------------
class ControlCoreZOrder : public ControlCoreLayout {
 protected:
  void SetUp() override {
    ControlCoreLayout::SetUp();
    m_parent = Make(L"parent", m_root, Rect(0, 0, 100, 100));  // id 2
    // The first child made is the topmost, and the tree lists children from the top down, here 3,
    // 4, 5.
    m_a = Make(L"a", m_parent, Rect(0, 0, 10, 10));             // id 3, topmost
    m_b = Make(L"b", m_parent, Rect(0, 0, 10, 10));             // id 4
    m_c = Make(L"c", m_parent, Rect(0, 0, 10, 10));             // id 5, bottom-most
    m_d = Make(L"d", m_c, Rect(0, 0, 5, 5));                    // id 6
    m_a->normal = {FakeElement(1)};
    // A control's list runs from its lowest layer to its highest, so 3 lies above 2.
    m_b->normal = {FakeElement(2), FakeElement(3)};
    m_c->normal = {FakeElement(4)};
    m_d->normal = {FakeElement(5)};
  }

  CTestControl* m_parent = nullptr;
  CTestControl* m_a = nullptr;
  CTestControl* m_b = nullptr;
  CTestControl* m_c = nullptr;
  CTestControl* m_d = nullptr;
};

// What a z-order change of one control asks of the scene: children of "parent" (id 2) are a
// (3, topmost), b (4) and c (5, bottom-most, with d (6) under it); their layers are a: 1,
// b: 2 3, c: 4, d: 5. Each case may change the picture first.
struct ZOrderRig {
  CTestControl* parent;
  CTestControl* a;
  CTestControl* b;
  CTestControl* c;
  CTestControl* d;
  RecordingScene* scene;
};
// A layer move as numbers of fake elements.
struct ZOrderMove {
  // The lowest element of the run that moves.
  int first;
  int count;
  // The element the run is placed above: {4, 2, 1} puts 4 and 5 above 1.
  int reference;
};
struct ZOrderCase {
  const char* name;
  // A plain function pointer, which a lambda without captures converts to. Null leaves the
  // starting picture as it is.
  void (*arrange)(ZOrderRig&);
  // A pointer to member, because the table is built before any fixture exists and so cannot hold
  // the control itself.
  CTestControl* ZOrderRig::*mover;
  // 0 moves the control to the top, and another number is the id of the sibling it goes directly
  // above. Moving a (3) with position 5 turns 3, 4, 5 into 4, 3, 5.
  int position;
  std::vector<int> children;  // the parent's children afterwards, none: not looked at
  std::vector<ZOrderMove> moves;
  int invalidations;  // of the moved control, by the change itself
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ZOrderCase& c, std::ostream* out) { *out << c.name; }

class ControlCoreZOrderMove : public ControlCoreZOrder, public ::testing::WithParamInterface<ZOrderCase> {
 protected:
  ZOrderRig Rig() { return ZOrderRig{m_parent, m_a, m_b, m_c, m_d, &m_scene}; }
};

TEST_P(ControlCoreZOrderMove, TheSubtreesLayersFollowTheNode) {
  const ZOrderCase& c = GetParam();
  ZOrderRig rig = Rig();
  if (c.arrange != nullptr) c.arrange(rig);
  CTestControl* mover = rig.*c.mover;
  // Read after arrange, which may itself change the z-order of the mover and so invalidate it.
  const int invalidationsBefore = mover->invalidations;
  mover->SetZOrder(c.position);
  if (!c.children.empty()) {
    EXPECT_EQ(m_tree.Children(2), c.children);
  }
  // An assertion that stops the test, since the loop below indexes the recorded moves by the
  // expected count.
  ASSERT_EQ(m_scene.moves.size(), c.moves.size());
  for (std::size_t i = 0; i < c.moves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_scene.moves[i].first, FakeElement(c.moves[i].first));
    EXPECT_EQ(m_scene.moves[i].count, c.moves[i].count);
    EXPECT_EQ(m_scene.moves[i].reference, FakeElement(c.moves[i].reference));
  }
  EXPECT_EQ(mover->invalidations - invalidationsBefore, c.invalidations);
}

// Below c after b went to the bottom and a lost its layers: b, then a.
void PutBBelowAndEmptyA(ZOrderRig& rig) {
  // Layers for the parent itself, which serve as the last resort when no sibling below has any.
  rig.parent->normal = {FakeElement(20), FakeElement(21)};
  rig.b->SetZOrder(0);  // a stays below b without layers
  rig.a->normal.clear();
  // Forgets the move that b's change has just recorded, so that the case compares its own moves
  // alone.
  rig.scene->moves.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlCoreZOrderMove,
    ::testing::Values(
        ZOrderCase{"ToTheTopTheSubtreesLayersGoAboveTheHighestLayerBelow", nullptr, &ZOrderRig::c, 0, {5, 3, 4},
                   {{4, 2, 1}}, 1},
        // The sibling's child draws above the sibling.
        ZOrderCase{"AboveASiblingTheLayersGoAboveThatSiblingsHighestLayer", nullptr, &ZOrderRig::a, 5, {4, 3, 5},
                   {{1, 1, 5}}, 1},
        // b's top element lies above its layers; a draws into a window of its own.
        ZOrderCase{"TopElementsAndWindowedSiblingsShapeTheSearches",
                   [](ZOrderRig& rig) {
                     rig.b->top = {FakeElement(9)};
                     // Static, because a keeps the pointer after this lambda has returned.
                     static RecordingWindowObject window;
                     // With a window of its own, a is passed over in the search, so the reference
                     // is b's top element 9 and not a's 1.
                     rig.a->Init(rig.a, &window, nullptr);
                   },
                   &ZOrderRig::c, 0, {5, 3, 4}, {{4, 2, 9}}, 1},
        ZOrderCase{"BelowTheMovedControlTheNearestSiblingWithLayersGivesTheReference", &PutBBelowAndEmptyA,
                   &ZOrderRig::c, 0, {5, 4, 3}, {{4, 2, 3}}, 1},
        // Directly above b, and nothing below has layers.
        ZOrderCase{"WithNothingBelowAmongTheSiblingsTheParentsLastElementIsTheReference",
                   [](ZOrderRig& rig) {
                     PutBBelowAndEmptyA(rig);
                     // Puts c on top, directly above b, so the tested change leaves the order as
                     // it is but still looks for a reference.
                     rig.c->SetZOrder(0);
                     rig.scene->moves.clear();
                     rig.b->normal.clear();
                     // With d emptied, c's own layer 4 is all that moves, hence the count of 1. It
                     // goes above 21, the parent's last element.
                     rig.d->normal.clear();
                   },
                   &ZOrderRig::c, 4, {}, {{4, 1, 21}}, 1},
        ZOrderCase{"NothingMovesWhenBothLayersLieInOneGroup",
                   [](ZOrderRig& rig) {
                     // The mover's first layer and its reference share group 2, so the scene gets
                     // no move. The node still changes place and the control is still invalidated
                     // once.
                     rig.scene->AddToGroup(2, FakeElement(4));
                     rig.scene->AddToGroup(2, FakeElement(1));
                   },
                   &ZOrderRig::c, 0, {5, 3, 4}, {}, 1},
        ZOrderCase{"GroupsMoveFromTheirFirstLayerToAboveTheOtherGroup",
                   [](ZOrderRig& rig) {
                     // Layer 4 is not the first in its group, so the move starts at 30. In the
                     // same way the reference 1 gives way to 31, the last of group 3.
                     rig.scene->AddToGroup(5, FakeElement(30));
                     rig.scene->AddToGroup(5, FakeElement(4));
                     rig.scene->AddToGroup(3, FakeElement(1));
                     rig.scene->AddToGroup(3, FakeElement(31));
                   },
                   &ZOrderRig::c, 0, {5, 3, 4}, {{30, 2, 31}}, 1}),
    [](const ::testing::TestParamInfo<ZOrderCase>& info) { return std::string(info.param.name); });

TEST_F(ControlCoreZOrder, WithoutASceneOnlyTheNodeMoves) {
  m_c->SetScene(nullptr, nullptr);
  m_c->SetZOrder(0);
  EXPECT_EQ(m_tree.Children(2), (std::vector<int>{5, 3, 4}));
  EXPECT_TRUE(m_scene.moves.empty());
  // Without a scene the change asks for no redraw either, unlike the cases above.
  EXPECT_EQ(m_c->invalidations, 0);
}

TEST_F(ControlCoreZOrder, TheSubtreeSearchesSkipWindowedDescendants) {
  EXPECT_EQ(m_parent->FindLowestSubtreeLayer(), FakeElement(4)) << "the bottom-most child's first layer";
  EXPECT_EQ(m_parent->FindHighestSubtreeLayer(), FakeElement(1)) << "the topmost child's last layer";
  // One layer of a, two of b, one of c and one of d, which is counted through c.
  EXPECT_EQ(m_parent->CountSubtreeLayers(), 5);
  RecordingWindowObject window;
  m_c->Init(m_c, &window, nullptr);
  EXPECT_EQ(m_parent->FindLowestSubtreeLayer(), FakeElement(2));
  // The window on c takes out its child d as well, which leaves a's one layer and b's two.
  EXPECT_EQ(m_parent->CountSubtreeLayers(), 3);
  EXPECT_EQ(m_c->FindHighestLayerBelow(), nullptr) << "a windowed control draws into its own scene";
}

}  // namespace
}  // namespace OrvicTest
