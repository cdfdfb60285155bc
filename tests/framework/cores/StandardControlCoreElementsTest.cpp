// Placement, element layers, the mouse transparency test and the wanted messages.
#include "StandardControlCoreTestRig.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// Also used by the message test at the end of the file; the transparency tests have a fixture of
// their own because they need a prepared map.
class StandardCoreElements : public StandardCoreFixture {};

TEST_F(StandardCoreElements, Move3CentresOnTheReference) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 20, 10));
  const RECT reference = MakeRect(100, 200, 160, 240);
  control->Move3(&reference, 0x200 | 0x100, 0, 0);
  RECT rc{};
  control->GetRect(&rc, 0);
  // The reference is 60 x 40 and the control 20 x 10: left is 100 + (60 - 20) / 2 = 120 and top is
  // 200 + (40 - 10) / 2 = 215. The size is kept.
  EXPECT_EQ(RectString(rc), RectString(MakeRect(120, 215, 140, 225)));
}

TEST_F(StandardCoreElements, Move3FlagsTable) {
  struct Case {
    UINT flags;
    RECT expected;
  };
  const RECT reference = MakeRect(100, 200, 160, 240);
  // The offsets are 5 and 3 and are added in every row, also where right or bottom edges are
  // matched. Second row: the right edge is 160 + 5 = 165, so left is 165 - 20 = 145; the bottom is
  // 240 + 3 = 243, so top is 233. Third row: the right edge goes to 100 + 5 = 105 and the bottom
  // to 200 + 3 = 203, which puts the corner at (85, 193).
  const Case cases[] = {
      {0x1 | 0x4, MakeRect(105, 203, 125, 213)},   // top-left against top-left, plus offsets
      {0x2 | 0x8, MakeRect(145, 233, 165, 243)},   // bottom-right against bottom-right
      {0x10 | 0x40, MakeRect(85, 193, 105, 203)},  // above and left of the reference
      {0x20 | 0x80, MakeRect(165, 243, 185, 253)}, // below and right of it
  };
  for (const Case& c : cases) {
    // A new control for each row, so no result depends on where the row before left it.
    CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 20, 10));
    control->Move3(&reference, c.flags, 5, 3);
    RECT rc{};
    control->GetRect(&rc, 0);
    EXPECT_EQ(RectString(rc), RectString(c.expected)) << "flags " << c.flags;
  }
}

TEST_F(StandardCoreElements, SetRectModes) {
  IControl* root = Make(L"root", nullptr, MakeRect(0, 0, 400, 400));
  CStdControl* parent = Make(L"p", root, MakeRect(50, 60, 250, 260));
  CStdControl* child = Make(L"c", parent, MakeRect(0, 0, 10, 10));
  RECT parentScreen{};
  // Read from the control rather than written as numbers, so the mode 1 row holds wherever the
  // parent lies on the screen.
  parent->GetRect(&parentScreen, 1);
  struct Case {
    int mode;
    RECT given;
    RECT expected;
  };
  // Mode 0 takes the rectangle as relative to the parent, mode 1 as screen coordinates, and mode 2
  // in the space the parent's own rectangle is given in: the parent stands at (50, 60), so (60,
  // 70) becomes (10, 10).
  const Case cases[] = {
      {0, MakeRect(5, 5, 15, 15), MakeRect(5, 5, 15, 15)},
      {1, MakeRect(parentScreen.left + 7, parentScreen.top + 8, parentScreen.left + 17, parentScreen.top + 18),
       MakeRect(7, 8, 17, 18)},
      {2, MakeRect(60, 70, 70, 80), MakeRect(10, 10, 20, 20)},
  };
  for (const Case& c : cases) {
    // The qualified name calls the core's own SetRect even if the derived class overrides or hides
    // it. The same child serves all rows, so each starts from the rectangle the previous one left.
    child->StandardControlCore::SetRect(&c.given, c.mode);
    RECT rc{};
    child->GetRect(&rc, 0);
    EXPECT_EQ(RectString(rc), RectString(c.expected)) << "mode " << c.mode;
  }
}

