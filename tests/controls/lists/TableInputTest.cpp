// The table's input on a restored page: presses, releases and double clicks and the events they
// raise, the pressed cell of each table, the hover cell under moves and leaves (also over a cell
// label), the arrow keys and Enter with EnableKey, row tips in a recording tooltip, the
// whole-row clip, and messages to a table that is not attached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "controls/basic/label/CTLabelCtrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingTooltip.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The table's events bound to "E_" functions.
const LayoutProperties kTableInputEvents = {
    {L"OnTableLButtonDown", L"E_LDown"}, {L"OnTableRButtonDown", L"E_RDown"}, {L"OnTableRButtonUp", L"E_RUp"},
    {L"OnTableItemDBClick", L"E_DBClick"}, {L"OnTableItemRClick", L"E_RClick"}, {L"OnTableItemClick", L"E_Click"},
    {L"OnTableItemHover", L"E_Hover"},
};

// Cell pairs and event strings run in opposite orders, which is easy to trip over when adding a
// case: TableCellPair, SelectItem and SetHoverItem take the column first, while Centre, CellId and
// the recorded events take the row first. A press at Centre(2, 1) therefore selects {1, 2} and
// records "E_LDown(2,1)".
class TableInputTest : public TableTest {
 protected:
  void TearDown() override {
    // The tooltip is a member of the fixture, so the manager has to drop both its default-tooltip
    // pointer and the registered control while the library still exists. The base TearDown
    // releases the library and nulls m_lib, after which Manager() can only return null. An id of 0
    // means the test never called UseTooltip.
    if (m_tip.id != 0 && Manager() != nullptr) {
      Manager()->SetDefaultToolTip(nullptr);
      Manager()->RemoveControl(m_tip.id);
    }
    TableTest::TearDown();
  }
  // Restores the table with its events bound and more properties; columns 60 and 40, 4 rows.
  int RestoreFilled(LayoutProperties more = {}) {
    // The list is taken by value, so the shared event bindings can be appended without touching
    // the caller's properties.
    more.insert(more.end(), kTableInputEvents.begin(), kTableInputEvents.end());
    const int id = Restore(more);
    if (id == 0) return 0;
    Fill({60, 40}, 4);
    // Fill adds its columns and rows without refreshing, so the layout is brought up to date here
    // in one go. The records are cleared afterwards, so a test sees just what its own input
    // raises.
    Table()->Refresh();
    DefaultRecordingScriptHost().ClearRecords();
    return id;
  }
  // Gives null when m_lib is null or is not a UILib. Send uses the result unchecked, so a test
  // must have a restored library before it sends anything.
  IControlManager* Manager() {
    auto* library = dynamic_cast<Orvic::UILib*>(m_lib);
    return library != nullptr ? library->Context().controlManager : nullptr;
  }
  // Hands a message straight to one control through the manager, without a window or a real
  // pointer. The coordinates are those of the addressed control, and an id of 0 stands for the
  // table under test. What comes back is the dispatcher's return value; the separate result is
  // dropped.
  LRESULT Send(UINT message, int x = 0, int y = 0, WPARAM wParam = 0, int id = 0) {
    LRESULT result = 0;
    return Manager()->DispatchControlMessage(message, wParam, plat::MAKELPARAM(x, y), &result, id != 0 ? id : m_table);
  }
  // The key code travels in wParam. The tests read 1 as "the table took the key" and 0 as "left
  // alone"; 13 is Enter, and 37 to 40 are Left, Up, Right and Down.
  LRESULT Key(int key) { return Send(plat::WM_KEYDOWN, 0, 0, static_cast<WPARAM>(key)); }
  // The centre of a cell of the unscrolled table.
  static POINT Centre(int row, int column) { return POINT{column == 0 ? 30 : 80, row * 20 + 10}; }
  // The press and the release may lie on different cells. No move is sent between them, so the
  // hover cell and its event stay out of the button tests.
  void Click(UINT down, UINT up, POINT from, POINT to) {
    Send(down, from.x, from.y);
    Send(up, to.x, to.y);
  }
  // The "E_" calls as "name(row,column)", oldest first.
  static std::vector<std::string> Events() { return Fired("E_"); }
  TableCellPair Hover() {
    // Starts from the "no cell" pair, so the answer is still {-1, -1} if GetHoverItem writes
    // nothing.
    TableCellPair hover{-1, -1};
    Table()->GetHoverItem(&hover);
    return hover;
  }
  // Registers the recording tooltip as the manager's default tooltip.
  void UseTooltip() {
    // The id is kept in the tooltip itself, which is how TearDown knows there is something to
    // unregister.
    m_tip.id = Manager()->AddControl(L"RowTips", m_lib->FindControlByName(L"Page", 0), &m_tip, nullptr);
    ASSERT_NE(m_tip.id, 0);
    Manager()->SetDefaultToolTip(&m_tip);
    // Registering may already have reached the tooltip, so both logs are emptied and later checks
    // compare against a clean start.
    m_tip.tipCalls.clear();
    m_tip.calls.clear();
  }

