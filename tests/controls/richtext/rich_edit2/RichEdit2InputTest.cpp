// RichEdit2 edited from the keyboard: the messages it answers, caret keys with Shift, Home and
// End, Backspace, Delete, Tab and Enter with links and images as whole objects, typing within
// the limits, the clipboard and the input method's composition window. Characters are 10
// pixels wide and rows 25 pixels high.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RichEdit2Fixture.h"
#include "orvic/IClipboardText.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "scene/caret/CCaret.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextImageElement.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Drives a RichEdit2 with the window messages a keyboard causes and reads the text, caret,
// selection and scroll origin back from the control and its core. A caret index names the
// character the caret stands after, with -1 before the first, and a selection holds the first and
// last character, both included, with x at -1 for none. The helpers address the control made last,
// so a second MakeEdit within a test moves them to a fresh control. Modifier keys are not part of
// a message: they are held in the headless platform's key state, set before the key is sent and
// released after it.
class RichEdit2InputTest : public RichEdit2Fixture {
 protected:
  void TearDown() override {
    // The held keys live in the platform, not in the fixture object. An ASSERT that leaves a test
    // between its two Hold calls would otherwise leave Shift or Ctrl down for the next test.
    for (UINT key : {plat::VK_CONTROL, plat::VK_RCONTROL, plat::VK_LSHIFT, plat::VK_RSHIFT}) Hold(key, false);
    RichEdit2Fixture::TearDown();
  }
  static void Hold(UINT key, bool held) { plat::headless::SetKeyHeld(key, held); }
  // Sends the key-down message alone. No WM_CHAR follows as it would from a real message loop, so
  // a letter key sent here types nothing; text goes through Type.
  LRESULT Key(UINT key) { return Send(plat::WM_KEYDOWN, key); }
  void Keys(std::initializer_list<UINT> keys) {
    for (UINT key : keys) Key(key);
  }
  // Ctrl with a key.
  LRESULT CtrlKey(UINT key) {
    // The core looks at the key state while it handles the message, so Ctrl has to be down before
    // the key is sent and may be released only once the answer is in.
    Hold(plat::VK_CONTROL, true);
    const LRESULT result = Key(key);
    Hold(plat::VK_CONTROL, false);
    return result;
  }
  // One WM_CHAR for each wchar_t, with no key-down before it. Enter, Tab and Backspace do nothing
  // this way and need Key.
  void Type(const std::wstring& text) {
    for (wchar_t character : text) Send(plat::WM_CHAR, static_cast<WPARAM>(character));
  }
  CCaret* Caret() { return dynamic_cast<CCaret*>(Core()->GetCaretElement()); }
  static std::wstring ClipboardText() {
    TOrvicPtr<IClipboardText> clipboard;
    const std::uint32_t length = clipboard->GetTextLength();
    std::wstring text(length + 1, L'\0');
    if (length > 0) clipboard->GetText(text.data(), length + 1);
    // Cuts the string at its first null, so the spare place for the terminator does not count in
    // comparisons. An empty clipboard leaves the single null written above and gives an empty
    // string.
    text.resize(std::wcslen(text.c_str()));
    return text;
  }
  static void SetClipboardText(const wchar_t* text) {
    TOrvicPtr<IClipboardText> clipboard;
    clipboard->SetText(text);
  }
  // The caret before the first character (Ctrl+Home), then moved right count times.
  void CaretAt(int count) {
    // Starting from index -1, count steps over plain characters end at index count - 1: CaretAt(2)
    // in "abcd" stands after 'b', at index 1. A link that is not editable takes one step however
    // long it is. Shift must be up, or the steps would select.
    CtrlKey(plat::VK_HOME);
    for (int i = 0; i < count; ++i) Key(plat::VK_RIGHT);
  }
};

// "ab", the link "link" (characters 2..5), "cd" (6, 7).
constexpr const wchar_t* kRichEdit2KeyLinkLine = L"ab<a id=\"9\" name=\"home\">link</a>cd";

// ---- Messages ----

