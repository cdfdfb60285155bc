// The rich edit's view and its clocks: the scroll offset with the images it shows, the content
// size report that brings the offset back, the animated page scroll, the character-by-character
// display and the flashing links, and timer expiries that no longer belong to anything.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RichEditFixture.h"
#include "host/imaging/ImageFixtures.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/caret/CCaret.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Eight lines of text: 25 pixels a line and 1 of spacing, more than the 100 of the control.
constexpr const wchar_t* kRichEditEightLines = L"a\nb\nc\nd\ne\nf\ng\nh";

// Timers run on a virtual clock that moves only through Tick, so a test decides exactly how many
// steps of a scroll, a display or a flash take place. The helpers read positions and colours back
// from the control's own element list and line layout.
class RichEditViewTest : public RichEditFixture {
 protected:
  // Lets the virtual clock run ms and the timers that fell due fire.
  void Tick(DWORD ms) {
    // Advancing only moves the time. The timers that fell due are delivered by the pump, so both
    // calls are needed, in this order.
    m_driver.advance(ms);
    m_driver.pump_until_idle();
  }
  // Where the control keeps an element, relative to itself.
  POINT PlaceOf(int edit, IVisualElement* element) {
    // The list is a copy taken at the time of the call, so a place must be asked for again after
    // each change.
    ControlElementList list;
    Core(edit)->CopyElementList(&list);
    for (const ControlElementEntry& entry : list) {
      if (entry.element == element) return POINT{entry.x, entry.y};
    }
    ADD_FAILURE() << "the element is not the control's";
    // Far outside any offset used here, so a comparison with the result fails too.
    return POINT{-99999, -99999};
  }
  void Offset(int edit, int x, int y) {
    const POINT offset{x, y};
    Edit(edit)->SetScrollOffset(&offset);
  }
  int OffsetY(int edit) { return Core(edit)->GetScrollOffset().y; }
  std::vector<COLORREF> LinkColours(int edit, int count) {
    std::vector<COLORREF> colours;
    for (int i = 0; i < count; ++i) colours.push_back(static_cast<TextCharItem*>(ItemAt(edit, 0, i))->color);
    return colours;
  }
};

// ---- Offsets ----

TEST_F(RichEditViewTest, TheOffsetMovesTheContentAndShowsTheImagesThatTheViewHolds) {
  UseRealImageModules();
  const std::wstring tall = WritePngFile("re_view_tall.png", FilledPixels(10, 20, 0xFF0000FFu));
  const std::wstring image = L"<img src=\"" + tall + L"\">";
  // With "1" an image shows as soon as part of it is in view. With "0" it shows only when it fits
  // in the view as a whole.
  for (const wchar_t* clip : {L"1", L"0"}) {
    const int edit = MakeEdit({{L"ShowClipContent", clip}});
    // The images stand at the start, in the middle and at the end of the content, so the offsets
    // below move them in and out of view at both edges.
    Edit(edit)->PushBackHtmlString((image + L"<br>a<br>b<br>c<br>" + image + L"<br>d<br>e<br>" + image).c_str());
    CTRichEditCore* core = Core(edit);
    ASSERT_EQ(core->GetImageCount(), 3u);
    const bool clipped = clip[0] == L'0';
    for (int y : {0, 10, 50, 95, 100, 120, 150}) {
      Offset(edit, 0, y);
      EXPECT_EQ(PlaceOf(edit, core->GetTextElement()).y, -y);
      for (std::size_t i = 0; i < core->GetImageCount(); ++i) {
        const RichLineImageItem* item = core->GetImage(i);
        // The view covers content from y to y + 100. An image from 0 to 20 at offset 10 has a
        // bottom of 20, below 10, so it counts as inside when parts may show. Its top of 0 lies
        // above 10, so it is outside when only whole images may.
        const bool inside = clipped ? item->top >= y && item->bottom <= 100 + y : item->bottom > y && item->top < 100 + y;
        EXPECT_EQ(item->element->IsShown() != 0, inside) << "clip " << clip << " offset " << y << " image " << i;
        // Only a shown image has its place checked. A hidden one may keep an old place.
        if (inside) {
          EXPECT_EQ(PlaceOf(edit, item->element).y, item->top - y);
        }
      }
    }
  }
}

