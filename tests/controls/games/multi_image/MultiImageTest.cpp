// The multi-image selector: the image list (plain and quoted images, skipped and refused
// entries, the three format errors, an entry without ";"), the paint mode, the cell geometry
// with grid lines, gaps and the border offset, the hover frame, the select-change script and
// its tooltip text, the press and leave events, the highest cell that takes hover, the image
// operations, images at their own cells when indices have gaps, and bad input.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/GridListText.h"
#include "controls/games/multi_image/MultiImageCtrl.h"
#include "controls/games/multi_image/MultiImageKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IGridLineElement.h"
#include "orvic/IMultiImage.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingTooltip.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// One event as the hooks hear it: key, cell (-1 none), data (-1 when the set has none).
struct HeardEvent {
  int key = 0;
  int cell = -1;
  int data = -1;
  bool operator==(const HeardEvent&) const = default;
};

// GoogleTest prints a failed comparison through this operator. The key is written in hex, and
// std::dec puts the stream back so that cell and data, where -1 is common, print as decimals.
std::ostream& operator<<(std::ostream& out, const HeardEvent& e) {
  return out << "{0x" << std::hex << e.key << std::dec << "," << e.cell << "," << e.data << "}";
}

// The tooltip's texts and places, in order, as "SetText(<text>)" and "ShowAt(x,y)".
inline std::vector<std::string> TipShown(const RecordingTooltip& tip) {
  std::vector<std::string> shown;
  // Pairs the nth "SetText" call with the nth recorded text, so it advances on SetText alone. A
  // call without a recorded text shows as an empty one instead of reading past the end.
  std::size_t text = 0;
  for (const std::string& call : tip.tipCalls) {
    if (call == "SetText")
      shown.push_back("SetText(" + plat::WideToUtf8(text < tip.texts.size() ? tip.texts[text++] : L"") + ")");
    else if (call.rfind("ShowAt(", 0) == 0)
      shown.push_back(call);
  }
  return shown;
}
// The lists are cleared together because TipShown matches calls to texts by position; clearing
// tipCalls alone would pair later calls with old texts.
inline void ClearTip(RecordingTooltip& tip) {
  tip.tipCalls.clear();
  tip.texts.clear();
  tip.calls.clear();
}

// The event keys as int, the type in which GetInt returns them and HeardEvent stores them.
constexpr int kChange = static_cast<int>(kEventMISelectChange);
constexpr int kImage = static_cast<int>(kEventMISelectImage);
constexpr int kLeave = static_cast<int>(kEventMILeave);