  // The tooltip's SetText and ShowAt calls (the manager relays messages and the labels hand
  // their own tips to it as well).
  std::vector<std::string> RowTipCalls() const {
    // Keeps the recorded order, since a row tip must set its text before it is shown. Hiding is
    // recorded in m_tip.calls as "Show(0)" and has to be checked there.
    std::vector<std::string> calls;
    for (const std::string& call : m_tip.tipCalls)
      if (call.rfind("SetText", 0) == 0 || call.rfind("ShowAt", 0) == 0) calls.push_back(call);
    return calls;
  }

  RecordingTooltip m_tip;
};

// ---------------------------------------------------------------------------------------
// Buttons and their events
// ---------------------------------------------------------------------------------------

TEST_F(TableInputTest, PressAndReleaseRaiseTheClickEventsOfTheirCells) {
  ASSERT_NE(RestoreFilled(), 0);
  ASSERT_NE(Manager(), nullptr);
  struct Case {
    const char* what;
    UINT down;
    UINT up;
    POINT from;
    POINT to;
    TableCellPair selected;
    std::vector<std::string> events;
  };
  // The cases run in order on one table, and the selection carries over: the third presses off the
  // cells and still expects {1, 2} from the second. The columns end at x 100 and the four rows at
  // y 80, so (150, 10) is right of the cells and (10, 95) below them. A left click needs press and
  // release on the same cell, whereas a right click is reported for the place of release.
  const Case cases[] = {
      {"left on A, release on B", plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, Centre(1, 0), Centre(2, 1), {0, 1},
       {"E_LDown(1,0)"}},
      {"left on one cell", plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, Centre(2, 1), Centre(2, 1), {1, 2},
       {"E_LDown(2,1)", "E_Click(2,1)"}},
      {"left off the cells, release on a cell", plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, POINT{150, 10},
       Centre(0, 0), {1, 2}, {}},
      {"right click on a cell", plat::WM_RBUTTONDOWN, plat::WM_RBUTTONUP, Centre(3, 0), Centre(3, 0), {0, 3},
       {"E_RDown(3,0)", "E_RUp(3,0)", "E_RClick(3,0)"}},
      {"right release off the cells after a press on one", plat::WM_RBUTTONDOWN, plat::WM_RBUTTONUP, Centre(0, 1),
       POINT{10, 95}, {1, 0}, {"E_RDown(0,1)", "E_RUp(-1,-1)", "E_RClick(-1,-1)"}},
  };
  for (const Case& test : cases) {
    DefaultRecordingScriptHost().ClearRecords();
    Click(test.down, test.up, test.from, test.to);
    EXPECT_EQ(Events(), test.events) << test.what;
    EXPECT_TRUE(Table()->GetSelectedItem() == test.selected) << test.what;
  }
  // Records are cleared before each case, so this is the one right click of the last case. Its
  // arguments are the object, the table's id, the row and the column, which is why Fired leaves
  // out the first two.
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("E_RClick");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiii");
  EXPECT_EQ(calls[0].args[1].integer, m_table);
}

