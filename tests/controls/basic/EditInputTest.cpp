// The edit at work: message results, typing through the filter, keys, selection with keys and
// mouse, the clipboard and the one-level undo, the context menu, focus and the input method,
// and the caret kept in view while editing. The text is the real caption element in the fixed
// test face; scripts bound to the events show what fired.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/edit/CTEditCore.h"
#include "controls/basic/edit/EditKeys.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IClipboardText.h"
#include "orvic/IEdit.h"
#include "orvic/IMenu.h"
#include "orvic/IScene.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "support/FakeControl.h"
#include "support/FakeControlCore.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Repeats the Width that MakeEdit passes by default, so the two have to change together. The
// scrolling test reckons the right limit of the text from it: 120 less a right margin of 2 gives
// 118.
constexpr int kInputEditWidth = 120;
constexpr int kInputEditHeight = 30;

// Packs a point as mouse messages carry it, x in the low 16 bits and y in the high 16. Each value
// is cut to 16 bits first, since the sign bits of a negative x would otherwise overwrite y.
// InputPoint(3, 3) gives 0x00030003.
LPARAM InputPoint(int x, int y) { return static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF)); }

// Sets up a root container and drives one edit in it by sending messages straight to the manager,
// with no real input. The helpers work on the edit whose id is in m_edit, so a test with two edits
// switches between them by assigning that member before it calls a helper.
class EditInputTest : public ControlLayoutTest {
 protected:
  // The base goes first because the root is made through it. Script records are cleared last, so
  // that counts in a test start from zero whatever making the root has fired.
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
    m_clipboard.emplace();
    DefaultRecordingScriptHost().ClearRecords();
  }
  // Held keys are state of the headless platform and not of this object, so a key left down would
  // turn the next test's plain keys into Shift or Ctrl combinations. The clipboard pointer is let
  // go before the base tears down.
  void TearDown() override {
    m_clipboard.reset();
    for (UINT key : {plat::VK_SHIFT, plat::VK_RSHIFT, plat::VK_CONTROL, plat::VK_RCONTROL})
      plat::headless::SetKeyHeld(key, false);
    ControlLayoutTest::TearDown();
  }
  // Makes an edit at (10, 5), 120 by 30, under the root and makes it the current one. The caller's
  // properties are added after the defaults, so a test that passes Height or YOffset again counts
  // on the later entry winning. Two edits in one test are given different names. The result is 0
  // when creation fails, and the helpers must not be used then.
  int MakeEdit(const Properties& more = {}, const wchar_t* name = L"Edit") {
    Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"5"}, {L"Width", L"120"}, {L"Height", L"30"},
                        {L"LogFont", kTestFontText}};
    texts.insert(texts.end(), more.begin(), more.end());
    m_edit = CreateControl(kEditCtrlId, name, Control(m_root), texts);
    if (m_edit != 0) {
      // The handlers are bound after the control exists, so what loading a Caption may fire is not
      // recorded. That is why a test can make an edit with text and still expect a count of 0.
      EXPECT_EQ(Control(m_edit)->SetScriptFunction(Orvic::kHandlerEditTextChange, L"OnChange"), 1);
      EXPECT_EQ(Control(m_edit)->SetScriptFunction(kHandlerContentSizeChanged, L"OnSize"), 1);
    }
    return m_edit;
  }
  // Looked up anew from m_edit on each call, so the pointer follows a switch to another edit. It
  // must not be called once the edit has been removed from the manager.
  CTEditCore* Core() { return CoreOf<CTEditCore>(m_edit); }
  IEdit* Edit() { return dynamic_cast<IEdit*>(Control(m_edit)); }
  IEffectTextElement* Text() { return Core()->GetTextElement(); }
  // Returns what the dispatch itself answers, and the message result written through the pointer
  // is dropped. The tests read 1 as "the edit took the message" and 0 as "it is left to others".
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, m_edit);
  }
  LRESULT Key(UINT key) { return Send(plat::WM_KEYDOWN, key); }
  // A key pressed while a modifier is held.
  LRESULT KeyWith(UINT modifier, UINT key) {
    // The modifier is only marked as held and gets no key message of its own, so the edit has to
    // read it from the key state while it handles the key.
    plat::headless::SetKeyHeld(modifier, true);
    const LRESULT result = Key(key);
    plat::headless::SetKeyHeld(modifier, false);
    return result;
  }
  // Sends characters only, with no key-down before them. A '\r' therefore reaches the edit as a
  // typed character, and editing keys such as Backspace have to go through Key instead.
  void Type(const std::wstring& text) {
    for (wchar_t c : text) Send(plat::WM_CHAR, static_cast<WPARAM>(c));
  }
  std::wstring Shown() {
    const wchar_t* text = Edit()->GetText();
    return text != nullptr ? text : L"";
  }
  // The buffer starts zeroed, so an edit with no selection reads as an empty string even if the
  // call writes nothing.
  std::wstring Selected() {
    wchar_t buffer[kSelectedTextChars] = {};
    Text()->GetSelectedText(buffer);
    return buffer;
  }
  // Counts the recorded calls since the last ClearCalls. The records are shared by all edits of a
  // test, so calls from two edits bound to the same function name add up.
  static std::size_t Count(const char* function) { return DefaultRecordingScriptHost().GetCallsTo(function).size(); }
  static void ClearCalls() { DefaultRecordingScriptHost().ClearRecords(); }
  // Valid between SetUp and TearDown only, as the optional is empty outside them. The pointer
  // inside can still be null, which is why tests assert on it before they set a text.
  TOrvicPtr<IClipboardText>& Clipboard() { return *m_clipboard; }
  // Leaves room for the terminator and then cuts the string at the first zero, so the result is
  // right whether or not the reported length counts the terminator. For "cd" with a length of 2
  // the buffer has 3 characters and is cut back to 2. With a length of 0 nothing is read and the
  // result is empty.
  std::wstring ClipboardText() {
    const std::uint32_t length = Clipboard()->GetTextLength();
    std::wstring text(length + 1, L'\0');
    if (length > 0) Clipboard()->GetText(text.data(), length + 1);
    text.resize(std::wcslen(text.c_str()));
    return text;
  }
  // Makes the configuration's "IME" "UIDoIt" setting read as on for the edits made next.
  void SwitchInputMethodSettingOn() {
    // Has to run before MakeEdit in a test, as the setting is meant for edits made afterwards. The
    // file is written first because SetUIConfigFile is then pointed at it.
    WriteConfig("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><OtherCfg><IME UIDoIt=\"1\"/></OtherCfg></root>\n");
    TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    config->SetUIConfigFile(L"config/uiconfig.xml");
    // Reads the setting back, so that a file that was not found or parsed shows up here and not as
    // a puzzling failure in the focus checks. An ASSERT leaves only this function, and the calling
    // test goes on.
    ASSERT_EQ(config->GetIMEUIDoIt(), 1);
  }
  HWND Window() { return m_manager->GetControlWindow(m_root); }
  // Gives a point in the text's own coordinates. A mouse message needs the edit's coordinates, so
  // callers add Core()->GetOrigin(), which also covers a scrolled text.
  POINT CaretPointOf(TextPosition position) {
    POINT point{};
    Text()->PointFromPosition(position, &point);
    return point;
  }

  int m_root = 0;
  int m_edit = 0;
  // Optional so that the service is fetched in SetUp after the base is ready, and let go in
  // TearDown before the base is gone, instead of living as long as the fixture object.
  std::optional<TOrvicPtr<IClipboardText>> m_clipboard;
};

// ---- Message results ----

struct EditKeyResultCase {
  // One key and the answer expected for its key-down message: 0 when the edit passes it on, 1 when
  // it takes it.
  UINT key;
  LRESULT singleLine;
  LRESULT multiLine;
};
// Enter, Up and Down are the keys whose answer depends on the mode, as a multi-line edit uses them
// for its rows. F1, F6 and F12 stand for the passed range of function keys, and F13 is the first
// one beyond it, which is taken.
const EditKeyResultCase kEditKeyResultCases[] = {
    {plat::VK_TAB, 0, 0},    {plat::VK_ESCAPE, 0, 0}, {plat::VK_F1, 0, 0},    {0x75 /* F6 */, 0, 0},
    {plat::VK_F12, 0, 0},    {plat::VK_RETURN, 0, 1}, {plat::VK_UP, 0, 1},    {plat::VK_DOWN, 0, 1},
    {plat::VK_LEFT, 1, 1},   {plat::VK_HOME, 1, 1},   {plat::VK_BACK, 1, 1},  {'A', 1, 1},
    {0x7C /* F13 */, 1, 1},  {plat::VK_SHIFT, 1, 1},
};