// Puts one selector under a white 200 x 150 root, with a hook that writes the selector's events
// into "events" and a tooltip double as the manager's default tooltip. A test calls MakeSelector
// first, as the helpers below work on m_selector.
class MultiImageTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    // The script host is shared by the tests, so calls left from an earlier one would be counted
    // here; TearDown clears it again.
    DefaultRecordingScriptHost().ClearRecords();
    Logger().Clear();
    m_red = WritePngFile("red.png", FilledPixels(32, 32, 0xFF0000FFu));
    // The strip is opaque green on the left and is turned blue on the right, with alpha left at
    // 255. Drawing more of it than its left 32 x 32 would bring blue into the cell.
    RgbaPixels strip = FilledPixels(64, 32, 0x00FF00FFu);
    for (int y = 0; y < 32; ++y) {
      for (int x = 32; x < 64; ++x) {
        std::uint8_t* p = strip.At(x, y);
        p[0] = 0;
        p[1] = 0;
        p[2] = 255;
      }
    }
    m_strip = WritePngFile("strip.png", strip);
    m_root = MakeRoot({{L"Width", L"200"}, {L"Height", L"150"}, {L"Background", L"COLOR:RGB:255,255,255;"}});
    ASSERT_NE(m_root, 0);
    m_tip.id = m_manager->AddControl(L"Tip", m_root, &m_tip, nullptr);
    m_manager->SetDefaultToolTip(&m_tip);
    m_hook.onEvent = [this](int, IPropertySet* set) {
      // Other events pass through the same hook and are dropped here, so tests can compare the
      // whole list. A missing cell or data key is recorded as -1, which keeps "no data" apart from
      // a data value of 0.
      const int key = set->GetInt(kSetKeyEventKey, 0);
      if (key != kChange && key != kImage && key != kLeave) return;
      events.push_back({key, set->HasInt(kEventKeyMICellIndex) != 0 ? set->GetInt(kEventKeyMICellIndex, 0) : -1,
                        set->HasInt(kEventKeyMICellData) != 0 ? set->GetInt(kEventKeyMICellData, 0) : -1});
      // The text goes into the event's own property set while the event is being handled, which is
      // how a hook offers a tooltip to the selector.
      if (key == kChange && !hookTip.empty()) set->SetString(kEventKeyMITipText, hookTip.c_str());
    };
  }
  void TearDown() override {
    // The hook and the tooltip are members of this fixture, so they are unregistered before the
    // base tears down and before they are destroyed. The zero checks matter because TearDown also
    // runs when SetUp stopped at its assertion or a test made no selector.
    if (m_selector != 0) m_manager->RemoveControlHook(m_selector, &m_hook);
    m_manager->SetDefaultToolTip(nullptr);
    if (m_tip.id != 0) m_manager->RemoveControl(m_tip.id);
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }
  // The list with the two pictures: red in cell 0 (data 7), the strip's green half in cell 1
  // (data 8), its rectangle written in the quoted image text.
  std::wstring TwoImages() {
    // The list gives rows, columns, then entries of index, image and data, each closed by ";". The
    // quotes keep the commas of "?0,0,32,32" from being read as the entry's own separators.
    return L"IMAGES:2,3;0," + m_red + L",7;1,\"" + m_strip + L"?0,0,32,32\",8;";
  }
  // A selector at (10, 10) of 120 x 90: 2 x 3 cells of 32 x 32, gap 2, border offset 4.
  int MakeSelector(const LayoutProperties& more = {}, const std::wstring& images = L"IMAGES:2,3;") {
    LayoutProperties texts = {{L"XOffset", L"10"},      {L"YOffset", L"10"},       {L"Width", L"120"},
                              {L"Height", L"90"},       {L"MIImageWidth", L"32"},  {L"MIImageHeight", L"32"},
                              {L"GridLineWidth", L"2"}, {L"MIBorderOffset", L"4"}, {L"GridColor", L"RGB:0,0,0"},
                              {L"MIImageProperty", images.c_str()},
                              {L"OnMISelectChange", L"Sel_OnChange"},
                              {L"OnMISelectImage", L"Sel_OnImage"}};
    // Extra properties go after the defaults, so that a test can give a name again with another
    // value, as the one with GridLineWidth -32 does.
    texts.insert(texts.end(), more.begin(), more.end());
    m_selector = CreateControl(kMultiImageCtrlId, L"Selector", Control(m_root), texts);
    if (m_selector == 0) return 0;
    LRESULT result = 0;
    m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, m_selector);
    // The hook is added after WM_CREATE, so "events" holds nothing from the control's creation.
    EXPECT_NE(m_manager->AddControlHook(m_selector, &m_hook, 0), 0);
    return m_selector;
  }
  // Coordinates count from the selector's own top left corner, not the root's; the pixel checks
  // add its offset of 10 themselves.
  void Send(UINT message, int x = 0, int y = 0) {
    LRESULT result = 0;
    // Mouse messages carry y in the high 16 bits and x in the low 16: (50, 50) becomes 50 * 65536
    // + 50 = 3276850. The mask keeps a negative x from spilling into y.
    const LPARAM at = static_cast<LPARAM>((static_cast<unsigned>(y) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
    EXPECT_EQ(m_manager->DispatchControlMessage(message, 0, at, &result, m_selector), 0);
  }
  void Move(int x, int y) { Send(plat::WM_MOUSEMOVE, x, y); }
  void Press(int x, int y) { Send(plat::WM_LBUTTONDOWN, x, y); }
  void Leave() { Send(plat::WM_MOUSELEAVE); }
  MultiImageCtrl* Ctrl() { return CoreOf<MultiImageCtrl>(m_selector); }
  IMultiImage* Selector() { return dynamic_cast<IMultiImage*>(Control(m_selector)); }
  // Where the core keeps an element, (-1, -1) when it holds none.
  POINT ElementOffset(IVisualElement* element) {
    ControlElementList list;
    Ctrl()->CopyElementList(&list);
    for (const ControlElementEntry& entry : list) {
      if (entry.element == element) return POINT{entry.x, entry.y};
    }
    // Cells lie at positive offsets, so -1 cannot be mistaken for one; tests use it to show that
    // an element has left the control.
    return POINT{-1, -1};
  }
  // The script calls to a function as (cell, data).
  std::vector<std::pair<int, int>> CallsTo(const std::string& name) {
    std::vector<std::pair<int, int>> out;
    for (const auto& call : DefaultRecordingScriptHost().GetCallsTo(name)) {
      // The size is checked before indexing, so a call with the wrong number of arguments fails
      // the test and is left out instead of being read past its end.
      EXPECT_EQ(call.args.size(), 4u);
      if (call.args.size() == 4) out.emplace_back(static_cast<int>(call.args[2].integer), static_cast<int>(call.args[3].integer));
    }
    return out;
  }
  std::vector<std::wstring> FailureLines() {
    std::vector<std::wstring> lines;
    for (const auto& line : Logger().GetLines()) {
      // Keeps the lines that name the control's class, so log lines from other parts do not
      // disturb the exact comparisons.
      if (line.text.find(L"MultiImageCtrl") != std::wstring::npos) lines.push_back(line.text);
    }
    return lines;
  }
  // Reads an image list as a layout bag would give it.
  void ApplyList(const std::wstring& list) {
    // The set holds the list and nothing else, so sizes, gap and grid keep the values they had.
    CPropertySetHolder set;
    set->SetString(kPropMIImageList, list.c_str());
    Control(m_selector)->SetProperty(set.Get());
  }
  std::vector<std::pair<int, int>> Images() {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < Ctrl()->GetCellCount(); ++i) {
      // Asks for the element and not for the data, because an empty cell also reports data 0.
      // Pairs come out in index order, whatever order the images were added in.
      if (Ctrl()->GetImageElement(i) != nullptr) out.emplace_back(i, Selector()->GetImageData(i));
    }
    return out;
  }

  RecordingTooltip m_tip;
  RecordingControlHook m_hook{"selector"};
  std::vector<HeardEvent> events;
  // While this is empty the hook adds no tooltip text and the script's answer stands alone.
  std::wstring hookTip;
  std::wstring m_red;
  std::wstring m_strip;
  int m_root = 0;
  int m_selector = 0;
};

