// The list box: rows and their bookkeeping, selection, disabled rows, events, scrolling, the
// row labels' messages, the properties and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListBoxFixture.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "orvic/IScrollBar.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"

namespace OrvicTest {
namespace {

// A failed comparison shows only false, not the edge that differs. Right and bottom are exclusive
// as in any RECT: a row at the top of a 120 wide list with no bar is 4, 0, 120, 20.
bool ListBoxRectIs(const RECT& rect, int left, int top, int right, int bottom) {
  return rect.left == left && rect.top == top && rect.right == right && rect.bottom == bottom;
}

std::wstring ListBoxRowText(IListBox* list, int index) {
  wchar_t buffer[64] = {};
  return list->GetItemText(index, buffer, 64) != 0 ? std::wstring(buffer) : L"<none>";
}

// Comparing the whole vector catches a missing, surplus or misplaced row in one check, since the
// rows are read from the top in index order.
std::vector<std::wstring> ListBoxTexts(IListBox* list) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < list->GetCount(); ++i) texts.push_back(ListBoxRowText(list, i));
  return texts;
}

// ---------------------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------------------

TEST_F(ListBoxTest, AnEmptyListHitsNothingSelectsNothingAndFiresNothing) {
  // The scripts are bound so that an event would leave a record; without them the empty Fired()
  // below would prove nothing.
  ASSERT_NE(MakeList(Scripts()), 0);
  EXPECT_EQ(Core()->HitTest(POINT{10, 10}), -1);
  EXPECT_EQ(List()->GetCurSel(), -1);
  EXPECT_EQ(List()->SetCurSel(0), 0);
  for (int index : {-1, 0, 1}) EXPECT_EQ(Core()->GetRowTop(index), -1) << index;
  EXPECT_TRUE(Fired().empty());
  EXPECT_EQ(List()->InsertString(L"past", 1), 0) << "count + 1";
  EXPECT_EQ(List()->InsertString(L"first", 0), 1) << "index = count appends";
  EXPECT_EQ(List()->InsertString(L"second", 1), 1);
  // Two rows exist by now, so index 3 is count + 1 again and is refused, while 2 would still have
  // appended.
  EXPECT_EQ(List()->InsertString(L"far", 3), 0);
  EXPECT_EQ(ListBoxTexts(List()), (std::vector<std::wstring>{L"first", L"second"}));
}

TEST_F(ListBoxTest, RowsAreLabelsNamedFromOneCounterThatNeverRepeats) {
  ASSERT_NE(MakeList({}, L"A"), 0);
  const int first = m_list;
  ASSERT_NE(MakeList({}, L"B"), 0);
  // The counter belongs to the class and not to one list, and earlier tests in the process may
  // have advanced it, so the test works from its present value. With next = N, a0 takes N, b0
  // takes N + 1 and a1 takes N + 2, because clearing the first list does not give N back.
  const int next = Orvic::CTListBoxCore::PeekRowLabelCounter();
  List(first)->AddString(L"a0");
  List()->AddString(L"b0");
  List(first)->DeleteAllItems();
  List(first)->AddString(L"a1");
  wchar_t name[32] = {};
  std::vector<std::wstring> names;
  // The second list is read first, so the names come out as N + 1 for b0 and then N + 2 for a1.
  for (IControl* label : {List()->GetItemControl(0), List(first)->GetItemControl(0)}) {
    ASSERT_NE(label, nullptr);
    m_manager->GetControlName(label->GetControlID(), name, 32);
    names.emplace_back(name);
    EXPECT_EQ(label->GetComponentId(), kLabelCtrlId);
    // m_list holds the id of the list made last, here B, so each label is checked against the list
    // it was taken from.
    EXPECT_EQ(label->GetParent(), Control(label == List()->GetItemControl(0) ? m_list : first));
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Label" + std::to_wstring(next + 1), L"Label" + std::to_wstring(next + 2)}));
  EXPECT_EQ(Orvic::CTListBoxCore::PeekRowLabelCounter(), next + 3);
}

TEST_F(ListBoxTest, SelectionFollowsInsertionsAndDeletions) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3"}), 0);
  ASSERT_EQ(List()->SetCurSel(2), 1);
  struct Step {
    const char* what;
    std::function<void(IListBox*)> run;
    int selection;
  };
  // Each step works on the list the one before it left, so their order matters. The selected row
  // is r2: x goes in below it (2), y at its own index pushes it to 3, z at the top to 4. Deleting
  // 5 removes x below it, deleting 0 removes z and brings it back to 3, and deleting 3 removes r2
  // itself.
  const Step steps[] = {
      {"insert after keeps", [](IListBox* l) { l->InsertString(L"x", 3); }, 2},
      {"insert at moves down", [](IListBox* l) { l->InsertString(L"y", 2); }, 3},
      {"insert before moves down", [](IListBox* l) { l->InsertString(L"z", 0); }, 4},
      {"delete after keeps", [](IListBox* l) { l->DeleteItem(5); }, 4},
      {"delete above moves up", [](IListBox* l) { l->DeleteItem(0); }, 3},
      {"delete the selected clears", [](IListBox* l) { l->DeleteItem(3); }, -1},
  };
  for (const Step& step : steps) {
    step.run(List());
    EXPECT_EQ(List()->GetCurSel(), step.selection) << step.what;
  }
}