TEST_F(TableInputTest, ARightReleaseKeepsThePressedCellAndALeftReleaseForgetsIt) {
  ASSERT_NE(RestoreFilled(), 0);
  EXPECT_TRUE(Core()->GetPressedCell() == (TableCellPair{-1, -1})) << "no cell before the first press";
  Click(plat::WM_RBUTTONDOWN, plat::WM_RBUTTONUP, Centre(1, 1), Centre(1, 1));
  EXPECT_TRUE(Core()->GetPressedCell() == (TableCellPair{1, 1}));
  DefaultRecordingScriptHost().ClearRecords();
  // A second right release without a new press still counts as a click, because the pressed cell
  // {1, 1} outlived the first one. The cell reported is the one under the release.
  Send(plat::WM_RBUTTONUP, Centre(2, 0).x, Centre(2, 0).y);
  EXPECT_EQ(Events(), (std::vector<std::string>{"E_RUp(2,0)", "E_RClick(2,0)"}));
  // Even a left release off the cells, at x 150, forgets the press. The right release that follows
  // then raises E_RUp but no E_RClick.
  Send(plat::WM_LBUTTONUP, 150, 10);
  EXPECT_TRUE(Core()->GetPressedCell() == (TableCellPair{-1, -1}));
  DefaultRecordingScriptHost().ClearRecords();
  Send(plat::WM_RBUTTONUP, Centre(2, 0).x, Centre(2, 0).y);
  EXPECT_EQ(Events(), (std::vector<std::string>{"E_RUp(2,0)"}));
}

TEST_F(TableInputTest, ADoubleClickReportsTheCellUnderItOrNone) {
  ASSERT_NE(RestoreFilled(), 0);
  // Row and column are looked up separately: y 95 is past the last row's end at 80 and gives
  // neither, while (150, 30) lies in row 1 (20 to 40) but past the last column, so the row is
  // reported with column -1.
  Send(plat::WM_LBUTTONDBLCLK, 10, 95);
  Send(plat::WM_LBUTTONDBLCLK, Centre(1, 1).x, Centre(1, 1).y);
  Send(plat::WM_LBUTTONDBLCLK, 150, 30);
  EXPECT_EQ(Events(), (std::vector<std::string>{"E_DBClick(-1,-1)", "E_DBClick(1,1)", "E_DBClick(1,-1)"}))
      << "right of the last column the row stays";
}

TEST_F(TableInputTest, EachTableKeepsItsOwnPressedCell) {
  ASSERT_NE(RestoreFilled(), 0);
  const int first = m_table;
  CPropertySetHolder bag;
  // The second table is created in code from its type id, so it has none of the layout's script
  // bindings. Its click is bound below to a name of its own, which keeps its calls apart from
  // those of the first table.
  bag->SetDWord(kServiceKeyTypeId, kTableCtrlId);
  const int second = m_lib->CreateControl(bag.Get(), L"Second", m_lib->FindControlByName(L"Page", 0));
  ASSERT_NE(second, 0);
  auto* other = dynamic_cast<ITable*>(m_lib->GetControl(second));
  ASSERT_NE(other, nullptr);
  other->SetScriptFunction(47, L"E_OtherClick");
  // Both tables cover the same area, so the point (30, 10) is cell (0, 0) in each. Messages are
  // addressed by id, so the overlap does not decide who receives them.
  RECT place{0, 0, 200, 100};
  other->SetRect(&place);
  other->AppendColumnSimple(60, 0);
  other->AppendRow(0, 1);

  // The press goes to one table and the release to the other. If the pressed cell were shared
  // between tables, this pair would look like a click on the second.
  Send(plat::WM_LBUTTONDOWN, 30, 10, 0, first);
  Send(plat::WM_LBUTTONUP, 30, 10, 0, second);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("E_OtherClick").empty())
      << "a release over the same cell of another table is no click";
  EXPECT_TRUE(Core()->GetPressedCell() == (TableCellPair{0, 0})) << "the first table still holds its press";
  Send(plat::WM_LBUTTONDOWN, 30, 10, 0, second);
  Send(plat::WM_LBUTTONUP, 30, 10, 0, second);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("E_OtherClick").size(), 1u);
}

