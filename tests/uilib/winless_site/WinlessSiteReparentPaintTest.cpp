// Re-parenting a windowless control within its window, painted for real: the control's
// background and its child's caption leave the old panel and show under the new one; a panel
// that shrinks and grows again shows its children whole again.
#include <gtest/gtest.h>

#include <optional>

#include "ControlLayoutFixture.h"
#include "orvic/IButton.h"
#include "orvic/ICheckBox.h"
#include "orvic/IEdit.h"
#include "orvic/IScene.h"
#include "orvic/IStaticText.h"

namespace OrvicTest {
namespace {

// The layered window's pixels (0xAARRGGBB) of the backgrounds below.
constexpr std::uint32_t kWindowBlue = 0xFF4040FFu;
constexpr std::uint32_t kMovedRed = 0xFFFF0000u;
bool IsRed(std::uint32_t pixel) { return pixel == kMovedRed; }
bool IsWhite(std::uint32_t pixel) { return pixel == 0xFFFFFFFFu; }

// A window of 160 x 80 with panel A at (5, 5) and panel B at (85, 5), each 70 x 70 and
// without a background; the moved control is a red container of 50 x 40 at (5, 5) in its
// panel, holding a static text with a white caption.
class WinlessReparentPaintTest : public ControlLayoutTest {
 protected:
  int MakePanel(const wchar_t* name, const wchar_t* x) {
    return CreateControl(kContainerCtrlId, name, Control(m_root),
                         {{L"XOffset", x}, {L"YOffset", L"5"}, {L"Width", L"70"}, {L"Height", L"70"}});
  }
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot({{L"Background", L"COLOR:RGB:64,64,255;"}});
    ASSERT_NE(m_root, 0);
    m_panelA = MakePanel(L"A", L"5");
    m_panelB = MakePanel(L"B", L"85");
    ASSERT_NE(m_panelA, 0);
    ASSERT_NE(m_panelB, 0);
    m_moved = CreateControl(kContainerCtrlId, L"Moved", Control(m_panelA),
                            {{L"XOffset", L"5"},
                             {L"YOffset", L"5"},
                             {L"Width", L"50"},
                             {L"Height", L"40"},
                             {L"Background", L"COLOR:RGB:255,0,0;"}});
    ASSERT_NE(m_moved, 0);
    m_caption = CreateControl(kStaticTextCtrlId, L"Caption", Control(m_moved),
                              {{L"XOffset", L"5"},
                               {L"YOffset", L"5"},
                               {L"Width", L"40"},
                               {L"Height", L"25"},
                               {L"Caption", L"AB"},
                               {L"TextColor", L"RGB:255,255,255"},
                               {L"LogFont", kTestFontText}});
    ASSERT_NE(m_caption, 0);
  }
  // Where the scene holds a control's first element; nullopt when it is in no scene.
  std::optional<POINT> FirstElementPlace(int id) {
    IControlCore* core = m_manager->GetControlCore(id);
    if (core == nullptr || core->GetScene() == nullptr || core->GetFirstElement() == nullptr) return std::nullopt;
    POINT place{};
    if (core->GetScene()->GetElementPos(core->GetFirstElement(), &place.x, &place.y) == 0) return std::nullopt;
    return place;
  }

