// The rich edit and the mouse and keyboard: the creation, focus, cursor and key messages, link
// clicks, presses, double and right clicks with the targets they open (web and mail addresses
// only), hovered links with their tips and cursors, and the mouse selection with its caret,
// copying and the selection's indexes.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FakeControl.h"
#include "RichEditFixture.h"
#include "orvic/IClipboardText.h"
#include "orvic/ICursorFactory.h"
#include "orvic/ITooltipControl.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "scene/caret/CCaret.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The default tooltip as the rich edit drives it: the texts, places and raises it is given.
class RichEditTipDouble final : public TFakeControl<ITooltipControl> {
 public:
  RichEditTipDouble() : TFakeControl<ITooltipControl>(415) {}
  void SetTip(int, const wchar_t*, int, const wchar_t*) override {}
  void RemoveTip(int) override {}
  void RemoveAllTips() override {}
  void RelayMessage(int, IPropertySet*) override {}
  // Records the place as text so a test can compare exact coordinates, and sets the inherited
  // visible flag. Nothing in this class clears that flag, so a check that the tip is gone depends
  // on the base's handling.
  BOOL ShowAt(POINT point) override {
    calls.push_back("ShowAt(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")");
    visible = true;
    return 1;
  }
  // Each call adds an entry, even when the text repeats, so texts.size() tells how often the edit
  // set a text. A null pointer is kept as an empty string.
  void SetText(const wchar_t* text) override { texts.emplace_back(text != nullptr ? text : L""); }
  int SetDelayTime(int milliseconds) override { return milliseconds; }
  int SetShowTime(int milliseconds) override { return milliseconds; }
  void HideAfter(int) override {}
  int GetShownTime() override { return 0; }
  void AppendText(const wchar_t*) override {}
  void ClearText() override {}
  BOOL EscapeText(const wchar_t*, wchar_t*, int) override { return 0; }
  int ShowTipNow(int) override { return 0; }
  // Answers from the recorded texts. ClearText leaves those alone, so the answer stays 0 after the
  // first SetText.
  BOOL IsEmpty() override { return texts.empty() ? 1 : 0; }
  void BringToTop() override { calls.emplace_back("BringToTop"); }

  std::vector<std::wstring> texts;
};

// "ab" + link 7 "cd" (with a target) + "ef": at 10 pixels a character the link's items cover
// x 20..40 of the first line.
constexpr const wchar_t* kRichEditClickMarkup = L"ab<a id=\"7\" href=\"https://example.org/\">cd</a>ef";