TEST_F(RichEdit2InputTest, MessagesAnswerAsTheControlHandlesThem) {
  struct Case {
    const wchar_t* multiLine;
    UINT message;
    WPARAM wParam;
    // What DispatchControlMessage returns, which is what Send passes on; the LRESULT it also fills
    // in is dropped by Send.
    LRESULT result;
  };
  const Case cases[] = {
      {L"true", plat::WM_KEYUP, plat::VK_RETURN, 1},   {L"true", plat::WM_KEYUP, plat::VK_UP, 1},
      {L"false", plat::WM_KEYUP, plat::VK_RETURN, 0},  {L"false", plat::WM_KEYUP, plat::VK_UP, 0},
      {L"false", plat::WM_KEYUP, plat::VK_DOWN, 0},    {L"false", plat::WM_KEYUP, 'A', 1},
      {L"true", plat::WM_KEYDOWN, plat::VK_ESCAPE, 0}, {L"true", plat::WM_KEYDOWN, plat::VK_F1, 0},
      {L"true", plat::WM_KEYDOWN, plat::VK_F12, 0},    {L"true", plat::WM_KEYDOWN, plat::VK_UP, 1},
      {L"false", plat::WM_KEYDOWN, plat::VK_UP, 0},    {L"false", plat::WM_KEYDOWN, plat::VK_DOWN, 0},
      {L"false", plat::WM_KEYDOWN, plat::VK_LEFT, 1},  {L"true", plat::WM_KEYDOWN, 'Q', 1},
      {L"true", plat::WM_INPUTLANGCHANGEREQUEST, 0, 1}, {L"true", plat::WM_MBUTTONDOWN, 0, 1},
      {L"true", plat::WM_IME_COMPOSITION, 0, 1},
  };
  // Each case gets its own control, so no key of an earlier case can influence the answer. Up and
  // Down are answered with 1 only in a multi-line box, while Left is answered in a single line
  // too.
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit({{L"MultiLine", c.multiLine}}), 0);
    EXPECT_EQ(Send(c.message, c.wParam), c.result) << c.message << " " << c.wParam << " multi-line " << c.multiLine;
  }
}

TEST_F(RichEdit2InputTest, FocusShowsAndHidesTheCaret) {
  ASSERT_NE(MakeEdit(), 0);
  EXPECT_EQ(Send(plat::WM_SETFOCUS), 1);
  EXPECT_NE(Caret()->IsShown(), 0);
  EXPECT_EQ(Send(plat::WM_KILLFOCUS), 1);
  EXPECT_EQ(Caret()->IsShown(), 0);
}

TEST_F(RichEdit2InputTest, CharactersReachTheTextUnlessTheyAreKeysOrCtrlIsDown) {
  ASSERT_NE(MakeEdit(), 0);
  // Windows delivers these four keys both as a key-down and as a character. The key-down does the
  // editing, so typing the character as well would make one press of Tab insert twice.
  for (WPARAM key : {0x08, 0x09, 0x0D, 0x1B}) EXPECT_EQ(Send(plat::WM_CHAR, key), 1);
  EXPECT_EQ(Edit()->GetTextLength(), 0) << "Backspace, Tab, Enter and Esc are not typed";
  EXPECT_EQ(Send(plat::WM_CHAR, 'a'), 1);
  // The generic and the right Ctrl code are separate entries in the key state, so each is held
  // alone to show that either one keeps the character out.
  for (UINT ctrl : {plat::VK_CONTROL, plat::VK_RCONTROL}) {
    Hold(ctrl, true);
    Send(plat::WM_CHAR, 'b');
    Hold(ctrl, false);
  }
  Send(plat::WM_CHAR, L'é');
  EXPECT_EQ(TextOf(), L"aé");
  EXPECT_EQ(Core()->GetCaretIndex(), 1);
}

