// RichEdit2 under the mouse: presses that place the caret, select images and report link and
// image clicks, the release's caret colour, drag selection, right presses, hovering links and
// the tooltips scripts and hooks choose for links and images. Characters are 10 pixels wide and
// rows 25 pixels high; the control stands at the root's corner.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RichEdit2Fixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "platform/WindowConstants.h"
#include "scene/caret/CCaret.h"
#include "support/RecordingTooltip.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextLinkElement.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

LPARAM RichEdit2Point(int x, int y) { return static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF)); }

// Keeps what the events a control fires carry, and answers tip events as a hook would.
class RichEdit2MouseLog final : public IControlEventListener {
 public:
  struct Heard {
    std::uint32_t key = 0;
    std::vector<int> ints;
    std::wstring name;
  };
  void OnEvent(int, std::uint32_t eventKey, IPropertySet* set) override {
    if (set == nullptr) return;
    Heard heard;
    heard.key = eventKey;
    const bool image = eventKey == kEventRE2ClickImage || eventKey == kEventRE2RClickImage ||
                       eventKey == kEventRE2ShowImageToolTip;
    const std::uint32_t first = image ? kSetKeyRE2ImageLeft : kSetKeyRE2LinkLeft;
    for (std::uint32_t key : {first, first + 1, first + 2, first + 3, image ? kSetKeyRE2ImageId : kSetKeyRE2LinkId})
      heard.ints.push_back(set->HasInt(key) != 0 ? set->GetInt(key, 0) : -99);
    heard.name = ReadStringProperty(set, image ? kSetKeyRE2ImageName : kSetKeyRE2LinkName);
    if (answer != 0) set->SetInt(kSetKeyRE2TooltipAnswer, answer);
    heardEvents.push_back(heard);
  }
  std::vector<Heard> heardEvents;
  int answer = 0;
};

class RichEdit2MouseTest : public RichEdit2Fixture {
 protected:
  void TearDown() override {
    for (RecordingTooltip* tooltip : {&m_tip, &m_otherTip, &m_defaultTip}) {
      if (tooltip->id != 0) m_manager->RemoveControl(tooltip->id);
    }
    m_manager->SetDefaultToolTip(nullptr);
    RichEdit2Fixture::TearDown();
  }
  LRESULT Press(int x, int y) { return Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, RichEdit2Point(x, y)); }
  LRESULT Move(int x, int y, bool pressed = false) {
    return Send(plat::WM_MOUSEMOVE, pressed ? plat::MK_LBUTTON : 0, RichEdit2Point(x, y));
  }
  LRESULT Release(int x, int y) { return Send(plat::WM_LBUTTONUP, 0, RichEdit2Point(x, y)); }
  LRESULT RightPress(int x, int y) { return Send(plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, RichEdit2Point(x, y)); }
  void Drag(int fromX, int toX, int y = 10) {
    Press(fromX, y);
    Move(toX, y, true);
    Release(toX, y);
  }
  void Hear(std::initializer_list<std::uint32_t> keys) {
    for (std::uint32_t key : keys) Core()->AddEventListener(key, &m_log);
  }
  int AddTooltip(RecordingTooltip& tooltip, const wchar_t* name) {
    tooltip.id = m_manager->AddControl(name, m_root, &tooltip, nullptr);
    return tooltip.id;
  }
  CCaret* Caret() { return dynamic_cast<CCaret*>(Core()->GetCaretElement()); }
  RichTextLinkElement* LinkAt(int index) { return dynamic_cast<RichTextLinkElement*>(Content()->GetElement(index)); }
  // The last two calls a tooltip heard (the manager also relays mouse messages to tooltips).
  static std::vector<std::string> LastTwo(const RecordingTooltip& tooltip) {
    if (tooltip.tipCalls.size() < 2) return tooltip.tipCalls;
    return std::vector<std::string>(tooltip.tipCalls.end() - 2, tooltip.tipCalls.end());
  }

  RichEdit2MouseLog m_log;
  RecordingTooltip m_tip;
  RecordingTooltip m_otherTip;
  RecordingTooltip m_defaultTip;
};

