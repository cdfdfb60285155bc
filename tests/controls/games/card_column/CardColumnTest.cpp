// The card column control: placing its layer by the nine alignments, hover, clicks and their
// hook-only events in each mode, whole-column selection, the right-button drag and its abort,
// the forwarding operations with their redraws, a column without a layer, messages before the
// control has its services, and four card columns restored from a layout by the UI library.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/card_column/CTCardColumnCtrl.h"
#include "controls/games/card_column/CardColumnLayer.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/ICardColumn.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/CanvasModuleTarget.h"
#include "support/DebugCapture.h"
#include "support/GifStrip.h"
#include "support/ProductModuleSetup.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingCursorFactory.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// (event, column, item, value) of a card column event.
using ColumnEvent = std::array<int, 4>;

// Packs a point the way a mouse message's LPARAM carries it: y in the high word, x in the low
// word. Masking x keeps a negative x from spilling ones into y. POINT{10, 20} gives 20 * 65536 +
// 10 = 1310730.
LPARAM ColumnPoint(POINT point) {
  return static_cast<LPARAM>((static_cast<unsigned>(point.y) << 16) | (static_cast<unsigned>(point.x) & 0xFFFF));
}

// The pixel expected where frame n of the strip shows: its frame colour with full alpha. A face-up
// card of value n shows frame n and a face-down card shows frame 0, so the tests read a card's
// value or its back from a single pixel.
std::uint32_t ColumnCardPixel(int n) { return 0xFF000000u | FrameCodeColor(n); }

// Only the value of a record is set; its other two fields stay 0. The values go through an 8-bit
// cast, so they have to fit into -128 to 127.
std::vector<CardColumnRecord> ColumnRecords(std::initializer_list<int> values) {
  std::vector<CardColumnRecord> cards;
  for (int v : values) cards.push_back(CardColumnRecord{static_cast<std::int8_t>(v), 0, 0});
  return cards;
}

// The hand most tests use: [1], [2 2 2] locked, [3 3], 98 x 96 with 30 x 40 cards; with the
// columns at the bottom the columns' corners are (2, 56), (34, 0), (66, 28).
const OrvicTest::LayoutProperties kColumnHand = {{L"Mode", L"Hand"},   {L"FoldDelta", L"28"}, {L"ColDelta", L"2"},
                                                 {L"Align", L"LeftBottom"}, {L"Content", L"1,2,2,2,3,3"}};

