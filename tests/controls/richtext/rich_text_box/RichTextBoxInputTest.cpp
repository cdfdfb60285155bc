// The rich text box's input and view: focus, cursor and copy messages, clicks and right clicks
// on links and images, hovering with tooltips, drag selection, scrolling through the scroll
// content part, finding text, margins, auto size and size changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RichTextBoxFixture.h"
#include "orvic/IClipboardText.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/caret/CCaret.h"
#include "support/RecordingTooltip.h"
#include "text/richtext/RichTextLinkElement.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Drives a rich text box with window messages through the control manager and checks the answers,
// the fired events, the caret and selection, the clipboard, the scroll origin and the control's
// rectangle. Points travel packed in an LPARAM, each half masked to 16 bits, so y = -30 is sent as
// 0xFFE2. RichTextBoxSetLog copies what an event carried and can write a tooltip id back into its
// set. Its records pile up, so a test listens before the message it wants to catch and clears the
// log between steps. Held keys and the default tooltip are set outside the box, and TearDown puts
// them back.
LPARAM RichTextBoxPoint(int x, int y) { return static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF)); }

// Keeps the sets of the events a box fires under the keys it listens to.
class RichTextBoxSetLog final : public IControlEventListener {
 public:
  // The key is kept before the null test, so keys also holds events that came without a set, while
  // sets holds only those that had one. The values are copied out, so tests can read them once the
  // event is over.
  void OnEvent(int, std::uint32_t eventKey, IPropertySet* set) override {
    keys.push_back(eventKey);
    if (set == nullptr) return;
    Heard heard;
    heard.key = eventKey;
    // This order gives the positions the tests index: 0 link id, 1 image id, 2 and 3 the point, 4
    // and 5 the link's left and right, 6 flags, 7 ctrl, 8 view height, 9 view width. Add new keys
    // at the end, or those indexes shift. A key missing from the set is kept as -99, which tells
    // it from a stored 0.
    for (std::uint32_t key : {kSetKeyRTBLinkId, kSetKeyRTBImageId, kSetKeyRTBPointX, kSetKeyRTBPointY,
                              kSetKeyRTBLinkLeft, kSetKeyRTBLinkRight, kSetKeyRTBKeyFlags, kSetKeyRTBCtrl,
                              kSetKeyContentViewHeight, kSetKeyContentViewWidth})
      heard.ints.push_back(set->HasInt(key) != 0 ? set->GetInt(key, 0) : -99);
    // The two tooltip events are questions: the id stored here in the set is the listener's
    // answer, naming the control to show as tooltip. With answer at 0 the set is left as it came.
    if (eventKey == kEventRTBShowHyperLinkToolTip || eventKey == kEventRTBShowImageToolTip) {
      if (answer != 0) set->SetInt(kSetKeyRTBTooltipAnswer, answer);
    }
    sets.push_back(heard);
  }
  struct Heard {
    std::uint32_t key = 0;
    std::vector<int> ints;
  };
  // Every key heard, in firing order; for tests that check only the sequence.
  std::vector<std::uint32_t> keys;
  std::vector<Heard> sets;
  // The control id given to tooltip events; it must be set before the mouse message that raises
  // them.
  int answer = 0;
};