// Both edits are made first and then take the rows in turn, so each key meets whatever text and
// caret the earlier keys left. Only the answers are compared, never the text.
TEST_F(EditInputTest, KeyDownPassesTheKeysADialogWantsAndTakesEveryOther) {
  ASSERT_NE(MakeEdit({{L"Caption", L"ab"}}, L"Single"), 0);
  const int single = m_edit;
  ASSERT_NE(MakeEdit({{L"MultiLine", L"1"}, {L"Caption", L"ab"}}, L"Multi"), 0);
  const int multi = m_edit;
  for (const auto& row : kEditKeyResultCases) {
    m_edit = single;
    EXPECT_EQ(Key(row.key), row.singleLine) << "single-line, key " << row.key;
    m_edit = multi;
    EXPECT_EQ(Key(row.key), row.multiLine) << "multi-line, key " << row.key;
  }
}

// Key and character messages answer 1 but the mouse buttons answer 0, even though the edit acts on
// them. The answer to a mouse message therefore says nothing about whether the edit used it.
TEST_F(EditInputTest, OtherKeyMessagesCharactersAndTheCursorAreTaken) {
  ASSERT_NE(MakeEdit(), 0);
  for (UINT message : {plat::WM_KEYUP, plat::WM_SYSKEYDOWN, plat::WM_SYSKEYUP, plat::WM_CHAR, plat::WM_SETCURSOR})
    EXPECT_EQ(Send(message, 'a'), 1) << "message " << message;
  EXPECT_EQ(Send(plat::WM_LBUTTONDOWN, 0, InputPoint(1, 1)), 0);
  EXPECT_EQ(Send(plat::WM_LBUTTONUP, 0, InputPoint(1, 1)), 0);
}

// The system switches the input language only if this request reaches the default window
// procedure. Taking the message in password mode thus keeps the language as it is, while a plain
// edit lets the request through.
TEST_F(EditInputTest, TheInputLanguageStaysOnlyWhileAPasswordIsTyped) {
  ASSERT_NE(MakeEdit({{L"Password", L"1"}}, L"Secret"), 0);
  EXPECT_EQ(Send(plat::WM_INPUTLANGCHANGEREQUEST), 1) << "swallowed";
  ASSERT_NE(MakeEdit({}, L"Plain"), 0);
  EXPECT_EQ(Send(plat::WM_INPUTLANGCHANGEREQUEST), 0) << "the default window procedure decides";
}

// ---- Typing ----

TEST_F(EditInputTest, TypingInsertsAcceptedCharactersAndFiresOneChangePerCharacter) {
  ASSERT_NE(MakeEdit(), 0);
  Type(L"a\tb");
  EXPECT_EQ(Shown(), L"a b") << "a Tab is typed as a space";
  // The Tab counts like the other two: "a", the space put in for the Tab, and "b" each fire once,
  // which makes 3.
  EXPECT_EQ(Count("OnChange"), 3u);
  EXPECT_GE(Count("OnSize"), 3u) << "the content size follows every character";
  EXPECT_EQ(Core()->GetCaretPosition().column, 3);
  // Backspace and Esc never reach the text as characters.
  Send(plat::WM_CHAR, plat::VK_BACK);
  Send(plat::WM_CHAR, plat::VK_ESCAPE);
  EXPECT_EQ(Shown(), L"a b");
  EXPECT_EQ(Count("OnChange"), 3u);
}

// The character sent is a plain 'x' and not a control code, so the refusal has to come from the
// held key. The general Ctrl code and the right Ctrl are tried one after the other, since the edit
// must notice either.
TEST_F(EditInputTest, ACharacterTypedWithCtrlHeldNeverReachesTheText) {
  ASSERT_NE(MakeEdit(), 0);
  for (UINT ctrl : {plat::VK_CONTROL, plat::VK_RCONTROL}) {
    plat::headless::SetKeyHeld(ctrl, true);
    Type(L"x");
    plat::headless::SetKeyHeld(ctrl, false);
  }
  EXPECT_EQ(Shown(), L"");
  EXPECT_EQ(Count("OnChange"), 0u);
}

TEST_F(EditInputTest, APasswordCharacterShowsAsAStarAndIsKeptForGetPassword) {
  ASSERT_NE(MakeEdit({{L"Password", L"1"}}), 0);
  Type(L"xy\r");
  EXPECT_EQ(Shown(), L"**") << "CR is refused in password mode";
  BYTE bytes[8] = {};
  // The length is in bytes, two for each UTF-16 unit: "xy" gives 4. That is why 'x' is looked for
  // in byte 0 and 'y' in byte 2. After the Backspace one star is left, and the length falls to 2.
  ASSERT_EQ(Edit()->GetPasswordLength(), 4);
  Edit()->GetPassword(bytes, sizeof(bytes));
  EXPECT_EQ(bytes[0], 'x');
  EXPECT_EQ(bytes[2], 'y');
  // This character has the code 233, so it is over the limit of 127. It is refused without
  // disturbing the two characters already kept.
  Type(L"\x00E9");
  EXPECT_EQ(Shown(), L"**") << "only characters below 128 in password mode";
  Key(plat::VK_BACK);
  EXPECT_EQ(Shown(), L"*");
  EXPECT_EQ(Edit()->GetPasswordLength(), 2) << "the hidden character goes with the star";
}

// The counts are not cleared between the two edits, so the final 3 also relies on the read-only
// one having fired nothing. Of "1a2-3" the three digits go in with one change each, and the
// refused "a" and "-" fire none.
TEST_F(EditInputTest, ReadOnlyAndNumberOnlyFilterTheTypedCharacters) {
  ASSERT_NE(MakeEdit({{L"ReadOnly", L"1"}, {L"Caption", L"ab"}}, L"Locked"), 0);
  Type(L"c");
  Key(plat::VK_BACK);
  Key(plat::VK_DELETE);
  EXPECT_EQ(Shown(), L"ab");
  EXPECT_EQ(Count("OnChange"), 0u);
  ASSERT_NE(MakeEdit({{L"Number", L"1"}}, L"Digits"), 0);
  Type(L"1a2-3");
  EXPECT_EQ(Shown(), L"123");
  EXPECT_EQ(Count("OnChange"), 3u);
}

// ---- Keys ----

TEST_F(EditInputTest, BackspaceAtTheStartFiresTheChangeAndChangesNothing) {
  ASSERT_NE(MakeEdit({{L"Caption", L"ab"}}), 0);
  Key(plat::VK_HOME);
  // Cleared after Home, so the single change counted below can come only from the Backspace. A
  // script bound to the event therefore cannot take a change as proof that the text differs.
  ClearCalls();
  Key(plat::VK_BACK);
  EXPECT_EQ(Shown(), L"ab");
  EXPECT_EQ(Count("OnChange"), 1u);
  EXPECT_EQ(Core()->GetCaretPosition().column, 0);
}

// The caret starts behind the caption at 4, and two Lefts bring it to 2. Delete takes the "c"
// behind it and leaves "abd" with the caret still at 2. Shift+Delete then takes the "b" before it,
// which leaves "ad" and the caret at 1.
TEST_F(EditInputTest, DeleteRemovesAfterTheCaretAndShiftDeleteBeforeIt) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abcd"}}), 0);
  Key(plat::VK_LEFT);
  Key(plat::VK_LEFT);
  Key(plat::VK_DELETE);
  EXPECT_EQ(Shown(), L"abd");
  KeyWith(plat::VK_SHIFT, plat::VK_DELETE);
  EXPECT_EQ(Shown(), L"ad") << "Shift+Delete removes the character before the caret";
  EXPECT_EQ(Core()->GetCaretPosition().column, 1);
}

