// The icon box: icon geometry, mask lists and their layers, the layer stack in a real scene,
// image ids and paths, the mouse and its events, the three texts, the drag image, OPTI MODE,
// drawing into a target, clone and release; and a layout of two cells restored by the UI
// library, painted headless and clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "canvas/GaxCanvasModule.h"
#include "controls/extended/icon_box/CTIconBoxCore.h"
#include "controls/extended/icon_box/CTIconBoxCtrl.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IIconBox.h"
#include "orvic/IIconBoxGrid.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IUILib.h"
#include "platform/Gdi.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"
#include "scene/layers/CNormalScene.h"
#include "scene/state_images/CStateImage.h"
#include "support/DebugCapture.h"
#include "support/NullControl.h"
#include "support/RecordingScriptHost.h"
#include "uilib/drag_drop/DragDropKeys.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The pictures (RGBA) and how a canvas shows them (0xAARRGGBB).
constexpr std::uint32_t kIconBoxRed = 0xC80000FFu;
// The picture words end in the alpha byte and the canvas words begin with it, so 0x00C800FF in a
// file is compared as 0xFF00C800 in a capture. Comparing a pixel with the picture constant would
// fail even when the drawing is right.
constexpr std::uint32_t kIconBoxGreen = 0x00C800FFu;
constexpr std::uint32_t kIconBoxShownRed = 0xFFC80000u;
constexpr std::uint32_t kIconBoxShownGreen = 0xFF00C800u;
constexpr std::uint32_t kIconBoxShownRoot = 0xFF4040FFu;
constexpr int kIconBoxPictureId = 4711;

// Packs a point as a mouse message carries it, y in the upper 16 bits and x in the lower: (50, 5)
// becomes 0x00050032. Masking both to 16 bits keeps a negative x from spilling into y.
LPARAM IconBoxPoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<unsigned>(y & 0xFFFF) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
}

// A grid that answers its cell's index and, for every layer, one reference element (or none).
class IconBoxGridDouble final : public TNullControl<IIconBoxGrid> {
 public:
  // The setters and image getters below answer fixed values, because the OPTI MODE test needs only
  // two real answers from a grid: the cell's index and the reference layer.
  IconBoxGridDouble() : TNullControl<IIconBoxGrid>(kIconBoxGridCtrlId) {}
  IIconBox* GetIconBox(int) override { return nullptr; }
  int SetIconBoxCount(int) override { return 0; }
  int GetIconBoxCount() override { return 1; }
  int SetIconImageHandle(int, std::uint32_t) override { return 0; }
  int SetIconImage(int, const wchar_t*) override { return 0; }
  // Any control id gives 7, a number that can't be confused with a default of 0 or the -1 of a
  // cell without a grid. It must turn up again in the recorded questions.
  int IndexOfControl(int) override { return 7; }
  int ClearImages(int) override { return 0; }
  int ClearAllImages() override { return 0; }
  int DisableAllDrag() override { return 0; }
  int EnableAllDrag() override { return 0; }
  int DisableDrag(int) override { return 0; }
  int EnableDrag(int) override { return 0; }
  int SetLayersEnabled(int, int) override { return 0; }
  int SetLayerImages(int, const wchar_t*) override { return 0; }
  int SetLayerImageHandle(int, std::uint32_t) override { return 0; }
  int SetBackgroundImage(int, const wchar_t*) override { return 0; }
  int SetCenterText(int, const wchar_t*) override { return 0; }
  int SetSubscriptText(int, const wchar_t*) override { return 0; }
  int SetTopscriptText(int, const wchar_t*) override { return 0; }
  int SetAllCenterTextColor(COLORREF) override { return 0; }
  int SetAllSubscriptTextColor(COLORREF) override { return 0; }
  int SetAllTopscriptTextColor(COLORREF) override { return 0; }
  int SetAllCenterTextFont(const wchar_t*) override { return 0; }
  int SetAllSubscriptTextFont(const wchar_t*) override { return 0; }
  int SetAllTopscriptTextFont(const wchar_t*) override { return 0; }
  IElementImage* GetImage(int, int) override { return nullptr; }
  int SetIconRGBAlpha(int, int) override { return 0; }
  int SetLastLayerImageParams(int, int, int, int) override { return 0; }
  int SetAlpha(int, int) override { return 0; }
  int SetForegroundImage(int, const wchar_t*) override { return 0; }
  int SetForegroundImageHandle(int, std::uint32_t) override { return 0; }
  int SetForegroundRect(int, int, int, int, int) override { return 0; }
  // Notes each question before answering, so a test can check both which layer the cell asked
  // about and how often. The answer is whatever the test put into reference beforehand.
  IVisualElement* FindPreLayer(int index, int layer) override {
    asked.emplace_back(index, layer);
    return reference;
  }

  // Borrowed, not owned: the element belongs to another cell. Null is the answer for "no such
  // layer" and leads to the cell's error trace.
  IVisualElement* reference = nullptr;
  // The (index, layer) pairs in the order they were asked.
  std::vector<std::pair<int, int>> asked;
};

