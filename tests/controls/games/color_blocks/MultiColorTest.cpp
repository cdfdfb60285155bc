// The colour block picker and its layer: the grid size from the colour grid text (rows first),
// the colour list (dropped, repeated, unreadable entries), drawing cut to the clip with block
// frames, hit testing, colours of a grid that shrank, texts beyond their limits, the block
// click and its hook-only event, IColorBlocks through the picker with the redraw it asks for,
// a picker without a layer, and the painted picker.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/GridListText.h"
#include "controls/games/color_blocks/CTMultiColorCtrl.h"
#include "controls/games/color_blocks/MultiColorKeys.h"
#include "controls/games/color_blocks/MultiColorLayer.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IMultiColor.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/NullScene.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingUIClock.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The grid most tests use: 2 x 3 blocks of 10 x 10, 2 pixels between columns, 4 between rows.
const LayoutProperties kGrid = {{L"MCColorBlocksProperty", L"COLORS:2,3;0,RGB:255,0,0;5,0x00FF00;"},
                                {L"MCColorBlockWidth", L"10"},
                                {L"MCColorBlockHeight", L"10"},
                                {L"MCVerticalGap", L"2"},
                                {L"MCHorizontalGap", L"4"}};
// Colours are 0x00BBGGRR, with red in the low byte, so the text RGB:255,0,0 of block 0 reads back
// as 0x0000FF.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

// Tests the layer on its own, without a picker: the fixture makes it, gives it a scene and a host
// that only stand in, and draws it on a canvas that records each call as text.
class MultiColorLayerTest : public ControlLayoutTest {
 protected:
  void TearDown() override {
    // The layer goes before the base fixture is torn down, while the scene and host it was given
    // still exist. It is null when MakeLayer was not called or failed.
    if (m_layer != nullptr) m_layer->Release(0);
    ControlLayoutTest::TearDown();
  }
  MultiColorLayer* MakeLayer(const LayoutProperties& texts = kGrid) {
    m_layer = dynamic_cast<MultiColorLayer*>(Make<IMultiColorLayerComponent>(kMultiColorLayerId));
    // Load uses m_layer unchecked, so a failed creation has to leave here; the tests assert on the
    // null result.
    if (m_layer == nullptr) return nullptr;
    m_layer->SetOwner(&m_scene, &m_host);
    Load(texts);
    return m_layer;
  }
  // Property texts of class 1052 as a layout converts them, read by the layer; its answer.
  int Load(const LayoutProperties& texts) {
    CPropertySetHolder set;
    m_registry->SelectClass(static_cast<std::int32_t>(kMultiColorCtrlId));
    // A set holds only the texts given, so a second Load changes just those properties and the
    // layer keeps the rest, such as its grid. A text the registry can't convert fails the test
    // under its property name.
    for (const auto& [name, text] : texts) EXPECT_EQ(m_registry->SetPropertyFromText(name, text, set.Get()), 1) << name;
    m_registry->ClearSelection();
    return m_layer->LoadFromPropertySet(set.Get());
  }
  // The layer's draws at (x, y) with the clip (null: everything).
  std::vector<std::string> Drawn(int x = 0, int y = 0, const RECT* clip = nullptr) {
    // Without this, the result would also hold the calls of earlier draws.
    m_canvas.ClearCalls();
    const RECT everything{-1000, -1000, 1000, 1000};
    m_layer->Draw(&m_canvas, x, y, clip != nullptr ? clip : &everything);
    return m_canvas.Calls();
  }
  std::vector<std::pair<int, std::uint32_t>> Colors() {
    std::vector<std::pair<int, std::uint32_t>> out;
    // Reads the colours back by index, so the result is in rising order whatever the order of the
    // list. Indices from 64 up are not looked at; the small grids here stay far below that.
    for (int i = 0; i < 64; ++i) {
      if (m_layer->GetBlockColor(i) != kNoBlockColor) out.emplace_back(i, m_layer->GetBlockColor(i));
    }
    return out;
  }

  RecordingUIClock m_clock;
  NullScene m_scene{&m_clock};
  RecordingElementHost m_host;
  RecordingCanvas m_canvas{0};
  MultiColorLayer* m_layer = nullptr;
};