// Drives one card column at a time through the control manager and records what leaves it: hook
// events in events, cursor requests in m_cursors. MakeColumn comes first, since the helpers read
// m_column, and Hover and Values also dereference the layer unchecked, so they need a column that
// has one.
class CardColumnTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    // The route is copied after UseRealImageModules, so that whatever that call installed is kept,
    // and before it is replaced below. The new route falls back to this copy; calling m_extraRoute
    // there instead would make it call itself without end.
    const auto images = m_extraRoute;
    m_extraRoute = [this, images](std::uint32_t id) -> IComponent* {
      // m_systemCursors is read when the factory is asked for, not here, so a test can still
      // switch to the product's cursors after SetUp as long as it does so before making its
      // controls.
      if (id == kCursorFactoryId && !m_systemCursors) return &m_cursors;
      return images(id);
    };
    const std::filesystem::path path = m_dir / "column_cards.gif";
    // A strip of 21 frames, each 30 x 40. The sizes and pixel positions in the tests below are
    // worked out from this card size.
    const std::string bytes = EncodeFrameCodedStrip(30, 40, 21);
    ASSERT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(path.string()), bytes.data(), bytes.size()));
    m_strip = plat::Utf8ToWide(path.string());
    // Keeps only the two card column events and drops the rest that reach the hook. A value the
    // event lacks reads as 0, which differs from the -1 that stands for no card.
    m_hook.onEvent = [this](int, IPropertySet* set) {
      const int key = set->GetInt(kSetKeyEventKey, 0);
      if (key != static_cast<int>(kEventCardColumnClick) && key != static_cast<int>(kEventCardColumnHover)) return;
      events.push_back({key, set->GetInt(kEventKeyColumnIndex, 0), set->GetInt(kEventKeyItemIndex, 0),
                        set->GetInt(kEventKeyCardValue, 0)});
    };
    // The script host is shared between tests, so calls recorded by an earlier one have to go
    // before a test may expect an empty list.
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    // Trace masks belong to the loaded factory and would outlast the test that set them. Clearing
    // them for both classes keeps later tests from tracing.
    for (std::uint32_t id : {kCardColumnCtrlId, kCardColumnLayerId}) FindLoadedFactory()->SetTraceMasks(id, 0, 0);
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }

  // A card column of width x height at the top-left corner of a 300 x 200 window, made from
  // the texts given with the card strip, its creation message, a first paint and the hook; it
  // replaces the one made before.
  int MakeColumn(const Properties& more, int width = 200, int height = 100) {
    // The window is made on the first call and reused, so a test may call this several times. An
    // answer of 0 means that the window or the column could not be made.
    if (m_root == 0) m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"200"}});
    if (m_root == 0) return 0;
    // One column at a time: a new one replaces the last.
    if (m_column != 0) {
      // The hook goes while its control still exists. The id is then taken out of m_made, the
      // fixture's list of controls, as this one is already removed; it has to be in that list,
      // because erase must not be given the end iterator.
      m_manager->RemoveControlHook(m_column, &m_hook);
      m_manager->RemoveControl(m_column);
      m_made.erase(std::find(m_made.begin(), m_made.end(), m_column));
      m_column = 0;
    }
    const std::wstring w = std::to_wstring(width);
    const std::wstring h = std::to_wstring(height);
    Properties texts = {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", w.c_str()}, {L"Height", h.c_str()},
                        {L"CardImage", m_strip.c_str()}};
    texts.insert(texts.end(), more.begin(), more.end());
    m_column = CreateControl(kCardColumnCtrlId, L"Column", Control(m_root), texts);
    if (m_column == 0) return 0;
    // The creation message is sent by hand and the first paint done before the hook is added, so
    // nothing fired during setup reaches the hook. The lists are then emptied, and a test starts
    // with only what it causes itself.
    Send(plat::WM_CREATE);
    EXPECT_TRUE(Paint().has_value());
    EXPECT_NE(m_manager->AddControlHook(m_column, &m_hook, 0), 0);
    m_cursors.custom.clear();
    m_cursors.standard.clear();
    events.clear();
    return m_column;
  }
  // Goes through the manager's dispatcher rather than calling the control, with a zero WPARAM. The
  // check is on the dispatcher's own answer; the LRESULT is not looked at.
  void Send(UINT message, POINT point = {}) {
    LRESULT result = 0;
    EXPECT_EQ(m_manager->DispatchControlMessage(message, 0, ColumnPoint(point), &result, m_column), 0)
        << "the card column answers every message with 0";
  }
  // Control points of a point given in layer coordinates.
  POINT AtLayer(int x, int y) {
    // The offset is read anew on each call, so the points stay right after an alignment or size
    // change. With kColumnHand in 200 x 100 the layer sits at (0, 4), and layer point (10, 70)
    // becomes control point (10, 74).
    const POINT offset = Ctrl()->GetLayerPos();
    return POINT{offset.x + x, offset.y + y};
  }
  void MoveToLayer(int x, int y) { Send(plat::WM_MOUSEMOVE, AtLayer(x, y)); }
  void PressAtLayer(int x, int y) { Send(plat::WM_LBUTTONDOWN, AtLayer(x, y)); }
  // Puts the platform's mouse over a layer point.
  void CursorAtLayer(int x, int y) {
    // Needed where the control looks up the mouse itself instead of taking a point from a message.
    // TRUE asks for the rectangle in screen coordinates, which SetCursorPos works in.
    RECT screen{};
    Column()->GetRect(&screen, TRUE);
    const POINT at = AtLayer(x, y);
    plat::SetCursorPos(screen.left + at.x, screen.top + at.y);
  }
  ICardColumn* Column() { return dynamic_cast<ICardColumn*>(Control(m_column)); }
  CTCardColumnCtrl* Ctrl() { return dynamic_cast<CTCardColumnCtrl*>(Control(m_column)); }
  // Null when there is no control of this kind or when its layer is missing or of another class.
  CardColumnLayer* Layer() { return Ctrl() != nullptr ? dynamic_cast<CardColumnLayer*>(Ctrl()->GetLayer()) : nullptr; }
  // (column, item) under the pointer as the layer keeps it; (-1, -1) means that nothing is
  // hovered.
  std::pair<int, int> Hover() { return {Layer()->GetHoverColumn(), Layer()->GetHoverItem()}; }
  std::vector<std::vector<int>> Values() {
    std::vector<std::vector<int>> out;
    for (const CardColumn& column : Layer()->GetColumns()) {
      out.emplace_back();
      // Only the first count entries of a column hold cards, so the loop is bounded by count and
      // not by the size of the array.
      for (int i = 0; i < column.count; ++i) out.back().push_back(column.cards[i].value);
    }
    return out;
  }
  // A channel's trace lines without their prefix.
  static std::vector<std::wstring> Traced(const DebugCapture& debug, std::uint32_t channel) {
    // The marker is built from the class id, which separates the control's lines from those of its
    // layer. Lines without it are skipped, one trailing newline is cut, and the order of the
    // remaining lines is kept.
    const std::wstring marker = L"[M" + std::to_wstring(channel) + L"][Trace]";
    std::vector<std::wstring> texts;
    for (std::wstring line : debug.lines()) {
      const std::size_t at = line.find(marker);
      if (at == std::wstring::npos) continue;
      line = line.substr(at + marker.size());
      if (!line.empty() && line.back() == L'\n') line.pop_back();
      texts.push_back(line);
    }
    return texts;
  }
  std::optional<plat::headless::LayeredCapture> Paint() { return Present(WindowOf(m_root)); }
  static HCURSOR SizeAllCursor() { return plat::LoadCursorW(nullptr, plat::IDC_SIZEALL); }

  // The product's cursor factory instead of the recording one: the platform shows its cursors.
  bool m_systemCursors = false;
  RecordingCursorFactory m_cursors;
  RecordingControlHook m_hook{"column"};
  std::vector<ColumnEvent> events;
  std::wstring m_strip;
  // Ids in the control manager, with 0 for not made yet. MakeColumn relies on that to tell a first
  // call from a replacement.
  int m_root = 0;
  int m_column = 0;
};

constexpr int kClick = static_cast<int>(kEventCardColumnClick);
constexpr int kHover = static_cast<int>(kEventCardColumnHover);

// ---- Placement ----

TEST_F(CardColumnTest, TheNineAlignmentsPlaceTheLayerAndDrawPutsItThere) {
  ASSERT_NE(MakeColumn({{L"Mode", L"Hand"}, {L"FoldDelta", L"28"}, {L"ColDelta", L"2"}, {L"Content", L"1,2,2,2,3,3"}}), 0);
  // Three columns of 30 with gaps of 2 between and beside them give 3 * 30 + 4 * 2 = 98. The
  // tallest column has three cards, 28 apart, so 2 * 28 + 40 = 96.
  ASSERT_EQ(Layer()->GetWidth(), 98);
  ASSERT_EQ(Layer()->GetHeight(), 96);
  EXPECT_EQ(Ctrl()->GetLayerPos().x, 0);
  // The control is 200 x 100, which leaves 102 pixels across and 4 down. The modes count down
  // first and then across: 4 is 1 * 3 + 1, the middle both ways, so (51, 2); 6 is 2 * 3 + 0, right
  // and top, so (102, 0).
  const struct {
    int align, x, y;
  } cases[] = {{4, 51, 2}, {8, 102, 4}, {2, 0, 4}, {0, 0, 0}, {6, 102, 0}};
  for (const auto& c : cases) {
    ASSERT_EQ(Column()->SetAlignMode(c.align), 1) << c.align;
    EXPECT_EQ(Column()->GetAlignMode(), c.align);
    EXPECT_EQ(Ctrl()->GetLayerPos().x, c.x) << c.align;
    EXPECT_EQ(Ctrl()->GetLayerPos().y, c.y) << c.align;
  }
  // The window shows the layer where it was placed: column 0's card of value 1 at (2, 0).
  auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  // The last case left the alignment at 6. Being a top alignment, it also puts the short columns
  // at the top of the layer, so column 0 starts at y 0 here and not at 56 as with LeftBottom. The
  // second check makes sure that nothing is painted at the unshifted place.
  EXPECT_EQ(Pixel(*capture, 102 + 2 + 5, 5), ColumnCardPixel(1));
  EXPECT_NE(Pixel(*capture, 2 + 5, 5), ColumnCardPixel(1));

  // A refused alignment keeps the stored one; one the bag brings unchecked keeps the offset.
  EXPECT_EQ(Column()->SetAlignMode(9), 0);
  EXPECT_EQ(Column()->GetAlignMode(), 6);
  CPropertySetHolder set;
  // The property bag bypasses the range check of SetAlignMode, so 9 is stored and reported. No
  // placement belongs to it, and the layer stays at the (102, 0) it had from mode 6.
  set->SetInt(kPropColumnAlign, 9);
  Control(m_column)->SetProperty(set.Get());
  EXPECT_EQ(Column()->GetAlignMode(), 9);
  EXPECT_EQ(Ctrl()->GetLayerPos().x, 102);
  EXPECT_EQ(Ctrl()->GetLayerPos().y, 0);

  // Draw puts the layer at (x + layer x, y + layer y) into the target's dirty area.
  CanvasModuleTarget target(300, 200);
  ASSERT_NE(target.Get(), nullptr);
  Column()->Draw(target.Get(), 20, 30);
  // The sample point is x = 20 + 102 + 2 + 5 = 129, y = 30 + 5 = 35. The check after it shows that
  // Draw leaves the control's empty part untouched, since 0 is a fully transparent pixel.
  EXPECT_EQ(target.Pixel(20 + 102 + 2 + 5, 30 + 5), ColumnCardPixel(1));
  EXPECT_EQ(target.Pixel(20 + 5, 30 + 5), 0u) << "nothing left of the layer";
}

