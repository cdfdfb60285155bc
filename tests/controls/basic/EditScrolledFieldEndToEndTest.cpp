// A multi-line digits-only field whose text runs below its bottom, restored through the UI
// library and worked through the platform's input queue: with the caret on a line of the
// scrolled text and nothing selected, a cut (Ctrl+X or the context menu's "Cut") leaves the
// caret and the view where they were, so the next character goes in where the caret is drawn.
// With the field's focus, a menu that takes keys popped up over it (the field's own context menu
// or one a host pops up) picks a row with Down and Enter, and that Enter types nothing into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ControlLayoutFixture.h"
#include "RecordingScriptHost.h"
#include "orvic/IControl.h"
#include "orvic/IEdit.h"
#include "orvic/IMenu.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; the field within it shows three lines of the test
// face (16 pixels high, 20 apart) of the five its text holds.
constexpr POINT kScrolledPageOrigin{100, 80};
constexpr RECT kScrolledField{20, 20, 220, 80};
constexpr int kScrolledLineStep = 20;
// The height of a row of the field's context menu.
constexpr int kScrolledMenuRow = 20;
constexpr const wchar_t* kScrolledText = L"1\n2\n3\n4\n5";
// Colours as the window shows them (0xAARRGGBB).
constexpr std::uint32_t kScrolledCaretRed = 0xFFFF0000u;
constexpr std::uint32_t kScrolledTextBlack = 0xFF000000u;

class EditScrolledFieldEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Edit' ID='353'/>"
                  "<UIClass Name='Menu' ID='1053'/></UIComponentID>");
    // The caret is red and never blinks off, so every picture shows where it stands.
    WriteHostFile("config/layout/numbers.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="240"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:200,200,200;"/>
    </Properties>
    <Children>
      <UIObject Type="Edit" Name="Numbers">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="60"/>
          <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
          <Property Name="MultiLine" Value="1"/>
          <Property Name="Number" Value="1"/>
          <Property Name="LogFont" Value="-16;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          <Property Name="TextColor" Value="RGB:0,0,0"/>
          <Property Name="CaretColor" Value="RGB:255,0,0"/>
          <Property Name="CaretWidth" Value="2"/>
          <Property Name="CaretBlinkTime" Value="600000"/>
          <Property Name="RightMenu" Value="NumbersMenu"/>
          <Property Name="UseDefaultMenu" Value="1"/>
        </Properties>
      </UIObject>
      <UIObject Type="Menu" Name="NumbersMenu">
        <Properties>
          <Property Name="Width" Value="60"/>
          <Property Name="Height" Value="60"/>
          <Property Name="Visible" Value="0"/>
          <Property Name="ItemHeight" Value="20"/>
          <Property Name="EnableKey" Value="true"/>
          <Property Name="OnMenuClickItem" Value="Numbers_OnMenuClickItem"/>
        </Properties>
      </UIObject>
      <UIObject Type="Menu" Name="Actions">
        <Properties>
          <Property Name="Width" Value="60"/>
          <Property Name="Height" Value="40"/>
          <Property Name="Visible" Value="0"/>
          <Property Name="ItemHeight" Value="20"/>
          <Property Name="ItemSet" Value="Str:Open;Str:Save"/>
          <Property Name="EnableKey" Value="true"/>
          <Property Name="OnMenuClickItem" Value="Actions_OnMenuClickItem"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_EQ(m_lib->RestoreFromFile(L"numbers.xml", 0), TRUE);
  }

  IEdit* Numbers() { return dynamic_cast<IEdit*>(m_lib->GetControl(Find(L"Numbers"))); }
  HWND PageHandle() {
    IControl* page = m_lib->GetControl(Find(L"Page"));
    return page != nullptr ? page->GetHostWindow() : nullptr;
  }
  void Click(POINT inPage, plat::headless::MouseButton button) {
    const POINT at{kScrolledPageOrigin.x + inPage.x, kScrolledPageOrigin.y + inPage.y};
    plat::headless::InjectMouseMove(at);
    plat::headless::InjectMouseButton(button, true, at);
    plat::headless::InjectMouseButton(button, false, at);
    m_driver.pump_until_idle();
  }
  // What the page shows once time has passed.
  plat::headless::LayeredCapture Shown() {
    LetTimePass();
    return m_driver.window_capture(PageHandle()).value_or(plat::headless::LayeredCapture{});
  }
  // How many pixels of the area differ between two pictures; -1 when one has no such area.
  static int Differing(const plat::headless::LayeredCapture& a, const plat::headless::LayeredCapture& b, RECT area) {
    if (a.size.cx < area.right || a.size.cy < area.bottom || b.size.cx < area.right || b.size.cy < area.bottom)
      return -1;
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) differing += Pixel(a, x, y) != Pixel(b, x, y);
    }
    return differing;
  }
  // How many pixels of the area show the colour.
  static int Count(const plat::headless::LayeredCapture& shot, RECT area, std::uint32_t colour) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) count += Pixel(shot, x, y) == colour;
    }
    return count;
  }
  // The box of the caret's pixels in the field; right < left when it is not drawn.
  static RECT CaretBox(const plat::headless::LayeredCapture& shot) {
    return BoxOf(shot, kScrolledField, [](std::uint32_t pixel) { return pixel == kScrolledCaretRed; });
  }
};