// ---------------------------------------------------------------------------------------
// Hover
// ---------------------------------------------------------------------------------------

TEST_F(TableInputTest, AMoveOverACellMakesItTheHoverCellWithItsBackground) {
  struct Case {
    const wchar_t* wholeRow;
    int left;
    int width;
  };
  // Scrolled by 30: the whole row starts at -30 and spans the content (100 + 150 wide).
  for (const Case& test : {Case{L"true", -30, 250}, Case{L"false", 30, 40}}) {
    SCOPED_TRACE(plat::WideToUtf8(test.wholeRow));
    ASSERT_NE(RestoreFilled({{L"WholeRowSelected", test.wholeRow}}), 0);
    // The extra column makes the content 250 wide in a control of 200, which leaves room to scroll
    // by 30. With whole rows off, the background covers column 1 alone: it starts at 60 - 30 = 30
    // and is 40 wide.
    Table()->AppendColumnSimple(150, 1);
    Table()->SetHScrollPos(30);
    DefaultRecordingScriptHost().ClearRecords();
    Send(plat::WM_MOUSEMOVE, 40, 30);
    EXPECT_TRUE(Hover() == (TableCellPair{1, 1})) << "x 40 + 30 lies in column 1 (60 to 100)";
    IImageElement* background = Core()->GetHoverBackground();
    EXPECT_NE(background->IsShown(), 0);
    EXPECT_EQ(background->GetWidth(), test.width);
    EXPECT_EQ(background->GetHeight(), 20);
    EXPECT_EQ(Core()->GetHoverAt().x, test.left);
    EXPECT_EQ(Core()->GetHoverAt().y, 20);
    // Still inside cell (1, 1), so the hover cell does not change and no second event may appear.
    Send(plat::WM_MOUSEMOVE, 42, 32);
    EXPECT_EQ(Events(), (std::vector<std::string>{"E_Hover(1,1)"})) << "only a new hover cell is reported";
    Send(plat::WM_MOUSEMOVE, 40, 95);
    EXPECT_TRUE(Hover() == (TableCellPair{-1, -1}));
    EXPECT_EQ(background->IsShown(), 0);
    // The next pass restores a new page and overwrites m_table, while TearDown unhooks just the
    // table m_table names at the end. Each pass therefore removes its own hook, and the zero keeps
    // TearDown from removing it again.
    m_lib->RemoveHook(m_table, &m_hook);
    m_table = 0;
  }
}

TEST_F(TableInputTest, LeavingTheTableClearsTheHoverUnlessTowardItsOwnCellsOrWithKeys) {
  for (const wchar_t* enableKey : {L"false", L"true"}) {
    SCOPED_TRACE(plat::WideToUtf8(enableKey));
    ASSERT_NE(RestoreFilled({{L"EnableKey", enableKey}}), 0);
    const bool keys = enableKey[0] == L't';
    Send(plat::WM_MOUSEMOVE, 30, 30);
    // The leave message carries in wParam the id of the control the pointer goes to. The label of
    // cell (1, 0) lies under the pointer at (30, 30), so this leave does not end the hover.
    Send(plat::WM_MOUSELEAVE, 0, 0, static_cast<WPARAM>(CellId(1, 0)));
    EXPECT_TRUE(Hover() == (TableCellPair{0, 1})) << "the pointer went onto a label of the table";
    // The page is not part of the table, so the hover cell goes, unless EnableKey is set: then it
    // stays, and the arrow keys and Enter still have a cell to work from.
    Send(plat::WM_MOUSELEAVE, 0, 0, static_cast<WPARAM>(m_lib->FindControlByName(L"Page", 0)));
    EXPECT_TRUE(Hover() == (keys ? TableCellPair{0, 1} : TableCellPair{-1, -1}));
    m_lib->RemoveHook(m_table, &m_hook);
    m_table = 0;
  }
}