const std::vector<std::string> kTipShown{"SetText", "ShowAt(-9999,-9999)"};
// "ab", the image (x 20..30, id 4), "cd".
constexpr const wchar_t* kRichEdit2TipImageLine =
    L"ab<img src=\"pic.png\" width=\"10\" height=\"12\" id=\"4\" name=\"pic\" tip=\"a&lt;b\">cd";
// "ab", the link "link" (x 20..60, characters 2..5), "cd".
constexpr const wchar_t* kRichEdit2TipLinkLine = L"ab<a id=\"9\" name=\"home\" tip=\"go&lt;home&gt;\">link</a>cd";

// ---- Presses ----

TEST_F(RichEdit2MouseTest, APressTakesTheMouseAndTheFocusAndPlacesTheCaret) {
  ASSERT_NE(MakeEdit({{L"EditMargin", L"10,10,10,10"}}), 0);
  Edit()->AppendText(L"abcdefgh");
  Core()->SelectForTest(0, 7);
  const int caret = Core()->GetCaretIndex();
  EXPECT_EQ(Press(5, 5), 1);
  EXPECT_EQ(m_manager->GetCaptureControl(), m_edit);
  EXPECT_EQ(m_manager->GetFocusControl(), m_edit);
  EXPECT_EQ(Core()->GetSelection().x, -1) << "the press clears the selection";
  EXPECT_EQ(Core()->GetCaretIndex(), caret) << "in the margin nothing more";
  EXPECT_EQ(Release(5, 5), 1);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);

  // Inside: the caret goes to the nearest character edge; at the left edge before the first.
  struct Case {
    int x;
    int caret;
  };
  for (const Case& c : {Case{12, -1}, Case{44, 2}, Case{46, 3}, Case{150, 7}}) {
    Press(c.x, 20);
    EXPECT_EQ(Core()->GetCaretIndex(), c.caret) << c.x;
    EXPECT_EQ(Core()->GetMouseAnchor(), c.caret);
    EXPECT_EQ(Core()->GetKeyboardAnchor(), c.caret);
    EXPECT_EQ(Core()->GetMouseAnchorPoint().x, Core()->GetCaretPoint().x);
    Release(c.x, 20);
  }
}

TEST_F(RichEdit2MouseTest, APressAtARowsLeftEdgePutsTheCaretAtTheRowsStart) {
  struct Case {
    const wchar_t* text;
    int caret;
  };
  // A line break opens its row: the caret stands after it; on a wrapped row it stands before
  // the row's first character. Either way what is typed goes to the start of the row.
  const Case cases[] = {{L"abc\ndef", 3}, {L"abcdefghijklmnopqrstuvwxy", 19}};
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit(), 0);
    Edit()->AppendText(c.text);
    Press(2, 30);
    Release(2, 30);
    EXPECT_EQ(Core()->GetCaretRow(), 1);
    EXPECT_EQ(Core()->GetCaretIndex(), c.caret) << c.text;
    EXPECT_EQ(Core()->GetCaretPoint().x, 0);
    EXPECT_EQ(Core()->GetCaretPoint().y, 25);
    Send(plat::WM_CHAR, 'X');
    std::wstring expected = c.text;
    expected.insert(static_cast<std::size_t>(c.caret) + 1, 1, L'X');
    EXPECT_EQ(TextOf(), expected);
  }
}