// ---- The layer ----

TEST_F(MultiColorLayerTest, TheGridTextGivesRowsColumnsSizeAndTheColouredBlocksAreDrawnFramed) {
  ASSERT_NE(MakeLayer(), nullptr);
  EXPECT_EQ(m_layer->GetRows(), 2) << "the text's first number is the row count";
  EXPECT_EQ(m_layer->GetColumns(), 3);
  // There is a gap before every column and row and one after the last, so 3 columns have 4 gaps:
  // 30 + 8 = 38 wide, and 2 rows have 3: 20 + 12 = 32 high.
  EXPECT_EQ(m_layer->GetWidth(), 3 * 10 + 4 * 2);
  EXPECT_EQ(m_layer->GetHeight(), 2 * 10 + 3 * 4);
  EXPECT_EQ(m_layer->GetBorderColor(), kDefaultBlockBorderColor);
  const std::string all = "-1000,-1000,1000,1000";
  // Blocks count along the rows, so block 5 is row 1, column 2: its left is 2 + 2 * (10 + 2) = 26
  // and its top 4 + 1 * (10 + 4) = 18. Each block is filled first and framed after, or the fill
  // would cover the frame.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"FillRect(2,4,12,14,0xff,255)", "FrameRect(2,4,12,14,0xff0000,255," + all + ")",
                                               "FillRect(26,18,36,28,0xff00,255)",
                                               "FrameRect(26,18,36,28,0xff0000,255," + all + ")"}))
      << "blocks 1 to 4 have no colour and are not drawn";

  // Moved by the origin and cut by the clip: only the visible part is filled and framed.
  const RECT clip{5, 6, 30, 20};
  // Block 0 at (2,4,12,14) meets the clip in (5,6,12,14), block 5 at (26,18,36,28) in
  // (26,18,30,20). The frame call gets the cut rectangle too, plus the clip itself.
  EXPECT_EQ(Drawn(0, 0, &clip), (std::vector<std::string>{"FillRect(5,6,12,14,0xff,255)",
                                                          "FrameRect(5,6,12,14,0xff0000,255,5,6,30,20)",
                                                          "FillRect(26,18,30,20,0xff00,255)",
                                                          "FrameRect(26,18,30,20,0xff0000,255,5,6,30,20)"}));
  const RECT outside{100, 100, 120, 120};
  EXPECT_TRUE(Drawn(0, 0, &outside).empty());

  // Without block frames, a new frame colour and the layer's alpha.
  Load({{L"MCColorBlockHasBorder", L"false"}});
  m_layer->SetAlpha(128);
  // The origin is added to each block: 2 + 10 = 12 and 4 + 20 = 24 for block 0. With frames off,
  // one call per block is left.
  EXPECT_EQ(Drawn(10, 20), (std::vector<std::string>{"FillRect(12,24,22,34,0xff,128)", "FillRect(36,38,46,48,0xff00,128)"}));
  Load({{L"MCColorBlockHasBorder", L"true"}, {L"MCColorBlockBorderColor", L"RGB:0,0,0"}});
  // Entry 1 is block 0's frame, after its fill. The alpha of 128 is still there because loading
  // properties did not reset it.
  EXPECT_EQ(Drawn()[1], "FrameRect(2,4,12,14,0x0,128," + all + ")");
  EXPECT_EQ(m_layer->Draw(nullptr, 0, 0, nullptr), 0);
}

