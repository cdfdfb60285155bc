// The list view over a restored page with a real header, table and scroll view inside it:
// children recognised from their creation notices (a second of a type and a missing one),
// divider presses, drags and double clicks sizing the table's columns with the split line,
// thumb moves scrolling the table and the header, the table's notices reaching the scroll view,
// the wheel, the scroll record request, the layout with ToTableMargin, and one list painted
// headless that an injected divider drag and click change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ChildNotification.h"
#include "ControlLayoutFixture.h"
#include "controls/lists/header/CTHeaderCtrl.h"
#include "controls/lists/header/HeaderKeys.h"
#include "controls/lists/list_view/CTListViewCtrl.h"
#include "controls/lists/scroll_view/CTScrollViewCtrl.h"
#include "controls/lists/table/CTTableCtrl.h"
#include "controls/lists/table/TableCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IHeader.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollContent.h"
#include "orvic/IScrollView.h"
#include "orvic/ITable.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/DebugCapture.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"
#include "uilib/ui_lib/UILib.h"
#include "uilib/win_control/WinControl.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Width in pixels of the divider picture that SetUp writes. The column positions the tests use do
// not depend on it.
constexpr int kListDivider = 4;
// Two header columns, 120 and 80 wide, so the first divider lies at x = 120 and the columns
// together are 200 wide. Nearly every number in the tests follows from these two widths.
constexpr const wchar_t* kListColumns = L"Name, ,0,120,Left,0,0, ,Size, ,0,80,Left,0,0, ";

// One child of the list view in a layout: type, name, rectangle and further properties.
struct ListChild {
  std::string type;
  std::string name;
  RECT place;
  LayoutProperties more;
};

