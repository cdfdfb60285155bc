// A page restored through the UI library: a second-generation container holding a button, and
// a centred second-generation static text lying over another button. The headless window shows
// the panel, the buttons and the text at its offset; a click on the text reaches the button
// below it, a click on the panel's empty area fires nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/extended/gen2/CTStaticText2Ctrl.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; colours as the window shows them (0xAARRGGBB).
constexpr POINT kPanelPageOrigin{100, 80};
// These values mirror the colour texts of the page built in SetUp, for example RGB:64,64,255 as 40
// 40 FF, and must be changed together with them.
constexpr std::uint32_t kPanelPageBackground = 0xFF4040FFu;
constexpr std::uint32_t kPanelPagePanel = 0xFFC80000u;
constexpr std::uint32_t kPanelPageInner = 0xFF00C800u;
constexpr std::uint32_t kPanelPageBelow = 0xFF00C8C8u;
constexpr std::uint32_t kPanelPageText = 0xFFFFFFFFu;

// Builds one layout object as text. The arguments are pasted in as they are, so they must already
// be valid XML. An empty children string leaves the Children element out, and a null one is not
// allowed because its first character is read.
std::string PanelPageObject(const char* type, const char* name, const char* properties, const char* children = "") {
  return std::string("<UIObject Type=\"") + type + "\" Name=\"" + name + "\"><Properties>" + properties +
         "</Properties>" + (children[0] != '\0' ? std::string("<Children>") + children + "</Children>" : "") +
         "</UIObject>";
}

// Each test gets a fresh library and the same page file, restores the page itself, and then works
// on the window through page coordinates, the control ids found by name and the recorded script
// calls.
class Gen2PanelEndToEndTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    // The map gives the ids of the four type names that the page's objects use in their Type
    // attribute.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button2' ID='16777225'/>"
                  "<UIClass Name='Container2' ID='16777224'/><UIClass Name='StaticText2' ID='16777223'/>"
                  "</UIComponentID>");
    // Inside the panel at (10, 10) this offset puts the button at (20, 20) of the page, covering x
    // 20 to 59 and y 20 to 39.
    const std::string inner = PanelPageObject(
        "Button2", "Inner",
        "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"10\"/>"
        "<Property Name=\"Width\" Value=\"40\"/><Property Name=\"Height\" Value=\"20\"/>"
        "<Property Name=\"Background\" Value=\"COLOR:RGB:0,200,0;\"/>"
        "<Property Name=\"OnClick\" Value=\"Inner_OnClick\"/>");
    // The panel covers x 10 to 109 and y 10 to 69 of the page. Both mouse handlers are bound on
    // purpose: its silence would prove nothing if there were no function to call.
    const std::string panel = PanelPageObject(
        "Container2", "Panel",
        "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"10\"/>"
        "<Property Name=\"Width\" Value=\"100\"/><Property Name=\"Height\" Value=\"60\"/>"
        "<Property Name=\"Background\" Value=\"COLOR:RGB:200,0,0;\"/>"
        "<Property Name=\"OnLButtonDown\" Value=\"Panel_OnLButtonDown\"/>"
        "<Property Name=\"OnLButtonUp\" Value=\"Panel_OnLButtonUp\"/>",
        inner.c_str());
    // Covers x 120 to 240 and y 10 to 49, ten rows more than the caption over it, so its lowest
    // rows show the button alone.
    const std::string below = PanelPageObject(
        "Button2", "Below",
        "<Property Name=\"XOffset\" Value=\"120\"/><Property Name=\"YOffset\" Value=\"10\"/>"
        "<Property Name=\"Width\" Value=\"121\"/><Property Name=\"Height\" Value=\"40\"/>"
        "<Property Name=\"Background\" Value=\"COLOR:RGB:0,200,200;\"/>"
        "<Property Name=\"OnClick\" Value=\"Below_OnClick\"/>");
    // The five characters are 50 wide, which leaves 121 - 50 = 71 pixels; half of that, rounded
    // down, is the offset 35 the test expects.
    const std::string caption = PanelPageObject(
        "StaticText2", "Caption",
        "<Property Name=\"XOffset\" Value=\"120\"/><Property Name=\"YOffset\" Value=\"10\"/>"
        "<Property Name=\"Width\" Value=\"121\"/><Property Name=\"Height\" Value=\"30\"/>"
        "<Property Name=\"AlignMode\" Value=\"CENTER\"/><Property Name=\"Caption\" Value=\"ABCDE\"/>"
        "<Property Name=\"LogFont\" Value=\"-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed\"/>"
        "<Property Name=\"TextColor\" Value=\"RGB:255,255,255\"/>"
        "<Property Name=\"OnLButtonDown\" Value=\"Caption_OnLButtonDown\"/>");
    // The caption comes last among the children and so lies over the button it shares its place
    // with.
    const std::string page = PanelPageObject(
        "Container", "Page",
        "<Property Name=\"CreateType\" Value=\"win\"/>"
        "<Property Name=\"XOffset\" Value=\"100\"/><Property Name=\"YOffset\" Value=\"80\"/>"
        "<Property Name=\"Width\" Value=\"260\"/><Property Name=\"Height\" Value=\"120\"/>"
        "<Property Name=\"Background\" Value=\"COLOR:RGB:64,64,255;\"/>",
        (panel + below + caption).c_str());
    // Written below config/layout, while the tests pass only the bare file name to
    // RestoreFromFile.
    WriteHostFile("config/layout/panel_page.xml", "<OrvicUILayout Version=\"1\">" + page + "</OrvicUILayout>");
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    // The pointer is still null if SetUp stopped at its assertion. The library is released before
    // the base fixture takes down what it was built on.
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }
  int Find(const wchar_t* name) { return m_lib->FindControlByName(name, 0); }
  // The page's window after a full repaint.
  std::optional<plat::headless::LayeredCapture> Shown(HWND window) {
    // The window's user data holds the control that owns it. Without one the result is empty,
    // which the tests check before they read pixels.
    auto* control = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(window, plat::GWLP_USERDATA));
    if (control == nullptr) return std::nullopt;
    return PresentPlain(control);
  }
  // Turns a page point into a screen point: (180, 20) becomes (280, 100).
  void Click(POINT inPage) { ClickAt(POINT{kPanelPageOrigin.x + inPage.x, kPanelPageOrigin.y + inPage.y}); }
  std::vector<std::string> ScriptCalls() const { return DefaultRecordingScriptHost().GetCallNames(); }

  Orvic::IUILib* m_lib = nullptr;
};

