// A toggle button ("reversedbutton") restored through the UI library and clicked through the
// platform's input queue: whether it is on shows while the pointer rests on it, right after each
// click and after the pointer comes back, not only once the pointer has left.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; the toggle stands at (20, 10) in it, 60 x 30.
// Colours as the window shows them (0xAARRGGBB): one per look of the toggle.
constexpr POINT kTogglePageOrigin{100, 80};
constexpr std::uint32_t kToggleNormal = 0xFFC80000u;
constexpr std::uint32_t kToggleHover = 0xFF00C800u;
constexpr std::uint32_t kTogglePressed = 0xFF0000C8u;
constexpr std::uint32_t kTogglePage = 0xFF404040u;
constexpr POINT kOnToggle{50, 25};
constexpr POINT kOffToggle{150, 25};

class ToggleButtonEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteContainerAndButtonNames();
    WriteHostFile("config/layout/page.xml",
                  "<OrvicUILayout Version='1'><UIObject Type='Container' Name='Page'><Properties>"
                  "<Property Name='CreateType' Value='win'/>"
                  "<Property Name='XOffset' Value='100'/><Property Name='YOffset' Value='80'/>"
                  "<Property Name='Width' Value='200'/><Property Name='Height' Value='50'/>"
                  "<Property Name='Background' Value='COLOR:RGB:64,64,64;'/>"
                  "</Properties><Children><UIObject Type='Button' Name='Toggle'><Properties>"
                  "<Property Name='XOffset' Value='20'/><Property Name='YOffset' Value='10'/>"
                  "<Property Name='Width' Value='60'/><Property Name='Height' Value='30'/>"
                  "<Property Name='ButtonType' Value='reversedbutton'/>"
                  "<Property Name='DisableDBlClick' Value='true'/>"
                  "<Property Name='Background' Value='COLOR:RGB:200,0,0;'/>"
                  "<Property Name='BackgroundHover' Value='COLOR:RGB:0,200,0;'/>"
                  "<Property Name='BackgroundPressed' Value='COLOR:RGB:0,0,200;'/>"
                  "<Property Name='OnSignaled' Value='Toggle_On'/>"
                  "<Property Name='OnUnSignaled' Value='Toggle_Off'/>"
                  "</Properties></UIObject></Children></UIObject></OrvicUILayout>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
    m_driver.pump_until_idle();
  }
  static POINT Screen(POINT inPage) { return POINT{kTogglePageOrigin.x + inPage.x, kTogglePageOrigin.y + inPage.y}; }
  void MoveTo(POINT inPage) {
    plat::headless::InjectMouseMove(Screen(inPage));
    m_driver.pump_until_idle();
  }
  // A press and a release where the pointer rests, with no move before them.
  void ClickInPlace(POINT inPage) {
    const POINT at = Screen(inPage);
    m_driver.click(at.x, at.y);
    m_driver.pump_until_idle();
  }
  // What the toggle shows once time has passed: only what it invalidated itself is repainted.
  std::uint32_t ToggleSeen() {
    IControl* page = m_lib->GetControl(Find(L"Page"));
    return SettledPixel(page != nullptr ? page->GetHostWindow() : nullptr, kOnToggle);
  }
  // The script functions called since the last look.
  static std::vector<std::string> CallsSinceLastLook() {
    std::vector<std::string> names = DefaultRecordingScriptHost().GetCallNames();
    DefaultRecordingScriptHost().ClearRecords();
    std::vector<std::string> toggles;
    for (const std::string& name : names)
      if (name.rfind("Toggle_", 0) == 0) toggles.push_back(name);
    return toggles;
  }
};

TEST_F(ToggleButtonEndToEndTest, ClicksUnderTheRestingPointerShowOnAndOffApart) {
  IControl* page = m_lib->GetControl(Find(L"Page"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(SettledPixel(page->GetHostWindow(), kOffToggle), kTogglePage);
  EXPECT_EQ(ToggleSeen(), kToggleNormal);
  enum class Act { Click, Away, Back };
  struct Step {
    const char* what;
    Act act;
    const char* heard;  // the handler the step runs, null for none
    std::uint32_t seen;
  };
  // On and off each show at once under the pointer, then away and back again.
  const Step steps[] = {
      {"the pointer comes", Act::Back, nullptr, kToggleHover},
      {"on, under the pointer", Act::Click, "Toggle_On", kTogglePressed},
      {"off, under the pointer", Act::Click, "Toggle_Off", kToggleHover},
      {"on again", Act::Click, "Toggle_On", kTogglePressed},
      {"on, the pointer away", Act::Away, nullptr, kTogglePressed},
      {"on, the pointer back", Act::Back, nullptr, kTogglePressed},
      {"off again", Act::Click, "Toggle_Off", kToggleHover},
      {"off, the pointer away", Act::Away, nullptr, kToggleNormal},
      {"off, the pointer back", Act::Back, nullptr, kToggleHover},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    switch (step.act) {
      case Act::Click: ClickInPlace(kOnToggle); break;
      case Act::Away: MoveTo(kOffToggle); break;
      case Act::Back: MoveTo(kOnToggle); break;
    }
    EXPECT_EQ(CallsSinceLastLook(), step.heard != nullptr ? std::vector<std::string>{step.heard} : std::vector<std::string>{});
    EXPECT_EQ(ToggleSeen(), step.seen);
  }
}

}  // namespace
}  // namespace OrvicTest
