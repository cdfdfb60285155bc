// A rich edit restored by the UI library from a layout: its markup caption painted into the
// window (the link in the default link colour), its content size heard by a host hook, and the
// script bound to "OnREAutoDeleteHyperLink" called when a host appends past the line limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/richtext/rich_edit/RichEditKeys.h"
#include "orvic/IRichEdit.h"
#include "orvic/IScrollContent.h"
#include "orvic/IUILib.h"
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
    MakeLibrary();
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

}  // namespace
}  // namespace OrvicTest
