// The marquee panel: its content from markup and properties, the slide on its scene's UI clock
// (start and end offsets of every direction, pixels per clock time, passes), pausing on hover,
// stopping, "OnMarqueeEnd", a scene change and the final release; made as a layout makes it
// under a windowed root whose scene's clock ticks every 30 ms of virtual time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/extended/marquee/CTMarqueeCore.h"
#include "controls/extended/marquee/MarqueeKeys.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IMarquee.h"
#include "orvic/IRichText.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUIProperty.h"
#include "runtime/component/FactoryClient.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/NullScene.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingUIClock.h"
#include "text/richtext/CRichText.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A face name as the font's field holds it.
std::u16string MarqueeFaceOf(const LOGFONTW& font) {
  std::u16string face;
  // The field is a fixed array of 32 units, so reading stops at the terminator; units left behind
  // a shorter face stay out of the comparison.
  for (char16_t unit : font.lfFaceName) {
    if (unit == u'\0') break;
    face.push_back(unit);
  }
  return face;
}

// The helpers reach one control id through three views: Core for the slide's state, Marquee for
// the public calls and Content for the rich text that moves. In the test face a glyph is 10 pixels
// wide and a row 25 high, and the expected numbers below are built on that: "abcd" is 40 wide, and
// two rows are 50 high.
class MarqueeTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot({{L"Width", L"240"}});
    ASSERT_NE(m_root, 0);
    // Cleared once the root stands, so that EndCalls starts from zero for the test's own marquee.
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    // The controls go first and the records after them, so a script call made during the release
    // does not reach the next test's count.
    ControlLayoutTest::TearDown();
    DefaultRecordingScriptHost().ClearRecords();
  }

  // A marquee of 100 x 24 at (0, 0) of the root in the test face, "OnMarqueeEnd" bound to
  // "NewsEnd".
  int MakeMarquee(const Properties& more = {}, bool testFace = true) {
    Properties texts = {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"100"}, {L"Height", L"24"},
                        {L"OnMarqueeEnd", L"NewsEnd"}};
    // Without this property the content keeps the font of the configuration, which the first test
    // compares.
    if (testFace) texts.emplace_back(L"LogFont", kTestFontText);
    // The test's own properties come last, because a name given twice must count with its later
    // value: the ticker test passes Width 200 over the 100 above and rests the pointer at x 150,
    // inside the wider panel but outside the default one.
    texts.insert(texts.end(), more.begin(), more.end());
    const std::wstring name = L"News" + std::to_wstring(m_made.size());
    return CreateControl(kMarqueeCtrlId, name.c_str(), Control(m_root), texts);
  }
  CTMarqueeCore* Core(int id) { return CoreOf<CTMarqueeCore>(id); }
  IMarquee* Marquee(int id) { return dynamic_cast<IMarquee*>(Control(id)); }
  CRichText* Content(int id) { return dynamic_cast<CRichText*>(Core(id)->GetContent()); }
  // The message goes straight to the control, without a pointer or hover time. The caller gets the
  // return value of the dispatch; the message's own result is dropped.
  LRESULT Send(int id, UINT message) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, 0, 0, &result, id);
  }
  // The time advances in steps of one clock interval, so the argument is the number of ticks the
  // slide sees: 45 ticks are 1350 ms.
  void RunClockTicks(int ticks) { m_driver.run_for(static_cast<DWORD>(ticks) * 30, 30); }
  // The count runs on through the whole test, so after two finished slides a test expects 2.
  static std::size_t EndCalls() { return DefaultRecordingScriptHost().GetCallsTo("NewsEnd").size(); }
  // A run without a text object gives "?", so a comparison fails with a readable value instead of
  // reading through null.
  static std::wstring TextOfRun(const CRichText::TextRun& run) { return run.text != nullptr ? run.text->GetText() : L"?"; }

  int m_root = 0;
};

// ---------------------------------------------------------------------------------------
// Construction and content
// ---------------------------------------------------------------------------------------

