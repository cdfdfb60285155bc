// A table with far more rows than it shows: only the rows near the view hold labels, a label that
// leaves the view shows the next row that comes into it with that row's texts, colour and tips, a
// cell a caller asked for keeps its label, rows inserted and deleted while scrolled keep every
// shown row right, and a long table scrolled far down draws what a table starting at that row
// draws and takes clicks on the rows drawn there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "support/CanvasModuleTarget.h"
#include "controls/basic/label/CTLabelCore.h"
#include "controls/basic/label/CTLabelCtrl.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/ILabel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "uilib/win_control/WinControl.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr int kLongRowHeight = 20;
// The view is 100 pixels high: five rows, and parts of a sixth while scrolled by part of a row.
constexpr int kLongViewHeight = 100;
// Rows near the view and the few beyond it that keep their labels.
constexpr int kMostLabelledRows = kLongViewHeight / kLongRowHeight + 3 + 4;

std::wstring LongText(int row) { return L"r" + std::to_wstring(row); }

bool LongInk(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80;
}

bool LongRed(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}

class TableLongTableTest : public TableTest {
 protected:
  // A table of label columns 60 and 40 holding rows rows, row r showing "r<r>" in its first
  // cell and r's data.
  int MakeLong(int rows, const LayoutProperties& more = {}) {
    LayoutProperties properties = {{L"LogFont", kTestFontText}};
    properties.insert(properties.end(), more.begin(), more.end());
    if (Restore(properties, 200, kLongViewHeight) == 0) return 0;
    Table()->AppendColumnSimple(60, 0);
    Table()->AppendColumnSimple(40, 0);
    for (int row = 0; row < rows; ++row) {
      Table()->AppendRow(row, 0);
      Table()->SetItem(LongText(row).c_str(), nullptr, row, 0);
    }
    return m_table;
  }
  // The label showing a cell now, without holding it (GetItemControl holds it).
  IControl* Shown(int row, int column) {
    const TableCell* cell = Core()->GetCell(row, column);
    return cell != nullptr && cell->controlId != 0 ? m_lib->GetControl(cell->controlId) : nullptr;
  }
  std::wstring ShownText(int row) {
    auto* label = dynamic_cast<ILabel*>(Shown(row, 0));
    const wchar_t* text = label != nullptr ? label->GetText() : nullptr;
    return text != nullptr ? text : L"<no label>";
  }
  // Every row reaching into the view shows its text from the model on a visible label at its
  // place; the rows far from the view hold no labels.
  void ExpectView(const std::vector<std::wstring>& model) {
    const int y = Core()->GetScrollY();
    ASSERT_EQ(Table()->GetRowCount(), static_cast<int>(model.size()));
    for (int row = 0; row < static_cast<int>(model.size()); ++row) {
      const int top = row * kLongRowHeight - y;
      if (top > kLongViewHeight || top + kLongRowHeight < 0) {
        if (top > kLongViewHeight + 8 * kLongRowHeight || top < -8 * kLongRowHeight) {
          ASSERT_EQ(Shown(row, 0), nullptr) << "row " << row << " is far from the view";
        }
        continue;
      }
      ASSERT_NE(Shown(row, 0), nullptr) << row;
      EXPECT_NE(Shown(row, 0)->IsVisible(), 0) << row;
      EXPECT_EQ(ShownText(row), model[static_cast<std::size_t>(row)]) << row;
      RECT rect{};
      Shown(row, 1)->GetRect(&rect, 0);
      EXPECT_EQ(rect.top, top) << row;
      EXPECT_EQ(rect.left, 60) << row;
    }
    EXPECT_LE(Core()->GetLabelledRowCount(), kMostLabelledRows);
  }
  // The text colour a label was last given.
  COLORREF LabelColor(IControl* label) {
    auto* control = dynamic_cast<CTLabelCtrl*>(label);
    Orvic::CTLabelCore* core = control != nullptr ? control->Core() : nullptr;
    IEffectTextElement* caption = core != nullptr ? core->GetCaptionElement() : nullptr;
    return caption != nullptr ? caption->GetTextColor() : 0xFFFFFFFFu;
  }
  Orvic::WinControl* Window() {
    HWND hwnd = Table()->GetHostWindow();
    return hwnd != nullptr ? reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA))
                           : nullptr;
  }
  // A screen point of the table's window.
  POINT Screen(int x, int y) {
    RECT placed{};
    plat::GetWindowRect(Table()->GetHostWindow(), &placed);
    return POINT{placed.left + x, placed.top + y};
  }
};

