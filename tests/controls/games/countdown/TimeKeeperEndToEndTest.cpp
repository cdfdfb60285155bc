// A countdown restored from a layout by the UI library and painted headless: its digits come
// from a ten-frame GIF strip, it counts down 30 virtual seconds on the UI clock, its script
// events arrive once each, and a click on it goes through the message path to its core while
// the common event translation still runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/ITimeKeeper.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Frame n of the strip is filled with colour n (0xRRGGBB).
std::uint32_t DigitColor(int n) { return (static_cast<std::uint32_t>(20 + n * 20) << 16) | (static_cast<std::uint32_t>(200 - n * 15) << 8) | 0x40u; }

class TimeKeeperEndToEndTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    DefaultRecordingScriptHost().ClearRecords();
    std::vector<std::uint32_t> palette;
    std::vector<GifFrame> frames;
    for (int n = 0; n < 10; ++n) {
      palette.push_back(DigitColor(n));
      GifFrame frame;
      frame.indices.assign(10 * 20, static_cast<std::uint8_t>(n));
      frame.delayHundredths = 10;
      frames.push_back(frame);
    }
    WriteHostFile("digits.gif", EncodeGif(10, 20, palette, frames));
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='TimeKeeper' ID='838'/></UIComponentID>");
    const std::string digits = (m_dir / "digits.gif").string();
    WriteHostFile("config/layout/countdown.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Table">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="200"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:0,0,200;"/>
    </Properties>
    <Children>
      <UIObject Type="TimeKeeper" Name="Clock">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="60"/>
          <Property Name="Height" Value="40"/>
          <Property Name="DigitImage" Value=")xml" + digits + R"xml("/>
          <Property Name="Max" Value="30"/>
          <Property Name="Min" Value="0"/>
          <Property Name="FlashTime" Value="5"/>
          <Property Name="Increase" Value="false"/>
          <Property Name="Autostart" Value="true"/>
          <Property Name="OnTimeAlert" Value="Clock_OnTimeAlert"/>
          <Property Name="OnTimeOut" Value="Clock_OnTimeOut"/>
          <Property Name="OnLButtonDown" Value="Clock_OnLButtonDown"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
  }
  void TearDown() override {
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }
  // The digit colours shown at the two places (the first digit's corner lies at (8, 8) of the
  // countdown, which lies at (20, 10) of the window; the places are 10 + 5 pixels apart).
  std::pair<std::uint32_t, std::uint32_t> ShownDigits(Orvic::WinControl* window) {
    // The window is an ordinary one: it paints into its screen image.
    Present(window);
    const auto at = [&](int x, int y) { return m_driver.screen_pixel(window->GetHwnd(), x, y).value_or(0); };
    return {at(20 + 8 + 3, 10 + 8 + 5), at(20 + 8 + 15 + 3, 10 + 8 + 5)};
  }
  static std::uint32_t Opaque(int n) { return 0xFF000000u | DigitColor(n); }
  std::vector<std::string> ScriptLog() { return DefaultRecordingScriptHost().GetCallNames(); }

  Orvic::IUILib* m_lib = nullptr;
};

TEST_F(TimeKeeperEndToEndTest, ARestoredCountdownShowsItsSecondsFiresOnceEachAndTakesAClick) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"countdown.xml", 0), TRUE);
  const int table = m_lib->FindControlByName(L"Table", 0);
  const int clock = m_lib->FindControlByName(L"Clock", 0);
  ASSERT_NE(table, 0);
  ASSERT_NE(clock, 0);
  auto* keeper = dynamic_cast<ITimeKeeper*>(m_lib->GetControl(clock));
  ASSERT_NE(keeper, nullptr);
  const HWND hwnd = m_lib->GetControl(table)->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);

  m_driver.run_for(30, 30);
  EXPECT_EQ(ShownDigits(window), std::make_pair(Opaque(3), Opaque(0))) << "30 seconds to go";
  DefaultRecordingScriptHost().ClearRecords();
  m_driver.run_for(31000, 30);
  EXPECT_EQ(keeper->GetPosition(), 0u);
  const auto afterRun = ScriptLog();
  EXPECT_EQ(afterRun, (std::vector<std::string>{"Clock_OnTimeAlert", "Clock_OnTimeOut"}));
  EXPECT_EQ(ShownDigits(window), std::make_pair(Opaque(0), Opaque(0)));

  // A click on the countdown: its core takes it, the common event still reaches the script.
  DefaultRecordingScriptHost().ClearRecords();
  ClickAtScreen(POINT{100 + 20 + 30, 80 + 10 + 30});
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Clock_OnLButtonDown").size(), 1u);
}

}  // namespace
}  // namespace OrvicTest