TEST_F(RichEditViewTest, ImagesStayHiddenWithTheScrollModesContentAndComeBackWithTheControl) {
  UseRealImageModules();
  const std::wstring dot = WritePngFile("re_view_dot.png", FilledPixels(6, 4, 0xFF0000FFu));
  const std::wstring image = L"<img src=\"" + dot + L"\">";
  const int edit = MakeEdit();
  CTRichEditCore* core = Core(edit);
  Edit(edit)->PushBackHtmlString(image.c_str());
  // The second image is added while the control is hidden. Showing the control has to bring up
  // both, the one hidden with it and the one that was never shown.
  Control(edit)->Show(0);
  Edit(edit)->PushBackHtmlString(image.c_str());
  Control(edit)->Show(1);
  ASSERT_EQ(core->GetImageCount(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(core->GetImage(i)->element->IsShown(), 1) << "image " << i;

  // Scroll mode hides what is there, and the image added after it must stay hidden too, until a
  // page scroll brings the content in.
  Edit(edit)->SetScrollMode(1);
  Edit(edit)->PushBackHtmlString((L"<br>" + image).c_str());
  ASSERT_EQ(core->GetImageCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(core->GetImage(i)->element->IsShown(), 0) << "hidden " << i;
  // A duration of 0 still takes one timer step, so a single tick of 20 ms ends the scroll.
  ASSERT_EQ(Edit(edit)->ScrollPageDown(0), kRichEditScrollStarted);
  Tick(20);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(core->GetImage(i)->element->IsShown(), 1) << "scrolled in " << i;
}

TEST_F(RichEditViewTest, AHorizontalOffsetMovesTheContentLeftAndItsPointsWithIt) {
  const int edit = MakeEdit({{L"SelectEnable", L"true"}});
  Edit(edit)->PushBackHtmlString(L"ab<a id=\"5\">cd</a>ef");
  Listen(edit, {kEventREClickHyperLink});
  // The focus is what shows the caret. Without it the check that a new offset hides the caret
  // would prove nothing.
  Send(edit, plat::WM_SETFOCUS);
  auto* caret = dynamic_cast<CCaret*>(Core(edit)->GetCaretElement());
  ASSERT_EQ(caret->IsShown(), 1);
  Offset(edit, 10, 4);
  EXPECT_EQ(caret->IsShown(), 0) << "a new offset hides the caret";
  EXPECT_EQ(PlaceOf(edit, Core(edit)->GetTextElement()).x, -10);
  EXPECT_EQ(PlaceOf(edit, Core(edit)->GetTextElement()).y, -4);
  // The link covers content x 20..40: control x 10..30.
  for (int x : {5, 15}) {
    Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, x, 6);
    Send(edit, plat::WM_LBUTTONUP, 0, x, 6);
  }
  const auto clicks = m_events.Of(kEventREClickHyperLink);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].linkId, 5u);
  // The caret of a press on text stands at its content place less the offset: "b" ends at 20.
  Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 8, 6);
  // The press at control x 8 is content x 18. The caret goes to the end of "b" at 20 and stands at
  // 20 - 10 = 10.
  EXPECT_EQ(PlaceOf(edit, caret).x, 10);
}