TEST_F(EditInputTest, HomeAndEndGoToTheRowsEnds) {
  ASSERT_NE(MakeEdit({{L"MultiLine", L"1"}, {L"Height", L"80"}, {L"Caption", L"abc\ndefgh"}}), 0);
  ASSERT_EQ(Text()->GetLineCount(), 2);
  Key(plat::VK_HOME);
  EXPECT_EQ(Core()->GetCaretPosition().line, 1);
  EXPECT_EQ(Core()->GetCaretPosition().column, 0);
  Key(plat::VK_UP);
  Key(plat::VK_END);
  EXPECT_EQ(Core()->GetCaretPosition().line, 0);
  EXPECT_EQ(Core()->GetCaretPosition().column, 3);
}

// The anchor stays at 5 while the active end goes 5, 4, 3, which selects "de", and back to 4,
// which leaves "e". The plain Left drops the selection and leaves the caret at 3, so Shift+Home
// then selects "abc" and the typed "z" gives "zde". The right Shift key is used once to show that
// it counts as well.
TEST_F(EditInputTest, ShiftWithTheArrowsSelectsFromTheAnchorAndAPlainArrowClears) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abcde"}}), 0);
  KeyWith(plat::VK_SHIFT, plat::VK_LEFT);
  KeyWith(plat::VK_RSHIFT, plat::VK_LEFT);
  EXPECT_EQ(Selected(), L"de");
  EXPECT_EQ(Core()->GetAnchor().column, 5);
  EXPECT_EQ(Core()->GetActiveEnd().column, 3);
  KeyWith(plat::VK_SHIFT, plat::VK_RIGHT);
  EXPECT_EQ(Selected(), L"e");
  Key(plat::VK_LEFT);
  EXPECT_EQ(Selected(), L"");
  EXPECT_EQ(Core()->GetAnchor().column, Core()->GetCaretPosition().column);
  // Typing over a selection replaces it.
  KeyWith(plat::VK_SHIFT, plat::VK_HOME);
  Type(L"z");
  EXPECT_EQ(Shown(), L"zde");
}

TEST_F(EditInputTest, KeysAtTheEndsAndInAnEmptyFieldKeepValidPositions) {
  ASSERT_NE(MakeEdit({{L"MultiLine", L"1"}}), 0);
  for (UINT key : {plat::VK_LEFT, plat::VK_RIGHT, plat::VK_UP, plat::VK_DOWN, plat::VK_HOME, plat::VK_END,
                   plat::VK_BACK, plat::VK_DELETE}) {
    Key(key);
    KeyWith(plat::VK_SHIFT, key);
    for (TextPosition p : {Core()->GetCaretPosition(), Core()->GetAnchor(), Core()->GetActiveEnd()}) {
      EXPECT_EQ(p.line, 0) << "key " << key;
      EXPECT_EQ(p.column, 0) << "key " << key;
    }
  }
  EXPECT_EQ(Shown(), L"");
  Edit()->SetText(L"ab");
  Key(plat::VK_RIGHT);
  Key(plat::VK_DELETE);
  EXPECT_EQ(Core()->GetCaretPosition().column, 2);
  Key(plat::VK_HOME);
  Key(plat::VK_LEFT);
  EXPECT_EQ(Core()->GetCaretPosition().column, 0);
  EXPECT_EQ(Shown(), L"ab");
}

// ---- Clipboard and undo ----

TEST_F(EditInputTest, CtrlAThenCtrlCCopiesTheWholeTextWithoutMovingTheCaret) {
  // The Left puts the caret at 4 first. Without it the caret would already stand at the end, and a
  // Ctrl+A that moved it there would go unnoticed.
  ASSERT_NE(MakeEdit({{L"Caption", L"hello"}}), 0);
  Key(plat::VK_LEFT);
  // The key code comes as a small letter here and as a capital for the copy below, and both have
  // to work.
  KeyWith(plat::VK_CONTROL, 'a');
  EXPECT_EQ(m_manager->GetFocusControl(), m_edit);
  EXPECT_EQ(Core()->GetCaretPosition().column, 4) << "the caret position stays";
  EXPECT_EQ(Selected(), L"hello");
  KeyWith(plat::VK_RCONTROL, 'C');
  EXPECT_EQ(ClipboardText(), L"hello");
}

// The text "kept" is a marker: if it is still on the clipboard at the end, neither the copy
// without a selection nor the copy and the cut in password mode wrote anything. The stars must
// survive as well, so the refused cut removes nothing.
TEST_F(EditInputTest, CopyAnswersZeroForNoSelectionAndInPasswordMode) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}, L"Plain"), 0);
  ASSERT_TRUE(Clipboard());
  Clipboard()->SetText(L"kept");
  EXPECT_EQ(Edit()->Copy(), 0);
  ASSERT_NE(MakeEdit({{L"Password", L"1"}, {L"Caption", L"abc"}}, L"Secret"), 0);
  Edit()->SelectAll();
  EXPECT_EQ(Edit()->Copy(), 0);
  KeyWith(plat::VK_CONTROL, 'X');
  EXPECT_EQ(ClipboardText(), L"kept") << "a password never reaches the clipboard";
  EXPECT_EQ(Shown(), L"***");
}

// Two Shift+Left select "cd", the cut leaves "ab", and the paste at the start gives "cdab" with
// the caret at 2, behind what went in. The paste fires one change for the whole text, not one per
// character, whereas the cut shows only as a change of the content size.
TEST_F(EditInputTest, CtrlXCutsAndCtrlVPastesAtTheCaret) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abcd"}}), 0);
  KeyWith(plat::VK_SHIFT, plat::VK_LEFT);
  KeyWith(plat::VK_SHIFT, plat::VK_LEFT);
  ClearCalls();
  KeyWith(plat::VK_CONTROL, 'x');
  EXPECT_EQ(Shown(), L"ab");
  EXPECT_EQ(ClipboardText(), L"cd");
  EXPECT_EQ(Count("OnChange"), 0u) << "a cut fires no text change";
  EXPECT_GE(Count("OnSize"), 1u);
  Key(plat::VK_HOME);
  KeyWith(plat::VK_CONTROL, 'V');
  EXPECT_EQ(Shown(), L"cdab");
  EXPECT_EQ(Count("OnChange"), 1u);
  EXPECT_EQ(Core()->GetCaretPosition().column, 2);
}

// A text with any other character is refused as a whole, not trimmed to its digits. The letter is
// tried behind and before the digits, because a filter that stops at the first bad character would
// still let the "12" of "12a" in. A text of digits only, "09", goes in behind the 7.
TEST_F(EditInputTest, PastingIntoANumberOnlyEditTakesDigitsOnly) {
  ASSERT_NE(MakeEdit({{L"Number", L"1"}, {L"Caption", L"7"}}), 0);
  ASSERT_TRUE(Clipboard());
  for (const wchar_t* refused : {L"12a", L"a12"}) {
    Clipboard()->SetText(refused);
    ClearCalls();
    KeyWith(plat::VK_CONTROL, 'v');
    EXPECT_EQ(Shown(), L"7") << refused;
    EXPECT_EQ(Count("OnChange"), 1u) << "the change fires even when nothing went in: " << refused;
  }
  Clipboard()->SetText(L"09");
  KeyWith(plat::VK_CONTROL, 'v');
  EXPECT_EQ(Shown(), L"709");
  // ReplaceSel refuses a text the digits-only cut would shorten.
  Edit()->ReplaceSel(L"55x");
  EXPECT_EQ(Shown(), L"709");
}

TEST_F(EditInputTest, AnEmptyClipboardMakesPasteDoNothing) {
  ASSERT_NE(MakeEdit({{L"Caption", L"ab"}}), 0);
  // The clipboard is emptied through the platform, which leaves no text on it at all, unlike
  // setting a text of no length. It has to be open for that.
  ASSERT_TRUE(plat::OpenClipboard(nullptr));
  plat::EmptyClipboard();
  plat::CloseClipboard();
  // Everything is selected on purpose: a paste that removed the selection before it looked at the
  // clipboard would lose "ab" here.
  Edit()->SelectAll();
  ClearCalls();
  EXPECT_EQ(Edit()->Paste(), 0);
  EXPECT_EQ(Shown(), L"ab");
  EXPECT_EQ(Count("OnChange"), 0u);
}

