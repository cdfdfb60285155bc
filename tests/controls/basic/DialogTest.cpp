// The dialog control as a layout makes it: the windowed dialog (289) in a layered window of its
// own painting a nine-part background whose corners are see-through, the windowless twin
// (829) under a windowed container, their size limits, placement, moving by the caption, the
// modal loop and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "canvas/GaxCanvasModule.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/basic/dialog/CTDialogCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "host/imaging/ImageFixtures.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IDialog.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "share/CRecordingSoundPlayer.h"
#include "support/DebugCapture.h"
#include "support/RecordingAnchorLayoutManager.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"
#include "support/TestServices.h"
#include "orvic/IUILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Pixels as the layered window shows them (0xAARRGGBB).
constexpr std::uint32_t kCentreColour = 0xFF2080C0u;
// WritePng takes its colour as 0xRRGGBBAA, so the edge picture's 0x40A040FF is read back from the
// window as this 0xFF40A040. A change on one side needs the same change on the other.
constexpr std::uint32_t kEdgeColour = 0xFF40A040u;
// Side of each square picture of the nine-part background. In the 120 x 90 dialog the top-left
// corner covers the pixels 0 to 7 both ways, so (7, 7) is its last see-through pixel.
constexpr int kCorner = 8;

// A linear search through the ids a module answers for. UseRealImages asks it which of the two
// real modules, if either, makes a component.
bool Among(std::span<const std::uint32_t> ids, std::uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Shared base of the dialog tests. MakeDialog and MakeWinless create the dialogs, MoveCursor and
// Send play the mouse in two separate halves (the recorded position and the message), and RectOf
// and Core read the outcome. Dialogs are named Dlg1, Dlg2 and so on in the order they are made,
// which the MoveWith tests count on.
class DialogTest : public ControlLayoutTest {
 protected:
  // The platform's cursor is put at a known place, so a position left by an earlier test has no
  // say. It is a different thing from the position MoveCursor records in the library.
  void SetUp() override {
    ControlLayoutTest::SetUp();
    plat::SetCursorPos(0, 0);
  }
  // The picture folder goes after the fixture is taken down. The error code overload keeps a
  // failed removal from throwing out of the teardown, and a test that wrote no picture has an
  // empty path and nothing to remove.
  void TearDown() override {
    ControlLayoutTest::TearDown();
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
  }

  // Real images: the imaging module decodes them and the canvas module draws them.
  void UseRealImages() {
    // Asked with a component id; null means the id belongs to neither module. The tests call this
    // before they make the control that loads a picture, so the first load already finds the real
    // modules.
    m_extraRoute = [](std::uint32_t id) -> IComponent* {
      if (Among(Orvic::Host::ImagingModuleIds(), id)) return Orvic::Host::CreateImagingModuleComponent(id);
      if (Among(Orvic::Host::CanvasModuleIds(), id)) return Orvic::Host::CreateCanvasModuleComponent(id);
      return nullptr;
    };
  }
  // Writes a PNG of one RGBA colour into the test's own folder; its absolute path.
  std::wstring WritePng(const char* name, int width, int height, std::uint32_t rgba) {
    // The folder is made at the first picture. The test's name in it keeps two tests from writing
    // over each other's files. Tests that build paths from m_folder themselves must therefore have
    // called WritePng once before.
    if (m_folder.empty()) {
      m_folder = std::filesystem::temp_directory_path() /
                 ("orvic_dialog_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(m_folder);
    }
    const std::filesystem::path path = m_folder / name;
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file. The path returned below thus names a complete picture.
    std::ofstream(path, std::ios::binary) << EncodePng(FilledPixels(width, height, rgba), true);
    return path.wstring();
  }

  // Fills up what the caller left out, creates the control and sends it WM_CREATE. A default is
  // dropped when the caller names the same property, so no property is given twice on account of
  // the defaults. Answers 0 when the control could not be made, and then sends nothing.
  int MakeDialog(std::uint32_t type, IControl* parent, const Properties& more) {
    Properties texts;
    // A dialog starts hidden unless its layout shows it.
    for (const auto& entry : Properties{
             {L"XOffset", L"10"}, {L"YOffset", L"10"}, {L"Width", L"120"}, {L"Height", L"90"}, {L"Visible", L"true"}}) {
      // The names are character pointers, so one side is turned into a string to compare the text.
      // Comparing the pointers would compare addresses and could miss an equal name.
      const bool given = std::any_of(more.begin(), more.end(),
                                     [&](const auto& m) { return std::wstring(m.first) == entry.first; });
      if (!given) texts.push_back(entry);
    }
    texts.insert(texts.end(), more.begin(), more.end());
    // The counter goes up even when the creation fails, so the number in a name is the count of
    // attempts. The temporary name lives until the call has returned.
    const int id = CreateControl(type, (L"Dlg" + std::to_wstring(++m_dialogs)).c_str(), parent, texts);
    // As the library does after creating a control.
    if (id != 0) m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, nullptr, id);
    return id;
  }
  // A windowless dialog of 120 x 90 at (10, 10) under a windowed container root.
  int MakeWinless(const Properties& more = {}) {
    // The root is made at the first dialog and shared by the later ones, which makes them
    // siblings. A test that needs another root, or needs it earlier, sets m_root itself before it
    // comes here.
    if (m_root == 0) m_root = MakeRoot({{L"Width", L"400"}, {L"Height", L"300"}});
    if (m_root == 0) return 0;
    // The caller's entries follow this one and pass through MakeDialog, so they still replace the
    // default position, size and visibility.
    Properties texts = {{L"CreateType", L"winless"}};
    texts.insert(texts.end(), more.begin(), more.end());
    return MakeDialog(kDialogCtrlId, Control(m_root), texts);
  }
  // Null when the id has no control or its control is no dialog, since a dynamic_cast of a null
  // pointer gives null. Tests therefore check the id before they use the answer.
  IDialog* Dialog(int id) { return dynamic_cast<IDialog*>(Control(id)); }
  // The mouse position the dispatcher would record with a mouse message (screen).
  void MoveCursor(int x, int y) { m_library.SetCursorPosition(POINT{x, y}); }
  Orvic::CTDialogCore* Core(int id) { return CoreOf<Orvic::CTDialogCore>(id); }
  // The second argument 0 asks for the rectangle in the parent's coordinates, 1 for the one on the
  // screen. In a page whose window lies at (100, 80), a dialog placed at (20, 30) answers left 20
  // here.
  RECT RectOf(int id) {
    RECT rect{};
    Control(id)->GetRect(&rect, 0);
    return rect;
  }
  // Packs the point as a mouse message carries it: y in the upper 16 bits, x in the lower. For
  // (20, 5) that is 0x00050014. The masks keep a negative x from spilling into y. The result
  // starts at 0 and stays so when nobody writes an answer.
  LRESULT Send(int id, UINT message, int x = 0, int y = 0) {
    LRESULT result = 0;
    const LPARAM point = static_cast<LPARAM>((static_cast<unsigned>(y & 0xFFFF) << 16) | (x & 0xFFFF));
    m_manager->DispatchControlMessage(message, 0, point, &result, id);
    return result;
  }

  // Empty until WritePng has made the folder; TearDown takes empty as nothing to remove.
  std::filesystem::path m_folder;
  // 0 stands for no root yet and makes MakeWinless create one.
  int m_root = 0;
  // Number of dialogs asked of MakeDialog in this test; the next one is named with this number
  // plus one.
  int m_dialogs = 0;
};

// ---------------------------------------------------------------------------------------
// Creation and painting
// ---------------------------------------------------------------------------------------

TEST_F(DialogTest, ALayeredDialogShowsItsNinePartBackgroundWithSeeThroughCorners) {
  // The real imaging and canvas modules are needed here because the test reads back pixels that
  // come from PNG files. The route is set before the dialog is made.
  UseRealImages();
  // All four channels are 0, so the picture is fully transparent and the window's alpha must come
  // out as 0 in the corners.
  const std::wstring corner = WritePng("corner.png", kCorner, kCorner, 0x00000000u);
  const std::wstring edge = WritePng("edge.png", kCorner, kCorner, 0x40A040FFu);
  const std::wstring centre = WritePng("centre.png", kCorner, kCorner, 0x2080C0FFu);
  // The nine parts go row by row: corner, edge, corner, then edge, centre, edge, then corner,
  // edge, corner. The word after the last path sets how the parts fill their places, so the 8
  // pixel edges reach across the 120 x 90 dialog.
  const std::wstring background = L"9IMAGES:" + corner + L";" + edge + L";" + corner + L";" + edge + L";" + centre +
                                  L";" + edge + L";" + corner + L";" + edge + L";" + corner + L";Stretch";
  const int id = MakeDialog(kDialogCtrlId, nullptr, {{L"LayeredWindow", L"1"}, {L"Background", background.c_str()}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(static_cast<IComponent*>(Control(id))->GetComponentId(), kDialogCtrlId);
  ASSERT_NE(Dialog(id), nullptr);
  ASSERT_NE(m_manager->GetControlWindow(id), nullptr) << "the dialog has its own window";

  // Present hands back what the layered window shows, and no value when the window is not layered.
  // Hence the assertion before the capture is used.
  const auto capture = Present(WindowOf(id));
  ASSERT_TRUE(capture.has_value()) << "the window is layered";
  ASSERT_EQ(capture->size.cx, 120);
  ASSERT_EQ(capture->size.cy, 90);
  // The four outermost pixels and the innermost pixel of the top-left corner part. The shift by 24
  // leaves just the alpha, so the colour under a transparent pixel does not matter.
  for (const POINT at : {POINT{0, 0}, POINT{119, 0}, POINT{0, 89}, POINT{119, 89}, POINT{kCorner - 1, kCorner - 1}})
    EXPECT_EQ(Pixel(*capture, at.x, at.y) >> 24, 0u) << "corner pixel " << at.x << "," << at.y << " is see-through";
  EXPECT_EQ(Pixel(*capture, 60, 45), kCentreColour) << "the centre";
  EXPECT_EQ(Pixel(*capture, 60, 2), kEdgeColour) << "the top edge";
  EXPECT_EQ(Pixel(*capture, 2, 45), kEdgeColour) << "the left edge";
}

TEST_F(DialogTest, ADialogWithoutBackgroundIsAGreyPanel) {
  // The same layered window without a Background entry. Both a corner and the middle must be the
  // opaque grey 0xFFC0C0C0, which shows that the fill reaches the edge and that nothing is
  // see-through.
  const int id = MakeDialog(kDialogCtrlId, nullptr, {{L"LayeredWindow", L"1"}});
  ASSERT_NE(id, 0);
  const auto capture = Present(WindowOf(id));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 0, 0), 0xFFC0C0C0u);
  EXPECT_EQ(Pixel(*capture, 60, 45), 0xFFC0C0C0u);
}

// The gray transparency mask: black pixels of the mask picture make the dialog transparent,
// others solid; where the mask has no say the standard answer holds (the grey background is
// solid). The mask picture is 20 x 10, its left half black; the dialog is 120 x 90.
struct DialogMaskCase {
  // Goes into the trace, so a failing row can be told from the others.
  const char* label;
  // The text given to TransGrayOpen: "1" switches the mask on, "false" off.
  const wchar_t* open;
  const wchar_t* mode;  // appended to the path
  const wchar_t* rect;  // TransImageControlRect, null for none
  // The asked point, counted from the dialog's own top-left corner.
  POINT at;
  BOOL transparent;
};

// Each row makes a windowless dialog with its own mask properties and asks its core about one
// point. A 1 can come just from a black mask pixel, because without the mask the grey background
// answers 0 everywhere.
TEST_F(DialogTest, TheGrayMaskDecidesTransparencyInsideItsArea) {
  UseRealImages();
  // The picture begins as opaque white. The loops below clear three bytes of each pixel in the
  // columns 0 to 9, which leaves the alpha byte at 255: the left half is black and still opaque.
  RgbaPixels pixels = FilledPixels(20, 10, 0xFFFFFFFFu);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) std::fill_n(pixels.At(x, y), 3, std::uint8_t{0});
  // The picture itself is not used. The call makes the test's folder, which the next line needs.
  WritePng("unused.png", 1, 1, 0xFFFFFFFFu);
  const std::filesystem::path maskFile = m_folder / "mask.png";
  std::ofstream(maskFile, std::ios::binary) << EncodePng(pixels, true);
  const std::wstring mask = maskFile.wstring();

  // Repeated copies start at the corner of the rectangle, here (45, 20). The point (50, 25) is the
  // picture's (5, 5) and black; (60, 25) is (15, 5) and white; (70, 35) is (25, 15), which wraps
  // to (5, 5) of the next copy and is black again. A rectangle text that cannot be read counts as
  // none, so those rows answer like the first one.
  const DialogMaskCase cases[] = {
      {"a black pixel", L"1", L"", nullptr, {5, 5}, 1},
      {"a white pixel", L"1", L"", nullptr, {15, 5}, 0},
      {"beside the picture the standard answer holds", L"1", L"", nullptr, {30, 5}, 0},
      {"the mask switched off", L"false", L"", nullptr, {5, 5}, 0},
      {"outside the mask rectangle", L"1", L"", L"[10,0,40,10]", {5, 5}, 0},
      {"inside the rectangle the point maps unchanged", L"1", L"", L"[2,2,40,10]", {5, 5}, 1},
      {"a rectangle outside the dialog", L"1", L"", L"[200,200,300,300]", {5, 5}, 0},
      {"a malformed rectangle is not taken", L"1", L"", L"[1,2,3]", {5, 5}, 1},
      {"a rectangle without brackets is not taken", L"1", L"", L"1,2,3,4", {5, 5}, 1},
      {"repeated from the area's corner, black", L"1", L";Tile", L"[45,20,85,60]", {50, 25}, 1},
      {"repeated from the area's corner, white", L"1", L";Tile", L"[45,20,85,60]", {60, 25}, 0},
      {"repeated, second copy black", L"1", L";Tile", L"[45,20,85,60]", {70, 35}, 1},
      {"stretched over the area, last black column", L"1", L";Stretch", L"[45,20,85,40]", {64, 39}, 1},
      {"stretched over the area, first white column", L"1", L";Stretch", L"[45,20,85,40]", {65, 20}, 0},
      {"stretched over the whole dialog, black", L"1", L";Stretch", nullptr, {59, 0}, 1},
      {"stretched over the whole dialog, white", L"1", L";Stretch", nullptr, {60, 89}, 0},
      {"stretched over the rectangle clipped to the dialog, black", L"1", L";Stretch", L"[100,80,200,200]",
       {109, 89}, 1},
      {"stretched over the rectangle clipped to the dialog, white", L"1", L";Stretch", L"[100,80,200,200]",
       {110, 80}, 0},
  };
  for (const DialogMaskCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Worked numbers for Stretch: over the area 45 to 85 each of the 20 picture columns takes 2
    // pixels, so 64 is column 9 (black) and 65 is column 10 (white). Over the whole dialog 59
    // falls in column 9 and 60 in column 10. The rectangle [100,80,200,200] is cut to 20 x 10
    // inside the dialog, so 109 is column 9 and 110 column 10.
    const std::wstring path = L"ONEIMAGE:" + mask + c.mode;
    Properties texts = {{L"TransGrayOpen", c.open}, {L"TransGrayPath", path.c_str()}};
    // A null rectangle leaves the property out altogether, which is not the same as giving it an
    // empty text.
    if (c.rect != nullptr) texts.push_back({L"TransImageControlRect", c.rect});
    const int id = MakeWinless(texts);
    ASSERT_NE(id, 0);
    EXPECT_EQ(Core(id)->IsTransparentAt(c.at.x, c.at.y, 0), c.transparent) << c.at.x << "," << c.at.y;
  }
}