TEST_F(MultiColorLayerTest, HitTestingFindsColouredBlocksOnlyWithTheirRightAndBottomEdgesOutside) {
  ASSERT_NE(MakeLayer(), nullptr);
  const struct {
    int x, y, block;
  } cases[] = {{2, 4, 0},   {11, 13, 0}, {12, 4, -1}, {2, 14, -1}, {1, 4, -1}, {14, 4, -1},
               {26, 18, 5}, {35, 27, 5}, {36, 27, -1}, {-5, -5, -1}, {200, 200, -1}};
  // Block 0 covers x 2 to 11 and y 4 to 13, so (11, 13) hits and (12, 4) does not. The point (14,
  // 4) lies in block 1, which has no colour and so counts as a miss.
  for (const auto& c : cases) EXPECT_EQ(m_layer->HitTestBlock(c.x, c.y), c.block) << c.x << "," << c.y;

  // Negative gaps make blocks overlap: the lowest coloured index whose rectangle holds the
  // point wins (blocks of 10 x 10 every 8 pixels from -2: block 1 starts at x 6, block 5 at
  // (14, 6)).
  Load({{L"MCVerticalGap", L"-2"}, {L"MCHorizontalGap", L"-2"}});
  // Block 1 gets a colour so that two coloured blocks overlap: block 0 covers x -2 to 7 and block
  // 1 x 6 to 15. At (7, 3) both hold the point and 0 wins; at (9, 3) only block 1 does. The point
  // (17, 3) is in block 2, which has no colour.
  ASSERT_EQ(m_layer->SetBlockColor(1, kRed), 1);
  const struct {
    int x, y, block;
  } overlapping[] = {{-2, -2, 0}, {5, 5, 0}, {7, 3, 0}, {9, 3, 1}, {17, 3, -1}, {9, 9, -1}, {14, 14, 5}, {13, 13, -1}};
  for (const auto& c : overlapping) EXPECT_EQ(m_layer->HitTestBlock(c.x, c.y), c.block) << c.x << "," << c.y;
}