// ---- Hover, clicks and the modes ----

TEST_F(CardColumnTest, EveryMoveInAHandHoversSetsTheCursorFiresTheHoverEventAndTraces) {
  // The channels take their masks when the control and its layer are made.
  for (std::uint32_t id : {kCardColumnCtrlId, kCardColumnLayerId})
    FindLoadedFactory()->SetTraceMasks(id, TraceContext::kTraceBit, 0);
  ASSERT_NE(MakeColumn(kColumnHand), 0);
  ASSERT_EQ(Ctrl()->GetLayerPos().y, 4);
  // Set up after the column exists, so the traces compared below come from the moves and not from
  // its creation.
  DebugCapture debug;
  // Columns start at x 2, 34 and 66 and are 30 wide, so x 33 falls into the gap after 32. In
  // column 1 the cards start at y 0, 28 and 56, so y 70 is item 2; in column 2 they start at 28
  // and 56, so y 45 is item 0. A locked card is still hovered and reported, but gets the normal
  // cursor.
  const struct {
    int x, y;
    int column, item, value, cursor;
  } cases[] = {
      {10, 70, 0, 0, 1, kCursorHand},       // the single card
      {40, 70, 1, 2, 2, kCursorNormal},     // the locked column's last card
      {70, 45, 2, 0, 3, kCursorHand},       // the first of two
      {33, 70, -1, -1, -1, kCursorNormal},  // between two columns
      {150, 46, -1, -1, -1, kCursorNormal}, // right of the layer
      {0, 70, -1, -1, -1, kCursorNormal},   // on its left edge
  };
  std::vector<ColumnEvent> expected;
  std::vector<std::wstring> lines;
  for (const auto& c : cases) {
    m_cursors.standard.clear();
    MoveToLayer(c.x, c.y);
    EXPECT_EQ(Hover(), std::make_pair(c.column, c.item)) << c.x << "," << c.y;
    EXPECT_EQ(m_cursors.standard, std::vector<int>{c.cursor}) << c.x << "," << c.y;
    // A miss fires an event as well, with -1 in the three places, so a listener learns that the
    // pointer has left the cards.
    expected.push_back({kHover, c.column, c.item, c.value});
    lines.push_back(L"OnMouseMove:--------nColHover=" + std::to_wstring(c.column) + L", nItemIndex=" +
                    std::to_wstring(c.item) + L", nNum=" + std::to_wstring(c.value));
  }
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Traced(debug, kCardColumnCtrlId), lines);
  const auto layerLines = Traced(debug, kCardColumnLayerId);
  // Three of the six points miss a card but the layer traces two failures, so this count is not
  // the number of misses.
  EXPECT_EQ(std::count(layerLines.begin(), layerLines.end(), L"GetCardPosAndNum Failed @"), 2);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty()) << "the events call no script";
}

// Point (70, 70) is in column 2, whose second card starts at y 56, so the click names item 1 of
// value 3. Press and release each ask for the hand cursor, yet only the press fires an event. A
// press beside the cards still fires a click, with -1 throughout.
TEST_F(CardColumnTest, APressFiresTheClickOnlyInAHandAndGiveHoversSilently) {
  ASSERT_NE(MakeColumn(kColumnHand), 0);
  PressAtLayer(70, 70);
  Send(plat::WM_LBUTTONUP, AtLayer(70, 70));
  EXPECT_EQ(events, (std::vector<ColumnEvent>{{kClick, 2, 1, 3}}));
  EXPECT_EQ(m_cursors.standard, (std::vector<int>{kCursorHand, kCursorHand}));
  EXPECT_EQ(Hover(), std::make_pair(-1, -1)) << "one-card selection: a press picks nothing";
  events.clear();
  PressAtLayer(150, 46);
  EXPECT_EQ(events, (std::vector<ColumnEvent>{{kClick, -1, -1, -1}}));

  // Give: [3 face down, 5] and [7, 7, 7]. Hovering shows the face-down card; nothing is fired
  // and the cursor stays.
  ASSERT_NE(MakeColumn({{L"Mode", L"Give"}, {L"FoldDelta", L"28"}, {L"ColDelta", L"2"}, {L"Align", L"LeftBottom"},
                        {L"Content", L"3.1,5;7,7.4,7;"}}),
            0);
  // A semicolon ends a column in this content. Column 0 has two cards and is 68 high, column 1 has
  // three and is 96 high, so column 0 starts at 96 - 68 = 28.
  const POINT column0 = Column()->GetColumnPos(0);
  ASSERT_EQ(column0.y, 28);
  auto capture = Paint();
  ASSERT_TRUE(capture.has_value());
  const POINT faceDown = AtLayer(column0.x + 5, column0.y + 5);
  EXPECT_EQ(Pixel(*capture, faceDown.x, faceDown.y), ColumnCardPixel(0));
  // Layer y 70 is 42 below the top of column 0, past the 28 pixels of its first card, so the
  // hovered item is 1. Hovering that card turns up the face-down 3 above it, because the effect
  // covers the whole column.
  MoveToLayer(10, 70);
  EXPECT_EQ(Hover(), std::make_pair(0, 1));
  PressAtLayer(10, 70);
  Send(plat::WM_LBUTTONUP, AtLayer(10, 70));
  capture = Paint();
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, faceDown.x, faceDown.y), ColumnCardPixel(3)) << "its column is hovered";
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(m_cursors.custom.empty());
  EXPECT_TRUE(m_cursors.standard.empty());
  Send(plat::WM_MOUSELEAVE);
  EXPECT_EQ(Hover(), std::make_pair(-1, -1));
}