// The mask is switched on and has a path, but the file does not exist. The point must then be
// answered as if there were no mask: solid, from the grey background.
TEST_F(DialogTest, AMaskPictureThatCannotBeLoadedLeavesTheStandardAnswer) {
  UseRealImages();
  // Called to make the folder. Without it m_folder would be empty and the missing file would be
  // looked for relative to the working directory.
  WritePng("unused.png", 1, 1, 0xFFFFFFFFu);
  const std::wstring path = L"ONEIMAGE:" + (m_folder / "missing.png").wstring();
  const int id = MakeWinless({{L"TransGrayOpen", L"1"}, {L"TransGrayPath", path.c_str()}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Core(id)->IsTransparentAt(5, 5, 0), 0);
}

// The same type id is asked for as for a windowed dialog; CreateType alone picks the other
// component. The twin still gives the asked type from GetTypeID, so code that goes by the type id
// treats both alike. Operations that need a window of its own answer 0.
TEST_F(DialogTest, CreateTypeWinlessMakesTheWindowlessTwinWithoutWindowOperations) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  EXPECT_EQ(static_cast<IComponent*>(Control(id))->GetComponentId(), kWinlessDialogCtrlId);
  EXPECT_EQ(Control(id)->GetTypeID(), kDialogCtrlId);
  EXPECT_EQ(m_manager->GetControlWindow(id), nullptr);
  ASSERT_NE(Core(id), nullptr);
  EXPECT_EQ(Core(id)->IsWindowed(), 0);
  EXPECT_EQ(Dialog(id)->EnableSysMenuItem(0xF060, FALSE), 0);
  EXPECT_EQ(Dialog(id)->SetWindowPos(nullptr, 1, 2, 3, 4, 0), 0);
}

// One limit property set at creation and both limits as they must stand afterwards. The values a
// row leaves alone show the defaults: at least 100 x 30, at most 1024 x 768.
struct LimitCase {
  const wchar_t* name;
  const wchar_t* value;
  SIZE min;
  SIZE max;
};

TEST_F(DialogTest, SizeLimitsBelowOneBecomeOneAndAMaximumBelowItsMinimumIsRaised) {
  // A value below 1 first becomes 1, then a maximum under its minimum is lifted to the minimum.
  // MaxHeight -4 becomes 1, which is below the minimum height 30, so 30 results. MinWidth 2000
  // passes the default maximum 1024 and pulls it up to 2000. The minimum is not lowered in any
  // row.
  const LimitCase cases[] = {
      {L"MinWidth", L"0", {1, 30}, {1024, 768}},
      {L"MinWidth", L"500", {500, 30}, {1024, 768}},
      {L"MinWidth", L"2000", {2000, 30}, {2000, 768}},
      {L"MaxHeight", L"-4", {100, 30}, {1024, 30}},
      {L"MinHeight", L"900", {100, 900}, {1024, 900}},
  };
  for (const LimitCase& c : cases) {
    const int id = MakeWinless({{c.name, c.value}});
    ASSERT_NE(id, 0) << c.name;
    const SIZE min = Core(id)->GetMinSize();
    const SIZE max = Core(id)->GetMaxSize();
    EXPECT_EQ(min.cx, c.min.cx) << c.name << "=" << c.value;
    EXPECT_EQ(min.cy, c.min.cy) << c.name << "=" << c.value;
    EXPECT_EQ(max.cx, c.max.cx) << c.name << "=" << c.value;
    EXPECT_EQ(max.cy, c.max.cy) << c.name << "=" << c.value;
  }
}

TEST_F(DialogTest, InitPositionIsComparedExactly) {
  // The match is case-sensitive: "center" centres, while "Center" counts as no position at all,
  // like the empty text.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"center", kDialogInitCenter}, {L"fullscreen", kDialogInitFullScreen}, {L"reserve", kDialogInitReserve},
      {L"Center", kDialogInitNone},   {L"", kDialogInitNone}};
  for (const auto& [text, mode] : cases) {
    const int id = MakeWinless({{L"InitPosition", text}});
    ASSERT_NE(id, 0);
    EXPECT_EQ(Core(id)->GetInitPosition(), mode) << "\"" << std::wstring(text).size() << "\"";
  }
}

// Reads the list from the property text first and then adds to it through the interface. The
// dialog is 120 x 90 at its own origin, and that is the area a rectangle must meet.
TEST_F(DialogTest, AnExtraDragRectOutsideTheDialogIsRefused) {
  // One complete group and one that breaks off before its fourth number and bracket. The complete
  // one is kept.
  const int id = MakeWinless({{L"ExtraDragRect", L"[0,40,20,60][30,40"}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Core(id)->GetExtraDragRectCount(), 1u) << "the incomplete group ends the list";
  // (200, 200) lies beyond the 120 x 90 dialog, so nothing is left after clipping and the answer
  // is 0. The next rectangle starts at (100, 80) and keeps its 20 x 10 part inside, so it is
  // taken.
  EXPECT_EQ(Dialog(id)->AddExtraDragRect(200, 200, 300, 300), 0);
  EXPECT_EQ(Core(id)->GetExtraDragRectCount(), 1u);
  EXPECT_EQ(Dialog(id)->AddExtraDragRect(100, 80, 300, 300), 1) << "clipped to the dialog";
  Dialog(id)->ClearExtraDragRects();
  EXPECT_EQ(Core(id)->GetExtraDragRectCount(), 0u);
}

// The limit is on the length of the text, not on the number of groups. The second text has fewer
// groups than the first and is refused all the same because it is one character longer.
TEST_F(DialogTest, AnExtraDragRectTextOf260CharactersIsNotTaken) {
  std::wstring groups;
  while (groups.size() < 250) groups += L"[0,40,20,60]";
  // One group has 12 characters. The loop stops at 252, and the cut to 240 leaves 20 whole groups
  // with none broken off.
  groups = groups.substr(0, 240);  // 20 complete groups
  const int id = MakeWinless({{L"ExtraDragRect", groups.c_str()}});
  ASSERT_NE(id, 0);
  ASSERT_EQ(Core(id)->GetExtraDragRectCount(), 20u);
  // 259 characters holding 21 groups are taken; 260 holding 20 are not, the 21 stay.
  for (const auto& [length, extra, count] : {std::tuple{259u, L"[0,0,5,5]", 21u}, std::tuple{260u, L"", 21u}}) {
    // 240 characters and the 9 of the extra group make 249; spaces fill the text up to the wanted
    // length without adding a group.
    std::wstring text = groups + extra;
    text.resize(length, L' ');
    CPropertySetHolder set;
    set->SetString(kPropDialogExtraDragRect, text.c_str());
    Control(id)->SetProperty(set.Get());
    // The first text replaces the 20 rectangles with its own 21 and does not add to them. The
    // second is refused and leaves these 21 in place, so both rounds expect 21.
    EXPECT_EQ(Core(id)->GetExtraDragRectCount(), count) << length << " characters";
  }
}

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

TEST_F(DialogTest, AWindowlessDialogCentresInItsHost) {
  // The root is 400 x 300, so the 120 x 90 dialog comes to (140, 105). The default offset of 10
  // has no say once centring is asked for.
  const int id = MakeWinless({{L"InitPosition", L"center"}});
  ASSERT_NE(id, 0);
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.left, (400 - 120) / 2);
  EXPECT_EQ(rect.top, (300 - 90) / 2);
  EXPECT_EQ(rect.right - rect.left, 120);
}

// The work area is 800 wide and starts at 100. The expected left is 340, half of what 120 leaves
// of 800, and not 440: the area's own start is left out.
TEST_F(DialogTest, ATopLevelDialogCentresInTheWorkAreaByItsSizeAlone) {
  // Set before the dialog is made, because the centring takes place during creation.
  m_driver.set_work_area(RECT{100, 0, 900, 600});
  const int id = MakeDialog(kDialogCtrlId, nullptr, {{L"InitPosition", L"center"}});
  ASSERT_NE(id, 0);
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.left, (800 - 120) / 2) << "the work area's own left is not added";
  EXPECT_EQ(rect.top, (600 - 90) / 2);
  // The control's rectangle and that of its real window are kept separately, so both are looked
  // at.
  RECT window{};
  plat::GetWindowRect(m_manager->GetControlWindow(id), &window);
  EXPECT_EQ(window.left, rect.left) << "the window follows";
}

TEST_F(DialogTest, MoveToCenterBeforeCreationDoesNothing) {
  // The component comes straight from the creator: the manager does not know it and it has had no
  // WM_CREATE. The set is static so that the pointer the lambda returns still points to a live set
  // while the creator reads it; a plain local holder would be destroyed at the return.
  auto* control = dynamic_cast<IDialog*>(m_creator->CreateControlComponent([&] {
    static CPropertySetHolder set;
    set->SetDWord(Orvic::kServiceKeyTypeId, kDialogCtrlId);
    return set.Get();
  }()));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->MoveToCenter(), 0);
  // Made past the fixture's own CreateControl, so the test gives it back itself.
  m_creator->ReleaseControlComponent(control);
}

// ---------------------------------------------------------------------------------------
// Moving by the caption, window states
// ---------------------------------------------------------------------------------------

TEST_F(DialogTest, DraggingTheCaptionMovesAWindowlessDialog) {
  // Press, two moves and release on the caption. The dialog must go by the distance between the
  // recorded cursor positions, from (20, 5) to (45, 32), which is 25 and 27.
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  RECT screen{};
  Control(id)->GetRect(&screen, 1);
  // The position is recorded before the message that belongs to it, as a dispatcher would do. With
  // the order reversed the press would start from an old position and the distance would be wrong.
  MoveCursor(screen.left + 20, screen.top + 5);
  Send(id, plat::WM_LBUTTONDOWN, 20, 5);
  EXPECT_EQ(Core(id)->IsMoving(), 1);
  MoveCursor(screen.left + 35, screen.top + 12);
  Send(id, plat::WM_MOUSEMOVE, 35, 12);
  MoveCursor(screen.left + 45, screen.top + 32);
  // The point in this message is the same as in the one before, while the recorded cursor has gone
  // on. The dialog still follows, so it is the recorded position that counts.
  Send(id, plat::WM_MOUSEMOVE, 35, 12);
  Send(id, plat::WM_LBUTTONUP, 35, 12);
  EXPECT_EQ(Core(id)->IsMoving(), 0);
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.left, 10 + 25);
  EXPECT_EQ(rect.top, 10 + 27);
  EXPECT_EQ(rect.right - rect.left, 120) << "the size stays";
  EXPECT_EQ(m_manager->GetCaptureControl(), 0) << "the capture is released";
}

TEST_F(DialogTest, AnExtraDragRectMovesTheDialogLikeItsCaption) {
  // The press at (5, 70) lies inside the extra rectangle [0,60,40,90], far below the caption. The
  // cursor then goes 10 to the right and 10 up, which takes the dialog from (10, 10) to (20, 0).
  const int id = MakeWinless({{L"ExtraDragRect", L"[0,60,40,90]"}});
  ASSERT_NE(id, 0);
  RECT screen{};
  Control(id)->GetRect(&screen, 1);
  MoveCursor(screen.left + 5, screen.top + 70);
  Send(id, plat::WM_LBUTTONDOWN, 5, 70);
  EXPECT_EQ(Core(id)->IsMoving(), 1);
  MoveCursor(screen.left + 15, screen.top + 60);
  Send(id, plat::WM_MOUSEMOVE, 15, 60);
  Send(id, plat::WM_LBUTTONUP, 15, 60);
  EXPECT_EQ(RectOf(id).left, 20);
  EXPECT_EQ(RectOf(id).top, 0);
}

// Two presses that must not start a move: one at height 50, below the caption, and one on the
// caption while the dialog is maximised. Each press is followed by its release, so the next step
// does not start with a button held.
TEST_F(DialogTest, APressBelowTheCaptionOrOnAMaximisedDialogDoesNotMove) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  Send(id, plat::WM_LBUTTONDOWN, 20, 50);
  EXPECT_EQ(Core(id)->IsMoving(), 0) << "below the caption";
  Send(id, plat::WM_LBUTTONUP, 20, 50);
  // The answer is the state before the call, not the new one.
  EXPECT_EQ(Dialog(id)->Maximize(), kDialogStateInitial);
  const RECT maximised = RectOf(id);
  EXPECT_EQ(maximised.left, 0);
  EXPECT_EQ(maximised.right, 400) << "fills its parent";
  EXPECT_EQ(maximised.bottom, 300);
  Send(id, plat::WM_LBUTTONDOWN, 20, 5);
  EXPECT_EQ(Core(id)->IsMoving(), 0) << "maximised";
  Send(id, plat::WM_LBUTTONUP, 20, 5);
  // Restoring gives back the rectangle from before the maximising, left 10 and right 130, and a
  // state of its own that differs from the initial one.
  Dialog(id)->Restore();
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateRestored);
  const RECT restored = RectOf(id);
  EXPECT_EQ(restored.left, 10);
  EXPECT_EQ(restored.right, 130);
}

TEST_F(DialogTest, MinimisingShrinksToAStripAtZeroForNegativeAnswersAndRestoreBringsItBack) {
  // The strip takes its height from the caption, here 24, and has a width of 150. The script gives
  // no position in this test, and the strip must still not land at negative coordinates. Restoring
  // brings back the full height: 10 + 90 = 100.
  const int id = MakeWinless({{L"CaptionHeight", L"24"}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Dialog(id)->MinimizeToPos(), kDialogStateInitial);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateMinimized);
  const RECT strip = RectOf(id);
  EXPECT_EQ(strip.right - strip.left, 150);
  EXPECT_EQ(strip.bottom - strip.top, 24);
  EXPECT_GE(strip.left, 0);
  EXPECT_GE(strip.top, 0);
  Dialog(id)->Restore();
  const RECT back = RectOf(id);
  EXPECT_EQ(back.left, 10);
  EXPECT_EQ(back.bottom, 100);
}

