// The background element, z-order moves within the bands, and dirty areas.
#include "StandardControlCoreTestRig.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// Adds nothing to the rig's fixture and serves to group the tests. googletest builds a new fixture
// object for each test, so what one test records in m_scene, m_tree or m_doubles does not reach
// the next.
class StandardCoreBackground : public StandardCoreFixture {};

TEST_F(StandardCoreBackground, LoadedBackgroundIsSizedToTheNodeAndPlacedFirst) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(10, 10, 70, 50));
  CPropertySetHolder set;
  set->SetString(kImageKeyPart, L"bg.png");
  control->SetProperty(set.Get());
  RecordingImageElement* background = control->BackgroundDouble();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->loadedPart, L"bg.png");
  ASSERT_FALSE(background->sizes.empty());
  // The node runs from (10, 10) to (70, 50), so the image is sized to 70 - 10 = 60 by 50 - 10 =
  // 40.
  EXPECT_EQ(background->sizes.back(), std::make_pair(60, 40));

  RecordingVisualElement& other = NewElement();
  control->AddElement(&other, 5, 5, 0);
  const RECT rect = MakeRect(100, 100, 160, 140);
  // The element loaded through the property stays the background: setting the rectangle afterwards
  // must not put a new element in its place, which the next check compares by pointer.
  control->SetBackgroundRect(&rect);
  EXPECT_EQ(control->GetBackground(), static_cast<IVisualElement*>(background));
  const RECT origin = MakeRect(200, 300, 240, 330);
  // Cleared so that the comparison below sees the calls of this one placement and none from the
  // setup.
  m_scene.calls.clear();
  control->PlaceElements(&origin);
  EXPECT_EQ(m_scene.positions[background].x, 200);
  // The origin's left edge 200 plus the offset 5 given to AddElement; the background has no offset
  // and lands on the origin itself.
  EXPECT_EQ(m_scene.positions[&other].x, 205);
  // With a background the other elements move without drawing: the background, which covers
  // them, draws its old and its new place. It is still the one that takes the new size,
  // though it was added after the other element.
  EXPECT_EQ(m_scene.calls, (std::vector<std::string>{"SetElementPos(205,305,0,0)", "SetElementPos(200,300,1,1)"}));
  EXPECT_EQ(other.width, 10);
  // The origin rectangle is 240 - 200 = 40 wide and 330 - 300 = 30 high, and the background takes
  // that size while the other element keeps its own.
  EXPECT_EQ(background->sizes.back(), std::make_pair(40, 30));
  // Placed again where it is, nothing is drawn.
  m_scene.calls.clear();
  control->PlaceElements(&origin);
  EXPECT_EQ(m_scene.calls, (std::vector<std::string>{"SetElementPos(205,305,0,0)", "SetElementPos(200,300,0,0)"}));
}

TEST_F(StandardCoreBackground, WithoutImageElementsTheCoreStillWorks) {
  // Has to be set before Make, because the property set that asks for both a map and a background
  // image is handed over there.
  m_doubles.imageBudget = 0;
  CPropertySetHolder set;
  set->SetInt(kPropTransGrayOpen, 1);
  set->SetString(kImageKeyPart, L"bg.png");
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10), set.Get());
  const RECT rect = MakeRect(0, 0, 10, 10);
  control->SetBackgroundRect(&rect);
  EXPECT_EQ(control->GetBackground(), nullptr);
  // With neither a map nor an added element to decide, the point counts as transparent.
  EXPECT_EQ(control->IsTransparentAt(1, 1, 0), 1);
}