TEST_F(MarqueeTest, StartsIdleWithTheConfiguredFontAndItsContentInTheScene) {
  const int news = MakeMarquee({}, false);
  ASSERT_NE(news, 0);
  CTMarqueeCore* core = Core(news);
  ASSERT_NE(core, nullptr);
  ASSERT_NE(Content(news), nullptr);
  EXPECT_EQ(core->GetTickInterval(), 30u);
  EXPECT_EQ(core->GetPauseWhenHover(), 1);
  // An idle marquee already holds its scene's clock but is not subscribed to it; the subscription
  // comes with StartSlide.
  EXPECT_EQ(core->GetPassesLeft(), 0u);
  EXPECT_NE(core->GetUIClock(), nullptr);
  EXPECT_FALSE(core->IsSubscribed());
  LOGFONTW configured{};
  TOrvicPtr<IUIConfig> config;
  ASSERT_TRUE(config);
  config->GetDefaultFont(&configured);
  // The comparison covers the whole structure, so the units behind the face's terminator have to
  // match as well.
  EXPECT_EQ(std::memcmp(&Content(news)->GetDefaultFont(), &configured, sizeof(LOGFONTW)), 0);
  EXPECT_GT(Content(news)->GetLayerIndex(), 0) << "the content is a layer of the root's scene";
}

TEST_F(MarqueeTest, CaptionReplacesAppendMarkupAddsAndBadMarkupChangesNothing) {
  // The colour change splits the four glyphs into two runs, "ab" and "cd", on one row 40 pixels
  // wide.
  const int news = MakeMarquee({{L"Caption", L"ab<f c=\"255\">cd</f>"}});
  IMarquee* marquee = Marquee(news);
  CRichText* content = Content(news);
  ASSERT_EQ(content->GetTextRuns().size(), 2u) << "a caption given before the control existed";
  EXPECT_EQ(content->GetTextRuns()[1].color, 255u);
  EXPECT_EQ(content->GetWidth(), 40);
  // Appended markup starts a row of its own even without a break in it, which takes the height
  // from 25 to 50.
  EXPECT_EQ(marquee->AppendMarkup(L"e"), 1);
  ASSERT_EQ(content->GetTextRuns().size(), 3u);
  EXPECT_EQ(TextOfRun(content->GetTextRuns()[2]), L"e");
  EXPECT_EQ(content->GetHeight(), 50) << "appended below";
  EXPECT_EQ(marquee->AppendMarkup(nullptr), 0);
  EXPECT_EQ(marquee->AppendMarkup(L""), 0);
  EXPECT_EQ(content->GetTextRuns().size(), 3u);

  CPropertySetHolder set;
  set->SetString(kCaptionPropertyId, L"xyz");
  Control(news)->SetProperty(set.Get());
  // The run count falls from three to one, because a caption set later replaces the appended
  // markup along with the old caption.
  ASSERT_EQ(content->GetTextRuns().size(), 1u);
  EXPECT_EQ(TextOfRun(content->GetTextRuns()[0]), L"xyz");
  set->SetString(kCaptionPropertyId, L"");
  Control(news)->SetProperty(set.Get());
  EXPECT_TRUE(content->GetTextRuns().empty()) << "an empty caption clears";
  // Clearing content that is already empty still reports success.
  EXPECT_EQ(marquee->ClearContent(), 1);
}