// Tests send mouse and key messages straight to a control by its id, then read the results from
// four places: the event log, the recorded script calls, the headless platform's opened links and
// the clipboard. These logs add up until cleared, so a test that counts in several rounds has to
// clear them between rounds.
class RichEditInputTest : public RichEditFixture {
 protected:
  // The base goes first because it makes the root window that the edits need. The opened links and
  // the logger are shared state outside the fixture, so they are emptied before each test.
  void SetUp() override {
    RichEditFixture::SetUp();
    m_clipboard.emplace();
    plat::headless::ClearOpenedLinks();
    DefaultSharedServices().DefaultLogger().Clear();
  }
  // The tooltip and the clipboard are let go while the manager and the services still stand, so
  // the base's TearDown comes last.
  void TearDown() override {
    m_manager->SetDefaultToolTip(nullptr);
    m_clipboard.reset();
    // A held key is platform state and not part of the fixture. Releasing both here also covers a
    // test that stopped early at a failed ASSERT while Ctrl was down.
    for (UINT key : {plat::VK_CONTROL, plat::VK_RCONTROL}) plat::headless::SetKeyHeld(key, false);
    plat::headless::ClearOpenedLinks();
    RichEditFixture::TearDown();
  }
  // A rich edit holding markup whose link events are heard and bound to scripts.
  int MakeLinkEdit(const wchar_t* markup, const Properties& more = {}) {
    const int edit = MakeEdit(more);
    Edit(edit)->PushBackHtmlString(markup);
    // All edits report to the same m_events, so with two edits in a test the count covers both. An
    // edit expected to stay silent shows up as a count that is too high.
    Listen(edit, {kEventREClickHyperLink, kEventREDBClickHyperLink, kEventRERClickHyperLink, kEventRELinkLButtonDown,
                  kEventRELinkRButtonDown});
    const std::pair<int, const wchar_t*> scripts[] = {
        {kHandlerREClickHyperLink, L"Click"}, {kHandlerREDBClickHyperLink, L"DoubleClick"},
        {kHandlerRERClickHyperLink, L"RightClick"}, {kHandlerRELinkLButtonDown, L"LinkDown"},
        {kHandlerRELinkRButtonDown, L"LinkRightDown"}};
    // The names bound here are the ones that Calls() and GetCallsTo() look up. Hearing an event
    // and calling its script are separate results, which is why tests check both.
    for (const auto& [handler, name] : scripts) EXPECT_EQ(Control(edit)->SetScriptFunction(handler, name), 1);
    return edit;
  }
  // Press and release share one point on purpose: a release even one pixel away does not count as
  // a click.
  void Click(int edit, int x, int y) {
    Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, x, y);
    Send(edit, plat::WM_LBUTTONUP, 0, x, y);
  }
  std::wstring ClipboardText() {
    TOrvicPtr<IClipboardText>& clipboard = *m_clipboard;
    const std::uint32_t length = clipboard->GetTextLength();
    // One extra character leaves room for the terminator. Cutting at the first zero afterwards
    // drops it, and an empty clipboard gives an empty string without calling GetText.
    std::wstring text(length + 1, L'\0');
    if (length > 0) clipboard->GetText(text.data(), length + 1);
    text.resize(std::wcslen(text.c_str()));
    return text;
  }
  // Null if the caret element is not a CCaret. The tests use the result without checking it.
  CCaret* Caret(int edit) { return dynamic_cast<CCaret*>(Core(edit)->GetCaretElement()); }
  // The key of the link whose first item stands at the column of line 0.
  int KeyAt(int edit, int column) {
    auto* item = static_cast<TextLinkCharItem*>(ItemAt(edit, 0, column));
    // The kind is tested before linkNumber is read, because only a link character item has that
    // field. The number is what GetHoverLink is compared with, and it is not the id written in the
    // markup. A missing item or plain text gives -1.
    return item != nullptr && item->kind == kTextItemLinkChar ? static_cast<int>(item->linkNumber) : -1;
  }
  // Counts the calls since the records were last cleared, whichever control made them.
  static std::size_t Calls(const char* function) { return DefaultRecordingScriptHost().GetCallsTo(function).size(); }

  // Optional so that the clipboard can be created after the base's SetUp and released before its
  // TearDown. A plain member would live past both.
  std::optional<TOrvicPtr<IClipboardText>> m_clipboard;
  // Outlives the test's body: the manager lets it go in TearDown.
  RichEditTipDouble m_tip;
};

// ---- Messages ----

TEST_F(RichEditInputTest, CreationAnnouncesAutoScrollScreenToTheHooksUnlessTheControlSizesItself) {
  // Both edits are listened to, but one event is expected in total, so the self-sizing edit must
  // stay silent. The value 0 is the "false" set here; an event without the value would leave -1.
  const int plain = MakeEdit({{L"AutoScrollScreen", L"false"}});
  const int sized = MakeEdit({{L"AutoSize", L"true"}});
  Listen(plain, {kEventREAutoScrollScreen});
  Listen(sized, {kEventREAutoScrollScreen});
  EXPECT_EQ(Send(plain, plat::WM_CREATE), 0);
  EXPECT_EQ(Send(sized, plat::WM_CREATE), 0);
  const auto heard = m_events.Of(kEventREAutoScrollScreen);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].autoScroll, 0);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty()) << "a hook-only event";
}

TEST_F(RichEditInputTest, FocusShowsAndHidesTheCaretOnlyWhenSelectingIsEnabled) {
  const int selecting = MakeEdit({{L"SelectEnable", L"true"}});
  const int plain = MakeEdit();
  Send(selecting, plat::WM_SETFOCUS);
  Send(plain, plat::WM_SETFOCUS);
  EXPECT_EQ(Caret(selecting)->IsShown(), 1);
  EXPECT_EQ(Caret(plain)->IsShown(), 0);
  Send(selecting, plat::WM_KILLFOCUS);
  EXPECT_EQ(Caret(selecting)->IsShown(), 0);
}