// Fixture that writes a layout file, restores it through the UI library and then reaches the
// controls by name. Restore has to run before the accessors are used. Input goes in three ways:
// Send dispatches a message straight to one control, Notify hands the list a child event made by
// hand, and the last two tests inject real mouse and key input at the window.
class ListViewTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    // The script host is shared through a global accessor, so its records are cleared before and
    // after each test; otherwise call counts such as "exactly one L_LDown" could include calls of
    // an earlier test.
    DefaultRecordingScriptHost().ClearRecords();
    // Maps the class names used in the layouts to component ids. The first test reads the 827 of
    // ListView back through GetComponentId.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='ListView' ID='827'/>"
                  "<UIClass Name='Header' ID='793'/><UIClass Name='Table' ID='808'/><UIClass Name='Label' ID='799'/>"
                  "<UIClass Name='ScrollView' ID='821'/><UIClass Name='ScrollBar' ID='364'/></UIComponentID>");
    m_divider = WritePngFile("divider.png", FilledPixels(kListDivider, 24, 0xC80000FFu));
    m_lib = Make<Orvic::IUILib>(kUILibId);
    // A fatal failure here makes gtest skip the test body, so the tests use m_lib without checking
    // it.
    ASSERT_NE(m_lib, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at its assertion, so the pointer may still be null.
    // The library is released before the base class takes its own set-up down.
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }

  // The usual three: a scroll view filling the list, the header with two columns, the table
  // with its click events bound.
  std::vector<ListChild> Standard(const LayoutProperties& header = {}, const LayoutProperties& scroll = {}) {
    // The caller's header properties are added after these two, so a test can extend the header
    // without repeating its columns and divider.
    LayoutProperties headerTexts = {{L"HeaderInitParam", kListColumns}, {L"Divider", m_divider.c_str()}};
    headerTexts.insert(headerTexts.end(), header.begin(), header.end());
    // The order is relied on: WithoutAScrollViewNothingIsCoordinated erases the first entry to
    // drop the scroll view, and the painting test adds a property to entry 2, the table.
    return {{"ScrollView", "Scroll", RECT{0, 0, 300, 200}, scroll},
            {"Header", "Head", RECT{0, 0, 300, 24}, headerTexts},
            {"Table", "Grid", RECT{0, 24, 300, 200},
             {{L"OnTableLButtonDown", L"L_LDown"}, {L"OnTableItemClick", L"L_Click"}}}};
  }
  // Restores a window page of 300 x 200 holding the list view (300 x 200) and its children.
  int Restore(const std::vector<ListChild>& children, const LayoutProperties& list = {}) {
    // The page is created as a window with a white background, which is what lets the pixel tests
    // tell dark text and lines from empty space.
    std::string xml =
        "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>"
        "<Property Name=\"CreateType\" Value=\"win\"/>" +
        Place(RECT{0, 0, 300, 200}) +
        "<Property Name=\"Background\" Value=\"COLOR:RGB:255,255,255;\"/>"
        "</Properties><Children><UIObject Type=\"ListView\" Name=\"List\"><Properties>" +
        Place(RECT{0, 0, 300, 200}) + Texts(list) + "</Properties><Children>";
    // Children are written in vector order. That decides which of two headers, tables or scroll
    // views counts as the first.
    for (const ListChild& child : children)
      xml += "<UIObject Type=\"" + child.type + "\" Name=\"" + child.name + "\"><Properties>" + Place(child.place) +
             Texts(child.more) + "</Properties></UIObject>";
    xml += "</Children></UIObject></Children></UIObject></OrvicUILayout>";
    // Each call overwrites the same file and sets m_list anew, so a test may restore several times
    // with different properties.
    WriteHostFile("config/layout/listview.xml", xml);
    // This is EXPECT and not ASSERT because gtest's fatal assertions only compile in functions
    // returning void. Callers therefore assert that the returned id is not 0.
    EXPECT_EQ(m_lib->RestoreFromFile(L"listview.xml", 0), TRUE);
    m_list = m_lib->FindControlByName(L"List", 0);
    return m_list;
  }
  // Turns edges into offset and size: RECT{0, 24, 300, 200} becomes XOffset 0, YOffset 24, Width
  // 300 and Height 176.
  static std::string Place(const RECT& r) {
    return "<Property Name=\"XOffset\" Value=\"" + std::to_string(r.left) + "\"/><Property Name=\"YOffset\" Value=\"" +
           std::to_string(r.top) + "\"/><Property Name=\"Width\" Value=\"" + std::to_string(r.right - r.left) +
           "\"/><Property Name=\"Height\" Value=\"" + std::to_string(r.bottom - r.top) + "\"/>";
  }
  // Values go into the XML unescaped, so a test's texts must not contain double quotes, ampersands
  // or angle brackets.
  static std::string Texts(const LayoutProperties& texts) {
    std::string xml;
    for (const auto& [property, text] : texts)
      xml += "<Property Name=\"" + plat::WideToUtf8(property) + "\" Value=\"" + plat::WideToUtf8(text) + "\"/>";
    return xml;
  }

  // The name is looked up on every call, so the accessors built on it do not hold on to an id from
  // an earlier Restore.
  int Id(const wchar_t* name) { return m_lib->FindControlByName(name, 0); }
  CTListViewCtrl* List() { return dynamic_cast<CTListViewCtrl*>(m_lib->GetControl(m_list)); }
  IHeader* Header() { return dynamic_cast<IHeader*>(m_lib->GetControl(Id(L"Head"))); }
  ITable* Table() { return dynamic_cast<ITable*>(m_lib->GetControl(Id(L"Grid"))); }
  IScrollView* View() { return dynamic_cast<IScrollView*>(m_lib->GetControl(Id(L"Scroll"))); }
  // Goes past the ITable interface to the core, where the scroll offsets, the split line and the
  // label count can be read. The result is null when the table is missing or of another class;
  // HeaderCore and ViewCore work the same way.
  TableCore* TableCoreOf() {
    auto* control = dynamic_cast<CTTableCtrl*>(Table());
    return control != nullptr ? control->Core() : nullptr;
  }
  CTHeaderCore* HeaderCore() {
    auto* control = dynamic_cast<CTHeaderCtrl*>(Header());
    return control != nullptr ? control->Core() : nullptr;
  }
  CTScrollViewCore* ViewCore() {
    auto* control = dynamic_cast<CTScrollViewCtrl*>(View());
    return control != nullptr ? control->Core() : nullptr;
  }
  IControlManager* Manager() { return dynamic_cast<Orvic::UILib*>(m_lib)->Context().controlManager; }
  // A message to a control, in its coordinates.
  void Send(int id, UINT message, int x, int y, WPARAM wParam = 0) {
    // The message goes directly to the control manager with the control's id, past the window and
    // its queue, so its effects can be checked without pumping. The handler's result is dropped.
    LRESULT result = 0;
    Manager()->DispatchControlMessage(message, wParam, plat::MAKELPARAM(x, y), &result, id);
  }
  // Hands the list view one event of a child, as child notification does.
  template <class TFill>
  void Notify(int childId, TFill fill) {
    // The fill callable writes the event key and its arguments into the property set that the list
    // then receives.
    NotifyChildEvent(List(), childId, fill);
  }
  // A thumb move of the scroll view's bar as the scroll view passes it on.
  void Thumb(bool horizontal, SCROLLINFO info) {
    Notify(Id(L"Scroll"), [&](IPropertySet* event) {
      // The event carries only the address of info, this function's own copy, so the record is
      // valid just until Notify returns.
      event->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySBThumbPosChange));
      event->SetInt(kSBEventKeyHorizontal, horizontal ? 1 : 0);
      event->SetDWord(kSBEventKeyScrollInfo, reinterpret_cast<DWORD_PTR>(&info));
    });
  }
  // Columns 120 and 80 and rows with a caption in the first cell.
  void FillRows(int rows) {
    // Automatic refresh is off while columns and rows are added and comes back on at the end, so
    // the checks see the finished table. Columns are appended, not replaced: call this once for
    // each restored page, or the table gets four columns.
    Table()->SetAutoRefresh(0);
    Table()->AppendColumnSimple(120, 0);
    Table()->AppendColumnSimple(80, 0);
    for (int row = 0; row < rows; ++row) {
      Table()->AppendRow(row, 0);
      Table()->SetItem((L"Item " + std::to_wstring(row)).c_str(), nullptr, row, 0);
    }
    Table()->SetAutoRefresh(1);
  }
  int ColumnWidth(int column) {
    // Reads the table's own width, not the header's. Comparing the two is how the tests see
    // whether a header change has reached the table.
    TableColumnInfo info;
    Table()->GetColumn(&info, column);
    return info.width;
  }
  static RECT RectOf(IControl* control) {
    // Starting from -1 on all edges makes a missing control differ from every rectangle the tests
    // expect.
    RECT rect{-1, -1, -1, -1};
    if (control != nullptr) control->GetRect(&rect, 0);
    return rect;
  }
  // Presses the first divider, drags it by dx and releases it; check runs during the drag.
  template <class TCheck>
  void DragFirstDivider(int dx, TCheck check) {
    const int header = Id(L"Head");
    // One pixel past the first column's 120, on the divider. The mouse move comes before the
    // press, as with a real mouse, and wParam 1 is the held left button. With dx = 30 the release
    // is at 151 and the column ends 150 wide.
    const int x = 121;
    Send(header, plat::WM_MOUSEMOVE, x, 10);
    Send(header, plat::WM_LBUTTONDOWN, x, 10, 1);
    Send(header, plat::WM_MOUSEMOVE, x + dx, 10, 1);
    // Runs between the move and the release, the only moment when the split line is shown and the
    // list reports that it is resizing.
    check();
    Send(header, plat::WM_LBUTTONUP, x + dx, 10);
  }

  // Owned by the fixture and released in TearDown. The control pointers the accessors return are
  // borrowed from it.
  Orvic::IUILib* m_lib = nullptr;
  std::wstring m_divider;
  int m_list = 0;
};