class RichTextBoxInputTest : public RichTextBoxFixture {
 protected:
  // The tooltips are members of the test registered by address, so they leave the manager here,
  // before the base TearDown and before they are destroyed. An id of 0 means AddTooltip was not
  // called for that one.
  void TearDown() override {
    // Tests leave Ctrl held when they end, and the key state is not part of the fixture, so a key
    // still down would change what the next test sees.
    for (UINT key : {plat::VK_CONTROL, plat::VK_RCONTROL, plat::VK_LSHIFT}) plat::headless::SetKeyHeld(key, false);
    for (RecordingTooltip* tooltip : {&m_tip, &m_defaultTip}) {
      if (tooltip->id != 0) m_manager->RemoveControl(tooltip->id);
    }
    m_manager->SetDefaultToolTip(nullptr);
    RichTextBoxFixture::TearDown();
  }
  // Returns the dispatcher's own return value; the LRESULT it fills in is dropped. The 1 and 0 the
  // tests expect refer to that return value.
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, id);
  }
  // All boxes of a test share one log, and the log does not keep the sender's id.
  void Hear(int id, std::initializer_list<std::uint32_t> keys) {
    for (std::uint32_t key : keys) Core(id)->AddEventListener(key, &m_log);
  }
  // Registers a recording tooltip as a control of the manager.
  int AddTooltip(RecordingTooltip& tooltip, const wchar_t* name) {
    tooltip.id = m_manager->AddControl(name, m_root, &tooltip, nullptr);
    return tooltip.id;
  }
  // The text is cut to the reported length and then stripped of trailing zeros, so a comparison
  // holds whether or not that length counts a terminator.
  std::wstring ClipboardText() {
    TOrvicPtr<IClipboardText> clipboard;
    const std::uint32_t length = clipboard->GetTextLength();
    std::wstring text(length + 1, L'\0');
    if (length > 0) clipboard->GetText(text.data(), length + 1);
    text.resize(length);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
  }
  void SetClipboardText(const wchar_t* text) {
    TOrvicPtr<IClipboardText> clipboard;
    clipboard->SetText(text);
  }

  RichTextBoxSetLog m_log;
  RecordingTooltip m_tip;
  RecordingTooltip m_defaultTip;
};

// "ab" then the link "link" (x 20..60) then "cd" (60..80) in row 0 (y 0..25).
constexpr const wchar_t* kRichTextBoxLinkLine = L"ab<a id=\"9\" name=\"home\" tip=\"go&amp;home\">link</a>cd";

TEST_F(RichTextBoxInputTest, FocusShowsTheCaretOnlyWhenSelectingIsOn) {
  const int selecting = MakeBox({{L"SelectEnable", L"1"}});
  const int plain = MakeBox();
  EXPECT_EQ(Send(selecting, plat::WM_SETFOCUS), 0);
  EXPECT_NE(Core(selecting)->GetCaretElement()->IsShown(), 0);
  EXPECT_EQ(Send(selecting, plat::WM_KILLFOCUS), 0);
  EXPECT_EQ(Core(selecting)->GetCaretElement()->IsShown(), 0);
  Send(plain, plat::WM_SETFOCUS);
  EXPECT_EQ(Core(plain)->GetCaretElement()->IsShown(), 0);
  EXPECT_EQ(Send(plain, plat::WM_KEYDOWN, 'C'), 0) << "no copy without SelectEnable";
  EXPECT_EQ(Send(plain, plat::WM_MBUTTONDOWN), 0);
}

TEST_F(RichTextBoxInputTest, TheCursorIsSetOnlyInsideAndOverWhatCanBeClicked) {
  const int plain = MakeBox();
  Box(plain)->AppendHtmlString(kRichTextBoxLinkLine);
  RECT screen{};
  m_manager->GetControlScreenRect(plain, &screen);
  // WM_SETCURSOR is sent without a point, so the box has to ask for the cursor's position, which
  // is in screen coordinates. Hence the offsets from the box's screen rectangle: +30 is in the
  // link's 20..60, +5 in "ab", and -5 is left of the box.
  m_library.SetCursorPosition(POINT{screen.left + 30, screen.top + 10});
  EXPECT_EQ(Send(plain, plat::WM_SETCURSOR), 1) << "over the link";
  m_library.SetCursorPosition(POINT{screen.left + 5, screen.top + 10});
  EXPECT_EQ(Send(plain, plat::WM_SETCURSOR), 0) << "over plain text";
  m_library.SetCursorPosition(POINT{screen.left - 5, screen.top + 10});
  EXPECT_EQ(Send(plain, plat::WM_SETCURSOR), 0) << "outside";
  const int selecting = MakeBox({{L"SelectEnable", L"1"}});
  m_manager->GetControlScreenRect(selecting, &screen);
  // The box is empty, so this point has no text under it; with SelectEnable being inside is
  // enough.
  m_library.SetCursorPosition(POINT{screen.left + 150, screen.top + 80});
  EXPECT_EQ(Send(selecting, plat::WM_SETCURSOR), 1) << "the selecting cursor anywhere inside";
}

