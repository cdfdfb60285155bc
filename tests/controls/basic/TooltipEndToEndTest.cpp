// A label with a tip and a global tooltip restored by the UI library from a layout and painted
// headless: the pointer comes to rest over the label (the platform's hover tracking), the
// delay runs on the window's UI clock, the white tooltip with the tip's text shows below-right
// of the pointer, the scripts hear OnShowToolTip and OnToolTipChangeText, and the tip is gone
// on the first tick beyond its show time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ControlLayoutFixture.h"
#include "orvic/IControl.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr std::uint32_t kPageShown = 0xFF4080C0u;  // RGB 64,128,192 as the window shows it
constexpr std::uint32_t kTipShown = 0xFFFFFFFFu;
// Time for the window to paint what the tip invalidated, well inside its show time.
constexpr DWORD kTipPaintMs = 200;

class TooltipEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Label' ID='799'/>"
                  "<UIClass Name='Tooltip' ID='415'/></UIComponentID>");
    WriteHostFile("config/layout/tips.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="Width" Value="240"/>
      <Property Name="Height" Value="160"/>
      <Property Name="Background" Value="COLOR:RGB:64,128,192;"/>
    </Properties>
    <Children>
      <UIObject Type="Label" Name="Save">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="80"/>
          <Property Name="Height" Value="24"/>
          <Property Name="LabelType" Value="TEXT"/>
          <Property Name="Caption" Value="Save"/>
          <Property Name="Tip" Value="Save &lt;b&gt;now&lt;/b&gt;"/>
          <Property Name="ShowTip" Value="true"/>
          <Property Name="OnShowToolTip" Value="Save_ShowTip"/>
        </Properties>
      </UIObject>
      <UIObject Type="Tooltip" Name="Tips">
        <Properties>
          <Property Name="IsGlobalTip" Value="true"/>
          <Property Name="DelayTime" Value="300"/>
          <Property Name="ShowTime" Value="1000"/>
          <Property Name="Margins" Value="4,4,4,4"/>
          <Property Name="AutoSize" Value="true"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          <Property Name="OnToolTipChangeText" Value="Tips_Text"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
  }
  std::uint32_t Shown(int x, int y) { return m_driver.screen_pixel(m_window, x, y).value_or(0); }

  HWND m_window = nullptr;
};

TEST_F(TooltipEndToEndTest, ThePointerRestingOnALabelShowsItsTipAfterTheDelayUntilTheShowTimeEnds) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"tips.xml", 0), TRUE);
  const int tips = Find(L"Tips");
  ASSERT_NE(tips, 0);
  IControl* tooltip = m_lib->GetControl(tips);
  ASSERT_NE(dynamic_cast<ITooltipControl*>(tooltip), nullptr);
  m_window = m_lib->GetControl(Find(L"Page"))->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(m_window, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);
  EXPECT_EQ(tooltip->IsVisible(), 0) << "no tip before the pointer rests";
  EXPECT_EQ(Shown(60, 80), kPageShown);

  // The pointer comes to rest over the label; the hover falls due at once.
  const POINT mouse{40, 30};
  m_driver.mouse_move(mouse.x, mouse.y);
  m_driver.run_for(2, 1);
  const auto asked = DefaultRecordingScriptHost().GetCallsTo("Save_ShowTip");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].signature, "oi>i");
  EXPECT_EQ(tooltip->IsVisible(), 0) << "the delay runs";

  m_driver.run_for(300, 10);
  EXPECT_EQ(tooltip->IsVisible(), 0) << "300 ms are not beyond the delay";
  m_driver.run_for(30, 10);
  ASSERT_NE(tooltip->IsVisible(), 0);
  // What the window painted by itself once the tip showed.
  LetTimePass(kTipPaintMs);
  EXPECT_FALSE(DefaultRecordingScriptHost().GetCallsTo("Tips_Text").empty());
  RECT rect{};
  tooltip->GetRect(&rect, TRUE);
  EXPECT_GE(rect.left, mouse.x) << "right of the pointer";
  EXPECT_GE(rect.top, mouse.y) << "below the pointer";
  ASSERT_GT(rect.right - rect.left, 8);
  ASSERT_GT(rect.bottom - rect.top, 8);
  EXPECT_EQ(Shown(rect.left + 1, rect.top + 1), kTipShown) << "the white background";
  int caption = 0;
  for (int y = rect.top + 4; y < rect.bottom - 4; ++y) {
    for (int x = rect.left + 4; x < rect.right - 4; ++x) caption += Shown(x, y) != kTipShown ? 1 : 0;
  }
  EXPECT_GT(caption, 20) << "the tip's text";

  // Shown at 330 ms: the show time's ticks start there; the first tick beyond 1,000 ms hides.
  m_driver.run_for(990 - kTipPaintMs, 10);
  EXPECT_NE(tooltip->IsVisible(), 0) << "990 ms";
  m_driver.run_for(40, 10);
  EXPECT_EQ(tooltip->IsVisible(), 0);
  LetTimePass();
  EXPECT_EQ(Shown(rect.left + 1, rect.top + 1), kPageShown) << "the tooltip's pixels are gone";
}

}  // namespace
}  // namespace OrvicTest
