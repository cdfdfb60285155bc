// RichEdit2 as a control: its defaults, its properties, the unavailable operations' log lines,
// the scroll protocol a parent scroll view drives, the creation message, the library hook, the
// content size on a new width and the cursor over links.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "RichEdit2Fixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IScrollContent.h"
#include "support/NullUILib.h"
#include "support/RecordingCursorFactory.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextMarkupWriter.h"
#include "uilib/win_control/WinControlKeys.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Keeps the values of the scroll events a RichEdit2 fires.
class RichEdit2EventLog final : public IControlEventListener {
 public:
  // Each size starts at -1, the same value OnEvent stores for a key the set lacks, so a test can
  // tell a value that was not sent from a size of 0.
  struct Heard {
    std::uint32_t key = 0;
    int width = -1;
    int height = -1;
    int barsOnly = -1;
    int viewHeight = -1;
    int viewWidth = -1;
  };
  // The values are copied out during the call and the set's pointer is not kept. The id is
  // dropped, so the log does not tell which control an event came from.
  void OnEvent(int, std::uint32_t eventKey, IPropertySet* set) override {
    Heard heard{eventKey};
    // -1 for a key the set does not hold.
    const auto value = [set](std::uint32_t key) { return set != nullptr && set->HasInt(key) != 0 ? set->GetInt(key, 0) : -1; };
    heard.width = value(kSetKeyContentWidth);
    heard.height = value(kSetKeyContentHeight);
    heard.barsOnly = value(kSetKeyContentSizeBarsOnly);
    heard.viewHeight = value(kSetKeyContentViewHeight);
    heard.viewWidth = value(kSetKeyContentViewWidth);
    events.push_back(heard);
  }
  // Returns a copy in the order of arrival. A vector taken before a later event does not grow with
  // it, so ask again after each step that may fire.
  std::vector<Heard> Of(std::uint32_t key) const {
    std::vector<Heard> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found), [key](const Heard& h) { return h.key == key; });
    return found;
  }
  std::vector<Heard> events;
};

// A library that writes down the events dispatched to it: (id, event key).
class RichEdit2DispatchLibrary final : public NullUILib {
 public:
  // A null set and a set without an event key are both written down as key 0.
  void DispatchEvent(int id, IPropertySet* set) override {
    dispatched.emplace_back(id, set != nullptr ? static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) : 0u);
  }
  std::vector<std::pair<int, std::uint32_t>> dispatched;
};

class RichEdit2Test : public RichEdit2Fixture {
 protected:
  // Registers on the core that exists now, so a control must be made first. What it fired while
  // being made is not in the log, which lets the tests count exactly the events of the change they
  // make next.
  void Listen(std::initializer_list<std::uint32_t> keys) {
    for (std::uint32_t key : keys) Core()->AddEventListener(key, &m_log);
  }
  RichEdit2EventLog m_log;
  // The cursor factory the controls show their cursors through, once routed to it.
  RecordingCursorFactory m_cursors;
};

// ---- Creation and defaults ----

TEST_F(RichEdit2Test, ANewControlHasTheDocumentedDefaultsAndAHiddenCaret) {
  ASSERT_NE(MakeEdit(), 0);
  EXPECT_EQ(Control(m_edit)->GetTypeID(), kRichEdit2CtrlId);
  ASSERT_NE(Edit(), nullptr);
  CTRichEdit2Core* core = Core();
  // Colours are 0x00BBGGRR: 0xCC6A24 is blue CC, green 6A, red 24.
  EXPECT_EQ(core->GetLinkColor(), 0xCC6A24u);
  EXPECT_EQ(core->GetLinkHoverColor(), 0xCC6A00u);
  EXPECT_EQ(core->GetSelectLinkColor(), 0x00FF00u);
  EXPECT_EQ(core->GetSelectTextColor(), 0xFFFFFFu);
  // The selection's fill has the same value as the link colour, so a link drawn in its usual
  // colour could not be told from the fill; the selected link's own colour differs from both.
  EXPECT_EQ(core->GetSelectBgColor(), 0xCC6A24u);
  EXPECT_EQ(core->GetTextColor(), 0u);
  EXPECT_EQ(core->GetCaretColor(), 0u);
  EXPECT_EQ(core->GetCaretWidth(), 1);
  EXPECT_EQ(core->GetCaretBlinkTime(), 500);
  EXPECT_EQ(core->GetDefaultRowHeight(), 15);
  // -1 at both ends stands for no selection, which is not the same as an empty one at index 0. The
  // caret index likewise has no position yet.
  EXPECT_EQ(core->GetSelection().x, -1);
  EXPECT_EQ(core->GetSelection().y, -1);
  EXPECT_EQ(core->GetCaretIndex(), -1);
  EXPECT_EQ(core->IsMultiLine(), 1);
  EXPECT_EQ(core->IsAutoBottom(), 1);
  EXPECT_EQ(core->IsUsingTextCaption(), 1);
  EXPECT_EQ(core->GetMaxCharacters(), -1);
  // The core is the filter's sink itself; the cast names the base through which the filter holds
  // it.
  EXPECT_EQ(core->GetInputFilter().GetSink(), static_cast<ICharInputSink*>(core));
  ASSERT_NE(core->GetCaretElement(), nullptr);
  EXPECT_EQ(core->GetCaretElement()->IsShown(), 0) << "hidden when the elements entered the scene";
  EXPECT_NE(m_manager->GetControlCore(m_edit)->GetScrollContent(), nullptr);
}