TEST_F(ListBoxTest, SetCurSelOfMinusOneClearsOnlyInHoverSelectMode) {
  for (const int hoverSelect : {0, 1}) {
    SCOPED_TRACE(hoverSelect);
    ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3", L"r4"}, {}, hoverSelect != 0 ? L"Hovering" : L"Plain"), 0);
    Orvic::CPropertySetHolder set;
    set->SetInt(Orvic::kPropListHoverSelect, hoverSelect);
    Control(m_list)->SetProperty(set.Get());
    ASSERT_EQ(List()->SetCurSel(4), 1);
    // Taken after row 4 is selected, so whatever that selection did to the offset is part of the
    // baseline and only a move by SetCurSel(-1) would show.
    const int offset = Core()->GetScrollOffset();
    // The call returns 0 in both modes, even when it clears, so only GetCurSel tells the two
    // apart.
    EXPECT_EQ(List()->SetCurSel(-1), 0);
    EXPECT_EQ(List()->GetCurSel(), hoverSelect != 0 ? -1 : 4);
    EXPECT_EQ(Core()->GetScrollOffset(), offset) << "never scrolls";
  }
}

TEST_F(ListBoxTest, SelectStringIsExactCaseSensitiveAndTakesTheFirstMatch) {
  // Row 1 differs from the searched text only in case and rows 2 and 3 are equal, so the answer 2
  // shows both the case check and the choice of the first match. The searches that fail afterwards
  // must leave that selection alone.
  ASSERT_NE(MakeRows({L"One", L"two", L"Two", L"Two"}), 0);
  EXPECT_EQ(List()->SelectString(L"Two"), 1);
  EXPECT_EQ(List()->GetCurSel(), 2);
  EXPECT_EQ(List()->SelectString(L"ONE"), 0);
  EXPECT_EQ(List()->SelectString(L"On"), 0);
  EXPECT_EQ(List()->SelectString(nullptr), 0);
  EXPECT_EQ(List()->GetCurSel(), 2);
}

TEST_F(ListBoxTest, GetItemTextFailsWhenTheTextDoesNotFit) {
  ASSERT_NE(MakeRows({L"Four"}), 0);
  // The filler makes a partial write visible, and the terminator in the last place lets the
  // untouched buffer be read as a string. "Four" needs five places with its terminator, so a
  // length of 4 is refused with nothing written.
  wchar_t buffer[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'\0'};
  EXPECT_EQ(List()->GetItemText(0, buffer, 4), 0) << "length = count";
  EXPECT_EQ(std::wstring(buffer), L"#######");
  EXPECT_EQ(List()->GetItemText(0, buffer, 5), 1);
  EXPECT_EQ(std::wstring(buffer), L"Four");
  EXPECT_EQ(List()->GetItemText(0, nullptr, 5), 0);
  EXPECT_EQ(List()->GetItemText(1, buffer, 8), 0);
}

// ---------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------

TEST_F(ListBoxTest, FiveRowsInSixtyPixelsScrollByTheWheelWithinTheirRange) {
  // Five rows of 20 make 100 pixels in a client 60 high, so the offset runs from 0 to -40 and the
  // bar's position from 0 to 2, one position to a row.
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3", L"r4"}), 0);
  IControl* barControl = Core()->GetScrollBar();
  ASSERT_NE(barControl, nullptr);
  auto* bar = dynamic_cast<IScrollBar*>(barControl);
  ASSERT_NE(bar, nullptr);
  wchar_t name[64] = {};
  m_manager->GetControlName(barControl->GetControlID(), name, 64);
  EXPECT_EQ(std::wstring(name), L"ListScrollVert");
  EXPECT_EQ(Core()->IsScrollBarNeeded(), 1);
  EXPECT_NE(barControl->IsVisible(), 0);
  RECT place{};
  barControl->GetRect(&place, 0);
  // The bar takes the rightmost 15 of the 120 pixels over the full height, which is why the row
  // labels below end at 105.
  EXPECT_TRUE(ListBoxRectIs(place, 105, 0, 120, 60));

  SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(-120), ListBoxPoint(10, 10));
  EXPECT_EQ(Core()->GetScrollOffset(), -20);
  EXPECT_EQ(bar->GetPos(), 1);
  EXPECT_TRUE(ListBoxRectIs(LabelRect(1), 4, 0, 105, 20)) << "the row label follows";
  // Only one of these three notches can move the rows, from -20 to -40; the other two are held at
  // the end of the range.
  for (int i = 0; i < 3; ++i) SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(-120), ListBoxPoint(10, 10));
  EXPECT_EQ(Core()->GetScrollOffset(), -40) << "the last row ends at the client bottom";
  EXPECT_EQ(bar->GetPos(), 2);
  // One message carries three notches of 120. A list that counted messages instead of the delta
  // would stop at -20; this one has to get back to 0 and not go past it.
  SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(360), ListBoxPoint(10, 10));
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
  EXPECT_EQ(bar->GetPos(), 0);
}