// The two typed characters form one undo step, so the first Ctrl+Z goes from "xyabc" straight to
// "abc" and not to "xabc". There is a single level, and undo swaps the text with the stored one,
// so a second Ctrl+Z brings "xyabc" back.
TEST_F(EditInputTest, CtrlZRestoresTheTextBeforeTheLastEditAndASecondCtrlZRedoes) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  Key(plat::VK_HOME);
  Type(L"xy");
  EXPECT_EQ(Shown(), L"xyabc");
  ClearCalls();
  KeyWith(plat::VK_CONTROL, 'z');
  EXPECT_EQ(Shown(), L"abc");
  EXPECT_EQ(Count("OnChange"), 1u);
  KeyWith(plat::VK_CONTROL, 'Z');
  EXPECT_EQ(Shown(), L"xyabc");
  // A deleted selection comes back selected.
  Edit()->SetText(L"hello");
  Key(plat::VK_LEFT);
  KeyWith(plat::VK_SHIFT, plat::VK_LEFT);
  KeyWith(plat::VK_SHIFT, plat::VK_LEFT);
  Key(plat::VK_DELETE);
  EXPECT_EQ(Shown(), L"heo");
  KeyWith(plat::VK_CONTROL, 'z');
  EXPECT_EQ(Shown(), L"hello");
  EXPECT_EQ(Selected(), L"ll");
  // Column 4 is the right end of the restored "ll", which spans columns 2 to 4, although the two
  // Shift+Left moves had ended at column 2 before the deletion.
  EXPECT_EQ(Core()->GetCaretPosition().column, 4);
}

TEST_F(EditInputTest, UndoInReadOnlyModeOnlyClearsTheSelectionAndHidesTheCaret) {
  ASSERT_NE(MakeEdit({{L"ReadOnly", L"1"}, {L"Caption", L"abc"}}), 0);
  Edit()->SelectAll();
  // The caret is shown by hand first, as otherwise the check that undo hides it would pass without
  // undo doing anything.
  Core()->GetCaretElement()->SetVisible(1);
  KeyWith(plat::VK_CONTROL, 'z');
  EXPECT_EQ(Shown(), L"abc");
  EXPECT_EQ(Selected(), L"");
  EXPECT_EQ(Core()->GetCaretElement()->IsShown(), 0);
}

// ---- Context menu ----

// A menu that writes down what the edit asks of it; it registers itself under its name.
class EditRecordingMenuItem final : public IMenuItem {
 public:
  // The journal belongs to the menu that makes the item, so calls on the menu and on its items are
  // written into one list in the order they happen.
  explicit EditRecordingMenuItem(std::vector<std::string>& journal) : m_journal(journal) {}
  int GetKind() override { return kMenuItemText; }
  void LoadBackground(IPropertySet*) override {}
  void LoadTextStyle(IPropertySet*) override {}
  void SetSubMenu(const wchar_t*) override {}
  void SetIcon(const wchar_t*) override {}
  void SetCheckedIcon(const wchar_t*) override {}
  void SetText(const wchar_t* text) override {
    // Narrows each wide character to one byte, which is enough for the plain ASCII labels the
    // tests compare.
    m_journal.push_back("SetText(" + std::string(text, text + std::wcslen(text)) + ")");
  }
  int GetText(wchar_t*, int) override { return 0; }
  void SetChecked(BOOL) override {}
  BOOL IsChecked() override { return 0; }
  int SetUserData(int value) override { return value; }
  int GetUserData() override { return 0; }
  void SetEnabled(BOOL) override {}
  BOOL IsEnabled() override { return 1; }
  int SetPopupDirection(int direction) override { return direction; }
  int GetPopupDirection() override { return 0; }
  void SetTip(const wchar_t*) override {}

 private:
  std::vector<std::string>& m_journal;
};

// Stands in for a real menu. It records the calls that build and open the menu, while the other
// menu operations do nothing and return fixed values, so GetItemCount stays at 0 whatever is
// appended.
class EditRecordingMenu final : public TFakeControl<IMenu> {
 public:
  EditRecordingMenu() : TFakeControl<IMenu>(kMenuCtrlId) {}
  IMenuItem* CreateItem(int kind) override {
    journal.push_back("CreateItem(" + std::to_string(kind) + ")");
    // The edit is given a pointer to the stored item. The items live in a deque because adding to
    // its end does not move the earlier ones, whereas a vector could leave those pointers dangling
    // as it grows.
    return &items.emplace_back(journal);
  }
  // Nothing is freed here, as the deque owns the items until the menu itself goes.
  void DestroyItem(IMenuItem*) override {}
  BOOL AppendItem(IMenuItem*) override {
    journal.push_back("AppendItem");
    return 1;
  }
  BOOL InsertItem(unsigned, IMenuItem*) override { return 0; }
  int GetItemCount() override { return 0; }
  IMenuItem* GetItem(unsigned) override { return nullptr; }
  void DeleteItemAt(unsigned) override {}
  void DeleteItem(IMenuItem*) override {}
  void DeleteAllItems() override { journal.push_back("DeleteAllItems"); }
  // The hook runs inside the call, before the edit gets control back, just as handlers of a real
  // menu can run while it pops up. The menu is marked visible before that.
  void TrackPopup(int x, int y, int reference) override {
    journal.push_back("TrackPopup(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(reference) +
                      ")");
    visible = true;
    if (onTrack) onTrack();
  }
  BOOL ContainsPoint(int, int) override { return 0; }
  void AddRadioGroup(IMenuItem**, int) override {}
  BOOL RemoveRadioGroup(IMenuItem*) override { return 0; }
  void ClearRadioGroups() override {}
  BOOL SetItemChecked(IMenuItem*, BOOL) override { return 0; }
  BOOL UncheckRadioGroup(IMenuItem*) override { return 0; }

  std::vector<std::string> journal;
  std::deque<EditRecordingMenuItem> items;
  FakeControlCore core;
  // What the menu's handlers do as it pops up.
  std::function<void()> onTrack;
};

// Puts the recording menu into the manager under the name "EditMenu", which is the name the edits
// give as their RightMenu. The menu's events are then played by ChooseItem.
class EditContextMenuTest : public EditInputTest {
 protected:
  void SetUp() override {
    EditInputTest::SetUp();
    m_menu.id = m_manager->AddControl(L"EditMenu", m_root, &m_menu, &m_menu.core);
    ASSERT_NE(m_menu.id, 0);
    // Differs from the (3, 3) sent with the right click, so an expected TrackPopup(321,123,0)
    // proves that the menu opens at the cursor's position and not at the message's point.
    m_library.SetCursorPosition(POINT{321, 123});
  }
  // The manager was handed pointers to m_menu and its core, which this fixture owns. The menu is
  // therefore taken out before the base tears the manager's side down.
  void TearDown() override {
    m_manager->RemoveControl(m_menu.id);
    EditInputTest::TearDown();
  }
  // Builds the event a menu sends when an item is clicked and passes it to the sinks hooked to the
  // menu. If the edit has hooked none, the call does nothing.
  void ChooseItem(int index) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMenuClickItem));
    set->SetInt(kSetKeyMenuItemIndex, index);
    for (IControlEventSink* hook : m_library.HooksFor(m_menu.id)) hook->OnEvent(m_menu.id, set.Get());
  }
  EditRecordingMenu m_menu;
};

// The first click empties the menu, adds the three items in order and only then opens it. The
// journal is cleared before the second click, so a refill would show up as extra entries, and a
// second registration would raise the number of hooks to 2.
TEST_F(EditContextMenuTest, TheFirstRightClickFillsTheDefaultMenuLaterOnesOnlyPopItUp) {
  ASSERT_NE(MakeEdit({{L"RightMenu", L"EditMenu"}, {L"UseDefaultMenu", L"1"}, {L"Caption", L"abc"}}), 0);
  Send(plat::WM_RBUTTONUP, 0, InputPoint(3, 3));
  EXPECT_EQ(m_menu.journal,
            (std::vector<std::string>{"DeleteAllItems", "CreateItem(0)", "SetText(Copy)", "AppendItem", "CreateItem(0)",
                                      "SetText(Plast)", "AppendItem", "CreateItem(0)", "SetText(Cut)", "AppendItem",
                                      "TrackPopup(321,123,0)"}));
  EXPECT_EQ(m_library.HooksFor(m_menu.id).size(), 1u) << "the edit hears the menu's events";
  m_menu.journal.clear();
  Send(plat::WM_RBUTTONUP, 0, InputPoint(3, 3));
  EXPECT_EQ(m_menu.journal, (std::vector<std::string>{"TrackPopup(321,123,0)"}));
  EXPECT_EQ(m_library.HooksFor(m_menu.id).size(), 1u) << "registered once";
}