TEST_F(DialogTest, AWindowedDialogLeavesTheWindowStatesToItsWindow) {
  // With a window of its own the dialog's state and the window's must change together, so each
  // step is checked on the core and on the window.
  const int id = MakeDialog(kDialogCtrlId, nullptr, {});
  ASSERT_NE(id, 0);
  const HWND window = m_manager->GetControlWindow(id);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Dialog(id)->Maximize(), kDialogStateInitial);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateMaximized);
  EXPECT_NE(plat::IsZoomed(window), 0) << "the window is maximised";
  Dialog(id)->Restore();
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateRestored);
  EXPECT_EQ(plat::IsZoomed(window), 0);
}

TEST_F(DialogTest, DoubleClickingTheCaptionMaximisesAndRestoresWithTheSizeBox) {
  // With the size box on, its top zone lies over the upper part of the caption. A double click at
  // height 5 is the size box's and changes nothing; at height 15 it is the caption's.
  const int id = MakeWinless({{L"SizeBox", L"1"}});
  ASSERT_NE(id, 0);
  Send(id, plat::WM_LBUTTONDBLCLK, 40, 5);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateInitial) << "the top 10 pixels belong to the size box";
  Send(id, plat::WM_LBUTTONDBLCLK, 40, 15);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateMaximized);
  Send(id, plat::WM_LBUTTONDBLCLK, 40, 15);
  EXPECT_EQ(Core(id)->GetShowState(), kDialogStateRestored);
}

// The follower names "Dlg1", the name MakeDialog gave the first dialog, so the order of creation
// matters. The followed dialog goes from (10, 10) to (40, 30), and the same 30 and 20 are added to
// the follower's (200, 10).
TEST_F(DialogTest, ADialogFollowsTheControlItNamesInMoveWith) {
  const int first = MakeWinless();
  ASSERT_NE(first, 0);
  const int follower = MakeDialog(kDialogCtrlId, Control(m_root),
                                  {{L"CreateType", L"winless"}, {L"XOffset", L"200"}, {L"MoveWith", L"Dlg1"}});
  ASSERT_NE(follower, 0);
  EXPECT_EQ(Core(follower)->GetMoveWithId(), first);
  const RECT moved{40, 30, 160, 120};
  Control(first)->SetRect(&moved);
  const RECT rect = RectOf(follower);
  EXPECT_EQ(rect.left, 200 + 30) << "keeps its offset from the followed dialog";
  EXPECT_EQ(rect.top, 10 + 20);
  Control(first)->Show(FALSE);
  EXPECT_EQ(Control(follower)->IsVisible(), 0) << "hides with it";
  Control(first)->Show(TRUE);
  EXPECT_EQ(Control(follower)->IsVisible(), 1) << "shows with it";
}

// The second dialog already follows the first. When the first is then told to follow the second,
// that is turned down and its followed id stays 0; otherwise a move of either would set off the
// other.
TEST_F(DialogTest, TwoDialogsNamingEachOtherDoNotFollowMutually) {
  const int first = MakeWinless();
  ASSERT_NE(first, 0);
  const int second = MakeDialog(kDialogCtrlId, Control(m_root), {{L"CreateType", L"winless"}, {L"MoveWith", L"Dlg1"}});
  ASSERT_NE(second, 0);
  // Set after creation because "Dlg2" did not exist yet when the first dialog was made.
  CPropertySetHolder set;
  set->SetString(kPropDialogMoveWith, L"Dlg2");
  Control(first)->SetProperty(set.Get());
  EXPECT_EQ(Core(second)->GetMoveWithId(), first);
  EXPECT_EQ(Core(first)->GetMoveWithId(), 0) << "the second one applied does not follow";
}

// ---------------------------------------------------------------------------------------
// The size box
// ---------------------------------------------------------------------------------------

class DialogSizeBoxTest : public DialogTest {
 protected:
  // Drags from a point in dialog coordinates by (dx, dy) in steps, as the mouse would.
  void Drag(int id, POINT from, int dx, int dy, int steps = 4) {
    // The starting point is taken from the dialog's place on the screen at the time of the call,
    // so a second drag on a dialog that has changed still begins at the given point inside it.
    RECT screen{};
    Control(id)->GetRect(&screen, 1);
    const POINT start{screen.left + from.x, screen.top + from.y};
    MoveCursor(start.x, start.y);
    Send(id, plat::WM_LBUTTONDOWN, from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
      // Multiplying before dividing makes the last step land exactly on the full distance. For dx
      // -5 in 4 steps the offsets are -1, -2, -3 and -5; dividing first would give -4 at the end.
      MoveCursor(start.x + dx * i / steps, start.y + dy * i / steps);
      LRESULT result = 0;
      // Sent directly and not through Send, because a resize step carries the held left button in
      // wParam. The point in the message is 0: the resize follows the recorded cursor.
      m_manager->DispatchControlMessage(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 0, &result, id);
    }
    Send(id, plat::WM_LBUTTONUP, from.x, from.y);
  }
};

TEST_F(DialogSizeBoxTest, TheZonesAreLookedUpInOrder) {
  // 0 to 3 are the left, right, top and bottom edges, 4 to 7 the top-left, top-right, bottom-left
  // and bottom-right corners, -1 the inside. The point (2, 2) lies in the strip of the left edge
  // and in that of the top edge and must still answer 4, so a corner has to win over the edges
  // that meet in it.
  const int id = MakeWinless({{L"SizeBox", L"1"}});
  ASSERT_NE(id, 0);
  const std::pair<POINT, int> cases[] = {
      {{2, 40}, 0},  {{117, 40}, 1}, {{60, 2}, 2},  {{60, 87}, 3}, {{2, 2}, 4},
      {{117, 2}, 5}, {{2, 87}, 6},   {{117, 87}, 7}, {{60, 40}, -1}};
  for (const auto& [point, zone] : cases) EXPECT_EQ(Core(id)->ZoneAt(point), zone) << point.x << "," << point.y;
}

TEST_F(DialogSizeBoxTest, DraggingTheBottomRightCornerResizesBothSizes) {
  // The drag starts 3 pixels inside the corner and goes by (20, 16), so 120 x 90 becomes 140 x 106
  // while the top-left corner keeps its place.
  const int id = MakeWinless({{L"SizeBox", L"1"}});
  ASSERT_NE(id, 0);
  Drag(id, POINT{117, 87}, 20, 16);
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.right - rect.left, 140);
  EXPECT_EQ(rect.bottom - rect.top, 106);
  EXPECT_EQ(rect.left, 10) << "the left edge stays";
  EXPECT_EQ(rect.top, 10);
}

TEST_F(DialogSizeBoxTest, ACornerAtMinWidthKeepsResizingTheHeightOnly) {
  const int id = MakeWinless({{L"SizeBox", L"1"}});
  ASSERT_NE(id, 0);
  // 60 steps of one pixel left and one down. The width may shrink by 20 pixels before it meets the
  // default minimum of 100, while the cursor has 40 steps to go. The height has to grow in those
  // too, so one side at its limit must not stop the other.
  Drag(id, POINT{117, 87}, -60, 60, 60);
  const RECT rect = RectOf(id);
  EXPECT_GE(rect.right - rect.left, 100) << "never below MinWidth";
  EXPECT_LT(rect.right - rect.left, 120);
  EXPECT_GT(rect.bottom - rect.top, 90 + 30) << "the height kept following past the width's limit";
}

TEST_F(DialogSizeBoxTest, WithMinWidthOneTheWidthHasNoLowerLimit) {
  const int id = MakeWinless({{L"SizeBox", L"1"}, {L"MinWidth", L"1"}});
  ASSERT_NE(id, 0);
  // The default minimum of 100 would stop this drag after 20 pixels. With MinWidth 1 the whole
  // distance counts and 120 - 100 = 20 remains.
  Drag(id, POINT{117, 40}, -100, 0, 50);
  EXPECT_EQ(RectOf(id).right - RectOf(id).left, 20);
}

TEST_F(DialogSizeBoxTest, DockLeftMakesTheLeftEdgeAndCornersInert) {
  // No caption: a press in the top-left corner would also start a move.
  const int id = MakeWinless({{L"SizeBox", L"1"}, {L"Dock", L"left"}, {L"CaptionHeight", L"0"}});
  ASSERT_NE(id, 0);
  // The left edge and both corners that touch it. A zone that still resized would move the left
  // side from 10 to 5.
  for (const POINT from : {POINT{2, 40}, POINT{2, 2}, POINT{2, 87}}) {
    Drag(id, from, -5, 0);
    EXPECT_EQ(RectOf(id).left, 10) << from.x << "," << from.y;
  }
  Drag(id, POINT{117, 40}, 10, 0);
  EXPECT_EQ(RectOf(id).right, 140) << "the right edge still resizes";
}

TEST_F(DialogSizeBoxTest, AMoveOverAZoneLoadsItsSizeCursor) {
  // The points are chosen in a 200 x 100 dialog: (195, 50) in the right edge zone, (195, 95) in
  // the bottom-right corner zone, (100, 50) inside.
  const int id = MakeWinless({{L"SizeBox", L"1"}, {L"Width", L"200"}, {L"Height", L"100"}});
  ASSERT_NE(id, 0);
  const HCURSOR arrow = plat::LoadCursorW(nullptr, plat::MAKEINTRESOURCEW(32512));
  const std::pair<POINT, int> cases[] = {{{195, 50}, 32644}, {{195, 95}, 32642}, {{100, 50}, 0}};
  for (const auto& [point, cursor] : cases) {
    // Put back before each move. A 0 in the table means the move must leave this cursor as it is,
    // and a cursor left over from the row before would hide a mistake.
    plat::SetCursor(arrow);
    Send(id, plat::WM_MOUSEMOVE, point.x, point.y);
    const HCURSOR expected = cursor != 0 ? plat::LoadCursorW(nullptr, plat::MAKEINTRESOURCEW(cursor)) : arrow;
    EXPECT_EQ(plat::GetCursor(), expected) << point.x << "," << point.y;
  }
}

TEST_F(DialogSizeBoxTest, DockLeftTopResizesOnlyByTheRightAndBottomSides) {
  // The rows build on each other, since the dialog is not reset. The right edge makes it 130 wide
  // and the bottom edge 100 high, so the corner is then pressed at (127, 97) instead of (117, 87),
  // and the last row ends at right 150 and bottom 120.
  const int id = MakeWinless({{L"SizeBox", L"1"}, {L"Dock", L"lefttop"}, {L"CaptionHeight", L"0"}});
  ASSERT_NE(id, 0);
  // Zones 0, 2, 4, 5 and 6 stay inert; 1, 3 and 7 resize.
  const std::pair<POINT, RECT> cases[] = {
      {{2, 40}, {10, 10, 130, 100}},   {{60, 2}, {10, 10, 130, 100}},   {{2, 2}, {10, 10, 130, 100}},
      {{117, 2}, {10, 10, 130, 100}},  {{2, 87}, {10, 10, 130, 100}},   {{117, 40}, {10, 10, 140, 100}},
      {{60, 87}, {10, 10, 140, 110}},  {{127, 97}, {10, 10, 150, 120}},
  };
  for (const auto& [from, expected] : cases) {
    Drag(id, from, 10, 10);
    const RECT rect = RectOf(id);
    EXPECT_EQ(rect.left, expected.left) << from.x << "," << from.y;
    EXPECT_EQ(rect.top, expected.top) << from.x << "," << from.y;
    EXPECT_EQ(rect.right, expected.right) << from.x << "," << from.y;
    EXPECT_EQ(rect.bottom, expected.bottom) << from.x << "," << from.y;
  }
}

// A dock value beyond the nine names leaves no zone that resizes.
TEST_F(DialogSizeBoxTest, ADockValueOutsideTheNineNamesLetsNoZoneResize) {
  // The dock is set as a number through the property set, because the names in a layout text cover
  // just 0 to 8. Without a caption a press in the top zones cannot start a move that would also
  // change the rectangle.
  const int id = MakeWinless({{L"SizeBox", L"1"}, {L"CaptionHeight", L"0"}});
  ASSERT_NE(id, 0);
  for (const int dock : {9, -1}) {
    CPropertySetHolder set;
    set->SetInt(kPropDialogDock, dock);
    Control(id)->SetProperty(set.Get());
    for (const POINT from : {POINT{2, 40}, POINT{117, 40}, POINT{60, 2}, POINT{60, 87}, POINT{2, 2}, POINT{117, 87}}) {
      // No drag may change anything, so each one starts from the same rectangle. The first zone
      // that does resize fails here and in the rounds after it.
      Drag(id, from, 10, 10);
      const RECT rect = RectOf(id);
      EXPECT_TRUE(rect.left == 10 && rect.top == 10 && rect.right == 130 && rect.bottom == 100)
          << "dock " << dock << " from " << from.x << "," << from.y;
    }
  }
}

// ---------------------------------------------------------------------------------------
// The modal loop and closing
// ---------------------------------------------------------------------------------------

IDialog* g_timerDialog = nullptr;
// What EndFromTimer hands on: the answer for EndModal or the exit code of the quit message.
int g_timerValue = 0;
// Chooses how EndFromTimer ends the loop: 0 calls EndModal, WM_QUIT posts a quit message, and
// another value is dispatched as a message to the control g_timerId.
UINT g_timerMessage = 0;
IControlManager* g_timerManager = nullptr;
int g_timerId = 0;

// DoModal does not return until its loop ends, so the test cannot act after calling it. A timer
// that fires inside the loop does it instead. A timer callback has no argument for the test's own
// data, hence the globals, which must be set before the loop starts.
void EndFromTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until it is killed. Without this it would fire again in a later loop and end
  // that one as well.
  plat::KillTimer(nullptr, id);
  if (g_timerMessage == 0)
    g_timerDialog->EndModal(g_timerValue);
  else if (g_timerMessage == plat::WM_QUIT)
    plat::PostQuitMessage(g_timerValue);
  else
    g_timerManager->DispatchControlMessage(g_timerMessage, 0, 0, nullptr, g_timerId);
}