// Gives each test a fresh blue root, two solid pictures on disk and an empty script record. Tests
// reach a cell in two ways: Box for the public interface, Core for the elements and the geometry
// behind it, both by control id.
class IconBoxTest : public ControlLayoutTest {
 protected:
  // The base fixture comes first, since the root, the files and the image modules rely on it. The
  // script records are cleared last so that a test counts only its own calls.
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    m_root = MakeRoot({{L"Background", L"COLOR:RGB:64,64,255;"}});
    ASSERT_NE(m_root, 0);
    // Each picture is a single colour, so stretching it to the icon area leaves one exact value to
    // compare at any pixel inside.
    m_red = WritePngFile("red.png", FilledPixels(4, 4, kIconBoxRed));
    m_green = WritePngFile("green.png", FilledPixels(4, 4, kIconBoxGreen));
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    // Runs after every test, including those that did not register the picture, so that an id
    // registered by one test can't be found by the next.
    Orvic::Host::UnregisterImageById(kIconBoxPictureId);
    ControlLayoutTest::TearDown();
    DefaultRecordingScriptHost().ClearRecords();
  }

  // An icon box of width x height at (x, y) of the root, with the creation message after it.
  int MakeBox(int width, int height, const Properties& more = {}, int x = 0, int y = 0) {
    // The caller's extra properties follow the four of the place in one list, and the control is
    // created with all of them at once.
    Properties texts = Placed(x, y, width, height);
    texts.insert(texts.end(), more.begin(), more.end());
    const std::wstring name = L"Box" + std::to_wstring(m_made.size());
    const int id = CreateControl(kIconBoxCtrlId, name.c_str(), Control(m_root), texts);
    // Creation alone is not enough: the cell registers its drag hook on this message. An id of 0
    // means that creation failed and goes back to the caller, which gets no message sent.
    if (id != 0) Send(id, plat::WM_CREATE);
    return id;
  }
  // Properties holds bare character pointers, so the number texts must outlive this call. They are
  // kept in m_texts, and each pointer is taken from the string after it has reached its final
  // place.
  Properties Placed(int x, int y, int width, int height) {
    const wchar_t* keys[] = {L"XOffset", L"YOffset", L"Width", L"Height"};
    const int values[] = {x, y, width, height};
    Properties texts;
    for (int i = 0; i < 4; ++i) texts.emplace_back(keys[i], m_texts.emplace_back(std::to_wstring(values[i])).c_str());
    return texts;
  }
  CTIconBoxCore* Core(int id) { return CoreOf<CTIconBoxCore>(id); }
  IIconBox* Box(int id) { return dynamic_cast<IIconBox*>(Control(id)); }
  // Addresses the message straight to the control with this id, whatever lies under the pointer.
  // The answer is the dispatcher's own return value; what it writes into result is dropped.
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, id);
  }
  // The element's place in its scene, counted from the bottom; -1 when it is not there.
  int ZOf(int id, IVisualElement* element) {
    // A layer index of 0 counts as "not in a scene", so an element that exists but was left out
    // gives -1 just like a null one.
    auto* scene = dynamic_cast<CNormalScene*>(Core(id)->GetScene());
    if (scene == nullptr || element == nullptr || element->GetLayerIndex() == 0) return -1;
    const std::vector<int> order = scene->GetZOrder();
    const auto found = std::find(order.begin(), order.end(), element->GetLayerIndex());
    return found != order.end() ? static_cast<int>(found - order.begin()) : -1;
  }
  // Reads the state the picture is showing now. The core's GetBackgroundState is the remembered
  // one, and the two differ while the cell is disabled, so the tests choose between them on
  // purpose.
  int BackgroundState(int id) {
    auto* background = dynamic_cast<CStateImage*>(Core(id)->GetBackground());
    return background != nullptr ? background->GetState() : -1;
  }
  // Collects the second argument of each recorded call, the id of the clicked cell, in call order.
  // Comparing the whole list therefore checks the number of clicks, their order and their senders
  // together.
  std::vector<std::int64_t> ClickIds(const char* function) {
    std::vector<std::int64_t> ids;
    for (const auto& call : DefaultRecordingScriptHost().GetCallsTo(function)) {
      EXPECT_EQ(call.signature, "oi");
      if (call.args.size() == 2) ids.push_back(call.args[1].integer);
    }
    return ids;
  }
  // A null element and an existing but empty one both give false. Tests that care about the
  // difference check the pointer separately.
  static bool Loaded(ISingleImage* element) { return element != nullptr && element->IsEmpty() == 0; }

  // A deque, because appending to it doesn't move the strings already stored. In a vector a
  // growing buffer would move them, and the c_str pointers of short texts handed out earlier would
  // dangle.
  std::deque<std::wstring> m_texts;
  int m_root = 0;
  std::wstring m_red;
  std::wstring m_green;
};

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

TEST_F(IconBoxTest, TheIconAreaIsCentredAtItsSizeClampedToTheCell) {
  struct Case {
    int width, height;
    const wchar_t* iconSize;  // null: none given
    SIZE size;
    POINT offset;
  };
  // Each offset is (cell - icon) >> 1 after clamping. For 61 x 41 with the default 30 x 30 that is
  // 31 >> 1 = 15 and 11 >> 1 = 5; for "33,10" in 30 x 30 the width becomes 30, giving 0 and 20 >>
  // 1 = 10.
  const Case cases[] = {
      {60, 50, nullptr, {30, 30}, {15, 10}},   // the default size, centred
      {61, 41, nullptr, {30, 30}, {15, 5}},    // halves by shifting
      {20, 40, nullptr, {20, 30}, {0, 5}},     // clamped to the width
      {40, 20, L"0,0", {40, 20}, {0, 0}},      // zero: the whole cell
      {40, 20, L"", {40, 20}, {0, 0}},         // empty
      {40, 20, L"12", {40, 20}, {0, 0}},       // no comma
      {31, 30, L"30,30", {30, 30}, {0, 0}},    // 31 - 30 halves to 0
      {30, 30, L"33,10", {30, 10}, {0, 10}},   // too wide: the cell's width
      {50, 50, L" 12px,-3", {12, 50}, {19, 0}},  // junk ends a number; below 1 is the cell's
      {50, 50, L"+20,x", {20, 50}, {15, 0}},   // no digits give 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << (c.iconSize ? c.iconSize : L"-"));
    Properties more;
    // Null leaves the property out altogether, which is another case than an empty text: the first
    // gives the default 30 x 30, the second the whole cell.
    if (c.iconSize != nullptr) more.emplace_back(L"IconSize", c.iconSize);
    const int box = MakeBox(c.width, c.height, more);
    ASSERT_NE(box, 0);
    EXPECT_EQ(Core(box)->GetIconSize().cx, c.size.cx);
    EXPECT_EQ(Core(box)->GetIconSize().cy, c.size.cy);
    EXPECT_EQ(Core(box)->GetIconOffset().x, c.offset.x);
    EXPECT_EQ(Core(box)->GetIconOffset().y, c.offset.y);
    // The file is only 4 x 4 pixels, so an element that reports the area's size has been stretched
    // and did not keep the size of its picture.
    Box(box)->SetIconImage(m_red.c_str());
    EXPECT_EQ(Core(box)->GetIconElement()->GetWidth(), c.size.cx) << "the icon is stretched to the area";
    EXPECT_EQ(Core(box)->GetIconElement()->GetHeight(), c.size.cy);
  }
}

// Changes the rectangle of a cell that already has all its layers, first to a larger one, where
// only the offset moves, then to one smaller than the icon, where the size changes too.
TEST_F(IconBoxTest, AResizeCentresIconAndMasksAgainWhileTheTextsStay) {
  const int box = MakeBox(60, 60);
  Box(box)->SetIconImage(m_red.c_str());
  Box(box)->SetLayerImages((m_green + L";" + m_red).c_str());
  Box(box)->SetForegroundImage(m_green.c_str());
  Box(box)->SetTopscriptTextFont(kTestFontText);
  Box(box)->SetTopscriptText(L"T");
  // Taken while the cell is still 60 wide, to be compared after both resizes.
  const POINT text = Core(box)->GetTextPosition(kIconBoxLayerTopscript);
  RECT bigger{0, 0, 100, 80};
  Control(box)->SetRect(&bigger);
  // The icon keeps its 30 x 30, so the offsets are (100 - 30) >> 1 = 35 and (80 - 30) >> 1 = 25.
  EXPECT_EQ(Core(box)->GetIconOffset().x, 35);
  EXPECT_EQ(Core(box)->GetIconOffset().y, 25);
  // Both sides are below 30 here, so the icon is clamped in both directions and no margin is left.
  RECT smaller{0, 0, 20, 24};
  Control(box)->SetRect(&smaller);
  EXPECT_EQ(Core(box)->GetIconSize().cx, 20) << "a smaller cell clamps the icon";
  EXPECT_EQ(Core(box)->GetIconSize().cy, 24);
  EXPECT_EQ(Core(box)->GetIconOffset().x, 0);
  // Masks share the icon's area, so both mask layers must have followed the icon to 20 x 24.
  for (ISingleImage* element : {Core(box)->GetIconElement(), Core(box)->GetMaskElement(1), Core(box)->GetMaskElement(2)}) {
    EXPECT_EQ(element->GetWidth(), 20);
    EXPECT_EQ(element->GetHeight(), 24);
  }
  EXPECT_EQ(Core(box)->GetForegroundElement()->GetWidth(), 20) << "the foreground covers the cell";
  EXPECT_EQ(Core(box)->GetForegroundElement()->GetHeight(), 24);
  EXPECT_EQ(Core(box)->GetTextPosition(kIconBoxLayerTopscript).x, text.x) << "texts wait for their next change";
  EXPECT_EQ(Core(box)->GetTextPosition(kIconBoxLayerTopscript).y, text.y);
}