TEST_F(MarqueeTest, PropertiesReachTheContentAndSomeFontFieldsChangeOnlyThose) {
  const int news = MakeMarquee({{L"TextColor", L"RGB:255,0,0"}, {L"DefaultElemVAlign", L"top"}, {L"LineSpacing", L"4"},
                                {L"DefaultRowHeight", L"30"}, {L"PauseWhenHover", L"false"}});
  CTMarqueeCore* core = Core(news);
  EXPECT_EQ(core->GetPauseWhenHover(), 0);
  // The small run shares its row with a larger one, so its y can tell the alignment. The break
  // puts "c", the third run, on the second row.
  Marquee(news)->AppendMarkup(L"<f size=\"-10\">a</f><f>b</f><br>c");
  CRichText* content = Content(news);
  ASSERT_EQ(content->GetTextRuns().size(), 3u);
  // The colour keeps red in its lowest byte, so RGB:255,0,0 is 0x0000FF here, while a painted
  // pixel has red in bits 16 to 23.
  EXPECT_EQ(content->GetTextRuns()[0].color, 0x0000FFu) << "red";
  EXPECT_EQ(content->GetTextRuns()[0].y, 0) << "top-aligned";
  // The first row began before the row height was set; the second starts at 30.
  EXPECT_EQ(content->GetTextRuns()[2].y, 25 + 4);
  // The 59 is the first row's 25, the spacing of 4 and the second row's 30 from DefaultRowHeight.
  // The spacing lies between the rows and is not added below the last one.
  EXPECT_EQ(content->GetHeight(), 25 + 4 + 30);

  // A copy taken before the change. Only the height and the italic flag are altered in it, so the
  // comparison also shows that the face, the weight and the other fields survive a partial set.
  const LOGFONTW before = core->GetLogFont();
  CPropertySetHolder set;
  set->SetInt(kFontHeightId, -30);
  set->SetByte(kFontItalicId, 1);
  Control(news)->SetProperty(set.Get());
  LOGFONTW expected = before;
  expected.lfHeight = -30;
  expected.lfItalic = 1;
  EXPECT_EQ(std::memcmp(&core->GetLogFont(), &expected, sizeof(LOGFONTW)), 0);
  EXPECT_EQ(std::memcmp(&content->GetDefaultFont(), &expected, sizeof(LOGFONTW)), 0);
  // A face of 32 units does not fit and leaves the face; 31 do.
  set->Clear();
  // With its terminator this face would need 33 units where the field has 32. The set was cleared
  // first, so the face is the one font field it carries.
  set->SetString(kFontFaceNameId, std::wstring(32, L'F').c_str());
  Control(news)->SetProperty(set.Get());
  EXPECT_EQ(MarqueeFaceOf(core->GetLogFont()), u"TestFixed");
  set->SetString(kFontFaceNameId, std::wstring(31, L'G').c_str());
  Control(news)->SetProperty(set.Get());
  EXPECT_EQ(MarqueeFaceOf(core->GetLogFont()), std::u16string(31, u'G'));
}

// ---------------------------------------------------------------------------------------
// Slide
// ---------------------------------------------------------------------------------------

TEST_F(MarqueeTest, ARightToLeftSlideMovesThreePixelsATickAndCountsThePassBeyondTheEnd) {
  const int news = MakeMarquee({{L"Caption", L"abcd"}});
  CTMarqueeCore* core = Core(news);
  ASSERT_EQ(Content(news)->GetWidth(), 40);
  ASSERT_EQ(Marquee(news)->StartSlide(kMarqueeRightToLeft, 10, 2), 1);
  EXPECT_TRUE(core->IsSubscribed());
  // The slide starts with the text just outside the right edge, at the panel's width of 100, and
  // ends when its 40 pixels have left on the other side.
  EXPECT_EQ(core->GetOffset().x, 100);
  EXPECT_EQ(core->GetEndOffset().x, -40);
  RunClockTicks(1);
  EXPECT_EQ(core->GetOffset().x, 97);
  // After 46 ticks the offset is 100 - 138 = -38, two pixels short of the end, so the pass is not
  // counted yet.
  RunClockTicks(45);
  EXPECT_EQ(core->GetOffset().x, 100 - 3 * 46);
  EXPECT_EQ(core->GetPassesLeft(), 2u);
  RunClockTicks(1);
  EXPECT_EQ(core->GetOffset().x, 100) << "-41 lies beyond -40: back to the start";
  EXPECT_EQ(core->GetPassesLeft(), 1u);
  EXPECT_EQ(EndCalls(), 0u);
  // The second pass takes 47 ticks like the first, because the pixel of overshoot at -41 was not
  // carried into the new start.
  RunClockTicks(47);
  EXPECT_EQ(core->GetPassesLeft(), 0u);
  EXPECT_FALSE(core->IsSubscribed()) << "the sink left the clock inside its tick";
  EXPECT_EQ(EndCalls(), 1u);
  EXPECT_EQ(core->GetOffset().x, 0);
  // Further ticks must not bring a second end call, since the finished slide no longer listens to
  // the clock.
  RunClockTicks(10);
  EXPECT_EQ(EndCalls(), 1u);
}