TEST_F(RichEdit2InputTest, TheCompositionWindowStandsJustBelowTheCaret) {
  ASSERT_NE(MakeEdit({{L"XOffset", L"7"}, {L"YOffset", L"4"}}), 0);
  Edit()->AppendText(L"abc");
  const HWND window = Control(m_root)->GetHostWindow();
  ASSERT_NE(window, nullptr);
  const HIMC context = plat::ImmCreateContext();
  plat::ImmAssociateContext(window, context);
  POINT point{};
  // Sent before the start message on purpose: the point read next stays unset only as long as no
  // composition has started.
  EXPECT_EQ(Send(plat::WM_IME_COMPOSITION), 1);
  EXPECT_EQ(plat::headless::GetLastCompositionPoint(window, &point), 0) << "only the start of a composition places it";
  EXPECT_EQ(Send(plat::WM_IME_STARTCOMPOSITION), 1);
  ASSERT_EQ(plat::headless::GetLastCompositionPoint(window, &point), 1);
  // The composition point is in window coordinates and the caret point in the control's, so the
  // control's offset is added: 7 plus three characters of 10 pixels gives 37.
  EXPECT_EQ(point.x, 7 + 30) << "after the third character";
  EXPECT_EQ(point.y, 4 + Core()->GetCaretPoint().y + Caret()->GetHeight());
  EXPECT_EQ(plat::ImmGetContext(window), context) << "the context is released, not taken";
  // Detached first, so that the window does not keep a context that is about to be destroyed.
  plat::ImmAssociateContext(window, nullptr);
  plat::ImmDestroyContext(context);
}

// ---- Caret keys ----

TEST_F(RichEdit2InputTest, ShiftSelectsFromTheKeyboardAnchor) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendText(L"abcd");
  CaretAt(0);
  ASSERT_EQ(Core()->GetCaretIndex(), -1);
  Hold(plat::VK_LSHIFT, true);
  // The caret goes from -1 to 1 while the anchor stays at -1, which selects characters 0 and 1.
  // The Left that follows brings the caret to 0 and leaves only character 0 selected.
  Keys({plat::VK_RIGHT, plat::VK_RIGHT});
  EXPECT_EQ(Core()->GetSelection().x, 0);
  EXPECT_EQ(Core()->GetSelection().y, 1);
  Key(plat::VK_LEFT);
  EXPECT_EQ(Core()->GetSelection().x, 0);
  EXPECT_EQ(Core()->GetSelection().y, 0);
  Hold(plat::VK_LSHIFT, false);
  Key(plat::VK_RIGHT);
  EXPECT_EQ(Core()->GetSelection().x, -1) << "a plain move clears the selection";
  EXPECT_EQ(Core()->GetKeyboardAnchor(), 1);
  // The right Shift key selects too.
  Hold(plat::VK_RSHIFT, true);
  // The anchor followed the plain move to 1, so the selection begins at the next character, 2, and
  // runs to the row's last, 3.
  Key(plat::VK_END);
  EXPECT_EQ(Core()->GetSelection().x, 2);
  EXPECT_EQ(Core()->GetSelection().y, 3);
}

TEST_F(RichEdit2InputTest, LinksCountAsOneCharacterUnlessEditable) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(kRichEdit2KeyLinkLine);
  CaretAt(3);
  // The three steps go -1, 0, 1, 5: the last one jumps over characters 2 to 5.
  EXPECT_EQ(Core()->GetCaretIndex(), 5) << "Right from before the link goes after it";
  Key(plat::VK_LEFT);
  EXPECT_EQ(Core()->GetCaretIndex(), 1) << "Left from after the link goes before it";
  Key(plat::VK_LEFT);
  EXPECT_EQ(Core()->GetCaretIndex(), 0);

  ASSERT_NE(MakeEdit({{L"HyperLinkEditable", L"true"}}), 0);
  Edit()->AppendHtmlString(kRichEdit2KeyLinkLine);
  CaretAt(3);
  // With an editable link the same three steps go -1, 0, 1, 2 and end inside it, after the 'l'.
  EXPECT_EQ(Core()->GetCaretIndex(), 2);
}

TEST_F(RichEdit2InputTest, LeftAtTheStartAndRightAtTheEndStay) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendText(L"ab");
  Key(plat::VK_RIGHT);
  EXPECT_EQ(Core()->GetCaretIndex(), 1);
  CaretAt(0);
  Key(plat::VK_LEFT);
  EXPECT_EQ(Core()->GetCaretIndex(), -1);
  EXPECT_EQ(Core()->GetCaretPoint().x, 0);
}