TEST_F(RichEdit2MouseTest, APressOnAnImageSelectsItAndReportsItsClick) {
  UseRecordedPictures();
  ASSERT_NE(MakeEdit({{L"CaretColor", L"0x00FF00"}, {L"CaretSelColor", L"0x0000FF"}}), 0);
  Edit()->AppendHtmlString(kRichEdit2TipImageLine);
  ASSERT_EQ(Control(m_edit)->SetScriptFunction(kHandlerRE2ClickImage, L"Pic_Click"), TRUE);
  Hear({kEventRE2ClickImage});
  DefaultRecordingScriptHost().ClearRecords();
  RECT run{};
  Content()->GetRunRect(&run, 2);
  ASSERT_EQ(run.left, 20);
  Send(plat::WM_SETFOCUS);
  Press(run.left + 3, run.bottom - 2);
  auto* image = First<RichTextImageElement>(kRichTextImage);
  EXPECT_EQ(Core()->GetSelectedObject(), image);
  EXPECT_EQ(image->IsSelected(), 1);
  EXPECT_EQ(Core()->GetSelection().x, 2);
  EXPECT_EQ(Core()->GetSelection().y, 2);
  EXPECT_EQ(Core()->GetCaretIndex(), 2);
  EXPECT_NE(Core()->IsPressedOnObject(), 0);
  EXPECT_EQ(Caret()->IsShown(), 0) << "the caret is disabled";
  ASSERT_EQ(m_log.heardEvents.size(), 1u);
  EXPECT_EQ(m_log.heardEvents[0].ints, (std::vector<int>{run.left, run.top, run.right, run.bottom, 4}));
  EXPECT_EQ(m_log.heardEvents[0].name, L"pic");
  const auto calls = Calls("Pic_Click");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oioi");
  EXPECT_EQ(calls[0].args[2].typeName, "RECT");
  EXPECT_EQ(calls[0].args[3].integer, 4);
  // A move while pressed on the image does not drag.
  Move(120, 10, true);
  EXPECT_EQ(Core()->GetSelection().x, 2);
  Release(120, 10);
  EXPECT_EQ(Caret()->GetColor(), 0x0000FFu) << "the selection's caret colour";
  // A press on text clears it; the release gives the plain caret colour back.
  Press(75, 10);
  EXPECT_EQ(image->IsSelected(), 0);
  EXPECT_EQ(Core()->GetSelectedObject(), nullptr);
  Release(75, 10);
  EXPECT_EQ(Caret()->GetColor(), 0x00FF00u);
}

TEST_F(RichEdit2MouseTest, AnImageWithoutAnIdIsSelectedSilently) {
  UseRecordedPictures();
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(L"ab<img src=\"pic.png\" width=\"10\" height=\"12\">");
  Hear({kEventRE2ClickImage, kEventRE2RClickImage});
  Press(23, 20);
  RightPress(23, 20);
  EXPECT_EQ(Core()->GetSelection().x, 2);
  EXPECT_TRUE(m_log.heardEvents.empty());
}

TEST_F(RichEdit2MouseTest, APressOnALinkReportsItAndMovesTheCaretThere) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(kRichEdit2TipLinkLine);
  ASSERT_EQ(Control(m_edit)->SetScriptFunction(kHandlerRE2ClickHyperLink, L"Link_Click"), TRUE);
  Hear({kEventRE2ClickHyperLink});
  DefaultRecordingScriptHost().ClearRecords();
  Press(57, 10);
  ASSERT_EQ(m_log.heardEvents.size(), 1u);
  EXPECT_EQ(m_log.heardEvents[0].ints, (std::vector<int>{20, 0, 60, 25, 9}));
  EXPECT_EQ(m_log.heardEvents[0].name, L"home");
  const auto calls = Calls("Link_Click");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiois");
  EXPECT_EQ(calls[0].args[1].integer, m_edit);
  EXPECT_EQ(calls[0].args[3].integer, 9);
  EXPECT_EQ(calls[0].args[4].text, "home");
  EXPECT_EQ(Core()->GetCaretIndex(), 5) << "after the link";
}

TEST_F(RichEdit2MouseTest, RightPressesReportLinksAndImagesAndChangeNothing) {
  UseRecordedPictures();
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString((std::wstring(kRichEdit2TipLinkLine) + L"<img src=\"p.png\" width=\"10\" height=\"12\" id=\"6\">").c_str());
  Hear({kEventRE2RClickHyperLink, kEventRE2RClickImage, kEventRE2ClickHyperLink});
  Core()->SelectForTest(0, 1);
  const int caret = Core()->GetCaretIndex();
  EXPECT_EQ(RightPress(30, 10), 1);
  EXPECT_EQ(RightPress(83, 20), 1);
  EXPECT_EQ(RightPress(5, 10), 1) << "plain text reports nothing";
  ASSERT_EQ(m_log.heardEvents.size(), 2u);
  EXPECT_EQ(m_log.heardEvents[0].key, kEventRE2RClickHyperLink);
  EXPECT_EQ(m_log.heardEvents[0].ints.back(), 9);
  EXPECT_EQ(m_log.heardEvents[1].key, kEventRE2RClickImage);
  EXPECT_EQ(m_log.heardEvents[1].ints.back(), 6);
  EXPECT_EQ(Core()->GetCaretIndex(), caret);
  EXPECT_EQ(Core()->GetSelection().x, 0);
  EXPECT_EQ(Core()->GetSelection().y, 1);
}