std::vector<std::wstring> LongModel(int rows) {
  std::vector<std::wstring> model;
  for (int row = 0; row < rows; ++row) model.push_back(LongText(row));
  return model;
}

TEST_F(TableLongTableTest, OnlyTheRowsNearTheViewHoldLabelsAndScrollingHandsThemOn) {
  const int labels = TableCore::PeekCellLabelCounter();
  ASSERT_NE(MakeLong(1000), 0);
  const std::vector<std::wstring> model = LongModel(1000);
  ExpectView(model);
  for (const int offset : {20, 10, 10000, 9990, 19900, 5017, 0, 19900}) {
    SCOPED_TRACE(offset);
    Table()->SetVScrollPos(offset);
    ASSERT_EQ(Core()->GetScrollY(), offset);
    ExpectView(model);
  }
  EXPECT_LE(TableCore::PeekCellLabelCounter() - labels, 2 * kMostLabelledRows)
      << "the labels of the first views served every later one";
  // Texts and data of every row are the table's, whether a label shows them or not.
  EXPECT_EQ(Shown(777, 0), nullptr);
  EXPECT_STREQ(Table()->GetItemText(777, 0), L"r777");
  EXPECT_EQ(Table()->GetRowData(777), 777);
  EXPECT_EQ(Table()->FindRowByData(640), 640);
  const RECT far = Table()->GetItemRect(2, 1);
  EXPECT_EQ(far.top, 2 * kLongRowHeight - 19900);
  int height = 0;
  int width = 0;
  Table()->GetContentSize(&height, &width);
  EXPECT_EQ(height, 1000 * kLongRowHeight) << "the content size counts every row";
  EXPECT_EQ(width, 100);
}

TEST_F(TableLongTableTest, RowsInsertedAndDeletedWhileScrolledKeepEveryShownRowRight) {
  ASSERT_NE(MakeLong(300), 0);
  std::vector<std::wstring> model = LongModel(300);
  Table()->SetVScrollPos(200 * kLongRowHeight + 10);
  ExpectView(model);
  struct Step {
    const char* what;
    bool insert;
    int row;
  };
  const Step steps[] = {
      {"a row above the view goes", false, 10},   {"a row in view goes", false, 201},
      {"a row comes into the view", true, 202},    {"a row comes above the view", true, 3},
      {"the first row in view goes", false, 199},  {"a row comes right below the view", true, 206},
      {"a row below the view goes", false, 250},   {"the last row goes", false, 296},
  };
  int added = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.insert) {
      const std::wstring text = L"new " + std::to_wstring(added++);
      ASSERT_EQ(Table()->InsertRow(step.row, 5000 + added, 0), 1);
      Table()->SetItem(text.c_str(), nullptr, step.row, 0);
      model.insert(model.begin() + step.row, text);
    } else {
      ASSERT_EQ(Table()->DeleteRow(step.row, 0), 1);
      model.erase(model.begin() + step.row);
    }
    ExpectView(model);
  }
  Table()->SetVScrollPos(0);
  ExpectView(model);
  Table()->SetVScrollPos(100000);
  ExpectView(model);
  EXPECT_STREQ(Table()->GetItemText(3, 0), L"new 1");
}

