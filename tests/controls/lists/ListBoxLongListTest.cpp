// A list box with far more rows than it shows: only the rows in view hold labels, a label that
// leaves the view shows the next row that comes into it with that row's text, colour and state,
// a label a caller asked for stays its row's, and a long list scrolled by the wheel draws what a
// list starting at that row draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListBoxFixture.h"
#include "orvic/ILabel.h"
#include "platform/User.h"

namespace OrvicTest {
namespace {

std::wstring LongRowText(int index) { return L"r" + std::to_wstring(index); }

class ListBoxLongListTest : public ListBoxTest {
 protected:
  // A list box of rows 20 pixels high in a box 60 high (three rows in view) holding rows rows.
  int MakeLong(int rows, const Properties& more = {}, const wchar_t* name = L"List") {
    if (MakeRows({}, more, name) == 0) return 0;
    for (int i = 0; i < rows; ++i) List()->AddString(LongRowText(i).c_str());
    return m_list;
  }
  // Wheel notches towards the user (positive) or away from the user (negative) over the list.
  void Wheel(int notches) {
    for (int i = 0; i < std::abs(notches); ++i)
      SendList(plat::WM_MOUSEWHEEL, ListBoxWheel(notches > 0 ? -120 : 120), ListBoxPoint(10, 10));
  }
  // The text a row's label shows now, without holding the label.
  std::wstring ShownText(int index) {
    auto* label = dynamic_cast<ILabel*>(Core()->GetRowLabel(index));
    const wchar_t* text = label != nullptr ? label->GetText() : nullptr;
    return text != nullptr ? text : L"<no label>";
  }
  COLORREF ShownColor(int index) { return LabelColor(Core()->GetRowLabel(index)); }
  RECT ShownRect(int index) {
    RECT rect{};
    if (IControl* label = Core()->GetRowLabel(index)) label->GetRect(&rect, 0);
    return rect;
  }
};

bool LongRectIs(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ListBoxLongListTest, OnlyTheRowsInViewHoldLabelsAndTheWheelHandsThemOn) {
  ASSERT_NE(MakeLong(1000), 0);
  EXPECT_EQ(List()->GetCount(), 1000);
  const struct {
    int notches;
    int first;
  } steps[] = {{0, 0}, {1, 1}, {500, 501}, {-250, 251}, {2000, 997}, {-2000, 0}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.notches);
    Wheel(step.notches);
    EXPECT_EQ(Core()->GetScrollOffset(), -20 * step.first);
    EXPECT_EQ(Core()->GetLabelledRowCount(), 3);
    EXPECT_LE(Core()->GetSpareLabelCount(), 3);
    for (int i = step.first; i < step.first + 3; ++i) {
      EXPECT_EQ(ShownText(i), LongRowText(i)) << i;
      EXPECT_TRUE(LongRectIs(ShownRect(i), Core()->GetRowRect(i))) << i;
    }
    for (int i : {step.first - 1, step.first + 3}) EXPECT_EQ(Core()->GetRowLabel(i), nullptr) << i;
  }
  // Texts and data of every row are the list's, whether a label shows them or not.
  wchar_t buffer[16] = {};
  ASSERT_EQ(List()->GetItemText(777, buffer, 16), 1);
  EXPECT_EQ(std::wstring(buffer), L"r777");
  EXPECT_EQ(List()->SelectString(L"r640"), 1);
  EXPECT_EQ(List()->GetCurSel(), 640);
}

TEST_F(ListBoxLongListTest, InsertingAndDeletingAboveTheViewKeepsEveryShownRowRight) {
  ASSERT_NE(MakeLong(100), 0);
  Wheel(50);
  const struct {
    const char* what;
    std::function<void(IListBox*)> run;
    int first;
    std::vector<std::wstring> shown;
  } steps[] = {
      {"insert at the top", [](IListBox* l) { l->InsertString(L"new", 0); }, 50, {L"r49", L"r50", L"r51"}},
      {"insert in view", [](IListBox* l) { l->InsertString(L"mid", 51); }, 50, {L"r49", L"mid", L"r50"}},
      {"delete in view", [](IListBox* l) { l->DeleteItem(50); }, 50, {L"mid", L"r50", L"r51"}},
      {"delete above", [](IListBox* l) { l->DeleteItem(0); }, 50, {L"r50", L"r51", L"r52"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.run(List());
    ASSERT_EQ(Core()->GetScrollOffset(), -20 * step.first);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ShownText(step.first + i), step.shown[static_cast<std::size_t>(i)]) << i;
      EXPECT_TRUE(LongRectIs(ShownRect(step.first + i), Core()->GetRowRect(step.first + i))) << i;
    }
    EXPECT_EQ(Core()->GetLabelledRowCount(), 3);
  }
}

TEST_F(ListBoxLongListTest, ARowsColourAndStateComeBackWithItIntoView) {
  Properties more = Scripts();
  more.emplace_back(L"HoverTextColor", L"RGB:0,128,0");
  ASSERT_NE(MakeLong(20, more), 0);
  ASSERT_EQ(List()->SetCurSel(1), 1);
  List()->EnableItem(8, 0);
  EXPECT_EQ(Core()->GetRowLabel(8), nullptr) << "out of view: no label";
  Wheel(7);
  // Row 8 now in view: grey, disabled, and a click on it selects nothing.
  EXPECT_EQ(ShownColor(8), 0xC0C0C0u);
  ASSERT_NE(Core()->GetRowLabel(8), nullptr);
  EXPECT_NE(Core()->GetRowLabel(8)->IsDisabled(), 0);
  ClickAt(10, 25);
  EXPECT_EQ(List()->GetCurSel(), 1);
  // The label that showed row 8 shows an enabled row again after the wheel.
  Wheel(-7);
  EXPECT_EQ(ShownColor(0), 0x008000u) << "the hover colour: the wheel hovers the row under the pointer";
  EXPECT_EQ(ShownColor(1), 0xFFFFFFu) << "the selected colour";
  EXPECT_EQ(ShownColor(2), 0u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Core()->GetRowLabel(i)->IsDisabled(), 0) << i;
  ClickAt(10, 45);
  EXPECT_EQ(List()->GetCurSel(), 2);
  std::vector<std::string> selections;
  for (const std::string& fired : Fired())
    if (fired.rfind("Select", 0) == 0) selections.push_back(fired);
  EXPECT_EQ(selections, (std::vector<std::string>{"Select(1,0)", "Select(2,0)"}));
  // TextColor reaches the rows out of view as well.
  Orvic::CPropertySetHolder set;
  set->SetDWord(Orvic::kPropTextColor, 0x123456);
  Control(m_list)->SetProperty(set.Get());
  Wheel(12);
  EXPECT_EQ(ShownColor(13), 0x123456u);
}

TEST_F(ListBoxLongListTest, ALabelAskedForKeepsShowingItsRowInAndOutOfView) {
  ASSERT_NE(MakeLong(50), 0);
  IControl* held = List()->GetItemControl(30);
  ASSERT_NE(held, nullptr);
  auto* label = dynamic_cast<ILabel*>(held);
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->GetText(), L"r30");
  RECT rect{};
  held->GetRect(&rect, 0);
  EXPECT_TRUE(LongRectIs(rect, Core()->GetRowRect(30))) << "placed where its row is, below the view";
  for (int notches : {29, 10, -39}) {
    Wheel(notches);
    EXPECT_EQ(List()->GetItemControl(30), held) << notches;
    EXPECT_STREQ(label->GetText(), L"r30") << notches;
    held->GetRect(&rect, 0);
    EXPECT_TRUE(LongRectIs(rect, Core()->GetRowRect(30))) << notches;
  }
}