TEST_F(ListBoxTest, TheBarsPositionEventScrollsTheRows) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3", L"r4"}), 0);
  auto* bar = dynamic_cast<IScrollBar*>(Core()->GetScrollBar());
  ASSERT_NE(bar, nullptr);
  // The list is not called here: the bar reports its new position and the list answers with -2 *
  // 20 = -40. Row 4, at 80 to 100 unscrolled, then lies at 40 to 60.
  bar->SetPos(2, 1);
  EXPECT_EQ(Core()->GetScrollOffset(), -40);
  EXPECT_TRUE(ListBoxRectIs(LabelRect(4), 4, 40, 105, 60));
  // A horizontal bar's event or another event leaves the offset alone.
  Orvic::CPropertySetHolder event;
  // The position in this record is 0, so a list that accepted the event would jump back from -40
  // to 0. The bag carries only the address of info, which therefore has to outlive both sends.
  SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 4, 1, 0, 0};
  event->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(kEventKeySBThumbPosChange));
  event->SetInt(kSBEventKeyHorizontal, 1);
  event->SetDWord(kSBEventKeyScrollInfo, reinterpret_cast<DWORD_PTR>(&info));
  SendList(plat::WM_NOTIFY, 0, reinterpret_cast<LPARAM>(event.Get()));
  EXPECT_EQ(Core()->GetScrollOffset(), -40);
  // Only the direction changes; the same bag and the same position 0 now scroll the list to the
  // top, which shows that the direction alone held the first event back.
  event->SetInt(kSBEventKeyHorizontal, 0);
  SendList(plat::WM_NOTIFY, 0, reinterpret_cast<LPARAM>(event.Get()));
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
}

TEST_F(ListBoxTest, EnsureVisibleBringsARowBelowToTheBottomAndOneAboveToTheTop) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3", L"r4"}), 0);
  // Row 3 lies at 60 to 80, just under the view, and the smallest move that shows it whole is -20,
  // with its bottom on 60.
  List()->EnsureVisible(3);
  EXPECT_EQ(Core()->GetScrollOffset(), -20);
  EXPECT_EQ(Core()->GetRowRect(3).bottom, 60);
  List()->EnsureVisible(2);
  EXPECT_EQ(Core()->GetScrollOffset(), -20) << "already inside";
  // At offset -20 row 0 lies at -20 to 0, above the view, so it is brought to the top edge. Index
  // 5 afterwards equals the count and must not scroll.
  List()->EnsureVisible(0);
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
  List()->EnsureVisible(5);
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
}

TEST_F(ListBoxTest, TheBarGoesWhenTheRowsFitAgain) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3"}), 0);
  IControl* bar = Core()->GetScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar->IsVisible(), 0);
  EXPECT_TRUE(ListBoxRectIs(LabelRect(0), 4, 0, 105, 20)) << "every row gives the bar room";
  SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(-120), ListBoxPoint(10, 10));
  ASSERT_EQ(Core()->GetScrollOffset(), -20);
  // Three rows fill exactly 60 pixels, and an exact fit needs no bar. The same deletion has to
  // hide the bar, pull the offset back from -20 to 0 and widen the remaining labels from 105 to
  // 120.
  List()->DeleteItem(0);
  EXPECT_EQ(bar->IsVisible(), 0);
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
  EXPECT_TRUE(ListBoxRectIs(LabelRect(0), 4, 0, 120, 20));
}

// ---------------------------------------------------------------------------------------
// Disabled rows and events
// ---------------------------------------------------------------------------------------

TEST_F(ListBoxTest, ADisabledRowIsGreyAndCannotBeSelected) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2"}, Scripts()), 0);
  List()->EnableItem(1, 0);
  EXPECT_EQ(RowColor(1), 0xC0C0C0u);
  // y = 25 falls in row 1, which covers 20 to 40. The click and the call after it are both
  // refused, and neither may reach the script.
  ClickAt(10, 25);
  EXPECT_EQ(List()->SetCurSel(1), 0);
  EXPECT_EQ(List()->GetCurSel(), -1);
  EXPECT_TRUE(Fired().empty());
  List()->EnableItem(1, 1);
  EXPECT_EQ(RowColor(1), 0u) << "its own colour again";
  ClickAt(10, 25);
  // Records are not cleared in between, so a single entry also shows that the refused click and
  // call left none. The data is 0 because none was set for the row.
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Select(1,0)"}));
}

TEST_F(ListBoxTest, WhileTheListOrAnAncestorIsDisabledNoRowIsSelectedOrReported) {
  for (const bool ancestor : {false, true}) {
    SCOPED_TRACE(ancestor);
    ASSERT_NE(MakeRows({L"r0", L"r1"}, Scripts(), ancestor ? L"UnderDisabled" : L"Disabled"), 0);
    // Disabling the root leaves the list's own flag alone, so the second pass shows that the list
    // looks at its ancestors too.
    IControl* off = ancestor ? Control(m_root) : Control(m_list);
    off->Enable(0);
    ClickAt(10, 5);
    SendList(plat::WM_RBUTTONDOWN, 2, ListBoxPoint(10, 5));
    SendList(plat::WM_RBUTTONUP, 0, ListBoxPoint(10, 5));
    EXPECT_EQ(List()->SetCurSel(0), 0);
    EXPECT_TRUE(Fired().empty());
    off->Enable(1);
    EXPECT_EQ(List()->SetCurSel(0), 1) << "the rows' own flags stayed";
    Control(m_list)->Show(0);
    // The successful SetCurSel just above fired a Select, which would otherwise break the next
    // pass's check that nothing was fired.
    DefaultRecordingScriptHost().ClearRecords();
  }
}