TEST_F(MultiColorLayerTest, TheColourListDropsOutsideIndicesKeepsTheLastEntryAndReadsBadTokensAsZero) {
  ASSERT_NE(MakeLayer(), nullptr);
  // An index token of 128 characters is still read, as the 3 after 127 zeros shows; one of 129
  // reads as 0 and so colours block 0.
  const std::wstring longIndex(129, L'1');
  const std::wstring longestIndex = std::wstring(127, L'0') + L"3";
  const struct {
    std::wstring list;
    std::vector<std::pair<int, std::uint32_t>> colors;
  } cases[] = {
      {L"6,RGB:1,2,3;1,0x000010;", {{1, 0x10}}},
      {L"2,0x000001;2,0x000002;", {{2, 2}}},
      {L"abc,0x000005;", {{0, 5}}},
      {L"  4  ,0x000006;", {{4, 6}}},
      {longIndex + L",0x000007;", {{0, 7}}},
      {longestIndex + L",0x000008;", {{3, 8}}},
      {L"1,nonsense;", {{1, 0}}},
      {L"-1,0x000009;3,0x00000B;", {{3, 0xB}}},
      {L",,,1,0x00000A;;;", {{1, 0xA}}},
      {L"5", {}},
  };
  // All cases run on the same layer of 6 blocks. Each list replaces the colours of the one before,
  // and the last, an index without a colour, leaves none.
  for (const auto& c : cases) {
    CPropertySetHolder set;
    // The list goes in under its own key rather than as grid text, so the rows and columns stay 2
    // and 3 and only the list reading is tested.
    set->SetString(kPropColorGridList, c.list.c_str());
    m_layer->LoadFromPropertySet(set.Get());
    EXPECT_EQ(Colors(), c.colors) << plat::WideToUtf8(c.list);
    EXPECT_EQ(set->HasString(kPropColorGridList), 0) << "the layer takes the list out of the set";
  }
  // A grid word other than "COLORS" sets nothing; no rows or columns set the numbers only.
  ASSERT_EQ(m_layer->SetBlockColor(5, 0), 1);
  // The word is matched by case: the lower-case text still converts, but neither its 4 x 4 grid
  // nor its list reaches the layer.
  EXPECT_EQ(Load({{L"MCColorBlocksProperty", L"colors:4,4;0,0x0000FF;"}}), 0);
  EXPECT_EQ(m_layer->GetRows(), 2);
  EXPECT_EQ(Colors(), (std::vector<std::pair<int, std::uint32_t>>{{5, 0}}));
  // With 0 rows the two numbers are taken over, but the entry for block 0 is not.
  Load({{L"MCColorBlocksProperty", L"COLORS:0,5;0,0x0000FF;"}});
  EXPECT_EQ(m_layer->GetRows(), 0);
  EXPECT_EQ(m_layer->GetColumns(), 5);
  EXPECT_EQ(m_layer->GetWidth(), 38) << "a grid of no block keeps the size";
  EXPECT_EQ(m_layer->GetHeight(), 32);
  EXPECT_EQ(Colors(), (std::vector<std::pair<int, std::uint32_t>>{{5, 0}})) << "no list: the colours stay";
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(MultiColorLayerTest, BlockColoursAreSetRemovedAndClearedWithinTheGrid) {
  ASSERT_NE(MakeLayer(), nullptr);
  EXPECT_EQ(m_layer->SetBlockColor(-1, 1), 0);
  // The 6 blocks have the indices 0 to 5, so 6 is the first one refused.
  EXPECT_EQ(m_layer->SetBlockColor(6, 1), 0);
  EXPECT_EQ(m_layer->SetBlockColor(3, 0x123456), 1);
  EXPECT_EQ(m_layer->GetBlockColor(3), 0x123456u);
  EXPECT_EQ(m_layer->SetBlockColor(3, 0x654321), 1);
  EXPECT_EQ(m_layer->GetBlockColor(3), 0x654321u);
  EXPECT_EQ(m_layer->RemoveBlockColor(3), 1);
  // The first call took the colour away, so a second finds nothing to remove and answers 0.
  EXPECT_EQ(m_layer->RemoveBlockColor(3), 0);
  EXPECT_EQ(m_layer->GetBlockColor(3), kNoBlockColor);
  EXPECT_EQ(m_layer->ClearBlockColors(), 1);
  EXPECT_EQ(m_layer->GetColorCount(), 0u);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(m_layer->HitTestBlock(2, 4), -1);
  EXPECT_EQ(m_layer->GetWidth(), 38) << "clearing keeps the size";
}

TEST_F(MultiColorLayerTest, ColoursOfBlocksASmallerGridNoLongerHasAreNeitherDrawnNorHitUntilItGrowsAgain) {
  ASSERT_NE(MakeLayer(), nullptr);
  // One row of three and no list: block 5 lies beyond the grid; it would sit at the corner as
  // block 0's twin.
  CPropertySetHolder set;
  // Only the row count is in the set; the 3 columns stay, which makes 3 blocks.
  set->SetInt(kPropColorGridRows, 1);
  m_layer->LoadFromPropertySet(set.Get());
  ASSERT_EQ(m_layer->GetBlockCount(), 3);
  EXPECT_EQ(m_layer->GetBlockColor(5), kGreen) << "the colour is kept";
  // With block 0's colour gone, anything still drawn or hit at the corner could only come from
  // block 5.
  ASSERT_EQ(m_layer->RemoveBlockColor(0), 1);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(m_layer->HitTestBlock(2, 4), -1);
  EXPECT_EQ(m_layer->HitTestBlock(26, 18), -1);
  set->SetInt(kPropColorGridRows, 2);
  m_layer->LoadFromPropertySet(set.Get());
  EXPECT_EQ(m_layer->HitTestBlock(26, 18), 5);
  // Two calls are the fill and the frame of block 5; block 0 does not get its removed colour back
  // when the grid grows.
  EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(MultiColorLayerTest, TextsBeyondTheListBufferAreNotReadAndHugeGridsStayInRange) {
  ASSERT_NE(MakeLayer(), nullptr);
  // 1,023 characters fit the buffer with the terminator; 1,024 do not.
  std::wstring fits = L"1,0x000001;";
  // Padding with semicolons changes the length only, since empty entries are skipped.
  fits += std::wstring(kColorListChars - 1 - fits.size(), L';');
  std::wstring tooLong = L"2,0x000002;";
  tooLong += std::wstring(kColorListChars - tooLong.size(), L';');
  CPropertySetHolder set;
  set->SetString(kPropColorGridList, tooLong.c_str());
  m_layer->LoadFromPropertySet(set.Get());
  // A list that is too long is ignored as a whole: it neither sets block 2 nor clears the colours
  // already there.
  EXPECT_EQ(Colors(), (std::vector<std::pair<int, std::uint32_t>>{{0, kRed}, {5, kGreen}}));
  set->SetString(kPropColorGridList, fits.c_str());
  m_layer->LoadFromPropertySet(set.Get());
  EXPECT_EQ(Colors(), (std::vector<std::pair<int, std::uint32_t>>{{1, 1}}));

  Load({{L"MCColorBlocksProperty", L"COLORS:100000,100000;"}, {L"MCColorBlockWidth", L"100000"},
        {L"MCVerticalGap", L"100000"}});
  // 100,000 x 100,000 is 10,000,000,000 blocks, more than an int holds, so the count stops at
  // INT_MAX and the last valid index is INT_MAX - 1. The width is held at kGridExtent in the same
  // way.
  EXPECT_EQ(m_layer->GetBlockCount(), INT_MAX);
  EXPECT_EQ(m_layer->GetWidth(), kGridExtent);
  EXPECT_EQ(m_layer->SetBlockColor(INT_MAX - 1, 7), 1);
  EXPECT_EQ(m_layer->SetBlockColor(0, 7), 1);
  const RECT clip{0, 0, 100, 100};
  EXPECT_TRUE(Drawn(0, 0, &clip).empty()) << "block 0 starts at 100000";
  // Block 0 starts one gap in from each side, at x 100000 and y 4, so this is its first pixel.
  EXPECT_EQ(m_layer->HitTestBlock(100000, 4), 0);
  EXPECT_EQ(m_layer->HitTestBlock(INT_MAX, INT_MAX), -1);
}

// ---- The picker ----

class MultiColorControlTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    // The script host is shared between tests, so its records are cleared before and after each
    // one; otherwise calls from another test could show up here.
    DefaultRecordingScriptHost().ClearRecords();
    m_root = MakeRoot({{L"Width", L"200"}, {L"Height", L"100"}, {L"Background", L"COLOR:RGB:255,255,255;"}});
    ASSERT_NE(m_root, 0);
    // The hook is told of other events as well, so all but the block click are passed over. A
    // click that carries no index is recorded as -1 and fails the comparison.
    m_hook.onEvent = [this](int, IPropertySet* set) {
      if (set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventColorBlockClick)) return;
      clicks.push_back({set->GetInt(kEventKeyColorBlockIndex, -1),
                        static_cast<std::uint32_t>(set->GetDWord(kEventKeyColorBlockColor, 0))});
    };
  }
  void TearDown() override {
    // The hook is a member of this fixture, so it is taken off the picker before the base class
    // tears the controls down.
    if (m_picker != 0) m_manager->RemoveControlHook(m_picker, &m_hook);
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }
  int MakePicker(const LayoutProperties& more = {}) {
    LayoutProperties texts = {{L"XOffset", L"10"}, {L"YOffset", L"20"}, {L"Width", L"60"}, {L"Height", L"40"}};
    texts.insert(texts.end(), kGrid.begin(), kGrid.end());
    // A test's own texts come last and are therefore set after the common ones.
    texts.insert(texts.end(), more.begin(), more.end());
    m_picker = CreateControl(kMultiColorCtrlId, L"Picker", Control(m_root), texts);
    if (m_picker == 0) return 0;
    LRESULT result = 0;
    // WM_CREATE is sent by hand before the hook is added, so nothing fired during creation lands
    // in the clicks.
    m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, m_picker);
    EXPECT_NE(m_manager->AddControlHook(m_picker, &m_hook, 0), 0);
    return m_picker;
  }
  void Press(int x, int y) {
    LRESULT result = 0;
    // Mouse messages carry x in the low word and y in the high word. The point counts from the
    // picker's own corner, not the window's.
    const LPARAM at = static_cast<LPARAM>((static_cast<unsigned>(y) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
    EXPECT_EQ(m_manager->DispatchControlMessage(plat::WM_LBUTTONDOWN, 0, at, &result, m_picker), 0);
  }
  CTMultiColorCtrl* Ctrl() { return CoreOf<CTMultiColorCtrl>(m_picker); }
  IColorBlocks* Blocks() { return ColorBlocksOf(dynamic_cast<IMultiColor*>(Control(m_picker))); }
  // What the window shows after its clock ran, without asking for a repaint.
  std::optional<plat::headless::LayeredCapture> Shown() {
    Orvic::WinControl* window = WindowOf(m_root);
    if (window == nullptr) return std::nullopt;
    // Only ticks the clock and lets pending work finish. A change the picker did not ask to have
    // redrawn would therefore still show the old picture.
    for (int i = 0; i < 8; ++i) window->OnUIClock();
    m_driver.pump_until_idle();
    return m_driver.layered_capture(window->GetHwnd());
  }

  RecordingControlHook m_hook{"picker"};
  std::vector<std::pair<int, std::uint32_t>> clicks;
  int m_root = 0;
  int m_picker = 0;
};

TEST_F(MultiColorControlTest, APressOnAColouredBlockTellsTheHooksOnlyAndGapsAndUncolouredBlocksFireNothing) {
  ASSERT_NE(MakePicker({{L"HasBorder", L"false"}}), 0);
  ASSERT_EQ(Ctrl()->LayerOffset(), 0);
  // Without the control's frame, points in the picker equal points in the layer. This press and
  // the next are the first and last pixel of block 5, which covers x 26 to 35 and y 18 to 27.
  Press(26, 18);
  Press(35, 27);
  Press(1, 1);     // a gap
  Press(14, 4);    // block 1, no colour
  Press(36, 18);   // right of block 5
  EXPECT_EQ(clicks, (std::vector<std::pair<int, std::uint32_t>>{{5, kGreen}, {5, kGreen}}));
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty()) << "no script function hears the click";

  // Cleared: nothing fires, the layer keeps its size.
  clicks.clear();
  ASSERT_EQ(Blocks()->ClearBlockColors(), 1);
  Press(2, 4);
  Press(26, 18);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(Ctrl()->GetLayer()->GetWidth(), 38);
}