TEST_F(MarqueeTest, EveryDirectionStartsAndEndsAsItsSideSays) {
  const int news = MakeMarquee({{L"Caption", L"abcd<br>e"}});
  CTMarqueeCore* core = Core(news);
  ASSERT_EQ(Content(news)->GetHeight(), 50);
  struct Case {
    // Along the moving axis one limit is the panel's size, 100 or 24, and the other is the
    // content's size negated, -40 or -50. The opposite direction swaps the two, and the other axis
    // stays at 0.
    std::uint32_t direction;
    POINT start, end, afterTick;
  } cases[] = {
      {kMarqueeRightToLeft, {100, 0}, {-40, 0}, {97, 0}},
      {kMarqueeBottomToTop, {0, 24}, {0, -50}, {0, 21}},
      {kMarqueeLeftToRight, {-40, 0}, {100, 0}, {-37, 0}},
      {kMarqueeTopToBottom, {0, -50}, {0, 24}, {0, -47}},
  };
  for (const Case& c : cases) {
    // From the second case on this restarts a slide that is still running. One tick a case leaves
    // each pass unfinished, so no end call is due.
    ASSERT_EQ(Marquee(news)->StartSlide(c.direction, 10, 1), 1);
    EXPECT_EQ(core->GetStartOffset().x, c.start.x) << c.direction;
    EXPECT_EQ(core->GetStartOffset().y, c.start.y) << c.direction;
    EXPECT_EQ(core->GetEndOffset().x, c.end.x) << c.direction;
    EXPECT_EQ(core->GetEndOffset().y, c.end.y) << c.direction;
    RunClockTicks(1);
    EXPECT_EQ(core->GetOffset().x, c.afterTick.x) << c.direction;
    EXPECT_EQ(core->GetOffset().y, c.afterTick.y) << c.direction;
  }
  EXPECT_EQ(EndCalls(), 0u) << "a restart ends nothing";
}

TEST_F(MarqueeTest, TheRemainderOfTheClockTimeIsKeptFromTickToTick) {
  const int news = MakeMarquee({{L"Caption", L"abcd"}});
  CTMarqueeCore* core = Core(news);
  // At 40 ms a pixel one tick of 30 ms is too short for a step. The second tick makes 60, which
  // gives one pixel and leaves 20; the third makes 50 and leaves 10; the fourth makes 40 and
  // leaves 0. If the remainder were dropped, the text would never move.
  ASSERT_EQ(Marquee(news)->StartSlide(kMarqueeRightToLeft, 40, 1), 1);
  RunClockTicks(1);
  EXPECT_EQ(core->GetOffset().x, 100);
  EXPECT_EQ(core->GetElapsed(), 30u);
  RunClockTicks(1);
  EXPECT_EQ(core->GetOffset().x, 99);
  EXPECT_EQ(core->GetElapsed(), 20u);
  RunClockTicks(2);
  EXPECT_EQ(core->GetOffset().x, 97);
  EXPECT_EQ(core->GetElapsed(), 0u);
}

