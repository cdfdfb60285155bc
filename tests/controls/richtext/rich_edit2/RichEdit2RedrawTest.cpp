// What RichEdit2 draws again after an edit a user makes in a restored box of many lines: the
// scene collects only the edited row when the rows keep their heights, and from the edited row
// to the bottom of the view when a row comes or goes; the frame shown afterwards is the one a
// whole repaint of the window draws, so no row is left stale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cwchar>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "orvic/IClipboardText.h"
#include "orvic/IRichEdit2.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "scene/layers/CNormalScene.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The box at (20, 10) of its window, 200 x 150: rows of the 20-pixel test face are 25 pixels
// high and its characters 10 wide; the third line fills a row to the pixel.
constexpr int kBoxLeft = 20;
constexpr int kBoxTop = 10;
constexpr int kBoxRight = 220;
constexpr int kBoxBottom = 160;
constexpr int kRowHeight = 25;
constexpr const wchar_t* kLines[] = {L"alpha one",  L"bravo two", L"cccccccccccccccccccc", L"delta four", L"echo five",
                                     L"foxtrot six", L"golf seven", L"hotel eight",         L"india nine", L"juliet ten"};

int RowTop(int row) { return kBoxTop + row * kRowHeight; }

class RichEdit2RedrawTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='RichEdit2' ID='1248'/></UIComponentID>");
    std::string caption;
    for (const wchar_t* line : kLines) {
      if (!caption.empty()) caption += "&lt;br&gt;";
      caption += std::string(line, line + std::wcslen(line));
    }
    WriteHostFile("config/layout/doc.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="DocPage">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="Width" Value="240"/>
      <Property Name="Height" Value="200"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="RichEdit2" Name="Doc">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="150"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          <Property Name="UseTextCaption" Value="false"/>
          <Property Name="Caption" Value=")xml" + caption + R"xml("/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
  }
  // What the window's scene collected for its coming present.
  std::vector<RECT> Collected(Orvic::WinControl* window) {
    auto* scene = dynamic_cast<CNormalScene*>(window->GetScene());
    IDirtyRectCollector* collector = scene != nullptr ? scene->GetCollector() : nullptr;
    if (collector == nullptr) return {};
    const int n = collector->GetRects(nullptr, 0);
    std::vector<RECT> rects(static_cast<std::size_t>(std::max(n, 0)));
    if (n > 0) collector->GetRects(rects.data(), n);
    return rects;
  }
  std::wstring Text(IRichEdit2* edit) {
    wchar_t buffer[512] = {};
    edit->GetText(buffer, 512, 0, edit->GetTextLength() - 1);
    return buffer;
  }
};

// One edit: the caret placed by a click at x pixels into a row, then the keys.
struct RedrawCase {
  const char* what;
  int row;
  int x;
  // Types, presses or pastes through the input queue.
  void (*edit)(HeadlessDriver& driver);
  // The rows drawn again: the caret's row alone, else from the top of row down.
  bool downToTheBottom;
  int firstRow;
  const wchar_t* lineAfter;  // a piece of the text after the edit
};

class RichEdit2RedrawCases : public RichEdit2RedrawTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(RichEdit2RedrawCases, AnEditDrawsAgainOnlyTheRowsItChangesAndLeavesNoStaleRow) {
  const RedrawCase& c = GetParam();
  ASSERT_EQ(m_lib->RestoreFromFile(L"doc.xml", 0), TRUE);
  auto* edit = dynamic_cast<IRichEdit2*>(m_lib->GetControl(Find(L"Doc")));
  ASSERT_NE(edit, nullptr);
  Orvic::WinControl* window = PageWindow(L"DocPage");
  ASSERT_NE(window, nullptr);
  ASSERT_GT(edit->GetLineCount(), 6) << "more rows than the view shows";
  // A press gives the box the keyboard; Ctrl+Home brings the first row to the top, and a press
  // on a row puts the caret there. What that drew is shown before the edit.
  ClickAt(POINT{100, 100});
  m_driver.key_down(plat::VK_LCONTROL);
  m_driver.key_press(plat::VK_HOME);
  m_driver.key_up(plat::VK_LCONTROL);
  m_driver.pump_until_idle();
  m_driver.advance(1000);  // no double click
  ClickAt(POINT{kBoxLeft + c.x, RowTop(c.row) + kRowHeight / 2});
  LetTimePass();
  ASSERT_TRUE(Collected(window).empty());