TEST_F(ListBoxTest, SelectRightClickAndHoverCarryTheRowAndItsData) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2"}, Scripts()), 0);
  List()->SetItemData(1, 77);
  List()->SetItemData(2, -5);
  List()->SetCurSel(1);
  ClickAt(10, 45);
  SendList(plat::WM_RBUTTONDOWN, 2, ListBoxPoint(10, 5));
  SendList(plat::WM_RBUTTONUP, 0, ListBoxPoint(10, 5));
  SendList(plat::WM_MOUSEMOVE, 0, ListBoxPoint(10, 25));
  // This move stays inside row 1, so it adds no second Hover; the event comes when the row under
  // the pointer changes, and leaving reports row -1 with data 0.
  SendList(plat::WM_MOUSEMOVE, 0, ListBoxPoint(11, 26));
  SendList(plat::WM_MOUSEMOVE, 0, ListBoxPoint(10, 45));
  SendList(plat::WM_MOUSELEAVE);
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Select(1,77)", "Select(2,-5)", "RClick(0,0)", "Hover(1,77)",
                                               "Hover(2,-5)", "Hover(-1,0)"}));
  // The event bag carries the row and its data under the list box's keys.
  Orvic::CPropertySetHolder heard;
  // It starts from -9, a value no row here uses, and asks for -9 when a key is absent, so an event
  // that never came or lacked its keys cannot pass for a real index, not even for -1.
  struct Heard final : IControlEventSink {
    int IsAlive() override { return 1; }
    void OnEvent(int, IPropertySet* set) override {
      if (set->GetInt(Orvic::kSetKeyEventKey, 0) == static_cast<int>(kEventKeyListBoxSelectItem)) {
        index = set->GetInt(kListBoxEventKeyIndex, -9);
        data = set->GetInt(kListBoxEventKeyData, -9);
      }
    }
    int index = -9;
    int data = -9;
  } hook;
  ASSERT_EQ(m_manager->AddControlHook(m_list, &hook, 0), 1);
  List()->SetCurSel(1);
  // The hook lives on this function's stack, so it has to be taken off before the function ends or
  // the manager would be left with a dead address.
  m_manager->RemoveControlHook(m_list, &hook);
  EXPECT_EQ(hook.index, 1);
  EXPECT_EQ(hook.data, 77);
}

TEST_F(ListBoxTest, RowColoursFollowSelectionAndHoverUnlessChangeSelColorIsOff) {
  for (const bool change : {true, false}) {
    SCOPED_TRACE(change);
    ASSERT_NE(MakeRows({L"r0", L"r1", L"r2"},
                       {{L"OnLBoxSelectItem", L"Select"}, {L"HoverTextColor", L"RGB:0,255,0"},
                        {L"ChangeSelColor", change ? L"true" : L"false"}},
                       change ? L"Colours" : L"NoColours"),
              0);
    // Both passes use the same script host, and the records of the first would otherwise be
    // counted in the second.
    DefaultRecordingScriptHost().ClearRecords();
    List()->SetCurSel(0);
    // Row 0 stays selected while the pointer is on row 1, so both colours show at once and row 2
    // keeps its plain one. With ChangeSelColor off all three stay plain.
    SendList(plat::WM_MOUSEMOVE, 0, ListBoxPoint(10, 25));
    EXPECT_EQ(RowColor(0), change ? 0xFFFFFFu : 0u);
    EXPECT_EQ(RowColor(1), change ? 0x00FF00u : 0u);
    EXPECT_EQ(RowColor(2), 0u);
    ClickAt(10, 45);
    EXPECT_EQ(RowColor(0), 0u);
    EXPECT_EQ(RowColor(2), change ? 0xFFFFFFu : 0u);
    EXPECT_EQ(List()->GetCurSel(), 2);
    // The setting touches colours only: the selections and their events are the same in both
    // passes.
    EXPECT_EQ(Fired(), (std::vector<std::string>{"Select(0,0)", "Select(2,0)"}));
    Control(m_list)->Show(0);
  }
}

TEST_F(ListBoxTest, InHoverSelectModeTheSelectionFollowsTheMouse) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2"}, Scripts()), 0);
  Orvic::CPropertySetHolder set;
  set->SetInt(Orvic::kPropListHoverSelect, 1);
  Control(m_list)->SetProperty(set.Get());
  SendList(plat::WM_MOUSEMOVE, 0, ListBoxPoint(10, 25));
  EXPECT_EQ(Core()->GetHoverIndex(), 1);
  // The hovered row gets the look of a selected one, white text and the selection highlight,
  // although no Select has been fired yet.
  EXPECT_EQ(RowColor(1), 0xFFFFFFu);
  EXPECT_NE(Core()->GetSelectHighlight()->IsShown(), 0);
  EXPECT_EQ(Core()->GetHoverHighlight()->IsShown(), 0) << "never drawn in this mode";
  ClickAt(10, 45);
  EXPECT_EQ(List()->GetCurSel(), 2);
  // The click on row 2 comes without a move before it, and in this mode it reports the hover first
  // and then the selection. Outside this mode the same click fires only Select.
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Hover(1,0)", "Hover(2,0)", "Select(2,0)"}));
}

