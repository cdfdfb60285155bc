// RichEdit2 restored by the UI library from a layout: its markup caption painted inside its
// margins, its content size delivered at the end of the restore to the script function a host
// bound to the content-size handler when the control announced itself, and an input box edited
// through injected keys and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "PointerCursorSteps.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IClipboardText.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IRichEdit2.h"
#include "orvic/IScrollContent.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "support/RecordingScriptHost.h"
#include "uilib/win_control/WinControlKeys.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Binds a script function to the content-size handler of the control that announces itself
// to the library (the RichEdit2 does on its creation message).
class RichEdit2BindingHook final : public IControlEventSink {
 public:
  explicit RichEdit2BindingHook(Orvic::IUILib*& library) : m_library(library) {}
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet* set) override {
    if (set == nullptr || static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyEditAnnounced) return;
    const int id = m_library->FindControlByName(L"Chat", 0);
    if (IControl* control = id != 0 ? m_library->GetControl(id) : nullptr)
      bound = control->SetScriptFunction(kHandlerContentSizeChanged, L"Chat_OnSize") != 0;
  }
  bool bound = false;

 private:
  Orvic::IUILib*& m_library;
};

class RichEdit2EndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='RichEdit2' ID='1248'/></UIComponentID>");
    WriteHostFile("config/layout/chat.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="Width" Value="200"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
  </UIObject>
</OrvicUILayout>)xml");
    WriteHostFile("config/layout/chat_box.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="RichEdit2" Name="Chat">
    <Properties>
      <Property Name="XOffset" Value="20"/>
      <Property Name="YOffset" Value="10"/>
      <Property Name="Width" Value="160"/>
      <Property Name="Height" Value="60"/>
      <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
      <Property Name="EditMargin" Value="5,6"/>
      <Property Name="UseTextCaption" Value="false"/>
      <Property Name="Caption" Value="&lt;font color=&quot;0xff&quot;&gt;hi&lt;/font&gt;"/>
    </Properties>
  </UIObject>
</OrvicUILayout>)xml");
    WriteHostFile("config/layout/input.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="InputPage">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="Width" Value="200"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="RichEdit2" Name="Input">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="160"/>
          <Property Name="Height" Value="60"/>
          <Property Name="LogFont" Value="-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
          <Property Name="EditMargin" Value="4,4"/>
          <Property Name="CaretColor" Value="0x0000FF"/>
          <Property Name="CaretWidth" Value="2"/>
          <Property Name="OnRE2ClickHyperLink" Value="Input_Link"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    MakeLibrary();
  }
  void CtrlKey(UINT key) {
    m_driver.key_down(plat::VK_CONTROL);
    m_driver.key_press(key);
    m_driver.key_up(plat::VK_CONTROL);
    m_driver.pump_until_idle();
  }
};

// The selection's default fill 0xCC6A24 and the caret's 0x0000FF (0x00BBGGRR) as shown.
constexpr std::uint32_t kRichEdit2FillShown = 0xFF246ACCu;
constexpr std::uint32_t kRichEdit2CaretShown = 0xFFFF0000u;

TEST_F(RichEdit2EndToEndTest, AnInputBoxIsEditedThroughInjectedKeysAndClicks) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"input.xml", 0), TRUE);
  const int id = Find(L"Input");
  auto* edit = dynamic_cast<IRichEdit2*>(m_lib->GetControl(id));
  ASSERT_NE(edit, nullptr);
  const HWND hwnd = m_lib->GetControl(Find(L"InputPage"))->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  Present(window);

  // A click gives the box the focus and its window the keyboard; typed keys reach it through
  // the dispatcher.
  ClickAt(POINT{100, 40});
  m_driver.type_text(L"ab");
  m_driver.key_press(plat::VK_BACK);
  m_driver.pump_until_idle();
  ASSERT_EQ(edit->GetTextLength(), 1);
  CtrlKey('A');
  CtrlKey('C');
  {
    TOrvicPtr<IClipboardText> clipboard;
    wchar_t text[8] = {};
    clipboard->GetText(text, 8);
    EXPECT_STREQ(text, L"a");
  }
  // The frame the window painted by itself shows the selection's fill over "a" (content x 0..10
  // at the window's x 24) and the caret's line before it (still inside its 500 ms blink).
  const auto shown = SettledPlain(window);
  ASSERT_TRUE(shown.has_value());
  const RECT row{20, 10, 180, 70};
  const RECT fill = BoxOf(*shown, row, [](std::uint32_t pixel) { return pixel == kRichEdit2FillShown; });
  ASSERT_LE(fill.left, fill.right) << "the selection fill";
  EXPECT_LE(fill.left, 26);
  EXPECT_GE(fill.right, 32);
  EXPECT_LT(fill.right, 40);
  const RECT caret = BoxOf(*shown, row, [](std::uint32_t pixel) { return pixel == kRichEdit2CaretShown; });
  ASSERT_LE(caret.left, caret.right) << "the caret line";
  EXPECT_EQ(caret.left, 24);
  EXPECT_LE(caret.right - caret.left, 1) << "two pixels wide";
  EXPECT_GE(caret.bottom - caret.top, 20);

  // A click on a link reaches the script.
  edit->AppendHtmlString(L"<a id=\"3\" name=\"go\">go</a>");
  ClickAt(POINT{24 + 15, 20});
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Input_Link");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiois");
  EXPECT_EQ(calls[0].args[1].integer, id);
  EXPECT_EQ(calls[0].args[2].typeName, "RECT");
  EXPECT_EQ(calls[0].args[3].integer, 3);
  EXPECT_EQ(calls[0].args[4].text, "go");
}

