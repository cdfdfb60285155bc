// The soft keyboard through the UI library: a full keyboard page (26 letters, 21 two-character
// keys with two labels each, "Backspace", "Shift" and "CapsLock") restored from a layout and
// painted headless; mouse clicks through the dispatcher type into the script, and so does Space on
// the key a click left the focus on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/extended/soft_keyboard/CTSoftKeyboardCtrl.h"
#include "controls/extended/soft_keyboard/SoftKeyboardKeys.h"
#include "orvic/IButton.h"
#include "orvic/IStaticText.h"
#include "orvic/IUIConfig.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr const wchar_t* kDualKeys[] = {L"1!", L"2@", L"3#", L"4$", L"5%", L"6^", L"7&", L"8*", L"9(", L"0)", L"-_",
                                        L"=+", L"[{", L"]}", L";:", L"'\"", L",<", L".>", L"/?", L"`~", L"\\|"};
constexpr int kPageKeySize = 20;
constexpr int kPageKeyStep = 22;
constexpr int kPageX = 100;
constexpr int kPageY = 80;

std::string KeyXmlEscaped(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    switch (c) {
      case L'"': out += "&quot;"; break;
      case L'<': out += "&lt;"; break;
      case L'>': out += "&gt;"; break;
      case L'&': out += "&amp;"; break;
      case L'\'': out += "&apos;"; break;
      default: out += static_cast<char>(c);
    }
  }
  return out;
}

std::string KeyPlace(int x, int y, int w, int h) {
  return "<Property Name=\"XOffset\" Value=\"" + std::to_string(x) + "\"/><Property Name=\"YOffset\" Value=\"" +
         std::to_string(y) + "\"/><Property Name=\"Width\" Value=\"" + std::to_string(w) +
         "\"/><Property Name=\"Height\" Value=\"" + std::to_string(h) + "\"/>";
}

// The key at grid place i (13 to a row).
std::string KeyboardKey(const std::wstring& name, int i, const std::string& children = {}) {
  return "<UIObject Type=\"Button\" Name=\"" + KeyXmlEscaped(name) + "\"><Properties>" +
         KeyPlace(4 + (i % 13) * kPageKeyStep, 4 + (i / 13) * kPageKeyStep, kPageKeySize, kPageKeySize) +
         "<Property Name=\"Background\" Value=\"COLOR:RGB:230,230,230;\"/>"
         "<Property Name=\"TextColor\" Value=\"RGB:0,0,0\"/>"
         "<Property Name=\"Font\" Value=\"-14;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed\"/>"
         "</Properties>" +
         (children.empty() ? std::string() : "<Children>" + children + "</Children>") + "</UIObject>";
}

std::string KeyLabel(const char* name, const std::wstring& text, int x) {
  return std::string("<UIObject Type=\"StaticText\" Name=\"") + name + "\"><Properties>" + KeyPlace(x, 0, 10, 10) +
         "<Property Name=\"Caption\" Value=\"" + KeyXmlEscaped(text) + "\"/></Properties></UIObject>";
}

class SoftKeyboardEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='290'/>"
                  "<UIClass Name='CheckBox' ID='370'/><UIClass Name='StaticText' ID='339'/>"
                  "<UIClass Name='SoftKeyboard' ID='1393'/></UIComponentID>");
    std::string keys;
    int place = 0;
    for (wchar_t letter = L'a'; letter <= L'z'; ++letter) keys += KeyboardKey(std::wstring(1, letter), place++);
    for (const wchar_t* dual : kDualKeys) {
      // The first label shows the shifted character, the last the plain one.
      keys += KeyboardKey(dual, place++, KeyLabel("Up", std::wstring(1, dual[1]), 10) + KeyLabel("Down", std::wstring(1, dual[0]), 0));
    }
    keys += KeyboardKey(L"Backspace", place++);
    for (const char* box : {"Shift", "CapsLock"}) {
      keys += std::string("<UIObject Type=\"CheckBox\" Name=\"") + box + "\"><Properties>" +
              KeyPlace(4 + (place % 13) * kPageKeyStep, 4 + (place / 13) * kPageKeyStep, kPageKeySize, kPageKeySize) +
              "</Properties></UIObject>";
      ++place;
    }
    WriteHostFile("config/layout/keyboard.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>"
                  "<Property Name=\"CreateType\" Value=\"win\"/>" +
                      KeyPlace(kPageX, kPageY, 320, 150) +
                      "<Property Name=\"Background\" Value=\"COLOR:RGB:250,250,250;\"/>"
                      "</Properties><Children><UIObject Type=\"SoftKeyboard\" Name=\"Keyboard\"><Properties>" +
                      KeyPlace(12, 10, 300, 130) +
                      "<Property Name=\"TextColorNormal\" Value=\"RGB:0,0,255\"/>"
                      "</Properties><Children>" +
                      keys + "</Children></UIObject></Children></UIObject></OrvicUILayout>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
  // The screen point in the middle of a key.
  POINT Middle(const wchar_t* name) {
    RECT rect{};
    m_lib->GetControl(Find(name))->GetRect(&rect, 1);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  std::wstring Caption(const wchar_t* name) {
    const wchar_t* caption = dynamic_cast<IButton*>(m_lib->GetControl(Find(name)))->GetCaption();
    return caption != nullptr ? caption : L"";
  }
};

TEST_F(SoftKeyboardEndToEndTest, ClicksOnTheRestoredKeysTypeIntoTheScript) {
  // Shortcuts on, as a skin enables them: the Space key clicks the key button that has the focus.
  WriteHostFile("config/uiconfig.xml", "<root><OtherCfg><Shortcut Enable=\"1\"/></OtherCfg></root>");
  TOrvicPtr<IUIConfig> config;
  ASSERT_TRUE(config);
  config->SetUIConfigFile(L"config/uiconfig.xml");
  ASSERT_EQ(config->GetShortcutDisabled(), 0);
  ASSERT_EQ(m_lib->RestoreFromFile(L"keyboard.xml", 0), TRUE);
  const int board = Find(L"Keyboard");
  auto* keyboard = dynamic_cast<CTSoftKeyboardCtrl*>(m_lib->GetControl(board));
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(keyboard->GetKeyMap().size(), 47u);
  EXPECT_NE(keyboard->IsListening(), 0);
  ASSERT_NE(keyboard->GetShiftId(), 0);
  ASSERT_NE(keyboard->GetCapsLockId(), 0);

  // Painted: each letter key shows its character, drawn dark on its light face (the keyboard
  // stands away from the page's corner, so a caption placed in the keyboard's frame would miss).
  const HWND hwnd = keyboard->GetHostWindow();
  ASSERT_NE(hwnd, nullptr);
  auto* window = reinterpret_cast<WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  ASSERT_NE(window, nullptr);
  const auto shown = PresentPlain(window);
  ASSERT_TRUE(shown.has_value());
  for (const wchar_t* letter : {L"a", L"q", L"z"}) {
    SCOPED_TRACE(testing::Message() << static_cast<char>(letter[0]));
    EXPECT_EQ(Caption(letter), letter);
    RECT rect{};
    m_lib->GetControl(Find(letter))->GetRect(&rect, 1);
    plat::OffsetRect(&rect, -kPageX, -kPageY);
    const RECT ink = BoxOf(*shown, rect, [](std::uint32_t pixel) { return (pixel & 0xFFu) < 0x60u; });
    ASSERT_LE(ink.left, ink.right) << "the caption is drawn";
    // Centred on the key: its ink stays clear of the key's edges.
    EXPECT_GT(ink.left, rect.left + 2);
    EXPECT_GT(ink.top, rect.top + 2);
    EXPECT_LT(ink.right, rect.right - 3);
    EXPECT_LT(ink.bottom, rect.bottom - 3);
  }
  // The labels of "1!": the plain character is the active one.
  const int one = Find(L"1!");
  auto* down = dynamic_cast<IStaticText*>(m_lib->GetControl(one)->GetFirstChild());
  auto* up = dynamic_cast<IStaticText*>(m_lib->GetControl(one)->GetFirstChild()->GetNextSibling());
  ASSERT_NE(down, nullptr);
  ASSERT_NE(up, nullptr);
  EXPECT_STREQ(down->GetText(), L"1");
  EXPECT_EQ(down->GetTextColor(), 0xFF0000u);
  EXPECT_EQ(up->GetTextColor(), 0xCDCDCDu);

  keyboard->SetScriptFunction(kHandlerSoftKey, L"Keyboard_OnKey");
  DefaultRecordingScriptHost().ClearRecords();
  ClickAt(Middle(L"q"));
  ClickAt(Middle(L"Shift"));
  ClickAt(Middle(L"q"));
  ClickAt(Middle(L"Backspace"));
  // The pressed key holds the focus: Space clicks it again from the real keyboard.
  m_driver.key_press(plat::VK_SPACE);
  m_driver.pump_until_idle();
  std::vector<std::int64_t> typed;
  for (const RecordedScriptCall& call : DefaultRecordingScriptHost().GetCallsTo("Keyboard_OnKey")) {
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(call.args[1].integer, board);
    typed.push_back(call.args[2].integer);
  }
  EXPECT_EQ(typed, (std::vector<std::int64_t>{0x71, 0x51, 8, 8}));
  EXPECT_EQ(keyboard->GetShiftState(), 1);
  EXPECT_EQ(Caption(L"q"), L"Q");
  EXPECT_EQ(down->GetTextColor(), 0xCDCDCDu);
  EXPECT_EQ(up->GetTextColor(), 0xFF0000u);
}

}  // namespace
}  // namespace OrvicTest