TEST_F(TableLongTableTest, ARowsColourAndTipsComeBackWithItIntoViewOnAnotherLabel) {
  ASSERT_NE(MakeLong(400, {{L"TextColor", L"RGB:0,0,128"}}), 0);
  Table()->SetVScrollPos(100 * kLongRowHeight);
  // Rows 0 to 2 held labels before the scroll; rows 300 and 301 never did.
  for (const int row : {1, 300}) {
    ASSERT_EQ(Table()->SetRowTextColor(row, 0x0000FF), 1);
    ASSERT_EQ(Table()->SetItemTip(row, 0, (L"tip " + std::to_wstring(row)).c_str()), 1);
    ASSERT_EQ(Table()->SetItemTextTip(row, 1, L"text tip"), 1);
    EXPECT_EQ(Core()->GetCell(row, 0)->ownTip, 1);
  }
  const auto expectRow = [this](int row, COLORREF color, const wchar_t* tip, const wchar_t* textTip) {
    SCOPED_TRACE(row);
    IControl* first = Shown(row, 0);
    IControl* second = Shown(row, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(LabelColor(first), color);
    EXPECT_EQ(LabelColor(second), color);
    const wchar_t* shownTip = dynamic_cast<CTLabelCtrl*>(first)->Core()->GetTipText();
    EXPECT_EQ(std::wstring(shownTip != nullptr ? shownTip : L""), std::wstring(tip));
    EXPECT_EQ(std::wstring(dynamic_cast<CTLabelCtrl*>(second)->Core()->GetTextTip()), std::wstring(textTip));
  };
  for (const int top : {300, 0, 299, 1}) {
    SCOPED_TRACE(top);
    Table()->SetVScrollPos(top * kLongRowHeight);
    for (const int row : {1, 300}) {
      if (Shown(row, 0) != nullptr) expectRow(row, 0x0000FF, (L"tip " + std::to_wstring(row)).c_str(), L"text tip");
    }
    // The rows around them had these labels before, with another colour and tips.
    for (const int row : {top + 2, top + 3}) expectRow(row, 0x800000, L"", L"");
  }
}

TEST_F(TableLongTableTest, ACellAskedForKeepsItsLabelAtItsRowInAndOutOfView) {
  ASSERT_NE(MakeLong(200), 0);
  IControl* held = Table()->GetItemControl(150, 0);
  ASSERT_NE(held, nullptr);
  EXPECT_STREQ(dynamic_cast<ILabel*>(held)->GetText(), L"r150");
  EXPECT_EQ(held->IsVisible(), 0) << "below the view";
  for (const int offset : {140 * kLongRowHeight, 0, 190 * kLongRowHeight, 149 * kLongRowHeight}) {
    SCOPED_TRACE(offset);
    Table()->SetVScrollPos(offset);
    EXPECT_EQ(Table()->GetItemControl(150, 0), held);
    EXPECT_STREQ(dynamic_cast<ILabel*>(held)->GetText(), L"r150");
    RECT rect{};
    held->GetRect(&rect, 0);
    const int top = 150 * kLongRowHeight - offset;
    const bool inside = top <= kLongViewHeight && top + kLongRowHeight >= 0;
    EXPECT_EQ(held->IsVisible() != 0, inside);
    if (inside) {
      EXPECT_EQ(rect.top, top);
    }
  }
  // The caller's own change to the label stays: the table answers from it.
  dynamic_cast<ILabel*>(held)->SetContent(nullptr, L"changed");
  Table()->SetVScrollPos(0);
  EXPECT_STREQ(Table()->GetItemText(150, 0), L"changed");
}

TEST_F(TableLongTableTest, ContentWidthsMeasureRowsOutOfViewAndClearingKeepsOnlyAViewOfLabels) {
  ASSERT_NE(MakeLong(500), 0);
  const int narrow = Table()->GetColumnContentWidth(0);
  EXPECT_GT(narrow, 0);
  Table()->SetItem(L"a much wider caption", nullptr, 450, 0);
  ASSERT_EQ(Shown(450, 0), nullptr);
  const int wide = Table()->GetColumnContentWidth(0);
  EXPECT_GT(wide, narrow) << "the wide row out of view counts";
  Table()->SetVScrollPos(445 * kLongRowHeight);
  auto* label = dynamic_cast<ILabel*>(Shown(450, 0));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetContentWidth(), wide) << "measured as its own label measures it";
  Table()->DeleteAllRow();
  EXPECT_EQ(Core()->GetLabelledRowCount(), 0);
  EXPECT_LE(Core()->GetCachedLabelCount(), 2 * kMostLabelledRows) << "only the labels of a view wait";
}