// Both modes ignore the pointer for hover, events and cursor. The right button still takes the
// capture on press and gives it back on release, although no drag begins, so the pair has to stay
// balanced here as well.
TEST_F(CardColumnTest, InQuitAndFoldTheMouseOnlyTakesAndReleasesTheCapture) {
  const Properties quit = {{L"Mode", L"Quit"}, {L"FoldDelta", L"28"}, {L"ColDelta", L"2"}, {L"Content", L"1,2,3,4"}};
  const Properties fold = {{L"Mode", L"Fold"}, {L"FoldDelta", L"28"}, {L"Lie", L"true"}, {L"Content", L"13"}};
  for (const Properties* texts : {&quit, &fold}) {
    ASSERT_NE(MakeColumn(*texts, 100, 100), 0);
    for (const UINT message : {plat::WM_MOUSEMOVE, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::WM_MOUSELEAVE})
      Send(message, AtLayer(10, 10));
    Send(plat::WM_RBUTTONDOWN, AtLayer(10, 10));
    EXPECT_NE(Ctrl()->HasCapture(), 0);
    EXPECT_FALSE(Ctrl()->IsDragging());
    Send(plat::WM_RBUTTONUP, AtLayer(10, 10));
    EXPECT_EQ(Ctrl()->HasCapture(), 0);
    EXPECT_EQ(Hover(), std::make_pair(-1, -1));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(m_cursors.custom.empty());
    EXPECT_TRUE(m_cursors.standard.empty());
  }
}

// Whole-column selection keeps a state of its own: once a column is picked, the hover is frozen on
// the card that was pressed until another press ends it. The steps build on each other, so their
// order matters.
TEST_F(CardColumnTest, AWholeColumnPickedByAClickStaysUntilAClickBesideOrOnALockedColumn) {
  Properties texts = kColumnHand;
  texts.emplace_back(L"SelectMode", L"WholeColumn");
  ASSERT_NE(MakeColumn(texts), 0);
  ASSERT_EQ(Column()->GetSelMode(), kCardSelectWholeColumn);
  MoveToLayer(10, 70);
  EXPECT_EQ(Hover(), std::make_pair(0, 0)) << "moves follow while nothing is picked";
  PressAtLayer(70, 70);
  EXPECT_TRUE(Ctrl()->IsColumnPicked());
  // The hover stays at (2, 1), but the move still fires its event, which is why it counts in the
  // total below.
  MoveToLayer(10, 70);
  EXPECT_EQ(Hover(), std::make_pair(2, 1)) << "picked: moves leave it";
  Send(plat::WM_MOUSELEAVE);
  EXPECT_EQ(Hover(), std::make_pair(2, 1)) << "leaving keeps it";
  PressAtLayer(33, 70);
  EXPECT_FALSE(Ctrl()->IsColumnPicked());
  EXPECT_EQ(Hover(), std::make_pair(-1, -1));
  MoveToLayer(10, 70);
  EXPECT_EQ(Hover(), std::make_pair(0, 0));
  PressAtLayer(40, 70);
  EXPECT_FALSE(Ctrl()->IsColumnPicked()) << "a locked column is not picked";
  MoveToLayer(70, 70);
  EXPECT_EQ(Hover(), std::make_pair(2, 1));
  // Four moves and three presses give 7. The WM_MOUSELEAVE in between adds none.
  EXPECT_EQ(events.size(), 7u) << "a hover event per move, a click per press";

  // One card at a time: leaving the control clears the hover.
  ASSERT_EQ(Column()->SetSelMode(kCardSelectOneCard), 1);
  MoveToLayer(10, 70);
  Send(plat::WM_MOUSELEAVE);
  EXPECT_EQ(Hover(), std::make_pair(-1, -1));
}

// ---- Dragging ----

TEST_F(CardColumnTest, ARightButtonDragMovesACardAndEndsWithTheHandCursor) {
  ASSERT_NE(MakeColumn(kColumnHand), 0);
  // Cleared first, so that the size-all cursor seen afterwards can only come from the press; it is
  // cleared again before the move for the same reason.
  plat::SetCursor(nullptr);
  Send(plat::WM_RBUTTONDOWN, AtLayer(10, 70));
  EXPECT_TRUE(Ctrl()->IsDragging());
  EXPECT_TRUE(Layer()->IsDragActive());
  EXPECT_NE(Ctrl()->HasCapture(), 0);
  EXPECT_EQ(plat::GetCursor(), SizeAllCursor());
  plat::SetCursor(nullptr);
  // Column 2 covers x 66 to 96, so 95 is near its right edge and the card is dropped behind it.
  // Its old column is left empty and disappears, and the others move one place to the left.
  MoveToLayer(95, 70);
  EXPECT_EQ(plat::GetCursor(), SizeAllCursor()) << "the drag moved";
  EXPECT_TRUE(events.empty()) << "no hover while dragging";
  m_cursors.standard.clear();
  Send(plat::WM_RBUTTONUP, AtLayer(95, 70));
  EXPECT_EQ(Values(), (std::vector<std::vector<int>>{{2, 2, 2}, {3, 3}, {1}}));
  EXPECT_FALSE(Ctrl()->IsDragging());
  EXPECT_EQ(Ctrl()->HasCapture(), 0);
  // After the drop the single 1 is column 2, at (66, 56), so the release point (95, 70) lies on it
  // and gets the hand.
  EXPECT_EQ(m_cursors.standard, std::vector<int>{kCursorHand}) << "the card now under the point";

  // With a drag cursor of its own the control shows that one instead.
  Properties texts = kColumnHand;
  texts.emplace_back(L"CanDragCursorID", L"5");
  ASSERT_NE(MakeColumn(texts), 0);
  ASSERT_EQ(Ctrl()->GetDragCursorId(), 5);
  plat::SetCursor(nullptr);
  Send(plat::WM_RBUTTONDOWN, AtLayer(10, 70));
  EXPECT_TRUE(Ctrl()->IsDragging());
  // With its own drag cursor the control reports id 5 as its cursor and leaves the platform's
  // alone, hence the null seen in the next check.
  EXPECT_EQ(Ctrl()->GetOwnCursorID(), 5);
  EXPECT_EQ(plat::GetCursor(), nullptr);
  // Ends the drag, so the test does not finish with the mouse still captured.
  Send(plat::WM_RBUTTONUP, AtLayer(10, 70));
}