TEST_F(EditContextMenuTest, ChoosingTheItemsPastesCopiesAndCutsAndHidesTheMenu) {
  ASSERT_NE(MakeEdit({{L"RightMenu", L"EditMenu"}, {L"UseDefaultMenu", L"1"}, {L"Caption", L"abc"}}), 0);
  ASSERT_TRUE(Clipboard());
  Clipboard()->SetText(L"XY");
  Send(plat::WM_RBUTTONUP, 0, InputPoint(3, 3));
  // Cleared after the right click, so the recorded calls below hold only what picking an item
  // causes, namely hiding the menu.
  m_menu.calls.clear();
  ChooseItem(kEditMenuPaste);
  EXPECT_EQ(Shown(), L"abcXY");
  EXPECT_EQ(m_menu.calls, (std::vector<std::string>{"Show(0)"}));
  Edit()->SelectAll();
  ChooseItem(kEditMenuCopy);
  EXPECT_EQ(ClipboardText(), L"abcXY");
  // Wipes out what the copy has just put there. Otherwise the last check would find the same
  // "abcXY" even if the cut wrote nothing.
  Clipboard()->SetText(L"");
  ChooseItem(kEditMenuCut);
  EXPECT_EQ(Shown(), L"");
  EXPECT_EQ(ClipboardText(), L"abcXY");
}

// Without the default menu the edit neither fills the menu nor hooks its events, so its owner's
// items stay as they are. With an unknown name the menu id stays 0 and nothing opens, even though
// the default menu is asked for.
TEST_F(EditContextMenuTest, WithoutDefaultMenuTheMenuOnlyPopsUpAndAnUnknownNameLeavesItClosed) {
  ASSERT_NE(MakeEdit({{L"RightMenu", L"EditMenu"}}, L"NoDefault"), 0);
  Send(plat::WM_RBUTTONUP, 0, InputPoint(3, 3));
  EXPECT_EQ(m_menu.journal, (std::vector<std::string>{"TrackPopup(321,123,0)"}));
  EXPECT_TRUE(m_library.HooksFor(m_menu.id).empty());
  m_menu.journal.clear();
  ASSERT_NE(MakeEdit({{L"RightMenu", L"NoSuchMenu"}, {L"UseDefaultMenu", L"1"}}, L"Unknown"), 0);
  Send(plat::WM_RBUTTONUP, 0, InputPoint(3, 3));
  EXPECT_TRUE(m_menu.journal.empty());
  EXPECT_EQ(Core()->GetMenuId(), 0);
}

TEST_F(EditContextMenuTest, ALeftPressHidesAnOpenMenuAndTheReleaseDropsTheMenuHook) {
  ASSERT_NE(MakeEdit({{L"RightMenu", L"EditMenu"}, {L"UseDefaultMenu", L"1"}}), 0);
  Send(plat::WM_RBUTTONUP, 0, InputPoint(3, 3));
  ASSERT_TRUE(m_menu.visible);
  Send(plat::WM_LBUTTONDOWN, 0, InputPoint(3, 3));
  EXPECT_FALSE(m_menu.visible);
  m_manager->RemoveControl(m_edit);
  // The id is removed from the fixture's list of made controls too, so that the list does not go
  // on naming a control the manager no longer has.
  m_made.erase(std::find(m_made.begin(), m_made.end(), m_edit));
  EXPECT_TRUE(m_library.HooksFor(m_menu.id).empty()) << "no hook outlives the edit";
}

// The menu's handlers as it pops up may end the edit that opened it (its page ended): the edit
// hooks nothing then, as its hook would outlive it.
TEST_F(EditContextMenuTest, AnEditEndedWhileItsMenuPopsUpHooksNothing) {
  ASSERT_NE(MakeEdit({{L"RightMenu", L"EditMenu"}, {L"UseDefaultMenu", L"1"}}), 0);
  m_menu.onTrack = [this] {
    m_menu.onTrack = nullptr;
    EXPECT_EQ(m_manager->RemoveControl(m_edit), 1);
    m_made.erase(std::find(m_made.begin(), m_made.end(), m_edit));
  };
  // The edit is removed while its own call to TrackPopup is still running. From here on the checks
  // ask only the manager, the menu and the library, because Core() and Edit() would look up an id
  // that names no control.
  Send(plat::WM_RBUTTONUP, 0, InputPoint(3, 3));
  ASSERT_TRUE(m_menu.visible) << "the menu popped up";
  EXPECT_EQ(m_manager->GetControl(m_edit), nullptr);
  EXPECT_TRUE(m_library.HooksFor(m_menu.id).empty()) << "the ended edit left a hook on the menu";
}

// Two right clicks on a menu control made by the manager have to leave 3 items, where a refill
// without emptying would give 6. The labels are read back by index, so their order is checked as
// well.
TEST_F(EditInputTest, TheRealMenuGetsCopyPlastAndCutOnce) {
  const int menu = CreateControl(kMenuCtrlId, L"RealMenu", Control(m_root), {{L"Width", L"80"}, {L"Height", L"60"}});
  ASSERT_NE(menu, 0);
  ASSERT_NE(MakeEdit({{L"RightMenu", L"RealMenu"}, {L"UseDefaultMenu", L"1"}}), 0);
  for (int i = 0; i < 2; ++i) Send(plat::WM_RBUTTONUP, 0, InputPoint(3, 3));
  auto* real = dynamic_cast<IMenu*>(Control(menu));
  ASSERT_NE(real, nullptr);
  ASSERT_EQ(real->GetItemCount(), 3);
  const wchar_t* expected[] = {L"Copy", L"Plast", L"Cut"};
  for (unsigned i = 0; i < 3; ++i) {
    wchar_t text[16] = {};
    ASSERT_NE(real->GetItem(i), nullptr);
    real->GetItem(i)->GetText(text, 16);
    EXPECT_STREQ(text, expected[i]);
  }
}

// ---- Mouse ----

TEST_F(EditInputTest, ALeftPressPlacesTheCaretAndCapturesADragSelectsAndTheReleaseLetsGo) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abcdef"}}), 0);
  // Both points are taken before the press, in the text's coordinates. The origin is added at each
  // message instead, so it is the current one that counts.
  const POINT second = CaretPointOf(TextPosition{0, 2});
  const POINT fifth = CaretPointOf(TextPosition{0, 5});
  Send(plat::WM_LBUTTONDOWN, 1, InputPoint(second.x + Core()->GetOrigin().x, 2));
  EXPECT_EQ(Core()->GetCaretPosition().column, 2);
  EXPECT_EQ(Core()->IsSelecting(), 1);
  EXPECT_EQ(m_manager->GetCaptureControl(), m_edit);
  EXPECT_EQ(Core()->GetCaretElement()->IsShown(), 1);
  Send(plat::WM_MOUSEMOVE, 1, InputPoint(fifth.x + Core()->GetOrigin().x, 2));
  EXPECT_EQ(Selected(), L"cde");
  EXPECT_EQ(Core()->GetAnchor().column, 2);
  EXPECT_EQ(Core()->GetActiveEnd().column, 5);
  Send(plat::WM_LBUTTONUP, 0, InputPoint(fifth.x + Core()->GetOrigin().x, 2));
  EXPECT_EQ(Core()->IsSelecting(), 0);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  // The move goes to the left edge, far from column 5. If the release had not ended the selecting,
  // the selection would now change from "cde".
  Send(plat::WM_MOUSEMOVE, 0, InputPoint(0, 2));
  EXPECT_EQ(Selected(), L"cde") << "a move without the button selects nothing";
}

TEST_F(EditInputTest, ADoubleClickSelectsAllAndAWheelHidesTheCaret) {
  ASSERT_NE(MakeEdit({{L"Caption", L"word"}}), 0);
  Send(plat::WM_LBUTTONDBLCLK, 1, InputPoint(2, 2));
  EXPECT_EQ(Selected(), L"word");
  // Shown by hand so that the wheel has a visible caret to hide.
  Core()->GetCaretElement()->SetVisible(1);
  Send(plat::WM_MOUSEWHEEL, 0, InputPoint(2, 2));
  EXPECT_EQ(Core()->GetCaretElement()->IsShown(), 0);
}

