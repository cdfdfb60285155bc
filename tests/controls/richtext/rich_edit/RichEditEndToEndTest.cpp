// A rich edit restored by the UI library from a layout: its markup caption painted into the
// window (the link in the default link colour), its content size heard by a host hook, and the
// script bound to "OnREAutoDeleteHyperLink" called when a host appends past the line limit; a
// link clicked through the window system that calls its script and opens its target; text
// dragged over and copied with Ctrl+C; and a caption that appears one item at a time as the
// clock runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "PointerCursorSteps.h"
#include "host/imaging/ImageFixtures.h"
#include "controls/richtext/rich_edit/RichEditKeys.h"
#include "orvic/IClipboardText.h"
#include "orvic/IRichEdit.h"
#include "orvic/IScrollContent.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Keeps the content sizes a control reports to the library's hooks.
class RichEditSizeHook final : public IControlEventSink {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet* set) override {
    if (set == nullptr || static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyContentSizeChanged) return;
    sizes.push_back(SIZE{set->GetInt(kSetKeyContentWidth, -1), set->GetInt(kSetKeyContentHeight, -1)});
  }
  std::vector<SIZE> sizes;
};

class RichEditEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    DefaultRecordingScriptHost().ClearRecords();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='RichEdit' ID='831'/></UIComponentID>");
    WriteHostFile("config/layout/news.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="Width" Value="200"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="RichEdit" Name="News">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="160"/>
          <Property Name="Height" Value="60"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          <Property Name="DefaultSize" Value="-20"/>
          <Property Name="MaxLineCount" Value="1"/>
          <Property Name="Caption" Value="&lt;font color=&quot;0xff&quot;&gt;red&lt;/font&gt;&lt;a id=&quot;3&quot;&gt;link&lt;/a&gt;"/>
          <Property Name="OnREAutoDeleteHyperLink" Value="News_LinkGone"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    WriteHostFile("config/layout/links.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="LinkPage">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="Width" Value="200"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="RichEdit" Name="Links">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="160"/>
          <Property Name="Height" Value="30"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          <Property Name="DefaultSize" Value="-20"/>
          <Property Name="SelectEnable" Value="true"/>
          <Property Name="Caption" Value="ab&lt;a id=&quot;7&quot; href=&quot;https://example.org/&quot;&gt;x&lt;/a&gt;"/>
          <Property Name="OnREClickHyperLink" Value="Links_Click"/>
        </Properties>
      </UIObject>
      <UIObject Type="RichEdit" Name="Slow">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="50"/>
          <Property Name="Width" Value="160"/>
          <Property Name="Height" Value="30"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          <Property Name="DefaultSize" Value="-20"/>
          <Property Name="OneByOneShowTime" Value="100"/>
          <Property Name="Caption" Value="abcd"/>
          <Property Name="OnREOneByOneShowFinish" Value="Slow_Shown"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
  }
  // The number of black (text) pixels of the window inside an area.
  int TextPixels(HWND hwnd, RECT area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) count += m_driver.screen_pixel(hwnd, x, y).value_or(0) == 0xFF000000u ? 1 : 0;
    }
    return count;
  }
  // The box of the window pixels of one colour (0xAARRGGBB) inside an area; right < left when
  // there is none.
  RECT BoxOfColour(HWND hwnd, RECT area, std::uint32_t colour) {
    RECT box{area.right, area.bottom, -1, -1};
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (m_driver.screen_pixel(hwnd, x, y).value_or(0) != colour) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x);
        box.bottom = std::max<LONG>(box.bottom, y);
      }
    }
    return box;
  }
};