TEST_F(TableLongTableTest, AScrolledLongTableDrawsWhatATableStartingThereDrawsAndTakesClicksThere) {
  // Left: 1000 rows scrolled to row 600 step by step as the user would see it; right: the rows
  // from 600 on in a table of their own.
  ASSERT_NE(MakeLong(1000, {{L"OnTableItemClick", L"T_Click"}}), 0);
  const int longTable = m_table;
  ASSERT_EQ(Table()->SetRowTextColor(601, 0x0000FF), 1);
  std::string fresh =
      "<OrvicUILayout Version=\"1\"><UIObject Type=\"Table\" Name=\"Fresh\"><Properties>"
      "<Property Name=\"XOffset\" Value=\"0\"/><Property Name=\"YOffset\" Value=\"0\"/>"
      "<Property Name=\"Width\" Value=\"200\"/><Property Name=\"Height\" Value=\"100\"/>"
      "<Property Name=\"LogFont\" Value=\"" +
      plat::WideToUtf8(kTestFontText) + "\"/></Properties></UIObject></OrvicUILayout>";
  WriteHostFile("config/layout/fresh.xml", fresh);
  const int page = m_lib->FindControlByName(L"Page", 0);
  const int freshId = m_lib->RestoreXMLPath(page, L"fresh.xml/OrvicUILayout/UIObject", 0, 1);
  ASSERT_NE(freshId, 0);
  auto* other = dynamic_cast<ITable*>(m_lib->GetControl(freshId));
  ASSERT_NE(other, nullptr);
  other->AppendColumnSimple(60, 0);
  other->AppendColumnSimple(40, 0);
  for (int row = 0; row < 10; ++row) {
    other->AppendRow(row, 0);
    other->SetItem(LongText(600 + row).c_str(), nullptr, row, 0);
  }
  other->SetRowTextColor(1, 0x0000FF);
  auto* window = Window();
  ASSERT_NE(window, nullptr);
  for (int step = 0; step <= 600; step += 150) {
    Table()->SetVScrollPos(step * kLongRowHeight);
    ASSERT_TRUE(SettledPlain(window).has_value());
  }
  const auto scrolled = SettledPlain(window);
  ASSERT_TRUE(scrolled.has_value());
  // The same page with the fresh table in the long one's place.
  m_lib->GetControl(longTable)->Show(0);
  const RECT place{0, 0, 200, kLongViewHeight};
  m_lib->GetControl(freshId)->SetRect(&place);
  ASSERT_EQ(m_lib->GetControl(freshId)->GetHostWindow(), Table()->GetHostWindow());
  const auto expected = PresentPlain(window);
  ASSERT_TRUE(expected.has_value());
  int differing = 0;
  int ink = 0;
  int red = 0;
  for (int y = 0; y < kLongViewHeight; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (Pixel(*scrolled, x, y) != Pixel(*expected, x, y)) ++differing;
      if (LongInk(Pixel(*scrolled, x, y))) ++ink;
      if (y >= kLongRowHeight && y < 2 * kLongRowHeight && LongRed(Pixel(*scrolled, x, y))) ++red;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 0) << "the rows' texts drew";
  EXPECT_GT(red, 0) << "row 601 drew in its colour";

  // A click on the third row drawn there is a click on row 602.
  m_lib->GetControl(freshId)->Show(0);
  m_lib->GetControl(longTable)->Show(1);
  DefaultRecordingScriptHost().ClearRecords();
  const POINT at = Screen(30, 2 * kLongRowHeight + 10);
  m_driver.mouse_move(at.x, at.y);
  m_driver.click(at.x, at.y);
  m_driver.pump_until_idle();
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{0, 602}));
  EXPECT_EQ(Fired("T_Click"), (std::vector<std::string>{"T_Click(602,0)"}));
}