// ---- Dragging ----

TEST_F(RichEdit2MouseTest, DraggingSelectsBetweenThePressAndTheMouse) {
  struct Case {
    int fromX;
    int toX;
    int start;
    int end;
  };
  const Case cases[] = {
      {60, 30, 3, 5},    // from caret index 5 back to 2
      {30, 60, 3, 5},    // from caret index 2 forward to 5
      {60, 62, -1, -1},  // within half a character
      {2, 40, 0, 3},     // from the left edge
      {40, 2, 0, 3},     // back to the left edge
  };
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendText(L"abcdefgh");
  for (const Case& c : cases) {
    Drag(c.fromX, c.toX);
    EXPECT_EQ(Core()->GetSelection().x, c.start) << c.fromX << " to " << c.toX;
    EXPECT_EQ(Core()->GetSelection().y, c.end) << c.fromX << " to " << c.toX;
  }
  // A drag that starts in the margin selects too.
  ASSERT_NE(MakeEdit({{L"EditMargin", L"10,10,10,10"}}), 0);
  Edit()->AppendText(L"abcdefgh");
  Press(3, 3);
  Move(45, 20, true);
  EXPECT_EQ(Core()->GetSelection().y, 3);
  EXPECT_EQ(Core()->GetCaretIndex(), 3);
}

TEST_F(RichEdit2MouseTest, PressesReadTheirPointUnsignedAndMovesSigned) {
  UseRecordedPictures();
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(L"abcd<img src=\"pic.png\" width=\"10\" height=\"12\">efgh");
  // A press after 'b', one on the image, then one left of the control: read unsigned, it lies
  // far outside the view; it still takes the mouse, and the drag that follows selects from
  // the text press.
  Press(20, 10);
  Release(20, 10);
  Press(43, 20);
  ASSERT_NE(Core()->IsPressedOnObject(), 0);
  Release(43, 20);
  Core()->SelectForTest(-1, -1);
  Press(-5, 10);
  EXPECT_EQ(m_manager->GetCaptureControl(), m_edit);
  EXPECT_EQ(Core()->IsPressedOnObject(), 0);
  EXPECT_EQ(Core()->GetCaretIndex(), 4) << "the caret did not move";
  // A move left of the control, read signed, reaches the first character.
  Move(-30, 10, true);
  EXPECT_EQ(Core()->GetCaretIndex(), -1);
  EXPECT_EQ(Core()->GetSelection().x, 0);
  EXPECT_EQ(Core()->GetSelection().y, 1);
}

// ---- Hovering and tooltips ----

TEST_F(RichEdit2MouseTest, HoveringMovesTheHoverStateFromLinkToLink) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(L"x<a id=\"1\">one</a>y<a id=\"2\">two</a>");
  RichTextLinkElement* one = LinkAt(1);
  RichTextLinkElement* two = LinkAt(3);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  Move(25, 10);
  EXPECT_EQ(one->GetHoverState(), 1);
  EXPECT_EQ(Core()->GetHoveredLink(), one);
  Move(65, 10);
  EXPECT_EQ(one->GetHoverState(), 0);
  EXPECT_EQ(two->GetHoverState(), 1);
  Move(45, 10);
  EXPECT_EQ(two->GetHoverState(), 0) << "off the links";
  EXPECT_EQ(Core()->GetHoveredLink(), nullptr);
  // A hovered link that was deleted is only forgotten.
  Move(65, 10);
  Edit()->DeleteText(4, 7);
  Move(150, 80);
  EXPECT_EQ(Core()->GetHoveredLink(), nullptr);
}