// Clicking at two different places shows that neither moves the caret, which stays at 6 where the
// caption left it. The second press also comes while everything is selected already, and must not
// clear that.
TEST_F(EditInputTest, SelectAllWhenLBDSelectsEverythingWithoutMovingTheCaretPosition) {
  ASSERT_NE(MakeEdit({{L"SelectAllWhenLBD", L"1"}, {L"Caption", L"abcdef"}}), 0);
  for (int x : {1, 30}) {
    Send(plat::WM_LBUTTONDOWN, 1, InputPoint(x, 2));
    Send(plat::WM_LBUTTONUP, 0, InputPoint(x, 2));
    EXPECT_EQ(Selected(), L"abcdef") << x;
    EXPECT_EQ(Core()->GetCaretPosition().column, 6) << x;
  }
}

// ---- Caret placement while editing ----

TEST_F(EditInputTest, TypingPastTheBottomScrollsTheTextUpWithoutEmptySpaceBelow) {
  // The field is 50 high and the text grows to at least four rows, which is more than fits. The
  // origin's y then has to be negative, with the caret's lower edge at 50 or less and the end of
  // the text at 50 or more.
  ASSERT_NE(MakeEdit({{L"MultiLine", L"1"}, {L"Height", L"50"}}), 0);
  Type(L"1\r2\r3\r4");
  ASSERT_GE(Text()->GetLineCount(), 4);
  const int caretHeight = Core()->GetCaretElement()->GetHeight();
  const POINT origin = Core()->GetOrigin();
  const POINT caret = Core()->GetCaretPoint();
  EXPECT_LT(origin.y, 0) << "the text moved up";
  EXPECT_LE(caret.y + caretHeight, 50) << "the caret stays in view";
  EXPECT_GE(origin.y + Text()->GetHeight(), 50) << "no empty space below the text's end";
  Key(plat::VK_UP);
  Key(plat::VK_UP);
  Key(plat::VK_UP);
  EXPECT_GE(Core()->GetCaretPoint().y, 0) << "going up scrolls back down";
}

// With margins of 2 on the left and right the text may use x from 2 to 118. After three deletions
// the remaining 21 characters are still wider than that, so the right end of the text has to stand
// at exactly 118. The caret keeps a further kEditCaretRightGap away from that limit.
TEST_F(EditInputTest, InASingleLineBackspaceNearTheEndMovesTheTextBackRight) {
  ASSERT_NE(MakeEdit({{L"EditMargin", L"2,0,2,0"}}), 0);
  Edit()->SetText(L"0123456789abcdefghijklmn");
  ASSERT_LT(Core()->GetOrigin().x, 2) << "scrolled to the end";
  for (int i = 0; i < 3; ++i) Key(plat::VK_BACK);
  const int textWidth = Text()->GetWidth();
  EXPECT_EQ(Core()->GetOrigin().x + textWidth, kInputEditWidth - 2) << "no empty space after the text";
  EXPECT_LE(Core()->GetCaretPoint().x, kInputEditWidth - 2 - kEditCaretRightGap);
  Key(plat::VK_HOME);
  EXPECT_EQ(Core()->GetOrigin().x, 2) << "Home scrolls to the start";
  Key(plat::VK_END);
  EXPECT_LE(Core()->GetCaretPoint().x, kInputEditWidth - 2 - kEditCaretRightGap) << "never beyond W - right - 2";
}

// ---- Focus and input method ----

TEST_F(EditInputTest, APasswordEditDetachesTheInputContextWhileItHasTheFocus) {
  ASSERT_NE(MakeEdit({{L"Password", L"1"}}), 0);
  const HWND window = Window();
  ASSERT_NE(window, nullptr);
  // The window needs a context of its own first, or there would be nothing to detach on focus and
  // nothing to hand back afterwards.
  const HIMC context = plat::ImmCreateContext();
  plat::ImmAssociateContext(window, context);
  m_manager->SetFocusControl(m_edit);
  EXPECT_EQ(plat::ImmGetContext(window), nullptr);
  EXPECT_EQ(Core()->GetSavedInputContext(), context);
  EXPECT_EQ(Core()->GetCaretElement()->IsShown(), 1);
  m_manager->SetFocusControl(0);
  EXPECT_EQ(plat::ImmGetContext(window), context) << "given back on focus loss";
  EXPECT_EQ(Core()->GetSavedInputContext(), nullptr);
  EXPECT_EQ(Core()->GetCaretElement()->IsShown(), 0);
  // The context is taken off the window before it is destroyed, so that the window does not go on
  // naming a dead one.
  plat::ImmAssociateContext(window, nullptr);
  plat::ImmDestroyContext(context);
}

// The first focus comes before the manager has kept any context, so the edit attaches nothing, and
// losing the focus must then leave the window's context alone. UpdateInputMethod makes the manager
// keep it. Only the second focus attaches it and sets the flag, and only then does losing the
// focus detach it.
TEST_F(EditInputTest, WithTheSettingOnTheManagersKeptContextIsAttachedOnFocusAndDetachedAfter) {
  SwitchInputMethodSettingOn();
  ASSERT_NE(MakeEdit(), 0);
  const HWND window = Window();
  const HIMC context = plat::ImmCreateContext();
  plat::ImmAssociateContext(window, context);
  m_manager->SetFocusControl(m_edit);
  EXPECT_EQ(Core()->IsInputMethodAttached(), 0) << "the manager keeps nothing yet";
  m_manager->UpdateInputMethod(m_root);
  ASSERT_EQ(m_manager->GetSavedInputContext(m_edit), context) << "the manager keeps the window's context";
  m_manager->SetFocusControl(0);
  EXPECT_EQ(plat::ImmGetContext(window), context) << "nothing was attached, nothing is detached";
  m_manager->SetFocusControl(m_edit);
  EXPECT_EQ(plat::ImmGetContext(window), context);
  EXPECT_EQ(Core()->IsInputMethodAttached(), 1);
  m_manager->SetFocusControl(0);
  EXPECT_EQ(plat::ImmGetContext(window), nullptr) << "detached with the focus";
  EXPECT_EQ(Core()->IsInputMethodAttached(), 0);
  // Losing the focus has already taken the context off the window, so it can be destroyed without
  // detaching it first, unlike in the neighbouring tests.
  plat::ImmDestroyContext(context);
}

// Follows one context through three states: kept by the manager while the plain edit has the
// focus, detached and saved by the password edit, and attached again by the plain one. The focus
// is moved by id, whereas Core() reads m_edit, so m_edit is switched before each check on a core.
TEST_F(EditInputTest, FromAPasswordEditToAPlainOneThePlainOneAttachesTheKeptContext) {
  SwitchInputMethodSettingOn();
  ASSERT_NE(MakeEdit({}, L"Plain"), 0);
  const int plain = m_edit;
  ASSERT_NE(MakeEdit({{L"Password", L"1"}, {L"YOffset", L"40"}}, L"Secret"), 0);
  const int secret = m_edit;
  const HWND window = Window();
  const HIMC context = plat::ImmCreateContext();
  plat::ImmAssociateContext(window, context);
  // An input-method message while the plain edit has the focus: the manager keeps the context.
  m_manager->SetFocusControl(plain);
  m_manager->UpdateInputMethod(m_root);
  m_manager->SetFocusControl(secret);
  ASSERT_EQ(plat::ImmGetContext(window), nullptr);
  m_edit = secret;
  EXPECT_EQ(Core()->GetSavedInputContext(), context);
  // Another while the password edit has it: the window has no context now.
  m_manager->UpdateInputMethod(m_root);
  EXPECT_EQ(m_manager->GetSavedInputContext(secret), context) << "no 0 over the kept context";
  m_manager->SetFocusControl(plain);
  EXPECT_EQ(plat::ImmGetContext(window), context) << "the plain edit types through the context again";
  m_edit = plain;
  EXPECT_EQ(Core()->IsInputMethodAttached(), 1);
  m_manager->SetFocusControl(0);
  plat::ImmAssociateContext(window, nullptr);
  plat::ImmDestroyContext(context);
}