TEST_F(RichEdit2InputTest, CtrlHomeAndCtrlEndScrollTheEndsIntoView) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendText(L"r0\nr1\nr2\nr3\nr4\nr5\nr6");
  ASSERT_EQ(Edit()->GetLineCount(), 7);
  // Seven rows of 25 pixels make 175 in a view of 100, so the content is shifted up by 75.
  ASSERT_EQ(Core()->GetOrigin().y, 100 - 7 * 25) << "the appended rows end at the view's bottom";
  CtrlKey(plat::VK_HOME);
  EXPECT_EQ(Core()->GetCaretIndex(), -1);
  EXPECT_EQ(Core()->GetOrigin().y, 0) << "row 0 at the top";
  EXPECT_EQ(Core()->GetCaretPoint().y, 0);
  // The caret row follows the caret: Down goes to row 1, not below where the caret was.
  Key(plat::VK_DOWN);
  EXPECT_EQ(Core()->GetCaretRow(), 1);
  CtrlKey(plat::VK_END);
  EXPECT_EQ(Core()->GetCaretIndex(), Edit()->GetTextLength() - 1);
  EXPECT_EQ(Core()->GetCaretRow(), 6);
  EXPECT_EQ(Core()->GetOrigin().y, 100 - 7 * 25);
  // Row 6 begins at 150 in the content; with the origin at -75 it shows at 75.
  EXPECT_EQ(Core()->GetCaretPoint().y, 100 - 25) << "the caret moved with the content";
  Key(plat::VK_UP);
  EXPECT_EQ(Core()->GetCaretRow(), 5);
}

TEST_F(RichEdit2InputTest, HomeAndEndGoToTheEndsOfTheCaretRow) {
  ASSERT_NE(MakeEdit(), 0);
  // 25 characters wrap after 20 at the 200-pixel width.
  Edit()->AppendText(L"abcdefghijklmnopqrstuvwxy");
  ASSERT_EQ(Edit()->GetLineCount(), 2);
  CaretAt(3);
  Key(plat::VK_END);
  EXPECT_EQ(Core()->GetCaretIndex(), 19) << "the row's last character";
  Key(plat::VK_HOME);
  EXPECT_EQ(Core()->GetCaretIndex(), -1);
  Key(plat::VK_DOWN);
  EXPECT_EQ(Core()->GetCaretRow(), 1);
  Key(plat::VK_HOME);
  // Index 19 stands both for the end of the first row and for the start of the second, since a
  // wrap adds no character. The index cannot tell the two apart; the caret's point does.
  EXPECT_EQ(Core()->GetCaretIndex(), 19) << "before the second row's first character";
  EXPECT_EQ(Core()->GetCaretPoint().x, 0);
  EXPECT_EQ(Core()->GetCaretPoint().y, 25) << "shown at the start of the second row";
  Key(plat::VK_END);
  EXPECT_EQ(Core()->GetCaretIndex(), 24);
}

TEST_F(RichEdit2InputTest, HomeDownAndUpToARowsStartTypeAtThatRowsStart) {
  // The line break opens the second row: at that row's start the caret stands after it.
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendText(L"abc\ndef");
  // The append leaves the caret at the end, after 'f'. The break is character 3, so the second
  // row's start is index 3 and the typed 'x' becomes character 4.
  Key(plat::VK_HOME);
  EXPECT_EQ(Core()->GetCaretIndex(), 3);
  EXPECT_EQ(Core()->GetCaretPoint().x, 0);
  EXPECT_EQ(Core()->GetCaretPoint().y, 25);
  Type(L"x");
  EXPECT_EQ(TextOf(), L"abc\nxdef");
  CaretAt(0);
  Key(plat::VK_DOWN);
  EXPECT_EQ(Core()->GetCaretRow(), 1);
  Type(L"y");
  EXPECT_EQ(TextOf(), L"abc\nyxdef");
  // The caret stands after 'y' at index 4. The first Left reaches the row's start at 3, the second
  // passes over the break to 2.
  Keys({plat::VK_LEFT, plat::VK_LEFT});
  EXPECT_EQ(Core()->GetCaretIndex(), 2) << "the end of the first row";
  EXPECT_EQ(Core()->GetCaretPoint().x, 30);
  Key(plat::VK_RIGHT);
  EXPECT_EQ(Core()->GetCaretIndex(), 3);
  EXPECT_EQ(Core()->GetCaretPoint().y, 25) << "the start of the second row";
}