TEST_F(TableInputTest, MessagesOfACellLabelReachTheTableInItsCoordinates) {
  ASSERT_NE(RestoreFilled(), 0);
  const int label = CellId(2, 1);
  ASSERT_NE(label, 0);
  // The label of row 2, column 1 starts at (60, 40) in the table. The message is addressed to the
  // label in the label's own coordinates and has to be shifted by that origin to find the cell.
  Send(plat::WM_MOUSEMOVE, 5, 5, 0, label);
  EXPECT_TRUE(Hover() == (TableCellPair{1, 2})) << "(5, 5) in the label is (65, 45) in the table";
  Send(plat::WM_LBUTTONDOWN, 5, 5, 0, label);
  Send(plat::WM_LBUTTONUP, 6, 6, 0, label);
  EXPECT_EQ(Events(), (std::vector<std::string>{"E_Hover(2,1)", "E_LDown(2,1)", "E_Click(2,1)"}));
  // A wParam of 0 names no control the pointer goes to, unlike a move onto another of the table's
  // labels.
  Send(plat::WM_MOUSELEAVE, 0, 0, 0, label);
  EXPECT_TRUE(Hover() == (TableCellPair{-1, -1})) << "a label's leave clears the hover cell";
}

TEST_F(TableInputTest, InvalidCellsChangeNeitherHoverNorSelection) {
  ASSERT_NE(RestoreFilled(), 0);
  Table()->SetHoverItem(1, 1, 1);
  Table()->SelectItem(0, 2);
  // Column first: with two columns and four rows, column 2 and row 4 are each one past the end,
  // and the other two pairs test -1 on either side.
  for (const TableCellPair& cell : {TableCellPair{2, 0}, TableCellPair{0, 4}, TableCellPair{-1, 0}, TableCellPair{0, -1}}) {
    Table()->SetHoverItem(cell.first, cell.second, 1);
    // Clearing with an invalid cell must not touch the valid hover cell either, so both values of
    // the last argument are tried.
    Table()->SetHoverItem(cell.first, cell.second, 0);
    Table()->SelectItem(cell.first, cell.second);
  }
  EXPECT_TRUE(Hover() == (TableCellPair{1, 1}));
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{0, 2}));
  // WM_ENABLE with a wParam of 0 says that the control is being disabled.
  Send(plat::WM_ENABLE, 0, 0, 0);
  EXPECT_TRUE(Hover() == (TableCellPair{-1, -1})) << "disabling clears the hover cell";
}

// ---------------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------------

TEST_F(TableInputTest, KeysAreTakenOnlyWithEnableKey) {
  ASSERT_NE(RestoreFilled(), 0);
  // A hover cell is set first so that a key wrongly taken would show: an arrow would move it, and
  // Enter would select it.
  Table()->SetHoverItem(0, 0, 1);
  for (const int key : {13, 37, 38, 39, 40}) EXPECT_EQ(Key(key), 0) << key;
  EXPECT_TRUE(Hover() == (TableCellPair{0, 0}));
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{-1, -1}));
}