// With the same setting on, a plain edit leaves the window without a context after it loses the
// focus. A password edit must do the opposite and hand back the one it detached.
TEST_F(EditInputTest, WithTheSettingOnAPasswordEditGivesTheContextBackOnFocusLoss) {
  SwitchInputMethodSettingOn();
  ASSERT_NE(MakeEdit({{L"Password", L"1"}}), 0);
  const HWND window = Window();
  const HIMC context = plat::ImmCreateContext();
  plat::ImmAssociateContext(window, context);
  m_manager->SetFocusControl(m_edit);
  ASSERT_EQ(plat::ImmGetContext(window), nullptr);
  m_manager->SetFocusControl(0);
  EXPECT_EQ(plat::ImmGetContext(window), context) << "the window is not left without a context";
  plat::ImmAssociateContext(window, nullptr);
  plat::ImmDestroyContext(context);
}

TEST_F(EditInputTest, TheCompositionWindowStandsJustBelowTheCaret) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  const HWND window = Window();
  const HIMC context = plat::ImmCreateContext();
  plat::ImmAssociateContext(window, context);
  // Answers 0, so the message is not used up by the edit, although the edit has already set the
  // position of the composition window.
  EXPECT_EQ(Send(plat::WM_IME_STARTCOMPOSITION), 0);
  POINT point{};
  ASSERT_EQ(plat::headless::GetLastCompositionPoint(window, &point), 1);
  // The edit stands at (10, 5) in the root's window.
  EXPECT_EQ(point.x, 10 + Core()->GetCaretPoint().x);
  EXPECT_EQ(point.y, 5 + Core()->GetCaretPoint().y + Core()->GetCaretElement()->GetHeight());
  plat::ImmAssociateContext(window, nullptr);
  plat::ImmDestroyContext(context);
}

// ---- End to end ----

// A form restored through the UI library, typed into through injected input.
class EditFormTest : public EditInputTest {
 protected:
  // The component names and the layout are written to disk before the library is made. The name
  // list gives the number of each Type used in the layout, so a new control type in the form needs
  // an entry there too.
  void SetUp() override {
    EditInputTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Edit' ID='353'/>"
                  "<UIClass Name='Menu' ID='1053'/></UIComponentID>");
    // One font string is joined into the layout for each edit, which is why the raw text below is
    // broken off and taken up again around it. The offsets in that layout are repeated as plain
    // numbers in the tests' click points and must change with them.
    const std::string font = "-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed";
    WriteHostFile("config/layout/form.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page" ScriptFile="form.lua">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="300"/>
      <Property Name="Height" Value="180"/>
      <Property Name="Background" Value="COLOR:RGB:200,200,200;"/>
    </Properties>
    <Children>
      <UIObject Type="Edit" Name="Name">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="30"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="24"/>
          <Property Name="LogFont" Value=")xml" + font + R"xml("/>
          <Property Name="OnEditTextChange" Value="Form_OnChange"/>
        </Properties>
      </UIObject>
      <UIObject Type="Edit" Name="Numbers">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="70"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="60"/>
          <Property Name="MultiLine" Value="1"/>
          <Property Name="Number" Value="1"/>
          <Property Name="RightMenu" Value="FormMenu"/>
          <Property Name="UseDefaultMenu" Value="1"/>
          <Property Name="LogFont" Value=")xml" + font + R"xml("/>
          <Property Name="OnEditTextChange" Value="Numbers_OnChange"/>
        </Properties>
      </UIObject>
      <UIObject Type="Edit" Name="Secret">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="140"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="24"/>
          <Property Name="Password" Value="1"/>
          <Property Name="LogFont" Value=")xml" + font + R"xml("/>
        </Properties>
      </UIObject>
      <UIObject Type="Menu" Name="FormMenu">
        <Properties>
          <Property Name="XOffset" Value="230"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="60"/>
          <Property Name="Height" Value="60"/>
          <Property Name="EnableKey" Value="true"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
  }
  // The library may be missing if SetUp stopped early, so it is checked before it is released. It
  // goes before the base fixture's services.
  void TearDown() override {
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    EditInputTest::TearDown();
  }
  // Null when the control found under that name is not an edit, so tests assert on the result
  // before they use it.
  IEdit* FormEdit(const wchar_t* name) {
    return dynamic_cast<IEdit*>(m_lib->GetControl(m_lib->FindControlByName(name, 0)));
  }
  // Injects input at the platform level in screen coordinates, so the press finds its window and
  // control as a user's would. The messages are only queued by that, and pumping until idle makes
  // sure they are handled before the test looks at anything.
  void Click(POINT at, plat::headless::MouseButton button = plat::headless::MouseButton::Left) {
    plat::headless::InjectMouseMove(at);
    plat::headless::InjectMouseButton(button, true, at);
    plat::headless::InjectMouseButton(button, false, at);
    m_driver.pump_until_idle();
  }
  // Unlike KeyWith, Ctrl is really pressed and released here, so the field also receives the
  // messages of the modifier itself.
  void CtrlKey(UINT key) {
    m_driver.key_down(plat::VK_CONTROL);
    m_driver.key_press(key);
    m_driver.key_up(plat::VK_CONTROL);
    m_driver.pump_until_idle();
  }

  // A press at the right end of a field (its caret goes to the text's end), with time enough
  // before it that it is no double click.
  void PressAtTheEnd(int fieldTop) {
    // A press soon after the last one would count as a double click, which selects the whole text,
    // and the next typed character would then replace all of it.
    m_driver.advance(1000);
    m_driver.pump_until_idle();
    // The page stands at (100, 80) and its fields start 20 from its left edge. Adding 190 lands 10
    // short of the right edge of a 200 wide field, behind a short text, and 12 is half the height
    // of a 24 high field.
    Click(POINT{100 + 20 + 190, 80 + fieldTop + 12});
  }
  using Press = HeadlessDriver::Keystroke;

  Orvic::IUILib* m_lib = nullptr;
};

// Goes the whole way from a restored layout through injected clicks and keys to the script calls.
// "abc" and a Backspace give 4 changes in the first field. In the second, "1", "2", the line break
// and "3" also give 4, so Enter passes the digits filter and only the "x" is refused.
TEST_F(EditFormTest, ClicksAndKeysTypeIntoTheFormsFieldsAndCopyReachesTheClipboard) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"form.xml", 0), TRUE);
  IEdit* name = FormEdit(L"Name");
  IEdit* numbers = FormEdit(L"Numbers");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(numbers, nullptr);
  DefaultRecordingScriptHost().ClearRecords();

  // The press gives the field the focus and its window the keyboard.
  Click(POINT{100 + 20 + 5, 80 + 30 + 5});
  m_driver.type_text(L"abc");
  m_driver.key_press(plat::VK_BACK);
  m_driver.pump_until_idle();
  EXPECT_STREQ(name->GetText(), L"ab");
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Form_OnChange").size(), 4u)
      << "one per accepted character and one for Backspace";

  CtrlKey('A');
  CtrlKey('C');
  {
    TOrvicPtr<IClipboardText> clipboard;
    ASSERT_TRUE(clipboard);
    wchar_t text[8] = {};
    // At least 2 and not exactly 2, as the length may include the terminator.
    ASSERT_GE(clipboard->GetTextLength(), 2u);
    clipboard->GetText(text, 8);
    EXPECT_STREQ(text, L"ab");
  }

  // The numbers field takes digits only, over several lines.
  Click(POINT{100 + 20 + 5, 80 + 70 + 5});
  m_driver.type_text(L"1x2");
  m_driver.key_press(plat::VK_RETURN);
  m_driver.type_text(L"3");
  m_driver.pump_until_idle();
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Numbers_OnChange").size(), 4u) << "the x is refused";
  // Only the characters before the line break are compared, so the check does not depend on how
  // the break is stored.
  EXPECT_EQ(numbers->GetText()[0], L'1');
  EXPECT_EQ(numbers->GetText()[1], L'2');

  // Its right click fills the menu with the default items.
  Click(POINT{100 + 20 + 5, 80 + 70 + 5}, plat::headless::MouseButton::Right);
  auto* menu = dynamic_cast<IMenu*>(m_lib->GetControl(m_lib->FindControlByName(L"FormMenu", 0)));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetItemCount(), 3);
}