// ---------------------------------------------------------------------------------------
// Mask layers and the layer stack
// ---------------------------------------------------------------------------------------

TEST_F(IconBoxTest, MaskListsMakeAndLoadTheirLayers) {
  const std::wstring r = m_red;
  const std::wstring longPath(260, L'x');
  struct Case {
    std::wstring list;
    int count;
    // Its length says how many mask elements must exist, and each entry whether that element holds
    // a picture. "null;" before a name makes an element for layer 1 that stays empty, hence
    // {false, true}.
    std::vector<bool> loaded;  // per existing mask layer
  };
  // An empty piece between two separators takes no position, while "null" before a later name
  // does. The count reaches to the last named piece: "r;null" gives 1 and "null;r" gives 2. Ten
  // names are cut off at eight.
  const Case cases[] = {
      {r, 1, {true}},
      {r + L";;" + r, 2, {true, true}},
      {r + L";" + r + L";" + r + L";" + r + L";" + r + L";" + r + L";" + r + L";" + r + L";" + r + L";" + r, 8,
       std::vector<bool>(8, true)},
      // The fault mended: a named piece after "null" is counted and loaded.
      {L"null;" + r, 2, {false, true}},
      {r + L";null", 1, {true}},
      {longPath + L";" + r, 2, {false, true}},  // a path of 260 characters leaves its position empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count);
    const int box = MakeBox(40, 40);
    ASSERT_EQ(Box(box)->SetLayerImages(c.list.c_str()), 1);
    EXPECT_EQ(Core(box)->GetMaskLayerCount(), c.count);
    // Walks all the mask numbers and not just the expected ones, so an element made beyond the
    // list is noticed too. Masks are numbered from 1 and the vector from 0, hence the i - 1.
    for (int i = 1; i <= kIconBoxMaskCount; ++i) {
      const bool exists = i <= static_cast<int>(c.loaded.size());
      EXPECT_EQ(Core(box)->GetMaskElement(i) != nullptr, exists) << i;
      if (exists) {
        EXPECT_EQ(Loaded(Core(box)->GetMaskElement(i)), c.loaded[static_cast<std::size_t>(i - 1)]) << i;
      }
    }
    EXPECT_EQ(Box(box)->SetLastLayerImageParams(1, 2, 3), 1) << "the last counted layer exists";
  }
  const int box = MakeBox(40, 40);
  // No piece names a picture, so the count is 0 and there is no last layer whose parameters could
  // be set. Null is refused as well, with 0.
  Box(box)->SetLayerImages(L"null;");
  EXPECT_EQ(Core(box)->GetMaskLayerCount(), 0);
  EXPECT_EQ(Box(box)->SetLastLayerImageParams(1, 2, 3), 0);
  EXPECT_EQ(Box(box)->SetLayerImages(nullptr), 0);
}

// A shorter list must not leave pictures of the longer one on screen. Going from three names to
// one, the count drops to 1 and layers 2 and 3 hold nothing any more.
TEST_F(IconBoxTest, ALaterListLoadsLayerOneAndEmptiesTheRest) {
  const int box = MakeBox(40, 40);
  Box(box)->SetLayerImages((m_red + L";" + m_red + L";" + m_red).c_str());
  Box(box)->SetLayerImages(m_green.c_str());
  EXPECT_EQ(Core(box)->GetMaskLayerCount(), 1);
  EXPECT_TRUE(Loaded(Core(box)->GetMaskElement(1)));
  EXPECT_FALSE(Loaded(Core(box)->GetMaskElement(2)));
  EXPECT_FALSE(Loaded(Core(box)->GetMaskElement(3)));
  wchar_t buffer[300] = {};
  // The list comes back as the text that was given, not put together from the layers.
  ASSERT_EQ(Box(box)->GetLayerImages(buffer, 300), 1);
  EXPECT_EQ(std::wstring(buffer), m_green);
  // A buffer of exactly the text's length is one character short, because the terminator needs a
  // place as well. The copy is then refused with 0 and not cut.
  EXPECT_EQ(Box(box)->GetLayerImages(buffer, static_cast<int>(m_green.size())), 0) << "no room for the terminator";
}

// Layer numbers count from the top of the stack down: 0 is the foreground, 3 the centred text, 4
// the first mask, 12 the icon and 13 the background. Numbers outside 0 to 13 give null.
TEST_F(IconBoxTest, GetLayerAnswersOnlyItsOwnNumbers) {
  const int box = MakeBox(40, 40);
  Box(box)->SetLayerImages((m_red + L";" + m_red).c_str());
  Box(box)->SetIconImage(m_red.c_str());
  Box(box)->SetCenterText(L"c");
  IIconBox* icons = Box(box);
  EXPECT_EQ(icons->GetLayer(4), Core(box)->GetMaskElement(1));
  // Of the mask numbers tried here only 4 is answered. The other mask layers have to be reached
  // through the core's GetMaskElement.
  EXPECT_EQ(icons->GetLayer(5), nullptr) << "even though mask layer 2 exists";
  EXPECT_EQ(icons->GetLayer(12), Core(box)->GetIconElement());
  EXPECT_EQ(icons->GetLayer(13), Core(box)->GetBackground());
  EXPECT_EQ(icons->GetLayer(3), Core(box)->GetTextElement(kIconBoxLayerCenter));
  EXPECT_EQ(icons->GetLayer(0), nullptr) << "no foreground yet";
  EXPECT_EQ(icons->GetLayer(14), nullptr);
  EXPECT_EQ(icons->GetLayer(-1), nullptr);
}

TEST_F(IconBoxTest, EachNewElementLandsAboveTheNextHigherLayerNumber) {
  const int box = MakeBox(40, 40);
  CTIconBoxCore* core = Core(box);
  // Made in an order unlike the stack's.
  Box(box)->SetForegroundImage(m_green.c_str());
  // The foreground is already there, so each of the following elements has to be slipped in below
  // it. Simply adding to the top would give the order of creation.
  Box(box)->SetCenterText(L"c");
  Box(box)->SetIconImage(m_red.c_str());
  Box(box)->SetLayerImages((m_red + L";" + m_red + L";" + m_red).c_str());
  Box(box)->SetTopscriptText(L"t");
  Box(box)->SetSubscriptText(L"s");
  // Mask 3 comes before mask 1 because a higher number lies deeper. The scene must show exactly
  // this list, whatever the order of the calls above.
  const std::vector<IVisualElement*> bottomToTop = {
      core->GetBackground(),     core->GetIconElement(),   core->GetMaskElement(3),
      core->GetMaskElement(2),   core->GetMaskElement(1),  core->GetTextElement(kIconBoxLayerCenter),
      core->GetTextElement(kIconBoxLayerSubscript), core->GetTextElement(kIconBoxLayerTopscript),
      core->GetForegroundElement()};
  for (std::size_t i = 1; i < bottomToTop.size(); ++i) {
    SCOPED_TRACE(i);
    // The lower neighbour must really be in the scene. Were it missing, its -1 plus 1 would give
    // 0, and an upper element lying at the very bottom would pass.
    ASSERT_GE(ZOf(box, bottomToTop[i - 1]), 0);
    // The places must be direct neighbours, which also rules out a foreign or doubled element
    // between two layers.
    EXPECT_EQ(ZOf(box, bottomToTop[i]), ZOf(box, bottomToTop[i - 1]) + 1);
  }
}