using ImageList = std::vector<std::pair<int, int>>;

// ---- Images and the list ----

TEST_F(MultiImageTest, TheImageListShowsPlainAndQuotedImagesWithTheirDataAndLeavesTheOtherCellsEmpty) {
  ASSERT_NE(MakeSelector({}, TwoImages()), 0);
  EXPECT_EQ(Ctrl()->GetRows(), 2) << "the text's first number is the row count";
  EXPECT_EQ(Ctrl()->GetColumns(), 3);
  EXPECT_EQ(Images(), (ImageList{{0, 7}, {1, 8}}));
  // An empty cell answers 0 here, the same as an image whose data is 0.
  EXPECT_EQ(Selector()->GetImageData(2), 0);
  EXPECT_EQ(Selector()->FindImageByData(8), 1);
  EXPECT_EQ(Selector()->FindImageByData(9), -1);
  EXPECT_TRUE(FailureLines().empty());

  // Cell 0 at (5, 5) shows red, cell 1 at (39, 5) the strip's green half, cell 2 the background.
  const auto shot = Present(WindowOf(m_root));
  ASSERT_TRUE(shot.has_value());
  // Pixels are in root coordinates: 10 for the selector, 5 for the border offset 4 plus 1, then 16
  // to reach the middle of a 32 pixel image. The next columns start at 5 + 34 = 39 and 39 + 34 =
  // 73. Files are filled as RGBA, while the shot reads as ARGB.
  EXPECT_EQ(Pixel(*shot, 10 + 5 + 16, 10 + 5 + 16), 0xFFFF0000u);
  EXPECT_EQ(Pixel(*shot, 10 + 39 + 1, 10 + 5 + 30), 0xFF00FF00u);
  // Column 30 of the cell would be blue if the whole 64 pixel strip had been squeezed into 32.
  EXPECT_EQ(Pixel(*shot, 10 + 39 + 30, 10 + 5 + 1), 0xFF00FF00u) << "only the rectangle of the strip";
  EXPECT_EQ(Pixel(*shot, 10 + 73 + 16, 10 + 5 + 16), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(*shot, 10 + 5 + 32, 10 + 5 + 16), 0xFF000000u) << "the vertical grid line after column 0";
}