TEST_F(RichEdit2InputTest, UpAndDownKeepTheColumn) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendText(L"abcd\nefgh\nijkl");
  CaretAt(2);
  ASSERT_EQ(Core()->GetCaretPoint().x, 20);
  Key(plat::VK_DOWN);
  EXPECT_EQ(Core()->GetCaretRow(), 1);
  // The first break is character 4, so 'e' is 5 and 'f' is 6; two characters of 10 pixels keep x
  // at 20.
  EXPECT_EQ(Core()->GetCaretIndex(), 6) << "after 'f'";
  EXPECT_EQ(Core()->GetCaretPoint().x, 20);
  Keys({plat::VK_DOWN, plat::VK_DOWN});
  EXPECT_EQ(Core()->GetCaretRow(), 2) << "the last row stays";
  // Three presses from row 2 are one more than there are rows above, so this also shows that Up
  // stays on the first row.
  Keys({plat::VK_UP, plat::VK_UP, plat::VK_UP});
  EXPECT_EQ(Core()->GetCaretRow(), 0);
  EXPECT_EQ(Core()->GetCaretIndex(), 1);
}

// ---- Deleting ----

TEST_F(RichEdit2InputTest, DeleteSelectsAnImageOrALinkFirstAndRemovesItSecond) {
  // Comes before the markup is appended, because the route it sets serves the image hosts created
  // from then on.
  UseRecordedPictures();
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(L"ab<img src=\"pic.png\" width=\"10\" height=\"12\" id=\"3\">cd");
  // The caret shows only with the focus. Without this the hidden caret checked below would prove
  // nothing.
  Send(plat::WM_SETFOCUS);
  // The caret is at index 1 and the image is character 2. Delete selects it and moves the caret
  // behind it, to 2; the second Delete removes it and the caret returns to 1.
  CaretAt(2);
  Key(plat::VK_DELETE);
  auto* image = First<RichTextImageElement>(kRichTextImage);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(Core()->GetSelectedObject(), image);
  EXPECT_EQ(image->IsSelected(), 1);
  EXPECT_EQ(Core()->GetSelection().x, 2);
  EXPECT_EQ(Core()->GetSelection().y, 2);
  EXPECT_EQ(Core()->GetCaretIndex(), 2);
  EXPECT_EQ(Caret()->IsShown(), 0) << "the caret is disabled";
  Key(plat::VK_DELETE);
  EXPECT_EQ(TextOf(), L"abcd");
  EXPECT_EQ(Edit()->GetElementCount(1), 0);
  EXPECT_EQ(Core()->GetSelectedObject(), nullptr);
  EXPECT_EQ(Core()->GetCaretIndex(), 1);
  EXPECT_NE(Caret()->IsShown(), 0);

  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(kRichEdit2KeyLinkLine);
  CaretAt(2);
  Key(plat::VK_DELETE);
  EXPECT_EQ(Core()->GetSelection().x, 2);
  EXPECT_EQ(Core()->GetSelection().y, 5) << "the whole link";
  EXPECT_EQ(TextOf(), L"ablinkcd");
  Key(plat::VK_DELETE);
  EXPECT_EQ(TextOf(), L"abcd");
  EXPECT_EQ(Edit()->GetElementCount(2), 0);
}

TEST_F(RichEdit2InputTest, BackspaceRemovesAWholeLinkOrTheCharacterBeforeTheCaret) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(kRichEdit2KeyLinkLine);
  CaretAt(3);
  ASSERT_EQ(Core()->GetCaretIndex(), 5);
  Key(plat::VK_BACK);
  EXPECT_EQ(TextOf(), L"abcd");
  EXPECT_EQ(Core()->GetCaretIndex(), 1) << "before where the link was";
  // With the link gone the caret stands after 'b', so a single character goes this time. Of the
  // two presses further down, the first removes 'a' and the second finds nothing before the caret.
  Key(plat::VK_BACK);
  EXPECT_EQ(TextOf(), L"acd");
  EXPECT_EQ(Core()->GetCaretIndex(), 0);
  Keys({plat::VK_BACK, plat::VK_BACK});
  EXPECT_EQ(TextOf(), L"cd") << "Backspace before the first character changes nothing";
  EXPECT_EQ(Core()->GetCaretIndex(), -1);
  CtrlKey(plat::VK_END);
  Key(plat::VK_DELETE);
  EXPECT_EQ(TextOf(), L"cd") << "Delete after the last character changes nothing";
}