  int m_root = 0;
  int m_panelA = 0;
  int m_panelB = 0;
  int m_moved = 0;
  int m_caption = 0;
};

TEST_F(WinlessReparentPaintTest, AControlMovedToAnotherPanelKeepsItsElementsAndShowsThere) {
  const RECT panelA{5, 5, 75, 75};
  const RECT panelB{85, 5, 155, 75};
  const auto before = Present(WindowOf(m_root));
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(BoxOf(*before, panelA, IsRed).left, 10) << "the red background in A";
  ASSERT_GE(BoxOf(*before, panelA, IsWhite).right, 0) << "the caption in A";
  const int movedElements = m_manager->GetControlCore(m_moved)->GetElementCount();
  const int captionElements = m_manager->GetControlCore(m_caption)->GetElementCount();
  ASSERT_GT(movedElements, 0);
  ASSERT_GT(captionElements, 0);

  Control(m_moved)->SetParent(Control(m_panelB));
  EXPECT_EQ(m_tree->GetParentNode(m_moved), m_panelB);
  EXPECT_EQ(m_manager->GetControlCore(m_moved)->GetElementCount(), movedElements);
  EXPECT_EQ(m_manager->GetControlCore(m_caption)->GetElementCount(), captionElements);
  const auto background = FirstElementPlace(m_moved);
  ASSERT_TRUE(background.has_value()) << "the background is in the window's scene";
  EXPECT_EQ(background->x, 90);
  EXPECT_EQ(background->y, 10);
  const auto caption = FirstElementPlace(m_caption);
  ASSERT_TRUE(caption.has_value()) << "the child's first element is in the window's scene";
  EXPECT_EQ(caption->x, 95);
  EXPECT_EQ(caption->y, 15);

  const auto after = Present(WindowOf(m_root));
  ASSERT_TRUE(after.has_value());
  EXPECT_LT(BoxOf(*after, panelA, IsRed).right, 0) << "nothing red is left in A";
  EXPECT_LT(BoxOf(*after, panelA, IsWhite).right, 0) << "nor the caption";
  EXPECT_EQ(Pixel(*after, 20, 20), kWindowBlue);
  const RECT red = BoxOf(*after, panelB, IsRed);
  EXPECT_EQ(red.left, 90) << "B's origin plus the control's";
  EXPECT_EQ(red.top, 10);
  const RECT white = BoxOf(*after, panelB, IsWhite);
  ASSERT_GE(white.right, white.left) << "the child's caption shows in B";
  EXPECT_GE(white.left, 95);
  EXPECT_GE(white.top, 15);
}

// A host re-parents the control and does not repaint: the window, redrawn only where the
// move invalidated, shows the panel the control left empty, as a full repaint does.
TEST_F(WinlessReparentPaintTest, AMovedControlLeavesNoPixelsInThePanelItLeft) {
  const HWND window = WindowOf(m_root)->GetHwnd();
  ASSERT_TRUE(Present(WindowOf(m_root)).has_value());
  const int moves[] = {m_panelB, m_panelA, m_root, m_panelB};
  for (const int parent : moves) {
    Control(m_moved)->SetParent(Control(parent));
    ASSERT_EQ(m_tree->GetParentNode(m_moved), parent);
    EXPECT_TRUE(SettledLikeRepainted(window)) << "under " << parent;
  }
  // Controls of other kinds on a green background, each moved from A to B and on to the
  // root: the green lies where the control now is, and nowhere else.
  struct Kind {
    const wchar_t* name;
    std::uint32_t type;
    LayoutProperties more;
  };
  const Kind kinds[] = {
      {L"Button", kButtonCtrlId, {}},
      {L"CheckBox", kCheckBoxCtrlId, {{L"Caption", L"E"}, {L"LogFont", kTestFontText}}},
      {L"Edit", kEditCtrlId, {{L"LogFont", kTestFontText}}},
  };
  const auto isGreen = [](std::uint32_t pixel) { return pixel == 0xFF00C800u; };
  for (const Kind& kind : kinds) {
    const std::string name = plat::WideToUtf8(kind.name);
    LayoutProperties texts = {{L"XOffset", L"10"}, {L"YOffset", L"45"}, {L"Width", L"40"}, {L"Height", L"20"},
                              {L"Background", L"COLOR:RGB:0,200,0;"}};
    texts.insert(texts.end(), kind.more.begin(), kind.more.end());
    const int id = CreateControl(kind.type, kind.name, Control(m_panelA), texts);
    ASSERT_NE(id, 0) << name;
    ASSERT_TRUE(Present(WindowOf(m_root)).has_value());
    const std::pair<int, POINT> moves[] = {{m_panelB, POINT{95, 50}}, {m_root, POINT{10, 45}}};
    for (const auto& [parent, corner] : moves) {
      Control(id)->SetParent(Control(parent));
      EXPECT_TRUE(SettledLikeRepainted(window)) << name << " under " << parent;
      const auto shown = m_driver.layered_capture(window);
      ASSERT_TRUE(shown.has_value());
      const RECT green = BoxOf(*shown, RECT{0, 0, 160, 80}, isGreen);
      EXPECT_EQ(green.left, corner.x) << name << " under " << parent;
      EXPECT_EQ(green.top, corner.y) << name << " under " << parent;
    }
    Control(id)->Show(0);
  }
}

// Moved into a child window, the control leaves its first window as a full repaint shows it
// and shows in the child window.
TEST_F(WinlessReparentPaintTest, AControlMovedToAnotherWindowLeavesTheFirst) {
  const int other = CreateControl(kContainerCtrlId, L"Other", Control(m_root),
                                  {{L"CreateType", L"win"}, {L"XOffset", L"85"}, {L"YOffset", L"5"},
                                   {L"Width", L"70"}, {L"Height", L"70"}, {L"Background", L"COLOR:RGB:0,0,0;"}});
  ASSERT_NE(other, 0);
  ASSERT_TRUE(Present(WindowOf(m_root)).has_value());
  ASSERT_TRUE(Repaint(WindowOf(other)));
  Control(m_moved)->SetParent(Control(other));
  EXPECT_TRUE(SettledLikeRepainted(WindowOf(m_root)->GetHwnd()));
  EXPECT_TRUE(SettledLikeRepainted(WindowOf(other)->GetHwnd()));
  const auto shown = m_driver.window_capture(WindowOf(other)->GetHwnd());
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(BoxOf(*shown, RECT{0, 0, 70, 70}, IsRed).left, 5);
  // And back (before the child window goes: the fixture removes controls one by one, not as
  // subtrees).
  Control(m_moved)->SetParent(Control(m_panelA));
  EXPECT_TRUE(SettledLikeRepainted(WindowOf(other)->GetHwnd()));
  EXPECT_TRUE(SettledLikeRepainted(WindowOf(m_root)->GetHwnd()));
}

// A host removes the child window while the control it moved there is still registered: the
// control and its child leave the window's ended scene, and are safe to move back and remove.
TEST_F(WinlessReparentPaintTest, AControlOutlivesTheChildWindowItWasMovedInto) {
  const int other = CreateControl(kContainerCtrlId, L"Other", Control(m_root),
                                  {{L"CreateType", L"win"}, {L"XOffset", L"85"}, {L"YOffset", L"5"},
                                   {L"Width", L"70"}, {L"Height", L"70"}, {L"Background", L"COLOR:RGB:0,0,0;"}});
  ASSERT_NE(other, 0);
  Control(m_moved)->SetParent(Control(other));
  ASSERT_TRUE(Repaint(WindowOf(other)));
  ASSERT_EQ(m_manager->RemoveControl(other), 1);
  EXPECT_EQ(m_manager->GetControlCore(m_moved)->GetScene(), nullptr);
  EXPECT_EQ(m_manager->GetControlCore(m_caption)->GetScene(), nullptr);
  EXPECT_EQ(m_manager->GetControlCore(m_moved)->GetElementCount(), 0);
  // The root's scene and its controls are untouched.
  EXPECT_NE(m_manager->GetControlCore(m_panelA)->GetScene(), nullptr);
  const auto shown = Present(WindowOf(m_root));
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 20, 20), kWindowBlue);
  EXPECT_EQ(m_manager->RemoveControl(m_caption), 1);
  EXPECT_EQ(m_manager->RemoveControl(m_moved), 1);
}