// ---------------------------------------------------------------------------------------
// Image ids and paths
// ---------------------------------------------------------------------------------------

TEST_F(IconBoxTest, ImageIdsAndPathsFollowTheirModes) {
  // Registers the picture as encoded PNG bytes under an id, so that the handle modes can load it
  // without a file.
  const std::string png = EncodePng(FilledPixels(4, 4, kIconBoxGreen), true);
  Orvic::Host::RegisterImageById(kIconBoxPictureId, png.data(), png.size());
  const int box = MakeBox(40, 40);
  IIconBox* icons = Box(box);
  EXPECT_EQ(icons->SetLayerImageHandle(kIconBoxNoHandle), -1);
  EXPECT_EQ(icons->GetLayerImageHandle(), kIconBoxNoHandle);
  EXPECT_EQ(Core(box)->GetMaskElement(1), nullptr) << "-1 changes nothing";
  EXPECT_EQ(icons->SetIconImageHandle(kIconBoxNoHandle), kIconBoxNoHandle);
  EXPECT_EQ(Core(box)->GetIconElement(), nullptr) << "the stored id again does nothing";

  // Handle mode: nothing loads while no path was ever given, and a path alone loads nothing.
  EXPECT_EQ(icons->SetIconUseHandle(TRUE), 0);
  // The use-handle switch answers the mode it replaces: 0 here, and 1 when it is turned off again
  // further down.
  icons->SetIconImageHandle(kIconBoxPictureId);
  // The new id makes the element even though it can't load anything yet, so existing and being
  // loaded have to be checked apart.
  ASSERT_NE(Core(box)->GetIconElement(), nullptr);
  EXPECT_FALSE(Loaded(Core(box)->GetIconElement()));
  icons->SetIconImage(m_red.c_str());
  EXPECT_FALSE(Loaded(Core(box)->GetIconElement()));
  // Setting the id that is already stored does nothing, so a detour over 5 is needed for the
  // second call to count as a change and load the picture.
  icons->SetIconImageHandle(5);
  icons->SetIconImageHandle(kIconBoxPictureId);
  EXPECT_TRUE(Loaded(Core(box)->GetIconElement())) << "loaded by its id once a path exists";
  EXPECT_EQ(icons->SetIconUseHandle(FALSE), 1);

  EXPECT_EQ(icons->SetLayersUseHandle(TRUE), 0);
  // Unlike the icon, the mask layer loads by its id although no list was ever given. The
  // foreground below behaves like the mask.
  EXPECT_EQ(icons->SetLayerImageHandle(kIconBoxPictureId), 1);
  EXPECT_TRUE(Loaded(Core(box)->GetMaskElement(1)));
  icons->SetForegroundUseHandle(TRUE);
  EXPECT_EQ(icons->SetForegroundImageHandle(kIconBoxPictureId), static_cast<std::uint32_t>(kIconBoxPictureId));
  EXPECT_TRUE(Loaded(Core(box)->GetForegroundElement()));

  // ClearImages empties every picture and path but keeps the ids.
  icons->SetCenterText(L"c");
  // After this the icon, mask and foreground elements hold no picture and the centred text is
  // empty, while all three ids still answer the value set before.
  EXPECT_EQ(icons->ClearImages(), 1);
  EXPECT_FALSE(Loaded(Core(box)->GetIconElement()));
  EXPECT_FALSE(Loaded(Core(box)->GetMaskElement(1)));
  EXPECT_FALSE(Loaded(Core(box)->GetForegroundElement()));
  EXPECT_STREQ(Core(box)->GetTextElement(kIconBoxLayerCenter)->GetText(), L"");
  EXPECT_EQ(icons->GetIconImageHandle(), static_cast<std::uint32_t>(kIconBoxPictureId));
  EXPECT_EQ(icons->GetLayerImageHandle(), static_cast<std::uint32_t>(kIconBoxPictureId));
  EXPECT_EQ(icons->GetForegroundImageHandle(), static_cast<std::uint32_t>(kIconBoxPictureId));
  // Starts with a character in it, so the empty text below proves that the copy really wrote a
  // terminator.
  wchar_t buffer[8] = {L'x'};
  // A cleared path is an empty text and is copied with 1. A path that was never given answers 0,
  // as the foreground shows below.
  EXPECT_EQ(icons->GetIconImage(buffer, 8), 1);
  EXPECT_STREQ(buffer, L"");
  EXPECT_EQ(icons->GetIconImage(nullptr, 8), 0);
  EXPECT_EQ(icons->GetForegroundImage(buffer, 8), 0) << "its path was never given";
}

// The copying getters answer 0 and not a partial text, and the setters in the list answer 0 to
// null without making an element.
TEST_F(IconBoxTest, CopiesAnswerZeroWithoutATextOrRoomAndNullTextsAreIgnored) {
  const int box = MakeBox(40, 40);
  IIconBox* icons = Box(box);
  wchar_t buffer[4] = {};
  EXPECT_EQ(icons->GetIconImage(buffer, 4), 0) << "never set";
  EXPECT_EQ(icons->GetLayerImages(buffer, 4), 0);
  EXPECT_EQ(icons->GetForegroundImage(buffer, 4), 0);
  icons->SetIconImage(L"abcd");
  EXPECT_EQ(icons->GetIconImage(buffer, 4), 0) << "four characters need five";
  // Works through pointers to members, as these setters share one signature. SetCenterTextFont is
  // not in the list because it accepts null and answers 1.
  for (auto set : {&IIconBox::SetIconImage, &IIconBox::SetLayerImages, &IIconBox::SetBackgroundImage,
                   &IIconBox::SetCenterText, &IIconBox::SetSubscriptText, &IIconBox::SetTopscriptText,
                   &IIconBox::SetSubscriptTextFont, &IIconBox::SetTopscriptTextFont, &IIconBox::SetForegroundImage})
    EXPECT_EQ((icons->*set)(nullptr), 0);
  EXPECT_EQ(Core(box)->GetTextElement(kIconBoxLayerSubscript), nullptr);
  EXPECT_EQ(Core(box)->GetForegroundElement(), nullptr);
  EXPECT_EQ(icons->GetIconImage(buffer, 4), 0);
}

TEST_F(IconBoxTest, OverlongTextsAreRefusedWhole) {
  // The text alone would fit, but 9 characters of prefix and 8 of suffix make it 1,037, over the
  // limit of 1,023. This checks that the additions are counted too.
  const std::wstring tooLong(1020, L'a');  // with "ONEIMAGE:" and ";Stretch" over 1,023
  const int box = MakeBox(40, 40);
  EXPECT_EQ(Box(box)->SetBackgroundImage(tooLong.c_str()), 0);
  // The refusal leaves the cell usable: a path of ordinary length is accepted right afterwards.
  EXPECT_EQ(Box(box)->SetBackgroundImage(m_red.c_str()), 1);
  CPropertySetHolder set;
  // One character over the limit, and this time through the property set, which has no return
  // value checked here. The result has to be read from the cell: no mask counted, no foreground
  // made, no list stored.
  const std::wstring list(1024, L';');
  set->SetString(kPropIconBoxMaskImage, list.c_str());
  set->SetString(kPropIconBoxForegroundImage, list.c_str());
  Control(box)->SetProperty(set.Get());
  EXPECT_EQ(Core(box)->GetMaskLayerCount(), 0);
  EXPECT_EQ(Core(box)->GetForegroundElement(), nullptr);
  wchar_t buffer[8] = {};
  EXPECT_EQ(Box(box)->GetLayerImages(buffer, 8), 0);
}