TEST_F(RichEdit2InputTest, BackspaceAtAWrappedRowsStartRemovesTheCharacterJustBefore) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendText(L"abcdefghijklmnopqrstuvwxy");
  CtrlKey(plat::VK_END);
  Key(plat::VK_HOME);
  ASSERT_EQ(Core()->GetCaretIndex(), 19);
  ASSERT_EQ(Core()->GetCaretPoint().x, 0) << "shown at the second row's start";
  // The index decides what is removed, not where the caret is drawn: index 19 is 't', at the end
  // of the row above. No break stands between the rows that could be removed instead.
  Key(plat::VK_BACK);
  EXPECT_EQ(TextOf(), L"abcdefghijklmnopqrsuvwxy") << "'t', the character before the caret";
  EXPECT_EQ(Core()->GetCaretIndex(), 18);
}

TEST_F(RichEdit2InputTest, TabReplacesTheSelectionByOneSpace) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendText(L"abcd");
  CaretAt(0);
  Hold(plat::VK_LSHIFT, true);
  Keys({plat::VK_RIGHT, plat::VK_RIGHT});
  Hold(plat::VK_LSHIFT, false);
  // Characters 0 and 1 are selected. The space takes their place as character 0, and the caret
  // stands after it.
  EXPECT_EQ(Key(plat::VK_TAB), 1);
  EXPECT_EQ(TextOf(), L" cd");
  EXPECT_EQ(Core()->GetCaretIndex(), 0);
  EXPECT_EQ(Core()->GetSelection().x, -1);
}

// ---- Enter ----

TEST_F(RichEdit2InputTest, EnterBreaksTheLineWithinTheLimits) {
  struct Case {
    Properties properties;
    bool ctrl;
    LRESULT result;
    std::wstring text;
  };
  const Case cases[] = {
      {{}, false, 1, L"ab\ncd"},
      {{}, true, 1, L"abcd"},
      {{{L"MultiLine", L"false"}}, false, 0, L"abcd"},
      {{{L"MaxLineCount", L"1"}}, false, 0, L"abcd"},
      {{{L"MaxLineCount", L"2"}}, false, 1, L"ab\ncd"},
      {{{L"InputMaxCharacters", L"4"}}, false, 0, L"abcd"},
  };
  // The text already holds four characters, so with a limit of 4 the break would be a fifth and is
  // refused with 0. Ctrl+Enter also leaves the text alone but answers 1.
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit(c.properties), 0);
    Edit()->AppendText(L"abcd");
    CaretAt(2);
    const int row = Core()->GetCaretRow();
    if (c.ctrl) Hold(plat::VK_RCONTROL, true);
    EXPECT_EQ(Key(plat::VK_RETURN), c.result) << c.text;
    Hold(plat::VK_RCONTROL, false);
    EXPECT_EQ(TextOf(), c.text);
    // Four letters and a break make five characters. The break goes in after index 1 as character
    // 2, and the caret moves behind it into the next row.
    const bool broke = c.text.size() == 5;
    EXPECT_EQ(Core()->GetCaretIndex(), broke ? 2 : 1) << c.text;
    EXPECT_EQ(Core()->GetCaretRow(), broke ? row + 1 : row) << c.text;
    if (broke) {
      EXPECT_EQ(Core()->GetCaretPoint().x, 0) << "at the next row's start";
      EXPECT_EQ(Core()->GetCaretPoint().y, 25);
    }
  }
}

// ---- Typing ----