TEST_F(MultiImageTest, ListEntriesAreSkippedRefusedOrEndTheReadingWithTheirFormatLine) {
  ASSERT_NE(MakeSelector(), 0);
  const std::wstring a = m_red;
  // In a 2 x 3 grid, indices -1 and 6 are skipped and reading goes on. A format error ends the
  // reading but keeps the images placed before it. An entry without a closing ";" still gets its
  // image, with data 0 instead of 4. Data "x5" reads as 0 and " 9 " as 9, while an index of "x" or
  // of 129 digits reads as 0.
  const struct {
    std::wstring list;
    ImageList images;
    std::wstring error;  // the line's start; the whole list follows it
  } cases[] = {
      {L"-1," + a + L",1;2," + a + L",3;", {{2, 3}}, L""},
      {L"6," + a + L",1;5," + a + L",2;", {{5, 2}}, L""},
      {L"0," + a, {}, kMIFormatError2},
      {L"0," + a + L",1;1,", {{0, 1}}, kMIFormatError3},
      {L"0," + a + L",1;1,\"" + a + L",2;", {{0, 1}}, kMIFormatError1},
      {L"0," + a + L",4", {{0, 0}}, L""},
      {L"0," + a + L",4;1," + a + L",x5;", {{0, 4}, {1, 0}}, L""},
      {L"x," + a + L", 9 ;", {{0, 9}}, L""},
      {std::wstring(129, L'2') + L"," + a + L",1;", {{0, 1}}, L""},
      {L"no comma here", {}, L""},
  };
  // The cases run on one selector, so they also show that a list replaces the images of the one
  // before: the third case expects none although the second had filled cell 5.
  for (const auto& c : cases) {
    Logger().Clear();
    ApplyList(c.list);
    EXPECT_EQ(Images(), c.images) << plat::WideToUtf8(c.list);
    const std::vector<std::wstring> expected =
        c.error.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.error + c.list};
    EXPECT_EQ(FailureLines(), expected) << plat::WideToUtf8(c.list);
  }
  // An image list beyond 1,024 characters is not read: the images stay.
  std::wstring longest = L"3," + a + L",6;";
  // Pads the list with ";" to exactly kMIImageListChars characters; the empty entries this makes
  // add no image and no error.
  longest += std::wstring(kMIImageListChars - longest.size(), L';');
  ApplyList(longest);
  EXPECT_EQ(Images(), (ImageList{{3, 6}}));
  ApplyList(longest + L";");
  EXPECT_EQ(Images(), (ImageList{{3, 6}}));
}

TEST_F(MultiImageTest, ThePaintModeGoesByTheFirstLetterCaseSensitively) {
  ASSERT_NE(MakeSelector(), 0);
  const struct {
    std::wstring text;
    int mode;
  } cases[] = {{L"Center", 3}, {L"center", 2}, {L"Tile", 1}, {L"Stretch", 2}, {L"T", 1}, {L"xyz", 2}, {L"", 2}};
  for (const auto& c : cases) {
    CPropertySetHolder set;
    // Each case starts from mode 1, so a result of 2 shows that the text was read and changed the
    // mode, even for the empty text.
    set->SetString(kPropMIPaintMode, L"Tile");
    Control(m_selector)->SetProperty(set.Get());
    set->SetString(kPropMIPaintMode, c.text.c_str());
    Control(m_selector)->SetProperty(set.Get());
    EXPECT_EQ(Ctrl()->GetPaintMode(), c.mode) << plat::WideToUtf8(c.text);
  }
  // Over 260 characters: not read.
  CPropertySetHolder set;
  // One character over the limit. Had it been read, its "C" would have given 3, but the 2 from the
  // last case stays. The text below is one shorter, exactly at the limit, and is read.
  set->SetString(kPropMIPaintMode, (L"C" + std::wstring(kMIPaintModeChars, L'x')).c_str());
  Control(m_selector)->SetProperty(set.Get());
  EXPECT_EQ(Ctrl()->GetPaintMode(), 2);
  set->SetString(kPropMIPaintMode, (L"C" + std::wstring(kMIPaintModeChars - 1, L'x')).c_str());
  Control(m_selector)->SetProperty(set.Get());
  EXPECT_EQ(Ctrl()->GetPaintMode(), 3);
}