TEST_F(MarqueeTest, StartRefusalsAndSlidesThatNeverMoveUntilStopped) {
  const int news = MakeMarquee({{L"Caption", L"abcd"}});
  CTMarqueeCore* core = Core(news);
  IMarquee* marquee = Marquee(news);
  // Zero passes are refused before anything changes: no subscription and no start offset.
  EXPECT_EQ(marquee->StartSlide(kMarqueeRightToLeft, 10, 0), 0);
  EXPECT_FALSE(core->IsSubscribed());
  EXPECT_EQ(core->GetOffset().x, 0);

  for (std::uint32_t direction : {kMarqueeRightToLeft, 4u}) {
    // Each case has a single reason to stand still: a valid direction with no time per pixel, or a
    // usable speed with a direction outside the four tested above.
    const std::uint32_t msPerPixel = direction == kMarqueeRightToLeft ? 0u : 10u;
    ASSERT_EQ(marquee->StartSlide(direction, msPerPixel, 1), 1);
    // Read after the start rather than written as a number, because the test is about standing
    // still and not about where such a slide begins.
    const POINT at = core->GetOffset();
    RunClockTicks(20);
    EXPECT_EQ(core->GetOffset().x, at.x) << direction;
    EXPECT_EQ(core->GetPassesLeft(), 1u) << direction;
    // Stopping ends the slide as the last pass would: offset back to 0, off the clock and one end
    // call, hence two calls after the loop.
    marquee->StopSlide();
    EXPECT_EQ(core->GetOffset().x, 0) << direction;
    EXPECT_EQ(core->GetOffset().y, 0) << direction;
    EXPECT_FALSE(core->IsSubscribed());
  }
  EXPECT_EQ(EndCalls(), 2u);
  marquee->StopSlide();
  EXPECT_EQ(EndCalls(), 2u) << "stopping while idle fires nothing";

  // A restart during a slide keeps one subscription.
  ASSERT_EQ(marquee->StartSlide(kMarqueeRightToLeft, 10, 1), 1);
  ASSERT_EQ(marquee->StartSlide(kMarqueeRightToLeft, 10, 1), 1);
  RunClockTicks(1);
  // A second subscription would step twice a tick and give 94.
  EXPECT_EQ(core->GetOffset().x, 97) << "one step a tick";
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("NewsEnd");
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].signature, "oi");
  ASSERT_EQ(calls[0].args.size(), 2u);
  // The second argument is the control's id, by which a handler shared by several marquees can
  // tell them apart.
  EXPECT_EQ(calls[0].args[1].integer, news);
}

TEST_F(MarqueeTest, HoverPausesAndLeaveResumesWhilePauseWhenHoverIsSet) {
  const int news = MakeMarquee({{L"Caption", L"abcd"}});
  CTMarqueeCore* core = Core(news);
  IMarquee* marquee = Marquee(news);
  ASSERT_EQ(marquee->StartSlide(kMarqueeRightToLeft, 10, 1), 1);
  Send(news, plat::WM_MOUSEHOVER);
  EXPECT_EQ(core->IsRunning(), 0);
  RunClockTicks(5);
  EXPECT_EQ(core->GetOffset().x, 100) << "paused ticks change nothing";
  Send(news, plat::WM_MOUSELEAVE);
  // The slide goes on from where it stood: the five paused ticks are not made up, otherwise the
  // offset would be 82.
  RunClockTicks(1);
  EXPECT_EQ(core->GetOffset().x, 97);
  marquee->PauseSlide();
  RunClockTicks(3);
  EXPECT_EQ(core->GetOffset().x, 97);
  Send(news, plat::WM_MOUSELEAVE);
  EXPECT_EQ(core->IsRunning(), 1) << "leave resumes a slide PauseSlide held";

  CPropertySetHolder set;
  // With the property off, neither hover nor leave touches the slide, so a slide held by
  // PauseSlide waits for ResumeSlide.
  set->SetInt(kPropMarqueePauseWhenHover, 0);
  Control(news)->SetProperty(set.Get());
  Send(news, plat::WM_MOUSEHOVER);
  EXPECT_EQ(core->IsRunning(), 1);
  marquee->PauseSlide();
  Send(news, plat::WM_MOUSELEAVE);
  EXPECT_EQ(core->IsRunning(), 0);
  marquee->ResumeSlide();
  EXPECT_EQ(core->IsRunning(), 1);
}

TEST_F(MarqueeTest, AnotherSceneTakesItsClockWithoutSubscribing) {
  const int news = MakeMarquee({{L"Caption", L"abcd"}});
  CTMarqueeCore* core = Core(news);
  ASSERT_EQ(Marquee(news)->StartSlide(kMarqueeRightToLeft, 10, 1), 1);
  RecordingUIClock clock;
  // The clock is declared before the scene that points to it and so outlives it. Both are locals,
  // and the later scene changes take the core off them before the test returns.
  NullScene other(&clock);
  IUIClock* old = core->GetUIClock();
  // The core is told of the change directly and the control itself is not moved, which is why
  // GetScene still gives the root's scene further down.
  core->OnSceneChanging(&other);
  EXPECT_EQ(core->GetUIClock(), &clock);
  EXPECT_FALSE(core->IsSubscribed());
  EXPECT_TRUE(clock.listeners.empty());
  clock.Tick();
  EXPECT_EQ(core->GetPassesLeft(), 1u) << "the slide keeps its passes but does not move";
  core->OnSceneChanging(core->GetScene());
  EXPECT_EQ(core->GetUIClock(), old);
  core->OnSceneChanging(nullptr);
  EXPECT_EQ(Marquee(news)->StartSlide(kMarqueeRightToLeft, 10, 1), 0) << "no clock without a scene";
}

}  // namespace
}  // namespace OrvicTest