// What a timer saw of the modal mask while the loop ran; it then ends the loop with 4.
struct MaskSeen {
  // Stays 0 when no mask was found, which one test expects and another rules out.
  int id = 0;
  std::uint32_t type = 0;
  int visible = 0;
  std::wstring name;
  RECT rect{};
};
// The tests empty it before the loop; otherwise a mask seen by an earlier test would pass for a
// new one.
MaskSeen g_maskSeen;
Orvic::IUILib* g_maskLibrary = nullptr;
int g_maskParent = 0;
// Runs inside the modal loop, goes through the ids 0 to 63 and copies what it finds. The values
// are copied and no pointer is kept, because the mask is gone once DoModal has returned.
void InspectMask(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  // The mask is the parent's child that is not a dialog.
  for (int child = 0; child < 64; ++child) {
    IControl* control = g_maskLibrary->GetControl(child);
    // An id without a control answers null and is skipped. The dialog fails the type test and the
    // page fails the parent test, so the mask is what remains.
    if (control == nullptr || control->GetTypeID() != kContainerCtrlId) continue;
    if (control->GetParent() == nullptr || control->GetParent()->GetControlID() != g_maskParent) continue;
    g_maskSeen.id = child;
    g_maskSeen.type = control->GetTypeID();
    g_maskSeen.visible = control->IsVisible();
    wchar_t name[64] = {};
    g_maskLibrary->GetControlName(child, name, 64);
    g_maskSeen.name = name;
    control->GetRect(&g_maskSeen.rect, 0);
  }
  // Reached whether or not a mask was found. The loop therefore also ends in the test in which no
  // mask can be made.
  g_timerDialog->EndModal(4);
}

class DialogModalTest : public DialogTest {
 protected:
  // The host application's own window, 300 x 200 at the origin.
  static HWND MakeHostWindow() {
    // Several tests come here, so the class may be registered already. The result is not looked
    // at, and the window is created by the class name either way.
    plat::WNDCLASSW wc{};
    wc.lpfnWndProc = &plat::DefWindowProcW;
    wc.lpszClassName = L"OrvicDialogHostTest";
    plat::RegisterClassW(&wc);
    return plat::CreateWindowExW(0, L"OrvicDialogHostTest", L"host", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 300,
                                 200, nullptr, nullptr, nullptr, nullptr);
  }
  // Sets the globals and then the timer, right before the test calls DoModal. The timer has no
  // window, so its id is the one handed to the callback, which kills it by that id.
  void Arm(int id, UINT message, int value) {
    g_timerDialog = Dialog(id);
    g_timerManager = m_manager;
    g_timerId = id;
    g_timerMessage = message;
    g_timerValue = value;
    plat::SetTimer(nullptr, 0, 50, &EndFromTimer);
  }
};

TEST_F(DialogModalTest, EndModalEndsTheLoopWithItsValueAndRemovesTheMask) {
  // The dialog is hidden before the loop and must be hidden after it, and DoModal must hand on the
  // 7 given to EndModal.
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  Control(id)->Show(FALSE);
  Arm(id, 0, 7);
  EXPECT_EQ(Dialog(id)->DoModal(), 7);
  EXPECT_EQ(Core(id)->IsModal(), 0);
  EXPECT_EQ(Control(id)->IsVisible(), 0) << "hidden when the loop ends";
}

TEST_F(DialogModalTest, ClosingAModalDialogWithoutHandlerEndsTheLoopWithZero) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  // The timer dispatches WM_CLOSE to the dialog. The 0 given as value is not used on this way; the
  // 0 that DoModal answers comes from the closing.
  Arm(id, plat::WM_CLOSE, 0);
  EXPECT_EQ(Dialog(id)->DoModal(), 0);
  EXPECT_EQ(Core(id)->IsModal(), 0);
}

TEST_F(DialogModalTest, AQuitMessageEndsTheModalLoopAndStillReachesTheHostLoop) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  // The exit code 3 must not turn up as the answer of DoModal, which is 0. It has to stay in the
  // quit message for the host's loop.
  Arm(id, plat::WM_QUIT, 3);
  EXPECT_EQ(Dialog(id)->DoModal(), 0);
  EXPECT_EQ(Core(id)->IsModal(), 0);
  EXPECT_EQ(Control(id)->IsVisible(), 0) << "hidden when the loop ends";
  // GetMessageW answers 0 for a quit message. Taking it out here also shows that the dialog's loop
  // did not swallow it.
  plat::MSG msg{};
  EXPECT_EQ(plat::GetMessageW(&msg, nullptr, 0, 0), 0) << "the host's loop sees a quit too";
  EXPECT_EQ(msg.wParam, 3u) << "with the exit code the host posted";
}

// A DoModal while the loop runs answers 0 at once; the outer loop goes on to its own end.
IDialog* g_nestedDialog = nullptr;
// -1 means the timer has not run; the expected answer is 0, so the two cannot be mixed up.
int g_nestedAnswer = -1;
// Calls DoModal on the dialog whose loop is dispatching this very timer. If that call started a
// loop of its own, the line that ends the outer loop would have to wait for it.
void NestedDoModal(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  g_nestedAnswer = g_nestedDialog->DoModal();
  g_nestedDialog->EndModal(9);
}

TEST_F(DialogModalTest, ANestedDoModalAnswersZeroAtOnce) {
  // The outer answer 9 and the inner answer 0 differ, so the test tells which call gave which.
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  g_nestedDialog = Dialog(id);
  g_nestedAnswer = -1;
  plat::SetTimer(nullptr, 0, 50, &NestedDoModal);
  EXPECT_EQ(Dialog(id)->DoModal(), 9);
  EXPECT_EQ(g_nestedAnswer, 0);
}


// A loop with nothing queued and nothing scheduled reports the stall and ends instead of
// blocking the test.
TEST_F(DialogModalTest, ALoopWithNothingQueuedEndsWithTheStallReport) {
  // No timer is armed here, so nothing can wake the loop. The driver is told to expect that and to
  // give up at the cap; DoModal then answers 0.
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  m_driver.expect_stalls(true);
  m_driver.set_stall_cap(2000);
  EXPECT_EQ(Dialog(id)->DoModal(), 0);
  // Switched back before the assertions, because a failing ASSERT leaves the test at once and
  // would skip it.
  m_driver.expect_stalls(false);
  ASSERT_EQ(m_driver.stall_reports().size(), 1u);
  EXPECT_NE(m_driver.stall_reports().front().find(L"GetMessageW stalled"), std::wstring::npos);
}

// The manager removes the dialog from inside its own loop: the core stays until DoModal
// returns (the sanitizer build sees any use after that).
int g_releasedId = 0;
// The timer callback reaches the manager through this, as it has no access to the fixture.
IControlManager* g_releasedManager = nullptr;
// The two calls come in this order: the loop is told its answer first, then the control is removed
// while DoModal is still on the stack. After the removal the callback does not use the dialog
// again.
void EndAndDestroy(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  g_timerDialog->EndModal(2);
  g_releasedManager->RemoveControl(g_releasedId);
}

TEST_F(DialogModalTest, ADialogDestroyedDuringItsLoopGoesWhenDoModalReturns) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  // Kept as a pointer, since looking it up by id no longer works once the manager has dropped it.
  // The 2 given before the removal must still be returned.
  IDialog* dialog = Dialog(id);
  g_timerDialog = dialog;
  g_releasedId = id;
  g_releasedManager = m_manager;
  plat::SetTimer(nullptr, 0, 50, &EndAndDestroy);
  EXPECT_EQ(dialog->DoModal(), 2);
  EXPECT_EQ(m_manager->GetControl(id), nullptr) << "gone from the manager";
}

// Without a parent control the dialog's owner window is disabled while the loop runs (and
// restored first when minimised), then enabled again.
HWND g_ownerWindow = nullptr;
// -1 until the timer has looked, so a loop that never ran the timer cannot pass for a disabled
// window.
int g_ownerEnabledInLoop = -1;
int g_ownerIconicInLoop = -1;
// The owner can be seen disabled just while the loop runs, so its state is read here and compared
// after DoModal has returned.
void InspectOwner(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  g_ownerEnabledInLoop = plat::IsWindowEnabled(g_ownerWindow);
  g_ownerIconicInLoop = plat::IsIconic(g_ownerWindow);
  g_timerDialog->EndModal(6);
}

// Compares the owner at three points: minimised before the loop, restored and disabled inside it,
// enabled again after it.
TEST_F(DialogModalTest, TheOwnerWindowIsDisabledWhileModalAndRestoredFirstWhenMinimised) {
  // The host application's window: a top-level dialog's window is owned by it.
  const HWND host = MakeHostWindow();
  ASSERT_NE(host, nullptr);
  // Must come before the dialog is made: the dialog's window gets its owner when it is created.
  ASSERT_NE(m_manager->SetHostWindow(host), 0);
  const int id = MakeDialog(kDialogCtrlId, nullptr, {});
  ASSERT_NE(id, 0);
  const HWND window = m_manager->GetControlWindow(id);
  ASSERT_NE(window, nullptr);
  // For a popup window GetParent answers the owner, so this shows the dialog belongs to the host's
  // window.
  g_ownerWindow = plat::GetParent(window);
  ASSERT_EQ(g_ownerWindow, host);
  plat::ShowWindow(g_ownerWindow, plat::SW_MINIMIZE);
  ASSERT_NE(plat::IsIconic(g_ownerWindow), 0);
  g_timerDialog = Dialog(id);
  g_ownerEnabledInLoop = g_ownerIconicInLoop = -1;
  plat::SetTimer(nullptr, 0, 50, &InspectOwner);
  EXPECT_EQ(Dialog(id)->DoModal(), 6);
  EXPECT_EQ(g_ownerEnabledInLoop, 0) << "disabled while modal";
  EXPECT_EQ(g_ownerIconicInLoop, 0) << "restored before the loop";
  EXPECT_NE(plat::IsWindowEnabled(g_ownerWindow), 0) << "enabled again afterwards";
  m_manager->SetHostWindow(nullptr);
}

// A windowed dialog's window is a popup that the host's window owns, not its child: the modal
// loop disables the owner, and a press on the dialog still reaches it.
void PressDialogThenEnd(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  // Read before the press, to show that the press below arrives although the owner is disabled.
  g_ownerEnabledInLoop = plat::IsWindowEnabled(g_ownerWindow);
  RECT screen{};
  g_timerDialog->GetRect(&screen, 1);
  const POINT at{screen.left + 20, screen.top + 40};
  plat::headless::InjectMouseMove(at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at);
  // The press waits in the queue until this callback has returned. Calling EndModal here could end
  // the loop before the dialog has had the press, so a second timer ends it later. The lambda
  // captures nothing, which is what lets it be passed as a plain callback.
  plat::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR later, DWORD) {
    plat::KillTimer(nullptr, later);
    g_timerDialog->EndModal(5);
  });
}

TEST_F(DialogModalTest, TheWindowOfATopLevelDialogIsOwnedByTheHostsWindowAndTakesPressesWhileModal) {
  // Looks at the window's relations first and then at the press. A child window would be disabled
  // together with its parent, while an owned popup keeps taking input.
  const HWND host = MakeHostWindow();
  ASSERT_NE(host, nullptr);
  ASSERT_NE(m_manager->SetHostWindow(host), 0);
  const int id = MakeDialog(kDialogCtrlId, nullptr, {{L"OnLButtonDown", L"DlgDown"}});
  ASSERT_NE(id, 0);
  const HWND window = m_manager->GetControlWindow(id);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(plat::GetWindowLongPtrW(window, plat::GWL_STYLE) & plat::WS_CHILD, 0);
  EXPECT_EQ(plat::GetWindow(window, plat::GW_OWNER), host);
  EXPECT_EQ(plat::GetAncestor(window, plat::GA_PARENT), nullptr);
  RECT placed{};
  plat::GetWindowRect(window, &placed);
  EXPECT_EQ(placed, (RECT{10, 10, 130, 100})) << "the host's client origin is the screen's";

  // Drops the calls recorded so far, so the one counted at the end is the press made inside the
  // loop.
  DefaultRecordingScriptHost().ClearRecords();
  g_ownerWindow = host;
  g_timerDialog = Dialog(id);
  g_ownerEnabledInLoop = -1;
  plat::SetTimer(nullptr, 0, 50, &PressDialogThenEnd);
  EXPECT_EQ(Dialog(id)->DoModal(), 5);
  EXPECT_EQ(g_ownerEnabledInLoop, 0) << "the owner is disabled while modal";
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("DlgDown").size(), 1u) << "the dialog took the press";
  m_manager->SetHostWindow(nullptr);
}

// The owner window goes away (with the dialog's own window, which it owned) while the loop
// runs: the loop ends as asked and the dialog is left usable.
void DestroyOwnerThenEnd(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  // Destroying an owner destroys the windows it owns, so the dialog loses its own window too. The
  // dialog object is still there and takes EndModal.
  plat::DestroyWindow(g_ownerWindow);
  g_timerDialog->EndModal(8);
}

// After the loop DoModal would normally enable the owner again, but that window no longer exists.
// The value 8 must come through and the host must stay gone.
TEST_F(DialogModalTest, AnOwnerWindowThatVanishedDuringTheLoopIsNotEnabledAgain) {
  const HWND host = MakeHostWindow();
  ASSERT_NE(host, nullptr);
  ASSERT_NE(m_manager->SetHostWindow(host), 0);
  const int id = MakeDialog(kDialogCtrlId, nullptr, {});
  ASSERT_NE(id, 0);
  g_ownerWindow = host;
  g_timerDialog = Dialog(id);
  plat::SetTimer(nullptr, 0, 50, &DestroyOwnerThenEnd);
  EXPECT_EQ(Dialog(id)->DoModal(), 8);
  EXPECT_EQ(plat::IsWindow(host), 0);
  m_manager->SetHostWindow(nullptr);
}