TEST_F(RichEditInputTest, TheCursorMessageAppliesThePendingCursorAndAnswersWhetherOneWasApplied) {
  const int edit = MakeLinkEdit(kRichEditClickMarkup);
  EXPECT_EQ(Send(edit, plat::WM_SETCURSOR), 0) << "no cursor asked for yet";
  // x 25 lies on "c" (20..30), so the hand becomes pending and the next cursor message answers 1.
  // At x 5 the pointer is on "a", where this edit asks for no cursor, and the answer returns to 0.
  Send(edit, plat::WM_MOUSEMOVE, 0, 25, 10);
  EXPECT_EQ(Core(edit)->GetCursorId(), kCursorHand);
  EXPECT_EQ(Send(edit, plat::WM_SETCURSOR), 1);
  Send(edit, plat::WM_MOUSEMOVE, 0, 5, 10);
  EXPECT_EQ(Core(edit)->GetCursorId(), 0) << "text without SelectEnable";
  EXPECT_EQ(Send(edit, plat::WM_SETCURSOR), 0);
}

TEST_F(RichEditInputTest, CtrlCCopiesTheSelectionAndEveryKeyIsTaken) {
  const int edit = MakeEdit({{L"SelectEnable", L"true"}});
  Edit(edit)->PushBackText(L"hello world");
  ASSERT_TRUE(*m_clipboard);
  (*m_clipboard)->SetText(L"kept");
  // Ctrl+C with an empty selection must not overwrite the clipboard, so a known text is put there
  // first. The key still counts as handled.
  plat::headless::SetKeyHeld(plat::VK_CONTROL, true);
  EXPECT_EQ(Send(edit, plat::WM_KEYDOWN, 'C'), 1);
  EXPECT_EQ(ClipboardText(), L"kept") << "nothing selected: the clipboard stays";
  plat::headless::SetKeyHeld(plat::VK_CONTROL, false);
  // "hello" is x 0..50.
  Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 1, 10);
  // x 49 is in the right half of "o" (40..50), so the selection's end rounds to 50, after five
  // characters. The press at x 1 rounds down to 0.
  Send(edit, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 49, 10);
  Send(edit, plat::WM_LBUTTONUP, 0, 49, 10);
  EXPECT_EQ(Send(edit, plat::WM_KEYDOWN, 'C'), 1) << "without Ctrl: taken, nothing copied";
  EXPECT_EQ(ClipboardText(), L"kept");
  // Only the right Ctrl is held now and the letter is lower case, so copying must work with either
  // Ctrl key and either case.
  plat::headless::SetKeyHeld(plat::VK_RCONTROL, true);
  EXPECT_EQ(Send(edit, plat::WM_KEYDOWN, 'c'), 1);
  EXPECT_EQ(ClipboardText(), L"hello");
}

// ---- Links ----

struct RichEditLinkPointCase {
  int x;
  int y;
  bool onLink;
  const char* what;
};

TEST_F(RichEditInputTest, AClickFiresOnlyOnTheLinksItemsAndOpensTheTarget) {
  // The points at 39 and 19 separate hitting an item from finding the nearest caret place. x 19 is
  // nearest to the gap at 20 where the link begins, yet it lies on "b" and must not click. x 39 is
  // nearest to the link's end, yet it lies on "d" and must.
  const int edit = MakeLinkEdit(kRichEditClickMarkup);
  const RichEditLinkPointCase cases[] = {
      {20, 10, true, "the link's first pixel"},
      {39, 10, true, "the right half of its last character"},
      {40, 10, false, "the character after it"},
      {19, 10, false, "the right half of the character before it"},
      {25, 60, false, "below the content"},
      {25, -4, false, "above the control"},
      {150, 10, false, "beyond the line's end"},
  };
  for (const RichEditLinkPointCase& c : cases) {
    // The cases share one edit, so events, script calls and opened links are cleared each time;
    // otherwise a miss would still see the hits before it.
    m_events.heard.clear();
    DefaultRecordingScriptHost().ClearRecords();
    plat::headless::ClearOpenedLinks();
    Click(edit, c.x, c.y);
    const auto clicks = m_events.Of(kEventREClickHyperLink);
    ASSERT_EQ(clicks.size(), c.onLink ? 1u : 0u) << c.what;
    EXPECT_EQ(plat::headless::GetOpenedLinks().size(), c.onLink ? 1u : 0u) << c.what;
    if (!c.onLink) continue;
    EXPECT_EQ(clicks[0].linkId, 7u);
    // The range counts characters of the text and leaves out its end: "ab" is 0 and 1, "cd" is 2
    // and 3, so the link runs from 2 to 4.
    EXPECT_EQ(clicks[0].start, 2);
    EXPECT_EQ(clicks[0].end, 4);
    EXPECT_EQ(plat::headless::GetOpenedLinks()[0], L"https://example.org/");
    const auto calls = DefaultRecordingScriptHost().GetCallsTo("Click");
    ASSERT_EQ(calls.size(), 1u);
    // Five arguments are passed. The last four are the control's id, the link's id from the markup
    // and the two ends of its range.
    EXPECT_EQ(calls[0].signature, "oiiii");
    EXPECT_EQ(calls[0].args[1].integer, edit);
    EXPECT_EQ(calls[0].args[2].integer, 7);
    EXPECT_EQ(calls[0].args[3].integer, 2);
    EXPECT_EQ(calls[0].args[4].integer, 4);
  }
}