// ---------------------------------------------------------------------------------------
// Children and layout
// ---------------------------------------------------------------------------------------

TEST_F(ListViewTest, TheFirstHeaderTableAndScrollViewAreRecognisedAndLaidOut) {
  // The second header, table and scroll view come after the standard ones, so the ids checked
  // below must be those of the first of each type.
  std::vector<ListChild> children = Standard();
  children.push_back({"Header", "Head2", RECT{0, 100, 300, 124}, {}});
  children.push_back({"Table", "Grid2", RECT{0, 130, 300, 150}, {}});
  children.push_back({"ScrollView", "Scroll2", RECT{0, 150, 100, 200}, {}});
  ASSERT_NE(Restore(children), 0);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->GetHeaderId(), Id(L"Head"));
  EXPECT_EQ(List()->GetTableId(), Id(L"Grid"));
  EXPECT_EQ(List()->GetScrollViewId(), Id(L"Scroll"));
  EXPECT_EQ(m_lib->GetControl(m_list)->GetComponentId(), 827u);
  EXPECT_EQ(RectOf(Header()), (RECT{0, 0, 300, 24}));
  EXPECT_EQ(RectOf(Table()), (RECT{0, 24, 300, 200})) << "no bars show while the table is empty";
  EXPECT_EQ(RectOf(m_lib->GetControl(Id(L"Grid2"))), (RECT{0, 130, 300, 150})) << "the second one is left alone";
  EXPECT_EQ(ViewCore()->VAxis().step, 20) << "the table's row height is the scroll step";
  EXPECT_EQ(ViewCore()->HAxis().step, 20);

  // 20 rows of 20 pixels give a height of 400, more than the 176 left under the 24 pixel header,
  // so the vertical bar appears and takes 15 pixels: 300 becomes 285. The columns' 200 still fit,
  // so there is no horizontal bar.
  FillRows(20);
  EXPECT_EQ(ViewCore()->VAxis().contentLength, 400);
  EXPECT_EQ(ViewCore()->HAxis().contentLength, 200);
  RECT client{};
  View()->GetViewRect(&client);
  EXPECT_EQ(client.right, 285) << "the vertical bar shows";
  EXPECT_EQ(RectOf(Header()), (RECT{0, 0, 285, 24}));
  EXPECT_EQ(RectOf(Table()), (RECT{0, 24, 285, 200}));
  EXPECT_EQ(ViewCore()->VAxis().viewLength, 176);
  EXPECT_EQ(TableCoreOf()->GetFullRowClip(), 1) << "no horizontal bar: whole rows end at the table's edge";
}

