// An options page restored through the UI library: a check box, a one-way check box, a
// horizontal and a vertical line and a selection adapter between two recording selection
// groups. The headless window shows the box and the lines; clicks injected as mouse input reach
// the box through the dispatcher and its scripts; the adapter has linked the groups.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/adapter/CTAdapterCtrl.h"
#include "orvic/ICheckBox.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingSelectionGroup.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; colours as the window shows them (0xAARRGGBB).
constexpr POINT kOptionsOrigin{100, 80};
// The layout gives the page RGB:64,64,255, and 64 is 0x40, so with full alpha it shows as
// 0xFF4040FF.
constexpr std::uint32_t kOptionsBackground = 0xFF4040FFu;
constexpr std::uint32_t kOptionsBox = 0xFFC8C800u;
constexpr std::uint32_t kOptionsMark = 0xFF00C800u;
// The rule has the same value as the check mark, so a pixel test tells them apart by place alone:
// the mark is read at x 12, the rule at x 100.
constexpr std::uint32_t kOptionsRule = 0xFF00C800u;
constexpr std::uint32_t kOptionsPost = 0xFFC80000u;

// Both tests restore the same options.xml. One looks at the window and clicks, the other reads the
// adapter and the two groups without painting.
class CheckBoxEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    UseRealImageModules();
    // The layout creates two RecordingGroup objects, so their class has to be registered before a
    // test restores it.
    RegisterRecordingSelectionGroup();
    // Each Type used in options.xml needs its class id here. A new kind of control in the layout
    // needs a new entry as well.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='CheckBox' ID='370'/>"
                  "<UIClass Name='Line' ID='864'/><UIClass Name='Adapter' ID='349'/>"
                  "<UIClass Name='RecordingGroup' ID='2113929563'/></UIComponentID>");
    // FilledPixels takes 0xRRGGBBAA while the window shows 0xAARRGGBB, so 0xC8C800FF here is
    // kOptionsBox, 0xFFC8C800, on the screen.
    const std::string box = plat::WideToUtf8(WritePngFile("box.png", FilledPixels(16, 16, 0xC8C800FFu)));
    // The mark is 12 pixels high against the box's 16, which leaves the lowest rows of the box
    // uncovered. The test reads one of them to see box and mark at once.
    const std::string mark = plat::WideToUtf8(WritePngFile("mark.png", FilledPixels(12, 12, 0x00C800FFu)));
    const std::string font = "-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed";
    // Builds one check box of 120 x 30 at x 10. The name also serves as its caption, and more is
    // pasted in as further Property elements, so it must be well-formed XML.
    const auto checkBox = [&](const char* name, int y, const char* more) {
      return std::string("<UIObject Type=\"CheckBox\" Name=\"") + name + "\"><Properties>" +
             "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"" + std::to_string(y) +
             "\"/><Property Name=\"Width\" Value=\"120\"/><Property Name=\"Height\" Value=\"30\"/>"
             "<Property Name=\"Image\" Value=\"" + box + "\"/><Property Name=\"ImageChecked\" Value=\"" + mark +
             "\"/><Property Name=\"Caption\" Value=\"" + name + "\"/><Property Name=\"TextFont\" Value=\"" + font +
             "\"/>" + more + "</Properties></UIObject>";
    };
    // A 4 x 4 container that serves as a selectable child of a group. The adapter test needs its
    // id and its visibility, not its picture.
    const auto plain = [](const char* type, const char* name) {
      return std::string("<UIObject Type=\"") + type + "\" Name=\"" + name + "\"><Properties>" +
             "<Property Name=\"XOffset\" Value=\"0\"/><Property Name=\"YOffset\" Value=\"0\"/>"
             "<Property Name=\"Width\" Value=\"4\"/><Property Name=\"Height\" Value=\"4\"/></Properties></UIObject>";
    };
    // Sound is an ordinary box, while Agree is one-way and starts checked. In the Adapter text a
    // comma parts the pairs, and each pair reads source child, target group, target child:
    // choosing Hard in Source selects Fast in Target.
    WriteHostFile("config/layout/options.xml",
                  std::string("<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Options\" "
                              "ScriptFile=\"options.lua\"><Properties>"
                              "<Property Name=\"CreateType\" Value=\"win\"/>"
                              "<Property Name=\"XOffset\" Value=\"100\"/><Property Name=\"YOffset\" Value=\"80\"/>"
                              "<Property Name=\"Width\" Value=\"200\"/><Property Name=\"Height\" Value=\"120\"/>"
                              "<Property Name=\"Background\" Value=\"COLOR:RGB:64,64,255;\"/>"
                              "</Properties><Children>") +
                      checkBox("Sound", 10,
                               "<Property Name=\"OnSignaled\" Value=\"Sound_OnSignaled\"/>"
                               "<Property Name=\"OnUnSignaled\" Value=\"Sound_OnUnSignaled\"/>") +
                      checkBox("Agree", 45,
                               "<Property Name=\"UnReserved\" Value=\"true\"/>"
                               "<Property Name=\"Checked\" Value=\"true\"/>"
                               "<Property Name=\"OnSignaled\" Value=\"Agree_OnSignaled\"/>") +
                      "<UIObject Type=\"Line\" Name=\"Rule\"><Properties>"
                      "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"90\"/>"
                      "<Property Name=\"Width\" Value=\"170\"/><Property Name=\"Height\" Value=\"2\"/>"
                      "<Property Name=\"LineColor\" Value=\"RGB:0,200,0\"/></Properties></UIObject>"
                      "<UIObject Type=\"Line\" Name=\"Post\"><Properties>"
                      "<Property Name=\"XOffset\" Value=\"190\"/><Property Name=\"YOffset\" Value=\"10\"/>"
                      "<Property Name=\"Width\" Value=\"2\"/><Property Name=\"Height\" Value=\"100\"/>"
                      "<Property Name=\"IsHoriLine\" Value=\"false\"/>"
                      "<Property Name=\"LineColor\" Value=\"RGB:200,0,0\"/></Properties></UIObject>"
                      "<UIObject Type=\"RecordingGroup\" Name=\"Source\"><Children>" +
                      plain("Container", "Easy") + plain("Container", "Hard") +
                      "</Children></UIObject><UIObject Type=\"RecordingGroup\" Name=\"Target\"><Children>" +
                      plain("Container", "Slow") + plain("Container", "Fast") +
                      "</Children></UIObject><UIObject Type=\"Adapter\" Name=\"Link\"><Properties>"
                      "<Property Name=\"Adapter\" Value=\"Easy:Target:Slow,Hard:Target:Fast\"/>"
                      "<Property Name=\"SourceItem\" Value=\"Source\"/></Properties></UIObject>"
                      "</Children></UIObject></OrvicUILayout>");
    // A fatal failure inside MakeLibrary returns from that function alone. The macro makes SetUp
    // stop there too.
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
  // A pixel of the page's window after a full repaint: how the page looks.
  std::uint32_t Shown(HWND window, int x, int y) { return RepaintedPixel(window, x, y); }
  // A pixel of the page's window as the user sees it after input: only what the window
  // invalidated itself has been painted again.
  std::uint32_t Seen(HWND window, int x, int y) { return SettledPixel(window, POINT{x, y}); }
  // Turns a page point into a screen point: (15, 20) in the page becomes (115, 100) on the screen.
  void Click(POINT inPage) { ClickAt(POINT{kOptionsOrigin.x + inPage.x, kOptionsOrigin.y + inPage.y}); }
  // The names stand in the order of the calls, so comparing the whole vector checks the order and
  // the absence of extra calls together.
  std::vector<std::string> ScriptCalls() const { return DefaultRecordingScriptHost().GetCallNames(); }
};