// The drag refers to cards that the new data replaces, so it has to end first: drag state, layer
// drag and capture are all dropped. The hover is then worked out from the platform's mouse
// position, since no message brings a point.
TEST_F(CardColumnTest, NewCardsDuringADragAbortItAndTheHoverFollowsTheMouse) {
  ASSERT_NE(MakeColumn(kColumnHand), 0);
  Send(plat::WM_RBUTTONDOWN, AtLayer(10, 70));
  ASSERT_TRUE(Ctrl()->IsDragging());
  // Placed before the append, because the append itself reads the mouse. The extra 9 adds a fourth
  // column but no height, so the layer stays at (0, 4) and the point still lies on column 2, item
  // 1.
  CursorAtLayer(70, 70);
  const auto hand = ColumnRecords({1, 2, 2, 2, 3, 3, 9});
  EXPECT_EQ(Column()->ApendData(hand.data(), static_cast<int>(hand.size())), 1);
  EXPECT_FALSE(Ctrl()->IsDragging());
  EXPECT_FALSE(Layer()->IsDragActive());
  EXPECT_EQ(Ctrl()->HasCapture(), 0);
  ASSERT_FALSE(events.empty());
  // Only the last event is compared, so other events fired while the drag is being ended do not
  // matter here.
  EXPECT_EQ(events.back(), (ColumnEvent{kHover, 2, 1, 3})) << "the hover of the mouse's place";
  EXPECT_EQ(Hover(), std::make_pair(2, 1));

  // A refused append aborts the drag as well and still follows the mouse.
  Send(plat::WM_RBUTTONDOWN, AtLayer(10, 70));
  ASSERT_TRUE(Ctrl()->IsDragging());
  CursorAtLayer(10, 70);
  events.clear();
  // A null array is refused and the old cards stay, so the mouse at (10, 70) finds the 1 of column
  // 0 again.
  EXPECT_EQ(Column()->ApendData(nullptr, 3), 0);
  EXPECT_FALSE(Ctrl()->IsDragging());
  EXPECT_EQ(Ctrl()->HasCapture(), 0);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), (ColumnEvent{kHover, 0, 0, 1}));
  // AppendColumn refreshes the hover too.
  events.clear();
  const auto column = ColumnRecords({4});
  EXPECT_EQ(Column()->AppendColumn(column.data(), 1), 1);
  EXPECT_EQ(events, (std::vector<ColumnEvent>{{kHover, 0, 0, 1}}));
}

// ---- Operations ----

TEST_F(CardColumnTest, OperationsRedrawAroundTheLayerAndKeepWhatTheLayerRefuses) {
  ASSERT_NE(MakeColumn(kColumnHand), 0);
  IElementHost* real = Ctrl()->GetElementHost();
  IScene* scene = Ctrl()->GetScene();
  // Stands in for the real element host to count invalidations. It is a local of this test, so the
  // real host has to be set again at the end, or the control would keep a pointer to a dead
  // object.
  RecordingElementHost host;
  Ctrl()->SetScene(scene, &host);
  IVisualElement* layer = Ctrl()->GetLayer();
  // Counts the redraws of the layer alone and empties the list, so each answer covers just the
  // calls since the one before.
  const auto redraws = [&] {
    const auto n = std::count(host.invalidated.begin(), host.invalidated.end(), layer);
    host.invalidated.clear();
    return static_cast<int>(n);
  };
  // Most setters redraw the layer's old place, apply the change and redraw the new place: 2 when
  // accepted, 1 when the layer refuses. SetFoldDelta redraws only after success, so 0 and 1. The
  // cases run in order on one control, and fold direction 3 is taken back to 1 before the final
  // checks.
  const struct {
    const char* what;
    std::function<int()> call;
    int answer;
    int redraws;
  } cases[] = {
      {"SetMode 4", [&] { return Column()->SetMode(4); }, 0, 1},
      {"SetMode 0", [&] { return Column()->SetMode(0); }, 1, 2},
      {"SetSelMode 3", [&] { return Column()->SetSelMode(3); }, 0, 1},
      {"SetSelMode 1", [&] { return Column()->SetSelMode(1); }, 1, 2},
      {"SetAlignMode 9", [&] { return Column()->SetAlignMode(9); }, 0, 1},
      {"SetFoldDir -1", [&] { return Column()->SetFoldDir(-1); }, 0, 1},
      {"SetFoldDir 3", [&] { return Column()->SetFoldDir(3); }, 1, 2},
      {"SetFoldDir 1", [&] { return Column()->SetFoldDir(1); }, 1, 2},
      {"SetCardsCount in a hand", [&] { return Column()->SetCardsCount(3); }, 0, 1},
      {"SortColumns", [&] { Column()->SortColumns(1); return 1; }, 1, 2},
      {"SetFoldDelta -5", [&] { return Column()->SetFoldDelta(-5); }, 0, 0},
      {"SetFoldDelta 20", [&] { return Column()->SetFoldDelta(20); }, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(), c.answer) << c.what;
    EXPECT_EQ(redraws(), c.redraws) << c.what;
  }
  EXPECT_EQ(Column()->GetMode(), kCardColumnModeHand);
  EXPECT_EQ(Column()->GetSelMode(), kCardSelectWholeColumn);
  EXPECT_EQ(Column()->GetAlignMode(), 2);
  EXPECT_EQ(Column()->GetFoldDir(), kCardFoldTop);
  EXPECT_EQ(Column()->GetFoldDelta(), 20);
  // 20 pixels between cards: the layer is 80 high and sits 20 from the top.
  EXPECT_EQ(Ctrl()->GetLayerPos().y, 20);

  EXPECT_EQ(Column()->GetColumnPos(1).x, 34);
  EXPECT_EQ(Column()->GetColumnPos(1).y, 0);
  // With three columns, 3 is the first index past the end. Such an index answers (-1, -1), which
  // differs from a real corner.
  for (int missing : {3, -1, 64}) {
    EXPECT_EQ(Column()->GetColumnPos(missing).x, -1) << missing;
    EXPECT_EQ(Column()->GetColumnPos(missing).y, -1) << missing;
  }
  // GetColumnCards is given no buffer size, so the caller must provide room for the whole column.
  // Column 1 has three cards and fits into four.
  CardColumnRecord cards[4] = {};
  EXPECT_EQ(Column()->GetColumnCards(1, cards), 3);
  EXPECT_EQ(cards[2].value, 2);
  EXPECT_EQ(Column()->Reserved1(1, 2), 0);
  Column()->Reserved2(1);
  Column()->Reserved3(1);
  Column()->Reserved4(1);
  EXPECT_EQ(redraws(), 0) << "the reserved operations do nothing";
  Column()->ClearData();
  // Clearing follows the same pattern of a redraw before and one after, while the failed image
  // load below stops after the first.
  EXPECT_EQ(redraws(), 2);
  EXPECT_TRUE(Layer()->GetColumns().empty());
  EXPECT_EQ(Column()->SetCardsImage(L"missing.gif"), 0);
  EXPECT_EQ(redraws(), 1);
  Ctrl()->SetScene(scene, real);
}