TEST_F(RichEdit2Test, TheMacroOperationsLogTheirLineOnEveryCallAndChangeNothing) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  // The logger is shared, and the comparison below is with the exact list of lines, so whatever
  // was logged up to here has to go first.
  DefaultSharedServices().DefaultLogger().Clear();
  // The second round tells a line logged on every call from one logged only the first time: six
  // lines are expected, not three.
  for (int round = 0; round < 2; ++round) {
    Edit()->PushBackHtmlStringWithMacros(L"<font>x</font>");
    Edit()->InsertHtmlStringWithMacros(L"<font>y</font>");
    Edit()->InitMacroParser(L"z");
  }
  const std::wstring push = L"RichEdit2 PushBackHtmlStringWithMacros Failed, Function is not Completed";
  const std::wstring insert = L"RichEdit2 InsertHtmlStringWithMacros Failed, Function is not Completed";
  const std::wstring init = L"RichEdit2 InitMacroParser Failed, Function is not Completed";
  EXPECT_EQ(LoggedLines(), (std::vector<std::wstring>{push, insert, init, push, insert, init}));
  for (const auto& line : DefaultSharedServices().DefaultLogger().GetLines()) EXPECT_EQ(line.level, 0);
  EXPECT_EQ(TextOf(), L"abc");
}

// ---- Properties ----

TEST_F(RichEdit2Test, EditMarginTakesUpToFourNumbersWrapsTheContentAndMovesTheOrigin) {
  struct Case {
    const wchar_t* text;
    RECT margins;
  };
  // Numbers fill left, top, right and bottom in that order. Two numbers leave right and bottom at
  // 0, a fifth is ignored, and an empty text gives four zeros.
  const Case cases[] = {{L"5,6", {5, 6, 0, 0}}, {L"1,2,3,4,5", {1, 2, 3, 4}}, {L"", {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit({{L"EditMargin", c.text}}), 0) << c.text;
    const RECT margins = Core()->GetMargins();
    EXPECT_EQ(margins.left, c.margins.left) << c.text;
    EXPECT_EQ(margins.top, c.margins.top) << c.text;
    EXPECT_EQ(margins.right, c.margins.right) << c.text;
    EXPECT_EQ(margins.bottom, c.margins.bottom) << c.text;
    // The control is 200 wide and only the side margins narrow the wrap: "1,2,3,4,5" gives 200 - 1
    // - 3 = 196.
    EXPECT_EQ(Content()->GetWrapWidth(), 200 - c.margins.left - c.margins.right) << c.text;
    EXPECT_EQ(Core()->GetOrigin().x, c.margins.left) << c.text;
    EXPECT_EQ(Core()->GetOrigin().y, c.margins.top) << c.text;
  }
  // On a created control: the wrap width, the origin moved by the change, the view height heard.
  Listen({kEventKeyContentViewSizeChanged});
  // The last case left all margins at 0. Now the wrap width is 200 - 10 - 30 = 160 and the view
  // height 100 - 20 - 5 = 75, while the origin goes to the left and top margins.
  Apply([](IPropertySet* set) { set->SetString(kPropRichEdit2EditMargin, L"10,20,30,5"); });
  EXPECT_EQ(Content()->GetWrapWidth(), 160);
  EXPECT_EQ(Core()->GetOrigin().x, 10);
  EXPECT_EQ(Core()->GetOrigin().y, 20);
  const auto views = m_log.Of(kEventKeyContentViewSizeChanged);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].viewHeight, 75);
  EXPECT_EQ(views[0].viewWidth, -1) << "the height only";
}