// The pointer moved through the input queue, each time in one step, as a fast mouse moves: the
// cursor follows the point of that move, over the link and off it inside the same box too.
TEST_F(RichEdit2EndToEndTest, ThePointerShowsTheHandOverALinkAndTheIBeamOverTheRestOfTheBox) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"input.xml", 0), TRUE);
  auto* edit = dynamic_cast<IRichEdit2*>(m_lib->GetControl(Find(L"Input")));
  ASSERT_NE(edit, nullptr);
  // "ab " takes window x 24..54 of the first row (y 14..39), "link" 54..94.
  edit->AppendHtmlString(L"ab <a id=\"3\" name=\"go\">link</a>");
  ExpectCursorsAlong(m_driver, m_lib->GetControl(Find(L"InputPage"))->GetHostWindow(),
                     {{"on the page left of the box", POINT{10, 80}, plat::IDC_ARROW},
                      {"on the text", POINT{29, 24}, plat::IDC_IBEAM},
                      {"straight on to the link", POINT{70, 24}, plat::IDC_HAND},
                      {"back on the text", POINT{34, 24}, plat::IDC_IBEAM},
                      {"below the text inside the box", POINT{100, 60}, plat::IDC_IBEAM},
                      {"off the box", POINT{190, 90}, plat::IDC_ARROW},
                      {"from the page straight on to the link", POINT{75, 24}, plat::IDC_HAND}});
}

TEST_F(RichEdit2EndToEndTest, CtrlVPastesEntityTextAsWritten) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"input.xml", 0), TRUE);
  auto* edit = dynamic_cast<IRichEdit2*>(m_lib->GetControl(Find(L"Input")));
  ASSERT_NE(edit, nullptr);
  Orvic::WinControl* window = PageWindow(L"InputPage");
  ASSERT_NE(window, nullptr);
  Present(window);
  {
    TOrvicPtr<IClipboardText> clipboard;
    clipboard->SetText(L"a &lt; b");
  }
  ClickAt(POINT{100, 40});
  CtrlKey('V');
  ASSERT_EQ(edit->GetTextLength(), 8);
  wchar_t text[16] = {};
  EXPECT_EQ(edit->GetText(text, 16, 0, 7), 9);
  EXPECT_STREQ(text, L"a &lt; b");
}