TEST_F(MultiColorControlTest, WithTheFrameTheLayerSitsOnePixelInAndPressesAreMovedWithIt) {
  ASSERT_NE(MakePicker({{L"HasBorder", L"true"}, {L"BorderColor", L"RGB:0,0,0"}}), 0);
  ASSERT_EQ(Ctrl()->LayerOffset(), 1);
  // One pixel is taken off each press before the hit test, so block 0 now answers from (3, 5) to
  // (12, 14), and (2, 4), its corner without the frame, misses.
  const struct {
    int x, y, block;
  } cases[] = {{3, 5, 0}, {2, 4, -1}, {12, 14, 0}, {13, 15, -1}, {27, 19, 5}};
  for (const auto& c : cases) {
    clicks.clear();
    Press(c.x, c.y);
    EXPECT_EQ(clicks.empty() ? -1 : clicks[0].first, c.block) << c.x << "," << c.y;
  }
  // The painted picker: the frame at the control's edge, the blocks one pixel further in.
  const auto shot = Present(WindowOf(m_root));
  ASSERT_TRUE(shot.has_value());
  // Captured pixels are 0xAARRGGBB, the reverse byte order of the block colours. The positions
  // below add the picker's offset (10, 20), one pixel for the frame and the point in the layer.
  EXPECT_EQ(Pixel(*shot, 10, 20), 0xFF000000u) << "the control's frame";
  EXPECT_EQ(Pixel(*shot, 10 + 1 + 2, 20 + 1 + 4), 0xFF0000FFu) << "block 0's own frame is blue";
  EXPECT_EQ(Pixel(*shot, 10 + 1 + 6, 20 + 1 + 8), 0xFFFF0000u) << "block 0 is filled red";
  EXPECT_EQ(Pixel(*shot, 10 + 1 + 30, 20 + 1 + 22), 0xFF00FF00u) << "block 5 is filled green";
  EXPECT_EQ(Pixel(*shot, 10 + 1 + 18, 20 + 1 + 8), 0xFFFFFFFFu) << "block 1 shows the background";

  // Switching the frame off moves the layer to the control's origin.
  CPropertySetHolder set;
  set->SetInt(kPropHasBorder, 0);
  Control(m_picker)->SetProperty(set.Get());
  EXPECT_EQ(Ctrl()->LayerOffset(), 0);
  clicks.clear();
  // The same point missed while the frame was on, so this hit shows that the layer has moved.
  Press(2, 4);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MultiColorControlTest, DrawnDirectlyThePickerDrawsItsFrameAndItsBlocksOnePixelIn) {
  ASSERT_NE(MakePicker({{L"HasBorder", L"true"}, {L"BorderColor", L"RGB:0,0,0"}, {L"MCColorBlockHasBorder", L"false"}}), 0);
  RecordingCanvas canvas(0);
  const RECT everything{0, 0, 400, 300};
  canvas.dirtyRegion.AddRect(&everything);
  Control(m_picker)->Draw(&canvas, 100, 200);
  std::vector<std::string> mine;
  for (const std::string& call : canvas.Calls()) {
    // Keeps fills and frames only, so other canvas calls do not disturb the order checked below.
    if (call.rfind("FillRect(", 0) == 0 || call.rfind("FrameRect(", 0) == 0) mine.push_back(call);
  }
  ASSERT_GE(mine.size(), 3u);
  // Counted from the end, because other fills or frames may come first. Only the start of the
  // frame call is compared, which leaves its alpha and clip open.
  EXPECT_EQ(mine[mine.size() - 3].rfind("FrameRect(100,200,160,240,0x0,", 0), 0u) << mine[mine.size() - 3];
  // The left edge is 100 for the draw position, 1 for the frame and 2 for the gap; the top is 200
  // + 1 + 4. Block 5 follows at 100 + 1 + 26 and 200 + 1 + 18.
  EXPECT_EQ(mine[mine.size() - 2], "FillRect(103,205,113,215,0xff,255)");
  EXPECT_EQ(mine[mine.size() - 1], "FillRect(127,219,137,229,0xff00,255)");
}