TEST_F(ListViewTest, ToTableMarginMovesTheTableAndTheHeaderInside) {
  struct Case {
    const wchar_t* text;
    RECT margins;
    RECT header;
    RECT table;
  };
  // The margins are left, top, right and bottom. Left and right move both header and table, while
  // top and bottom move only the table. For "1,2,3,4,9" the table is 1, 24 + 2 = 26, 300 - 3 = 297
  // and 200 - 4 = 196. Numbers left out count as 0, and a fifth is ignored.
  const Case cases[] = {
      {L"5,6", {5, 6, 0, 0}, {5, 0, 300, 24}, {5, 30, 300, 200}},
      {L"1,2,3,4,9", {1, 2, 3, 4}, {1, 0, 297, 24}, {1, 26, 297, 196}},
      {L"", {0, 0, 0, 0}, {0, 0, 300, 24}, {0, 24, 300, 200}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(plat::WideToUtf8(test.text));
    ASSERT_NE(Restore(Standard(), {{L"ToTableMargin", test.text}}), 0);
    EXPECT_EQ(List()->GetTableMargins(), (test.margins));
    EXPECT_EQ(RectOf(Header()), (test.header));
    EXPECT_EQ(RectOf(Table()), (test.table));
  }
}

TEST_F(ListViewTest, WithoutAScrollViewNothingIsCoordinated) {
  std::vector<ListChild> children = Standard();
  // Standard puts the scroll view first, so this removes it and leaves the header and the table.
  children.erase(children.begin());
  ASSERT_NE(Restore(children), 0);
  EXPECT_EQ(List()->GetScrollViewId(), 0);
  FillRows(3);
  DragFirstDivider(30, [] {});
  EXPECT_EQ(TableCoreOf()->GetSplitElement()->IsShown(), 0);
  EXPECT_EQ(List()->IsColumnResizing(), 0);
  EXPECT_EQ(ColumnWidth(0), 120) << "the header's drag does not reach the table";
}

TEST_F(ListViewTest, AnEmptyTableUnderAHiddenHeaderReportsNoWidth) {
  ASSERT_NE(Restore(Standard({{L"Visible", L"false"}})), 0);
  // The column is added 500 wide, yet with no rows and a hidden header the list reports a content
  // width of 0, so there is nothing to scroll sideways.
  Table()->AppendColumnSimple(500, 1);
  EXPECT_EQ(ViewCore()->HAxis().contentLength, 0);
  EXPECT_FALSE(ViewCore()->CanScrollHorizontally());
  Table()->AppendRow(0, 1);
  EXPECT_EQ(ViewCore()->HAxis().contentLength, 120) << "a row brings the width back (the header's 120)";
}

// ---------------------------------------------------------------------------------------
// Dividers
// ---------------------------------------------------------------------------------------

TEST_F(ListViewTest, ADividerDragShowsTheSplitLineAndSizesTheColumn) {
  ASSERT_NE(Restore(Standard()), 0);
  FillRows(3);
  // Fetched once and read during and after the drag, so the same element is seen being shown and
  // hidden.
  TableCore::GridElement* split = TableCoreOf()->GetSplitElement();
  ASSERT_NE(split, nullptr);
  DragFirstDivider(30, [&] {
    EXPECT_NE(List()->IsColumnResizing(), 0);
    EXPECT_NE(split->IsShown(), 0) << "the press shows the split line";
    // The split line stands on the last pixel of the column: with the item starting at 0 and 150
    // wide, its left is 149.
    EXPECT_EQ(TableCoreOf()->GetSplitLeft() + 1, Header()->GetItemPos(0) + Header()->GetItemWidth(0));
    // The header item already follows the pointer during the drag. The table's column takes the
    // width at the release.
    EXPECT_EQ(Header()->GetItemWidth(0), 150);
  });
  EXPECT_EQ(List()->IsColumnResizing(), 0);
  EXPECT_EQ(split->IsShown(), 0) << "the release hides it";
  EXPECT_EQ(ColumnWidth(0), 150);
  EXPECT_EQ(ColumnWidth(1), 80);

  const int header = Id(L"Head");
  // x = 60 is the middle of the first column, well away from either divider.
  Send(header, plat::WM_MOUSEMOVE, 60, 10);
  Send(header, plat::WM_LBUTTONDOWN, 60, 10, 1);
  EXPECT_EQ(split->IsShown(), 0) << "a press beside the dividers changes nothing in the table";
  EXPECT_EQ(List()->IsColumnResizing(), 0);
  Send(header, plat::WM_LBUTTONUP, 60, 10);
}

TEST_F(ListViewTest, ADividerDoubleClickFitsTheColumnToItsContent) {
  ASSERT_NE(Restore(Standard()), 0);
  // Columns without rows at first, so the double click has no content to measure and must leave
  // both widths at 120. That also keeps the divider at x = 121 for the second attempt.
  Table()->AppendColumnSimple(120, 0);
  Table()->AppendColumnSimple(80, 1);
  const int header = Id(L"Head");
  Send(header, plat::WM_MOUSEMOVE, 121, 10);
  Send(header, plat::WM_LBUTTONDBLCLK, 121, 10);
  EXPECT_EQ(Header()->GetItemWidth(0), 120) << "no content: nothing changes";
  EXPECT_EQ(ColumnWidth(0), 120);

  Table()->AppendRow(0, 0);
  Table()->SetItem(L"A rather long caption", nullptr, 0, 0);
  // Measured before the double click, so the expected width comes from the table itself and not
  // from a fixed number that would depend on the font.
  const int content = Table()->GetColumnContentWidth(0);
  ASSERT_GT(content, 0);
  Send(header, plat::WM_MOUSEMOVE, 121, 10);
  Send(header, plat::WM_LBUTTONDBLCLK, 121, 10);
  EXPECT_EQ(Header()->GetItemWidth(0), content);
  EXPECT_EQ(ColumnWidth(0), content);
}

TEST_F(ListViewTest, AnItemLengthChangeSetsTheColumnWidth) {
  ASSERT_NE(Restore(Standard()), 0);
  FillRows(2);
  const int itemId = Header()->GetItemId(1);
  // The notice is made by hand, so the header's own item stays 80 wide. The 66 it carries does not
  // last: the document change that follows copies the header's width into the column again.
  Notify(Id(L"Head"), [&](IPropertySet* event) {
    event->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyHeaderItemLenChange));
    event->SetDWord(kHeaderKeyOnDivider, 1);
    event->SetDWord(kHeaderKeyItemId, static_cast<DWORD_PTR>(itemId));
    event->SetInt(kHeaderKeyItemLength, 66);
  });
  EXPECT_EQ(ColumnWidth(1), 80) << "the document change that follows takes the header's width again";
  Notify(Id(L"Head"), [&](IPropertySet* event) {
    event->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyHeaderButtonDown));
    event->SetDWord(kHeaderKeyOnDivider, 0);
    event->SetDWord(kHeaderKeyItemId, static_cast<DWORD_PTR>(itemId));
  });
  EXPECT_EQ(List()->IsColumnResizing(), 0) << "off the divider";
}