// ---- Geometry ----

TEST_F(MultiImageTest, CellsGapsGridLinesAndTheHoverFrameFollowTheImageSizeTheGapAndTheBorderOffset) {
  ASSERT_NE(MakeSelector(), 0);
  POINT cell{};
  // With 3 columns, index 4 is row 1, column 1. The step from cell to cell is 32 + 2 = 34, so both
  // coordinates are 4 + 1 + 34 = 39.
  ASSERT_TRUE(Ctrl()->GetCellPos(4, &cell));
  EXPECT_EQ(cell.x, 39);
  EXPECT_EQ(cell.y, 39);
  EXPECT_FALSE(Ctrl()->GetCellPos(6, &cell));
  // Hits count from the border offset 4 in steps of 34, so a gap belongs to the cell before it:
  // (37 - 4) / 34 = 0, but (38 - 4) / 34 = 1 in both directions, which is cell 4. On the right,
  // (105 - 4) / 34 = 2 is the last column, and 106 gives 3, outside the grid.
  const struct {
    int x, y, index;
  } points[] = {{37, 37, 0}, {38, 38, 4}, {4, 4, 0}, {3, 4, -1}, {4, 3, -1}, {105, 4, 2}, {106, 4, -1}, {4, 71, 3}, {4, 72, -1}};
  for (const auto& p : points) EXPECT_EQ(Ctrl()->GetIndexAt(p.x, p.y), p.index) << p.x << "," << p.y;

  IGridLineElement* grid = Ctrl()->GetGrid();
  ASSERT_NE(grid, nullptr);
  // Lines lie between cells, so 2 rows have one line and 3 columns have two, at 32 and 32 + 34 =
  // 66. Asking for a line beyond the last gives -1.
  EXPECT_EQ(grid->GetLinePosition(0, kGridLineRow), 32);
  EXPECT_EQ(grid->GetLinePosition(1, kGridLineRow), -1);
  EXPECT_EQ(grid->GetLinePosition(0, kGridLineColumn), 32);
  EXPECT_EQ(grid->GetLinePosition(1, kGridLineColumn), 66);
  // The grid loses the border offset and one pixel on both sides: 2 * (4 + 1) = 10.
  EXPECT_EQ(grid->GetWidth(), 120 - 10);
  EXPECT_EQ(grid->GetHeight(), 90 - 10);

  IBorderRect* frame = Ctrl()->GetHoverFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->IsShown(), 0) << "hidden until a cell is hovered";
  Move(50, 50);
  EXPECT_EQ(Ctrl()->GetHoverIndex(), 4);
  // The frame lies one pixel inside the cell's image: it starts at 39 + 1 = 40 and measures 32 - 2
  // = 30.
  EXPECT_EQ(Ctrl()->GetHoverFramePos().x, 40);
  EXPECT_EQ(Ctrl()->GetHoverFramePos().y, 40);
  EXPECT_EQ(frame->GetWidth(), 30);
  EXPECT_EQ(frame->GetHeight(), 30);
  EXPECT_EQ(frame->IsShown(), 1);

  // A new cell size without a list: the images keep their size.
  ASSERT_EQ(Selector()->SetImage(1, m_red.c_str(), 1), 1);
  CPropertySetHolder set;
  set->SetInt(kPropMIImageWidth, 20);
  set->SetInt(kPropMIImageHeight, 20);
  Control(m_selector)->SetProperty(set.Get());
  EXPECT_EQ(Ctrl()->GetImageElement(1)->GetWidth(), 32);
  // The step is now 20 + 2 = 22, so x = 26 is the first pixel of column 1, although the image
  // there is still 32 wide.
  EXPECT_EQ(Ctrl()->GetIndexAt(4 + 22, 4), 1);
  EXPECT_EQ(ElementOffset(Ctrl()->GetImageElement(1)).x, 4 + 1 + 22) << "the image moved to its cell";
}