TEST_F(ListBoxLongListTest, AutoWidthMeasuresTheRowsOutOfViewToo) {
  ASSERT_NE(MakeLong(30), 0);
  List()->AddString(L"a row much wider than the others");
  auto* widest = dynamic_cast<ILabel*>(List()->GetItemControl(30));
  ASSERT_NE(widest, nullptr);
  const int expected = widest->GetContentWidth() + 4 + 15;
  List()->DeleteItem(30);
  List()->AddString(L"a row much wider than the others");
  ASSERT_EQ(Core()->GetRowLabel(30), nullptr) << "the wide row is out of view";
  Orvic::CPropertySetHolder set;
  m_registry->SelectClass(static_cast<std::int32_t>(kListBoxCtrlId));
  m_registry->SetPropertyFromText(L"ListBoxAutoWidth", L"true", set.Get());
  m_registry->SetPropertyFromText(L"ListBoxMaxWidth", L"500", set.Get());
  m_registry->ClearSelection();
  Control(m_list)->SetProperty(set.Get());
  RECT rect{};
  Control(m_list)->GetRect(&rect, 0);
  EXPECT_EQ(rect.right - rect.left, expected);
}

TEST_F(ListBoxLongListTest, ClearingALongListDestroysEveryLabelAndNewRowsGetNewOnes) {
  ASSERT_NE(MakeLong(40), 0);
  Wheel(20);
  const int next = Orvic::CTListBoxCore::PeekRowLabelCounter();
  List()->DeleteAllItems();
  EXPECT_EQ(Core()->GetLabelledRowCount(), 0);
  EXPECT_EQ(Core()->GetSpareLabelCount(), 0);
  List()->AddString(L"again");
  IControl* label = Core()->GetRowLabel(0);
  ASSERT_NE(label, nullptr);
  wchar_t name[32] = {};
  m_manager->GetControlName(label->GetControlID(), name, 32);
  EXPECT_EQ(std::wstring(name), L"Label" + std::to_wstring(next));
}

}  // namespace
}  // namespace OrvicTest