TEST_F(WinlessReparentPaintTest, APanelThatGrowsShowsWhatItsChildrenHadCutOff) {
  // Panel A shrinks to 20 x 20 (the red control shows only inside it), then grows back.
  const RECT small{5, 5, 25, 25};
  Control(m_panelA)->SetRect(&small);
  const auto cut = Present(WindowOf(m_root));
  ASSERT_TRUE(cut.has_value());
  const RECT cutRed = BoxOf(*cut, RECT{0, 0, 160, 80}, IsRed);
  EXPECT_EQ(cutRed.right, 24) << "cut at the small panel's edge";
  EXPECT_EQ(cutRed.bottom, 24);
  const RECT large{5, 5, 75, 75};
  Control(m_panelA)->SetRect(&large);
  const auto grown = Present(WindowOf(m_root));
  ASSERT_TRUE(grown.has_value());
  const RECT grownRed = BoxOf(*grown, RECT{0, 0, 160, 80}, IsRed);
  EXPECT_EQ(grownRed.right, 59) << "the whole 50 x 40 control again";
  EXPECT_EQ(grownRed.bottom, 49);
  EXPECT_GE(BoxOf(*grown, large, IsWhite).right, 0) << "and its child's caption";
}

}  // namespace
}  // namespace OrvicTest