TEST_F(TableLongTableTest, DrawingTheWholeTableDrawsWhatItDrewWithALabelInEveryRow) {
  ASSERT_NE(MakeLong(30), 0);
  Table()->SetVScrollPos(10 * kLongRowHeight);
  Table()->SetRowTextColor(12, 0x0000FF);
  const auto draw = [this] {
    CanvasModuleTarget canvas(100, 30 * kLongRowHeight);
    EXPECT_NE(canvas.Get(), nullptr);
    std::vector<std::uint32_t> pixels;
    if (canvas.Get() == nullptr) return pixels;
    Table()->Draw(canvas.Get(), 0, 0);
    for (int y = 0; y < 30 * kLongRowHeight; ++y)
      for (int x = 0; x < 100; ++x) pixels.push_back(canvas.Pixel(x, y));
    return pixels;
  };
  ASSERT_EQ(Shown(25, 0), nullptr);
  const std::vector<std::uint32_t> near = draw();
  EXPECT_GT(std::count_if(near.begin(), near.end(), [](std::uint32_t pixel) { return pixel != 0; }), 0);
  // Every row with labels of its own, held by the caller, as every row had them before.
  for (int row = 0; row < 30; ++row) ASSERT_NE(Table()->GetItemControl(row, 0), nullptr) << row;
  EXPECT_EQ(draw(), near);
  // The texts of the rows in view are part of what draws.
  Table()->SetItem(L"", nullptr, 12, 0);
  EXPECT_NE(draw(), near);
}


TEST_F(TableLongTableTest, TheSelectedAndTheHoverCellFollowRowsAndColumnsInsertedAndDeleted) {
  ASSERT_NE(MakeLong(300), 0);
  Table()->SelectItem(1, 200);
  Table()->SetHoverItem(0, 210, 1);
  struct Step {
    const char* what;
    void (*change)(ITable*);
    TableCellPair selected;
    TableCellPair hover;
  };
  const Step steps[] = {
      {"a row above both", [](ITable* t) { t->InsertRow(3, 1, 0); }, {1, 201}, {0, 211}},
      {"a row between them", [](ITable* t) { t->InsertRow(205, 1, 0); }, {1, 201}, {0, 212}},
      {"a row below both goes", [](ITable* t) { t->DeleteRow(250, 0); }, {1, 201}, {0, 212}},
      {"a row above both goes", [](ITable* t) { t->DeleteRow(0, 0); }, {1, 200}, {0, 211}},
      {"a column in front", [](ITable* t) { t->InsertColumnSimple(0, 30, 0); }, {2, 200}, {1, 211}},
      {"the column of the hover cell goes", [](ITable* t) { t->DeleteColumn(1, 0); }, {1, 200}, {-1, -1}},
      {"the selected row goes", [](ITable* t) { t->DeleteRow(200, 0); }, {-1, -1}, {-1, -1}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(Table());
    EXPECT_TRUE(Table()->GetSelectedItem() == step.selected);
    TableCellPair hover{-1, -1};
    EXPECT_EQ(Table()->GetHoverItem(&hover), step.hover.first >= 0 ? 1 : 0);
    EXPECT_TRUE(hover == step.hover);
  }
  Table()->SelectItem(0, 150);
  Table()->DeleteAllRow();
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{-1, -1}));
  Table()->AppendRows(200, 0);
  EXPECT_TRUE(Table()->GetSelectedItem() == (TableCellPair{-1, -1})) << "new rows come unmarked";
}

}  // namespace
}  // namespace OrvicTest