TEST_F(RichEdit2InputTest, TypingStopsAtTheCharacterAndLineLimits) {
  ASSERT_NE(MakeEdit({{L"InputMaxCharacters", L"1"}}), 0);
  Type(L"ab");
  EXPECT_EQ(TextOf(), L"a");
  ASSERT_NE(MakeEdit({{L"MaxLineCount", L"1"}}), 0);
  // Two rows are one more than the limit: a third character of the second row is refused.
  Type(L"abcdefghijklmnopqrstuvwx");
  EXPECT_EQ(Edit()->GetLineCount(), 1) << "the text element keeps its row limit";
}

TEST_F(RichEdit2InputTest, ATypedCharacterTakesTheControlsStyle) {
  ASSERT_NE(MakeEdit({{L"TextColor", L"0x0000FF"}, {L"SelectTextColor", L"0x00FF00"}}), 0);
  Type(L"a");
  auto* run = First<RichTextFontElement>(kRichTextFontRun);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->GetTextColor(), 0x0000FFu);
  EXPECT_EQ(run->GetHeight(), 25) << "the control's 20-pixel font";
}

TEST_F(RichEdit2InputTest, ASingleLineKeepsTheCaretInsideItsRightMargin) {
  ASSERT_NE(MakeEdit({{L"MultiLine", L"false"}, {L"EditMargin", L"0,0,10,0"}}), 0);
  Type(L"abcdefghijklmnopqrstuvwxyz");
  // The 26 characters are 260 pixels wide, more than the box. The content scrolls left until the
  // caret shows at 188, which is why the origin below is negative.
  EXPECT_EQ(Core()->GetCaretPoint().x, 200 - 10 - 2) << "two pixels inside the margin";
  EXPECT_LT(Core()->GetOrigin().x, 0);
  // Home brings the first character back; the caret moves with the content.
  Key(plat::VK_HOME);
  EXPECT_EQ(Core()->GetOrigin().x, 0);
  EXPECT_EQ(Core()->GetCaretPoint().x, 0);
  Key(plat::VK_END);
  EXPECT_EQ(Core()->GetCaretPoint().x, 200 - 10 - 2);
}

TEST_F(RichEdit2InputTest, AutoBottomKeepsTheTypingRowAtTheBottom) {
  ASSERT_NE(MakeEdit(), 0);
  // Four rows of 25 pixels fill the view exactly, so nothing is scrolled yet. Enter opens a fifth,
  // and the content moves up by 25 to show it.
  Edit()->AppendText(L"1\n2\n3\n4");
  ASSERT_EQ(Core()->GetOrigin().y, 0);
  Key(plat::VK_RETURN);
  Type(L"x");
  EXPECT_EQ(Core()->GetCaretRow(), 4);
  EXPECT_EQ(Core()->GetOrigin().y, 100 - 5 * 25);
  EXPECT_EQ(Core()->GetCaretPoint().y, 100 - 25);

  ASSERT_NE(MakeEdit({{L"AutoBottom", L"false"}}), 0);
  Edit()->AppendText(L"1\n2\n3\n4\n5");
  Type(L"x");
  // Five rows are 125 pixels high, yet the origin stays at 0 and the typing row lies below the
  // view.
  EXPECT_EQ(Core()->GetOrigin().y, 0);
}

// ---- Clipboard ----

TEST_F(RichEdit2InputTest, CopyAndCutNeedASelection) {
  UseRecordedPictures();
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(L"abcd<img src=\"pic.png\" width=\"10\" height=\"12\">");
  SetClipboardText(L"kept");
  // Two refusals are told apart: -1 when nothing is selected at all, and 0 further down, when the
  // core still holds an object whose element is no longer selected.
  EXPECT_EQ(Core()->Copy(), -1);
  EXPECT_EQ(Core()->Cut(), -1);
  EXPECT_EQ(ClipboardText(), L"kept");
  CaretAt(4);
  Key(plat::VK_DELETE);
  ASSERT_NE(Core()->GetSelectedObject(), nullptr);
  // Clears the mark on the element itself, behind the core's back, so that the core still points
  // to the image as its selected object.
  First<RichTextImageElement>(kRichTextImage)->SetSelected(0);
  EXPECT_EQ(Core()->Copy(), 0) << "the image is no longer selected";
  EXPECT_EQ(Core()->Cut(), 0);
  // Four letters and the image, which counts as one character; the refused Cut removed nothing.
  EXPECT_EQ(Edit()->GetTextLength(), 5);

  CaretAt(1);
  Hold(plat::VK_LSHIFT, true);
  Keys({plat::VK_RIGHT, plat::VK_RIGHT});
  Hold(plat::VK_LSHIFT, false);
  // Lower and upper case letters are used in turn across the clipboard tests, as the shortcuts
  // take both.
  EXPECT_EQ(CtrlKey('c'), 1);
  EXPECT_EQ(ClipboardText(), L"bc");
  EXPECT_EQ(CtrlKey('X'), 1);
  EXPECT_EQ(ClipboardText(), L"bc");
  EXPECT_EQ(Edit()->GetTextLength(), 3);
  EXPECT_EQ(Core()->GetCaretIndex(), 0);
  EXPECT_EQ(Core()->GetSelection().x, -1);
}