// The caret on the second line of the scrolled text, nothing selected; a cut changes nothing
// that shows, and the next digit appears where the caret stood, on the same top line.
TEST_F(EditScrolledFieldEndToEndTest, ACutWithNothingSelectedLeavesTheCaretAndTheViewForTheNextCharacter) {
  using plat::VK_CONTROL, plat::VK_UP;
  using Press = HeadlessDriver::Keystroke;
  struct Case {
    const char* what;
    bool fromMenu;
  };
  const Case cases[] = {{"Ctrl+X", false}, {"the context menu's Cut", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IEdit* numbers = Numbers();
    ASSERT_NE(numbers, nullptr);
    numbers->SetText(kScrolledText);
    m_driver.advance(1000);  // no double click with the last press
    Click(POINT{kScrolledField.right - 5, kScrolledField.bottom - 5}, plat::headless::MouseButton::Left);
    for (int i = 0; i < 3; ++i) m_driver.press(Press{0, VK_UP});
    const plat::headless::LayeredCapture before = Shown();
    const RECT caret = CaretBox(before);
    ASSERT_GE(caret.right, caret.left) << "the caret is drawn";
    ASSERT_EQ(caret.top, kScrolledField.top) << "the second line stands at the top: the first is scrolled away";
    ASSERT_GT(caret.left, kScrolledField.left) << "after the 2";

    if (c.fromMenu) {
      // The menu pops up at the pointer; its third row is "Cut".
      Click(POINT{caret.left, caret.top + 5}, plat::headless::MouseButton::Right);
      IControl* menu = m_lib->GetControl(Find(L"NumbersMenu"));
      ASSERT_NE(menu, nullptr);
      ASSERT_EQ(menu->IsVisible(), 1);
      RECT shown{};
      menu->GetRect(&shown, FALSE);
      Click(POINT{shown.left + 10, shown.top + 2 * kScrolledMenuRow + kScrolledMenuRow / 2},
            plat::headless::MouseButton::Left);
      ASSERT_EQ(menu->IsVisible(), 0) << "the choice closes the menu";
    } else {
      m_driver.press(Press{VK_CONTROL, 'X'});
    }
    const plat::headless::LayeredCapture cut = Shown();
    EXPECT_EQ(Differing(before, cut, kScrolledField), 0) << "the caret and the lines shown stay";
    EXPECT_EQ(std::wstring(numbers->GetText()), kScrolledText);

    m_driver.press(Press{0, 0, L"7"});
    const plat::headless::LayeredCapture typed = Shown();
    EXPECT_EQ(std::wstring(numbers->GetText()), L"1\n27\n3\n4\n5");
    const RECT topLine{kScrolledField.left, kScrolledField.top, kScrolledField.right,
                       kScrolledField.top + kScrolledLineStep};
    EXPECT_EQ(Differing(before, typed, RECT{topLine.left, topLine.top, caret.left, topLine.bottom}), 0)
        << "the 2 stays on the top line";
    EXPECT_EQ(Differing(before, typed, RECT{topLine.left, topLine.bottom, topLine.right, kScrolledField.bottom}), 0)
        << "the lines below stay";
    const RECT afterCaret{caret.left, topLine.top, caret.left + kScrolledLineStep, topLine.bottom};
    EXPECT_EQ(Count(before, afterCaret, kScrolledTextBlack), 0);
    EXPECT_GT(Count(typed, afterCaret, kScrolledTextBlack), 0) << "the 7 is drawn where the caret stood";
    const RECT moved = CaretBox(typed);
    EXPECT_EQ(moved.top, caret.top);
    EXPECT_GT(moved.left, caret.left) << "the caret follows the 7";
  }
}

// The field holds "123" and has the focus; the menu comes up, by a right click on the field or
// by a host's TrackPopup, and Down and Enter pick its first row.
TEST_F(EditScrolledFieldEndToEndTest, EnterThatPicksAMenuRowTypesNothingIntoTheFocusedField) {
  using Press = HeadlessDriver::Keystroke;
  struct Case {
    const char* what;
    const wchar_t* menu;
    const char* handler;
    bool contextMenu;
  };
  const Case cases[] = {{"a menu the host pops up", L"Actions", "Actions_OnMenuClickItem", false},
                        {"the field's own context menu", L"NumbersMenu", "Numbers_OnMenuClickItem", true}};
  const POINT inField{kScrolledField.left + 40, kScrolledField.top + 10};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IEdit* numbers = Numbers();
    ASSERT_NE(numbers, nullptr);
    numbers->SetText(L"123");
    DefaultRecordingScriptHost().ClearRecords();
    m_driver.advance(1000);  // no double click with the last press
    Click(inField, plat::headless::MouseButton::Left);
    ASSERT_EQ(m_lib->GetFocusControl(), Find(L"Numbers"));
    IControl* control = m_lib->GetControl(Find(c.menu));
    auto* menu = dynamic_cast<IMenu*>(control);
    ASSERT_NE(menu, nullptr);
    if (c.contextMenu) {
      Click(inField, plat::headless::MouseButton::Right);
    } else {
      menu->TrackPopup(kScrolledPageOrigin.x + 120, kScrolledPageOrigin.y + 10, 0);
      m_driver.pump_until_idle();
    }
    ASSERT_EQ(control->IsVisible(), 1);

    m_driver.press(Press{0, plat::VK_DOWN});
    m_driver.press(Press{0, plat::VK_RETURN});
    const auto picks = DefaultRecordingScriptHost().GetCallsTo(c.handler);
    ASSERT_EQ(picks.size(), 1u) << "the row is picked once";
    ASSERT_EQ(picks[0].args.size(), 3u);
    EXPECT_EQ(picks[0].args[2].integer, 0) << "the first row";
    EXPECT_EQ(control->IsVisible(), 0) << "the pick closes the menu";
    EXPECT_EQ(std::wstring(numbers->GetText()), L"123");
  }
}

}  // namespace
}  // namespace OrvicTest
