// The list box: rows and their bookkeeping, selection, disabled rows, events, scrolling, the
// row labels' messages, the properties and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListBoxFixture.h"
#include "orvic/IScrollBar.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"

namespace OrvicTest {
namespace {

bool ListBoxRectIs(const RECT& rect, int left, int top, int right, int bottom) {
  return rect.left == left && rect.top == top && rect.right == right && rect.bottom == bottom;
}

std::wstring ListBoxRowText(IListBox* list, int index) {
  wchar_t buffer[64] = {};
  return list->GetItemText(index, buffer, 64) != 0 ? std::wstring(buffer) : L"<none>";
}

std::vector<std::wstring> ListBoxTexts(IListBox* list) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < list->GetCount(); ++i) texts.push_back(ListBoxRowText(list, i));
  return texts;
}

// ---------------------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------------------

TEST_F(ListBoxTest, AnEmptyListHitsNothingSelectsNothingAndFiresNothing) {
  ASSERT_NE(MakeList(Scripts()), 0);
  EXPECT_EQ(Core()->HitTest(POINT{10, 10}), -1);
  EXPECT_EQ(List()->GetCurSel(), -1);
  EXPECT_EQ(List()->SetCurSel(0), 0);
  for (int index : {-1, 0, 1}) EXPECT_EQ(Core()->GetRowTop(index), -1) << index;
  EXPECT_TRUE(Fired().empty());
  EXPECT_EQ(List()->InsertString(L"past", 1), 0) << "count + 1";
  EXPECT_EQ(List()->InsertString(L"first", 0), 1) << "index = count appends";
  EXPECT_EQ(List()->InsertString(L"second", 1), 1);
  EXPECT_EQ(List()->InsertString(L"far", 3), 0);
  EXPECT_EQ(ListBoxTexts(List()), (std::vector<std::wstring>{L"first", L"second"}));
}

TEST_F(ListBoxTest, RowsAreLabelsNamedFromOneCounterThatNeverRepeats) {
  ASSERT_NE(MakeList({}, L"A"), 0);
  const int first = m_list;
  ASSERT_NE(MakeList({}, L"B"), 0);
  const int next = Orvic::CTListBoxCore::PeekRowLabelCounter();
  List(first)->AddString(L"a0");
  List()->AddString(L"b0");
  List(first)->DeleteAllItems();
  List(first)->AddString(L"a1");
  wchar_t name[32] = {};
  std::vector<std::wstring> names;
  for (IControl* label : {List()->GetItemControl(0), List(first)->GetItemControl(0)}) {
    ASSERT_NE(label, nullptr);
    m_manager->GetControlName(label->GetControlID(), name, 32);
    names.emplace_back(name);
    EXPECT_EQ(label->GetComponentId(), kLabelCtrlId);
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
    const int offset = Core()->GetScrollOffset();
    EXPECT_EQ(List()->SetCurSel(-1), 0);
    EXPECT_EQ(List()->GetCurSel(), hoverSelect != 0 ? -1 : 4);
    EXPECT_EQ(Core()->GetScrollOffset(), offset) << "never scrolls";
  }
}

TEST_F(ListBoxTest, SelectStringIsExactCaseSensitiveAndTakesTheFirstMatch) {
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
  EXPECT_TRUE(ListBoxRectIs(place, 105, 0, 120, 60));

  SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(-120), ListBoxPoint(10, 10));
  EXPECT_EQ(Core()->GetScrollOffset(), -20);
  EXPECT_EQ(bar->GetPos(), 1);
  EXPECT_TRUE(ListBoxRectIs(LabelRect(1), 4, 0, 105, 20)) << "the row label follows";
  for (int i = 0; i < 3; ++i) SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(-120), ListBoxPoint(10, 10));
  EXPECT_EQ(Core()->GetScrollOffset(), -40) << "the last row ends at the client bottom";
  EXPECT_EQ(bar->GetPos(), 2);
  SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(360), ListBoxPoint(10, 10));
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
  EXPECT_EQ(bar->GetPos(), 0);
}

TEST_F(ListBoxTest, TheBarsPositionEventScrollsTheRows) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3", L"r4"}), 0);
  auto* bar = dynamic_cast<IScrollBar*>(Core()->GetScrollBar());
  ASSERT_NE(bar, nullptr);
  bar->SetPos(2, 1);
  EXPECT_EQ(Core()->GetScrollOffset(), -40);
  EXPECT_TRUE(ListBoxRectIs(LabelRect(4), 4, 40, 105, 60));
  // A horizontal bar's event or another event leaves the offset alone.
  Orvic::CPropertySetHolder event;
  SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 4, 1, 0, 0};
  event->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(kEventKeySBThumbPosChange));
  event->SetInt(kSBEventKeyHorizontal, 1);
  event->SetDWord(kSBEventKeyScrollInfo, reinterpret_cast<DWORD_PTR>(&info));
  SendList(plat::WM_NOTIFY, 0, reinterpret_cast<LPARAM>(event.Get()));
  EXPECT_EQ(Core()->GetScrollOffset(), -40);
  event->SetInt(kSBEventKeyHorizontal, 0);
  SendList(plat::WM_NOTIFY, 0, reinterpret_cast<LPARAM>(event.Get()));
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
}

TEST_F(ListBoxTest, EnsureVisibleBringsARowBelowToTheBottomAndOneAboveToTheTop) {
  ASSERT_NE(MakeRows({L"r0", L"r1", L"r2", L"r3", L"r4"}), 0);
  List()->EnsureVisible(3);
  EXPECT_EQ(Core()->GetScrollOffset(), -20);
  EXPECT_EQ(Core()->GetRowRect(3).bottom, 60);
  List()->EnsureVisible(2);
  EXPECT_EQ(Core()->GetScrollOffset(), -20) << "already inside";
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
  List()->DeleteItem(0);
  EXPECT_EQ(bar->IsVisible(), 0);
  EXPECT_EQ(Core()->GetScrollOffset(), 0);
  EXPECT_TRUE(ListBoxRectIs(LabelRect(0), 4, 0, 120, 20));
}

}  // namespace
}  // namespace OrvicTest