// ---------------------------------------------------------------------------------------
// Mouse and events
// ---------------------------------------------------------------------------------------

TEST_F(IconBoxTest, TheMouseDrivesTheBackgroundTheCaptureAndTheClicks) {
  const int box = MakeBox(40, 40, {{L"OnIBClick", L"BoxClick"}, {L"OnIBRClick", L"BoxRClick"}});
  CTIconBoxCore* core = Core(box);
  // The drag handling of the control manager would take the capture at a press of its own.
  Box(box)->DisableDrag();
  // The point lies far outside the 40 x 40 cell and no button went down before. A right click is
  // reported for the release alone.
  Send(box, plat::WM_RBUTTONUP, 0, IconBoxPoint(500, 500));
  EXPECT_EQ(ClickIds("BoxRClick"), std::vector<std::int64_t>{box}) << "anywhere, without a press";

  // The hover has to come first: a press changes the state and takes the capture only on a hovered
  // cell, as the part after WM_MOUSELEAVE shows.
  Send(box, plat::WM_MOUSEHOVER);
  EXPECT_EQ(BackgroundState(box), kStateHover);
  Send(box, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, IconBoxPoint(5, 5));
  EXPECT_EQ(BackgroundState(box), kStatePressed);
  EXPECT_EQ(m_manager->GetCaptureControl(), box);
  // A release inside does three things: the state goes back to hover, the capture is given up and
  // the click is reported once.
  Send(box, plat::WM_LBUTTONUP, 0, IconBoxPoint(5, 5));
  EXPECT_EQ(BackgroundState(box), kStateHover);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  EXPECT_EQ(ClickIds("BoxClick"), std::vector<std::int64_t>{box});

  Send(box, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, IconBoxPoint(5, 5));
  // The capture brings the release to the cell although x = 50 is past its width of 40. The
  // pointer is no longer over the cell, so the state goes to normal and no click is added.
  Send(box, plat::WM_LBUTTONUP, 0, IconBoxPoint(50, 5));
  EXPECT_EQ(BackgroundState(box), kStateNormal) << "a release outside";
  EXPECT_EQ(ClickIds("BoxClick").size(), 1u);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);

  // Without a hover first: no state, no capture, yet the release inside clicks.
  Send(box, plat::WM_MOUSELEAVE);
  Send(box, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, IconBoxPoint(5, 5));
  EXPECT_EQ(core->GetBackgroundState(), kStateNormal);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  // The click depends on where the button is released, not on the state the press left behind, so
  // this one raises the number to 2.
  Send(box, plat::WM_LBUTTONUP, 0, IconBoxPoint(5, 5));
  EXPECT_EQ(ClickIds("BoxClick").size(), 2u);

  // While a drag runs on the cell the release neither clicks nor releases the capture.
  Send(box, plat::WM_MOUSEHOVER);
  Send(box, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, IconBoxPoint(5, 5));
  // Set between press and release, as if a drag had begun in the meantime. The release then
  // belongs to the drag, so the click count stays at 2 and the capture stays with the cell.
  core->SetDragState(1);
  Send(box, plat::WM_LBUTTONUP, 0, IconBoxPoint(5, 5));
  EXPECT_EQ(ClickIds("BoxClick").size(), 2u);
  EXPECT_EQ(m_manager->GetCaptureControl(), box);
  core->SetDragState(0);
  // The press itself is over even so; only the click and the release of the capture were held
  // back.
  EXPECT_EQ(core->IsPressed(), 0);

  // Disabling changes only the picture. The hover state remembered underneath remains and must not
  // be mistaken for what is shown.
  Send(box, plat::WM_ENABLE, 0);
  EXPECT_EQ(BackgroundState(box), kStateDisabled);
  EXPECT_EQ(core->GetBackgroundState(), kStateHover) << "the remembered state stays";
  // Has to be moved before the enabling message, because the cell then looks at the real pointer
  // position. Far away from the cell the result is normal, although hover was remembered.
  m_library.SetCursorPosition(POINT{-100, -100});
  Send(box, plat::WM_ENABLE, 1);
  EXPECT_EQ(BackgroundState(box), kStateNormal) << "the pointer is elsewhere";
}

// ---------------------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------------------

TEST_F(IconBoxTest, TextsArePlacedByTheirKindAndCorner) {
  const int box = MakeBox(100, 60, {{L"SubscriptAlign", L"BottomLeft"}});
  IIconBox* icons = Box(box);
  CTIconBoxCore* core = Core(box);
  // The fonts go in before the texts, so that the first measured sizes already belong to the test
  // font.
  icons->SetCenterTextFont(kTestFontText);
  icons->SetTopscriptTextFont(kTestFontText);
  icons->SetSubscriptTextFont(kTestFontText);
  icons->SetCenterText(L"AB");
  icons->SetTopscriptText(L"C");
  icons->SetSubscriptText(L"D");
  // Measures the element anew at each call, so the same expression gives the old size before a
  // font change and the new one after it.
  const auto size = [&](int layer) {
    ISimpleText* text = core->GetTextElement(layer);
    return SIZE{text->GetWidth(), text->GetHeight()};
  };
  const SIZE centre = size(kIconBoxLayerCenter);
  // With an empty size the formulas below would hold for a text that was not measured at all.
  ASSERT_GT(centre.cx, 0);
  ASSERT_GT(centre.cy, 0);
  EXPECT_EQ(core->GetTextPosition(kIconBoxLayerCenter).x, (100 - centre.cx) >> 1);
  EXPECT_EQ(core->GetTextPosition(kIconBoxLayerCenter).y, (60 - centre.cy) >> 1);
  // Corner texts keep 2 pixels from both edges. The topscript stands at the upper right by
  // default, so its x is the cell's width less the text's width less 2.
  EXPECT_EQ(core->GetTextPosition(kIconBoxLayerTopscript).x, 100 - size(kIconBoxLayerTopscript).cx - 2);
  EXPECT_EQ(core->GetTextPosition(kIconBoxLayerTopscript).y, 2);
  EXPECT_EQ(core->GetTextPosition(kIconBoxLayerSubscript).x, 2);
  EXPECT_EQ(core->GetTextPosition(kIconBoxLayerSubscript).y, 60 - size(kIconBoxLayerSubscript).cy - 2);

  // A new corner places its text again.
  CPropertySetHolder set;
  // Both texts change sides at once, topscript from right to left and subscript from left to
  // right, while their texts and fonts stay as they are.
  set->SetInt(kPropIconBoxTopscriptAlign, kIconBoxTopLeft);
  set->SetInt(kPropIconBoxSubscriptAlign, kIconBoxBottomRight);
  Control(box)->SetProperty(set.Get());
  EXPECT_EQ(core->GetTextPosition(kIconBoxLayerTopscript).x, 2);
  EXPECT_EQ(core->GetTextPosition(kIconBoxLayerSubscript).x, 100 - size(kIconBoxLayerSubscript).cx - 2);

  // Only a font text of exactly fourteen fields names a font.
  const int height = size(kIconBoxLayerCenter).cy;
  // One field short, so the whole text is refused and the old font stays, as the unchanged height
  // shows.
  icons->SetCenterTextFont(L"-40;0;0;0;400;0;0;0;0;0;0;0;TestFixed");  // thirteen
  EXPECT_EQ(size(kIconBoxLayerCenter).cy, height);
  icons->SetCenterTextFont(L"-40;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed");
  // The taller text shows that the font was taken. Its position must follow as well, since the old
  // y would no longer centre it.
  EXPECT_GT(size(kIconBoxLayerCenter).cy, height);
  EXPECT_EQ(core->GetTextPosition(kIconBoxLayerCenter).y, (60 - size(kIconBoxLayerCenter).cy) >> 1) << "placed again";
  EXPECT_EQ(icons->SetCenterTextFont(nullptr), 1) << "the centred text takes null as no font";
}