TEST_F(ListBoxTest, KeysMoveTheHoverAndReturnSelectsOnlyWithEnableKey) {
  for (const bool keys : {false, true}) {
    SCOPED_TRACE(keys);
    ASSERT_NE(MakeRows({L"r0", L"r1", L"r2"}, {{L"EnableKey", keys ? L"true" : L"false"}}, keys ? L"Keys" : L"NoKeys"), 0);
    // Hover starts at -1, so the four downs give 0, 1, 2 and 2 again, and the up gives 1. The last
    // row stops the hover; had it wrapped round to row 0, the up could not end on 1.
    for (UINT key : {plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN, plat::VK_UP}) SendList(plat::WM_KEYDOWN, key);
    EXPECT_EQ(Core()->GetHoverIndex(), keys ? 1 : -1);
    SendList(plat::WM_KEYDOWN, plat::VK_RETURN);
    EXPECT_EQ(List()->GetCurSel(), keys ? 1 : -1);
    Control(m_list)->Show(0);
  }
}

// ---------------------------------------------------------------------------------------
// The row labels' messages and the hit test's trace
// ---------------------------------------------------------------------------------------

TEST_F(ListBoxTest, RowLabelsHandTheirMouseToTheListInItsCoordinates) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2"}, Scripts()), 0);
  IControl* label = List()->GetItemControl(1);
  ASSERT_NE(label, nullptr);
  // Row 1's label has its corner at (4, 20), so its own point (3, 4) is (7, 24) in the list,
  // inside row 1.
  Send(label->GetControlID(), plat::WM_MOUSEMOVE, 0, ListBoxPoint(3, 4));
  EXPECT_EQ(Core()->GetHoverIndex(), 1);
  Send(label->GetControlID(), plat::WM_LBUTTONDOWN, 1, ListBoxPoint(3, 4));
  Send(label->GetControlID(), plat::WM_LBUTTONUP, 0, ListBoxPoint(3, 4));
  EXPECT_EQ(List()->GetCurSel(), 1);
  Send(label->GetControlID(), plat::WM_MOUSELEAVE);
  EXPECT_EQ(Core()->GetHoverIndex(), -1);
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Hover(1,0)", "Select(1,0)", "Hover(-1,0)"}));
  // A point that maps outside the client rectangle (the label reaches under the bottom
  // margin) is dropped.
  Orvic::CPropertySetHolder set;
  set->SetString(Orvic::kPropListBoxMargin, L"0,0,0,35");
  Control(m_list)->SetProperty(set.Get());
  DefaultRecordingScriptHost().ClearRecords();
  // The bottom margin of 35 ends the client at y = 25, while the label still spans 20 to 40. Its
  // point at y = 18 maps to 38 in the list, below the client, so no hover starts.
  Send(label->GetControlID(), plat::WM_MOUSEMOVE, 0, ListBoxPoint(3, 18));
  EXPECT_EQ(Core()->GetHoverIndex(), -1);
  EXPECT_TRUE(Fired().empty());
}

TEST_F(ListBoxTest, EveryHitTestInsideTheClientRectangleWritesItsTraceLine) {
  // The channel reads its masks when the list box is made.
  Orvic::FindLoadedFactory()->SetTraceMasks(kListBoxCtrlId, Orvic::TraceContext::kTraceBit, 0);
  ASSERT_NE(MakeRows({L"r0", L"r1"}, {{L"ListBoxMargin", L"0,0,10,0"}}), 0);
  // Capture starts once the list is made, so the lines compared below come from the four hit tests
  // alone.
  DebugCapture debug;
  // With a right margin of 10 the client is 110 by 60. The first two points are inside it and are
  // traced, the second although it lies below the last row; x = 115 and y = 60 are outside and
  // leave no line.
  EXPECT_EQ(Core()->HitTest(POINT{5, 25}), 1);
  EXPECT_EQ(Core()->HitTest(POINT{5, 55}), -1);
  EXPECT_EQ(Core()->HitTest(POINT{115, 5}), -1) << "in the right margin";
  EXPECT_EQ(Core()->HitTest(POINT{5, 60}), -1) << "below";
  // The masks are kept by the factory and not by this list, so they are put back to 0 for lists
  // made later.
  Orvic::FindLoadedFactory()->SetTraceMasks(kListBoxCtrlId, 0, 0);
  const std::wstring prefix = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M368][Trace]";
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{prefix + L"HitTest nIndex = 1 nOffsety = 0\n",
                                                      prefix + L"HitTest nIndex = -1 nOffsety = 0\n"}));
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

