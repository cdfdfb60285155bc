// Focus and capture changes, injected keys, translation into characters and the key table.
#include <gtest/gtest.h>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Drives simulated keys and clicks through the platform layer and checks which window gets which
// message, in what order. The fixture starts from two unrelated top-level windows and an empty
// log. Injected input waits until the driver is pumped, so a test injects, pumps, and then reads
// the recorded messages next to the focus, capture, active window and key state. A handler can be
// set on the recorder to look at a message or answer it while it is being delivered. The key table
// tests need no window and work on a driver of their own.
class UserFocusKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window a covers x 0 to 99 and b covers x 200 to 299, so a click at (50, 50) lands in a
    // and one at (230, 30) in b. The log is cleared at the end because creating the windows may
    // leave messages that would upset the counts.
    a = windows.Create(0, 0, 100, 100);
    b = windows.Create(200, 0, 100, 100);
    driver.pump_until_idle();
    windows.Clear();
  }

  // Keeps the log order and takes the whole keyboard range, characters and system keys included,
  // so comparing the result also proves that no extra key message arrived.
  std::vector<std::pair<UINT, WPARAM>> Keys(HWND hwnd) const {
    std::vector<std::pair<UINT, WPARAM>> keys;
    for (const SeenMessage& seen : windows.log) {
      if (seen.hwnd == hwnd && seen.message >= WM_KEYFIRST && seen.message <= WM_KEYLAST) {
        keys.emplace_back(seen.message, seen.wParam);
      }
    }
    return keys;
  }

  // Declared before the windows, so it is constructed first and destroyed after them.
  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND a = nullptr;
  HWND b = nullptr;
};