// ---------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------

TEST_F(ListViewTest, ThumbMovesScrollTheTableAndTheHeader) {
  ASSERT_NE(Restore(Standard()), 0);
  FillRows(30);
  // Asks for 400 on the second column, but the content width stays 120 + 80 = 200, because the
  // column widths are taken from the header.
  Table()->SetColumnWidth(400, 1, 1);
  int height = 0;
  int width = 0;
  Table()->GetContentSize(&height, &width);
  ASSERT_EQ(width, 200) << "the header's widths rule the columns";
  struct Case {
    bool horizontal;
    SCROLLINFO info;
    int scrollX;
    int scrollY;
  };
  // The record's fields after size and mask are minimum, maximum, page, position and track
  // position. In the first case the 30 rows are 600 high and the divisor is 30 - 0 + 10 = 40, so
  // position 8 gives 8 * 600 / 40 = 120. In the second the divisor is 0, which must give offset 0
  // and not a division by zero.
  const Case cases[] = {
      {false, SCROLLINFO{sizeof(SCROLLINFO), 0, 0, 30, 10, 8, 0}, 0, 8 * 600 / 40},
      {false, SCROLLINFO{sizeof(SCROLLINFO), 0, 0, 0, 0, 8, 0}, 0, 0},
  };
  for (const Case& test : cases) {
    Thumb(test.horizontal, test.info);
    EXPECT_EQ(TableCoreOf()->GetScrollX(), test.scrollX);
    EXPECT_EQ(TableCoreOf()->GetScrollY(), test.scrollY) << "position x height / (maximum - minimum + page)";
  }
  // Wider columns through the header, so that the horizontal thumb has room.
  HeaderItemInfo wide{};
  // The mask limits the change to the width. With 380 on the second item the content becomes 120 +
  // 380 = 500, wider than the view.
  wide.fMask = kHeaderMaskWidth;
  wide.nWidth = 380;
  Header()->SetItem(&wide, 1);
  Table()->Refresh();
  Table()->GetContentSize(&height, &width);
  ASSERT_EQ(width, 500);
  // The divisor is 10 - 0 + 8 = 18, so the offset is 1500 / 18, cut to 83. Table and header must
  // get the same value, or the captions would no longer stand over their columns.
  Thumb(true, SCROLLINFO{sizeof(SCROLLINFO), 0, 0, 10, 8, 3, 0});
  EXPECT_EQ(TableCoreOf()->GetScrollX(), 3 * 500 / 18);
  EXPECT_EQ(HeaderCore()->GetScrollOffset(), 3 * 500 / 18);
  // Minimum and maximum are both 5 and the page is 0, so the divisor is 0 again, although the
  // position is 3.
  Thumb(true, SCROLLINFO{sizeof(SCROLLINFO), 0, 5, 5, 0, 3, 0});
  EXPECT_EQ(TableCoreOf()->GetScrollX(), 0) << "an empty range gives offset 0";
  EXPECT_EQ(HeaderCore()->GetScrollOffset(), 0);
}