namespace OrvicTest {
namespace {

// The bounds leave room for glyph edges blended slightly with the background: 0xFFFF0000 passes,
// while white fails on its green and blue. Alpha is ignored.
bool MarqueeRed(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}

class MarqueeEndToEndTest : public MarqueeTest {
 protected:
  // The left edge of the red text in the ticker's band at this very tick, -1 when none is
  // shown. A full repaint: the window presents only every few ticks, which would blur the speed.
  int RedLeft() { return RedLeftIn(Present(WindowOf(m_root))); }
  // The same as the window shows it once time has passed: only what the ticker invalidated
  // itself has been painted again.
  int SettledRedLeft() { return RedLeftIn(Settled(WindowOf(m_root))); }
  static int RedLeftIn(const std::optional<plat::headless::LayeredCapture>& capture) {
    if (!capture.has_value()) return -1;
    // An empty box comes back with its right side left of its left side. Equal sides still count
    // as found, since a single column of red gives them.
    const RECT box = BoxOf(*capture, RECT{0, 0, 200, 24}, MarqueeRed);
    return box.right >= box.left ? static_cast<int>(box.left) : -1;
  }
};

TEST_F(MarqueeEndToEndTest, ATickerSlidesItsTextLeftPausesUnderTheRestingPointerAndEndsOnce) {
  const int news = MakeMarquee({{L"Width", L"200"},
                                {L"Caption", L"News: <f color=\"255\">today</f>"}});
  ASSERT_NE(news, 0);
  const int unmoved = RedLeft();
  ASSERT_GE(unmoved, 60) << "\"today\" stands after \"News: \"";
  ASSERT_EQ(Marquee(news)->StartSlide(kMarqueeRightToLeft, 10, 2), 1);
  // The offset is then 200 - 90 = 110, which puts the red word, 60 pixels into the text, near 170
  // and inside the band. Ten ticks later it is near 140, still in full view.
  RunClockTicks(30);
  const int first = RedLeft();
  ASSERT_GE(first, 0);
  RunClockTicks(10);
  const int second = RedLeft();
  ASSERT_GE(second, 0);
  EXPECT_EQ(first - second, 30) << "3 pixels a tick";

  // The pointer rests over the panel: the dispatcher's hover tracking pauses the slide.
  m_driver.mouse_move(150, 12);
  // The slide runs on until the hover is noticed, so the resting place is read only afterwards.
  // Even 600 ms of movement is 60 pixels, which keeps the red word in the band.
  m_driver.run_for(600, 30);
  EXPECT_EQ(Core(news)->IsRunning(), 0);
  const int resting = SettledRedLeft();
  RunClockTicks(10);
  EXPECT_EQ(SettledRedLeft(), resting);
  // A y of 70 lies below the panel's 24 pixels, so the pointer leaves it and the slide resumes.
  m_driver.mouse_move(150, 70);
  m_driver.run_for(60, 30);
  EXPECT_EQ(Core(news)->IsRunning(), 1);
  RunClockTicks(5);
  EXPECT_LT(SettledRedLeft(), resting);

  EXPECT_EQ(EndCalls(), 0u);
  // A pass covers the panel's 200 pixels and the text's 110, which takes 104 ticks at 3 pixels
  // each, so two passes take 208. More than 40 of them have already run, and 200 more are enough
  // to finish.
  RunClockTicks(200);
  EXPECT_EQ(Core(news)->GetPassesLeft(), 0u);
  EXPECT_EQ(EndCalls(), 1u);
}

}  // namespace
}  // namespace OrvicTest