TEST_F(CheckBoxEndToEndTest, TheOptionsPageShowsItsControlsAndTheBoxToggles) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"options.xml", 0), TRUE);
  // The cast gives null both for a control that was not restored and for one of another class, and
  // the assertions below stop the test in either case.
  auto* sound = dynamic_cast<ICheckBox*>(m_lib->GetControl(Find(L"Sound")));
  auto* agree = dynamic_cast<ICheckBox*>(m_lib->GetControl(Find(L"Agree")));
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(agree, nullptr);
  EXPECT_EQ(sound->GetCheck(), 0);
  EXPECT_EQ(agree->GetCheck(), 1);
  // The one-way box signalled once, at the end of the restore, when it had its id.
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Agree_OnSignaled"}));

  // The page is the windowed container, and the points below are relative to its window. The same
  // handle therefore serves both boxes and both lines.
  const HWND window = sound->GetHostWindow();
  ASSERT_NE(window, nullptr);
  // Box 16 x 16 at (10, 10 + 7); the one-way box's mark over its box.
  EXPECT_EQ(Shown(window, 12, 20), kOptionsBox);
  // Agree starts at y 45 and its images 7 lower, at 52. Row 54 lies in the mark (52 to 63), while
  // row 66 is below the mark and still in the box (52 to 67).
  EXPECT_EQ(Shown(window, 12, 45 + 7 + 2), kOptionsMark);
  EXPECT_EQ(Shown(window, 12, 45 + 7 + 14), kOptionsBox);
  // The rule through y 91 (2 pixels thick) and the post through x 191.
  EXPECT_EQ(Shown(window, 100, 90), kOptionsRule);
  // The rule covers rows 90 and 91, so row 93 must be background again. A thicker line would reach
  // it.
  EXPECT_EQ(Shown(window, 100, 93), kOptionsBackground);
  EXPECT_EQ(Shown(window, 190, 60), kOptionsPost);
  // The post covers columns 190 and 191, so x 194 is already past it.
  EXPECT_EQ(Shown(window, 194, 60), kOptionsBackground);

  // Drops the call Agree made during the restore, so the comparison after the clicks sees Sound's
  // calls alone.
  DefaultRecordingScriptHost().ClearRecords();
  Click(POINT{15, 20});
  EXPECT_EQ(sound->GetCheck(), 1);
  // Read with Seen rather than Shown: a full repaint would show the mark even if the toggle had
  // forgotten to invalidate the box.
  EXPECT_EQ(Seen(window, 12, 20), kOptionsMark);
  Click(POINT{15, 20});
  EXPECT_EQ(sound->GetCheck(), 0);
  EXPECT_EQ(Seen(window, 12, 20), kOptionsBox);
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Sound_OnSignaled", "Sound_OnUnSignaled"}));
  // The one-way box stays checked under a click.
  Click(POINT{15, 55});
  EXPECT_EQ(agree->GetCheck(), 1);
  EXPECT_EQ(Seen(window, 12, 45 + 7 + 2), kOptionsMark);
}