TEST_F(MultiImageTest, AGapThatLeavesNoCellHitsNothingAndHugeGridsStayInRange) {
  // A gap of -32 with 32 pixel images makes the step from cell to cell 0, which cannot be divided
  // by. Hit testing has to answer -1 before it gets that far, and moves and presses then fire
  // nothing.
  ASSERT_NE(MakeSelector({{L"GridLineWidth", L"-32"}}), 0);
  for (POINT p : {POINT{4, 4}, POINT{50, 50}, POINT{1000, 1000}}) EXPECT_EQ(Ctrl()->GetIndexAt(p.x, p.y), -1);
  Move(50, 50);
  Press(50, 50);
  EXPECT_TRUE(events.empty());

  CPropertySetHolder set;
  set->SetInt(kPropMIGridRows, 100000);
  set->SetInt(kPropMIGridColumns, 100000);
  set->SetInt(kPropMIImageWidth, INT_MAX);
  set->SetInt(kPropMIBorderOffset, INT_MAX);
  set->SetInt(kPropGridLineWidth, INT_MAX);
  Control(m_selector)->SetProperty(set.Get());
  // 100,000 x 100,000 cells would be 10,000,000,000, more than an int holds, so the count stops at
  // INT_MAX. The position of the last cell is likewise held at kGridExtent instead of overflowing.
  EXPECT_EQ(Ctrl()->GetCellCount(), INT_MAX);
  POINT cell{};
  EXPECT_TRUE(Ctrl()->GetCellPos(INT_MAX - 1, &cell));
  EXPECT_EQ(cell.x, kGridExtent);
  // The border offset is INT_MAX, so a point one pixel to its left is outside the cells, and the
  // corner itself is cell 0.
  EXPECT_EQ(Ctrl()->GetIndexAt(INT_MAX - 1, INT_MAX), -1);
  EXPECT_EQ(Ctrl()->GetIndexAt(INT_MAX, INT_MAX), 0);
  EXPECT_TRUE(Present(WindowOf(m_root)).has_value());
}

// ---- Hover, press and leave ----

TEST_F(MultiImageTest, EnteringACellAsksTheScriptOnceAndShowsItsTextBesideThePointer) {
  // The text holds a character of several UTF-8 bytes, which has to survive the way from the
  // script to the tooltip's wide text and back through TipShown.
  DefaultRecordingScriptHost().SetResults("Sel_OnChange", {ScriptValue::Text("Cell \xE2\x98\x85 tip")});
  ASSERT_NE(MakeSelector({}, TwoImages()), 0);
  Move(10, 10);
  // Both points lie in cell 0, so the second move must neither call the script nor fire the event
  // again.
  Move(20, 30);
  EXPECT_EQ(CallsTo("Sel_OnChange"), (std::vector<std::pair<int, int>>{{0, 7}}));
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Sel_OnChange")[0].signature, "oiii>s");
  EXPECT_EQ(events, (std::vector<HeardEvent>{{kChange, 0, 7}}));
  EXPECT_EQ(TipShown(m_tip), (std::vector<std::string>{"SetText(Cell \xE2\x98\x85 tip)", "ShowAt(-9999,-9999)"}));

  // An empty cell: no data key, the script gets 0.
  Move(80, 10);
  // The hook's set lacks the data key, recorded as -1, while the script's argument list has a
  // fixed length and gets 0 in its place.
  EXPECT_EQ(events.back(), (HeardEvent{kChange, 2, -1}));
  EXPECT_EQ(CallsTo("Sel_OnChange").back(), std::make_pair(2, 0));

  // Leaving: the hooks hear it (no script), the frame and the tooltip go; coming back asks again.
  ClearTip(m_tip);
  Leave();
  EXPECT_EQ(events.back(), (HeardEvent{kLeave, -1, -1}));
  EXPECT_EQ(Ctrl()->GetHoverIndex(), -1);
  EXPECT_EQ(Ctrl()->GetHoverFrame()->IsShown(), 0);
  EXPECT_EQ(m_tip.calls, (std::vector<std::string>{"Show(0)"}));
  EXPECT_TRUE(TipShown(m_tip).empty());
  // Two script calls so far, for entering cells 0 and 2; leaving added none.
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallNames().size(), 2u);
  // The same cell as before, but leaving set the hover index back to -1, so this counts as
  // entering it anew.
  Move(80, 10);
  EXPECT_EQ(CallsTo("Sel_OnChange").size(), 3u);

  // The mouse resting (hover): the cell under the cursor's position counts.
  RECT screen{};
  Control(m_selector)->GetRect(&screen, TRUE);
  // The hover message below carries (0, 0), which is outside the cells. Only the cursor's screen
  // position can lead to cell 4.
  plat::SetCursorPos(screen.left + 50, screen.top + 50);
  Send(plat::WM_MOUSEHOVER);
  EXPECT_EQ(Ctrl()->GetHoverIndex(), 4);
  EXPECT_EQ(CallsTo("Sel_OnChange").back(), std::make_pair(4, 0));

  // Outside every cell the tooltip hides and the hover stays.
  ClearTip(m_tip);
  // (2, 2) lies inside the border offset of 4. Unlike a leave message, it hides the tooltip but
  // keeps the hover index.
  Move(2, 2);
  EXPECT_EQ(m_tip.calls, (std::vector<std::string>{"Show(0)"}));
  EXPECT_TRUE(TipShown(m_tip).empty());
  EXPECT_EQ(Ctrl()->GetHoverIndex(), 4);
}