TEST_F(CardColumnTest, WithoutALayerEveryOperationAnswersZero) {
  // Has to be set before MakeColumn, because the control asks for its layer while it is being
  // made. It is removed again once the column exists.
  m_extraRoute = [](std::uint32_t id) -> IComponent* {
    // Something of another kind: the control gives it back and has no layer.
    return id == kCardColumnLayerId ? ProductModuleEntries::Get().createComponent(kColorFillId, 0) : nullptr;
  };
  ASSERT_NE(MakeColumn(kColumnHand), 0);
  ASSERT_EQ(Ctrl()->GetLayer(), nullptr);
  m_extraRoute = nullptr;
  const auto cards = ColumnRecords({1, 2});
  EXPECT_EQ(Column()->ApendData(cards.data(), 2), 0);
  EXPECT_EQ(Column()->AppendColumn(cards.data(), 2), 0);
  EXPECT_EQ(Column()->SetCardsCount(1), 0);
  EXPECT_EQ(Column()->SetMode(1), 0);
  EXPECT_EQ(Column()->GetMode(), 0);
  EXPECT_EQ(Column()->SetFoldDir(1), 0);
  EXPECT_EQ(Column()->GetFoldDir(), 0);
  EXPECT_EQ(Column()->SetFoldDelta(3), 0);
  EXPECT_EQ(Column()->GetFoldDelta(), 0);
  EXPECT_EQ(Column()->SetSelMode(1), 0);
  EXPECT_EQ(Column()->SetAlignMode(1), 0);
  EXPECT_EQ(Column()->SetCardsImage(m_strip.c_str()), 0);
  // A position answers -1 instead of 0 here, since 0 is a possible coordinate.
  EXPECT_EQ(Column()->GetColumnPos(0).x, -1);
  CardColumnRecord buffer[4] = {};
  EXPECT_EQ(Column()->GetColumnCards(0, buffer), 0);
  Column()->ClearData();
  Column()->SortColumns(0);
  Column()->Reserved3(0);
  Column()->Reserved4(0);
  // Mouse messages have to get through without a layer too, and the paint below shows that the
  // window can still be presented with such a column in it.
  for (const UINT message : {plat::WM_MOUSEMOVE, plat::WM_LBUTTONDOWN, plat::WM_RBUTTONDOWN, plat::WM_RBUTTONUP})
    Send(message, POINT{10, 70});
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Paint().has_value());
}

// The control comes straight from the factory, with no manager or window behind it. The messages
// therefore cannot go through the dispatcher and are handed over as property sets, with the point
// packed as usual.
TEST_F(CardColumnTest, MessagesBeforeTheControlHasItsServicesAreIgnored) {
  auto* column = Make<ICardColumn>(kCardColumnCtrlId);
  ASSERT_NE(column, nullptr);
  auto* ctrl = dynamic_cast<CTCardColumnCtrl*>(column);
  ASSERT_NE(ctrl, nullptr);
  const auto cards = ColumnRecords({1, 2});
  // The layer already takes an image and cards at this stage, so the missing hover below is not
  // due to an empty column.
  EXPECT_EQ(column->SetCardsImage(m_strip.c_str()), 1);
  EXPECT_EQ(column->ApendData(cards.data(), 2), 1);
  for (const UINT message : {plat::WM_MOUSEMOVE, plat::WM_LBUTTONDOWN, plat::WM_RBUTTONDOWN}) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyMessage, static_cast<int>(message));
    set->SetDWord(kSetKeyLParam, static_cast<DWORD>(ColumnPoint(POINT{10, 20})));
    EXPECT_EQ(ctrl->HandleControlMessage(set.Get()), 0);
  }
  auto* layer = dynamic_cast<CardColumnLayer*>(ctrl->GetLayer());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetHoverColumn(), -1);
  EXPECT_FALSE(ctrl->IsDragging());
  // No manager holds this control, so the test releases it itself.
  column->Release(0);
}

// ---- End to end ----