TEST_F(RichEditViewTest, TheContentSizeReportBringsAnOffsetPastTheEndBack) {
  const int edit = MakeEdit({{L"OnREOffsetChange", L"Moved"}});
  Edit(edit)->PushBackText(kRichEditEightLines);
  const int height = Lines(edit)->GetHeight();
  ASSERT_GT(height, 150);
  // Eight lines of about 26 pixels make some 208, so the last full view starts near 108. The
  // offset of 150 is taken as given and is corrected only when the content size is next reported.
  Offset(edit, 0, 150);
  Listen(edit, {kEventKeyContentSizeChanged, kEventREOffsetChange});
  Send(edit, plat::WM_SIZE);
  // The order is part of the contract: the new size is heard first, then the offset that follows
  // from it.
  ASSERT_EQ(m_events.heard.size(), 2u);
  EXPECT_EQ(m_events.heard[0].key, kEventKeyContentSizeChanged);
  EXPECT_EQ(m_events.heard[0].height, height);
  EXPECT_EQ(m_events.heard[0].width, Lines(edit)->GetWidth());
  EXPECT_EQ(m_events.heard[1].key, kEventREOffsetChange);
  EXPECT_EQ(m_events.heard[1].offset, height - 100);
  EXPECT_EQ(OffsetY(edit), height - 100);
  EXPECT_EQ(PlaceOf(edit, Core(edit)->GetTextElement()).y, 100 - height);
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Moved");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oii");
  // The script handler gets the corrected offset as its third argument, the same value that the
  // event hook hears.
  EXPECT_EQ(calls[0].args[2].integer, height - 100);
  // An offset inside the content stays.
  m_events.heard.clear();
  Offset(edit, 0, 20);
  // Adding a line reports a new size as well, but 20 is below the height less 100, so there is
  // nothing to correct.
  Edit(edit)->PushBackText(L"\ni");
  EXPECT_TRUE(m_events.Of(kEventREOffsetChange).empty());
  EXPECT_EQ(OffsetY(edit), 20);
}

// ---- Page scroll ----

TEST_F(RichEditViewTest, APageScrollAnswersWhyItDoesNotStart) {
  const int edit = MakeEdit();
  IRichEdit* rich = Edit(edit);
  // The mode is tested before anything else, so both directions give this answer even though the
  // control is empty.
  EXPECT_EQ(rich->ScrollPageDown(100), kRichEditScrollModeOff);
  EXPECT_EQ(rich->ScrollPageUp(100), kRichEditScrollModeOff);
  rich->SetScrollMode(1);
  // The offset is still 0, so there is nothing above to go to.
  EXPECT_EQ(rich->ScrollPageUp(100), kRichEditScrollAtTop);
  // The text is added with the mode off and then hidden by turning it on again. That hidden state
  // is why the next page down can start although the text is shorter than the view.
  rich->SetScrollMode(0);
  rich->PushBackText(L"short");
  rich->SetScrollMode(1);
  EXPECT_EQ(rich->ScrollPageDown(40), kRichEditScrollStarted) << "the hidden content slides in";
  // A running scroll blocks both directions. A second call neither restarts it nor queues another.
  EXPECT_EQ(rich->ScrollPageDown(40), kRichEditScrollRunning);
  EXPECT_EQ(rich->ScrollPageUp(40), kRichEditScrollRunning);
  // A duration of 40 ms is two steps of 20, so two ticks end it.
  Tick(20);
  Tick(20);
  EXPECT_EQ(OffsetY(edit), 0);
  EXPECT_EQ(rich->ScrollPageDown(40), kRichEditScrollNothingBelow) << "all of it is in view";
}