TEST_F(RichTextBoxInputTest, PressesOnLinksAndImagesFireTheirEvents) {
  const int id = MakeBox();
  Box(id)->AppendHtmlString((std::wstring(kRichTextBoxLinkLine) + L"<img src=\"none.png\"></img>").c_str());
  ASSERT_EQ(Control(id)->SetScriptFunction(kHandlerRTBClickHyperLink, L"Box_Click"), TRUE);
  Hear(id, {kEventRTBClickHyperLink, kEventRTBRClickHyperLink, kEventRTBClickImage, kEventRTBRClickImage});
  DefaultRecordingScriptHost().ClearRecords();
  plat::headless::SetKeyHeld(plat::VK_CONTROL, true);
  // The event reports the flags as 0x09: of wParam 0x0109 only the low byte is passed on.
  Send(id, plat::WM_LBUTTONDOWN, 0x0109, RichTextBoxPoint(35, 10));
  Send(id, plat::WM_LBUTTONUP, 0, RichTextBoxPoint(35, 10));
  // Press and release together give one event.
  ASSERT_EQ(m_log.sets.size(), 1u);
  EXPECT_EQ(m_log.sets[0].key, kEventRTBClickHyperLink);
  // link id, image id, x, y, left, right, flags, ctrl
  EXPECT_EQ(m_log.sets[0].ints, (std::vector<int>{9, -99, 35, 10, 20, 60, 0x09, 1, -99, -99}));
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Box_Click");
  ASSERT_EQ(calls.size(), 1u);
  // One letter stands for each of the twelve arguments, so index 3 is an integer (the link's id)
  // and 4 and 11 are strings (its name and its text).
  EXPECT_EQ(calls[0].signature, "oioisiiibbbs");
  EXPECT_EQ(calls[0].args[3].integer, 9);
  EXPECT_EQ(calls[0].args[4].text, "home");
  EXPECT_EQ(calls[0].args[11].text, "link");

  m_log.sets.clear();
  Send(id, plat::WM_RBUTTONDOWN, 0, RichTextBoxPoint(25, 10));
  ASSERT_EQ(m_log.sets.size(), 1u);
  EXPECT_EQ(m_log.sets[0].key, kEventRTBRClickHyperLink);
  m_log.sets.clear();
  // The image takes one position after the eight characters "ablinkcd", so it is the last index,
  // 8.
  const int image = Box(id)->GetTextLength() - 1;
  RECT run{};
  Content(id)->GetRunRect(&run, image);
  Send(id, plat::WM_LBUTTONDOWN, 0, RichTextBoxPoint(run.left, run.top));
  Send(id, plat::WM_RBUTTONDOWN, 0, RichTextBoxPoint(run.left, run.top));
  EXPECT_TRUE(m_log.sets.empty()) << "an image without an id fires nothing";
}