TEST_F(RichEditInputTest, AReleaseAwayFromThePressOrWithoutAPressIsNoClick) {
  const int edit = MakeLinkEdit(kRichEditClickMarkup);
  // The release at 26 is one pixel off and uses up the press. The following release at 25 is on
  // the press point but has no press left to match.
  Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 25, 10);
  Send(edit, plat::WM_LBUTTONUP, 0, 26, 10);
  Send(edit, plat::WM_LBUTTONUP, 0, 25, 10);
  EXPECT_TRUE(m_events.Of(kEventREClickHyperLink).empty());
  EXPECT_TRUE(plat::headless::GetOpenedLinks().empty());
  // A double click on a link: one click, one double click, and the target opens once.
  Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 25, 10);
  Send(edit, plat::WM_LBUTTONUP, 0, 25, 10);
  // The system sends a double click as press, release, double click, release. The last release
  // must not count as another click, or the target would open twice.
  Send(edit, plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, 25, 10);
  Send(edit, plat::WM_LBUTTONUP, 0, 25, 10);
  EXPECT_EQ(m_events.Of(kEventREClickHyperLink).size(), 1u);
  const auto doubles = m_events.Of(kEventREDBClickHyperLink);
  ASSERT_EQ(doubles.size(), 1u);
  EXPECT_EQ(doubles[0].linkId, 7u);
  EXPECT_EQ(doubles[0].start, 2);
  EXPECT_EQ(Calls("DoubleClick"), 1u);
  EXPECT_EQ(plat::headless::GetOpenedLinks().size(), 1u);
}

TEST_F(RichEditInputTest, OnlyWebAndMailTargetsAreOpenedAndTheOthersAreLogged) {
  struct Case {
    const wchar_t* target;
    bool opened;
  } cases[] = {
      {L"http://example.org/a", true},   {L"HTTPS://example.org/", true},     {L"MailTo:someone@example.org", true},
      {L"report.htm", false},            {L"file:///etc/passwd", false},      {L"/usr/bin/xterm", false},
      {L"javascript:alert(1)", false},   {L"httpx://example.org/", false},
  };
  // The link text "go" covers x 0..20, so the click at 5 always lands on it. The edits pile up at
  // the same place in the root, which does no harm because Send addresses a control by id. "httpx"
  // shows that the whole scheme is compared and not just its beginning.
  for (const Case& c : cases) {
    const std::wstring markup = std::wstring(L"<a id=\"3\" href=\"") + c.target + L"\">go</a>";
    const int edit = MakeLinkEdit(markup.c_str());
    plat::headless::ClearOpenedLinks();
    DefaultSharedServices().DefaultLogger().Clear();
    m_events.heard.clear();
    Click(edit, 5, 10);
    EXPECT_EQ(m_events.Of(kEventREClickHyperLink).size(), 1u) << "the click fires either way";
    const auto opened = plat::headless::GetOpenedLinks();
    if (c.opened) {
      ASSERT_EQ(opened.size(), 1u) << c.target;
      EXPECT_EQ(opened[0], c.target);
      EXPECT_EQ(DefaultSharedServices().DefaultLogger().GetLineCount(), 0u);
    } else {
      EXPECT_TRUE(opened.empty()) << c.target;
      EXPECT_TRUE(DefaultSharedServices().DefaultLogger().Contains(c.target, 0)) << c.target;
    }
  }
  // A link without a target opens nothing and logs nothing; text is no link at all.
  const int bare = MakeLinkEdit(L"<a id=\"4\">go</a>x");
  plat::headless::ClearOpenedLinks();
  DefaultSharedServices().DefaultLogger().Clear();
  m_events.heard.clear();
  Click(bare, 5, 10);
  // x 25 is on the "x" after the link (20..30), so two clicks give one event.
  Click(bare, 25, 10);
  EXPECT_EQ(m_events.Of(kEventREClickHyperLink).size(), 1u);
  EXPECT_TRUE(plat::headless::GetOpenedLinks().empty());
  EXPECT_EQ(DefaultSharedServices().DefaultLogger().GetLineCount(), 0u);
}