// Follows the Adapter property from its text to its effect: the pairs are parsed, the names
// resolved, and a selection in one group arrives in the other.
TEST_F(CheckBoxEndToEndTest, TheRestoredAdapterLinksTheTwoGroups) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"options.xml", 0), TRUE);
  auto* adapter = dynamic_cast<CTAdapterCtrl*>(m_lib->GetControl(Find(L"Link")));
  auto* source = dynamic_cast<RecordingSelectionGroup*>(m_lib->GetControl(Find(L"Source")));
  auto* target = dynamic_cast<RecordingSelectionGroup*>(m_lib->GetControl(Find(L"Target")));
  ASSERT_NE(adapter, nullptr);
  ASSERT_NE(source, nullptr);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(adapter->GetMapping().size(), 2u);
  EXPECT_EQ(adapter->GetSourceId(), source->GetControlID());
  // The names in the mapping belong to other controls of the same layout. Once the restore has
  // ended the adapter has nothing left to wait for.
  EXPECT_EQ(adapter->IsWaitingForRestore(), 0);
  // After the restore both children of the target group are hidden, while Easy, a child of the
  // source group, keeps its visibility.
  EXPECT_EQ(m_lib->GetControl(Find(L"Slow"))->IsVisible(), 0);
  EXPECT_EQ(m_lib->GetControl(Find(L"Fast"))->IsVisible(), 0);
  EXPECT_EQ(m_lib->GetControl(Find(L"Easy"))->IsVisible(), 1);
  // Hard is the source child of the second pair, so the adapter must pass on Fast. Taking the
  // first pair regardless would give Slow.
  source->ReportSelected(Find(L"Hard"));
  // One report must cause exactly one selection in the target. The assertion also guards the index
  // 0 below.
  ASSERT_EQ(target->selections.size(), 1u);
  EXPECT_EQ(target->selections[0].checked, 1);
  EXPECT_EQ(static_cast<int>(target->selections[0].childId), Find(L"Fast"));
}

}  // namespace
}  // namespace OrvicTest