// Keyboard messages of a windowed dialog's loop are offered first as 0x37F to the focus
// window's highest ancestor (up to three levels up); a non-zero answer consumes them.
struct KeyOffer {
  // The window that got the offer, which shows how far up from the focus it went.
  HWND window;
  // The key message named in the offer, not the number of the offer itself.
  UINT message;
};
// Filled by KeyOfferProc while the loop runs, in the order of arrival; emptied before each round.
std::vector<KeyOffer> g_keyOffers;
// Keys that reached a window in the ordinary way because the offer was turned down.
std::vector<UINT> g_keysDispatched;
// What KeyOfferProc answers to an offer. Non-zero means the key was taken and must not be
// dispatched.
LRESULT g_keyOfferAnswer = 0;
// Procedure of all four windows in the chain. It records offers and ordinary keys in separate
// lists, so the test can tell whether a key went on after its offer.
LRESULT KeyOfferProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == 0x37F) {
    // An offer carries a pointer to the waiting message in lParam. A null pointer is recorded as
    // message 0, which no expectation accepts.
    const auto* msg = reinterpret_cast<const plat::MSG*>(lParam);
    g_keyOffers.push_back({hwnd, msg != nullptr ? msg->message : 0u});
    return g_keyOfferAnswer;
  }
  if (message >= plat::WM_KEYDOWN && message <= 0x108) g_keysDispatched.push_back(message);
  return plat::DefWindowProcW(hwnd, message, wParam, lParam);
}
// The innermost window of the chain; the offer starts from the window that has the focus.
HWND g_keyFocus = nullptr;
void PostKeysThenEnd(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  // Showing the dialog may have moved the focus: it goes back to the innermost window.
  plat::SetFocus(g_keyFocus);
  const HWND focus = plat::GetFocus();
  // Posts the nine messages from WM_KEYDOWN to 0x108 and then a mouse move, which must not be
  // offered. They are posted and not sent, because just messages from the queue go through the
  // modal loop.
  for (UINT message = plat::WM_KEYDOWN; message <= 0x108; ++message) plat::PostMessageW(focus, message, 0, 0);
  plat::PostMessageW(focus, plat::WM_MOUSEMOVE, 0, 0);
  // The loop ends later, once it has taken the posted messages.
  g_timerMessage = 0;
  // Uses EndFromTimer for the end, with message 0 so that it calls EndModal with 1.
  g_timerValue = 1;
  plat::SetTimer(nullptr, 0, 50, &EndFromTimer);
}

TEST_F(DialogModalTest, KeyMessagesAreOfferedToTheFocusWindowsTopAncestorFirst) {
  const int id = MakeDialog(kDialogCtrlId, nullptr, {});
  ASSERT_NE(id, 0);
  plat::WNDCLASSW wc{};
  wc.lpfnWndProc = &KeyOfferProc;
  wc.lpszClassName = L"OrvicKeyOfferTest";
  plat::RegisterClassW(&wc);
  // Four levels: the offer goes three levels up from the focus, to "top".
  const HWND top = plat::CreateWindowExW(0, L"OrvicKeyOfferTest", L"top", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                         nullptr, nullptr, nullptr);
  // Each new window becomes the parent of the next, so after three rounds chain is the innermost
  // window, three levels below top.
  HWND chain = top;
  for (int level = 0; level < 3; ++level)
    chain = plat::CreateWindowExW(0, L"OrvicKeyOfferTest", L"child", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 40, 40, chain, nullptr,
                                  nullptr, nullptr);
  ASSERT_NE(chain, nullptr);
  // The same keys twice: with answer 1 the offers take them and none is dispatched, with answer 0
  // each of the nine is offered and then dispatched as well.
  for (const LRESULT answer : {LRESULT{1}, LRESULT{0}}) {
    SCOPED_TRACE(answer);
    g_keyOffers.clear();
    g_keysDispatched.clear();
    g_keyOfferAnswer = answer;
    g_keyFocus = chain;
    g_timerDialog = Dialog(id);
    plat::SetTimer(nullptr, 0, 50, &PostKeysThenEnd);
    EXPECT_EQ(Dialog(id)->DoModal(), 1);
    ASSERT_EQ(g_keyOffers.size(), 9u) << "messages 256 to 264, not the mouse move";
    for (std::size_t i = 0; i < g_keyOffers.size(); ++i) {
      EXPECT_EQ(g_keyOffers[i].window, top);
      EXPECT_EQ(g_keyOffers[i].message, plat::WM_KEYDOWN + i);
    }
    EXPECT_EQ(g_keysDispatched.size(), answer != 0 ? 0u : 9u) << "a non-zero answer consumes the key";
  }
  // The three children go with their parent.
  plat::DestroyWindow(top);
}


TEST_F(DialogModalTest, EndModalOnADialogThatIsNotModalDoesNothing) {
  // Without a running loop there is nothing to end, so the dialog must also not be hidden, as it
  // would be at the end of a loop.
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  Dialog(id)->EndModal(5);
  EXPECT_EQ(Control(id)->IsVisible(), 1);
}

TEST_F(DialogTest, ClosingAModelessDialogHidesIt) {
  // The plain case without a handler: the close message answers 0 and hides the dialog, while the
  // control itself stays.
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  ASSERT_EQ(Control(id)->IsVisible(), 1);
  EXPECT_EQ(Send(id, plat::WM_CLOSE), 0) << "nobody kept it open";
  EXPECT_EQ(Control(id)->IsVisible(), 0);
}

// A handler that answers OnDialogClose by leaving its answer in the event's set.
struct CloseAnswer final : IControlEventListener {
  // 1 keeps the dialog open, 0 lets it close.
  int answer = 0;
  int heard = 0;
  // The answer travels back in the same set that brought the event. The close message reads it
  // from there once the listeners have run, so it has to be written before this returns.
  void OnEvent(int, std::uint32_t, IPropertySet* set) override {
    ++heard;
    set->SetInt(kSetKeyDialogCloseAnswer, answer);
  }
};

// One listener gives both answers in turn. The result of WM_CLOSE follows the answer, 1 for kept
// open and 0 for closed, and the visibility follows with it.
TEST_F(DialogTest, AHandlerAnsweringTrueKeepsTheDialogOpen) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  CloseAnswer keep;
  keep.answer = 1;
  ASSERT_NE(m_manager->GetControlCore(id)->AddEventListener(kEventKeyDialogClose, &keep), 0);
  EXPECT_EQ(Send(id, plat::WM_CLOSE), 1);
  EXPECT_EQ(keep.heard, 1);
  EXPECT_EQ(Control(id)->IsVisible(), 1) << "kept open";
  keep.answer = 0;
  EXPECT_EQ(Send(id, plat::WM_CLOSE), 0);
  EXPECT_EQ(Control(id)->IsVisible(), 0);
  // The listener is a local of this test and ends with it, while the core lives on into the
  // teardown, so it must be taken off first.
  m_manager->GetControlCore(id)->RemoveEventListener(kEventKeyDialogClose, &keep);
}

// ---------------------------------------------------------------------------------------
// Properties, the overrides and the hooks
// ---------------------------------------------------------------------------------------

TEST_F(DialogTest, SizeLimitMessagesReachTheSharedLoggerAtLevelZero) {
  // Made here so that MakeWinless does not create the root inside the first case, after the log
  // was cleared.
  m_root = MakeRoot({{L"Width", L"400"}, {L"Height", L"300"}});
  ASSERT_NE(m_root, 0);
  // The texts say that an entered limit is not valid, or that the minimum is greater than the
  // maximum. MaxWidth 0 gives both, in this order: 0 is turned into 1, and then the default
  // minimum 100 is above it. MinWidth 0 gives the first kind alone, since 1 is below the maximum.
  const std::pair<Properties, std::vector<std::wstring>> cases[] = {
      {{{L"MinWidth", L"0"}}, {L"输入最小宽度非法\n"}},
      {{{L"MaxWidth", L"0"}}, {L"输入最大宽度非法\n", L"输入的最小宽度大于最大宽度\n"}},
      {{{L"MinHeight", L"-1"}}, {L"输入最小高度非法\n"}},
      {{{L"MaxHeight", L"0"}}, {L"输入最大高度非法\n", L"输入的最小高度大于最大高度\n"}},
      {{{L"MinWidth", L"2000"}}, {L"输入的最小宽度大于最大宽度\n"}},
      {{{L"MinHeight", L"900"}}, {L"输入的最小高度大于最大高度\n"}},
      {{{L"MinWidth", L"500"}}, {}},
  };
  for (const auto& [properties, expected] : cases) {
    Logger().Clear();
    ASSERT_NE(MakeWinless(properties), 0);
    std::vector<std::wstring> logged;
    for (const auto& [text, level] : LogLines()) {
      // Other lines may be logged while a dialog is made. These messages share their first two
      // characters, so the rest is left out and the order among them is kept.
      if (text.rfind(L"输入", 0) == 0) {
        logged.push_back(text);
        EXPECT_EQ(level, 0) << plat::WideToUtf8(text);
      }
    }
    EXPECT_EQ(logged, expected) << plat::WideToUtf8(properties.front().first);
  }
}

TEST_F(DialogTest, DockTakesItsNineNames) {
  // The place of a name in this list is the number the dock must have, from 0 for "ignore" to 8
  // for "rightbottom".
  const wchar_t* const names[] = {L"ignore",   L"left",       L"right",    L"top",        L"bottom",
                                  L"lefttop", L"leftbottom", L"righttop", L"rightbottom"};
  for (int value = 0; value < 9; ++value) {
    const int id = MakeWinless({{L"Dock", names[value]}});
    ASSERT_NE(id, 0);
    EXPECT_EQ(Core(id)->GetDock(), value) << plat::WideToUtf8(names[value]);
  }
}

TEST_F(DialogTest, TheStateQueryAnswersOneAndCreationAddsNoVisibleEntry) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  // Made through CreateControl and not MakeDialog, because MakeDialog would add Visible and hide
  // the default this looks for.
  const int hidden = CreateControl(kDialogCtrlId, L"Hidden", Control(m_root),
                                   {{L"CreateType", L"winless"}, {L"Width", L"50"}, {L"Height", L"50"}});
  ASSERT_NE(hidden, 0);
  EXPECT_EQ(Control(hidden)->IsVisible(), 0) << "a dialog without Visible starts hidden";
  // A state is set and must not show in the query, which goes on answering 1.
  Core(id)->SetState(4);
  EXPECT_EQ(Core(id)->GetState(), 1);
  CPropertySetHolder pending;
  // The set starts empty, so a Visible entry in it afterwards could have come just from this call.
  Core(id)->PrepareCreationProps(pending.Get());
  EXPECT_EQ(pending->HasInt(Orvic::kPropVisible), 0);
}

TEST_F(DialogTest, ShowingADialogPlaysItsOpenSoundAndMakesItTheTopPopup) {
  // Uses the recording player as the shared one, so the sound's name can be read instead of being
  // played.
  Orvic::Host::CRecordingSoundPlayer& player = DefaultSharedServices().DefaultSoundPlayer();
  DefaultSharedServices().SetSoundPlayer(&player);
  const int id = MakeWinless({{L"OpenSound", L"open.wav"}});
  ASSERT_NE(id, 0);
  const int other = MakeWinless();
  ASSERT_NE(other, 0);
  // The dialogs were made visible, which may already have played the sound. The count starts
  // afresh from here.
  player.Clear();
  Control(id)->Show(FALSE);
  EXPECT_NE(m_manager->GetTopPopup(), id) << "a hidden dialog leaves the popups";
  EXPECT_TRUE(player.GetPlayed().empty());
  Control(id)->Show(TRUE);
  EXPECT_EQ(m_manager->GetTopPopup(), id);
  ASSERT_EQ(player.GetPlayed().size(), 1u);
  EXPECT_EQ(player.GetPlayed().front().name, L"open.wav");
  // Hiding and showing the second dialog puts it on top of the popups without a sound. When it is
  // hidden again, the first one becomes the top popup once more.
  Control(other)->Show(FALSE);
  Control(other)->Show(TRUE);
  EXPECT_EQ(player.GetPlayed().size(), 1u) << "a dialog without OpenSound plays nothing";
  EXPECT_EQ(m_manager->GetTopPopup(), other);
  Control(other)->Show(FALSE);
  EXPECT_EQ(m_manager->GetTopPopup(), id);
  player.Clear();
}

TEST_F(DialogTest, APressOnADialogsChildRaisesTheDialog) {
  // The two overlap in the root: the lower covers (10, 10) to (130, 100), the upper starts at
  // (100, 40). The child lies at (20, 50) to (60, 90), clear of the upper dialog, so the press
  // really lands on it.
  const int lower = MakeWinless({{L"XOffset", L"10"}, {L"YOffset", L"10"}});
  const int upper = MakeWinless({{L"XOffset", L"100"}, {L"YOffset", L"40"}});
  ASSERT_NE(lower, 0);
  ASSERT_NE(upper, 0);
  const int child = CreateControl(kContainerCtrlId, L"Child", Control(lower),
                                  {{L"XOffset", L"10"}, {L"YOffset", L"40"}, {L"Width", L"40"}, {L"Height", L"40"}});
  ASSERT_NE(child, 0);
  // The first child in the tree is the topmost one. The dialog made last is in front, which is the
  // state the press has to change.
  ASSERT_EQ(m_tree->GetFirstChildNode(m_root), upper) << "the topmost child";
  RECT screen{};
  Control(child)->GetRect(&screen, 1);
  const POINT at{screen.left + 5, screen.top + 5};
  plat::headless::InjectMouseMove(at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at);
  m_driver.pump_until_idle();
  EXPECT_EQ(m_tree->GetFirstChildNode(m_root), lower) << "the pressed dialog is on top of its siblings";
}

// ---------------------------------------------------------------------------------------
// Placement and moving: the recorded cursor, the scale, the work area
// ---------------------------------------------------------------------------------------

TEST_F(DialogTest, MovesFollowTheRecordedCursorAndTheConfinementScalesWithTheLibrary) {
  const int id = MakeWinless();
  ASSERT_NE(id, 0);
  // Just the second factor is 2.0, yet the confinement must double in both width and height, so
  // that factor is used for both sides. The top-left corner is not scaled.
  m_library.SetScaleFactors(1.0f, 2.0f);
  RECT screen{};
  Control(id)->GetRect(&screen, 1);
  RECT parent{};
  Control(m_root)->GetRect(&parent, 1);
  // Sent far away on purpose. If the move were taken from the platform's cursor, the dialog would
  // go by 50 and 50 instead of the recorded 6 and 4.
  plat::SetCursorPos(900, 900);
  MoveCursor(screen.left + 20, screen.top + 5);
  Send(id, plat::WM_LBUTTONDOWN, 20, 5);
  RECT clip{};
  // The cursor is confined from the press on, so the rectangle is read while the button is still
  // down.
  ASSERT_NE(plat::GetClipCursor(&clip), 0);
  EXPECT_EQ(clip.left, parent.left) << "the corner stays";
  EXPECT_EQ(clip.top, parent.top);
  EXPECT_EQ(clip.right - clip.left, 2 * (parent.right - parent.left)) << "a 2.0 scale doubles the width";
  EXPECT_EQ(clip.bottom - clip.top, 2 * (parent.bottom - parent.top));
  plat::SetCursorPos(950, 950);
  MoveCursor(screen.left + 26, screen.top + 9);
  Send(id, plat::WM_MOUSEMOVE, 26, 9);
  Send(id, plat::WM_LBUTTONUP, 26, 9);
  EXPECT_EQ(RectOf(id).left, 16) << "moved by the recorded cursor, not the platform's";
  EXPECT_EQ(RectOf(id).top, 14);
}