TEST_F(ListViewTest, TheTablesNoticesReachTheScrollView) {
  ASSERT_NE(Restore(Standard()), 0);
  FillRows(30);
  // Row 20 ends at 21 * 20 = 420. Showing it at the bottom of a view 176 high needs an offset of
  // 420 - 176 = 244.
  Table()->EnsureRowVisible(20);
  EXPECT_EQ(TableCoreOf()->GetScrollY(), 21 * 20 - 176);
  EXPECT_EQ(ViewCore()->VAxis().offset, 21 * 20 - 176) << "the table's scroll position is the view's offset";
  CPropertySetHolder set;
  set->SetInt(0x101109, 25);
  Table()->SetProperty(set.Get());
  EXPECT_EQ(ViewCore()->VAxis().step, 25) << "a new row height is the new step";
  EXPECT_EQ(ViewCore()->HAxis().step, 25);

  // Back to the top first, so that an offset above 0 afterwards can only come from the wheel.
  Table()->ScrollRowToTop(0);
  ASSERT_EQ(TableCoreOf()->GetScrollY(), 0);
  // The wheel delta is the signed high word of wParam. Going through a 32-bit unsigned value turns
  // -120 into 0xFF880000 without filling the upper half of a 64-bit WPARAM. A negative delta
  // scrolls down.
  Send(Id(L"Grid"), plat::WM_MOUSEWHEEL, 10, 10, static_cast<WPARAM>(static_cast<std::uint32_t>(-120) << 16));
  EXPECT_GT(TableCoreOf()->GetScrollY(), 0) << "the wheel over the table scrolls the view, which scrolls the table";
}

TEST_F(ListViewTest, AScrollRecordRequestIsAnsweredFromTheVerticalBar) {
  ASSERT_NE(Restore(Standard()), 0);
  FillRows(30);
  // Sends the request with the record's address; the list answers by writing into the caller's
  // record.
  const auto request = [&](SCROLLINFO* record) {
    Notify(Id(L"Grid"), [&](IPropertySet* event) {
      event->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyTableGetScrollInfo));
      event->SetDWord(kTableEventKeyScrollInfo, reinterpret_cast<DWORD_PTR>(record));
    });
  };
  SCROLLINFO expected{};
  auto* bar = dynamic_cast<IScrollBar*>(View()->GetVScrollBar());
  ASSERT_NE(bar, nullptr);
  bar->GetScrollInfo(&expected);
  SCROLLINFO record{};
  request(&record);
  EXPECT_EQ(record.nMax, expected.nMax);
  EXPECT_EQ(record.nPage, expected.nPage);
  // Without this, two records that were both left at zero would also compare equal.
  EXPECT_GT(record.nMax, 0);
  {
    DebugCapture debug;
    request(nullptr);
    EXPECT_TRUE(debug.lines().empty()) << "a null record does nothing";
  }

  // A second page, this time with its scroll view told to have no vertical bar, so the request has
  // nothing to be answered from.
  ASSERT_NE(Restore(Standard({}, {{L"HasVScroll", L"false"}})), 0);
  FillRows(30);
  ASSERT_EQ(View()->GetVScrollBar(), nullptr);
  // The first request filled this record, so it is cleared to show that the failed one leaves it
  // alone. The capture starts after the rows are added, so only lines from the request are
  // counted.
  record = SCROLLINFO{};
  DebugCapture debug;
  request(&record);
  EXPECT_EQ(record.nMax, 0);
  ASSERT_EQ(debug.lines().size(), 1u);
  EXPECT_EQ(debug.lines()[0], L"The vertical scrollbar is not exist!");
}

// ---------------------------------------------------------------------------------------
// End to end
// ---------------------------------------------------------------------------------------

bool ListInk(std::uint32_t pixel) {
  // Dark means below 0x80 in red, green and blue alike; alpha is ignored. Black text and grid
  // lines count, while the white page and pure red text do not.
  return ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80;
}