// Four card columns (a hand, a quit, a give and a fold column) restored from a layout by the UI
// library into a window at (100, 80).
class CardColumnPageTest : public CardColumnTest {
 protected:
  // The library goes first, while the routes and recorders its controls may use are still in
  // place. It is also released here when the restore failed, since m_lib is then already set.
  void TearDown() override {
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    CardColumnTest::TearDown();
  }
  // Writes the layout and restores it; null when the library restored nothing.
  Orvic::IUILib* RestoreColumns() {
    // Maps the type names of the layout to class ids. It has to be on disk before RestoreFromFile,
    // which needs it to make the Container and CardColumn objects.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='CardColumn' ID='1354'/></UIComponentID>");
    const std::string strip = plat::WideToUtf8(m_strip);
    // The properties shared by the four columns. The strip's path is converted to UTF-8, as the
    // layout is written as narrow text.
    const std::string common = R"xml(
            <Property Name="FoldDelta" Value="28"/>
            <Property Name="ColDelta" Value="2"/>
            <Property Name="Align" Value="LeftBottom"/>
            <Property Name="CardImage" Value=")xml" + strip + R"xml("/>)xml";
    // Builds one column object of fixed height 100. The specific properties in more follow the
    // common ones, which the caller passes as finished XML.
    const auto column = [&](const char* name, int x, int y, int width, const std::string& more) {
      return R"xml(
        <UIObject Type="CardColumn" Name=")xml" + std::string(name) + R"xml(">
          <Properties>
            <Property Name="XOffset" Value=")xml" + std::to_string(x) + R"xml("/>
            <Property Name="YOffset" Value=")xml" + std::to_string(y) + R"xml("/>
            <Property Name="Width" Value=")xml" + std::to_string(width) + R"xml("/>
            <Property Name="Height" Value="100"/>)xml" + common + more + R"xml(
          </Properties>
        </UIObject>)xml";
    };
    WriteHostFile("config/layout/columns.xml",
                  R"xml(<OrvicUILayout Version="1">
    <UIObject Type="Container" Name="Table">
      <Properties>
        <Property Name="CreateType" Value="win"/>
        <Property Name="XOffset" Value="100"/>
        <Property Name="YOffset" Value="80"/>
        <Property Name="Width" Value="460"/>
        <Property Name="Height" Value="220"/>
        <Property Name="Background" Value="COLOR:RGB:0,0,200;"/>
      </Properties>
      <Children>)xml" +
                      column("Hand", 0, 0, 200, R"xml(
            <Property Name="Mode" Value="Hand"/>
            <Property Name="Content" Value="1,1,1,2,3,5,5"/>
            <Property Name="OnLButtonDown" Value="Hand_OnLButtonDown"/>)xml") +
                      column("Quit", 220, 0, 100, R"xml(
            <Property Name="Mode" Value="Quit"/>
            <Property Name="Content" Value="1,2,3,4"/>)xml") +
                      column("Give", 0, 110, 140, R"xml(
            <Property Name="Mode" Value="Give"/>
            <Property Name="Content" Value="3.1,5;7,7.4,7;"/>)xml") +
                      column("Fold", 220, 110, 60, R"xml(
            <Property Name="Mode" Value="Fold"/>
            <Property Name="Lie" Value="true"/>
            <Property Name="Content" Value="13"/>)xml") +
                      R"xml(
      </Children>
    </UIObject>
</OrvicUILayout>)xml");
    m_lib = Make<Orvic::IUILib>(kUILibId);
    if (m_lib == nullptr || m_lib->RestoreFromFile(L"columns.xml", 0) != TRUE) return nullptr;
    return m_lib;
  }

  // A screen point (dx, dy) from a column's corner in the restored page.
  POINT Over(const wchar_t* name, int column, int dx, int dy) {
    // Adds up the window's place (100, 80), the column control's place in the window, the layer's
    // offset and the column's corner. For an unknown name it answers (0, 0), which lies outside
    // the window.
    auto* ctrl = dynamic_cast<CTCardColumnCtrl*>(m_lib->GetControl(m_lib->FindControlByName(name, 0)));
    if (ctrl == nullptr) return POINT{0, 0};
    RECT rect{};
    ctrl->GetRect(&rect, FALSE);
    const POINT corner = ctrl->GetColumnPos(column);
    return POINT{100 + rect.left + ctrl->GetLayerPos().x + corner.x + dx,
                 80 + rect.top + ctrl->GetLayerPos().y + corner.y + dy};
  }

  Orvic::IUILib* m_lib = nullptr;
};

TEST_F(CardColumnPageTest, FourColumnsRestoredFromALayoutPaintAndTalkToHooksAndScripts) {
  auto* lib = RestoreColumns();
  ASSERT_NE(lib, nullptr);
  EXPECT_FALSE(Logger().Contains(L"UIProperty")) << "every property is known";
  const int table = lib->FindControlByName(L"Table", 0);
  const int hand = lib->FindControlByName(L"Hand", 0);
  ASSERT_NE(hand, 0);
  const HWND hwnd = lib->GetControl(table)->GetHostWindow();
  // The host window keeps its control object in its user data; Present needs that object and not
  // the handle.
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);
  // The shown pixel at (dx, dy) from a column's corner; column -1: from the layer's corner.
  const auto shown = [&](const wchar_t* name, int column, int dx, int dy) {
    const int id = lib->FindControlByName(name, 0);
    auto* ctrl = dynamic_cast<CTCardColumnCtrl*>(lib->GetControl(id));
    if (ctrl == nullptr) return 0u;
    RECT rect{};
    ctrl->GetRect(&rect, FALSE);
    const POINT corner = column >= 0 ? ctrl->GetColumnPos(column) : POINT{0, 0};
    const POINT at{rect.left + ctrl->GetLayerPos().x + corner.x + dx, rect.top + ctrl->GetLayerPos().y + corner.y + dy};
    return static_cast<std::uint32_t>(m_driver.screen_pixel(hwnd, at.x, at.y).value_or(0));
  };
  // Hand [1 1 1] (locked, greyed) [2] [3] [5 5] at the bottom of its 100 pixels; the first card
  // of a column shows its top 28 pixels.
  EXPECT_EQ(shown(L"Hand", 1, 5, 5), ColumnCardPixel(2));
  EXPECT_EQ(shown(L"Hand", 3, 5, 5), ColumnCardPixel(5));
  // The second card starts 28 below the first, so 48 down is 20 pixels into it. Both cards are 5s,
  // so the two checks expect the same colour.
  EXPECT_EQ(shown(L"Hand", 3, 5, 28 + 20), ColumnCardPixel(5));
  // Quit: three columns fit 100 pixels, the fourth card starts row 1 of column 0.
  EXPECT_EQ(shown(L"Quit", 0, 5, 5), ColumnCardPixel(1));
  // Three columns need 3 * 30 + 4 * 2 = 98 pixels and fit; a fourth would need 130.
  EXPECT_EQ(shown(L"Quit", 1, 5, 5), ColumnCardPixel(2));
  EXPECT_EQ(shown(L"Quit", 2, 5, 5), ColumnCardPixel(3));
  EXPECT_EQ(shown(L"Quit", 0, 5, 28 + 20), ColumnCardPixel(4));
  // Give: the face-down 3 shows its back, the 5 below it its face.
  EXPECT_EQ(shown(L"Give", 0, 5, 5), ColumnCardPixel(0));
  EXPECT_EQ(shown(L"Give", 0, 5, 28 + 20), ColumnCardPixel(5));
  // Fold: backs only, the last one at the bottom of the control.
  const int foldHeight = 40 + 12 * 28;
  // Thirteen cards are 40 + 12 * 28 = 376 high, so with bottom alignment most of the layer lies
  // above the 100 pixel control. The point at 351 is 15 pixels into the last card, which starts at
  // 336, and 75 down in the control.
  EXPECT_EQ(shown(L"Fold", -1, 15, foldHeight - 25), ColumnCardPixel(0));

  // The mouse through the message dispatcher: moves and a press over the hand's 2.
  RecordingControlHook hook;
  std::vector<ColumnEvent> heard;
  hook.onEvent = [&](int, IPropertySet* set) {
    const int key = set->GetInt(kSetKeyEventKey, 0);
    if (key == kClick || key == kHover)
      heard.push_back({key, set->GetInt(kEventKeyColumnIndex, 0), set->GetInt(kEventKeyItemIndex, 0),
                       set->GetInt(kEventKeyCardValue, 0)});
  };
  ASSERT_NE(lib->AddHook(hand, &hook), 0);
  auto* handCtrl = dynamic_cast<CTCardColumnCtrl*>(lib->GetControl(hand));
  ASSERT_NE(handCtrl, nullptr);
  // The hand sits at the window's origin, so only the window's place and the layer's offset are
  // added. Column 1 starts at (34, 56) in the layer, as 96 - 40 = 56, and (10, 20) is well inside
  // its single card.
  const POINT two{100 + handCtrl->GetLayerPos().x + 34 + 10, 80 + handCtrl->GetLayerPos().y + 56 + 20};
  ClickAtScreen(two);
  // The number of moves the click brings is left open: the first event has to be the hover, and
  // the click may come anywhere after it.
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard.front(), (ColumnEvent{kHover, 1, 0, 2}));
  EXPECT_NE(std::find(heard.begin(), heard.end(), ColumnEvent{kClick, 1, 0, 2}), heard.end());
  // The script call comes from the layout's OnLButtonDown property and happens once for the press,
  // besides the events heard by the hook.
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Hand_OnLButtonDown").size(), 1u);
  // The hook is a local object, so it has to be taken off before the test returns and the library
  // is released.
  lib->RemoveHook(hand, &hook);
}