TEST_F(RichEditEndToEndTest, ARestoredNewsBoxShowsItsLinkReportsItsSizeAndTellsTheScriptOfDroppedLinks) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"news.xml", 0), TRUE);
  const int page = m_lib->FindControlByName(L"Page", 0);
  const int news = m_lib->FindControlByName(L"News", 0);
  ASSERT_NE(news, 0);
  auto* edit = dynamic_cast<IRichEdit*>(m_lib->GetControl(news));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetTextLength(), 7);
  const HWND hwnd = m_lib->GetControl(page)->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);
  // "red" takes x 10..40 of the window, "link" 40..80, the line y 10..35.
  const RECT link = BoxOfColour(hwnd, RECT{10, 10, 170, 40}, 0xFF000064u);
  ASSERT_LE(link.left, link.right) << "the link's glyphs in 0x640000";
  EXPECT_GE(link.left, 40);
  EXPECT_LT(link.right, 80);
  const RECT red = BoxOfColour(hwnd, RECT{10, 10, 170, 40}, 0xFFFF0000u);
  ASSERT_LE(red.left, red.right) << "the run's glyphs in 0xff";
  EXPECT_LT(red.right, 40);

  RichEditSizeHook hook;
  ASSERT_EQ(m_lib->AddHook(news, &hook), TRUE);
  EXPECT_EQ(edit->PushBackHtmlString(L"<br>more"), 0);
  ASSERT_FALSE(hook.sizes.empty());
  EXPECT_EQ(hook.sizes.back().cx, 40) << "\"more\" alone is left";
  EXPECT_EQ(hook.sizes.back().cy, 25);
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("News_LinkGone");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oii");
  EXPECT_EQ(calls[0].args[1].integer, news);
  EXPECT_EQ(calls[0].args[2].integer, 3);
  m_lib->RemoveHook(news, &hook);
}

TEST_F(RichEditEndToEndTest, APictureOfADroppedLineLeavesTheWindowAfterARefusedOne) {
  UseRealImageModules();
  const std::wstring wide = WritePngFile("wide.png", FilledPixels(300, 4, 0xFF0000FFu));
  const std::wstring dot = WritePngFile("dot.png", FilledPixels(6, 4, 0x00C000FFu));
  ASSERT_EQ(m_lib->RestoreFromFile(L"news.xml", 0), TRUE);
  auto* edit = dynamic_cast<IRichEdit*>(m_lib->GetControl(Find(L"News")));
  ASSERT_NE(edit, nullptr);
  Orvic::WinControl* window = PageWindow(L"Page");
  ASSERT_NE(window, nullptr);
  const HWND hwnd = window->GetHwnd();
  // A picture wider than the box has no place (and nothing to draw); the dot after it has one.
  edit->PushBackHtmlString((L"<img src=\"" + wide + L"\">").c_str());
  edit->PushBackHtmlString((L"x<img src=\"" + dot + L"\">").c_str());
  Present(window);
  const RECT box{10, 10, 170, 70};
  const RECT shown = BoxOfColour(hwnd, box, 0xFF00C000u);
  ASSERT_LE(shown.left, shown.right) << "the dot is drawn after the x";
  EXPECT_GE(shown.left, 20);

  // The next line drops the dot's line (MaxLineCount 1): the dot goes with it.
  edit->PushBackHtmlString(L"<br>b");
  EXPECT_EQ(edit->GetTextLength(), 1);
  Present(window);
  const RECT left = BoxOfColour(hwnd, box, 0xFF00C000u);
  EXPECT_GT(left.left, left.right) << "no dot is drawn over the text";
  EXPECT_GT(TextPixels(hwnd, RECT{10, 10, 20, 35}), 0) << "the b";
}

TEST_F(RichEditEndToEndTest, AClickThroughTheWindowSystemCallsTheLinksScriptAndOpensItsTarget) {
  plat::headless::ClearOpenedLinks();
  ASSERT_EQ(m_lib->RestoreFromFile(L"links.xml", 0), TRUE);
  const HWND hwnd = m_lib->GetControl(Find(L"LinkPage"))->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);
  // "x" stands after "ab": window x 30..40 of the line at y 10.
  POINT miss{15, 20};
  plat::ClientToScreen(hwnd, &miss);
  ClickAt(miss);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("Links_Click").empty()) << "text is no link";
  POINT link{35, 20};
  plat::ClientToScreen(hwnd, &link);
  ClickAt(link);
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Links_Click");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiiii");
  EXPECT_EQ(calls[0].args[1].integer, Find(L"Links"));
  EXPECT_EQ(calls[0].args[2].integer, 7);
  EXPECT_EQ(calls[0].args[3].integer, 2);
  EXPECT_EQ(calls[0].args[4].integer, 3);
  EXPECT_EQ(plat::headless::GetOpenedLinks(), std::vector<std::wstring>{L"https://example.org/"});
  plat::headless::ClearOpenedLinks();
}