TEST_F(DialogTest, CentringATopLevelDialogOnTheWorkAreaTracesTheWorkArea) {
  // The trace mask is kept per type in the factory. The trace bit is switched on just around the
  // creation and cleared before the first assertion that could leave the test, so other tests do
  // not trace.
  IComponentFactory* factory = Orvic::FindLoadedFactory();
  ASSERT_NE(factory, nullptr);
  factory->SetTraceMasks(kDialogCtrlId, TraceContext::kTraceBit, 0);
  m_driver.set_work_area(RECT{100, 0, 1124, 768});
  DebugCapture capture;
  const int id = MakeDialog(kDialogCtrlId, nullptr, {{L"InitPosition", L"center"}});
  factory->SetTraceMasks(kDialogCtrlId, 0, 0);
  ASSERT_NE(id, 0);
  // The whole line is compared, with the thread's id and the dialog's type 289 in its prefix. It
  // must come exactly once, so a second centring would show.
  const std::wstring expected = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) +
                                L"][M289][Trace]CTDialogCore::MoveToCenter GetWorkArea=(100,0,1124,768)\n";
  const auto lines = capture.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
  EXPECT_EQ(RectOf(id).left, (1024 - 120) / 2);
}

TEST_F(DialogTest, AnchorsHeldForTheCustomIdAreAppliedAgainAtCreation) {
  RecordingAnchorLayoutManager anchors;
  anchors.anchoredCustomId = 77;
  anchors.anchorCount = 2;
  m_root = MakeRoot({{L"Width", L"400"}, {L"Height", L"300"}});
  ASSERT_NE(m_root, 0);
  // The set holds numbers, so the manager goes in as its address. It must therefore outlive the
  // controls that were given it, which is why they are removed by hand below.
  auto withAnchors = [&](IPropertySet* set) {
    set->SetDWord(Orvic::kServiceKeyAnchorLayout, reinterpret_cast<DWORD_PTR>(&anchors));
  };
  for (const auto& [customId, applied] : {std::pair{L"77", true}, std::pair{L"78", false}}) {
    const int id = CreateControl(kDialogCtrlId, customId, Control(m_root),
                                 {{L"CreateType", L"winless"}, {L"CustomID", customId}}, withAnchors);
    ASSERT_NE(id, 0);
    // Calls made while the control was being created are dropped, so the count covers WM_CREATE
    // alone.
    anchors.ClearCalls();
    m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, nullptr, id);
    const std::string call = "ApplyControlAnchors(" + std::to_string(id) + ")";
    EXPECT_EQ(std::count(anchors.Calls().begin(), anchors.Calls().end(), call), applied ? 1 : 0)
        << plat::WideToUtf8(customId);
  }
  // The controls go while the anchor manager they were given still exists.
  for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) m_manager->RemoveControl(*it);
  // The controls are gone already; with the list emptied the fixture does not remove them a second
  // time.
  m_made.clear();
}

// ---------------------------------------------------------------------------------------
// Following
// ---------------------------------------------------------------------------------------

TEST_F(DialogTest, PositionPropertiesTakeTheFollowOffsetAgain) {
  // The offset to the followed dialog is first 200 - 10 = 190. After XOffset 250 it is 240, so
  // when the followed one goes to 40 the follower must come to 280. With the old offset it would
  // land at 230.
  const int first = MakeWinless();
  ASSERT_NE(first, 0);
  const int follower = MakeDialog(kDialogCtrlId, Control(m_root),
                                  {{L"CreateType", L"winless"}, {L"XOffset", L"200"}, {L"MoveWith", L"Dlg1"}});
  ASSERT_NE(follower, 0);
  CPropertySetHolder set;
  m_registry->SelectClass(static_cast<std::int32_t>(kDialogCtrlId));
  // Turns the layout text into the typed value of the selected class. The selection is cleared
  // afterwards so that it does not carry over into later lookups.
  ASSERT_EQ(m_registry->SetPropertyFromText(L"XOffset", L"250", set.Get()), 1);
  m_registry->ClearSelection();
  Control(follower)->SetProperty(set.Get());
  ASSERT_EQ(RectOf(follower).left, 250);
  const RECT moved{40, 10, 160, 100};
  Control(first)->SetRect(&moved);
  EXPECT_EQ(RectOf(follower).left, 250 + 30) << "keeps the offset XOffset gave it";
}

TEST_F(DialogTest, AMoveWithNameThatFindsNoControlLeavesTheDialogStill) {
  // This dialog takes the name "Dlg1", so the next one is "Dlg2", the name the follower gives.
  const int id = MakeWinless({{L"MoveWith", L"Nobody"}});
  ASSERT_NE(id, 0);
  EXPECT_EQ(Core(id)->GetMoveWithId(), 0);
  const int first = MakeWinless();
  const int follower = MakeDialog(kDialogCtrlId, Control(m_root), {{L"CreateType", L"winless"}, {L"MoveWith", L"Dlg2"}});
  ASSERT_NE(follower, 0);
  ASSERT_EQ(Core(follower)->GetMoveWithId(), first);
  m_manager->RemoveControl(first);
  // The manager has dropped it already; the fixture's list must not name it any more.
  m_made.erase(std::find(m_made.begin(), m_made.end(), first));
  const RECT before = RectOf(follower);
  // Showing is a point at which a follower looks for the control it follows. That one is gone, and
  // the dialog must keep its place.
  Control(follower)->Show(FALSE);
  Control(follower)->Show(TRUE);
  EXPECT_EQ(RectOf(follower).left, before.left) << "a followed control that is gone is skipped";
}

class DialogFollowWindowTest : public DialogTest {
 protected:
  // A fatal failure in a set-up makes the test framework skip the test body, so the tests below
  // can use the windows without checking them again.
  void SetUp() override {
    DialogTest::SetUp();
    // Two windowed dialogs of one root: their windows are top-level windows side by side in
    // the z-order.
    m_root = MakeRoot({{L"Width", L"400"}, {L"Height", L"300"}});
    ASSERT_NE(m_root, 0);
    m_followed = MakeDialog(kDialogCtrlId, Control(m_root),
                            {{L"XOffset", L"100"}, {L"YOffset", L"100"}, {L"Width", L"300"}, {L"Height", L"200"}});
    ASSERT_NE(m_followed, 0);
    // Names "Dlg1", the dialog made just above, so the order of the two must stay.
    m_dialog = MakeDialog(kDialogCtrlId, Control(m_root), {{L"XOffset", L"420"}, {L"YOffset", L"110"}, {L"MoveWith", L"Dlg1"}});
    ASSERT_NE(m_dialog, 0);
    ASSERT_EQ(Core(m_dialog)->GetMoveWithId(), m_followed);
    m_followedWindow = m_manager->GetControlWindow(m_followed);
    m_dialogWindow = m_manager->GetControlWindow(m_dialog);
    ASSERT_NE(m_followedWindow, nullptr);
    ASSERT_NE(m_dialogWindow, nullptr);
  }
  void TearDown() override {
    // The setting is the system's and not the test's. It is put back here so that a test which
    // stopped at an assertion does not leave it off.
    plat::SystemParametersInfoW(plat::SPI_SETDRAGFULLWINDOWS, 1, nullptr, 0);
    DialogTest::TearDown();
  }
  void Place(int showCommand) {
    // Reads the whole placement and changes just the show command, so the window keeps its normal
    // rectangle. The length has to be filled in before the call. The queue is then emptied, so the
    // dialog has reacted when this returns.
    plat::WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ASSERT_NE(plat::GetWindowPlacement(m_followedWindow, &placement), 0);
    placement.showCmd = static_cast<UINT>(showCommand);
    ASSERT_NE(plat::SetWindowPlacement(m_followedWindow, &placement), 0);
    m_driver.pump_until_idle();
  }
  bool DialogShown() { return Control(m_dialog)->IsVisible() != 0; }

  int m_followed = 0;
  int m_dialog = 0;
  HWND m_followedWindow = nullptr;
  HWND m_dialogWindow = nullptr;
};

TEST_F(DialogFollowWindowTest, TheDialogHidesWithAMinimisedWindowAndComesBackWithIt) {
  // The window's placement reports a minimised window as 2 and a normal one as 1, however
  // it got there.
  ASSERT_TRUE(DialogShown());
  // Two ways into the minimised state and two out of it, as the message sent differs while the
  // placement reports the same.
  Place(plat::SW_SHOWMINIMIZED);
  EXPECT_FALSE(DialogShown()) << "minimised";
  Place(plat::SW_SHOWNORMAL);
  EXPECT_TRUE(DialogShown()) << "normal after minimised";
  Place(plat::SW_MINIMIZE);
  EXPECT_FALSE(DialogShown()) << "minimised";
  Place(plat::SW_RESTORE);
  EXPECT_TRUE(DialogShown()) << "restored";
  // Now the dialog is hidden by its own call and not by the followed window. A move of the
  // followed window in the normal state must not show it again.
  Control(m_dialog)->Show(FALSE);
  const RECT moved{120, 100, 420, 300};
  Control(m_followed)->SetRect(&moved);
  m_driver.pump_until_idle();
  EXPECT_FALSE(DialogShown()) << "a normal window brings back only a dialog that went with it";
}

TEST_F(DialogFollowWindowTest, TheDialogWindowStaysRightAboveTheFollowedWindow) {
  // A third window is needed to see a change of order; with two windows the dialog could be next
  // to the followed one by chance.
  const int third = MakeDialog(kDialogCtrlId, Control(m_root), {{L"Width", L"50"}, {L"Height", L"50"}});
  ASSERT_NE(third, 0);
  HWND thirdWindow = m_manager->GetControlWindow(third);
  plat::SetWindowPos(thirdWindow, plat::HWND_TOP, 0, 0, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOMOVE);
  // Raised after the third window, the followed one alone would be at the top. The dialog must go
  // above it without the third getting between them.
  plat::SetWindowPos(m_followedWindow, plat::HWND_TOP, 0, 0, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOMOVE);
  m_driver.pump_until_idle();
  EXPECT_EQ(plat::GetWindow(m_dialogWindow, plat::GW_HWNDNEXT), m_followedWindow)
      << "the dialog window went right above the followed one";
  EXPECT_EQ(plat::GetWindow(m_dialogWindow, plat::GW_HWNDPREV), nullptr) << "on top";
  // The other way round: the third window is put on top, then the dialog. Its followed window must
  // be pulled up right below it, ahead of the third.
  plat::SetWindowPos(thirdWindow, plat::HWND_TOP, 0, 0, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOMOVE);
  plat::SetWindowPos(m_dialogWindow, plat::HWND_TOP, 0, 0, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOMOVE);
  m_driver.pump_until_idle();
  EXPECT_EQ(plat::GetWindow(m_dialogWindow, plat::GW_HWNDNEXT), m_followedWindow)
      << "the dialog's own move puts the followed window right below it";
}

TEST_F(DialogFollowWindowTest, DraggingTheFollowedWindowMovesTheDialogWithFullWindowDragging) {
  // The followed window lies at (100, 100), so this rectangle means a move by 50 and 30. The
  // message carries it as a pointer in lParam, before the window itself has moved.
  RECT dragged{150, 130, 450, 330};
  plat::SystemParametersInfoW(plat::SPI_SETDRAGFULLWINDOWS, 0, nullptr, 0);
  plat::SendMessageW(m_followedWindow, plat::WM_MOVING, 0, reinterpret_cast<LPARAM>(&dragged));
  EXPECT_EQ(RectOf(m_dialog).left, 420) << "without full-window dragging only the outline moves";
  plat::SystemParametersInfoW(plat::SPI_SETDRAGFULLWINDOWS, 1, nullptr, 0);
  plat::SendMessageW(m_followedWindow, plat::WM_MOVING, 0, reinterpret_cast<LPARAM>(&dragged));
  EXPECT_EQ(RectOf(m_dialog).left, 420 + 50);
  EXPECT_EQ(RectOf(m_dialog).top, 110 + 30);
}

// ---------------------------------------------------------------------------------------
// Saved positions of "reserve" dialogs
// ---------------------------------------------------------------------------------------

class DialogPositionTest : public DialogTest {
 protected:
  // The root is created here under the name "Root", since the file's sections are named by the
  // full path, as in [Root\Dlg]. MakeDialog is not used, because these tests need names of their
  // own.
  void SetUp() override {
    DialogTest::SetUp();
    WriteHostFile("config/layout/readme.txt", "layouts");
    wchar_t root[MAX_PATH] = {};
    ASSERT_NE(Config()->GetLayoutRootPath(root, MAX_PATH), 0);
    // The file name is added without a separator, so the layout root must end with one.
    m_ini = std::wstring(root) + L"dialogpos.ini";
    m_root = CreateControl(kContainerCtrlId, L"Root", nullptr,
                           {{L"CreateType", L"win"}, {L"Width", L"400"}, {L"Height", L"300"}},
                           [](IPropertySet* set) { set->SetInt(Orvic::kPropLayeredWindow, 1); });
    ASSERT_NE(m_root, 0);
  }
  // A windowless dialog at (10, 20, 310, 220) under parent (the root when null).
  int MakeReserve(const wchar_t* name, const wchar_t* mode = L"reserve", IControl* parent = nullptr) {
    // Sends WM_CREATE as the library does. A saved rectangle, if the file holds one, has replaced
    // the one given here by the time the tests read it.
    const int id = CreateControl(kDialogCtrlId, name, parent != nullptr ? parent : Control(m_root),
                                 {{L"CreateType", L"winless"}, {L"InitPosition", mode}, {L"XOffset", L"10"},
                                  {L"YOffset", L"20"}, {L"Width", L"300"}, {L"Height", L"200"}, {L"Visible", L"true"}});
    if (id != 0) m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, nullptr, id);
    return id;
  }
  // The file's text, "<none>" when there is no file.
  std::string IniText() const {
    // A missing file and an empty one are different outcomes here, so the first gets a text of its
    // own.
    std::vector<std::uint8_t> bytes;
    if (!plat::ReadWholeFile(m_ini, bytes)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
  }
  void WriteIni(const std::string& text) const { ASSERT_TRUE(plat::WriteWholeFile(m_ini, text.data(), text.size())); }
  // The value the file holds for a rectangle: its 16 bytes and their sum, in hexadecimal.
  static std::string PosValue(RECT rect) {
    // The rectangle (10, 20, 310, 220) gives 0A000000 14000000 36010000 DC000000, low byte first.
    // The bytes add up to 0x131, of which 31 is kept, so the value has 34 digits.
    const std::int32_t values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values);
    std::string text;
    unsigned sum = 0;
    // Two digits and the terminating zero. The sum is cut to its low byte below, so it fits as
    // well.
    char digits[3] = {};
    for (std::size_t i = 0; i < sizeof values; ++i) {
      std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
      text += digits;
      sum += bytes[i];
    }
    std::snprintf(digits, sizeof digits, "%02X", sum & 0xFFu);
    return text + digits;
  }
  // The id also leaves the fixture's list, so the control is not removed again at the end.
  void Release(int id) {
    m_manager->RemoveControl(id);
    m_made.erase(std::find(m_made.begin(), m_made.end(), id));
  }

  std::wstring m_ini;
};