// The pointer moves over every column of the hand and the give column, off them, and drags a
// card of the hand with the right button: after each step the window, redrawn only where the
// control invalidated, shows what a full repaint shows (the hover look included).
TEST_F(CardColumnPageTest, TheHoverLookIsRedrawnWhereverThePointerGoes) {
  auto* lib = RestoreColumns();
  ASSERT_NE(lib, nullptr);
  const HWND hwnd = lib->GetControl(lib->FindControlByName(L"Table", 0))->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  // A full repaint first, so that the comparisons start from a correct picture and a difference
  // can only come from the steps.
  ASSERT_TRUE(Repaint(WinControlOf(hwnd)));
  const auto over = [this](const wchar_t* name, int column, int dx, int dy) { return Over(name, column, dx, dy); };
  struct Step {
    const char* what;
    POINT at;
  };
  // The points are worked out before the first move. Table x 210 lies between the hand, which ends
  // at 200, and the quit column at 220; x 150 lies between the give column, which ends at 140, and
  // the fold column.
  const Step moves[] = {
      {"hand column 0", over(L"Hand", 0, 5, 5)},   {"hand column 1", over(L"Hand", 1, 5, 5)},
      {"hand column 3", over(L"Hand", 3, 5, 40)},  {"beside the hand", POINT{100 + 210, 80 + 50}},
      {"give column 0", over(L"Give", 0, 5, 5)},   {"give column 1", over(L"Give", 1, 5, 30)},
      {"off the give", POINT{100 + 150, 80 + 200}}, {"hand column 2", over(L"Hand", 2, 5, 5)},
  };
  for (const Step& step : moves) {
    plat::headless::InjectMouseMove(step.at);
    // Lets the window handle the injected input and its paint messages; comparing earlier would
    // look at the picture before the step.
    m_driver.pump_until_idle();
    EXPECT_TRUE(SettledLikeRepainted(hwnd)) << step.what;
  }
  // Both points are taken before the press, because picking up and dropping a card can rearrange
  // the columns they are measured from.
  const POINT from = over(L"Hand", 1, 5, 5);
  const POINT to = over(L"Hand", 3, 5, 5);
  plat::headless::InjectMouseMove(from);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Right, true, from);
  m_driver.pump_until_idle();
  EXPECT_TRUE(SettledLikeRepainted(hwnd)) << "a card picked up";
  plat::headless::InjectMouseMove(to);
  m_driver.pump_until_idle();
  EXPECT_TRUE(SettledLikeRepainted(hwnd)) << "dragged";
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Right, false, to);
  m_driver.pump_until_idle();
  EXPECT_TRUE(SettledLikeRepainted(hwnd)) << "dropped";
}

// Small moves over one column of the hand, with the platform's own cursors: the default cursor
// the window's dispatcher sets as each move is asked for never reaches the screen, and the hand
// is in effect after every move.
TEST_F(CardColumnPageTest, SmallMovesOverOneColumnOfTheHandHandTheScreenNoCursor) {
  // Set before the restore, since the route decides between recording and real cursor factory when
  // it is asked for one.
  m_systemCursors = true;
  ASSERT_NE(RestoreColumns(), nullptr);
  const HCURSOR hand = plat::LoadCursorW(nullptr, plat::IDC_HAND);
  // The single 2 of the hand, which is not locked and so gets the hand cursor. The first move
  // brings that cursor to the screen, and the loop then expects no change.
  const POINT start = Over(L"Hand", 1, 5, 5);
  plat::headless::InjectMouseMove(start);
  m_driver.pump_until_idle();
  ASSERT_EQ(plat::headless::CursorOnScreen(), hand);
  for (int step = 1; step <= 10; ++step) {
    // The counter keeps running, so it is read before each move and only the difference is
    // checked.
    const DWORD handed = plat::headless::CursorsHandedToScreen();
    // The moves go from 6 to 15 pixels into the 30 wide card while y alternates between 5 and 6,
    // so each one is a real move that stays on the same card.
    plat::headless::InjectMouseMove(POINT{start.x + step, start.y + step % 2});
    m_driver.pump_until_idle();
    EXPECT_EQ(plat::headless::CursorsHandedToScreen() - handed, 0u) << "move " << step;
    EXPECT_EQ(plat::headless::CursorOnScreen(), hand) << "move " << step;
  }
}

}  // namespace
}  // namespace OrvicTest