TEST_F(MultiImageTest, AnEmptyScriptTextShowsNothingAndAHooksTextStandsInForIt) {
  DefaultRecordingScriptHost().SetResults("Sel_OnChange", {ScriptValue::Text("")});
  ASSERT_NE(MakeSelector(), 0);
  Move(10, 10);
  EXPECT_EQ(CallsTo("Sel_OnChange").size(), 1u);
  // The script was asked, but an empty answer causes neither a SetText nor a ShowAt.
  EXPECT_TRUE(TipShown(m_tip).empty());
  hookTip = L"from the hook";
  // The pointer has to enter another cell, here 1, because the script and the hooks are not asked
  // again within the same one.
  Move(45, 10);
  EXPECT_EQ(TipShown(m_tip), (std::vector<std::string>{"SetText(from the hook)", "ShowAt(-9999,-9999)"}));
}

TEST_F(MultiImageTest, CellsAboveTheHighestSelectableTakeNoHoverButStillTakePresses) {
  ASSERT_NE(MakeSelector({{L"MIMaxSelectIndex", L"2"}}, TwoImages()), 0);
  Move(80, 10);  // cell 2
  EXPECT_EQ(Ctrl()->GetHoverFrame()->IsShown(), 1);
  Move(10, 45);  // cell 3
  // The hover index still follows the pointer to cell 3; what stops above the limit is the frame,
  // the script call and the change event.
  EXPECT_EQ(Ctrl()->GetHoverIndex(), 3);
  EXPECT_EQ(Ctrl()->GetHoverFrame()->IsShown(), 0);
  EXPECT_EQ(CallsTo("Sel_OnChange").size(), 1u);
  Press(10, 45);
  Press(20, 20);
  EXPECT_EQ(CallsTo("Sel_OnImage"), (std::vector<std::pair<int, int>>{{3, 0}, {0, 7}}));
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Sel_OnImage")[0].signature, "oiii");
  // Pressing cell 0 without moving there first adds no change event, as presses report on their
  // own.
  EXPECT_EQ(events, (std::vector<HeardEvent>{{kChange, 2, -1}, {kImage, 3, -1}, {kImage, 0, 7}}));
  Press(2, 2);
  EXPECT_EQ(events.size(), 3u) << "a press outside the cells fires nothing";
}

TEST_F(MultiImageTest, WithoutAHoverFrameMovesFireNothingButPressesDo) {
  // The id has to be refused before the selector is created, so that it is built without its
  // frame; creation still succeeds.
  m_refusedIds.insert(kBorderRectId);
  ASSERT_NE(MakeSelector({}, TwoImages()), 0);
  EXPECT_EQ(Ctrl()->GetHoverFrame(), nullptr);
  Move(10, 10);
  Press(10, 10);
  EXPECT_EQ(events, (std::vector<HeardEvent>{{kImage, 0, 7}}));
  EXPECT_TRUE(Present(WindowOf(m_root)).has_value());
}

// ---- Operations ----