// The pointer moved through the input queue, each time in one step, as a fast mouse moves: the
// cursor is the one the move's own point asks for, over the link and off it inside the box too.
TEST_F(RichEditEndToEndTest, ThePointerShowsTheHandOverALinkAndTheIBeamOverSelectableText) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"links.xml", 0), TRUE);
  const HWND hwnd = m_lib->GetControl(Find(L"LinkPage"))->GetHostWindow();
  // "ab" stands at window x 10..30 of the line at y 10, the link "x" at 30..40.
  ExpectCursorsAlong(m_driver, hwnd,
                     {{"on the page", POINT{185, 90}, plat::IDC_ARROW},
                      {"on the text", POINT{15, 20}, plat::IDC_IBEAM},
                      {"straight on to the link", POINT{35, 20}, plat::IDC_HAND},
                      {"back on the text", POINT{25, 20}, plat::IDC_IBEAM},
                      {"beside the text inside the box", POINT{120, 20}, plat::IDC_ARROW},
                      {"straight on to the link again", POINT{32, 20}, plat::IDC_HAND},
                      {"off the box", POINT{185, 20}, plat::IDC_ARROW},
                      {"from the page straight on to the link", POINT{37, 20}, plat::IDC_HAND}});
}

// Text selected with the mouse through the window system is copied by Ctrl+C typed next; a
// press that selects nothing leaves the clipboard alone.
TEST_F(RichEditEndToEndTest, CtrlCTypedAfterADragCopiesTheSelectedText) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"links.xml", 0), TRUE);
  const HWND hwnd = m_lib->GetControl(Find(L"LinkPage"))->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);
  TOrvicPtr<IClipboardText> clipboard;
  ASSERT_TRUE(clipboard);
  clipboard->SetText(L"old");
  auto clipboardText = [&clipboard] {
    wchar_t text[16] = {};
    clipboard->GetText(text, 16);
    return std::wstring(text);
  };
  // "ab" stands at window x 10..30 of the line at y 10.
  POINT start{11, 20};
  POINT end{29, 20};
  plat::ClientToScreen(hwnd, &start);
  plat::ClientToScreen(hwnd, &end);
  ClickAt(start);
  m_driver.press({plat::VK_CONTROL, 'C'});
  EXPECT_EQ(clipboardText(), L"old") << "nothing selected";

  m_driver.advance(1000);
  m_driver.mouse_move(start.x, start.y);
  m_driver.mouse_down(start.x, start.y);
  m_driver.mouse_move(end.x, end.y);
  m_driver.mouse_up(end.x, end.y);
  m_driver.pump_until_idle();
  m_driver.press({plat::VK_CONTROL, 'C'});
  EXPECT_EQ(clipboardText(), L"ab");
}

TEST_F(RichEditEndToEndTest, ARestoredCaptionAppearsOneItemAtATimeAsTheClockRuns) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"links.xml", 0), TRUE);
  const HWND hwnd = m_lib->GetControl(Find(L"LinkPage"))->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  auto* slow = dynamic_cast<IRichEdit*>(m_lib->GetControl(Find(L"Slow")));
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(slow->IsOneByOneShowing(), 1);
  // The characters stand at window x 10..50 of the line at y 50; one more every 100 ms.
  const RECT line{10, 50, 60, 75};
  std::vector<int> frames;
  for (int frame = 0; frame < 4; ++frame) {
    if (frame > 0) {
      m_driver.advance(100);
      m_driver.pump_until_idle();
    }
    Present(window);
    frames.push_back(TextPixels(hwnd, line));
  }
  ASSERT_GT(frames[0], 0) << "the first character at once";
  for (int frame = 1; frame < 4; ++frame) EXPECT_GT(frames[frame], frames[frame - 1]) << "frame " << frame;
  m_driver.advance(100);
  m_driver.pump_until_idle();
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Slow_Shown").size(), 1u);
  EXPECT_EQ(slow->IsOneByOneShowing(), 0);
}

}  // namespace
}  // namespace OrvicTest