TEST_F(StandardCoreElements, ElementsArePlacedAtOriginPlusOffsetWithTheControlsVisibility) {
  CPropertySetHolder hidden;
  hidden->SetInt(kPropVisible, 0);
  CStdControl* control = Make(L"c", nullptr, MakeRect(30, 40, 80, 90), hidden.Get());
  RecordingVisualElement& normal = NewElement();
  RecordingVisualElement& top = NewElement();
  EXPECT_EQ(control->AddElement(&normal, 3, 4, 0), 0);  // hidden: not redrawn
  control->AddElement(&top, 1, 2, 1);
  EXPECT_EQ(normal.ownerShow, 0);
  // The inner cast matters: the pointer is stored as an IControlCore and must be read back as one.
  // With several base classes, a direct cast of the control to void* could give another address.
  EXPECT_EQ(normal.userData, static_cast<void*>(static_cast<IControlCore*>(control)));
  const RECT origin = MakeRect(100, 200, 150, 250);
  control->PlaceElements(&origin);
  // Origin plus offset: 100 + 3 and 200 + 4 here, 100 + 1 and 200 + 2 for the top element.
  EXPECT_EQ(m_scene.positions[&normal].x, 103);
  EXPECT_EQ(m_scene.positions[&normal].y, 204);
  EXPECT_EQ(m_scene.positions[&top].x, 101);
  EXPECT_EQ(m_scene.positions[&top].y, 202);
  EXPECT_EQ(control->GetElementCount(), 2);
  EXPECT_EQ(control->GetFirstElement(), &normal);
  EXPECT_EQ(control->GetLastTopElement(), &top);
}

TEST_F(StandardCoreElements, NormalElementsStackAboveTheLastNormalOneTopElementsAboveTheSubtree) {
  CStdControl* parent = Make(L"p", nullptr, MakeRect(0, 0, 100, 100));
  RecordingVisualElement& first = NewElement();
  RecordingVisualElement& topOne = NewElement();
  parent->AddElement(&first, 0, 0, 0);
  parent->AddElement(&topOne, 0, 0, 1);
  // The child and its element have to exist before second and topTwo are added. Otherwise
  // "directly above first" and "above everything" could not be told apart from simply appending.
  CStdControl* child = Make(L"c", parent, MakeRect(0, 0, 10, 10));
  RecordingVisualElement& childElement = NewElement();
  child->AddElement(&childElement, 0, 0, 0);
  RecordingVisualElement& second = NewElement();
  RecordingVisualElement& topTwo = NewElement();
  parent->AddElement(&second, 0, 0, 0);
  parent->AddElement(&topTwo, 0, 0, 1);
  // second directly above first (below the child's layers); topTwo above everything of the subtree.
  EXPECT_EQ(m_scene.IndexOf(&second), m_scene.IndexOf(&first) + 1);
  EXPECT_LT(m_scene.IndexOf(&second), m_scene.IndexOf(&childElement));
  EXPECT_GT(m_scene.IndexOf(&topTwo), m_scene.IndexOf(&childElement));
  EXPECT_GT(m_scene.IndexOf(&topTwo), m_scene.IndexOf(&topOne));
}

TEST_F(StandardCoreElements, ElementJoinsTheGroupOfItsControl) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  RecordingVisualElement& first = NewElement();
  control->AddElement(&first, 0, 0, 0);
  // The group is made after the first element was added, so the second one can learn of it only
  // from a layer the control already has.
  m_scene.AddToGroup(control->GetControlID(), &first);
  RecordingVisualElement& second = NewElement();
  control->AddElement(&second, 0, 0, 0);
  EXPECT_EQ(m_scene.GetLayerGroup(&second), control->GetControlID());
}