TEST_F(MultiImageTest, TheImageOperationsSetAppendFindAndRemoveImagesAtTheirOwnCells) {
  ASSERT_NE(MakeSelector(), 0);
  IMultiImage* s = Selector();
  const wchar_t* red = m_red.c_str();
  // Appending uses the number of images as the index, so these two go to cells 0 and 1.
  EXPECT_EQ(s->AppendImage(red, 10), 1);
  EXPECT_EQ(s->AppendImage(red, 11), 1);
  EXPECT_EQ(s->SetImage(4, red, 14), 1);
  // Refused inputs: 6 is one past the last cell, -2 is negative, and the last call has no path.
  // Images() below shows that they changed nothing.
  EXPECT_EQ(s->SetImage(6, red, 1), 0);
  EXPECT_EQ(s->SetImage(-2, red, 1), 0);
  EXPECT_EQ(s->SetImage(3, nullptr, 1), 0);
  EXPECT_EQ(Images(), (ImageList{{0, 10}, {1, 11}, {4, 14}}));
  // Each image sits at its own cell, in the scene and when drawn, whatever the gaps.
  EXPECT_EQ(ElementOffset(Ctrl()->GetImageElement(4)).x, 39);
  EXPECT_EQ(ElementOffset(Ctrl()->GetImageElement(4)).y, 39);
  const auto shot = Present(WindowOf(m_root));
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(Pixel(*shot, 10 + 39 + 16, 10 + 39 + 16), 0xFFFF0000u);
  EXPECT_EQ(Pixel(*shot, 10 + 73 + 16, 10 + 5 + 16), 0xFFFFFFFFu) << "cell 2 stays empty";

  EXPECT_EQ(s->SetImageData(4, 40), 1);
  EXPECT_EQ(s->SetImageData(3, 1), 0);
  EXPECT_EQ(s->GetImageData(4), 40);
  EXPECT_EQ(s->FindImageByData(40), 4);
  // RemoveImage returns 0 both for a cell with an image and for the cell it has just emptied, so
  // the check that it worked is the image list.
  EXPECT_EQ(s->RemoveImage(0), 0);
  EXPECT_EQ(s->RemoveImage(0), 0);
  EXPECT_EQ(Images(), (ImageList{{1, 11}, {4, 40}}));
  // The next index is the number of images (2); an image already there is replaced.
  EXPECT_EQ(s->AppendImage(red, 12), 1);
  // Three images now give index 3. Cell 0 was emptied above but is not filled again, since the
  // count and not the first free cell decides.
  EXPECT_EQ(s->AppendImage(red, 13), 1);
  EXPECT_EQ(Images(), (ImageList{{1, 11}, {2, 12}, {3, 13}, {4, 40}}));
  EXPECT_EQ(s->SetImage(2, red, 22), 1);
  EXPECT_EQ(Images(), (ImageList{{1, 11}, {2, 22}, {3, 13}, {4, 40}}));
  // Kept for its address only: ElementOffset compares pointers and never reads through this one,
  // which matters once the image has been removed. The const_cast just fits the helper's
  // parameter.
  const IVisualElement* removed = Ctrl()->GetImageElement(3);
  s->RemoveAllImages();
  EXPECT_TRUE(Images().empty());
  EXPECT_EQ(ElementOffset(const_cast<IVisualElement*>(removed)).x, -1) << "the images left the control's elements";
  // The border is still in the list, so removing the images did not empty the control's other
  // elements.
  EXPECT_NE(ElementOffset(Ctrl()->GetBorder()).x, -1);

  // A full grid has no next index.
  for (int i = 0; i < 6; ++i) ASSERT_EQ(s->AppendImage(red, i), 1);
  // Six images would give index 6, but the last cell is 5.
  EXPECT_EQ(s->AppendImage(red, 6), 0);
}

TEST_F(MultiImageTest, AFailedImageElementLeavesTheImagesAsTheyWere) {
  ASSERT_NE(MakeSelector(), 0);
  ASSERT_EQ(Selector()->SetImage(3, m_red.c_str(), 5), 1);
  // Refused only now, after cell 3 has its element, so that new elements fail while the existing
  // one can still be loaded again.
  m_refusedIds.insert(kImageHostId);
  EXPECT_EQ(Selector()->SetImage(2, m_red.c_str(), 6), 0);
  EXPECT_EQ(Selector()->AppendImage(m_red.c_str(), 7), 0) << "cell 1 would need a new element";
  EXPECT_EQ(Selector()->SetImage(3, m_red.c_str(), 9), 1) << "the cell's own element is reused";
  // The failed calls left no half-made cell behind, and cell 3 carries the new data.
  EXPECT_EQ(Images(), (ImageList{{3, 9}}));
}

}  // namespace
}  // namespace OrvicTest