  c.edit(m_driver);
  m_driver.pump_until_idle();
  EXPECT_NE(Text(edit).find(c.lineAfter), std::wstring::npos);
  const std::vector<RECT> rects = Collected(window);
  ASSERT_FALSE(rects.empty()) << "the edit draws again";
  RECT all = rects.front();
  for (const RECT& rect : rects) plat::UnionRect(&all, &all, &rect);
  EXPECT_GE(all.left, kBoxLeft);
  EXPECT_LE(all.right, kBoxRight);
  EXPECT_EQ(all.top, RowTop(c.firstRow)) << "from the edited row";
  if (c.downToTheBottom) {
    EXPECT_EQ(all.bottom, kBoxBottom) << "to the bottom of the view";
  } else {
    EXPECT_EQ(all.bottom, RowTop(c.firstRow) + kRowHeight) << "that row alone";
  }

  // What the window shows once it presented is what a whole repaint of it draws.
  const auto shown = SettledPlain(window);
  const auto whole = PresentPlain(window);
  ASSERT_TRUE(shown.has_value());
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(shown->pixels == whole->pixels) << "no stale row";
}

const RedrawCase kRedrawCases[] = {
    {"typing within a line", 1, 35,
     [](HeadlessDriver& driver) { driver.type_text(L"x"); }, false, 1, L"bravxo two"},
    {"a wrap that adds a row", 2, 55,
     [](HeadlessDriver& driver) { driver.type_text(L"x"); }, true, 2, L"ccccccxcccccccccccccc"},
    {"Enter", 3, 55, [](HeadlessDriver& driver) { driver.key_press(plat::VK_RETURN); }, true, 3,
     L"delta \nfour"},
    {"Backspace joining two paragraphs", 4, 2,
     [](HeadlessDriver& driver) { driver.key_press(plat::VK_BACK); }, true, 3, L"delta fourecho five"},
    {"a paste of several lines", 1, 35,
     [](HeadlessDriver& driver) {
       {
         TOrvicPtr<IClipboardText> clipboard;
         clipboard->SetText(L"p1\np2\np3");
       }
       driver.key_down(plat::VK_CONTROL);
       driver.key_press('V');
       driver.key_up(plat::VK_CONTROL);
     },
     true, 1, L"bravp1\np2\np3o two"},
};

INSTANTIATE_TEST_SUITE_P(Edits, RichEdit2RedrawCases, ::testing::ValuesIn(kRedrawCases),
                         [](const ::testing::TestParamInfo<RedrawCase>& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p != '\0'; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });


// Edits far apart: what an edit near the top moved below it is where every later click, caret
// and repaint looks for it, however many edits came in between.
TEST_F(RichEdit2RedrawTest, EditsFarApartLeaveTheRowsBelowWhereAWholeLayoutPutsThem) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"doc.xml", 0), TRUE);
  auto* edit = dynamic_cast<IRichEdit2*>(m_lib->GetControl(Find(L"Doc")));
  ASSERT_NE(edit, nullptr);
  Orvic::WinControl* window = PageWindow(L"DocPage");
  ASSERT_NE(window, nullptr);
  ClickAt(POINT{100, 100});
  m_driver.key_down(plat::VK_LCONTROL);
  m_driver.key_press(plat::VK_HOME);
  m_driver.key_up(plat::VK_LCONTROL);
  m_driver.pump_until_idle();
  // At the top: a character, then a new paragraph, so every row below moves down one row.
  auto clickAndType = [&](int row, const wchar_t* text) {
    m_driver.advance(1000);  // no double click
    ClickAt(POINT{kBoxLeft + 35, RowTop(row) + kRowHeight / 2});
    LetTimePass();
    m_driver.type_text(text);
    m_driver.pump_until_idle();
  };
  clickAndType(0, L"x");
  m_driver.key_press(plat::VK_RETURN);
  m_driver.pump_until_idle();
  const int lines = edit->GetLineCount();
  // Far below, twice, then near the top again and far below again: each click lands on the
  // character a whole layout puts under it, and the caret types there.
  clickAndType(5, L"y");
  clickAndType(4, L"w");
  clickAndType(1, L"v");
  clickAndType(5, L"z");
  EXPECT_EQ(edit->GetLineCount(), lines) << "no row came or went";
  const std::wstring text = Text(edit);
  for (const wchar_t* piece : {L"alphx\na onve\nbravo two", L"deltwa four\nechozy five\nfoxtrot six"})
    EXPECT_NE(text.find(piece), std::wstring::npos) << std::string(text.begin(), text.end());

  const auto shown = SettledPlain(window);
  const auto whole = PresentPlain(window);
  ASSERT_TRUE(shown.has_value());
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(shown->pixels == whole->pixels) << "no stale row";
}

}  // namespace
}  // namespace OrvicTest