TEST_F(RichEdit2Test, AMarginTextIsReadUpToItsLimit) {
  ASSERT_NE(MakeEdit(), 0);
  // The text is 2003 characters long with both numbers at its front, so cutting off the tail must
  // not lose them.
  std::wstring text = L"7,8" + std::wstring(2000, L' ');
  Apply([&](IPropertySet* set) { set->SetString(kPropRichEdit2EditMargin, text.c_str()); });
  EXPECT_EQ(Core()->GetMargins().left, 7);
  EXPECT_EQ(Core()->GetMargins().top, 8);
}

TEST_F(RichEdit2Test, MaxLineCountZeroMeansNoLimitAndIsWrittenBackAsMinusOne) {
  // Starting from a real limit makes the later -1 a change that the property brought about, not a
  // default that was there all along.
  ASSERT_NE(MakeEdit({{L"MaxLineCount", L"3"}}), 0);
  EXPECT_EQ(Core()->GetMaxLineCount(), 3);
  EXPECT_EQ(Content()->GetMaxLineCount(), 3);
  CPropertySetHolder set;
  set->SetInt(kPropRichLayoutMaxLineCount, 0);
  // SetProperty is given this very set because it writes the normalised value back into it: the 0
  // that went in is read as -1 afterwards.
  Core()->SetProperty(set.Get());
  EXPECT_EQ(set->GetInt(kPropRichLayoutMaxLineCount, 0), -1);
  EXPECT_EQ(Core()->GetMaxLineCount(), -1);
  EXPECT_EQ(Content()->GetMaxLineCount(), -1);
}

TEST_F(RichEdit2Test, TextEffectAndTheFontKeysBecomeTheDefaults) {
  // The two colours are read as hexadecimal and the last number is the width: ff becomes 0xFF,
  // ff00 becomes 0xFF00, and 2 stays 2.
  ASSERT_NE(MakeEdit({{L"TextEffect", L"Border:ff,ff00,2;"}}), 0);
  const TextDrawRecord& effect = Core()->GetDefaultTextEffect();
  EXPECT_EQ(effect.borderOn, 1);
  EXPECT_EQ(effect.borderColor1, 0xFFu);
  EXPECT_EQ(effect.borderColor2, 0xFF00u);
  EXPECT_EQ(effect.borderWidth, 2);
  EXPECT_EQ(Core()->GetDefaultFont().lfHeight, -20);
  EXPECT_EQ(FontFaceText(Core()->GetDefaultFont()), L"TestFixed");
  // The run is made after the defaults were set and names neither a font nor an effect, so both of
  // its records must come from the defaults.
  Edit()->InsertText(L"a");
  auto* run = First<RichTextFontElement>(kRichTextFontRun);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->GetLogFont().lfHeight, -20);
  EXPECT_EQ(run->GetEffectRecord().borderColor2, 0xFF00u) << "a run without \"ef\" takes the default effect";
}

TEST_F(RichEdit2Test, ACaptionWaitsForTheControlAndALaterOneReplacesTheContent) {
  // UseTextCaption is on by default, so the unclosed tag stays in the text as four visible
  // characters with the x.
  ASSERT_NE(MakeEdit({{L"Caption", L"<b>x"}}), 0);
  EXPECT_EQ(TextOf(), L"<b>x") << "UseTextCaption: plain text";
  Edit()->AppendText(L"yz");
  // The switch and the caption travel in one set, and the caption is already read as markup. The
  // content was "<b>xyz" before; none of it may remain in front of the new text.
  Apply([](IPropertySet* set) {
    set->SetInt(kPropRichEdit2UseTextCaption, 0);
    set->SetString(kCaptionPropertyId, L"p<br>q");
  });
  EXPECT_EQ(TextOf(), L"p\nq") << "markup replaces the whole content";
  Apply([](IPropertySet* set) { set->SetString(kCaptionPropertyId, L""); });
  EXPECT_EQ(TextOf(), L"p\nq") << "an empty caption changes nothing";
}

// ---- The scroll protocol ----

TEST_F(RichEdit2Test, TheViewIsTheControlLessItsMargins) {
  ASSERT_NE(MakeEdit({{L"EditMargin", L"10,4,20,6"}}), 0);
  IScrollContent* content = m_manager->GetControlCore(m_edit)->GetScrollContent();
  // These getters give the room for the content, not the extent of the text, which is empty here:
  // 200 - 10 - 20 = 170 wide and 100 - 4 - 6 = 90 high.
  EXPECT_EQ(content->GetContentWidth(), 170);
  EXPECT_EQ(content->GetContentHeight(), 90);
}