TEST_F(MultiColorControlTest, ColourOperationsThroughThePickerAnswerAsTheLayerAndRedrawItAfterAChange) {
  ASSERT_NE(MakePicker({{L"HasBorder", L"false"}}), 0);
  IColorBlocks* blocks = Blocks();
  ASSERT_NE(blocks, nullptr);
  // A first full paint gives the window a picture without block 2, so the later captures can
  // differ only through the redraws the picker asks for.
  ASSERT_TRUE(Present(WindowOf(m_root)).has_value());
  // Block 2 becomes blue: the window shows it on its own.
  EXPECT_EQ(blocks->SetBlockColor(2, 0xFF0000), 1);
  auto shot = Shown();
  ASSERT_TRUE(shot.has_value());
  // Block 2 is at (26, 4) in the layer; 5 more pixels each way reach its middle, clear of its
  // frame.
  EXPECT_EQ(Pixel(*shot, 10 + 26 + 5, 20 + 4 + 5), 0xFF0000FFu) << "blue in 0x00BBGGRR";
  EXPECT_EQ(blocks->GetBlockColor(2), 0xFF0000u);
  EXPECT_EQ(blocks->SetBlockColor(6, 1), 0);
  EXPECT_EQ(blocks->RemoveBlockColor(2), 1);
  shot = Shown();
  EXPECT_EQ(Pixel(*shot, 10 + 26 + 5, 20 + 4 + 5), 0xFFFFFFFFu) << "removed: the background again";
  EXPECT_EQ(blocks->RemoveBlockColor(2), 0);
  EXPECT_EQ(blocks->GetBlockColor(2), kNoBlockColor);
  EXPECT_EQ(blocks->ClearBlockColors(), 1);
  shot = Shown();
  EXPECT_EQ(Pixel(*shot, 10 + 2 + 5, 20 + 4 + 5), 0xFFFFFFFFu);
}

TEST_F(MultiColorControlTest, APickerWithoutALayerAnswersNothingAndTakesPressesSafely) {
  // The refused id makes creating the layer fail while the picker itself is still made. Its colour
  // interface must then answer with the failure values rather than reach for the missing layer.
  m_refusedIds.insert(kMultiColorLayerId);
  ASSERT_NE(MakePicker(), 0);
  EXPECT_EQ(Ctrl()->GetLayer(), nullptr);
  IColorBlocks* blocks = Blocks();
  EXPECT_EQ(blocks->SetBlockColor(0, 1), 0);
  EXPECT_EQ(blocks->RemoveBlockColor(0), 0);
  EXPECT_EQ(blocks->GetBlockColor(0), kNoBlockColor);
  EXPECT_EQ(blocks->ClearBlockColors(), 0);
  // With a layer this point would be in block 0, with or without the control's frame.
  Press(3, 5);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(Present(WindowOf(m_root)).has_value());
}

}  // namespace
}  // namespace OrvicTest