TEST_F(DialogPositionTest, HidingAndTheFinalReleaseWriteTheRectangle) {
  const int id = MakeReserve(L"Dlg");
  ASSERT_NE(id, 0);
  // Checks both occasions on which the file is written: hiding, and releasing a dialog that still
  // shows. The move in between lets the two writes be told apart.
  EXPECT_EQ(IniText(), "<none>") << "nothing is written while the dialog shows";
  Control(id)->Show(FALSE);
  EXPECT_EQ(IniText(), "[Root\\Dlg]\npos=0A0000001400000036010000DC00000031\n");
  Control(id)->Show(TRUE);
  const RECT moved{30, 40, 330, 240};
  Control(id)->SetRect(&moved);
  Release(id);
  EXPECT_EQ(IniText(), "[Root\\Dlg]\npos=" + PosValue(moved) + "\n");
}

// A maximised or minimised dialog keeps the rectangle a restore gives it back, so the next
// dialog of that name opens at its own size, not over the whole parent or as a strip.
TEST_F(DialogPositionTest, AMaximisedOrMinimisedDialogKeepsTheRectangleItIsRestoredTo) {
  // Each case is a row of steps followed by the rectangle that must be kept. Maximising and
  // minimising must not become the saved rectangle, however they are combined.
  enum class Step { Move, Maximize, Minimize, Restore };
  const RECT layout{10, 20, 310, 220};
  const RECT moved{40, 30, 340, 230};
  struct Case {
    const char* what;
    std::vector<Step> steps;
    RECT kept;
  };
  // In the last but one case the restore leads from the strip back to the maximised state. The
  // dialog fills its parent again, and still the layout's rectangle must be written.
  const Case cases[] = {
      {"maximised", {Step::Maximize}, layout},
      {"moved, then maximised", {Step::Move, Step::Maximize}, moved},
      {"moved, then minimised", {Step::Move, Step::Minimize}, moved},
      {"maximised, then minimised", {Step::Maximize, Step::Minimize}, layout},
      {"maximised, minimised, restored to maximised", {Step::Maximize, Step::Minimize, Step::Restore}, layout},
      {"maximised and restored", {Step::Maximize, Step::Restore}, layout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int id = MakeReserve(L"Dlg");
    ASSERT_NE(id, 0);
    for (const Step step : c.steps) {
      if (step == Step::Move) Control(id)->SetRect(&moved);
      if (step == Step::Maximize) Dialog(id)->Maximize();
      if (step == Step::Minimize) Dialog(id)->MinimizeToPos();
      if (step == Step::Restore) Dialog(id)->Restore();
    }
    // Hiding writes the file while the dialog is still in the state the steps left it in.
    Control(id)->Show(FALSE);
    EXPECT_EQ(IniText(), "[Root\\Dlg]\npos=" + PosValue(c.kept) + "\n");
    Release(id);
    // The next dialog of that name opens there, in the normal state.
    const int again = MakeReserve(L"Dlg");
    ASSERT_NE(again, 0);
    EXPECT_EQ(RectOf(again), c.kept);
    EXPECT_EQ(Core(again)->GetShowState(), kDialogStateInitial);
    Release(again);
    // Without this the next case's first dialog would open at the rectangle kept here and not at
    // the layout's.
    std::filesystem::remove(plat::WideToUtf8(m_ini));
  }
}

TEST_F(DialogPositionTest, OnlyReserveDialogsWriteTheirRectangle) {
  // An empty mode, another mode, and "Reserve" with a capital, which does not count as "reserve".
  // Each is both hidden and released, the two occasions on which a reserve dialog writes.
  for (const wchar_t* mode : {L"", L"center", L"Reserve"}) {
    const int id = MakeReserve(L"Dlg", mode);
    ASSERT_NE(id, 0);
    Control(id)->Show(FALSE);
    Release(id);
  }
  EXPECT_EQ(IniText(), "<none>");
}

TEST_F(DialogPositionTest, AValidSavedEntryGivesTheDialogItsRectangleAtCreation) {
  // The good value comes first, then four broken ones: two digits short, two too many, a wrong sum
  // (the right one for this rectangle is 08, not 00) and a character that is no hexadecimal digit.
  // Each broken one must leave the layout's rectangle whole, with no side taken from the file.
  const RECT saved{50, 60, 250, 160};
  const std::pair<std::string, RECT> cases[] = {
      {PosValue(saved), saved},
      {PosValue(saved).substr(2), {10, 20, 310, 220}},
      {PosValue(saved) + "00", {10, 20, 310, 220}},
      {PosValue(saved).substr(0, 32) + "00", {10, 20, 310, 220}},
      {"Z" + PosValue(saved).substr(1), {10, 20, 310, 220}},
  };
  for (const auto& [value, expected] : cases) {
    WriteIni("[Root\\Dlg]\npos=" + value + "\n");
    const int id = MakeReserve(L"Dlg");
    ASSERT_NE(id, 0);
    const RECT rect = RectOf(id);
    EXPECT_EQ(rect.left, expected.left) << value;
    EXPECT_EQ(rect.top, expected.top) << value;
    EXPECT_EQ(rect.right, expected.right) << value;
    EXPECT_EQ(rect.bottom, expected.bottom) << value;
    // Releasing writes the file again; the next round puts its own text in its place before it
    // makes a dialog.
    Release(id);
  }
}

TEST_F(DialogPositionTest, AFullNameOf260CharactersOrMoreWritesNothing) {
  IControl* parent = Control(m_root);
  // 60 letters and the digit of the level make the 61 characters of each name.
  const std::wstring segment(60, L'p');
  for (int level = 0; level < 4; ++level) {
    const int id = CreateControl(kContainerCtrlId, (segment + std::to_wstring(level)).c_str(), parent,
                                 {{L"Width", L"400"}, {L"Height", L"300"}});
    ASSERT_NE(id, 0);
    parent = Control(id);
  }
  // "Root" and four "\" + 61 characters make 252; "\Dialog" reaches 259, "\Dialog7" 260.
  const int fits = MakeReserve(L"Dialog", L"reserve", parent);
  const int tooLong = MakeReserve(L"Dialog7", L"reserve", parent);
  ASSERT_NE(fits, 0);
  ASSERT_NE(tooLong, 0);
  // The one that is too long is hidden first, while there is no file yet, so a write by it would
  // show at once.
  Control(tooLong)->Show(FALSE);
  EXPECT_EQ(IniText(), "<none>");
  Control(fits)->Show(FALSE);
  EXPECT_NE(IniText().find("\\Dialog]\npos="), std::string::npos);
}

TEST_F(DialogPositionTest, WithoutALayoutRootNothingIsWritten) {
  const int id = MakeReserve(L"Dlg");
  ASSERT_NE(id, 0);
  // The configuration is taken away just for the hiding, the moment at which the path of the file
  // is needed. The dialog must hide all the same and write nothing.
  m_standIns.SetUnavailable(kUIConfigId, true);
  Control(id)->Show(FALSE);
  m_standIns.SetUnavailable(kUIConfigId, false);
  EXPECT_EQ(IniText(), "<none>");
}

// ---------------------------------------------------------------------------------------
// End to end: a layout restored through the UI library, driven by injected input
// ---------------------------------------------------------------------------------------

class DialogLayoutTest : public DialogTest {
 protected:
  // Writes the layout, then makes the real UI library, so these tests go from the layout file to
  // the pixels and calls. The class names in the layout are turned into type ids by name2id.xml,
  // which must therefore list each class a layout uses.
  void SetUp() override {
    DialogTest::SetUp();
    DefaultRecordingScriptHost().ClearRecords();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/></UIComponentID>");
    WriteHostFile("config/layout/movable.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page" ScriptFile="movable.lua">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="400"/>
      <Property Name="Height" Value="300"/>
    </Properties>
    <Children>
      <UIObject Type="Dialog" Name="Movable">
        <Properties>
          <Property Name="CreateType" Value="winless"/>
          <Property Name="InitPosition" Value="reserve"/>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="30"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="120"/>
          <Property Name="CaptionHeight" Value="24"/>
          <Property Name="Visible" Value="true"/>
          <Property Name="OnDialogMinPos" Value="Movable_OnMinPos"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
  }
  // The library goes before the fixture's own teardown, which takes down what the library works
  // with. The pointer is null when the set-up failed to make it.
  void TearDown() override {
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    DefaultRecordingScriptHost().ClearRecords();
    DialogTest::TearDown();
  }
  // Looked up by name each time, because restoring the layout makes a new dialog and an id kept
  // from before would be out of date.
  int DialogId() { return m_lib->FindControlByName(L"Movable", 0); }
  RECT DialogRect() {
    // Without a dialog the rectangle stays at -1, so a comparison fails with a readable value
    // instead of the test using a null pointer.
    RECT rect{-1, -1, -1, -1};
    if (IControl* control = m_lib->GetControl(DialogId())) control->GetRect(&rect, 0);
    return rect;
  }
  // Injected at screen coordinates and then pumped, so the press takes the way through the window
  // and the dispatcher, unlike Send. It returns when the queue is empty.
  void Mouse(bool down, POINT at) {
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, down, at);
    m_driver.pump_until_idle();
  }
  void MoveMouse(POINT at) {
    plat::headless::InjectMouseMove(at);
    m_driver.pump_until_idle();
  }

  Orvic::IUILib* m_lib = nullptr;
};

TEST_F(DialogLayoutTest, ARestoredReserveDialogMovesMinimisesAndComesBackWhereItWas) {
  // One dialog through its whole life: restored, dragged, minimised to the place a script gives,
  // restored, hidden and then made anew from the same layout. The position reached by the drag is
  // the one that has to last.
  ASSERT_EQ(m_lib->RestoreFromFile(L"movable.xml", 0), TRUE);
  ASSERT_NE(DialogId(), 0);
  auto* dialog = dynamic_cast<IDialog*>(m_lib->GetControl(DialogId()));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(static_cast<IComponent*>(dialog)->GetComponentId(), kWinlessDialogCtrlId);
  ASSERT_EQ(DialogRect().left, 20);

  // A drag on the caption: the page's window lies at (100, 80), the dialog at (20, 30) in it.
  const POINT start{100 + 20 + 50, 80 + 30 + 10};
  // The cursor goes to the start before the button is pressed. The point is (50, 10) in the
  // dialog, inside its caption of 24.
  MoveMouse(start);
  Mouse(true, start);
  MoveMouse(POINT{start.x + 20, start.y + 10});
  MoveMouse(POINT{start.x + 45, start.y + 25});
  Mouse(false, POINT{start.x + 45, start.y + 25});
  EXPECT_EQ(DialogRect().left, 20 + 45) << "moved by the drag distance";
  EXPECT_EQ(DialogRect().top, 30 + 25);
  EXPECT_EQ(DialogRect().right - DialogRect().left, 200);

  // The script answers a point on the screen. The page's window lies at (100, 80), so (130, 340)
  // becomes (30, 260) in the page. In the recorded signature the part after the > stands for the
  // results, here two integers.
  DefaultRecordingScriptHost().SetResults("Movable_OnMinPos", {ScriptValue::Int(130), ScriptValue::Int(340)});
  dialog->MinimizeToPos();
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Movable_OnMinPos");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls.front().signature, "oi>ii");
  EXPECT_EQ(DialogRect().left, 130 - 100) << "the script's screen point in the page's coordinates";
  EXPECT_EQ(DialogRect().top, 340 - 80);
  EXPECT_EQ(DialogRect().right - DialogRect().left, 150);
  dialog->Restore();
  ASSERT_EQ(DialogRect().left, 65);

  // Hiding writes the rectangle of the normal state: left 65 and top 55, not the strip's.
  m_lib->GetControl(DialogId())->Show(FALSE);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(plat::Utf8ToWide((m_dir / "config/layout/dialogpos.ini").string()), bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).rfind("[Page\\Movable]\npos=", 0), 0u);

  // The second restore replaces the page and its dialog. The layout still says (20, 30); the saved
  // (65, 55) with the size 200 x 120 must win.
  ASSERT_EQ(m_lib->RestoreFromFile(L"movable.xml", 0), TRUE);
  ASSERT_NE(DialogId(), 0);
  const RECT again = DialogRect();
  EXPECT_EQ(again.left, 65) << "the restored layout puts the dialog where it was";
  EXPECT_EQ(again.top, 55);
  EXPECT_EQ(again.right, 265);
  EXPECT_EQ(again.bottom, 175);
}

// Emptying the layout hides the page, not the dialog, and the control manager forgets the
// dialog before it is released: the rectangle still goes under its full name.
TEST_F(DialogLayoutTest, AShownReserveDialogKeepsItsRectangleWhenTheLayoutIsEmptied) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"movable.xml", 0), TRUE);
  IControl* dialog = m_lib->GetControl(DialogId());
  ASSERT_NE(dialog, nullptr);
  const RECT moved{70, 40, 270, 160};
  // Moved and left showing, so there is no hiding that could have written the file.
  dialog->SetRect(&moved);
  // Restoring again first empties the old layout, which is when the rectangle has to be written,
  // and then makes the new dialog that reads it. The old dialog pointer is not used after this.
  ASSERT_EQ(m_lib->RestoreFromFile(L"movable.xml", 0), TRUE);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(plat::Utf8ToWide((m_dir / "config/layout/dialogpos.ini").string()), bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).rfind("[Page\\Movable]\npos=", 0), 0u);
  const RECT again = DialogRect();
  EXPECT_EQ(again.left, moved.left) << "the restored layout puts the dialog where it was";
  EXPECT_EQ(again.top, moved.top);
  EXPECT_EQ(again.right, moved.right);
  EXPECT_EQ(again.bottom, moved.bottom);
}