TEST_F(RichTextBoxInputTest, ImagesWithAnIdAreClickedAndHovered) {
  // Recording image elements take the size the markup gives.
  m_recordingImages = true;
  const int id = MakeBox();
  Box(id)->AppendHtmlString(
      L"ab<img src=\"pic.png\" width=\"10\" height=\"12\" id=\"4\" name=\"pic\"></img><a id=\"1\">x</a>");
  Hear(id, {kEventRTBClickImage, kEventRTBRClickImage, kEventRTBHoverImage, kEventRTBLeaveImage});
  RECT run{};
  // Index 2 is the image, after "a" and "b".
  Content(id)->GetRunRect(&run, 2);
  // An empty rectangle would leave the points below with no image to hit.
  ASSERT_EQ(plat::IsRectEmpty(&run), 0);
  Send(id, plat::WM_MOUSEMOVE, 0, RichTextBoxPoint(run.left, run.top + 1));
  Send(id, plat::WM_LBUTTONDOWN, 0, RichTextBoxPoint(run.left, run.top + 1));
  Send(id, plat::WM_RBUTTONDOWN, 0, RichTextBoxPoint(run.left, run.top + 1));
  // The leave message has no position of its own; the box must remember the hovered image to
  // report it. The two presses on the same image raise no second hover event.
  Send(id, plat::WM_MOUSELEAVE);
  EXPECT_EQ(m_log.keys, (std::vector<std::uint32_t>{kEventRTBHoverImage, kEventRTBClickImage, kEventRTBRClickImage,
                                                    kEventRTBLeaveImage}));
}