TEST_F(RichEditInputTest, APressOnALinkFiresItsEventOnlyWithSelectingEnabled) {
  const int plain = MakeLinkEdit(kRichEditClickMarkup);
  const int selecting = MakeLinkEdit(kRichEditClickMarkup, {{L"SelectEnable", L"true"}});
  // This click comes before the selecting edit is touched, so the empty press log can be put down
  // to SelectEnable being off.
  Click(plain, 25, 10);
  EXPECT_TRUE(m_events.Of(kEventRELinkLButtonDown).empty());
  EXPECT_EQ(m_events.Of(kEventREClickHyperLink).size(), 1u) << "the click still fires";
  Click(selecting, 25, 10);
  const auto presses = m_events.Of(kEventRELinkLButtonDown);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].linkId, 7u);
  EXPECT_EQ(presses[0].end, 4);
  EXPECT_EQ(Calls("LinkDown"), 1u);
  EXPECT_EQ(Caret(selecting)->IsShown(), 0) << "a press on a link places no caret";
  Send(selecting, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 5, 10);
  EXPECT_EQ(m_events.Of(kEventRELinkLButtonDown).size(), 1u) << "text is no link";
  EXPECT_EQ(Caret(selecting)->IsShown(), 1);
}

TEST_F(RichEditInputTest, ARightClickReportsThePointAndWhereTheLinkStandsInTheControl) {
  // The link stands on the second line after "z": its first item's left is 10.
  const int edit = MakeLinkEdit(L"top<br>z<a id=\"9\">link</a>");
  const int lineOne = Lines(edit)->GetLineHeight(0);
  const POINT offset{0, 5};
  Edit(edit)->SetScrollOffset(&offset);
  const int y = Lines(edit)->GetLinesHeight(1) + 3 - offset.y;
  Send(edit, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, 15, y);
  Send(edit, plat::WM_RBUTTONUP, 0, 16, y);
  ASSERT_EQ(m_events.Of(kEventRELinkRButtonDown).size(), 1u);
  EXPECT_EQ(Calls("LinkRightDown"), 1u);
  EXPECT_TRUE(m_events.Of(kEventRERClickHyperLink).empty()) << "released a pixel away";
  Send(edit, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, 15, y);
  Send(edit, plat::WM_RBUTTONUP, 0, 15, y);
  const auto clicks = m_events.Of(kEventRERClickHyperLink);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].linkId, 9u);
  // The line break takes no index here: "top" is 0 to 2, "z" is 3 and "link" is 4 to 7, giving 4
  // and 8.
  EXPECT_EQ(clicks[0].start, 4);
  EXPECT_EQ(clicks[0].end, 8);
  EXPECT_EQ(clicks[0].point.x, 15);
  EXPECT_EQ(clicks[0].point.y, y);
  // The place reported is the top left of the link's first item and not the pointer: x 10 after
  // "z", and the first line's height less the scroll, 20 for a line of 25.
  EXPECT_EQ(clicks[0].linkPlace.x, 10);
  EXPECT_EQ(clicks[0].linkPlace.y, lineOne - offset.y);
  EXPECT_EQ(Calls("RightClick"), 1u);
  EXPECT_TRUE(m_events.Of(kEventREClickHyperLink).empty()) << "the right button clicks nothing else";
}

// ---- Hover ----