TEST_F(RichEdit2Test, ScrollingYIsClampedToTheContentAndXLeavesTheCaret) {
  ASSERT_NE(MakeEdit({{L"EditMargin", L"0,5,0,5"}}), 0);
  IScrollContent* content = Core();
  // Content shorter than the view: every value shows it from the top margin.
  Edit()->InsertText(L"a");
  // One row of 25 pixels fits the view of 90, so the highest scroll value is 0 and the origin
  // stays at the top margin.
  for (int y : {-10, 0, 7, 500}) {
    content->SetScrollY(y);
    EXPECT_EQ(Core()->GetOrigin().y, 5) << y;
  }
  // Ten rows of 25 pixels in a view of 90: at most 250 + 10 - 100 = 160.
  Edit()->InsertText(L"\n\n\n\n\n\n\n\n\nb");
  const int height = Core()->GetTextElement()->GetHeight();
  const int highest = height + 10 - 100;
  ASSERT_GT(highest, 0);
  // The origin is the top margin less the clamped scroll value. With ten rows, 210 is cut to 160
  // and the origin becomes 5 - 160 = -155; further down, 20 is within range and gives -15.
  content->SetScrollY(highest + 50);
  EXPECT_EQ(Core()->GetOrigin().y, 5 - highest);
  content->SetScrollY(-3);
  EXPECT_EQ(Core()->GetOrigin().y, 5);
  content->SetScrollY(20);
  EXPECT_EQ(Core()->GetOrigin().y, -15);
  // The content is as wide as the view: no horizontal room, and the caret stays.
  const POINT caret = Core()->GetCaretPoint();
  for (int x : {-5, 30}) {
    content->SetScrollX(x);
    EXPECT_EQ(Core()->GetOrigin().x, 0) << x;
    EXPECT_EQ(Core()->GetCaretPoint().x, caret.x) << x;
  }
}

TEST_F(RichEdit2Test, SetViewRectWithTheClientRectangleChangesNothing) {
  ASSERT_NE(MakeEdit(), 0);
  RECT before{};
  Control(m_edit)->GetRect(&before, FALSE);
  const RECT client{0, 0, 200, 100};
  Core()->SetViewRect(&client);
  RECT after{};
  Control(m_edit)->GetRect(&after, FALSE);
  EXPECT_TRUE(plat::EqualRect(&before, &after));
  // A different rectangle must resize the control; without this step a SetViewRect that ignored
  // every call would pass as well.
  const RECT other{0, 0, 150, 80};
  Core()->SetViewRect(&other);
  Control(m_edit)->GetRect(&after, FALSE);
  EXPECT_EQ(after.right - after.left, 150);
}

// ---- Events ----

TEST_F(RichEdit2Test, TheCreationMessageAnnouncesTheControlAndHooksTheLibrary) {
  RichEdit2DispatchLibrary library;
  // The local library has to be in place before the control is made and sent WM_CREATE, since the
  // control announces itself to it and hooks it.
  m_pLibrary = &library;
  ASSERT_NE(MakeEdit(), 0);
  EXPECT_EQ(Send(plat::WM_CREATE), 1);
  ASSERT_EQ(library.dispatched.size(), 1u);
  EXPECT_EQ(library.dispatched[0], std::make_pair(-1, kEventKeyEditAnnounced));
  // The control must go while the local library it hooked is still alive, as that library ends
  // with this function. Its id leaves m_made because it no longer names a control.
  m_manager->RemoveControl(m_edit);
  m_made.erase(std::find(m_made.begin(), m_made.end(), m_edit));
  m_pLibrary = nullptr;
}

TEST_F(RichEdit2Test, TheFirstRestoreEventFiresTheContentSizeOnceAndTheHookGoes) {
  // Hooks are compared with this snapshot and not with an empty list, so hooks that others hold
  // under id -1 do not disturb the test.
  const auto before = m_library.HooksFor(-1);
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  ASSERT_EQ(Control(m_edit)->SetScriptFunction(kHandlerContentSizeChanged, L"OnSize"), 1);
  Send(plat::WM_CREATE);
  ASSERT_EQ(m_library.HooksFor(-1).size(), before.size() + 1);
  EXPECT_TRUE(Core()->IsLibraryHooked());
  CPropertySetHolder other;
  other->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyEditAnnounced));
  m_library.DispatchLibraryEvent(other.Get());
  EXPECT_TRUE(Calls("OnSize").empty()) << "other library events are ignored";
  CPropertySetHolder restored;
  restored->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyRestoreEnd));
  m_library.DispatchLibraryEvent(restored.Get());
  // The same event again: the first one already took the hook away, so the script must still have
  // been called only once.
  m_library.DispatchLibraryEvent(restored.Get());
  const auto sizes = Calls("OnSize");
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].signature, "oiii");
  const SIZE stored = Core()->GetStoredContentSize();
  EXPECT_EQ(Ints(sizes[0]), (std::vector<std::int64_t>{m_edit, stored.cx, stored.cy}));
  // The stored width is the full wrap width of 200, although the three characters take only 30
  // pixels; the height is one row.
  EXPECT_EQ(stored.cx, 200);
  EXPECT_EQ(stored.cy, 25);
  EXPECT_EQ(m_library.HooksFor(-1), before);
}