TEST_F(RichEdit2MouseTest, TheScriptOrAHookChoosesTheTooltipOfALink) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(kRichEdit2TipLinkLine);
  AddTooltip(m_tip, L"Tip");
  AddTooltip(m_otherTip, L"OtherTip");
  ASSERT_EQ(Control(m_edit)->SetScriptFunction(kHandlerRE2ShowHyperLinkToolTip, L"Link_Tip"), TRUE);
  DefaultRecordingScriptHost().SetResults("Link_Tip", {ScriptValue::Int(m_tip.id)});
  Hear({kEventRE2ShowHyperLinkToolTip});
  DefaultRecordingScriptHost().ClearRecords();
  Move(30, 10);
  const auto calls = Calls("Link_Tip");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiis>i");
  EXPECT_EQ(calls[0].args[2].integer, 9);
  EXPECT_EQ(calls[0].args[3].text, "home");
  EXPECT_EQ(LastTwo(m_tip), kTipShown);
  ASSERT_EQ(LinkAt(1)->GetTipText(), L"go&lt;home&gt;") << "the link keeps its tip as written";
  ASSERT_FALSE(m_tip.texts.empty());
  EXPECT_EQ(m_tip.texts.back(), L"go<home>") << "the tip unescaped";
  EXPECT_EQ(Core()->GetTooltipControlId(), m_tip.id);
  ASSERT_EQ(m_log.heardEvents.size(), 1u);
  EXPECT_EQ(m_log.heardEvents[0].ints.back(), 9);
  EXPECT_EQ(m_log.heardEvents[0].name, L"home");

  // A hook's answer wins over the script's.
  m_log.answer = m_otherTip.id;
  Move(35, 10);
  EXPECT_EQ(LastTwo(m_otherTip), kTipShown);
  EXPECT_EQ(Core()->GetTooltipControlId(), m_otherTip.id);

  // Off the content the tip goes.
  m_otherTip.calls.clear();
  Move(150, 80);
  EXPECT_EQ(m_otherTip.calls, (std::vector<std::string>{"Show(0)"}));
  EXPECT_EQ(Core()->GetTooltipControlId(), 0);
}

TEST_F(RichEdit2MouseTest, WithoutAnAnswerTheOwnTooltipOrTheDefaultShowsTheTip) {
  UseRecordedPictures();
  AddTooltip(m_tip, L"OwnTip");
  AddTooltip(m_defaultTip, L"DefaultTip");
  m_manager->SetDefaultToolTip(&m_defaultTip);
  struct Case {
    Properties properties;
    int answer;
    RecordingTooltip* shows;
  };
  const Case cases[] = {
      {{{L"TipName", L"OwnTip"}}, 0, &m_tip},
      {{}, 0, &m_defaultTip},
      {{}, 12345, &m_defaultTip},  // an id that names no control
      {{}, -1, &m_defaultTip},     // the root names a container, not a tooltip (set below)
  };
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit(c.properties), 0);
    Edit()->AppendHtmlString(kRichEdit2TipImageLine);
    RichEdit2MouseLog log;
    log.answer = c.answer == -1 ? m_root : c.answer;
    Core()->AddEventListener(kEventRE2ShowImageToolTip, &log);
    c.shows->tipCalls.clear();
    Move(23, 20);
    ASSERT_EQ(log.heardEvents.size(), 1u);
    EXPECT_EQ(log.heardEvents[0].ints.back(), 4);
    EXPECT_EQ(log.heardEvents[0].name, L"pic");
    EXPECT_EQ(LastTwo(*c.shows), kTipShown) << c.answer;
    ASSERT_FALSE(c.shows->texts.empty());
    EXPECT_EQ(c.shows->texts.back(), L"a<b");
    EXPECT_EQ(Core()->GetTooltipControlId(), c.shows->id);
    // Over plain text that tooltip is hidden.
    c.shows->calls.clear();
    Move(5, 10);
    EXPECT_EQ(c.shows->calls, (std::vector<std::string>{"Show(0)"}));
    EXPECT_EQ(Core()->GetTooltipControlId(), 0);
    Core()->RemoveEventListener(kEventRE2ShowImageToolTip, &log);
  }
}

TEST_F(RichEdit2MouseTest, WithNoTooltipAtAllNoTipIsShown) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->AppendHtmlString(kRichEdit2TipLinkLine);
  Hear({kEventRE2ShowHyperLinkToolTip});
  m_log.answer = 777;
  Move(30, 10);
  Move(5, 10);
  Move(150, 80);
  EXPECT_EQ(m_log.heardEvents.size(), 1u);
  EXPECT_EQ(Core()->GetTooltipControlId(), 0);
}

}  // namespace
}  // namespace OrvicTest