TEST_F(RichEditViewTest, HiddenContentSlidesInFromBelowStepByStep) {
  const int edit = MakeEdit({{L"OnREScrollFinish", L"Finished"}});
  Listen(edit, {kEventREScrollFinish});
  IRichEdit* rich = Edit(edit);
  rich->PushBackText(kRichEditEightLines);
  rich->SetScrollMode(1);
  EXPECT_EQ(Lines(edit)->IsShown(), 0) << "the scroll mode hides the content";
  // The duration divided by 20 gives the number of steps: 100 ms is five. The content starts one
  // view height below, at offset -100, so each step moves it 20 and the first tick already shows
  // -80.
  EXPECT_EQ(rich->ScrollPageDown(100), kRichEditScrollStarted);
  std::vector<int> offsets;
  for (int i = 0; i < 5; ++i) {
    Tick(20);
    offsets.push_back(OffsetY(edit));
  }
  EXPECT_EQ(offsets, (std::vector<int>{-80, -60, -40, -20, 0})) << "five steps of 20 from 100 below";
  EXPECT_EQ(Lines(edit)->IsShown(), 1);
  EXPECT_EQ(m_events.Of(kEventREScrollFinish).size(), 1u);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Finished").size(), 1u);
  // One more tick than there are steps. A timer left running would move the offset or report a
  // second finish.
  Tick(20);
  EXPECT_EQ(m_events.Of(kEventREScrollFinish).size(), 1u) << "the timer ended with the scroll";
}

TEST_F(RichEditViewTest, APageDownStopsAtTheFirstLineCutByTheViewAndAPageUpGoesBack) {
  const int edit = MakeEdit();
  Listen(edit, {kEventREScrollFinish});
  IRichEdit* rich = Edit(edit);
  rich->PushBackText(kRichEditEightLines);
  rich->SetScrollMode(1);
  // The first page down only brings the hidden content in. It ends with a finish event of its own,
  // the first of the two counted below.
  rich->ScrollPageDown(0);
  Tick(20);
  ASSERT_EQ(OffsetY(edit), 0);
  // Line 3 is the first whose bottom lies below the view's 100: it comes to the top.
  int line = 0;
  while (Lines(edit)->GetLinesHeight(line) + Lines(edit)->GetLineHeight(line) <= 100) ++line;
  const int page = Lines(edit)->GetLinesHeight(line);
  EXPECT_EQ(rich->ScrollPageDown(19), kRichEditScrollStarted);
  Tick(20);
  EXPECT_EQ(OffsetY(edit), page) << "below 20 ms: one step";
  EXPECT_EQ(m_events.Of(kEventREScrollFinish).size(), 2u);
  EXPECT_EQ(rich->ScrollPageUp(0), kRichEditScrollStarted);
  Tick(20);
  EXPECT_EQ(OffsetY(edit), 0);
  EXPECT_EQ(rich->ScrollPageUp(0), kRichEditScrollAtTop);
  // At the last page nothing is left below.
  Offset(edit, 0, Lines(edit)->GetHeight() - 100);
  EXPECT_EQ(rich->ScrollPageDown(0), kRichEditScrollNothingBelow);
}

TEST_F(RichEditViewTest, ClearEndsARunningScroll) {
  const int edit = MakeEdit();
  Listen(edit, {kEventREScrollFinish});
  Edit(edit)->PushBackText(kRichEditEightLines);
  Edit(edit)->SetScrollMode(1);
  // A duration of 200 ms is ten steps, so one tick leaves the scroll well under way when Clear
  // comes.
  ASSERT_EQ(Edit(edit)->ScrollPageDown(200), kRichEditScrollStarted);
  Tick(20);
  Edit(edit)->Clear();
  // Long enough for all the steps that were left. The offset stays at 0 and no finish is heard, so
  // clearing counts as stopping and not as finishing.
  Tick(200);
  EXPECT_EQ(OffsetY(edit), 0);
  EXPECT_TRUE(m_events.Of(kEventREScrollFinish).empty());
  Edit(edit)->PushBackText(L"x");
  EXPECT_EQ(Edit(edit)->ScrollPageDown(0), kRichEditScrollStarted) << "no scroll is left running";
}

// ---- One by one ----