TEST_F(RichEditInputTest, AHoveredLinkShowsItsTipAndTheHandAndLeavingClearsThem) {
  RichEditTipDouble& tip = m_tip;
  m_manager->SetDefaultToolTip(&tip);
  // At 10 pixels a character, "x" covers 0..10, "ab" 10..30, "y" 30..40 and "cd" 40..60, so the
  // links begin at columns 1 and 4. The tip's entities must arrive decoded, as "a <tip>".
  const int edit = MakeLinkEdit(L"x<a id=\"1\" tip=\"a &lt;tip&gt;\">ab</a>y<a id=\"2\">cd</a>", {{L"SelectEnable", L"true"}});
  const int first = KeyAt(edit, 1);
  const int second = KeyAt(edit, 4);
  Send(edit, plat::WM_MOUSEMOVE, 0, 15, 10);
  EXPECT_EQ(Core(edit)->GetHoverLink(), first);
  EXPECT_EQ(Core(edit)->GetCursorId(), kCursorHand);
  EXPECT_EQ(tip.texts, std::vector<std::wstring>{L"a <tip>"});
  // The whole call list is compared, so the order counts: the tip is shown first and then raised.
  // Texts go to their own list and do not appear here.
  EXPECT_EQ(tip.calls, (std::vector<std::string>{"ShowAt(-9999,-9999)", "BringToTop"}));
  Send(edit, plat::WM_MOUSEMOVE, 0, 25, 10);
  EXPECT_EQ(tip.texts.size(), 1u) << "the same link shows its tip once";

  // A link without a tip: the hover and the hand, and the other link's tip goes.
  Send(edit, plat::WM_MOUSEMOVE, 0, 45, 10);
  EXPECT_EQ(Core(edit)->GetHoverLink(), second);
  EXPECT_EQ(Core(edit)->GetCursorId(), kCursorHand);
  EXPECT_FALSE(tip.visible);
  EXPECT_EQ(tip.texts.size(), 1u);

  // Text: no hover, the text cursor while selecting is enabled.
  Send(edit, plat::WM_MOUSEMOVE, 0, 35, 10);
  EXPECT_EQ(Core(edit)->GetHoverLink(), 0);
  EXPECT_EQ(Core(edit)->GetCursorId(), kCursorEdit);
  Send(edit, plat::WM_MOUSEMOVE, 0, 150, 10);
  EXPECT_EQ(Core(edit)->GetCursorId(), 0) << "beside the text";

  // Hovers the first link once more so that the leave message has something to clear. That message
  // carries no position over text, so the edit must drop the hover and the tip by itself.
  Send(edit, plat::WM_MOUSEMOVE, 0, 15, 10);
  EXPECT_TRUE(tip.visible);
  Send(edit, plat::WM_MOUSELEAVE);
  EXPECT_EQ(Core(edit)->GetHoverLink(), 0);
  EXPECT_FALSE(tip.visible);
}