// ---------------------------------------------------------------------------------------
// Drag image, OPTI MODE
// ---------------------------------------------------------------------------------------

TEST_F(IconBoxTest, TheDragBeginBagGetsTheIconWhereItLacksIt) {
  // With a 20 x 30 icon in a 40 x 50 cell the offset is 10 on both axes, which the expected drag
  // size below is worked out from.
  const int box = MakeBox(40, 50, {{L"IconSize", L"20,30"}});
  const std::vector<IControlEventSink*> hooks = m_library.HooksFor(box);
  ASSERT_EQ(hooks.size(), 1u) << "the creation message registers the cell's hook";
  CPropertySetHolder bag;
  // Builds a drag-begin event, lets the caller change the bag and hands it straight to the cell's
  // hook. The event key is set before the caller's part, so the caller can replace it. The same
  // bag is returned each time, so an earlier answer is gone after the next call.
  const auto dragBegin = [&](const std::function<void(IPropertySet*)>& before) {
    bag->Clear();
    bag->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyDragBegin));
    before(bag.Get());
    hooks[0]->OnEvent(box, bag.Get());
    return bag.Get();
  };
  const auto nothing = [](IPropertySet*) {};
  EXPECT_EQ(dragBegin(nothing)->HasString(kDragKeyImageText), 0) << "no icon element";
  // The id is kept from here on and is used again at the end, once a path exists.
  Box(box)->SetIconUseHandle(TRUE);
  Box(box)->SetIconImageHandle(3);
  EXPECT_EQ(dragBegin(nothing)->HasDWord(kDragKeyImageId), 0) << "a path was never set";
  Box(box)->SetIconUseHandle(FALSE);
  Box(box)->SetIconImage(L"missing.png");
  EXPECT_EQ(dragBegin(nothing)->HasString(kDragKeyImageText), 0) << "an empty icon";

  Box(box)->SetIconImage(m_red.c_str());
  IPropertySet* answer = dragBegin(nothing);
  wchar_t path[300] = {};
  answer->GetString(kDragKeyImageText, path, 300, 0);
  EXPECT_EQ(std::wstring(path), m_red);
  // The drag image has the icon's size: the cell less the offset on both sides, 40 - 20 = 20 wide
  // and 50 - 20 = 30 high.
  EXPECT_EQ(answer->GetInt(kDragKeyImageWidth, 0), 40 - 2 * 10);
  EXPECT_EQ(answer->GetInt(kDragKeyImageHeight, 0), 50 - 2 * 10);
  // What a script answered already stays.
  answer = dragBegin([](IPropertySet* set) {
    set->SetString(kDragKeyImageText, L"mine.png");
    set->SetInt(kDragKeyImageWidth, 7);
  });
  answer->GetString(kDragKeyImageText, path, 300, 0);
  EXPECT_STREQ(path, L"mine.png");
  EXPECT_EQ(answer->GetInt(kDragKeyImageWidth, 0), 7);
  // Back in handle mode, the cell answers with the id 3 stored earlier instead of the path. The
  // path must still be there, as the attempt without one showed.
  Box(box)->SetIconUseHandle(TRUE);
  answer = dragBegin(nothing);
  EXPECT_EQ(answer->GetDWord(kDragKeyImageId, 0), 3u);
  // Another event is not answered.
  answer = dragBegin([](IPropertySet* set) { set->SetInt(kSetKeyEventKey, 0x300027); });
  EXPECT_EQ(answer->HasInt(kDragKeyImageWidth), 0);
}

TEST_F(IconBoxTest, OptiModePlacesLayersWhereTheGridSays) {
  IconBoxGridDouble grid;
  // Lets the icon box's error traces through, so that the message for a missing reference reaches
  // the capture below.
  FindLoadedFactory()->SetTraceMasks(kIconBoxCtrlId, TraceContext::kErrorBit, 0);
  const int box = MakeBox(40, 40, {{L"IconOpti", L"true"}}, 0, 0);
  // An ordinary cell beside the first. Its centred text later serves as the reference layer that
  // the grid names.
  const int other = MakeBox(40, 40, {}, 50, 0);
  CPropertySetHolder set;
  // The grid travels as a number, so it is first cast to the interface: the number must be the
  // address of that base, which may differ from the address of the whole object.
  set->SetDWord(kPropIconBoxOwnerGrid, reinterpret_cast<DWORD_PTR>(static_cast<IIconBoxGrid*>(&grid)));
  Control(box)->SetProperty(set.Get());
  EXPECT_EQ(Box(box)->GetGrid(), &grid);
  EXPECT_EQ(Box(box)->GetIndexInGrid(), 7);
  {
    // The capture is limited to this block, so it sees only what setting the icon writes. Exactly
    // one line means that the error was not reported twice.
    DebugCapture debug;
    Box(box)->SetIconImage(m_red.c_str());
    ASSERT_EQ(debug.lines().size(), 1u);
    EXPECT_NE(debug.lines()[0].find(L"[Error]IconBox Can't find a pre-Layer(OPTI MODE)!"), std::wstring::npos);
  }
  EXPECT_EQ(ZOf(box, Core(box)->GetIconElement()), -1) << "left out of the scene";
  // One question only, with the index 7 from the grid and the icon's layer number.
  EXPECT_EQ(grid.asked, (std::vector<std::pair<int, int>>{{7, kIconBoxLayerIcon}}));
  // With an answer the layer goes directly above the grid's reference.
  Box(other)->SetCenterText(L"o");
  grid.reference = Core(other)->GetTextElement(kIconBoxLayerCenter);
  Box(box)->SetCenterText(L"c");
  // The two places can be compared because both cells lie in the scene of the same root. The text
  // of one cell thus stands directly on a layer of the other.
  EXPECT_EQ(ZOf(box, Core(box)->GetTextElement(kIconBoxLayerCenter)), ZOf(other, grid.reference) + 1);
  FindLoadedFactory()->SetTraceMasks(kIconBoxCtrlId, 0, 0);
  // Without a grid the element stays out silently.
  const int lone = MakeBox(40, 40, {{L"IconOpti", L"true"}}, 100, 0);
  DebugCapture debug;
  Box(lone)->SetIconImage(m_red.c_str());
  EXPECT_TRUE(debug.lines().empty());
  EXPECT_EQ(ZOf(lone, Core(lone)->GetIconElement()), -1);
}