TEST_F(Gen2PanelEndToEndTest, ThePanelAndTheCaptionShowAndClicksPassTheCaption) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"panel_page.xml", 0), TRUE);
  const int caption = Find(L"Caption");
  ASSERT_NE(Find(L"Panel"), 0);
  ASSERT_NE(Find(L"Inner"), 0);
  ASSERT_NE(caption, 0);
  auto* text = dynamic_cast<Orvic::CTStaticText2Ctrl*>(m_lib->GetControl(caption));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetAlignOffset(), 35);
  EXPECT_TRUE(ScriptCalls().empty()) << "neither control fired while the page was made";

  // The caption's host window is the page's window, so the capture holds the whole page and its
  // pixels are read in page coordinates.
  const HWND window = text->GetHostWindow();
  ASSERT_NE(window, nullptr);
  const auto capture = Shown(window);
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 12, 12), kPanelPagePanel);
  EXPECT_EQ(Pixel(*capture, 100, 60), kPanelPagePanel);
  EXPECT_EQ(Pixel(*capture, 25, 25), kPanelPageInner) << "the child lies in the panel";
  // Column 110 is the first one right of the panel, and the button does not begin before 120, so
  // the page itself shows.
  EXPECT_EQ(Pixel(*capture, 110, 60), kPanelPageBackground);
  EXPECT_EQ(Pixel(*capture, 125, 45), kPanelPageBelow);
  // The point lies in the caption's rectangle but left of the glyphs, which start at 156, so the
  // button must show through.
  EXPECT_EQ(Pixel(*capture, 125, 15), kPanelPageBelow) << "left of the centred text";
  // The search is limited to the caption's rectangle and yields the bounds of the white pixels,
  // which are the glyphs alone.
  const RECT box = BoxOf(*capture, RECT{120, 10, 241, 40}, [](std::uint32_t p) { return p == kPanelPageText; });
  // The glyph boxes of the test face start one pixel inside their advance.
  EXPECT_EQ(box.left, 120 + 35 + 1);
  EXPECT_LT(box.right, 120 + 35 + 50);

  // The text's box covers x 155 to 204, so this click lands on the text itself and not on the
  // empty margin beside it. The caption's own bound handler must stay silent.
  Click(POINT{180, 20});
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Below_OnClick"})) << "the text let the click through";
  // The point is inside the panel but outside the inner button. The records are not cleared
  // between clicks, so an unchanged list means that nothing fired.
  Click(POINT{90, 60});
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Below_OnClick"})) << "the panel fires nothing";
  Click(POINT{25, 25});
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Below_OnClick", "Inner_OnClick"}));
}

// A host that moves or resizes the panel sees it only where it now lies: the place it left is
// drawn again without a full repaint.
TEST_F(Gen2PanelEndToEndTest, APanelMovedOrResizedLeavesNothingWhereItWas) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"panel_page.xml", 0), TRUE);
  IControl* panel = m_lib->GetControl(Find(L"Panel"));
  ASSERT_NE(panel, nullptr);
  const HWND window = panel->GetHostWindow();
  // The first full repaint gives the window a complete picture that the moves below then have to
  // keep right.
  ASSERT_TRUE(Shown(window).has_value());
  struct Case {
    const char* what;
    RECT rect;
  };
  // Each case starts from the rectangle the one before it left, so their order matters: the second
  // keeps the corner (40, 50) and shrinks 100 x 60 to 30 x 20. The last has no area, so nothing of
  // the panel may remain.
  const Case cases[] = {
      {"moved right and down", {40, 50, 140, 110}},
      {"shrunk in place", {40, 50, 70, 70}},
      {"grown", {5, 5, 200, 115}},
      {"moved and shrunk", {150, 60, 170, 80}},
      {"empty", {150, 60, 150, 60}},
  };
  for (const Case& c : cases) {
    panel->SetRect(&c.rect);
    // The window as it stands after the move is compared with a full repaint, so a stale strip at
    // the old place shows up as a difference.
    EXPECT_TRUE(SettledLikeRepainted(window)) << c.what;
  }
}

}  // namespace
}  // namespace OrvicTest