TEST_F(ListBoxTest, ContentFillsTheRowsAtCreation) {
  struct Case {
    const wchar_t* content;
    std::vector<std::wstring> rows;
  };
  // The delimiter is the "|" of the fixture's configuration. Empty pieces, whether doubled,
  // leading or trailing, make no row.
  const Case cases[] = {
      {L"One|Two||Three", {L"One", L"Two", L"Three"}},
      {L"|Lead|", {L"Lead"}},
      {L"One piece", {L"One piece"}},
      {L"", {}},
  };
  int n = 0;
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.content)));
    const std::wstring name = L"Filled" + std::to_wstring(n++);
    // The last argument holds WM_CREATE back, so a row can be added first and then be seen to give
    // way to Content when the message is sent.
    ASSERT_NE(MakeList({{L"Content", row.content}}, name.c_str(), false), 0);
    List()->AddString(L"before creation");
    Send(m_list, plat::WM_CREATE);
    EXPECT_EQ(ListBoxTexts(List()), row.rows) << "an empty Content still empties the list";
    Control(m_list)->Show(0);
  }
}

TEST_F(ListBoxTest, ATextOffsetReplacesEveryRowsOffsets) {
  ASSERT_NE(MakeList({{L"ItemHeight", L"20"}}), 0);
  // The 9 comes back as the first number of the pair, the distance from the left; a row added
  // without an offset gets 4.
  List()->AddStringWithOffset(L"a", 0, 9);
  List()->AddString(L"b");
  EXPECT_EQ(List()->GetItemOffset(0), (std::pair<std::int32_t, std::int32_t>{9, 0}));
  EXPECT_EQ(List()->GetItemOffset(1), (std::pair<std::int32_t, std::int32_t>{4, 0}));
  Orvic::CPropertySetHolder set;
  // The single value replaces the first number of both rows, the 9 given explicitly as well as the
  // default 4, and the labels move with it.
  set->SetInt(Orvic::kPropListBoxTextOffset, 12);
  Control(m_list)->SetProperty(set.Get());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(List()->GetItemOffset(i), (std::pair<std::int32_t, std::int32_t>{12, 0}));
    EXPECT_EQ(LabelRect(i).left, 12);
  }
}

TEST_F(ListBoxTest, ANewItemHeightPlacesOldRowsByTheirOwnHeightButHitTestsByTheNewOne) {
  ASSERT_NE(MakeRows({L"r0", L"r1"}), 0);
  Orvic::CPropertySetHolder set;
  set->SetInt(Orvic::kPropListItemHeight, 30);
  Control(m_list)->SetProperty(set.Get());
  List()->AddString(L"r2");
  EXPECT_EQ(List()->GetItemHeight(), 30);
  // The old rows keep their 20 pixels, so r1 stays at 20 to 40 and r2 takes 40 to 70. The total of
  // 70 exceeds 60, so the bar shows and the labels end at 105.
  EXPECT_TRUE(ListBoxRectIs(LabelRect(1), 4, 20, 105, 40));
  EXPECT_TRUE(ListBoxRectIs(LabelRect(2), 4, 40, 105, 70));
  // The hit test divides by the present height: 35 / 30 is row 1 and 25 / 30 is row 0, although
  // r1's label covers both points.
  EXPECT_EQ(Core()->HitTest(POINT{5, 35}), 1);
  EXPECT_EQ(Core()->HitTest(POINT{5, 25}), 0) << "the new height, not the row's";
  set->Clear();
  set->SetInt(Orvic::kPropListItemHeight, 0);
  Control(m_list)->SetProperty(set.Get());
  EXPECT_EQ(List()->GetItemHeight(), 30) << "below 1 is ignored";
}

TEST_F(ListBoxTest, AutoWidthTakesTheWidestRowWithinItsBounds) {
  ASSERT_NE(MakeRows({L"ab", L"abcdef"}, {{L"ListBoxMargin", L"3,0,5,0"}}), 0);
  auto* widest = dynamic_cast<ILabel*>(List()->GetItemControl(1));
  ASSERT_NE(widest, nullptr);
  // The expected width is the wider text, the text offset of 4 and the left and right margins of 3
  // and 5.
  const int content = widest->GetContentWidth() + 4 + 3 + 5;
  struct Case {
    const wchar_t* min;
    const wchar_t* max;
    int width;
  };
  // The maximum wins over the content, and 0 is a real bound that gives width 0, not a sign for no
  // limit.
  const Case cases[] = {
      {L"0", L"500", content},
      {L"200", L"500", 200},
      {L"0", L"10", 10},
      {L"0", L"0", 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.width);
    Orvic::CPropertySetHolder set;
    // Property names are looked up for the selected class, so the list box class has to be chosen
    // before the texts are turned into values, and the selection is dropped afterwards.
    m_registry->SelectClass(static_cast<std::int32_t>(kListBoxCtrlId));
    m_registry->SetPropertyFromText(L"ListBoxAutoWidth", L"true", set.Get());
    m_registry->SetPropertyFromText(L"ListBoxMinWidth", row.min, set.Get());
    m_registry->SetPropertyFromText(L"ListBoxMaxWidth", row.max, set.Get());
    m_registry->ClearSelection();
    Control(m_list)->SetProperty(set.Get());
    RECT rect{};
    Control(m_list)->GetRect(&rect, 0);
    EXPECT_EQ(rect.right - rect.left, row.width);
  }
}