TEST_F(TableInputTest, ArrowsWrapAroundTheTableAndScrollTheHoverCellIntoView) {
  // Eight rows in a 100-high table: rows 5 to 7 lie below the control.
  ASSERT_NE(RestoreFilled({{L"EnableKey", L"true"}}), 0);
  // Eight rows of 20 make the content 160 high, which is the height reported by T_Doc(100,160)
  // below.
  Table()->AppendRows(4, 1);
  DefaultRecordingScriptHost().ClearRecords();
  EXPECT_EQ(Key(40), 1);
  EXPECT_TRUE(Hover() == (TableCellPair{0, 1})) << "without a hover cell the move starts at (0, 0)";
  // Setting the hover cell does not scroll by itself: row 7 is out of view here, and the view
  // first moves with the key that follows.
  Table()->SetHoverItem(1, 7, 1);
  DefaultRecordingScriptHost().ClearRecords();
  EXPECT_EQ(Key(38), 1);
  EXPECT_TRUE(Hover() == (TableCellPair{1, 6}));
  // The view scrolls just far enough to show the bottom of the new cell, 140 - 100 = 40, rather
  // than putting the row at the top.
  EXPECT_EQ(Core()->GetScrollY(), 40) << "row 6 ends at 140, the control at 100";
  EXPECT_EQ(Events(), (std::vector<std::string>{"E_Hover(6,1)", "E_Hover(6,1)"}));
  EXPECT_EQ(Fired(), (std::vector<std::string>{"T_Pos(0,40)", "T_Doc(100,160)"}));
  Table()->SetHoverItem(1, 7, 1);
  DefaultRecordingScriptHost().ClearRecords();
  EXPECT_EQ(Key(40), 1);
  EXPECT_TRUE(Hover() == (TableCellPair{1, 0})) << "Down on the last row goes to row 0 of the column";
  EXPECT_EQ(Core()->GetScrollY(), 0);
  EXPECT_EQ(Fired(), (std::vector<std::string>{"T_Pos(0,0)", "T_Doc(100,160)"}));
  // Wrapping sideways stays in the same row: Right from the last column gives column 0 of row 0,
  // not of row 1, and Left from column 0 goes back to the last column.
  EXPECT_EQ(Key(39), 1);
  EXPECT_TRUE(Hover() == (TableCellPair{0, 0})) << "Right on the last column goes to column 0";
  EXPECT_EQ(Key(37), 1);
  EXPECT_TRUE(Hover() == (TableCellPair{1, 0}));
  DefaultRecordingScriptHost().ClearRecords();
  // Moves from column 1 to column 0 within row 0, which is already in view.
  EXPECT_EQ(Key(37), 1);
  EXPECT_TRUE(Fired().empty()) << "no scroll, no notifications";
  EXPECT_EQ(Key('A'), 0);
}

TEST_F(TableInputTest, EnterClicksTheHoverCell) {
  ASSERT_NE(RestoreFilled({{L"EnableKey", L"true"}}), 0);
  // Enter without a hover cell is not taken, whereas an arrow key in the same state is.
  EXPECT_EQ(Key(13), 0) << "no hover cell";
  Table()->SetHoverItem(1, 2, 1);
  DefaultRecordingScriptHost().ClearRecords();
  EXPECT_EQ(Key(13), 1);
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{1, 2}));
  // A second Enter on the cell that is already selected clicks again but changes no mark, so the
  // notifications below hold one refresh for two clicks.
  EXPECT_EQ(Key(13), 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"E_Click(2,1)", "E_Click(2,1)"}));
  EXPECT_EQ(Fired(), (std::vector<std::string>{"T_Pos(0,0)", "T_Doc(100,80)"})) << "one refresh for the new mark";
}

TEST_F(TableInputTest, AnEmptyTableTakesArrowsButMovesNothing) {
  // Restored without Fill, so there are neither columns nor rows. The arrows still return 1,
  // because EnableKey alone decides whether they are taken.
  ASSERT_NE(Restore({{L"EnableKey", L"true"}, {L"OnTableItemHover", L"E_Hover"}}), 0);
  for (const int key : {37, 38, 39, 40}) EXPECT_EQ(Key(key), 1) << key;
  // One column without rows still has no cell to move to.
  Table()->AppendColumnSimple(50, 1);
  EXPECT_EQ(Key(40), 1);
  EXPECT_TRUE(Events().empty());
}

// ---------------------------------------------------------------------------------------
// Row tips and the whole-row clip
// ---------------------------------------------------------------------------------------