TEST_F(StandardCoreElements, WithoutSceneInsertionFailsAndPlacementDoesNothing) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  // Takes the scene away after creation; the control itself stays valid.
  control->SetScene(nullptr, &m_host);
  RecordingVisualElement& element = NewElement();
  EXPECT_EQ(control->AddElement(&element, 0, 0, 0), 0);
  const RECT origin = MakeRect(0, 0, 5, 5);
  m_scene.calls.clear();
  control->PlaceElements(&origin);
  EXPECT_TRUE(m_scene.calls.empty());
  // A failed insertion must not leave the element in the control's own list, or later placements
  // would work on a layer the scene does not know.
  EXPECT_EQ(control->GetElementCount(), 0);
}

TEST_F(StandardCoreElements, RemovingAnUnknownElementOnlyRemovesItsLayer) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10));
  RecordingVisualElement& mine = NewElement();
  RecordingVisualElement& stranger = NewElement();
  control->AddElement(&mine, 0, 0, 0);
  m_scene.calls.clear();
  control->RemoveElement(&stranger);
  // The scene is told to remove the layer even though the control never held the element; the
  // control's own list stays as it was.
  EXPECT_EQ(m_scene.calls, (std::vector<std::string>{"RemoveElement"}));
  EXPECT_EQ(control->GetElementCount(), 1);
}

// ---- transparency ----

class StandardCoreTransparency : public StandardCoreFixture {
 protected:
  // A 40 x 40 control with a 2 x 2 map: left column black, right column white.
  CStdControl* MakeMapped(int mode, const wchar_t* rectText = nullptr) {
    // The map has to be switched on in the set given to Make, as the image element filled in below
    // is created from these properties.
    CPropertySetHolder set;
    set->SetInt(kPropTransGrayOpen, 1);
    set->SetInt(kTransGrayDrawModeId, mode);
    set->SetString(kTransGrayFileId, L"map.png");
    // A null text leaves the property out altogether, which is not the same as giving a text that
    // cannot be read.
    if (rectText != nullptr) set->SetString(kPropTransImageControlRect, rectText);
    CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 40, 40), set.Get());
    RecordingImageElement* map = control->GrayMap();
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and the null check below keeps the helper from crashing.
    EXPECT_NE(map, nullptr);
    if (map != nullptr) {
      map->hasImage = true;
      // Filled with white first; the two Set calls then blacken (0, 0) and (0, 1), given as x, y
      // and colour.
      map->image.Resize(2, 2, 0x00FFFFFF);
      map->image.Set(0, 0, 0);
      map->image.Set(0, 1, 0);
      map->holder.source = MakeRect(0, 0, 2, 2);
    }
    return control;
  }
};

TEST_F(StandardCoreTransparency, StretchedMapDecidesByPixelColour) {
  CStdControl* control = MakeMapped(kGrayModeStretch);
  EXPECT_EQ(control->GrayMap()->loadedPart, L"map.png");
  EXPECT_EQ(control->GrayMap()->loadedMode, kGrayModeStretch);
  // Stretching maps 40 control units onto 2 pixels: 5 * 2 / 40 = 0 and 30 * 2 / 40 = 1 after
  // rounding down. Black means transparent, white solid.
  EXPECT_EQ(control->IsTransparentAt(5, 30, 0), 1);   // black pixel (0, 1)
  EXPECT_EQ(control->IsTransparentAt(30, 5, 0), 0);   // white pixel (1, 0)
}

TEST_F(StandardCoreTransparency, TileModeWrapsThePointIntoTheImage) {
  CStdControl* control = MakeMapped(kGrayModeTile);
  // The remainder by the image size picks the pixel: 2 % 2 = 0 and 3 % 2 = 1. The next line swaps
  // the two.
  EXPECT_EQ(control->IsTransparentAt(2, 3, 0), 1);  // (0, 1): black
  EXPECT_EQ(control->IsTransparentAt(3, 2, 0), 0);  // (1, 0): white
}