TEST_F(ListBoxTest, AMarginTextKeepsTheFieldsItDoesNotSupply) {
  ASSERT_NE(MakeList({{L"ListBoxMargin", L"1,2,3,4"}}), 0);
  struct Case {
    const wchar_t* text;
    RECT margins;
  };
  // The cases build on each other. "5,6" replaces left and top of 1,2,3,4; in "x,9,9,9" reading
  // stops at the x, so the nines after it are not taken either; the last text supplies all four.
  const Case cases[] = {{L"5,6", {5, 6, 3, 4}}, {L"x,9,9,9", {5, 6, 3, 4}}, {L"7,8,9,10", {7, 8, 9, 10}}};
  for (const Case& row : cases) {
    Orvic::CPropertySetHolder set;
    set->SetString(Orvic::kPropListBoxMargin, row.text);
    Control(m_list)->SetProperty(set.Get());
    const RECT margins = Core()->GetMargins();
    EXPECT_TRUE(ListBoxRectIs(margins, row.margins.left, row.margins.top, row.margins.right, row.margins.bottom))
        << testing::PrintToString(std::wstring(row.text));
  }
  RECT client{};
  Core()->GetClientRect(&client);
  // The margins 7,8,9,10 come off 120 by 60: 120 - 9 = 111 and 60 - 10 = 50.
  EXPECT_TRUE(ListBoxRectIs(client, 7, 8, 111, 50));
}

TEST_F(ListBoxTest, TextsOf1024CharactersOrMoreAreNotRead) {
  // This has to be set before the list is made, since the casts below succeed only if its
  // highlights were created as recording elements.
  m_recordingImages = true;
  ASSERT_NE(MakeList({}, L"List", false), 0);
  auto* select = dynamic_cast<RecordingImageElement*>(Core()->GetSelectHighlight());
  auto* hover = dynamic_cast<RecordingImageElement*>(Core()->GetHoverHighlight());
  ASSERT_NE(select, nullptr);
  ASSERT_NE(hover, nullptr);
  // "ONEIMAGE:" and ".png" take 13 characters, so the fillers bring the two texts to exactly 1,023
  // and 1,024.
  const std::wstring longest = L"ONEIMAGE:" + std::wstring(1023 - 13, L'x') + L".png";
  const std::wstring tooLong = L"ONEIMAGE:" + std::wstring(1024 - 13, L'x') + L".png";
  // This one has 1,024 characters; dropping the first gives the 1,023 used further down. As
  // WM_CREATE was not sent, Content stays pending and can be read back.
  const std::wstring longContent = L"a|" + std::wstring(1022, L'b');
  Orvic::CPropertySetHolder set;
  set->SetString(Orvic::kPropListContent, L"kept");
  Control(m_list)->SetProperty(set.Get());
  const int selectLoads = select->loads;
  const int hoverLoads = hover->loads;
  set->Clear();
  set->SetString(Orvic::kPropListSelectBackground, tooLong.c_str());
  set->SetString(Orvic::kPropListHoverBackground, tooLong.c_str());
  set->SetString(Orvic::kPropListContent, longContent.c_str());
  Control(m_list)->SetProperty(set.Get());
  EXPECT_EQ(select->loads, selectLoads);
  EXPECT_EQ(hover->loads, hoverLoads);
  EXPECT_EQ(std::wstring(Core()->GetPendingContent()), L"kept");
  set->Clear();
  set->SetString(Orvic::kPropListSelectBackground, longest.c_str());
  set->SetString(Orvic::kPropListHoverBackground, longest.c_str());
  set->SetString(Orvic::kPropListContent, longContent.substr(1).c_str());
  Control(m_list)->SetProperty(set.Get());
  EXPECT_EQ(select->loads, selectLoads + 1) << "1,023 characters are read";
  EXPECT_EQ(hover->loads, hoverLoads + 1);
  EXPECT_EQ(std::wstring(Core()->GetPendingContent()).size(), 1023u);
}

// ---------------------------------------------------------------------------------------
// Bad input
// ---------------------------------------------------------------------------------------

TEST_F(ListBoxTest, OperationsOnAnInvalidIndexChangeNothing) {
  ASSERT_NE(MakeRows({L"r0", L"r1"}, Scripts()), 0);
  List()->SetItemData(0, 5);
  // With two rows these are the values on both sides of the valid range 0 to 1, including the
  // count itself.
  for (const int index : {-2, -1, 2, 3}) {
    SCOPED_TRACE(index);
    // The 42 shows that a refused read leaves the caller's variable as it was.
    int out = 42;
    EXPECT_EQ(List()->DeleteItem(index), 0);
    EXPECT_EQ(List()->SetItemData(index, 9), 0);
    EXPECT_EQ(List()->GetItemData(index, &out), 0);
    EXPECT_EQ(out, 42);
    EXPECT_EQ(List()->GetItemControl(index), nullptr);
    EXPECT_EQ(List()->GetItemOffset(index).first, -1);
    EXPECT_EQ(List()->SetCurSel(index), 0);
    List()->EnableItem(index, 0);
    List()->EnsureVisible(index);
    EXPECT_EQ(Core()->GetRowRect(index).right, 0);
  }
  int out = 0;
  EXPECT_EQ(List()->GetItemData(0, &out), 1);
  EXPECT_EQ(out, 5);
  EXPECT_EQ(ListBoxTexts(List()), (std::vector<std::wstring>{L"r0", L"r1"}));
  EXPECT_EQ(List()->GetCurSel(), -1);
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
  EXPECT_TRUE(Fired().empty());
  // The index is valid here, so it is the null text that is refused.
  EXPECT_EQ(List()->InsertString(nullptr, 0), 0);
}