// Rows far down hold no labels until they are scrolled into view; their tips, own cell tips and
// hover events are theirs under the pointer all the same.
TEST_F(TableInputTest, RowsScrolledIntoViewShowTheirOwnTipsAndHoverUnderThePointer) {
  ASSERT_NE(Restore(kTableInputEvents), 0);
  Fill({60, 40}, 300);
  UseTooltip();
  ASSERT_EQ(Table()->SetRowTip(250, L"row 250"), 1);
  ASSERT_EQ(Table()->SetRowTip(251, L"row 251"), 1);
  ASSERT_EQ(Table()->SetItemTip(251, 1, L"own"), 1);
  // Row 250 now starts at the top of the view, so Centre(0, 0) points at row 250 and Centre(1, 1)
  // at row 251, column 1.
  Table()->SetVScrollPos(250 * 20);
  RECT placed{};
  // This test moves the real pointer through the driver, which needs screen coordinates, so each
  // point is offset by the window's position.
  plat::GetWindowRect(Table()->GetHostWindow(), &placed);
  struct Case {
    POINT at;
    std::vector<std::wstring> texts;
    std::string hover;
  };
  // Cell (251, 1) has a tip of its own, so the row's tip must not be set there; the neighbouring
  // cell of the same row does show it. Row 252 has no tip, which would expose one left over from a
  // label's earlier row.
  const Case cases[] = {
      {Centre(0, 0), {L"row 250"}, "E_Hover(250,0)"},
      {Centre(1, 1), {}, "E_Hover(251,1)"},
      {Centre(1, 0), {L"row 251"}, "E_Hover(251,0)"},
      {Centre(2, 0), {}, "E_Hover(252,0)"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.hover);
    m_tip.texts.clear();
    DefaultRecordingScriptHost().ClearRecords();
    m_driver.mouse_move(placed.left + test.at.x, placed.top + test.at.y);
    m_driver.pump_until_idle();
    EXPECT_EQ(m_tip.texts, test.texts);
    EXPECT_EQ(Events(), (std::vector<std::string>{test.hover}));
  }
  auto* own = dynamic_cast<CTLabelCtrl*>(Table()->GetItemControl(251, 1));
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->Core()->GetTipText(), nullptr);
  EXPECT_EQ(std::wstring(own->Core()->GetTipText()), L"own") << "the cell's label shows its own tip";
}

TEST_F(TableInputTest, RowTipsShowNearThePointerOnlyForPlainCellsOfWholeRowTables) {
  ASSERT_NE(RestoreFilled(), 0);
  UseTooltip();
  ASSERT_EQ(Table()->SetRowTip(1, L"second row"), 1);
  ASSERT_EQ(Table()->SetRowTip(3, L"fourth"), 1);
  ASSERT_EQ(Table()->SetItemTip(3, 1, L"own"), 1);
  Send(plat::WM_MOUSEMOVE, Centre(1, 0).x, Centre(1, 0).y);
  EXPECT_EQ(RowTipCalls(), (std::vector<std::string>{"SetText", "ShowAt(-9999,-9999)"}));
  EXPECT_EQ(m_tip.texts, (std::vector<std::wstring>{L"second row"}));
  m_tip.tipCalls.clear();
  Send(plat::WM_MOUSEMOVE, Centre(0, 0).x, Centre(0, 0).y);
  EXPECT_TRUE(RowTipCalls().empty());
  EXPECT_EQ(m_tip.calls, (std::vector<std::string>{"Show(0)"})) << "a row without a tip hides the tooltip";
  m_tip.calls.clear();
  // Row 3 has a tip, but this cell has its own, so the table neither shows nor hides anything and
  // leaves the tooltip to the label.
  Send(plat::WM_MOUSEMOVE, Centre(3, 1).x, Centre(3, 1).y);
  EXPECT_TRUE(RowTipCalls().empty()) << "the label shows its own tip";
  EXPECT_TRUE(m_tip.calls.empty());
  Send(plat::WM_MOUSEMOVE, 150, 10);
  EXPECT_EQ(m_tip.calls, (std::vector<std::string>{"Show(0)"})) << "off the cells";
  m_tip.calls.clear();
  Send(plat::WM_LBUTTONDOWN, Centre(3, 0).x, Centre(3, 0).y);
  EXPECT_EQ(m_tip.calls, (std::vector<std::string>{"Show(0)"})) << "a press hides it";

  // The template column takes x 100 to 140, so x 120 below is its middle. Row 1 has a tip, so
  // nothing but the kind of cell can keep it from showing.
  ASSERT_GE(Table()->AppendTemplateColumn(40, kTableCellLayout, L"", 1), 0);
  m_tip.tipCalls.clear();
  Send(plat::WM_MOUSEMOVE, 120, Centre(1, 0).y);
  EXPECT_TRUE(RowTipCalls().empty()) << "a template cell shows no row tip";

  CPropertySetHolder set;
  // Turning whole rows off takes the table out of row tips altogether: the move and the press that
  // follow must not even send the hiding Show(0).
  set->SetInt(kPropTableWholeRow, 0);
  Table()->SetProperty(set.Get());
  m_tip.calls.clear();
  Send(plat::WM_MOUSEMOVE, Centre(1, 1).x, Centre(1, 1).y);
  Send(plat::WM_LBUTTONDOWN, Centre(1, 1).x, Centre(1, 1).y);
  EXPECT_TRUE(RowTipCalls().empty()) << "without whole rows no row tip shows";
  EXPECT_TRUE(m_tip.calls.empty());
}

