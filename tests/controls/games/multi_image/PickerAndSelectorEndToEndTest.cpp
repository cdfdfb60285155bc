// A colour block picker and a multi-image selector restored from a layout by the UI library and
// painted headless: the blocks and the generated pictures show at their places; injected moves
// and presses reach the hooks (the block click, the selector's three events), the scripts
// ("OnMISelectChange" with its tooltip text, "OnMISelectImage") and the tooltip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/multi_image/MultiImageCtrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IControlManager.h"
#include "orvic/IMultiColor.h"
#include "orvic/IMultiImage.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingTooltip.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Runs both controls through the real path: files on disk, layout restore, painting and injected
// input. The members collect what comes out, with the hooks of both controls writing into one
// list, so a wrong receiver or an extra event shows up in the comparison.
class PickerAndSelectorEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    UseRealImageModules();
    // Two different colours, so the pixel checks can tell which picture landed in which cell.
    const std::string first = EncodePng(FilledPixels(32, 32, 0xC08020FFu), true);
    const std::string second = EncodePng(FilledPixels(32, 32, 0x2040E0FFu), true);
    WriteHostFile("avatar0.png", first);
    WriteHostFile("avatar1.png", second);
    // Maps the Type names used in the layout to class ids. It is written, like the pictures and
    // the layout, before MakeLibrary runs.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='MultiColor' ID='1052'/>"
                  "<UIClass Name='MultiImage' ID='1050'/></UIComponentID>");
    // Full paths are built at run time because the test directory is not known in advance. The
    // layout quotes the first one and leaves the second plain, so both ways of writing an image
    // are restored.
    const std::string a0 = (m_dir / "avatar0.png").string();
    const std::string a1 = (m_dir / "avatar1.png").string();
    WriteHostFile("config/layout/picker.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Table">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="240"/>
      <Property Name="Height" Value="120"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="MultiColor" Name="Picker">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="60"/>
          <Property Name="Height" Value="40"/>
          <Property Name="HasBorder" Value="false"/>
          <Property Name="MCColorBlocksProperty" Value="COLORS:2,3;0,RGB:255,0,0;5,0x00FF00;"/>
          <Property Name="MCColorBlockWidth" Value="10"/>
          <Property Name="MCColorBlockHeight" Value="10"/>
          <Property Name="MCVerticalGap" Value="2"/>
          <Property Name="MCHorizontalGap" Value="4"/>
        </Properties>
      </UIObject>
      <UIObject Type="MultiImage" Name="Avatars">
        <Properties>
          <Property Name="XOffset" Value="100"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="120"/>
          <Property Name="Height" Value="90"/>
          <Property Name="MIImageWidth" Value="32"/>
          <Property Name="MIImageHeight" Value="32"/>
          <Property Name="GridLineWidth" Value="2"/>
          <Property Name="MIBorderOffset" Value="4"/>
          <Property Name="MIImageProperty" Value="IMAGES:2,3;0,&quot;)xml" +
                                                      a0 + R"xml(&quot;,7;1,)xml" + a1 + R"xml(,8;"/>
          <Property Name="OnMISelectChange" Value="Avatars_OnSelectChange"/>
          <Property Name="OnMISelectImage" Value="Avatars_OnSelectImage"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
    // The answer the script gives when a cell is entered; the selector is expected to hand it to
    // the tooltip as its text.
    DefaultRecordingScriptHost().SetResults("Avatars_OnSelectChange", {ScriptValue::Text("Avatar 0")});
    // One handler serves both controls and sorts by event key. The picker's entry holds a block
    // index and colour, the selector's a cell and its data, with -1 for a key the set lacks.
    for (RecordingControlHook* hook : {&m_pickerHook, &m_avatarHook}) {
      hook->onEvent = [this](int, IPropertySet* set) {
        const int key = set->GetInt(kSetKeyEventKey, 0);
        if (key == static_cast<int>(kEventColorBlockClick))
          heard.push_back({key, set->GetInt(kEventKeyColorBlockIndex, 0),
                           static_cast<int>(set->GetDWord(kEventKeyColorBlockColor, 0))});
        if (key == static_cast<int>(kEventMISelectChange) || key == static_cast<int>(kEventMISelectImage) ||
            key == static_cast<int>(kEventMILeave))
          heard.push_back({key, set->HasInt(kEventKeyMICellIndex) != 0 ? set->GetInt(kEventKeyMICellIndex, 0) : -1,
                           set->HasInt(kEventKeyMICellData) != 0 ? set->GetInt(kEventKeyMICellData, 0) : -1});
      };
    }
  }
  void TearDown() override {
    // m_libManager stays null until the test has restored the layout, so a test that stops earlier
    // has no tooltip to unregister. The tooltip is a member here and is taken out before the
    // library is torn down.
    if (m_libManager != nullptr && m_tip.id != 0) {
      m_libManager->SetDefaultToolTip(nullptr);
      m_libManager->RemoveControl(m_tip.id);
    }
    LibraryLayoutTest::TearDown();
  }
  // Turns a point in the Table window into a screen point by adding the window's XOffset 100 and
  // YOffset 80 from the layout. The two must be changed together.
  POINT Screen(int x, int y) { return POINT{100 + x, 80 + y}; }
  void MoveTo(POINT at) {
    plat::headless::InjectMouseMove(at);
    // Injected input is handled as the message loop runs, so each step is pumped to the end before
    // anything is checked or the next one is sent.
    m_driver.pump_until_idle();
  }
  void ClickAt(POINT at) {
    // The pointer is moved first, so a click can also bring hover events if it enters a new cell.
    // Button down and up are pumped separately.
    MoveTo(at);
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at);
    m_driver.pump_until_idle();
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at);
    m_driver.pump_until_idle();
  }
  std::vector<std::string> ScriptLog() { return DefaultRecordingScriptHost().GetCallNames(); }

  struct Heard {
    // The value is the colour for a picker event and the cell's data for a selector event.
    int key, index, value;
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;
  RecordingControlHook m_pickerHook{"picker"};
  RecordingControlHook m_avatarHook{"avatars"};
  RecordingTooltip m_tip;
  IControlManager* m_libManager = nullptr;
};