TEST_F(RichTextBoxInputTest, HoveringALinkShowsItsHoverColourAndItsTip) {
  const int id = MakeBox();
  Box(id)->AppendHtmlString((std::wstring(kRichTextBoxLinkLine) + L"<a id=\"2\" hc=\"0x00ff00\">other</a>").c_str());
  AddTooltip(m_tip, L"Tip");
  Hear(id, {kEventRTBShowHyperLinkToolTip});
  // Set before the move, because the box takes the answer while the move is being handled.
  m_log.answer = m_tip.id;
  Send(id, plat::WM_MOUSEMOVE, 0, RichTextBoxPoint(30, 10));
  EXPECT_EQ(Box(id)->GetHoverLinkId(), 9);
  // Element 0 is the run "ab", so the first link is element 1.
  auto* first = dynamic_cast<RichTextLinkElement*>(Content(id)->GetElement(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTextColor(), 0xCC6A00u) << "the hover colour";
  EXPECT_EQ(m_tip.tipCalls, (std::vector<std::string>{"SetText", "ShowAt(-9999,-9999)"}));
  EXPECT_EQ(Core(id)->GetTooltipControlId(), m_tip.id);
  EXPECT_EQ(Core(id)->IsTooltipShown(), 1);

  // The first link line ends at x 80, so 85 is in the second link, "other". The mouse goes from
  // link to link with no empty space between.
  Send(id, plat::WM_MOUSEMOVE, 0, RichTextBoxPoint(85, 10));
  EXPECT_EQ(Box(id)->GetHoverLinkId(), 2);
  EXPECT_EQ(first->GetTextColor(), 0xCC6A24u) << "the previous link loses its hover look";
  m_tip.calls.clear();
  // Row 0 ends at 80 + 50 = 130 and y 60 is below it, so nothing is under the mouse.
  Send(id, plat::WM_MOUSEMOVE, 0, RichTextBoxPoint(150, 60));
  EXPECT_EQ(Box(id)->GetHoverLinkId(), -1);
  EXPECT_EQ(m_tip.calls, (std::vector<std::string>{"Show(0)"})) << "empty space hides the tip";
  EXPECT_EQ(Core(id)->IsTooltipShown(), 0);
}

TEST_F(RichTextBoxInputTest, ATooltipAnswerThatIsNoTooltipLeavesTheDefault) {
  const int id = MakeBox();
  Box(id)->AppendHtmlString(kRichTextBoxLinkLine);
  AddTooltip(m_defaultTip, L"DefaultTip");
  m_manager->SetDefaultToolTip(&m_defaultTip);
  Hear(id, {kEventRTBShowHyperLinkToolTip});
  m_log.answer = m_root;  // a container, not a tooltip
  m_defaultTip.tipCalls.clear();
  Send(id, plat::WM_MOUSEMOVE, 0, RichTextBoxPoint(30, 10));
  EXPECT_EQ(Core(id)->GetTooltipControlId(), m_defaultTip.id);
  ASSERT_GE(m_defaultTip.tipCalls.size(), 2u) << "the manager also relays the mouse message to it";
  // Only the last two calls are compared, since relayed mouse messages may stand before them. The
  // text has to be set before the tip is shown.
  EXPECT_EQ(std::vector<std::string>(m_defaultTip.tipCalls.end() - 2, m_defaultTip.tipCalls.end()),
            (std::vector<std::string>{"SetText", "ShowAt(-9999,-9999)"}));
  m_defaultTip.calls.clear();
  Send(id, plat::WM_LBUTTONDOWN, 0, RichTextBoxPoint(150, 60));
  EXPECT_EQ(m_defaultTip.calls, (std::vector<std::string>{"Show(0)"})) << "a press hides the tip";
}

TEST_F(RichTextBoxInputTest, DraggingSelectsAndCtrlCCopiesTheRange) {
  const int id = MakeBox({{L"SelectEnable", L"1"}});
  Box(id)->AppendText(L"abcdefgh");
  auto* caret = dynamic_cast<CCaret*>(Core(id)->GetCaretElement());
  ASSERT_NE(caret, nullptr);
  // x 2 is in the left part of the first character, so the caret goes in front of it. An index
  // names the character the caret stands behind, which makes this position -1.
  Send(id, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, RichTextBoxPoint(2, 10));
  EXPECT_EQ(Core(id)->GetAnchorIndex(), -1) << "before the first character";
  // An interval of 0 keeps the caret steady during the drag; the release brings back 600.
  EXPECT_EQ(caret->GetBlinkInterval(), 0);
  EXPECT_NE(caret->IsShown(), 0);
  EXPECT_EQ(caret->GetHeight(), 25) << "the run's height";
  // x 42 is only 2 pixels into the fifth character, which is therefore not taken: the caret stands
  // behind index 3. Forwards the range is anchor + 1 to caret, both included, here -1 + 1 = 0 to
  // 3, "abcd".
  Send(id, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, RichTextBoxPoint(42, 10));
  int start = 0;
  int end = 0;
  Core(id)->GetSelection(&start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
  Send(id, plat::WM_LBUTTONUP, 0, RichTextBoxPoint(42, 10));
  EXPECT_EQ(caret->GetBlinkInterval(), 600);

  plat::headless::SetKeyHeld(plat::VK_CONTROL, true);
  EXPECT_EQ(Send(id, plat::WM_KEYDOWN, 'C'), 1);
  EXPECT_EQ(ClipboardText(), L"abcd");
  // Ctrl is held, but X is not taken by the box, so the message goes unhandled.
  EXPECT_EQ(Send(id, plat::WM_KEYDOWN, 'X'), 0);

  // Backwards from the end: caret + 1 .. anchor.
  Send(id, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, RichTextBoxPoint(78, 10));
  const int anchor = Core(id)->GetAnchorIndex();
  Send(id, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, RichTextBoxPoint(52, -30));
  Core(id)->GetSelection(&start, &end);
  EXPECT_EQ(start, Core(id)->GetCaretIndex() + 1) << "above the first row counts as row 0";
  EXPECT_EQ(end, anchor);
  EXPECT_LT(start, end);
  Send(id, plat::WM_LBUTTONUP);

  // A plain click forgets the range: Ctrl+C answers 1 and copies nothing.
  SetClipboardText(L"kept");
  Send(id, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, RichTextBoxPoint(30, 10));
  Send(id, plat::WM_LBUTTONUP);
  // Ctrl is still held from above, and the lower-case letter counts as well.
  EXPECT_EQ(Send(id, plat::WM_KEYDOWN, 'c'), 1);
  EXPECT_EQ(ClipboardText(), L"kept");
}

TEST_F(RichTextBoxInputTest, TheScrollViewScrollsTheContentWithinItsLength) {
  const int id = MakeBox({{L"ContentFade", L"1"}, {L"ContentShowTime", L"1000"}});
  for (int i = 0; i < 6; ++i) Box(id)->AppendText(L"row\n");
  IScrollContent* scroll = Core(id)->GetScrollContent();
  scroll->SetScrollY(-10);
  EXPECT_EQ(Core(id)->GetOrigin().y, 0);
  // Appends add a record each, but a scroll leaves a single one covering the whole content.
  ASSERT_EQ(Content(id)->GetFadeRecords().size(), 1u) << "a scroll restarts the fade over every element";
  EXPECT_EQ(Content(id)->GetFadeRecords()[0].count, Content(id)->GetElementCount());
  scroll->SetScrollY(100000);
  // Six breaks make seven rows, 175 pixels, so the origin stops at 100 - 175 = -75.
  EXPECT_EQ(Core(id)->GetOrigin().y, 100 - Content(id)->GetHeight()) << "the last row at the view's bottom";
  scroll->SetScrollX(50);
  EXPECT_EQ(Core(id)->GetOrigin().x, 0) << "the content wraps at the view's width";
  EXPECT_EQ(scroll->GetContentHeight(), 100) << "the view's height";
  EXPECT_EQ(scroll->GetContentWidth(), 200);

  const int shortBox = MakeBox();
  Box(shortBox)->AppendText(L"one");
  // One row of 25 in a view of 100 leaves no room to scroll, so no position moves it.
  for (int position : {-5, 0, 40}) {
    Core(shortBox)->GetScrollContent()->SetScrollY(position);
    EXPECT_EQ(Core(shortBox)->GetOrigin().y, 0) << position;
  }
  RECT client{0, 0, 200, 100};
  Core(shortBox)->GetScrollContent()->SetViewRect(&client);
  RECT rect{};
  Control(shortBox)->GetRect(&rect, FALSE);
  EXPECT_EQ(rect.right - rect.left, 200);
  // The view rectangle is the control's own size here: a smaller one resizes the box.
  RECT smaller{0, 0, 150, 80};
  Core(shortBox)->GetScrollContent()->SetViewRect(&smaller);
  Control(shortBox)->GetRect(&rect, FALSE);
  EXPECT_EQ(rect.right - rect.left, 150);
}

TEST_F(RichTextBoxInputTest, FindTextSelectsTheNextMatchAndBringsItsRowIntoView) {
  const int id = MakeBox();
  Box(id)->AppendText(L"abc\nx\ny\nz\nw\nabc");
  EXPECT_EQ(Box(id)->FindText(nullptr), -1);
  EXPECT_EQ(Box(id)->FindText(L""), -1);
  // The append has scrolled to the bottom, so this search, which starts from the beginning, must
  // also scroll back up to row 0.
  const int first = Box(id)->FindText(L"abc");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(Core(id)->GetOrigin().y, 0) << "row 0 is in view";
  const int second = Box(id)->FindText(L"abc");
  EXPECT_GT(second, first);
  RECT row{};
  // The match is in row 5, at 125..150, so the origin has to be -50 or less.
  Content(id)->GetRowRect(&row, Content(id)->RowFromChar(second));
  EXPECT_LE(row.bottom + Core(id)->GetOrigin().y, 100) << "the last row is brought into view";
  EXPECT_EQ(Box(id)->FindText(L"abc"), first) << "round again";
  EXPECT_EQ(Core(id)->GetOrigin().y, 0);
}

TEST_F(RichTextBoxInputTest, MarginsMoveTheContentAndSetTheWrapWidth) {
  const int id = MakeBox();
  Core(id)->AddEventListener(kEventKeyContentViewSizeChanged, &m_log);
  CPropertySetHolder set;
  set->SetString(kPropRichTextBoxMargin, L"5,6");
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(Core(id)->GetMargins().left, 5);
  EXPECT_EQ(Core(id)->GetMargins().top, 6);
  EXPECT_EQ(Core(id)->GetMargins().right, 0);
  EXPECT_EQ(Core(id)->GetMargins().bottom, 0);
  EXPECT_EQ(Core(id)->GetOrigin().x, 5);
  EXPECT_EQ(Core(id)->GetOrigin().y, 6);
  // 200 - 5 - 0 = 195 wide, and 100 - 6 = 94 high for the view.
  EXPECT_EQ(Content(id)->GetWrapWidth(), 195);
  ASSERT_FALSE(m_log.sets.empty());
  EXPECT_EQ(m_log.sets.back().ints[8], 94) << "view height";
  EXPECT_EQ(m_log.sets.back().ints[9], 195) << "view width";

  // The 8 stands behind 2 + 1,030 characters, past the part that is read, so top falls back to 0.
  set->SetString(kPropRichTextBoxMargin, (L"7," + std::wstring(1030, L' ') + L"8").c_str());
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(Core(id)->GetMargins().left, 7);
  EXPECT_EQ(Core(id)->GetMargins().top, 0) << "read up to 1,023 characters";
  // A part that is no number counts as 0 and keeps its place, so 4 is still the bottom margin.
  set->SetString(kPropRichTextBoxMargin, L"a,3,b,4");
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(Core(id)->GetMargins().left, 0);
  EXPECT_EQ(Core(id)->GetMargins().right, 0);
  EXPECT_EQ(Core(id)->GetMargins().bottom, 4);
}

TEST_F(RichTextBoxInputTest, AutoSizeTakesTheContentsSizeWithinTheMinimum) {
  const int id = MakeBox({{L"AutoSize", L"1"}, {L"MinWidth", L"50"}, {L"MinHeight", L"30"}, {L"Margin", L"1,2,3,4"}});
  EXPECT_EQ(Core(id)->GetAutoSize(), 1) << "applied once created";
  Box(id)->AppendText(L"abc");
  RECT rect{};
  Control(id)->GetRect(&rect, FALSE);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right - rect.left, 50) << "30 + 4 is less than the least width";
  // The margins are left 1, top 2, right 3, bottom 4. The height of 31 is above the minimum of 30,
  // so here the content decides.
  EXPECT_EQ(rect.bottom - rect.top, 31) << "25 + 6";
  Box(id)->AppendText(L"defghijk");
  Control(id)->GetRect(&rect, FALSE);
  // The second text goes on in the same row: 11 characters are 110 pixels, plus 1 + 3.
  EXPECT_EQ(rect.right - rect.left, 114);
}

TEST_F(RichTextBoxInputTest, ASizeChangeWrapsTheContentAtTheNewView) {
  const int id = MakeBox();
  Listen(id);
  Core(id)->AddEventListener(kEventKeyContentViewSizeChanged, &m_events);
  Box(id)->AppendText(L"aaaa bbbb cccc");
  // Drops the append's events, so what follows comes from the size change alone.
  m_events.heard.clear();
  const RECT narrow{0, 0, 60, 100};
  Control(id)->SetRect(&narrow);
  EXPECT_EQ(Content(id)->GetWrapWidth(), 60);
  // A word is 40 pixels and two with their space are 90, so at 60 each word gets its own row: 3 x
  // 25 = 75. In the first width of 200 the 140 pixels fit in one row.
  EXPECT_EQ(Box(id)->GetLineCount(), 3);
  EXPECT_FALSE(m_events.Of(kEventKeyContentViewSizeChanged).empty());
  EXPECT_FALSE(m_events.Of(kEventKeyContentOffsetChanged).empty());
  const auto sizes = m_events.Of(kEventKeyContentSizeChanged);
  ASSERT_FALSE(sizes.empty());
  // The reported width is the view's 60, though the words are only 40 wide.
  EXPECT_EQ(sizes.back().first, 60);
  EXPECT_EQ(sizes.back().second, 75);
}

}  // namespace
}  // namespace OrvicTest