// The window as it painted itself after each move of the pointer through the input queue (no
// repaint of the whole window): a rich edit that forgot to redraw its link on the hover or the
// leave still shows the link's old colour.
TEST_F(RichEditInputTest, TheHoveredLinkIsDrawnInItsHoverColour) {
  const int edit = MakeLinkEdit(L"<a id=\"1\" c=\"0xff\" hc=\"0xff00\">ab</a>");
  WinControl* window = WindowOf(m_root);
  ASSERT_NE(window, nullptr);
  // A first full paint gives the later steps an old picture to differ from.
  ASSERT_TRUE(Present(window).has_value());
  const HWND hwnd = window->GetHwnd();
  constexpr std::uint32_t kLinkShown = 0xFFFF0000u;   // 0xff: red
  constexpr std::uint32_t kHoverShown = 0xFF00FF00u;  // 0xff00: green
  struct Step {
    const char* what;
    POINT at;  // in the window
    bool hovered;
  };
  // The edit stands at the root's origin and is 200 x 100 in a window of 240 x 120. So (150, 60)
  // is still inside the edit but off its text, while (220, 110) has left the edit but not the
  // window.
  const Step steps[] = {
      {"onto the link", {5, 10}, true},
      {"beside the text, inside the edit", {150, 60}, false},
      {"onto the link again", {15, 10}, true},
      {"out of the edit", {220, 110}, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // ClientToScreen converts in place, so a copy is needed; the driver moves the pointer in
    // screen coordinates.
    POINT screen = step.at;
    plat::ClientToScreen(hwnd, &screen);
    m_driver.mouse_move(screen.x, screen.y);
    const auto shown = Settled(window);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(Core(edit)->GetHoverLink() != 0, step.hovered);
    const RECT area{0, 0, 30, 25};
    // Only pixels of exactly the pure colour count, not blended glyph edges. A box with left
    // beyond right means that none was found. Checking both colours catches a half-done redraw as
    // well as a missing one.
    const RECT hover = BoxOf(*shown, area, [](std::uint32_t p) { return p == kHoverShown; });
    const RECT link = BoxOf(*shown, area, [](std::uint32_t p) { return p == kLinkShown; });
    EXPECT_EQ(hover.left <= hover.right, step.hovered) << "the glyphs in the hover colour";
    EXPECT_EQ(link.left <= link.right, !step.hovered) << "the glyphs in the link colour";
  }
}

// ---- Selection ----

TEST_F(RichEditInputTest, APressPlacesTheCaretAndADragSelectsInEitherDirection) {
  const int edit = MakeEdit({{L"SelectEnable", L"true"}});
  Edit(edit)->PushBackText(L"abcdef\nghij");
  CCaret* caret = Caret(edit);
  // x 32 is nearest to the gap at 30, so the caret stands at index 3, before "d". This stays the
  // fixed end for both drags below.
  Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 32, 10);
  EXPECT_EQ(m_manager->GetCaptureControl(), edit);
  EXPECT_EQ(caret->IsShown(), 1);
  EXPECT_EQ(caret->GetBlinkInterval(), 500);
  int start = 0;
  int end = 0;
  Edit(edit)->GetSelection(&start, &end);
  EXPECT_EQ(start, 3) << "no selection: both ends at the caret";
  EXPECT_EQ(end, 3);
  // Backwards to "b": "bc" is selected.
  Send(edit, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 12, 10);
  // The blink interval goes from 500 to 0 once the drag has selected something.
  EXPECT_EQ(caret->GetBlinkInterval(), 0);
  Edit(edit)->GetSelection(&start, &end);
  // GetSelection gives the lower index first, even though the drag went from 3 back to 1.
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  // Forwards onto the second line: "def\ngh".
  const int second = Lines(edit)->GetLinesHeight(1) + 5;
  // x 19 rounds to 20, after "gh". The selection must turn round at index 3 and drop "bc", and the
  // copied text must carry the paragraph break.
  Send(edit, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 19, second);
  Send(edit, plat::WM_LBUTTONUP, 0, 19, second);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  Edit(edit)->CopySelection();
  EXPECT_EQ(ClipboardText(), L"def\ngh");
  Send(edit, plat::WM_MOUSEMOVE, 0, 60, second);
  Edit(edit)->CopySelection();
  EXPECT_EQ(ClipboardText(), L"def\ngh") << "a move after the release selects nothing more";

  // A new press clears the selection.
  Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 0, 10);
  Edit(edit)->GetSelection(&start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  (*m_clipboard)->SetText(L"kept");
  Edit(edit)->CopySelection();
  EXPECT_EQ(ClipboardText(), L"kept") << "nothing selected leaves the clipboard alone";
}

TEST_F(RichEditInputTest, ADoubleClickSelectsTheParagraphAndWithoutSelectingNothingIsSelected) {
  // Six characters fit in 60 pixels, so the 13 of the first paragraph need several lines. Without
  // wrapping the two paragraphs would make just two lines, which is why the count must be above 2.
  const int edit = MakeEdit({{L"SelectEnable", L"true"}, {L"Width", L"60"}});
  Edit(edit)->PushBackText(L"one two three\nfour");
  ASSERT_GT(Edit(edit)->GetLineCount(), 2) << "the first paragraph wraps";
  const int wrapped = Lines(edit)->GetLinesHeight(1) + 5;
  Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 5, wrapped);
  Send(edit, plat::WM_LBUTTONUP, 0, 5, wrapped);
  Send(edit, plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, 5, wrapped);
  Send(edit, plat::WM_LBUTTONUP, 0, 5, wrapped);
  // The double click was on a wrapped line, yet the copy holds the whole paragraph, with no breaks
  // at the wraps and nothing of "four".
  Edit(edit)->CopySelection();
  EXPECT_EQ(ClipboardText(), L"one two three");

  const int plain = MakeEdit();
  Edit(plain)->PushBackText(L"abc");
  Send(plain, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 1, 10);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0) << "no capture without SelectEnable";
  Send(plain, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, 29, 10);
  Send(plain, plat::WM_LBUTTONUP, 0, 29, 10);
  Send(plain, plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, 5, 10);
  int start = 0;
  int end = 0;
  Edit(plain)->GetSelection(&start, &end);
  // With selecting off both ends are -1, unlike an enabled edit without a selection, which reports
  // the caret's index twice. The variables start at 0, so the -1 must have been written by the
  // call.
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);
}

}  // namespace
}  // namespace OrvicTest
