// A small layout painted for real: a windowed container (the "win" form of 345) holding a static
// text and a label, drawn into its layered window by the window's scene and canvas; the pixels
// shown are sampled.
#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "orvic/IContainer.h"
#include "orvic/ILabel.h"
#include "orvic/IStaticText.h"

namespace OrvicTest {
namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// The container's "COLOR:RGB:64,64,255;" background as the layered window shows it (BGRA).
constexpr std::uint32_t kBackground = 0xFF4040FFu;
bool IsInk(std::uint32_t pixel) { return pixel != kBackground; }
constexpr RECT kTextArea{20, 10, 120, 40};

class LayoutPaintTest : public ControlLayoutTest {
 protected:
  int MakeWindowedContainer() { return MakeRoot({{L"Background", L"COLOR:RGB:64,64,255;"}}); }
  int MakeStaticText(IControl* parent, const wchar_t* align = L"LEFT") {
    return CreateControl(kStaticTextCtrlId, L"Text", parent,
                         {{L"XOffset", L"20"},
                          {L"YOffset", L"10"},
                          {L"Width", L"100"},
                          {L"Height", L"30"},
                          {L"Caption", L"AB"},
                          {L"TextColor", L"RGB:255,255,255"},
                          {L"AlignMode", align},
                          {L"LogFont", kTestFontText}});
  }
};

TEST_F(LayoutPaintTest, CreateTypeWinMakesTheWindowedContainer) {
  const int id = MakeWindowedContainer();
  ASSERT_NE(id, 0);
  IControl* control = Control(id);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetTypeID(), kContainerCtrlId) << "the type the layout asked for";
  EXPECT_EQ(static_cast<IComponent*>(control)->GetComponentId(), kWinContainerCtrlId);
  EXPECT_NE(dynamic_cast<IContainer*>(control), nullptr);
  EXPECT_NE(m_manager->GetControlWindow(id), nullptr) << "the container has its own window";
}

TEST_F(LayoutPaintTest, TheWindowShowsTheBackgroundAndTheCaption) {
  const int root = MakeWindowedContainer();
  ASSERT_NE(root, 0);
  const int text = MakeStaticText(Control(root));
  ASSERT_NE(text, 0);
  auto* staticText = dynamic_cast<IStaticText*>(Control(text));
  ASSERT_NE(staticText, nullptr);
  ASSERT_NE(staticText->GetText(), nullptr);
  EXPECT_STREQ(staticText->GetText(), L"AB");
  EXPECT_EQ(staticText->GetTextColor(), 0xFFFFFFu);

  const auto capture = Present(WindowOf(root));
  ASSERT_TRUE(capture.has_value());
  ASSERT_EQ(capture->size.cx, 160);
  ASSERT_EQ(capture->size.cy, 80);
  // The colour background fills the window; only the caption differs from it.
  EXPECT_EQ(Pixel(*capture, 2, 2), kBackground);
  EXPECT_EQ(Pixel(*capture, 150, 70), kBackground);
  const RECT ink = BoxOf(*capture, RECT{0, 0, 160, 80}, IsInk);
  ASSERT_GE(ink.right, ink.left) << "the caption drew something";
  EXPECT_GE(ink.left, kTextArea.left) << "the caption starts at the static text's left edge";
  EXPECT_GE(ink.top, kTextArea.top);
  EXPECT_LT(ink.right, kTextArea.right);
  EXPECT_LT(ink.bottom, kTextArea.bottom);
  const RECT white = BoxOf(*capture, kTextArea, [](std::uint32_t p) { return p == kOpaqueWhite; });
  EXPECT_GE(white.right, white.left) << "fully covered caption pixels are white";
}

TEST_F(LayoutPaintTest, RightAlignedCaptionEndsAtTheRightEdge) {
  const int root = MakeWindowedContainer();
  ASSERT_NE(root, 0);
  ASSERT_NE(MakeStaticText(Control(root), L"RIGHT"), 0);
  const auto capture = Present(WindowOf(root));
  ASSERT_TRUE(capture.has_value());
  const RECT ink = BoxOf(*capture, RECT{0, 0, 160, 80}, IsInk);
  ASSERT_GE(ink.right, ink.left);
  EXPECT_GT(ink.left, kTextArea.left + 40) << "flush right, far from the left edge";
  EXPECT_LT(ink.right, kTextArea.right);
}

