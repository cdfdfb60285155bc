// A small layout painted for real: a windowed container (the "win" form of 345) holding a static
// text and a label, drawn into its layered window by the window's scene and canvas; the pixels
// shown are sampled.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "ControlLayoutFixture.h"
#include "host/imaging/ImageFixtures.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IControlCore.h"
#include "runtime/component/ComponentRegistry.h"
#include "controls/basic/static_text/CTStaticTextCore.h"
#include "framework/cores/CTContainerCore.h"
#include "framework/cores/StandardControlCore.h"
#include "orvic/IContainer.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/ILabel.h"
#include "orvic/IStaticText.h"

using namespace Orvic;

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

TEST_F(LayoutPaintTest, TheSameTextTwiceChangesNoPixel) {
  const int root = MakeWindowedContainer();
  ASSERT_NE(root, 0);
  const int text = MakeStaticText(Control(root), L"CENTER");
  ASSERT_NE(text, 0);
  const auto before = Present(WindowOf(root));
  ASSERT_TRUE(before.has_value());
  dynamic_cast<IStaticText*>(Control(text))->SetText(L"AB");
  const auto after = Present(WindowOf(root));
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->pixels, before->pixels);
}

// Releasing a static text and a label takes every layer of theirs out of the window's scene
// and ends every component they made (caption, icon, background): after a first round (which
// may leave the shared services it started), another round leaves the live count where it was,
// and the window shows only its own background.
TEST_F(LayoutPaintTest, ReleasedControlsLeaveNoLayerAndNoLiveComponent) {
  const int root = MakeWindowedContainer();
  ASSERT_NE(root, 0);
  auto* rootCore = dynamic_cast<StandardControlCore*>(m_manager->GetControlCore(root));
  ASSERT_NE(rootCore, nullptr);
  IScene* scene = rootCore->GetScene();
  ASSERT_NE(scene, nullptr);
  std::size_t live = 0;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    live = ComponentRegistry::GetLiveCount();
    const int text = MakeStaticText(Control(root));
    ASSERT_NE(text, 0);
    const int label = CreateControl(kLabelCtrlId, L"Label", Control(root),
                                    {{L"XOffset", L"20"},
                                     {L"YOffset", L"45"},
                                     {L"Width", L"120"},
                                     {L"Height", L"30"},
                                     {L"IconSize", L"8,8"},
                                     {L"Caption", L"CD"},
                                     {L"LogFont", kTestFontText}});
    ASSERT_NE(label, 0);
    EXPECT_GT(ComponentRegistry::GetLiveCount(), live);
    int layers = 0;
    for (const int id : {text, label}) {
      ControlElementList list;
      m_manager->GetControlCore(id)->CopyElementList(&list);
      layers += static_cast<int>(list.size());
    }
    ASSERT_EQ(layers, 4) << "caption; background, icon, caption";
    for (const int id : {label, text}) m_manager->RemoveControl(id);
    m_made.resize(1);
    // Finding the element under a point asks every layer above it: a layer left behind would
    // be a released element asked.
    for (const POINT point : {POINT{40, 20}, POINT{60, 60}})
      EXPECT_EQ(scene->ElementFromPoint(point.x, point.y), rootCore->GetBackground()) << "only the container is left";
  }
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  const auto capture = Present(WindowOf(root));
  ASSERT_TRUE(capture.has_value());
  const RECT ink = BoxOf(*capture, RECT{0, 0, 160, 80}, IsInk);
  EXPECT_LT(ink.right, ink.left) << "only the container's background is shown";
}

// A transparency map made of the module's own image elements: the map's black pixels make the
// control transparent, its white ones solid, whatever the elements drawn there. The map goes
// back to the factory with the control.
TEST_F(LayoutPaintTest, AGrayMapDecidesWhereTheControlIsTransparent) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("orvic_graymap_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  // 20 x 10: the left half black, the right half white.
  RgbaPixels map = FilledPixels(20, 10, 0xFFFFFFFFu);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) std::fill_n(map.At(x, y), 3, std::uint8_t{0});
  const std::filesystem::path mapFile = folder / "map.png";
  std::ofstream(mapFile, std::ios::binary) << EncodePng(map, true);
  const std::wstring transGray = L"ONEIMAGE:" + mapFile.wstring() + L";Stretch";
  // The imaging module decodes the map.
  m_extraRoute = [](std::uint32_t id) -> IComponent* {
    const auto ids = Orvic::Host::ImagingModuleIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end() ? Orvic::Host::CreateImagingModuleComponent(id) : nullptr;
  };

  const int root = MakeWindowedContainer();
  ASSERT_NE(root, 0);
  // The second round finds the imaging module's shared components made by the first.
  std::size_t live = 0;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    live = ComponentRegistry::GetLiveCount();
    // A windowless container of 40 x 20 with an opaque background: the map is stretched to
    // twice its size.
    const int mapped = CreateControl(kContainerCtrlId, L"Mapped", Control(root),
                                     {{L"XOffset", L"20"},
                                      {L"YOffset", L"45"},
                                      {L"Width", L"40"},
                                      {L"Height", L"20"},
                                      {L"Background", L"COLOR:RGB:200,0,0;"},
                                      {L"TransGrayOpen", L"1"},
                                      {L"TransGrayPath", transGray.c_str()}});
    ASSERT_NE(mapped, 0);
    IControlCore* core = m_manager->GetControlCore(mapped);
    ASSERT_NE(core, nullptr);
    struct GrayMapCase {
      POINT at;
      BOOL transparent;
    };
    for (const GrayMapCase& c : {GrayMapCase{{0, 0}, 1}, GrayMapCase{{19, 19}, 1}, GrayMapCase{{20, 0}, 0},
                                 GrayMapCase{{39, 19}, 0}})
      EXPECT_EQ(core->IsTransparentAt(c.at.x, c.at.y, 0), c.transparent) << c.at.x << "," << c.at.y;
    m_manager->RemoveControl(mapped);
    m_made.resize(1);
  }
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live) << "the map went back with the control";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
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