TEST_F(ListBoxTest, WithoutAScrollBarTheListWorksAndTheWheelDoesNothing) {
  m_lib.failScrollBar = true;
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3", L"r4"}), 0);
  EXPECT_EQ(Core()->GetScrollBar(), nullptr);
  // The need follows from the rows, 100 pixels in 60, and stays 1 although there is no bar to
  // show.
  EXPECT_EQ(Core()->IsScrollBarNeeded(), 1);
  SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(-120), ListBoxPoint(10, 10));
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
  EXPECT_TRUE(ListBoxRectIs(LabelRect(0), 4, 0, 120, 20)) << "no bar to make room for";
  EXPECT_EQ(List()->SetCurSel(4), 1);
}

TEST_F(ListBoxTest, ABarTheHostDestroyedLeavesAListThatWorksWithoutOne) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3", L"r4"}, Scripts()), 0);
  SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(-120), ListBoxPoint(10, 10));
  ASSERT_EQ(Core()->GetScrollOffset(), -20);
  const int bar = m_manager->FindControlByName(L"ListScrollVert", m_list);
  ASSERT_NE(bar, 0);
  // The bar is destroyed through the manager, without telling the list by any call of its own; the
  // list must then report null and not keep the old pointer.
  ASSERT_EQ(m_manager->RemoveControl(bar), 1);
  EXPECT_EQ(Core()->GetScrollBar(), nullptr);

  // Rows, a new size, the wheel, the bar's own properties and an item: no bar is touched, the
  // rows take the whole width and the wheel does nothing.
  List()->AddString(L"r5");
  const RECT taller{0, 0, 120, 80};
  Control(m_list)->SetRect(&taller);
  SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(-120), ListBoxPoint(10, 10));
  // Six rows in 80 pixels would allow -40, so the offset stays at -20 because the wheel is
  // ignored, not because the range ends there.
  EXPECT_EQ(Core()->GetScrollOffset(), -20);
  Orvic::CPropertySetHolder set;
  set->SetInt(Orvic::kPropThumbStretch, 0);
  set->SetInt(Orvic::kPropListItemHeight, 20);
  Control(m_list)->SetProperty(set.Get());
  EXPECT_EQ(List()->SetItemData(5, 7), 1);
  EXPECT_EQ(List()->SetCurSel(5), 1);
  EXPECT_EQ(Fired().back(), "Select(5,7)");
  // Row 5 starts at 100 - 20 = 80, just under the view, since selecting it did not scroll.
  // EnsureVisible still works without a bar and moves the offset to -40.
  EXPECT_TRUE(ListBoxRectIs(LabelRect(5), 4, 80, 120, 100));
  List()->EnsureVisible(5);
  EXPECT_TRUE(ListBoxRectIs(LabelRect(5), 4, 60, 120, 80));
  List()->DeleteAllItems();
  EXPECT_EQ(List()->GetCount(), 0);
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
}

TEST_F(ListBoxTest, ARowWhoseLabelCannotBeMadeIsNotAdded) {
  // The first row gets its label before the failure is switched on. The next would be in view and
  // need one at once, so both ways of adding must return 0 and leave the list as it was.
  ASSERT_NE(MakeRows({L"r0"}), 0);
  m_lib.failLabels = true;
  EXPECT_EQ(List()->AddString(L"r1"), 0);
  EXPECT_EQ(List()->InsertItem(L"r1", nullptr, 0, 0, 4), 0);
  EXPECT_EQ(ListBoxTexts(List()), (std::vector<std::wstring>{L"r0"}));
}

TEST_F(ListBoxTest, ARowLabelDestroyedWithTheTreeIsNoLongerTouched) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2"}, Scripts()), 0);
  // Row 1 is hovered first so that the later leave has to end the hover of a row whose label is
  // already gone.
  SendList(plat::WM_MOUSEMOVE, 0, ListBoxPoint(10, 25));
  ASSERT_EQ(Core()->GetHoverIndex(), 1);
  // The id is read while the label still exists; after RemoveControl the pointer may no longer be
  // used.
  const int label = List()->GetItemControl(1)->GetControlID();
  ASSERT_EQ(m_manager->RemoveControl(label), 1);
  EXPECT_EQ(List()->GetItemControl(1), nullptr);
  EXPECT_EQ(List()->SetCurSel(1), 0);
  SendList(plat::WM_MOUSELEAVE);
  List()->EnableItem(1, 0);
  Orvic::CPropertySetHolder set;
  set->SetDWord(Orvic::kPropTextColor, 0x123456);
  Control(m_list)->SetProperty(set.Get());
  EXPECT_EQ(RowColor(2), 0x123456u);
  // The row outlives its label: it gets no new one and cannot be selected, but it still counts and
  // can be deleted like any other.
  EXPECT_EQ(List()->DeleteItem(1), 1);
  EXPECT_EQ(ListBoxTexts(List()), (std::vector<std::wstring>{L"r0", L"r2"}));
}

}  // namespace
}  // namespace OrvicTest