class RichEditOneByOneTest : public RichEditViewTest {
 protected:
  // Returns a control whose ten characters have started to appear one by one. The text goes in
  // before Listen, and Listen comes before Show, because Show starts the display and already sends
  // an offset event.
  int MakeShowing(const Properties& more = {}) {
    Properties texts = {{L"OneByOneShowTime", L"50"}, {L"OnREOneByOneShowFinish", L"Shown"}};
    texts.insert(texts.end(), more.begin(), more.end());
    const int edit = MakeEdit(texts);
    Edit(edit)->PushBackText(L"abcdefghij");
    Listen(edit, {kEventREOneByOneShowFinish, kEventREOffsetChange});
    Control(edit)->Show(1);
    return edit;
  }
  // Counts from the last time the heard events were cleared, over all the controls listened to.
  std::size_t Finishes() { return m_events.Of(kEventREOneByOneShowFinish).size(); }
};

TEST_F(RichEditOneByOneTest, ShowingStartsWithOneItemAndEndsAfterTheLast) {
  const int edit = MakeShowing();
  EXPECT_EQ(Edit(edit)->IsOneByOneShowing(), 1);
  EXPECT_EQ(Core(edit)->GetShownCount(), 1);
  EXPECT_EQ(m_events.Of(kEventREOffsetChange).size(), 1u) << "the view goes back to the top";
  // One character shows at once and each tick of 50 ms adds one, so three ticks give 4.
  for (int tick = 1; tick <= 3; ++tick) Tick(50);
  EXPECT_EQ(Core(edit)->GetShownCount(), 4);
  Send(edit, plat::WM_SIZE);
  EXPECT_EQ(Core(edit)->GetShownCount(), 4) << "the content built again goes on where it was";
  EXPECT_EQ(Edit(edit)->IsOneByOneShowing(), 1);
  for (int tick = 4; tick <= 9; ++tick) Tick(50);
  // Nine ticks have shown all ten characters, but the display is not over yet. The finish event
  // comes with the tenth tick, which finds nothing left to show.
  EXPECT_EQ(Core(edit)->GetShownCount(), 10);
  EXPECT_EQ(Finishes(), 0u);
  Tick(50);
  EXPECT_EQ(Finishes(), 1u);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Shown").size(), 1u);
  EXPECT_EQ(Edit(edit)->IsOneByOneShowing(), 0);
  Tick(500);
  EXPECT_EQ(Finishes(), 1u);
}

TEST_F(RichEditOneByOneTest, FinishingAndAPressFireTheEventAndEverythingElseStopsQuietly) {
  // The number is how many finish events the action itself causes. Only an explicit finish and a
  // press end the display with an event; the others stop it silently, or do not stop it at all.
  struct Case {
    const char* what;
    std::size_t finishes;
  } cases[] = {{"finish", 1}, {"press", 1}, {"press without StopOBOSbyLBD", 0}, {"append", 0},
               {"clear", 0},  {"hide", 0}};
  for (const Case& c : cases) {
    // Finishes counts everything heard, so the events of the round before must go first.
    m_events.heard.clear();
    const bool keepOnPress = std::string(c.what) == "press without StopOBOSbyLBD";
    const int edit = MakeShowing(keepOnPress ? Properties{{L"StopOBOSbyLBD", L"false"}} : Properties{});
    const std::string what = c.what;
    if (what == "finish") Edit(edit)->FinishOneByOneShow();
    if (what.starts_with("press")) Send(edit, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 5, 5);
    if (what == "append") Edit(edit)->PushBackHtmlString(L"k");
    if (what == "clear") Edit(edit)->Clear();
    if (what == "hide") Control(edit)->Show(0);
    EXPECT_EQ(Finishes(), c.finishes) << c.what;
    EXPECT_EQ(Edit(edit)->IsOneByOneShowing(), keepOnPress ? 1 : 0) << c.what;
    if (!keepOnPress) {
      // A count of 0 means that no limit applies, not that nothing is visible.
      EXPECT_EQ(Core(edit)->GetShownCount(), 0) << c.what << ": everything shows";
    }
    // A second finish must do nothing where the display has already ended. Only the control that
    // ignored the press is still showing, so only there does this call add one event.
    Edit(edit)->FinishOneByOneShow();
    Tick(50);
    EXPECT_EQ(Finishes(), c.finishes + (keepOnPress ? 1 : 0)) << c.what << ": nothing runs on";
    Control(edit)->Show(0);
  }
}