TEST_F(ListViewTest, ARestoredListPaintsAndFollowsAnInjectedDragAndClick) {
  std::vector<ListChild> children = Standard({{L"LogFont", kTestFontText}});
  // Entry 2 is the table. Key handling is switched on for the arrow and Enter steps at the end of
  // this test.
  children[2].more.emplace_back(L"EnableKey", L"true");
  ASSERT_NE(Restore(children), 0);
  FillRows(5);
  HWND hwnd = Table()->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  // The window keeps its WinControl in the user data slot. The pointer is borrowed and must not be
  // released here.
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  auto capture = PresentPlain(window);
  ASSERT_TRUE(capture.has_value());
  // Both search areas stop short of the grid line at x = 119, which is dark too and would
  // otherwise be taken for text. The second also stays inside row 0, which runs from y = 24 to 44.
  const RECT caption = BoxOf(*capture, RECT{0, 0, 119, 24}, ListInk);
  const RECT firstRow = BoxOf(*capture, RECT{0, 25, 118, 43}, ListInk);
  ASSERT_GE(caption.right, caption.left) << "the caption Name";
  ASSERT_GE(firstRow.right, firstRow.left) << "the first row's caption";
  EXPECT_LT(caption.bottom, firstRow.top) << "the header's captions lie above the first row";
  // A column's grid line is its last pixel: 120 - 1 = 119 and 120 + 80 - 1 = 199. Five rows end at
  // 24 + 100 = 124, so y = 150 lies below them and no caption can be hit.
  EXPECT_EQ(Pixel(*capture, 119, 150), 0xFF000000u) << "the grid line at the first divider";
  EXPECT_EQ(Pixel(*capture, 199, 150), 0xFF000000u) << "and at the second";

  RECT placed{};
  plat::GetWindowRect(hwnd, &placed);
  // Injected input takes screen coordinates, so window positions are shifted by the window's
  // corner.
  const auto at = [&](int x, int y) { return POINT{placed.left + x, placed.top + y}; };
  plat::headless::InjectMouseMove(at(121, 10));
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at(121, 10));
  plat::headless::InjectMouseMove(at(151, 10));
  // Injected input is queued; the checks below only hold once the queue has been worked off.
  m_driver.pump_until_idle();
  capture = SettledPlain(window);
  ASSERT_TRUE(capture.has_value());
  EXPECT_NE(TableCoreOf()->GetSplitElement()->IsShown(), 0) << "the split line shows during the drag";
  EXPECT_LE(BoxOf(*capture, RECT{150, 44, 151, 200}, ListInk).left, 150) << "the split line on the dragged divider";
  EXPECT_EQ(ColumnWidth(0), 120) << "the column follows at the release";
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at(151, 10));
  m_driver.pump_until_idle();
  EXPECT_EQ(ColumnWidth(0), 150);
  capture = SettledPlain(window);
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 149, 150), 0xFF000000u) << "the grid line moved with the divider";

  // Drops whatever the drag recorded, so the counts below belong to this click alone.
  DefaultRecordingScriptHost().ClearRecords();
  // 24 for the header, two rows of 20 and half a row more: y = 74 is the middle of row 2.
  plat::headless::InjectMouseMove(at(40, 24 + 2 * 20 + 10));
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at(40, 24 + 2 * 20 + 10));
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at(40, 24 + 2 * 20 + 10));
  m_driver.pump_until_idle();
  // The pair is column first, then row, whereas the script's arguments below give the row in
  // args[2] and the column in args[3].
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{0, 2}));
  EXPECT_EQ(TableCoreOf()->GetSelectAt().y, 40) << "the selection background moved to row 2";
  const auto down = DefaultRecordingScriptHost().GetCallsTo("L_LDown");
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].args[2].integer, 2);
  EXPECT_EQ(down[0].args[3].integer, 0);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("L_Click").size(), 1u);
  // The press on the row gave its window the keyboard: the arrows move the hover cell.
  plat::headless::InjectKey(plat::VK_DOWN, true);
  plat::headless::InjectKey(plat::VK_DOWN, false);
  m_driver.pump_until_idle();
  TableCellPair hover{-1, -1};
  Table()->GetHoverItem(&hover);
  EXPECT_TRUE(hover == (TableCellPair{0, 3}));
  // Enter clicks the hover cell.
  m_driver.key_press(plat::VK_RETURN);
  m_driver.pump_until_idle();
  const auto clicks = DefaultRecordingScriptHost().GetCallsTo("L_Click");
  // The records were not cleared in between, so the mouse click is entry 0 and the Enter key's
  // click is entry 1.
  ASSERT_EQ(clicks.size(), 2u);
  ASSERT_GE(clicks[1].args.size(), 4u);
  EXPECT_EQ(clicks[1].args[2].integer, 3);
  EXPECT_EQ(clicks[1].args[3].integer, 0);
}