TEST_F(UserFocusKeyTest, MovingTheFocusKillsItOnTheOldWindowFirst) {
  // Nothing has the focus after SetUp, hence the null previous window. The messages of this first
  // change are dropped so that only the move from a to b is examined.
  EXPECT_EQ(SetFocus(a), nullptr);
  windows.Clear();
  HWND focusDuringKill = nullptr;
  windows.handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Reads the focus while a is still handling its loss: GetFocus already names b by then.
    // Returning nullopt leaves the message unanswered by the handler.
    if (msg == WM_KILLFOCUS) focusDuringKill = GetFocus();
    return std::nullopt;
  };

  EXPECT_EQ(SetFocus(b), a);

  // b is another top-level window: it is activated on the way (see the activation tests).
  std::vector<SeenMessage> focus;
  for (const SeenMessage& seen : windows.log) {
    if (seen.message == WM_KILLFOCUS || seen.message == WM_SETFOCUS) focus.push_back(seen);
  }
  // The count must hold before the entries are indexed. Each message names the other side in
  // wParam: the loser is told who gains, the winner who lost.
  ASSERT_EQ(focus.size(), 2u);
  EXPECT_EQ(focus[0].hwnd, a);
  EXPECT_EQ(focus[0].message, WM_KILLFOCUS);
  EXPECT_EQ(focus[0].wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(focus[1].hwnd, b);
  EXPECT_EQ(focus[1].message, WM_SETFOCUS);
  EXPECT_EQ(focus[1].wParam, reinterpret_cast<WPARAM>(a));
  EXPECT_EQ(focusDuringKill, b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(WM_SETFOCUS, 7u);
  EXPECT_EQ(WM_KILLFOCUS, 8u);

  windows.Clear();
  EXPECT_EQ(SetFocus(b), b);  // no change, no messages
  EXPECT_TRUE(windows.log.empty());
}

TEST_F(UserFocusKeyTest, MovingTheCaptureTellsTheOldHolder) {
  EXPECT_EQ(SetCapture(a), nullptr);
  // With no earlier holder there is nobody to tell, so taking the capture the first time logs
  // nothing.
  EXPECT_TRUE(windows.log.empty());
  EXPECT_EQ(SetCapture(b), a);
  ASSERT_EQ(windows.Of(WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(windows.Of(WM_CAPTURECHANGED)[0].hwnd, a);
  EXPECT_EQ(windows.Of(WM_CAPTURECHANGED)[0].lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(WM_CAPTURECHANGED, 533u);

  EXPECT_TRUE(ReleaseCapture());
  // The log was not cleared, so entry 0 is still the move from a to b and entry 1 is the release.
  // Its lParam is 0 because no window takes over.
  ASSERT_EQ(windows.Of(WM_CAPTURECHANGED).size(), 2u);
  EXPECT_EQ(windows.Of(WM_CAPTURECHANGED)[1].hwnd, b);
  EXPECT_EQ(windows.Of(WM_CAPTURECHANGED)[1].lParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(UserFocusKeyTest, KeysGoToTheFocusAsDownCharUp) {
  SetFocus(b);
  driver.key_press('A');
  driver.pump_until_idle();
  // Key messages carry the virtual key, which is 'A' whatever the modifiers, while the character
  // message carries the translated letter, lower case without Shift.
  EXPECT_EQ(Keys(b), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}}));
  EXPECT_TRUE(Keys(a).empty());
  const auto up = windows.Of(WM_KEYUP, b)[0];
  // A release has both the transition bit and the previously-down bit set; the press must have the
  // transition bit clear.
  EXPECT_NE(up.lParam & KF_UP_BIT, 0);
  EXPECT_NE(up.lParam & KF_REPEAT_BIT, 0);
  EXPECT_EQ(windows.Of(WM_KEYDOWN, b)[0].lParam & KF_UP_BIT, 0);
}

TEST_F(UserFocusKeyTest, WhileAltIsHeldKeysAreSystemKeys) {
  SetFocus(a);
  // Alt has to go down before X and up after it: that is what turns the X messages, the character
  // included, into their system variants. The press and release of Alt itself are reported as
  // system keys too.
  driver.key_down(VK_MENU);
  driver.key_press('X');
  driver.key_up(VK_MENU);
  driver.pump_until_idle();
  EXPECT_EQ(Keys(a), (std::vector<std::pair<UINT, WPARAM>>{{WM_SYSKEYDOWN, VK_MENU},
                                                           {WM_SYSKEYDOWN, 'X'},
                                                           {WM_SYSCHAR, 'x'},
                                                           {WM_SYSKEYUP, 'X'},
                                                           {WM_SYSKEYUP, VK_MENU}}));
  EXPECT_EQ(WM_SYSKEYDOWN, 260u);
  EXPECT_EQ(WM_SYSKEYUP, 261u);
}

struct CharacterCase {
  // Pressed in this order before the key and not released by the test.
  std::vector<UINT> held;
  UINT key;
  wchar_t expected;  // 0: no character
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// its type. Without it a failing case would be shown as raw bytes.
void PrintTo(const CharacterCase& c, std::ostream* os) { *os << "key 0x" << std::hex << c.key; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UserCharacterTest : public UserFocusKeyTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(UserCharacterTest, KeysTypeTheirCharacterWithTheModifiersHeld) {
  const CharacterCase& c = GetParam();
  SetFocus(a);
  for (UINT key : c.held) driver.key_down(key);
  driver.key_press(c.key);
  driver.pump_until_idle();
  const auto typed = windows.Of(WM_CHAR, a);
  // Only WM_CHAR is counted, so a key without a character may still send its down and up messages.
  if (c.expected == 0) {
    EXPECT_TRUE(typed.empty());
  } else {
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].wParam, static_cast<WPARAM>(c.expected));
  }
}

// Control turns a letter into its control code: 'C' is 0x43, and its low five bits give 3. The
// right Shift works like the shared one, a keypad digit types the digit, and function and arrow
// keys type nothing.
INSTANTIATE_TEST_SUITE_P(
    Layout, UserCharacterTest,
    ::testing::Values(CharacterCase{{}, 'Q', L'q'}, CharacterCase{{VK_SHIFT}, 'Q', L'Q'},
                      CharacterCase{{VK_RSHIFT}, '1', L'!'}, CharacterCase{{}, VK_OEM_2, L'/'},
                      CharacterCase{{VK_CONTROL}, 'C', 3}, CharacterCase{{}, VK_RETURN, L'\r'},
                      CharacterCase{{}, VK_NUMPAD0 + 7, L'7'}, CharacterCase{{}, VK_F1 + 4, 0},
                      CharacterCase{{}, VK_LEFT, 0}));

TEST_F(UserFocusKeyTest, CapsLockTogglesOnEachPress) {
  SetFocus(a);
  // A full press and release leaves the lock on, so the first G is upper case; the second press
  // turns it off again. The lock key types no character itself, which is why only two are
  // expected.
  driver.key_press(VK_CAPITAL);
  driver.key_press('G');
  driver.key_press(VK_CAPITAL);
  driver.key_press('G');
  driver.pump_until_idle();
  const auto typed = windows.Of(WM_CHAR, a);
  ASSERT_EQ(typed.size(), 2u);
  EXPECT_EQ(typed[0].wParam, static_cast<WPARAM>(L'G'));
  EXPECT_EQ(typed[1].wParam, static_cast<WPARAM>(L'g'));
}

TEST_F(UserFocusKeyTest, TypedTextArrivesAsCharacters) {
  SetFocus(a);
  // The text includes characters that no key of the layout types. One WM_CHAR is expected per
  // UTF-16 unit, and each of these three characters is a single unit.
  driver.type_text(L"中文!");
  driver.pump_until_idle();
  const auto typed = windows.Of(WM_CHAR, a);
  ASSERT_EQ(typed.size(), 3u);
  EXPECT_EQ(typed[0].wParam, static_cast<WPARAM>(L'中'));
  EXPECT_EQ(typed[2].wParam, static_cast<WPARAM>(L'!'));
}

struct HeldKeyCase {
  UINT key;
  std::vector<int> held;  // every key of the table that reads as held
};

void PrintTo(const HeldKeyCase& c, std::ostream* os) { *os << "key 0x" << std::hex << c.key; }

class UserKeyTableTest : public ::testing::TestWithParam<HeldKeyCase> {};

TEST_P(UserKeyTableTest, HeldModifiersReadAsHeldWithTheirSharedKey) {
  const HeldKeyCase& c = GetParam();
  HeadlessDriver driver;
  // The first three codes are the shared modifiers, the six from 0xA0 on their left and right
  // variants. All nine are checked each time, so a key wrongly read as held fails as well as a
  // missing one.
  const int table[] = {0x10, 0x11, 0x12, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
  driver.set_key_held(c.key, true);
  for (int key : table) {
    const bool expected = std::find(c.held.begin(), c.held.end(), key) != c.held.end();
    // Only the high bit means held; the low bit of GetKeyState is the toggle state and must be
    // masked out.
    EXPECT_EQ((GetKeyState(key) & 0x8000) != 0, expected) << std::hex << key;
  }
  driver.set_key_held(c.key, false);
  for (int key : table) EXPECT_EQ(GetKeyState(key) & 0x8000, 0) << std::hex << key;
}

// Holding a shared code also sets its left variant, as 0x10 does 0xA0. Holding a right variant
// sets the shared code but not the left one: 0xA1 gives 0x10 and 0xA1 only.
INSTANTIATE_TEST_SUITE_P(Modifiers, UserKeyTableTest,
                         ::testing::Values(HeldKeyCase{0x10, {0x10, 0xA0}}, HeldKeyCase{0xA1, {0x10, 0xA1}},
                                           HeldKeyCase{0x11, {0x11, 0xA2}}, HeldKeyCase{0xA3, {0x11, 0xA3}},
                                           HeldKeyCase{0x12, {0x12, 0xA4}}, HeldKeyCase{0xA5, {0x12, 0xA5}}));

TEST_F(UserFocusKeyTest, InjectedKeysUpdateTheKeyTableWhenTheirMessageIsTaken) {
  SetFocus(a);
  driver.key_down(VK_RCONTROL);
  // The asynchronous state changes as soon as the key is injected, while GetKeyState follows the
  // messages and changes only once the pump has taken the key.
  EXPECT_NE(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
  driver.pump_until_idle();
  EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
  EXPECT_NE(GetKeyState(VK_RCONTROL) & 0x8000, 0);
  EXPECT_EQ(Keys(a).front(), (std::pair<UINT, WPARAM>{WM_KEYDOWN, VK_CONTROL}));  // the shared key is reported
  driver.key_up(VK_RCONTROL);
  driver.pump_until_idle();
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
  // The array needs one byte for each of the 256 virtual keys; here the held bit is 0x80, not
  // 0x8000.
  BYTE state[256];
  ASSERT_TRUE(GetKeyboardState(state));
  EXPECT_EQ(state[VK_RCONTROL] & 0x80, 0);
}

TEST_F(UserFocusKeyTest, KeysWithoutAFocusWindowGoNowhereButStillCount) {
  // No test window has been focused, so the pump is expected to return 0, yet the key table must
  // still record Shift as held.
  driver.key_down(VK_SHIFT);
  EXPECT_EQ(driver.pump_until_idle(), 0);
  EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(UserFocusKeyTest, DestroyingTheFocusWindowGivesTheFocusToItsParent) {
  HWND child = windows.Create(0, 0, 10, 10, a);
  SetFocus(child);
  windows.Clear();
  DestroyWindow(child);
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(windows.Messages(child, {WM_KILLFOCUS}).size(), 1u);
  EXPECT_EQ(windows.Of(WM_SETFOCUS, a).size(), 1u);
  // Unlike the child, b has no parent to inherit the focus, so destroying it leaves none.
  SetFocus(b);
  DestroyWindow(b);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(UserFocusKeyTest, DestroyingTheCaptureHolderReleasesTheCapture) {
  SetCapture(a);
  DestroyWindow(a);
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(windows.Of(WM_CAPTURECHANGED).size(), 1u);
  // A zero lParam: the capture is dropped, not passed to another window.
  EXPECT_EQ(windows.Of(WM_CAPTURECHANGED)[0].lParam, 0);
}

// ---------------------------------------------------------------------------------------
// Activation: a press activates an inactive top-level window, which takes the focus.
// ---------------------------------------------------------------------------------------

TEST_F(UserFocusKeyTest, APressOnAnInactiveWindowActivatesItAndTheKeysThatFollowReachIt) {
  // Creating the windows activated neither of them; the rest of the test depends on that.
  ASSERT_EQ(GetFocus(), nullptr);
  ASSERT_EQ(GetActiveWindow(), nullptr);
  driver.click(50, 50);
  // The text is injected before the pump, while nothing has the focus yet. It still reaches a, so
  // its target is chosen when the input is taken and not when it is injected.
  driver.type_text(L"x");
  driver.pump_until_idle();

  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  // The window is asked first, activated, given the focus, and only then sees the press.
  EXPECT_EQ(windows.Messages(a, {WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN,
                                 WM_LBUTTONUP, WM_CHAR}),
            (std::vector<UINT>{WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP,
                               WM_CHAR}));
  const SeenMessage asked = windows.Of(WM_MOUSEACTIVATE, a)[0];
  EXPECT_EQ(asked.wParam, reinterpret_cast<WPARAM>(a));
  // The low word holds the hit-test result and the high word the mouse message that caused the
  // question.
  EXPECT_EQ(asked.lParam, MAKELPARAM(static_cast<int>(HTCLIENT), static_cast<int>(WM_LBUTTONDOWN)));
  EXPECT_EQ(LOWORD(windows.Of(WM_ACTIVATE, a)[0].wParam), WA_CLICKACTIVE);
  ASSERT_EQ(windows.Of(WM_CHAR, a).size(), 1u);
  EXPECT_EQ(windows.Of(WM_CHAR, a)[0].wParam, static_cast<WPARAM>(L'x'));

  // A second press in the active window asks nothing.
  windows.Clear();
  driver.click(60, 60);
  driver.pump_until_idle();
  EXPECT_TRUE(windows.Of(WM_MOUSEACTIVATE).empty());
}

TEST_F(UserFocusKeyTest, APressOnAChildActivatesItsTopLevelWindowWhichTakesTheFocus) {
  // The position is relative to b, so the child covers x 210 to 259 and y 10 to 59 on the screen,
  // and (230, 30) is inside it.
  HWND child = windows.Create(10, 10, 50, 50, b);
  driver.click(50, 50);  // a first
  driver.pump_until_idle();
  windows.Clear();

  driver.click(230, 30);  // inside b's child
  driver.key_press('K');
  driver.pump_until_idle();

  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  // The child asks its parent through the default procedure; the old window is told it lost.
  EXPECT_EQ(windows.Messages(child, {WM_MOUSEACTIVATE, WM_LBUTTONDOWN}),
            (std::vector<UINT>{WM_MOUSEACTIVATE, WM_LBUTTONDOWN}));
  EXPECT_EQ(windows.Of(WM_MOUSEACTIVATE, b).size(), 1u);
  ASSERT_EQ(windows.Of(WM_ACTIVATE, a).size(), 1u);
  EXPECT_EQ(LOWORD(windows.Of(WM_ACTIVATE, a)[0].wParam), WA_INACTIVE);
  EXPECT_EQ(windows.Of(WM_ACTIVATE, a)[0].lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(windows.Of(WM_KILLFOCUS, a).size(), 1u);
  EXPECT_EQ(Keys(b), (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'K'}, {WM_CHAR, 'k'}, {WM_KEYUP, 'K'}}));
  EXPECT_TRUE(Keys(a).empty());
}

TEST_F(UserFocusKeyTest, TheMouseActivateAnswerDecidesActivationAndWhetherThePressIsKept) {
  struct Case {
    LRESULT answer;
    bool activates;
    bool pressArrives;
  };
  // Covers all four combinations of activating or not and keeping the press or not.
  for (const Case& c : {Case{MA_ACTIVATE, true, true}, Case{MA_ACTIVATEANDEAT, true, false},
                        Case{MA_NOACTIVATE, false, true}, Case{MA_NOACTIVATEANDEAT, false, false}}) {
    SCOPED_TRACE(c.answer);
    // Each round needs a to be inactive again, because a press in the active window asks nothing
    // and the answer would not be tested.
    SetActiveWindow(b);
    windows.Clear();
    windows.handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_MOUSEACTIVATE) return c.answer;
      return std::nullopt;
    };
    driver.click(50, 50);
    driver.pump_until_idle();
    // The handler refers to this round's case by reference, so it has to go before the round ends.
    windows.handler = nullptr;
    EXPECT_EQ(GetActiveWindow() == a, c.activates);
    EXPECT_EQ(windows.Of(WM_LBUTTONDOWN, a).size(), c.pressArrives ? 1u : 0u);
  }
}

TEST_F(UserFocusKeyTest, AWindowThatNeverActivatesKeepsTheFocusWhereItWas) {
  HWND tool = windows.Create(400, 0, 50, 50, nullptr, WS_VISIBLE, nullptr, WS_EX_NOACTIVATE);
  SetFocus(a);
  windows.Clear();
  driver.click(410, 10);
  driver.pump_until_idle();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
  // The window is not even asked, since its style already rules activation out; the press itself
  // is still delivered.
  EXPECT_TRUE(windows.Of(WM_MOUSEACTIVATE).empty());
  EXPECT_EQ(windows.Of(WM_LBUTTONDOWN, tool).size(), 1u);
}

TEST_F(UserFocusKeyTest, FocusingAWindowOfAnotherTopLevelWindowActivatesThatOne) {
  HWND child = windows.Create(10, 10, 50, 50, b);
  SetFocus(a);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(SetFocus(child), a);
  EXPECT_EQ(GetActiveWindow(), b);
  // Activating b on the way must not leave the focus on b itself: the child that was asked for
  // keeps it.
  EXPECT_EQ(GetFocus(), child);
  // The focused child goes with its parent, and neither activation nor focus falls back to a.
  DestroyWindow(b);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

}  // namespace
}  // namespace OrvicTest