TEST_F(DialogLayoutTest, AModalDialogCoversItsParentWithAMaskUntilItEnds) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"movable.xml", 0), TRUE);
  auto* dialog = dynamic_cast<IDialog*>(m_lib->GetControl(DialogId()));
  ASSERT_NE(dialog, nullptr);
  g_timerDialog = dialog;
  // Emptied so that the values compared below come from this loop.
  g_maskSeen = {};
  g_maskLibrary = m_lib;
  g_maskParent = m_lib->FindControlByName(L"Page", 0);
  plat::SetTimer(nullptr, 0, 50, &InspectMask);
  EXPECT_EQ(dialog->DoModal(), 4);
  EXPECT_NE(g_maskSeen.id, 0) << "a mask existed while modal";
  EXPECT_EQ(g_maskSeen.type, kContainerCtrlId);
  EXPECT_EQ(g_maskSeen.visible, 1);
  EXPECT_TRUE(g_maskSeen.name.rfind(L"NoName", 0) == 0 || g_maskSeen.name.empty()) << plat::WideToUtf8(g_maskSeen.name);
  EXPECT_EQ(g_maskSeen.rect.left, 0);
  EXPECT_EQ(g_maskSeen.rect.top, 0);
  EXPECT_EQ(g_maskSeen.rect.right, 400) << "the parent's size";
  EXPECT_EQ(g_maskSeen.rect.bottom, 300);
  // The id seen during the loop must have no control any more, so the mask is destroyed and not
  // merely hidden.
  EXPECT_EQ(m_lib->GetControl(g_maskSeen.id), nullptr) << "EndModal destroyed the mask";
}

// The mask control cannot be made: the dialog keeps no mask id and its loop runs all the same.
TEST_F(DialogLayoutTest, AModalLoopRunsWithoutAMaskWhenNoneCanBeMade) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"movable.xml", 0), TRUE);
  auto* dialog = dynamic_cast<IDialog*>(m_lib->GetControl(DialogId()));
  ASSERT_NE(dialog, nullptr);
  // Refused after the layout has been restored, because the page is a container too and has to be
  // made first.
  m_refusedIds.insert(kContainerCtrlId);
  g_timerDialog = dialog;
  g_maskSeen = {};
  g_maskLibrary = m_lib;
  g_maskParent = m_lib->FindControlByName(L"Page", 0);
  plat::SetTimer(nullptr, 0, 50, &InspectMask);
  EXPECT_EQ(dialog->DoModal(), 4) << "the loop ran to its end";
  EXPECT_EQ(g_maskSeen.id, 0) << "no mask";
  m_refusedIds.clear();
}

// A press on a point the mask makes transparent reaches the control below the dialog through
// the dispatcher; a press on a solid point stays with the dialog.
TEST_F(DialogLayoutTest, APressOnATransparentPointOfTheMaskReachesTheControlBelow) {
  // Goes through the dispatcher's search for the control under the cursor, where the earlier mask
  // tests asked the core directly.
  UseRealImages();
  // 20 x 10, the left half black, stretched over the dialog: its left half is transparent.
  RgbaPixels pixels = FilledPixels(20, 10, 0xFFFFFFFFu);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) std::fill_n(pixels.At(x, y), 3, std::uint8_t{0});
  std::ofstream(m_dir / "mask.png", std::ios::binary) << EncodePng(pixels, true);
  const std::string maskPath = (m_dir / "mask.png").string();
  // "Below" stands before the dialog among the children and fills the whole page, so the dialog
  // lies over it and a press that passes through has a control to land on. Each of the two reports
  // its press under a handler name of its own.
  WriteHostFile("config/layout/masked.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page" ScriptFile="masked.lua">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="400"/>
      <Property Name="Height" Value="300"/>
    </Properties>
    <Children>
      <UIObject Type="Container" Name="Below">
        <Properties>
          <Property Name="Width" Value="400"/>
          <Property Name="Height" Value="300"/>
          <Property Name="Background" Value="COLOR:RGB:0,0,200;"/>
          <Property Name="OnLButtonDown" Value="Below_OnDown"/>
        </Properties>
      </UIObject>
      <UIObject Type="Dialog" Name="Masked">
        <Properties>
          <Property Name="CreateType" Value="winless"/>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="30"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="120"/>
          <Property Name="Visible" Value="true"/>
          <Property Name="TransGrayOpen" Value="1"/>
          <Property Name="TransGrayPath" Value="ONEIMAGE:)xml" +
                                                    maskPath + R"xml(;Stretch"/>
          <Property Name="OnLButtonDown" Value="Masked_OnDown"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
  ASSERT_EQ(m_lib->RestoreFromFile(L"masked.xml", 0), TRUE);
  ASSERT_NE(m_lib->FindControlByName(L"Masked", 0), 0);
  // The page's window lies at (100, 80), the dialog at (20, 30) in it.
  const POINT transparent{100 + 20 + 50, 80 + 30 + 60};
  // The point is (50, 60) in the dialog. Stretched to 200 pixels, one picture column covers 10, so
  // this is column 5, which is black.
  MoveMouse(transparent);
  Mouse(true, transparent);
  Mouse(false, transparent);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Below_OnDown").size(), 1u) << "the press went through";
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Masked_OnDown").size(), 0u);
  const POINT solid{100 + 20 + 150, 80 + 30 + 60};
  // 150 pixels in is column 15, which is white. The count for the control below must stay at 1
  // from the first press.
  MoveMouse(solid);
  Mouse(true, solid);
  Mouse(false, solid);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Below_OnDown").size(), 1u);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Masked_OnDown").size(), 1u) << "the dialog took the press";
}

// A host's hook on a button's click opens a dialog modally; while its loop runs the test, as a
// user would, looks at the frame, drags the dialog's corner and closes it twice.
struct ModalEndToEnd {
  // What the test, the hook and the timer callback share, since the callback gets no data of its
  // own. The pointers are set before the click, the other values are filled inside the modal loop
  // and compared after it.
  DialogLayoutTest* test = nullptr;
  Orvic::IUILib* lib = nullptr;
  IDialog* dialog = nullptr;
  HWND page = nullptr;
  std::uint32_t maskShown = 0;
  std::uint32_t besideMask = 0;
  RECT resized{};
  // -1 until the first close was sent; then 1 when the dialog was still open.
  int openAfterFirstClose = -1;
};
ModalEndToEnd g_endToEnd;

class DialogEndToEndTest : public DialogLayoutTest {
 public:
  // Everything the user does while the dialog is modal.
  void WhileModal() {
    // Called from the timer, so it runs inside the modal loop and pumps messages of its own for
    // the mouse. The results go into g_endToEnd and are compared after the loop has ended.
    ModalEndToEnd& e = g_endToEnd;
    // What the page painted by itself once the click opened the dialog.
    if (const auto frame = SettledPlain(WinControlOf(e.page))) {
      // The first point lies in the page but outside the dialog, which covers (100, 60) to (300,
      // 180), so the mask must show there. The second point lies inside the dialog.
      e.maskShown = Pixel(*frame, 380, 280);
      e.besideMask = Pixel(*frame, 150, 100);
    }
    // The dialog lies at (100, 60) in the page, the page's window at (100, 80): its
    // bottom-right corner zone is 3 pixels in.
    const POINT corner{100 + 100 + 197, 80 + 60 + 117};
    // The press lands 3 pixels inside the bottom-right corner of the 200 x 120 dialog, which is
    // the zone that resizes both sides. The drag goes by 20 and 16.
    MoveMouse(corner);
    Mouse(true, corner);
    MoveMouse(POINT{corner.x + 10, corner.y + 8});
    MoveMouse(POINT{corner.x + 20, corner.y + 16});
    Mouse(false, POINT{corner.x + 20, corner.y + 16});
    e.lib->GetControl(e.lib->FindControlByName(L"Modal", 0))->GetRect(&e.resized, 0);

    LRESULT result = 0;
    IControl* dialog = e.lib->GetControl(e.lib->FindControlByName(L"Modal", 0));
    // The script's answer true keeps the dialog open. The visibility is read before the second
    // close, whose false lets the dialog go and ends the loop.
    DefaultRecordingScriptHost().SetResults("Modal_OnClose", {ScriptValue::Bool(true)});
    dialog->SendMessage(plat::WM_CLOSE, 0, 0, &result);
    e.openAfterFirstClose = dialog->IsVisible();
    DefaultRecordingScriptHost().SetResults("Modal_OnClose", {ScriptValue::Bool(false)});
    dialog->SendMessage(plat::WM_CLOSE, 0, 0, &result);
  }
};

// The shared struct is declared before the class and so holds a pointer to its base. The cast down
// holds because the one test that sets the pointer passes itself, a test of this class.
void RunWhileModal(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  static_cast<DialogEndToEndTest*>(g_endToEnd.test)->WhileModal();
}

// The host's hook: a click on the button opens the dialog modally.
struct OpenOnClick final : IControlEventSink {
  int IsAlive() override { return 1; }
  // Hooks get other events of the button too, so everything but the click is left alone. DoModal
  // is called right inside the event, so the click's handling does not return until the dialog is
  // closed.
  void OnEvent(int, IPropertySet* set) override {
    if (set == nullptr || set->GetInt(Orvic::kSetKeyEventKey, 0) != static_cast<int>(Orvic::kEventKeyButtonClick)) return;
    ++clicks;
    // Set before DoModal, since nothing after that call runs until the loop has ended.
    plat::SetTimer(nullptr, 0, 50, &RunWhileModal);
    answer = g_endToEnd.dialog->DoModal();
  }
  int clicks = 0;
  int answer = -1;
};

TEST_F(DialogEndToEndTest, AClickOpensTheModalDialogThatIsResizedAndClosesOnTheSecondTry) {
  // Replaces the list from the set-up, which has no Button. It must be in place before the layout
  // is restored.
  WriteHostFile("config/name2id.xml",
                "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
                "<UIClass Name='Button' ID='290'/></UIComponentID>");
  // The dialog starts hidden, so its showing is the work of the modal call. The mask is black and
  // the dialog green on a white page, so a pixel tells which of the three lies on top: RGB 0,200,0
  // is read back as 0xFF00C800.
  WriteHostFile("config/layout/modal.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page" ScriptFile="modal.lua">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="400"/>
      <Property Name="Height" Value="300"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="Button" Name="Open">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="80"/>
          <Property Name="Height" Value="30"/>
          <Property Name="Background" Value="COLOR:RGB:200,0,0;"/>
        </Properties>
      </UIObject>
      <UIObject Type="Dialog" Name="Modal">
        <Properties>
          <Property Name="CreateType" Value="winless"/>
          <Property Name="XOffset" Value="100"/>
          <Property Name="YOffset" Value="60"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="120"/>
          <Property Name="Visible" Value="false"/>
          <Property Name="SizeBox" Value="true"/>
          <Property Name="Background" Value="COLOR:RGB:0,200,0;"/>
          <Property Name="ModalMaskBG" Value="COLOR:RGB:0,0,0;"/>
          <Property Name="OnDialogClose" Value="Modal_OnClose"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
  ASSERT_EQ(m_lib->RestoreFromFile(L"modal.xml", 0), TRUE);
  const int button = m_lib->FindControlByName(L"Open", 0);
  ASSERT_NE(button, 0);
  auto* dialog = dynamic_cast<IDialog*>(m_lib->GetControl(m_lib->FindControlByName(L"Modal", 0)));
  ASSERT_NE(dialog, nullptr);
  g_endToEnd = {};
  g_endToEnd.test = this;
  g_endToEnd.lib = m_lib;
  g_endToEnd.dialog = dialog;
  g_endToEnd.page = m_lib->GetControl(m_lib->FindControlByName(L"Page", 0))->GetHostWindow();
  ASSERT_NE(g_endToEnd.page, nullptr);
  // A local of the test: the library keeps its address, so it is taken off at the end, before it
  // goes out of scope.
  OpenOnClick hook;
  ASSERT_NE(m_lib->AddHook(button, &hook), FALSE);

  const POINT onButton{100 + 40, 80 + 25};
  MoveMouse(onButton);
  Mouse(true, onButton);
  // The release makes the click. This call returns after the hook's DoModal has ended, so the
  // results can be compared right below.
  Mouse(false, onButton);

  EXPECT_EQ(hook.clicks, 1);
  EXPECT_EQ(hook.answer, 0) << "the second close ended the loop";
  EXPECT_EQ(g_endToEnd.maskShown, 0xFF000000u) << "the mask covers the page while modal";
  EXPECT_EQ(g_endToEnd.besideMask, 0xFF00C800u) << "the dialog above the mask";
  EXPECT_EQ(g_endToEnd.resized.right - g_endToEnd.resized.left, 220) << "the corner drag widened it";
  EXPECT_EQ(g_endToEnd.resized.bottom - g_endToEnd.resized.top, 136);
  EXPECT_EQ(g_endToEnd.openAfterFirstClose, 1) << "the first close was vetoed";
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Modal_OnClose");
  // One call for each close, the vetoed one and the one that went through. The part of the
  // signature after the > is the single yes-or-no result.
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& call : calls) EXPECT_EQ(call.signature, "oi>b");
  EXPECT_EQ(m_lib->GetControl(m_lib->FindControlByName(L"Modal", 0))->IsVisible(), 0);
  m_lib->RemoveHook(button, &hook);
}

// ShowDialog prepares and undoes as DoModal does: the mask covers the parent while shown.
TEST_F(DialogLayoutTest, ShowDialogMakesTheMaskAndHidingRemovesIt) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"movable.xml", 0), TRUE);
  auto* dialog = dynamic_cast<IDialog*>(m_lib->GetControl(DialogId()));
  ASSERT_NE(dialog, nullptr);
  const int page = m_lib->FindControlByName(L"Page", 0);
  // Finds masks the way InspectMask does: containers that are direct children of the page. The
  // layout has none of its own, which the first check confirms, so whatever turns up later is a
  // mask.
  const auto masks = [&] {
    std::vector<int> found;
    for (int id = 0; id < 64; ++id) {
      IControl* control = m_lib->GetControl(id);
      if (control != nullptr && control->GetTypeID() == kContainerCtrlId && control->GetParent() != nullptr &&
          control->GetParent()->GetControlID() == page)
        found.push_back(id);
    }
    return found;
  };
  ASSERT_TRUE(masks().empty());
  dialog->ShowDialog(TRUE);
  const std::vector<int> shown = masks();
  ASSERT_EQ(shown.size(), 1u) << "one mask while shown";
  RECT rect{};
  m_lib->GetControl(shown.front())->GetRect(&rect, 0);
  EXPECT_EQ(rect.right - rect.left, 400);
  EXPECT_EQ(rect.bottom - rect.top, 300);
  EXPECT_EQ(m_lib->GetControl(DialogId())->IsVisible(), 1);
  // Showing a dialog that is already prepared must not make a second mask; the one undo below
  // would leave such a mask behind.
  dialog->ShowDialog(TRUE);
  EXPECT_EQ(masks().size(), 1u) << "prepared once until undone";
  dialog->ShowDialog(FALSE);
  EXPECT_TRUE(masks().empty()) << "hiding removes the mask";
  EXPECT_EQ(m_lib->GetControl(DialogId())->IsVisible(), 0);
}

}  // namespace
}  // namespace OrvicTest