// The keys of the input box typed after a press in it, as a user edits: caret keys, Shift
// selections, Delete, Backspace, Enter, Tab and the Ctrl shortcuts with the clipboard.
TEST_F(RichEdit2EndToEndTest, KeysAfterAPressEditTheInputBoxAsAUserExpects) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"input.xml", 0), TRUE);
  auto* edit = dynamic_cast<IRichEdit2*>(m_lib->GetControl(Find(L"Input")));
  ASSERT_NE(edit, nullptr);
  auto text = [edit] {
    wchar_t buffer[64] = {};
    edit->GetText(buffer, 64, 0, edit->GetTextLength() - 1);
    return std::wstring(buffer);
  };
  using Press = HeadlessDriver::Keystroke;
  using plat::VK_BACK, plat::VK_CONTROL, plat::VK_DELETE, plat::VK_END, plat::VK_HOME, plat::VK_LEFT, plat::VK_RETURN,
      plat::VK_SHIFT;
  struct Case {
    const char* what;
    std::vector<Press> presses;
    const wchar_t* shown;
    int lines;
  };
  const Case cases[] = {
      {"typing", {{0, 0, L"abc"}}, L"abc", 1},
      {"Left twice, then a character", {{0, 0, L"abc"}, {0, VK_LEFT}, {0, VK_LEFT}, {0, 0, L"X"}}, L"aXbc", 1},
      {"Home and End", {{0, 0, L"abc"}, {0, VK_HOME}, {0, 0, L"X"}, {0, VK_END}, {0, 0, L"Y"}}, L"XabcY", 1},
      {"Shift+Left selects what typing replaces",
       {{0, 0, L"abcd"}, {VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_LEFT}, {0, 0, L"Z"}},
       L"abZ",
       1},
      {"Delete after Home", {{0, 0, L"abcd"}, {0, VK_HOME}, {0, VK_DELETE}}, L"bcd", 1},
      {"Backspace", {{0, 0, L"abc"}, {0, VK_BACK}}, L"ab", 1},
      {"Enter breaks the line", {{0, 0, L"ab"}, {0, VK_RETURN}, {0, 0, L"c"}}, L"ab\nc", 2},
      {"Tab types a space", {{0, 0, L"ab"}, {0, plat::VK_TAB}, {0, 0, L"c"}}, L"ab c", 1},
      {"Ctrl+A and Ctrl+X cut everything", {{0, 0, L"abcd"}, {VK_CONTROL, 'A'}, {VK_CONTROL, 'X'}}, L"", 0},
      {"Ctrl+V pastes at the caret", {{0, 0, L"xy"}, {0, VK_HOME}, {VK_CONTROL, 'V'}}, L"abcdxy", 1},
      {"a letter typed with Ctrl held is no text", {{0, 0, L"ab"}, {VK_CONTROL, 'Q'}}, L"ab", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit->Clear();
    m_driver.advance(1000);  // no double click with the last case's press
    ClickAt(POINT{100, 40});
    for (const Press& press : c.presses) m_driver.press(press);
    EXPECT_EQ(text(), c.shown);
    EXPECT_EQ(edit->GetLineCount(), c.lines);
  }
}

TEST_F(RichEdit2EndToEndTest, ARestoredChatBoxDrawsInsideItsMarginsAndReportsItsSizeAtTheRestoreEnd) {
  // The page first; the library's hooks hear the chat box's restore, which a host joins.
  ASSERT_EQ(m_lib->RestoreFromFile(L"chat.xml", 0), TRUE);
  const int page = Find(L"Page");
  ASSERT_NE(page, 0);
  RichEdit2BindingHook hook(m_lib);
  ASSERT_EQ(m_lib->AddHook(-1, &hook), TRUE);
  ASSERT_NE(m_lib->RestoreFromXMLNode(page, L"chat_box.xml/OrvicUILayout/UIObject", 0), 0);
  m_lib->RemoveHook(-1, &hook);
  EXPECT_TRUE(hook.bound);
  const int chat = Find(L"Chat");
  ASSERT_NE(chat, 0);
  auto* edit = dynamic_cast<IRichEdit2*>(m_lib->GetControl(chat));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetTextLength(), 2);

  const auto sizes = DefaultRecordingScriptHost().GetCallsTo("Chat_OnSize");
  ASSERT_EQ(sizes.size(), 1u) << "once, at the restore end";
  EXPECT_EQ(sizes[0].signature, "oiii");
  ASSERT_EQ(sizes[0].args.size(), 4u);
  EXPECT_EQ(sizes[0].args[1].integer, chat);
  EXPECT_EQ(sizes[0].args[2].integer, 155) << "the wrap width: 160 less the left margin";
  EXPECT_EQ(sizes[0].args[3].integer, 25) << "one row of the 20-pixel face";

  const HWND hwnd = m_lib->GetControl(page)->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  const auto shown = PresentPlain(window);
  ASSERT_TRUE(shown.has_value());
  // The control's corner is (20, 10); its content starts at the margins (25, 16).
  const RECT red = BoxOf(*shown, RECT{0, 0, 200, 100}, [](std::uint32_t pixel) { return pixel == 0xFFFF0000u; });
  ASSERT_LE(red.left, red.right) << "the run's glyphs in 0xff";
  EXPECT_GE(red.left, 25);
  EXPECT_LT(red.right, 45) << "two characters of 10 pixels";
  EXPECT_GE(red.top, 16);
  EXPECT_LT(red.bottom, 16 + 25);
}

}  // namespace
}  // namespace OrvicTest