TEST_F(RichEdit2Test, TheFinalReleaseLeavesTheLibraryHooks) {
  const auto before = m_library.HooksFor(-1);
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  // No restore event follows here, so the hook is still in place when the control is removed and
  // the release itself has to take it out. A hook left behind would point to a control that is
  // gone.
  Send(plat::WM_CREATE);
  ASSERT_EQ(m_library.HooksFor(-1).size(), before.size() + 1);
  m_manager->RemoveControl(m_edit);
  m_made.erase(std::find(m_made.begin(), m_made.end(), m_edit));
  EXPECT_EQ(m_library.HooksFor(-1), before);
}

TEST_F(RichEdit2Test, ANewWidthReportsTheContentSizeForTheBarsOnly) {
  ASSERT_NE(MakeEdit({{L"EditMargin", L"5,0,5,0"}, {L"Caption", L"abc"}}), 0);
  Listen({kEventKeyContentSizeChanged, kEventKeyContentViewSizeChanged});
  // Only the height changes. The text does not wrap anew, so the view size is reported and the
  // content size is not.
  RECT taller{0, 0, 200, 150};
  Control(m_edit)->SetRect(&taller);
  EXPECT_TRUE(m_log.Of(kEventKeyContentSizeChanged).empty()) << "the width stayed";
  ASSERT_EQ(m_log.Of(kEventKeyContentViewSizeChanged).size(), 1u);
  EXPECT_EQ(m_log.Of(kEventKeyContentViewSizeChanged)[0].viewHeight, 150);
  EXPECT_EQ(m_log.Of(kEventKeyContentViewSizeChanged)[0].viewWidth, 200) << "margins not subtracted";
  // The new wrap width is 120 - 5 - 5 = 110. The event carries it with the bars-only mark, while
  // the stored size keeps the 190 that came from the width of 200.
  RECT narrow{0, 0, 120, 150};
  Control(m_edit)->SetRect(&narrow);
  const auto sizes = m_log.Of(kEventKeyContentSizeChanged);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].width, 110);
  EXPECT_EQ(sizes[0].barsOnly, 1);
  EXPECT_EQ(Core()->GetStoredContentSize().cx, 190) << "the stored size is not changed";
}

TEST_F(RichEdit2Test, TheCursorIsTheHandOverALinkAndTheTextCursorElsewhereInside) {
  m_extraRoute = [this](std::uint32_t id) -> IComponent* { return id == kCursorFactoryId ? &m_cursors : nullptr; };
  ASSERT_NE(MakeEdit(), 0);
  Edit()->InsertHtmlString(L"ab<a id=\"1\">link</a>");
  RECT screen{};
  Control(m_edit)->GetRect(&screen, TRUE);
  // The cursor position is in screen coordinates, hence the screen rectangle. Characters are 10
  // wide, so "ab" takes x 0..20 and the link 20..60: x 30 is on the link and x 5 on the plain
  // text.
  m_library.SetCursorPosition(POINT{screen.left + 30, screen.top + 5});
  EXPECT_EQ(Send(plat::WM_SETCURSOR), 1);
  m_library.SetCursorPosition(POINT{screen.left + 5, screen.top + 5});
  EXPECT_EQ(Send(plat::WM_SETCURSOR), 1);
  // The exact list also shows that each message set one cursor, in the order in which the pointer
  // was placed.
  EXPECT_EQ(m_cursors.standard, (std::vector<int>{kCursorHand, kCursorEdit}));
  // Five pixels past the right edge the message is left unhandled, and no third cursor may be
  // recorded.
  m_library.SetCursorPosition(POINT{screen.right + 5, screen.top + 5});
  EXPECT_EQ(Send(plat::WM_SETCURSOR), 0) << "outside: not handled";
  EXPECT_EQ(m_cursors.standard.size(), 2u);
  EXPECT_TRUE(m_cursors.custom.empty());
}

}  // namespace
}  // namespace OrvicTest