TEST_F(TableInputTest, WithoutATooltipRowTipsAreSkipped) {
  ASSERT_NE(RestoreFilled(), 0);
  ASSERT_EQ(Table()->SetRowTip(1, L"tip"), 1);
  // No tooltip has been registered here. The row has a tip, so the move reaches the point where
  // one would be needed, and the hover cell must still be updated.
  Send(plat::WM_MOUSEMOVE, Centre(1, 0).x, Centre(1, 0).y);
  EXPECT_TRUE(Hover() == (TableCellPair{0, 1}));
}

TEST_F(TableInputTest, TheFullRowClipNarrowsTheSelectionOnlyForWholeRows) {
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole);
    ASSERT_NE(RestoreFilled({{L"WholeRowSelected", whole ? L"true" : L"false"}}), 0);
    Table()->AppendColumnSimple(150, 1);
    Table()->SelectItem(0, 1);
    IImageElement* selection = Core()->GetSelectBackground();
    EXPECT_EQ(selection->GetWidth(), whole ? 250 : 60);
    // The clip cuts the whole-row mark from the content width of 250 to the control's 200. In
    // single-cell mode the request is not kept, so GetFullRowClip answers 0 and the mark stays at
    // the column's 60.
    Core()->SetFullRowClip(1);
    EXPECT_EQ(Core()->GetFullRowClip(), whole ? 1 : 0);
    EXPECT_EQ(selection->GetWidth(), whole ? 200 : 60) << "the control is 200 wide";
    Core()->SetFullRowClip(0);
    EXPECT_EQ(selection->GetWidth(), whole ? 250 : 60);
    m_lib->RemoveHook(m_table, &m_hook);
    m_table = 0;
  }
}

// ---------------------------------------------------------------------------------------
// Before attachment
// ---------------------------------------------------------------------------------------

TEST_F(TableInputTest, ATableWithoutItsServicesIgnoresMessages) {
  CPropertySetHolder set;
  set->SetDWord(kServiceKeyTypeId, kTableCtrlId);
  // Made directly by the creator and never added to the library, so the core has been given no
  // services when the messages arrive.
  IComponent* component = m_creator->CreateControlComponent(set.Get());
  auto* table = dynamic_cast<CTTableCtrl*>(component);
  ASSERT_NE(table, nullptr);
  TableCore* core = table->Core();
  ASSERT_NE(core, nullptr);
  for (const UINT message : {plat::WM_CREATE, plat::WM_MOUSEMOVE, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP,
                             plat::WM_RBUTTONUP, plat::WM_KEYDOWN, plat::WM_MOUSELEAVE, plat::WM_ENABLE}) {
    CPropertySetHolder message_set;
    // The same wParam goes with each message; for WM_KEYDOWN the 13 is Enter, so the key path is
    // tried as well.
    ControlMessage::Write(message_set.Get(), message, 13, plat::MAKELPARAM(5, 5), 0);
    EXPECT_EQ(core->HandleControlMessage(message_set.Get()), 0) << message;
  }
  // The press among the messages must not have recorded a cell either.
  EXPECT_TRUE(core->GetPressedCell() == (TableCellPair{-1, -1}));
  // The library does not know this component, so its TearDown would not release it.
  m_creator->ReleaseControlComponent(component);
}

}  // namespace
}  // namespace OrvicTest