// ---- Flashing links and stale timers ----

TEST_F(RichEditViewTest, AFlashingLinkTurnsItsColoursOnEveryTick) {
  const int edit = MakeEdit();
  Edit(edit)->PushBackHtmlString(L"<a id=\"1\" mc=\"1,2,5\" ft=\"100\">abcde</a><a id=\"2\" mc=\"3,4\" ft=\"0\">fg</a>");
  // The flashing link changes as a whole, through its colours; the steady one keeps its colours
  // one character after the other.
  EXPECT_EQ(LinkColours(edit, 7), (std::vector<COLORREF>{1, 1, 1, 1, 1, 3, 4}));
  // The colours are taken from the end of the list backwards: the link starts with 1, then shows
  // 5, then 2, then 1 again. The second link keeps 3 and 4 throughout.
  Tick(100);
  EXPECT_EQ(LinkColours(edit, 7), (std::vector<COLORREF>{5, 5, 5, 5, 5, 3, 4}));
  Tick(100);
  EXPECT_EQ(LinkColours(edit, 7), (std::vector<COLORREF>{2, 2, 2, 2, 2, 3, 4}));
  Tick(100);
  EXPECT_EQ(LinkColours(edit, 7), (std::vector<COLORREF>{1, 1, 1, 1, 1, 3, 4}));
  EXPECT_EQ(Core(edit)->GetFlashTimers().size(), 1u) << "a flash time of 0 runs no timer";
}

TEST_F(RichEditViewTest, ExpiriesOfEndedTimersAndUnknownLinksChangeNothing) {
  const int edit = MakeEdit({{L"OneByOneShowTime", L"50"}});
  CTRichEditCore* core = Core(edit);
  Edit(edit)->PushBackHtmlString(L"<a id=\"1\" mc=\"1,2\" ft=\"100\">abc</a>");
  // Flash timers are stored under the link's number, which is also the second argument that
  // OnTimer gets. Both must match for an expiry to count.
  const int key = static_cast<int>(static_cast<TextLinkCharItem*>(ItemAt(edit, 0, 0))->linkNumber);
  const std::uint32_t flash = core->GetFlashTimers().at(key);
  const std::vector<COLORREF> before = LinkColours(edit, 3);
  // OnTimer is called directly to play an expiry that arrives for the wrong link or from the wrong
  // timer. The first call has a real timer with an unknown key, the second a real key with an
  // unknown timer.
  core->OnTimer(flash, static_cast<DWORD_PTR>(key + 1));
  core->OnTimer(flash + 1000, static_cast<DWORD_PTR>(key));
  EXPECT_EQ(LinkColours(edit, 3), before) << "an unknown key, and a timer not the link's";
  Control(edit)->Show(1);
  ASSERT_EQ(Edit(edit)->IsOneByOneShowing(), 1);
  Edit(edit)->Clear();
  // An expiry can still arrive after its timer was ended. Clear has dropped the link and stopped
  // the display, so neither call may start anything again.
  core->OnTimer(flash, static_cast<DWORD_PTR>(key));
  core->OnTimer(flash + 1, 0);
  EXPECT_EQ(core->GetShownCount(), 0);
  EXPECT_EQ(Edit(edit)->IsOneByOneShowing(), 0);
  Edit(edit)->PushBackText(L"xyz");
  // The same late expiry once more, now with new content in place, which has no link that it could
  // belong to.
  core->OnTimer(flash, static_cast<DWORD_PTR>(key));
  EXPECT_EQ(TextOf(edit), L"xyz");
  Tick(1000);
  EXPECT_EQ(core->GetShownCount(), 0);
}

}  // namespace
}  // namespace OrvicTest