// The container the factory makes (345) passes its own three operations to its core: the pixel
// buffer shows in the window at the container's place, and the background image and its
// adjustment are the core's.
TEST_F(LayoutPaintTest, TheContainersOwnOperationsReachItsCore) {
  UseRealImageModules();
  const int root = MakeWindowedContainer();
  ASSERT_NE(root, 0);
  const int group = CreateControl(kContainerCtrlId, L"Pixels", Control(root),
                                  {{L"XOffset", L"30"}, {L"YOffset", L"40"}, {L"Width", L"40"}, {L"Height", L"20"},
                                   {L"Background", L"COLOR:RGB:0,200,0;"}});
  ASSERT_NE(group, 0);
  auto* box = dynamic_cast<IContainer*>(Control(group));
  ASSERT_NE(box, nullptr);
  auto* core = CoreOf<Orvic::CTContainerCore>(group);
  ASSERT_NE(core, nullptr);

  // 4 x 2 red pixels (BGRA rows of 16 bytes).
  std::uint32_t red[8];
  std::fill(std::begin(red), std::end(red), 0xFFFF0000u);
  box->SetImageBits(4, 2, red, 16);
  ASSERT_NE(core->GetPixelElement(), nullptr) << "the core made the picture";
  const auto capture = Present(WindowOf(root));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 30, 40), 0xFFFF0000u) << "the buffer at the container's place";
  EXPECT_EQ(Pixel(*capture, 33, 41), 0xFFFF0000u);
  EXPECT_EQ(Pixel(*capture, 40, 50), 0xFF00C800u) << "the background beside it";

  EXPECT_EQ(box->GetBackgroundImage(), core->GetBackgroundImage());
  EXPECT_EQ(box->AdjustBackgroundImage(1, 2, 0.5f), core->AdjustBackgroundImage(1, 2, 0.5f));
  box->SetImageBits(4, 2, nullptr, 16);
  EXPECT_NE(core->GetPixelElement(), nullptr) << "a null buffer keeps the picture";
}

// A windowless container is resized: its anchored child is placed again by the anchor layout
// and its caption drawn at the child's new place in the window. The control's own site moves
// the elements of the subtree to the rectangles the node tree holds once the children are
// placed, so where they end is the same whether the site hears of the new rectangle before or
// after the children are laid out.
TEST_F(LayoutPaintTest, AnAnchoredChildFollowsItsResizedContainerOnScreen) {
  auto* anchors = Make<IAnchorLayoutManager>(kAnchorLayoutManagerId);
  ASSERT_NE(anchors, nullptr);
  anchors->Init(m_tree, m_manager);
  const auto withAnchors = [anchors](IPropertySet* set) {
    set->SetDWord(Orvic::kServiceKeyAnchorLayout, reinterpret_cast<DWORD_PTR>(anchors));
  };
  const int root = MakeWindowedContainer();
  ASSERT_NE(root, 0);
  const int group = CreateControl(kContainerCtrlId, L"Group", Control(root),
                                  {{L"XOffset", L"30"}, {L"YOffset", L"40"}, {L"Width", L"100"}, {L"Height", L"35"},
                                   {L"CustomID", L"100"}},
                                  withAnchors);
  ASSERT_NE(group, 0);
  // Its top-right corner 10 left of and 10 below the group's, 40 x 20.
  const int text = CreateControl(kStaticTextCtrlId, L"Corner", Control(group),
                                 {{L"CustomID", L"101"},
                                  {L"TopRightAnchor", L"100;2;0;-10;10;"},
                                  {L"WidgetSize", L"0;40;20;"},
                                  {L"Caption", L"EF"},
                                  {L"TextColor", L"RGB:255,255,255"},
                                  {L"LogFont", kTestFontText}},
                                 withAnchors);
  ASSERT_NE(text, 0);
  auto* core = CoreOf<CTStaticTextCore>(text);
  ASSERT_NE(core, nullptr);
  const auto placedAt = [&](RECT expected) {
    RECT rect{};
    Control(text)->GetRect(&rect, 0);
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);
    EXPECT_EQ(rect.right, expected.right);
    EXPECT_EQ(rect.bottom, expected.bottom);
    int x = 0;
    int y = 0;
    ASSERT_EQ(core->GetScene()->GetElementPos(core->GetCaptionElement(), &x, &y), 1);
    EXPECT_EQ(x, 30 + expected.left) << "the caption in the window, at the group's origin plus the child's";
    EXPECT_EQ(y, 40 + expected.top);
  };
  placedAt({50, 10, 90, 30});

  const RECT wider{30, 40, 150, 75};
  Control(group)->SetRect(&wider);
  placedAt({70, 10, 110, 30});
  const auto capture = Present(WindowOf(root));
  ASSERT_TRUE(capture.has_value());
  const RECT ink = BoxOf(*capture, RECT{0, 0, 160, 80}, IsInk);
  ASSERT_GE(ink.right, ink.left);
  EXPECT_GE(ink.left, 30 + 70);
  EXPECT_LT(ink.right, 30 + 110);
  for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) m_manager->RemoveControl(*it);
  m_made.clear();
  anchors->Release(0);
}

}  // namespace
}  // namespace OrvicTest