// The keys of a single-line field typed after a press at its end, as a user edits: caret keys,
// Shift selections, Delete and Backspace, and the Ctrl shortcuts with the clipboard and undo.
TEST_F(EditFormTest, KeysAfterAPressEditTheNameFieldAsAUserExpects) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"form.xml", 0), TRUE);
  IEdit* name = FormEdit(L"Name");
  ASSERT_NE(name, nullptr);
  using plat::VK_BACK, plat::VK_CONTROL, plat::VK_DELETE, plat::VK_END, plat::VK_HOME, plat::VK_LEFT, plat::VK_RIGHT,
      plat::VK_SHIFT;
  // A start text, the presses made on it with the caret at its end, and the text that must result.
  // A press names a modifier, a key and a text to type; {0, 0, L"X"} has neither modifier nor key
  // and just types "X".
  struct Case {
    const char* what;
    const wchar_t* start;
    std::vector<Press> presses;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"Left twice, then a character", L"abc", {{0, VK_LEFT}, {0, VK_LEFT}, {0, 0, L"X"}}, L"aXbc"},
      {"Home and End", L"abc", {{0, VK_HOME}, {0, 0, L"X"}, {0, VK_END}, {0, 0, L"Y"}}, L"XabcY"},
      {"Right at the end stays there", L"ab", {{0, VK_RIGHT}, {0, 0, L"c"}}, L"abc"},
      {"Shift+Right selects what typing replaces",
       L"abcd",
       {{0, VK_HOME}, {VK_SHIFT, VK_RIGHT}, {VK_SHIFT, VK_RIGHT}, {0, 0, L"Z"}},
       L"Zcd"},
      {"Shift+Left from the end", L"abcd", {{VK_SHIFT, VK_LEFT}, {0, 0, L"Z"}}, L"abcZ"},
      {"Shift+Left right after typing",
       L"",
       {{0, 0, L"abcd"}, {VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_LEFT}, {0, 0, L"Z"}},
       L"abZ"},
      {"Shift+Home selects to the start", L"abcd", {{VK_SHIFT, VK_HOME}, {0, 0, L"Z"}}, L"Z"},
      {"Delete after Home", L"abcd", {{0, VK_HOME}, {0, VK_DELETE}}, L"bcd"},
      {"Delete at the end removes nothing", L"abcd", {{0, VK_DELETE}}, L"abcd"},
      {"Shift+Delete removes the character before the caret", L"abcd", {{VK_SHIFT, VK_DELETE}}, L"abc"},
      {"Backspace over a selection", L"abcd", {{VK_SHIFT, VK_LEFT}, {VK_SHIFT, VK_LEFT}, {0, VK_BACK}}, L"ab"},
      {"Backspace at the start removes nothing", L"ab", {{0, VK_HOME}, {0, VK_BACK}}, L"ab"},
      {"Ctrl+A, then a character", L"abcd", {{VK_CONTROL, 'A'}, {0, 0, L"q"}}, L"q"},
      {"Ctrl+X, then Ctrl+V at the end",
       L"abcd",
       {{0, VK_HOME}, {VK_SHIFT, VK_RIGHT}, {VK_SHIFT, VK_RIGHT}, {VK_CONTROL, 'X'}, {0, VK_END}, {VK_CONTROL, 'V'}},
       L"cdab"},
      {"Ctrl+C, then Ctrl+V in place of the selection",
       L"ab",
       {{VK_CONTROL, 'A'}, {VK_CONTROL, 'C'}, {0, VK_END}, {VK_CONTROL, 'V'}},
       L"abab"},
      // Typing at the end arms the one-level undo; the deletion elsewhere then keeps the text.
      {"Ctrl+Z undoes a deletion", L"abc", {{0, 0, L"d"}, {0, VK_HOME}, {0, VK_DELETE}, {VK_CONTROL, 'Z'}}, L"abcd"},
      {"a second Ctrl+Z redoes it",
       L"abc",
       {{0, 0, L"d"}, {0, VK_HOME}, {0, VK_DELETE}, {VK_CONTROL, 'Z'}, {VK_CONTROL, 'Z'}},
       L"bcd"},
      {"a letter typed with Ctrl held is no text", L"ab", {{VK_CONTROL, 'Q'}}, L"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One field serves all cases, so each one has to undo the state of the last. SetText replaces
    // the text, and the press drops any selection, moves the caret to the end and gives the field
    // the focus.
    name->SetText(c.start);
    PressAtTheEnd(30);
    for (const Press& press : c.presses) m_driver.press(press);
    EXPECT_EQ(std::wstring(name->GetText()), c.shown);
  }
}

// A password field shows stars for what is typed, keeps the typed text, and neither copies it
// nor takes a paste; Backspace takes the last character away.
TEST_F(EditFormTest, APasswordFieldShowsStarsKeepsTheTypedTextAndGivesNothingToTheClipboard) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"form.xml", 0), TRUE);
  IEdit* secret = FormEdit(L"Secret");
  ASSERT_NE(secret, nullptr);
  // A marker that must still be there at the end. It also gives the later Ctrl+V something to
  // paste, so the refusal is real and not due to an empty clipboard.
  Clipboard()->SetText(L"clip");
  PressAtTheEnd(140);
  m_driver.press({0, 0, L"abc"});
  m_driver.press({0, plat::VK_BACK});
  // The stars alone cannot tell which characters were kept, so the bytes are compared too: "abc"
  // loses its "c", the first character here is refused and "d" goes in, which leaves "abd".
  m_driver.press({0, 0, L"\u00e9d"});  // a character beyond ASCII is refused
  EXPECT_EQ(std::wstring(secret->GetText()), L"***");
  ASSERT_EQ(secret->GetPasswordLength(), 6) << "three UTF-16 units";
  BYTE password[8] = {};
  secret->GetPassword(password, 8);
  // Each character takes two bytes with the low one first, so every second byte is 0. Both strings
  // are built with an explicit length of 6, as they would otherwise end at the first zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(password), 6), std::string("a\0b\0d\0", 6));
  m_driver.press({plat::VK_CONTROL, 'A'});
  m_driver.press({plat::VK_CONTROL, 'C'});
  m_driver.press({plat::VK_CONTROL, 'X'});
  m_driver.press({plat::VK_CONTROL, 'V'});
  EXPECT_EQ(ClipboardText(), L"clip") << "nothing copied or cut";
  EXPECT_EQ(std::wstring(secret->GetText()), L"***") << "nothing pasted or cut";
}

// The numbers field's context menu, opened by a right click and worked by the keys: Down goes
// to its first row, "Copy", and Enter picks it.
TEST_F(EditFormTest, TheContextMenuOpenedByARightClickPicksCopyWithDownAndEnter) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"form.xml", 0), TRUE);
  auto* menu = dynamic_cast<IMenu*>(m_lib->GetControl(m_lib->FindControlByName(L"FormMenu", 0)));
  ASSERT_NE(menu, nullptr);
  Clipboard()->SetText(L"clip");
  // The field is 60 high and still empty, so a press 12 below its top puts the caret at the only
  // place there is.
  PressAtTheEnd(70);
  m_driver.press({0, 0, L"12"});
  m_driver.press({plat::VK_CONTROL, 'A'});
  // The right click must leave the selection alone, since the Copy picked later has to find "12"
  // still selected.
  Click(POINT{100 + 20 + 5, 80 + 70 + 5}, plat::headless::MouseButton::Right);
  ASSERT_EQ(menu->GetItemCount(), 3);
  ASSERT_EQ(m_lib->GetFocusControl(), m_lib->FindControlByName(L"FormMenu", 0)) << "the shown menu takes the keys";
  // Down only moves to a row. The clipboard still holding "clip" shows that the copy waits for
  // Enter.
  m_driver.press({0, plat::VK_DOWN});
  EXPECT_EQ(ClipboardText(), L"clip") << "nothing picked yet";
  m_driver.press({0, plat::VK_RETURN});
  EXPECT_EQ(ClipboardText(), L"12");
  EXPECT_EQ(m_lib->GetControl(m_lib->FindControlByName(L"FormMenu", 0))->IsVisible(), 0) << "the picked menu closes";
}

}  // namespace
}  // namespace OrvicTest