TEST_F(RichEdit2InputTest, PastedTextStaysTextWithinTheLimit) {
  struct Case {
    Properties properties;
    const wchar_t* clipboard;
    std::wstring text;
  };
  const Case cases[] = {
      {{}, L"<b>", L"xy<b>"},
      {{}, L"a\r\nb", L"xya\nb"},
      {{{L"MultiLine", L"false"}}, L"a\nb", L"xya"},
      {{{L"InputMaxCharacters", L"5"}}, L"defgh", L"xydef"},
      {{{L"InputMaxCharacters", L"2"}}, L"defgh", L"xy"},
      // Pasted text is never read as markup: entities stay as written, a tab becomes a space.
      {{}, L"&lt;", L"xy&lt;"},
      {{}, L"a &lt; b &gt;&quot;&blank;&equal;&amp;", L"xya &lt; b &gt;&quot;&blank;&equal;&amp;"},
      {{}, L"&&lt;\n&x", L"xy&&lt;\n&x"},
      {{}, L"a\tb", L"xya b"},
      {{{L"MultiLine", L"false"}}, L"&gt;\n&lt;", L"xy&gt;"},
      {{}, L"", L"xy"},
  };
  // Each paste lands after "xy", so a limit of 5 leaves room for "def" and a limit of 2 for
  // nothing. Ctrl+V answers 1 even when no text goes in. In a single line the paste ends at the
  // first break, while a multi-line box turns CR LF into one break.
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit(c.properties), 0);
    Edit()->AppendText(L"xy");
    SetClipboardText(c.clipboard);
    EXPECT_EQ(CtrlKey('V'), 1);
    EXPECT_EQ(TextOf(), c.text) << c.clipboard;
  }
  // A paste replaces the selection.
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendText(L"abcd");
  SetClipboardText(L"Z");
  // Select all leaves the caret in front, at -1. The pasted 'Z' replaces the four characters, and
  // the caret ends after it at 0.
  CtrlKey('A');
  CtrlKey('v');
  EXPECT_EQ(TextOf(), L"Z");
  EXPECT_EQ(Core()->GetCaretIndex(), 0);
}

TEST_F(RichEdit2InputTest, CtrlASelectsEverythingWithTheCaretInFront) {
  ASSERT_NE(MakeEdit(), 0);
  EXPECT_EQ(CtrlKey('a'), 1);
  EXPECT_EQ(Core()->GetSelection().x, -1) << "nothing to select";
  Edit()->AppendText(L"r0\nr1\nr2\nr3\nr4\nr5\nr6");
  EXPECT_EQ(CtrlKey('A'), 1);
  EXPECT_EQ(Core()->GetSelection().x, 0);
  EXPECT_EQ(Core()->GetSelection().y, Edit()->GetTextLength() - 1);
  EXPECT_EQ(Core()->GetCaretIndex(), -1);
  // The append had scrolled the content to -75. Putting the caret in front brings the first row
  // back into view.
  EXPECT_EQ(Core()->GetOrigin().y, 0);
  EXPECT_EQ(Key('A'), 1) << "without Ctrl a letter key does nothing";
  EXPECT_EQ(Core()->GetSelection().x, 0);
}

}  // namespace
}  // namespace OrvicTest