TEST_F(LayoutPaintTest, ALabelBesideTheStaticTextDrawsItsCaptionInItsOwnArea) {
  const int root = MakeWindowedContainer();
  ASSERT_NE(root, 0);
  ASSERT_NE(MakeStaticText(Control(root)), 0);
  const int label = CreateControl(kLabelCtrlId, L"Label", Control(root),
                                  {{L"XOffset", L"20"},
                                   {L"YOffset", L"45"},
                                   {L"Width", L"120"},
                                   {L"Height", L"30"},
                                   {L"LabelType", L"TEXT"},
                                   {L"AlignMode", L"CENTER"},
                                   {L"Caption", L"CD"},
                                   {L"TextColor", L"RGB:255,255,255"},
                                   {L"LogFont", kTestFontText}});
  ASSERT_NE(label, 0);
  auto* labelControl = dynamic_cast<ILabel*>(Control(label));
  ASSERT_NE(labelControl, nullptr);
  EXPECT_STREQ(labelControl->GetText(), L"CD");
  const int contentWidth = labelControl->GetContentWidth();
  ASSERT_GT(contentWidth, 0);

  const auto capture = Present(WindowOf(root));
  ASSERT_TRUE(capture.has_value());
  const RECT labelArea{20, 45, 140, 75};
  const RECT ink = BoxOf(*capture, labelArea, IsInk);
  ASSERT_GE(ink.right, ink.left) << "the label's caption drew something";
  const int left = labelArea.left + (120 - contentWidth) / 2;
  EXPECT_GE(ink.left, left) << "centred in the label";
  EXPECT_LT(ink.right, left + contentWidth);
  const RECT textInk = BoxOf(*capture, kTextArea, IsInk);
  EXPECT_GE(textInk.right, textInk.left) << "the static text still shows above it";
  EXPECT_EQ(Pixel(*capture, 5, 60), kBackground);
}

TEST_F(LayoutPaintTest, AWindowlessContainerDrawsItsChildrenIntoItsParentsWindow) {
  const int root = MakeWindowedContainer();
  ASSERT_NE(root, 0);
  const int group = CreateControl(kContainerCtrlId, L"Group", Control(root),
                                  {{L"XOffset", L"30"}, {L"YOffset", L"40"}, {L"Width", L"120"}, {L"Height", L"35"}});
  ASSERT_NE(group, 0);
  EXPECT_EQ(static_cast<IComponent*>(Control(group))->GetComponentId(), kContainerCtrlId);
  EXPECT_EQ(m_manager->GetControlWindow(group), nullptr) << "no window of its own";
  const int text = CreateControl(kStaticTextCtrlId, L"Inner", Control(group),
                                 {{L"XOffset", L"5"},
                                  {L"YOffset", L"5"},
                                  {L"Width", L"100"},
                                  {L"Height", L"25"},
                                  {L"Caption", L"EF"},
                                  {L"TextColor", L"RGB:255,255,255"},
                                  {L"LogFont", kTestFontText}});
  ASSERT_NE(text, 0);
  const auto capture = Present(WindowOf(root));
  ASSERT_TRUE(capture.has_value());
  const RECT all{0, 0, 160, 80};
  const RECT ink = BoxOf(*capture, all, IsInk);
  ASSERT_GE(ink.right, ink.left);
  EXPECT_GE(ink.left, 35) << "the group's origin plus the text's";
  EXPECT_GE(ink.top, 45);
  EXPECT_LT(ink.bottom, 70);

  // Moving the group moves what it holds.
  const RECT moved{0, 0, 120, 35};
  Control(group)->SetRect(&moved);
  const auto after = Present(WindowOf(root));
  ASSERT_TRUE(after.has_value());
  const RECT movedInk = BoxOf(*after, all, IsInk);
  ASSERT_GE(movedInk.right, movedInk.left);
  EXPECT_EQ(movedInk.left, ink.left - 30);
  EXPECT_EQ(movedInk.top, ink.top - 40);
}

}  // namespace
}  // namespace OrvicTest