// ---------------------------------------------------------------------------------------
// Drawing, clone, release
// ---------------------------------------------------------------------------------------

TEST_F(IconBoxTest, DrawPaintsMaskEightAboveMaskOneWhileTheSceneShowsMaskOneOnTop) {
  // The cell starts at (10, 10) and its icon area is inset by another 10, so in the window the
  // area covers 20 to 39 on both axes.
  const int box = MakeBox(40, 40, {{L"IconSize", L"20,20"}}, 10, 10);
  // Builds red, six times "null" and green, which puts red into mask layer 1 and green into mask
  // layer 8. Both cover the same area, so the visible colour tells which one was painted last.
  std::wstring list = m_red;
  for (int i = 0; i < 6; ++i) list += L";null";
  list += L";" + m_green;
  Box(box)->SetLayerImages(list.c_str());
  ASSERT_EQ(Core(box)->GetMaskLayerCount(), 8);
  const auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 30, 30), kIconBoxShownRed) << "mask layer 1 lies on top in the scene";
  // This point is inside the cell but outside the icon area, and the cell has no background
  // picture of its own, so the root shows through.
  EXPECT_EQ(Pixel(*capture, 12, 12), kIconBoxShownRoot) << "outside the icon area: the root";

  IComponent* component = Orvic::Host::CreateCanvasModuleComponent(kNormalCanvasId);
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(component);
  ASSERT_NE(canvas, nullptr);
  canvas->SetSize(40, 40);
  RECT all{0, 0, 40, 40};
  canvas->GetDirtyRegion()->AddRect(&all);
  Control(box)->Draw(canvas, 0, 0);
  plat::BitmapSurface surface;
  auto* layered = dynamic_cast<Orvic::ILayeredSurface*>(canvas);
  ASSERT_TRUE(layered != nullptr && plat::GetBitmapSurface(layered->GetBitmap(), &surface));
  std::uint32_t pixel = 0;
  // The pixel (20, 20) lies 20 rows of stride bytes and 20 times 4 bytes into the surface. Copying
  // the four bytes avoids reading an integer through a byte pointer.
  std::memcpy(&pixel, surface.bits + 20 * surface.stride + 20 * 4, 4);
  EXPECT_EQ(pixel, kIconBoxShownGreen) << "Draw paints mask layer 8 last";
  // Gives the canvas back. The canvas and layered pointers and the surface's bits belong to this
  // component and are dead from here on.
  component->Release(0);
}

TEST_F(IconBoxTest, CloneCopiesPlacesFlagsCornersTheIconIdAndTheBackground) {
  // The source gets values that differ from the defaults: a topscript at the left and a red
  // background. The target starts without them, so what it shows afterwards must have been cloned.
  const int from = MakeBox(60, 60, {{L"TopscriptAlign", L"TopLeft"}, {L"Background", L"COLOR:RGB:200,0,0;"}});
  const int to = MakeBox(60, 60, {}, 70, 0);
  Box(from)->SetCenterText(L"x");
  Box(from)->SetIconUseHandle(TRUE);
  Box(from)->SetForegroundUseHandle(TRUE);
  Box(from)->SetIconImageHandle(9);
  Box(from)->SetIconImage(m_red.c_str());
  ASSERT_EQ(Control(from)->Clone(Control(to)), 1);
  // The clone takes the rectangle too: the target goes back to its own place to be seen.
  RECT own{70, 0, 130, 60};
  Control(to)->SetRect(&own);
  CTIconBoxCore* target = Core(to);
  // The target has no centred text of its own. The position is copied as a value from the source,
  // where the text was placed.
  EXPECT_EQ(target->GetTextPosition(kIconBoxLayerCenter).x, Core(from)->GetTextPosition(kIconBoxLayerCenter).x);
  EXPECT_EQ(target->GetIconOffset().x, Core(from)->GetIconOffset().x);
  EXPECT_EQ(Box(to)->GetIconUseHandle(), 1);
  EXPECT_EQ(Box(to)->GetForegroundUseHandle(), 1);
  // The layers' switch was left off in the source, which shows that the three flags are copied one
  // by one.
  EXPECT_EQ(Box(to)->GetLayersUseHandle(), 0);
  EXPECT_EQ(target->GetTopscriptAlign(), kIconBoxTopLeft);
  EXPECT_EQ(Box(to)->GetIconImageHandle(), 9u);
  wchar_t buffer[8] = {};
  EXPECT_EQ(Box(to)->GetIconImage(buffer, 8), 0) << "paths are not cloned";
  // The point is the middle of the target, 70 + 30 across and 30 down. The source ends at 60, so
  // the red can't come from there.
  EXPECT_EQ(Pixel(*Present(WindowOf(m_root)), 100, 30), kIconBoxShownRed) << "the background came along";
}

TEST_F(IconBoxTest, AlphaSkipsTheTextsAndDragSwitchesAnswerTheirValues) {
  const int box = MakeBox(40, 40);
  Box(box)->SetIconImage(m_red.c_str());
  Box(box)->SetCenterText(L"c");
  Box(box)->SetLayerImages(m_red.c_str());
  // One call reaches the icon, the masks and the background, while the centred text keeps its full
  // 255.
  Box(box)->SetAlpha(100);
  EXPECT_EQ(Core(box)->GetIconElement()->GetAlpha(), 100);
  EXPECT_EQ(Core(box)->GetMaskElement(1)->GetAlpha(), 100);
  EXPECT_EQ(Core(box)->GetBackground()->GetAlpha(), 100);
  EXPECT_EQ(Core(box)->GetTextElement(kIconBoxLayerCenter)->GetAlpha(), 255);
  EXPECT_EQ(Core(box)->GetEnableDrag(), 1) << "a new cell can be dragged";
  // Each switch answers the value it has just set, and both also switch whether something may be
  // dragged into the cell.
  EXPECT_EQ(Box(box)->DisableDrag(), 0);
  EXPECT_EQ(Core(box)->GetEnableDrag(), 0);
  EXPECT_EQ(Core(box)->GetEnableDragIn(), 0);
  EXPECT_EQ(Box(box)->EnableDrag(), 1);
  EXPECT_EQ(Core(box)->GetEnableDragIn(), 1);
  EXPECT_EQ(Box(box)->IsAnyLayerShown(), 1);
  Box(box)->SetLayersEnabled(0);
  EXPECT_EQ(Box(box)->IsAnyLayerShown(), 0);
  // Without an owner grid there is no index, so the answer is -1.
  EXPECT_EQ(Box(box)->GetIndexInGrid(), -1);
  EXPECT_EQ(Box(box)->SetImageId(4, 1), 0);
  EXPECT_EQ(Box(box)->GetImage(5), nullptr);
  EXPECT_NE(Box(box)->GetImage(kIconBoxImageIcon), nullptr);
}