TEST_F(PickerAndSelectorEndToEndTest, ARestoredPickerAndSelectorPaintTheirCellsAndReportMovesAndPresses) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"picker.xml", 0), TRUE);
  const int table = Find(L"Table");
  const int picker = Find(L"Picker");
  const int avatars = Find(L"Avatars");
  ASSERT_NE(picker, 0);
  ASSERT_NE(avatars, 0);
  auto* selector = dynamic_cast<MultiImageCtrl*>(m_lib->GetControl(avatars));
  ASSERT_NE(selector, nullptr);
  ASSERT_NE(ColorBlocksOf(dynamic_cast<IMultiColor*>(m_lib->GetControl(picker))), nullptr);
  EXPECT_EQ(selector->GetImageCount(), 2);
  // The tooltip double is the library's default tooltip.
  m_libManager = selector->GetManager();
  ASSERT_NE(m_libManager, nullptr);
  // The double can join only after the restore, since it needs the Table as its parent and the
  // selector's manager to register with.
  m_tip.id = m_libManager->AddControl(L"Tip", table, &m_tip, nullptr);
  m_libManager->SetDefaultToolTip(&m_tip);
  ASSERT_TRUE(m_lib->AddHook(picker, &m_pickerHook));
  ASSERT_TRUE(m_lib->AddHook(avatars, &m_avatarHook));

  const HWND hwnd = m_lib->GetControl(table)->GetHostWindow();
  // The window's control object is kept in the window's user data; it is fetched here so that the
  // window can be painted.
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);
  // A pixel that cannot be read becomes 0, which matches none of the expected colours, as they
  // have full alpha.
  const auto at = [&](int x, int y) { return m_driver.screen_pixel(hwnd, x, y).value_or(0); };
  // Blocks start at (2, 4) inside the picker and repeat every 10 + 2 = 12 pixels across and 10 + 4
  // = 14 down. Block 5 is row 1, column 2, at 2 + 24 = 26 and 4 + 14 = 18; the added 5 reaches a
  // block's middle.
  EXPECT_EQ(at(10 + 2 + 5, 10 + 4 + 5), 0xFFFF0000u) << "block 0";
  EXPECT_EQ(at(10 + 26 + 5, 10 + 18 + 5), 0xFF00FF00u) << "block 5";
  EXPECT_EQ(at(10 + 14 + 5, 10 + 4 + 5), 0xFFFFFFFFu) << "block 1 has no colour";
  // The selector starts at x = 100. Its cells begin at 4 + 1 = 5 and follow every 32 + 2 = 34
  // pixels, at 39 and 73.
  EXPECT_EQ(at(100 + 5 + 16, 10 + 5 + 16), 0xFFC08020u) << "the first picture in cell 0";
  EXPECT_EQ(at(100 + 39 + 16, 10 + 5 + 16), 0xFF2040E0u) << "the second picture in cell 1";
  EXPECT_EQ(at(100 + 73 + 16, 10 + 5 + 16), 0xFFFFFFFFu) << "cell 2 is empty";

  // A press on block 5 reaches the picker's hooks only.
  DefaultRecordingScriptHost().ClearRecords();
  // (30, 22) inside the picker lies in block 5, which covers 26 to 35 across and 18 to 27 down.
  ClickAt(Screen(10 + 30, 10 + 22));
  EXPECT_EQ(heard, (std::vector<Heard>{{static_cast<int>(kEventColorBlockClick), 5, 0x00FF00}}));

  // Onto the first picture: the script gives the tooltip text; a press reports the cell.
  heard.clear();
  MoveTo(Screen(100 + 20, 10 + 20));
  MoveTo(Screen(100 + 22, 10 + 21));
  ClickAt(Screen(100 + 22, 10 + 21));
  // Three moves inside cell 0, counting the one in ClickAt, give a single change event, followed
  // by the press with the same cell and its data 7.
  EXPECT_EQ(heard, (std::vector<Heard>{{static_cast<int>(kEventMISelectChange), 0, 7},
                                       {static_cast<int>(kEventMISelectImage), 0, 7}}));
  const std::vector<std::string> scripts = ScriptLog();
  EXPECT_EQ(std::count(scripts.begin(), scripts.end(), "Avatars_OnSelectChange"), 1);
  EXPECT_EQ(std::count(scripts.begin(), scripts.end(), "Avatars_OnSelectImage"), 1);
  EXPECT_EQ(m_tip.texts, std::vector<std::wstring>{L"Avatar 0"});
  EXPECT_NE(std::find(m_tip.tipCalls.begin(), m_tip.tipCalls.end(), "ShowAt(-9999,-9999)"), m_tip.tipCalls.end());

  // Leaving for the picker: the selector's hooks hear it and the tooltip hides.
  heard.clear();
  m_tip.calls.clear();
  // The point is inside the picker, left of the selector, and no button is pressed. The only event
  // expected is therefore the selector's leave, which carries neither cell nor data.
  MoveTo(Screen(10 + 40, 10 + 35));
  EXPECT_EQ(heard, (std::vector<Heard>{{static_cast<int>(kEventMILeave), -1, -1}}));
  EXPECT_NE(std::find(m_tip.calls.begin(), m_tip.calls.end(), "Show(0)"), m_tip.calls.end());
}

}  // namespace
}  // namespace OrvicTest