// A list of a thousand rows scrolled by the wheel through the window shows the rows the same list
// shows when it starts at the row scrolled to, and a click there selects that row.
TEST_F(ListViewTest, ALongListScrolledByTheWheelShowsAndSelectsTheRowsScrolledTo) {
  ASSERT_NE(Restore(Standard({{L"LogFont", kTestFontText}})), 0);
  FillRows(1000);
  // The colour has red in its low byte, while the captured pixels have red in bits 16 to 23, which
  // is where the count at the end looks for it.
  Table()->SetRowTextColor(402, 0x0000FF);
  HWND hwnd = Table()->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  RECT placed{};
  plat::GetWindowRect(hwnd, &placed);
  const auto at = [&](int x, int y) { return POINT{placed.left + x, placed.top + y}; };
  const POINT over = at(60, 100);
  m_driver.mouse_move(over.x, over.y);
  int notches = 0;
  // Row 400 is at the top from an offset of 8000 on. The limit on notches ends the loop if the
  // list stops scrolling short of that.
  while (TableCoreOf()->GetScrollY() < 400 * 20 && notches < 2000) {
    m_driver.wheel(over.x, over.y, -120);
    m_driver.pump_until_idle();
    ++notches;
    // What the user sees after some of the notches, painted as the window paints after input.
    if (notches % 50 == 0) {
      ASSERT_TRUE(SettledPlain(window).has_value());
    }
  }
  ASSERT_EQ(TableCoreOf()->GetScrollY() % 20, 0) << "the wheel steps by rows";
  const int top = TableCoreOf()->GetScrollY() / 20;
  // The last notch may go past row 400, but by two rows at most, so that the coloured row 402 is
  // still in view and 402 - top is a valid row of the short list built later.
  ASSERT_GE(top, 400);
  ASSERT_LE(top, 402) << "row 402 in view";
  // A view of 176 pixels shows about nine rows of 20, so 16 leaves some spare while ruling out
  // labels for all thousand.
  EXPECT_LE(TableCoreOf()->GetLabelledRowCount(), 16) << "only the rows near the view hold labels";
  // Parks the pointer over the header, so that no row is drawn as hovered in the picture taken
  // next.
  m_driver.mouse_move(at(60, 5).x, at(60, 5).y);
  const auto scrolled = SettledPlain(window);
  ASSERT_TRUE(scrolled.has_value());
  // The rows' area of the same list holding only the rows from the top one on.
  const RECT rows{0, 25, 190, 180};
  std::vector<std::uint32_t> seen;
  for (int y = rows.top; y < rows.bottom; ++y)
    for (int x = rows.left; x < rows.right; ++x) seen.push_back(Pixel(*scrolled, x, y));

  // A click on the third row shown selects row top + 2 and tells the script its index.
  DefaultRecordingScriptHost().ClearRecords();
  const POINT third = at(40, 24 + 2 * 20 + 10);
  m_driver.mouse_move(third.x, third.y);
  m_driver.click(third.x, third.y);
  m_driver.pump_until_idle();
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{0, top + 2}));
  const auto clicks = DefaultRecordingScriptHost().GetCallsTo("L_Click");
  ASSERT_EQ(clicks.size(), 1u);
  ASSERT_GE(clicks[0].args.size(), 4u);
  EXPECT_EQ(clicks[0].args[2].integer, top + 2);
  EXPECT_EQ(clicks[0].args[3].integer, 0);

  // The click above left a selected row, whose background would show in the reference picture.
  Table()->SelectItem(-1, -1);
  Table()->DeleteAllRow();
  // Ten rows are 200 high, enough to fill the 176 of the view and keep the vertical bar, so the
  // table has the same width as in the long list. The captions count on from top to match the rows
  // scrolled to.
  for (int row = 0; row < 10; ++row) {
    Table()->AppendRow(row, 0);
    Table()->SetItem((L"Item " + std::to_wstring(top + row)).c_str(), nullptr, row, 0);
  }
  Table()->SetRowTextColor(402 - top, 0x0000FF);
  // The reference is a whole repaint of the list made afresh, not anything input left behind.
  const auto fresh = PresentPlain(window);
  ASSERT_TRUE(fresh.has_value());
  int differing = 0;
  int ink = 0;
  int red = 0;
  // Runs in step with the loops, which visit the pixels in the same order in which seen was
  // filled.
  std::size_t i = 0;
  for (int y = rows.top; y < rows.bottom; ++y) {
    for (int x = rows.left; x < rows.right; ++x, ++i) {
      const std::uint32_t pixel = seen[i];
      if (pixel != Pixel(*fresh, x, y)) ++differing;
      if (ListInk(pixel)) ++ink;
      // Ink and red are counted in the scrolled picture. They guard the comparison, since two
      // empty pictures would also show no difference.
      if (((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60) ++red;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 0) << "the rows' texts drew";
  EXPECT_GT(red, 0) << "row 402 drew in its colour";
}

}  // namespace
}  // namespace OrvicTest