TEST_F(IconBoxTest, TheReleaseTakesTheHookAndEveryElementAlong) {
  // The first round also makes the singletons the pictures need; the second must leave nothing.
  std::size_t before = 0;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Counted anew before each cell. The number from the second round already includes the
    // singletons of the first, so it has to be reached again exactly.
    before = ComponentRegistry::GetLiveCount();
    const int box = MakeBox(40, 40);
    Box(box)->SetIconImage(m_red.c_str());
    Box(box)->SetLayerImages((m_red + L";" + m_red).c_str());
    Box(box)->SetForegroundImage(m_red.c_str());
    Box(box)->SetCenterText(L"c");
    Box(box)->SetSubscriptText(L"s");
    Box(box)->SetTopscriptText(L"t");
    ASSERT_EQ(m_library.HooksFor(box).size(), 1u);
    m_manager->RemoveControl(box);
    // The cell just removed is the last one made. Its id leaves the list of made controls, so that
    // it doesn't remain there as a control still to be cleaned up.
    m_made.pop_back();
    EXPECT_TRUE(m_library.HooksFor(box).empty());
  }
  // Stands after the loop on purpose: only the second round is compared, because the first also
  // creates objects that stay.
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), before) << "every element went back through the factory";
}

// ---------------------------------------------------------------------------------------
// A layout restored by the UI library
// ---------------------------------------------------------------------------------------

TEST_F(IconBoxTest, ALayoutOfTwoCellsPaintsFollowsTheMouseAndClicks) {
  // The restore turns the type names of the layout into control ids through this table, so it has
  // to be written before the layout is restored.
  WriteHostFile("config/name2id.xml",
                "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='IconBox' ID='1244'/>"
                "</UIComponentID>");
  // Layer 1 stays empty and layer 2 holds the green picture, so green can only appear if the name
  // after "null" is honoured.
  const std::wstring mask = L"null;" + m_green;
  // Shared by both cells. With the same click function for each, only the id in the call tells
  // which cell was clicked.
  const std::string cell =
      "<Property Name=\"Background\" Value=\"COLOR:RGB:0,0,0;\"/>"
      "<Property Name=\"BackgroundHover\" Value=\"COLOR:RGB:255,255,255;\"/>"
      "<Property Name=\"MaskImage\" Value=\"" + plat::WideToUtf8(mask) + "\"/>"
      "<Property Name=\"OnIBClick\" Value=\"IB_Click\"/>";
  const std::string xml =
      "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>"
      "<Property Name=\"CreateType\" Value=\"win\"/>"
      "<Property Name=\"XOffset\" Value=\"0\"/><Property Name=\"YOffset\" Value=\"0\"/>"
      "<Property Name=\"Width\" Value=\"100\"/><Property Name=\"Height\" Value=\"50\"/>"
      "<Property Name=\"Background\" Value=\"COLOR:RGB:64,64,255;\"/>"
      "</Properties><Children>"
      "<UIObject Type=\"IconBox\" Name=\"Tall\"><Properties>"
      "<Property Name=\"XOffset\" Value=\"0\"/><Property Name=\"YOffset\" Value=\"0\"/>"
      "<Property Name=\"Width\" Value=\"20\"/><Property Name=\"Height\" Value=\"40\"/>" + cell +
      "</Properties></UIObject>"
      "<UIObject Type=\"IconBox\" Name=\"Wide\"><Properties>"
      "<Property Name=\"XOffset\" Value=\"50\"/><Property Name=\"YOffset\" Value=\"0\"/>"
      "<Property Name=\"Width\" Value=\"31\"/><Property Name=\"Height\" Value=\"30\"/>"
      "<Property Name=\"IconSize\" Value=\"30,10\"/>" + cell +
      "</Properties></UIObject></Children></UIObject></OrvicUILayout>";
  WriteHostFile("config/layout/cells.xml", xml);
  auto* lib = Make<Orvic::IUILib>(kUILibId);
  ASSERT_NE(lib, nullptr);
  ASSERT_EQ(lib->RestoreFromFile(L"cells.xml", 0), TRUE);
  const int tall = lib->FindControlByName(L"Tall", 0);
  const int wide = lib->FindControlByName(L"Wide", 0);
  auto* tallBox = dynamic_cast<IIconBox*>(lib->GetControl(tall));
  auto* wideBox = dynamic_cast<IIconBox*>(lib->GetControl(wide));
  ASSERT_NE(tallBox, nullptr);
  ASSERT_NE(wideBox, nullptr);
  // The mask covers the whole icon area, so red must not be visible at the points checked below,
  // only green.
  tallBox->SetIconImage(m_red.c_str());
  wideBox->SetIconImage(m_red.c_str());
  HWND hwnd = lib->GetControl(tall)->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  // The window keeps its control object in its user data, which is how the test gets from the bare
  // window handle to the object it captures.
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  // The page lies at the screen's origin: page points are screen points. The pointer crosses
  // the page's empty part first: whatever the restore took for hovered is left.
  m_driver.mouse_move(90, 45);
  auto shown = SettledPlain(window);
  ASSERT_TRUE(shown.has_value());
  // Tall: a 20 x 30 icon at (0, 5) under the mask of layer 2; Wide: 30 x 10 at (0, 10).
  EXPECT_EQ(Pixel(*shown, 10, 2), 0xFF000000u) << "the background above the icon";
  EXPECT_EQ(Pixel(*shown, 10, 20), kIconBoxShownGreen) << "the mask after \"null\" is shown";
  // The wide cell is 31 x 30 with a 30 x 10 icon: (31 - 30) >> 1 = 0 and (30 - 10) >> 1 = 10. Rows
  // 10 to 19 are green, so y = 15 hits the mask and y = 25 the background.
  EXPECT_EQ(Pixel(*shown, 50 + 15, 15), kIconBoxShownGreen);
  EXPECT_EQ(Pixel(*shown, 50 + 15, 25), 0xFF000000u);
  // Because the spare pixel halves to 0, it all falls to the right: column 30 is inside the cell
  // but past the icon.
  EXPECT_EQ(Pixel(*shown, 50 + 30, 15), 0xFF000000u) << "the 31st column is background";

  // The pointer comes to the tall cell: its hover background shows, the wide cell keeps its own.
  m_driver.mouse_move(4, 4);
  // A capture shows one moment, so a new one has to be taken after each mouse action before pixels
  // are compared.
  shown = SettledPlain(window);
  ASSERT_TRUE(shown.has_value());
  // The pointer is at (4, 4), away from this pixel, so the whole background has changed and not
  // just the part below the pointer.
  EXPECT_EQ(Pixel(*shown, 10, 2), 0xFFFFFFFFu) << "the hover background";
  EXPECT_EQ(Pixel(*shown, 50 + 15, 25), 0xFF000000u);
  ClickAt(POINT{4, 4});
  EXPECT_EQ(ClickIds("IB_Click"), std::vector<std::int64_t>{tall});
  // On to the wide cell: the tall one leaves its hover, the wide one takes it and the click.
  ClickAt(POINT{50 + 15, 25});
  shown = SettledPlain(window);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 10, 2), 0xFF000000u) << "the tall cell's own background again";
  EXPECT_EQ(Pixel(*shown, 50 + 15, 25), 0xFFFFFFFFu) << "the wide cell's hover background";
  // The first click is still in the record. The full list shows that the second click reached only
  // the wide cell and that both came in order.
  EXPECT_EQ(ClickIds("IB_Click"), (std::vector<std::int64_t>{tall, wide}));
  // Off the page: no cell stays hovered.
  m_driver.mouse_move(300, 200);
  shown = SettledPlain(window);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 50 + 15, 25), 0xFF000000u);
  // Released only after the last capture, since the window and both cells come from this library's
  // layout.
  lib->Release(0);
}

}  // namespace
}  // namespace OrvicTest