TEST_F(StandardCoreBackground, BringToTopStaysBelowAlwaysOnTopSiblings) {
  IControl* root = Make(L"root", nullptr, MakeRect(0, 0, 100, 100));
  CPropertySetHolder onTopSet;
  onTopSet->SetInt(kPropAlwaysOnTop, 1);
  IControl* onTop = Make(L"top", root, MakeRect(0, 0, 5, 5), onTopSet.Get());
  IControl* a = Make(L"a", root, MakeRect(0, 0, 5, 5));
  IControl* b = Make(L"b", root, MakeRect(0, 0, 5, 5));
  // b was inserted above a; raising a puts it back above b, still below the top band.
  a->BringToTop();
  // Children are listed topmost first. Creation leaves {top, b, a}; raising a gives {top, a, b}.
  EXPECT_EQ(m_tree.Children(root->GetControlID()),
            (std::vector<int>{onTop->GetControlID(), a->GetControlID(), b->GetControlID()}));
}

TEST_F(StandardCoreBackground, BringToTopOfBottomBandMovesWithinTheBandOnly) {
  IControl* root = Make(L"root", nullptr, MakeRect(0, 0, 100, 100));
  CPropertySetHolder bottomSet;
  bottomSet->SetInt(kPropAlwaysOnBottom, 1);
  IControl* plain = Make(L"plain", root, MakeRect(0, 0, 5, 5));
  IControl* b1 = Make(L"b1", root, MakeRect(0, 0, 5, 5), bottomSet.Get());
  IControl* b2 = Make(L"b2", root, MakeRect(0, 0, 5, 5), bottomSet.Get());
  // Creation leaves {plain, b2, b1}, since a new bottom control joins the top of its band. Raising
  // b1 swaps the two but must not lift it over plain.
  b1->BringToTop();
  EXPECT_EQ(m_tree.Children(root->GetControlID()),
            (std::vector<int>{plain->GetControlID(), b1->GetControlID(), b2->GetControlID()}));
  // Every child in the band: nothing moves.
  IControl* lonelyRoot = Make(L"root2", nullptr, MakeRect(0, 0, 100, 100));
  IControl* c1 = Make(L"c1", lonelyRoot, MakeRect(0, 0, 5, 5), bottomSet.Get());
  IControl* c2 = Make(L"c2", lonelyRoot, MakeRect(0, 0, 5, 5), bottomSet.Get());
  // Creating the controls changes the tree as well, so the record is emptied to leave just what
  // the raise does.
  m_tree.ClearChanges();
  c2->BringToTop();
  EXPECT_TRUE(m_tree.Changes().empty());
  EXPECT_EQ(m_tree.Children(lonelyRoot->GetControlID()), (std::vector<int>{c1->GetControlID(), c2->GetControlID()}));
}

TEST_F(StandardCoreBackground, FrequentUpdateMarksTheNormalLayersDirty) {
  CPropertySetHolder set;
  set->SetInt(kPropFrequentUpdate, 1);
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 30, 20), set.Get());
  control->MarkLayersDirty();
  EXPECT_TRUE(m_scene.dirty.empty());  // no element yet
  RecordingVisualElement& element = NewElement();
  control->AddElement(&element, 0, 0, 0);
  control->MarkLayersDirty();
  ASSERT_EQ(m_scene.dirty.size(), 1u);
  // The dirty rectangle is 30 wide like the control, not 10 like the element inside it.
  EXPECT_EQ(m_scene.dirty[0].right - m_scene.dirty[0].left, 30);
}

TEST_F(StandardCoreBackground, ChildElementJoinsTheGroupOfItsAncestor) {
  CStdControl* parent = Make(L"p", nullptr, MakeRect(0, 0, 100, 100));
  RecordingVisualElement& parentElement = NewElement();
  parent->AddElement(&parentElement, 0, 0, 0);
  // The parent's element is put into the group by hand and before the child's element is added,
  // because the group is looked up at that moment. Nothing is grouped under the child, so the id
  // found below can come from the parent alone.
  m_scene.AddToGroup(parent->GetControlID(), &parentElement);
  CStdControl* child = Make(L"c", parent, MakeRect(0, 0, 10, 10));
  RecordingVisualElement& childElement = NewElement();
  child->AddElement(&childElement, 0, 0, 0);
  EXPECT_EQ(m_scene.GetLayerGroup(&childElement), parent->GetControlID());
}

}  // namespace
}  // namespace OrvicTest