TEST_F(StandardCoreTransparency, PixelOutsideTheImageLeavesTheDecisionToTheElements) {
  CStdControl* control = MakeMapped(0);
  RecordingVisualElement& solid = NewElement();
  // Enlarged to the whole control, because a new element is 10 x 10 and (30, 30) would miss it.
  solid.width = 40;
  solid.height = 40;
  control->AddElement(&solid, 0, 0, 0);
  EXPECT_EQ(control->IsTransparentAt(1, 1, 0), 0);    // white pixel
  EXPECT_EQ(control->IsTransparentAt(30, 30, 0), 0);  // outside the 2 x 2 image: the solid element
  solid.transparent = 1;
  // Just the element has changed, so the different answer shows that it decides here and not the
  // map.
  EXPECT_EQ(control->IsTransparentAt(30, 30, 0), 1);
}

TEST_F(StandardCoreTransparency, RectTextWithoutClosingBracketLeavesTheRectangle) {
  CStdControl* control = MakeMapped(kGrayModeStretch, L"[1,2,3,4");
  // The rectangle counts as given although its text is refused. All four numbers are readable, yet
  // none of them is taken over.
  EXPECT_EQ(control->TransRectGiven(), 1);
  EXPECT_EQ(RectString(control->TransRect()), RectString(MakeRect(0, 0, 0, 0)));
  CStdControl* other = MakeMapped(kGrayModeStretch, L"[0,0,20,20]");
  EXPECT_EQ(RectString(other->TransRect()), RectString(MakeRect(0, 0, 20, 20)));
}

TEST_F(StandardCoreTransparency, WithoutMapShownNormalElementsDecideTopElementsDoNot) {
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 40, 40));
  RecordingVisualElement& normal = NewElement();
  normal.transparent = 1;
  RecordingVisualElement& top = NewElement();
  // The top element is solid and covers the same points as the normal one. If it were asked, the
  // first check below would give 0.
  top.transparent = 0;
  control->AddElement(&normal, 0, 0, 0);
  control->AddElement(&top, 0, 0, 1);
  EXPECT_EQ(control->IsTransparentAt(5, 5, 0), 1);
  normal.transparent = 0;
  EXPECT_EQ(control->IsTransparentAt(5, 5, 0), 0);
  EXPECT_EQ(control->IsTransparentAt(15, 15, 0), 1);  // outside the 10 x 10 element
  // The element is still solid at this point; being hidden is enough to take it out of the
  // decision.
  normal.ownVisible = 0;
  EXPECT_EQ(control->IsTransparentAt(5, 5, 0), 1);
}

// ---- messages ----

TEST_F(StandardCoreElements, WantedMessagesFromMaskAndUserList) {
  CPropertySetHolder set;
  // 500 is named in the list yet is not wanted: it lies below WM_USER (1024), where the private
  // message numbers begin. 1024 itself is refused because the list does not name it.
  set->SetString(kPropUserTransMessage, L"1025,500,2000");
  // In the low part bits 1, 2, 4 and 6 are set (0x56 = 2 + 4 + 16 + 64), and bit n stands for
  // message 0x200 + n. So 0x201, 0x202, 0x204 and 0x206 are wanted, while 0x200, 0x203 and 0x205
  // are not. The high bit 0x100000 lets through none of the messages in the table.
  set->SetDWord(kPropMessageMask, 0x100056);
  CStdControl* control = Make(L"c", nullptr, MakeRect(0, 0, 10, 10), set.Get());
  struct Case {
    UINT message;
    BOOL wanted;
  };
  const Case cases[] = {{1025, 1}, {2000, 1}, {500, 0}, {1024, 0}, {0x100, 0},
                        {0x200, 0}, {0x201, 1}, {0x202, 1}, {0x203, 0}, {0x204, 1},
                        {0x205, 0}, {0x206, 1}, {0x207, 0}, {0x208, 0}, {0x209, 0}, {0x20A, 0}};
  for (const Case& c : cases) EXPECT_EQ(control->IsMessageWanted(0, 0, c.message), c.wanted) << c.message;
}

}  // namespace
}  // namespace OrvicTest
