// The level bar as a layout makes it: the fill's length from range and position, the range
// rules, the track's geometry across and upright, the level text's places, the shine on the
// scene's UI clock with the repaint of a dialog's window, the image operations, bad input, and
// a bar restored through the UI library, painted headless and moved by a host hook on a click.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/level_bar/CTLevelBarCore.h"
#include "controls/basic/level_bar/CTLevelBarCtrl.h"
#include "controls/basic/level_bar/LevelBarKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IDialog.h"
#include "orvic/ILevelBar.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"
#include "uilib/frame_ticker/FrameTicker.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Pixels as the windows show them (0xAARRGGBB).
constexpr std::uint32_t kLevelRed = 0xFFFF0000u;
// RGB 128,128,128 from MakeBar's LevelBottomImage in hexadecimal (128 = 0x80), so changing the
// track's colour there means changing this constant too.
constexpr std::uint32_t kLevelGrey = 0xFF808080u;

// The helpers work on one current bar, the one m_bar names. MakeBar moves m_bar to the newest bar
// and leaves earlier ones in the window, so a pointer got from Core() or Bar() before another
// MakeBar still belongs to the older bar.
class LevelBarTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    // The root is larger than the default bar of 200 x 16, so tests have room for upright bars, a
    // dialog or a second window. Its blue is neither the red of the fill nor the grey of the
    // track, so a sampled pixel tells which of the three is seen.
    m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"200"}, {L"Background", L"COLOR:RGB:0,0,255;"}});
    ASSERT_NE(m_root, 0);
    // The two sides differ on purpose of the arithmetic: a sweep across counts with the picture's
    // width, 10, and an upright one with its height, 16.
    m_shinePath = WritePngFile("shine.png", FilledPixels(10, 16, 0xFFFFFFFFu));
  }

  // A level bar of 200 x 16 at (0, 0) of parent (the root when null), red fill over a grey
  // track; more texts override or add. The creation message follows, as the library sends it.
  int MakeBar(const Properties& more = {}, IControl* parent = nullptr) {
    // Defaults go first and the caller's texts after them, so a name given twice stands twice in
    // the list and the later text has to win. With Height 10 in more, the list holds 16 and then
    // 10, and the bar comes out 10 high.
    Properties texts = {{L"XOffset", L"0"},
                        {L"YOffset", L"0"},
                        {L"Width", L"200"},
                        {L"Height", L"16"},
                        {L"LevelTopImage", L"COLOR:RGB:255,0,0;"},
                        {L"LevelBottomImage", L"COLOR:RGB:128,128,128;"}};
    texts.insert(texts.end(), more.begin(), more.end());
    const std::wstring name = L"Bar" + std::to_wstring(++m_bars);
    m_bar = CreateControl(kLevelBarCtrlId, name.c_str(), parent != nullptr ? parent : Control(m_root), texts);
    // The shine joins the UI clock on this message, so a bar made without it would stay off the
    // clock even with a speed and a picture. It is skipped when creation failed and m_bar is 0;
    // callers assert on the returned id.
    if (m_bar != 0) m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, nullptr, m_bar);
    return m_bar;
  }
  // Looked up from m_bar at each call, so it follows the latest MakeBar instead of holding on to a
  // core that may have been released.
  CTLevelBarCore* Core() { return CoreOf<CTLevelBarCore>(m_bar); }
  ILevelBar* Bar() { return dynamic_cast<ILevelBar*>(Control(m_bar)); }
  // Where the core placed an element inside the control; (-1000, -1000) when it holds none.
  POINT OffsetOf(IVisualElement* element) {
    // The core's own element list is what gives the placement, so tests can compare it with the
    // offsets the core reports, such as GetTextOffset, and notice when a computed offset was not
    // applied to the element.
    ControlElementList list;
    static_cast<IControlCore*>(Core())->CopyElementList(&list);
    for (const ControlElementEntry& entry : list) {
      if (entry.element == element) return POINT{entry.x, entry.y};
    }
    return POINT{-1000, -1000};
  }
  // The listeners on the bar's UI clock (a frame ticker); -1 without one.
  int ClockListeners() {
    // The cast fails on a null clock as well as on one of another type. The -1 keeps both apart
    // from a ticker that merely has no listeners, which is why a baseline is first checked to be
    // at least 0.
    auto* ticker = dynamic_cast<FrameTicker*>(Core()->GetUIClock());
    return ticker != nullptr ? ticker->GetListenerCount() : -1;
  }
  // Lets the scene's UI clock tick (30 ms each).
  void RunClockTicks(int ticks) { m_driver.run_for(static_cast<DWORD>(ticks) * 30, 30); }
  // The four numbers span the whole 10 x 16 picture that SetUp writes; a change to its size has to
  // be made here too.
  std::wstring ShineText() const { return L"ONEIMAGE:" + m_shinePath + L"?0,0,10,16;"; }

  // Ids of controls, with 0 meaning none. A test that removes the bar itself sets m_bar back to 0,
  // so the helpers do not go on naming a released control.
  int m_root = 0;
  int m_bar = 0;
  // Counts the bars made so far, so that several in one test get different names: Bar1, Bar2 and
  // so on.
  int m_bars = 0;
  std::wstring m_shinePath;
};

// ---------------------------------------------------------------------------------------
// Fill, range and position
// ---------------------------------------------------------------------------------------

TEST_F(LevelBarTest, TheFillRoundsUpAndIsCompleteOnlyAtTheMaximum) {
  struct Case {
    int min, max, pos, width, length;
  };
  // Length is width * (pos - min) / (max - min), rounded up: 50 of 100 over 201 is 100.5 and gives
  // 101, and 2 of 3 over 10 is 6.67 and gives 7. The last case is the exception: 999 of 1000 over
  // 100 is 99.9, but below the maximum the fill must stay short of the full width, so it is 99.
  const Case cases[] = {
      {0, 100, 0, 100, 0}, {0, 100, 50, 201, 101}, {0, 100, 99, 100, 99},
      {0, 100, 100, 100, 100}, {0, 3, 2, 10, 7}, {0, 1000, 999, 100, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.pos << " over " << c.width);
    const std::wstring width = std::to_wstring(c.width);
    ASSERT_NE(MakeBar({{L"Width", width.c_str()}}), 0);
    // The range goes in before the position because SetPos clamps to the range in force. Under the
    // starting range 0..100, a position of 999 would stop at 100.
    Bar()->SetRange(c.min, c.max, TRUE);
    Bar()->SetPos(c.pos, TRUE);
    EXPECT_EQ(Core()->GetLevelLength(), c.length);
    EXPECT_EQ(Core()->GetTopImage()->GetWidth(), c.length);
    EXPECT_EQ(Core()->GetTopImage()->GetHeight(), 16);
  }
  // Equal ends cannot be set: the fill keeps the length of the range it has.
  EXPECT_EQ(Bar()->SetRange(20, 20, TRUE), 20);
  // The current bar is the one of the last case, 0..1000 at 999 over 100, so 99 shows that the
  // refused call touched neither range nor fill.
  EXPECT_EQ(Core()->GetLevelLength(), 99);
}

TEST_F(LevelBarTest, RangeAndPositionFollowTheirRules) {
  ASSERT_NE(MakeBar({{L"CurrentPosition", L"5"}}), 0);
  ASSERT_EQ(Bar()->GetPos(), 5);
  // SetRange answers 1 when it takes the range. A refused one, with equal or reversed ends,
  // answers the lower end it was given: 20 for 20..20 and 30 for 30..25 below.
  EXPECT_EQ(Bar()->SetRange(10, 20, TRUE), 1);
  EXPECT_EQ(Bar()->GetPos(), 20) << "a position below the new range becomes its maximum";
  EXPECT_EQ(Bar()->SetRange(20, 20, TRUE), 20);
  EXPECT_EQ(Bar()->SetRange(30, 25, TRUE), 30);
  int min = -1;
  int max = -1;
  // Both variables start at -1, so 10 and 20 prove that they were written and that the two refused
  // calls before left the range alone.
  Bar()->GetRange(&min, &max);
  EXPECT_EQ(min, 10);
  EXPECT_EQ(max, 20);
  // Both outputs are optional; a caller may pass null for an end it does not want.
  Bar()->GetRange(nullptr, nullptr);

  // SetPos answers 1 even when it has to clamp: 500 ends at 20 and -500 at 10. StepIt and
  // OffsetPos below answer the position held before the move instead.
  EXPECT_EQ(Bar()->SetPos(500, TRUE), 1);
  EXPECT_EQ(Bar()->GetPos(), 20);
  EXPECT_EQ(Bar()->SetPos(-500, TRUE), 1);
  EXPECT_EQ(Bar()->GetPos(), 10);
  EXPECT_EQ(Bar()->StepIt(TRUE), 10) << "the previous position";
  EXPECT_EQ(Bar()->GetPos(), 11) << "the default step is 1";
  EXPECT_EQ(Bar()->SetStep(4), 1);
  EXPECT_EQ(Bar()->StepIt(TRUE), 11);
  EXPECT_EQ(Bar()->GetPos(), 15);
  EXPECT_EQ(Bar()->OffsetPos(1000, TRUE), 15);
  EXPECT_EQ(Bar()->GetPos(), 20) << "stops at the maximum";
  // 20 - 2147483647 is -2147483627, which still fits an int, so this checks the clamp at the
  // minimum with a nearly extreme offset and no overflow in the sum.
  EXPECT_EQ(Bar()->OffsetPos(-2147483647, TRUE), 20);
  EXPECT_EQ(Bar()->GetPos(), 10);
}

TEST_F(LevelBarTest, TheRangeKeysAreTakenOutOfTheSetAndABadLayoutRangeIsIgnored) {
  ASSERT_NE(MakeBar(), 0);
  CPropertySetHolder set;
  set->SetInt(kPropLevelLowerRange, 10);
  set->SetInt(kPropLevelUpperRange, 50);
  // 30 lies inside both the starting range 0..100 and the new 10..50, so the result does not
  // depend on whether range or position is applied first.
  set->SetInt(kPropLevelPosition, 30);
  // The set is given to the core directly. The core removes the keys it has used, which changes
  // the caller's set: it cannot be applied a second time without filling it again.
  Core()->SetProperty(set.Get());
  EXPECT_EQ(set->HasInt(kPropLevelLowerRange), 0);
  EXPECT_EQ(set->HasInt(kPropLevelUpperRange), 0);
  EXPECT_EQ(set->HasInt(kPropLevelPosition), 0);
  int min = 0;
  int max = 0;
  Bar()->GetRange(&min, &max);
  EXPECT_EQ(min, 10);
  EXPECT_EQ(max, 50);
  EXPECT_EQ(Bar()->GetPos(), 30);

  // Equal ends and reversed ends. min and max still hold 10 and 50 from the bar above, so reading
  // 0 and 100 shows that the new bar kept its starting range and that GetRange wrote it.
  for (const auto& [lower, upper] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{{L"40", L"40"}, {L"60", L"40"}}) {
    ASSERT_NE(MakeBar({{L"LowerRange", lower}, {L"UpperRange", upper}}), 0);
    Bar()->GetRange(&min, &max);
    EXPECT_EQ(min, 0) << lower << ".." << upper;
    EXPECT_EQ(max, 100) << lower << ".." << upper;
  }
}

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

TEST_F(LevelBarTest, AFixedTrackIsCentredAcrossWithAnArithmeticShift) {
  // 10 - 15 is -5. Shifted right by one it gives -3, while a division by 2 would give -2, so
  // replacing the shift with a division moves the track by one pixel whenever it is taller than
  // the control by an odd amount.
  ASSERT_NE(MakeBar({{L"Height", L"10"}, {L"LevelHeight", L"15"}}), 0);
  EXPECT_EQ(Core()->GetBarOffset().x, 0);
  EXPECT_EQ(Core()->GetBarOffset().y, -3) << "(10 - 15) >> 1";
  EXPECT_EQ(OffsetOf(Core()->GetBottomImage()).y, -3);
  // The fixed track keeps its height when the control grows; the width still follows.
  RECT rect{0, 0, 240, 30};
  // Resizing computes the offset again from the fixed height: (30 - 15) >> 1 is 7.
  Control(m_bar)->SetRect(&rect);
  EXPECT_EQ(Core()->GetLevelSize().cy, 15);
  EXPECT_EQ(Core()->GetBarOffset().y, 7);
  // The control is now 240 wide, but the track keeps the 200 it got while the layout was read.
  // Fixing the height alone is enough to stop the width from following a resize.
  EXPECT_EQ(Core()->GetLevelSize().cx, 200) << "Width was read before LevelHeight fixed the track";

  // A following track takes every new size.
  ASSERT_NE(MakeBar(), 0);
  rect = RECT{0, 0, 240, 30};
  // With neither LevelWidth nor LevelHeight given, both sides of the track follow the control and
  // its picture is resized along with it.
  Control(m_bar)->SetRect(&rect);
  EXPECT_EQ(Core()->GetLevelSize().cx, 240);
  EXPECT_EQ(Core()->GetLevelSize().cy, 30);
  EXPECT_EQ(Core()->GetBottomImage()->GetWidth(), 240);
  EXPECT_EQ(Core()->GetBarOffset().y, 0);
}

TEST_F(LevelBarTest, AnUprightBarFillsFromTheBottomOnAPixelLowerTrack) {
  // The control is 20 x 100 and the track in it 6 x 80, so centring, the fill's start and the
  // track's start each give a different number.
  ASSERT_NE(MakeBar({{L"XOffset", L"50"},
                     {L"YOffset", L"20"},
                     {L"Width", L"20"},
                     {L"Height", L"100"},
                     {L"LevelWidth", L"6"},
                     {L"LevelHeight", L"80"},
                     {L"LevelDrawMode", L"vertical"},
                     {L"CurrentPosition", L"50"}}),
            0);
  EXPECT_TRUE(Core()->IsVertical());
  EXPECT_EQ(Core()->GetBarOffset().x, 7) << "(20 - 6) >> 1";
  // The extra pixel puts the track at 21 to 101, one row past the control's height of 100. The
  // fill is placed from that height without the extra pixel, so the two have different bottom
  // edges.
  EXPECT_EQ(Core()->GetBarOffset().y, 21) << "100 - 80 + 1";
  EXPECT_EQ(Core()->GetLevelLength(), 40);
  // At position 50 the fill is half of the track's 80, that is 40, and starts at 100 - 40 = 60.
  // Position 75 below makes it 60 long, starting at 40.
  EXPECT_EQ(OffsetOf(Core()->GetTopImage()).y, 60) << "the fill starts at H - levelLen";
  EXPECT_EQ(Core()->GetTopImage()->GetWidth(), 6);
  EXPECT_EQ(Core()->GetTopImage()->GetHeight(), 40);
  Bar()->SetPos(75, TRUE);
  EXPECT_EQ(OffsetOf(Core()->GetTopImage()).y, 40);
  const auto shown = Present(WindowOf(m_root));
  ASSERT_TRUE(shown.has_value());
  // In the window the track covers x 57 to 63 and the fill starts at y 20 + 40 = 60. So (60, 90)
  // is in the fill, (60, 50) is on the track above it, and x 52 is left of the track, where the
  // root's blue shows.
  EXPECT_EQ(Pixel(*shown, 60, 20 + 70), kLevelRed) << "inside the fill";
  EXPECT_EQ(Pixel(*shown, 60, 20 + 30), kLevelGrey) << "the track above the fill";
  EXPECT_EQ(Pixel(*shown, 52, 20 + 70), 0xFF0000FFu) << "beside the narrow track";
}

// ---------------------------------------------------------------------------------------
// The level text
// ---------------------------------------------------------------------------------------

TEST_F(LevelBarTest, TheTextTakesThePlaceItsAlignmentNames) {
  const Properties font = {{L"Caption", L"42%"}, {L"LogFont", kTestFontText}, {L"CurrentPosition", L"30"}};
  struct Case {
    const wchar_t* align;
    const wchar_t* mode;
    // For "right" and "center" the -1000 is replaced below once the text's width is known, so x
    // goes unchecked only in the upright case.
    int x;  // -1000: not checked
    int y;
  };
  // 200 x 40, track 200 x 40; position 30 gives a fill of 60 (or 12 upright).
  const Case cases[] = {{L"none", L"horizon", 60, -1000}, {L"right", L"horizon", -1000, -1000},
                        {L"center", L"horizon", -1000, -1000}, {L"none", L"vertical", -1000, 40 - 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.align << " " << c.mode);
    Properties texts = font;
    texts.insert(texts.end(), {{L"Height", L"40"}, {L"TextAlign", c.align}, {L"LevelDrawMode", c.mode}});
    ASSERT_NE(MakeBar(texts), 0);
    IEffectTextElement* text = Core()->GetTextElement();
    ASSERT_NE(text, nullptr);
    // The text's size depends on the font, so the expected places are worked out from the measured
    // size and not written as numbers.
    const int tw = text->GetWidth();
    const int th = text->GetHeight();
    ASSERT_GT(tw, 0);
    const std::wstring align = c.align;
    int x = c.x;
    int y = c.y;
    if (align == L"right") x = 200 - tw;
    if (align == L"center") x = (200 - tw) >> 1;
    if (std::wstring(c.mode) == L"vertical") {
      // c.y is 40 - 12 = 28, the top edge of the upright fill. Taking off the text's height makes
      // the text stand on that edge.
      y -= th;
    } else {
      // Across, the text is centred in the height of 40 whatever its alignment, so the table's y
      // is replaced for these cases.
      y = (40 - th) >> 1;
    }
    if (x != -1000) {
      EXPECT_EQ(Core()->GetTextOffset().x, x);
    }
    EXPECT_EQ(Core()->GetTextOffset().y, y);
    // The offset the core reports and the place in its element list are checked separately, since
    // the first could be right while the element was not moved.
    EXPECT_EQ(OffsetOf(text).x, Core()->GetTextOffset().x);
    EXPECT_EQ(OffsetOf(text).y, Core()->GetTextOffset().y);
  }
  // "none" across: the text follows the fill's end on every position change.
  ASSERT_NE(MakeBar(font), 0);
  Bar()->SetPos(80, TRUE);
  EXPECT_EQ(OffsetOf(Core()->GetTextElement()).x, 160);
  // From 80 down to 50, the fill shrinks from 160 to 100. The text moves with it although the last
  // argument is FALSE, so its placement does not hang on that flag.
  Bar()->OffsetPos(-30, FALSE);
  EXPECT_EQ(OffsetOf(Core()->GetTextElement()).x, 100);
}

TEST_F(LevelBarTest, AnAlignmentOrDirectionOutsideItsTableLeavesTheTextWhereItWas) {
  ASSERT_NE(MakeBar({{L"Caption", L"42%"}, {L"LogFont", kTestFontText}}), 0);
  const POINT before = OffsetOf(Core()->GetTextElement());
  // A layout's unknown word stores nothing; a set's unknown number is not taken either.
  CPropertySetHolder set;
  // The registry reads property texts for the class selected in it, so the class must be chosen
  // before the two calls. The selection is state of the registry, which is why it is cleared right
  // after them.
  m_registry->SelectClass(static_cast<std::int32_t>(kLevelBarCtrlId));
  m_registry->SetPropertyFromText(L"TextAlign", L"Center", set.Get());
  m_registry->SetPropertyFromText(L"LevelDrawMode", L"upright", set.Get());
  m_registry->ClearSelection();
  // The word accepted in a layout is "center"; with a capital it is unknown. The words are
  // compared with regard to case, and a miss leaves the set without the key.
  EXPECT_EQ(set->HasInt(kPropLevelTextAlign), 0);
  Control(m_bar)->SetProperty(set.Get());
  EXPECT_EQ(Core()->GetTextAlign(), kLevelTextNone);
  // Numbers put into a set directly do not pass the registry's word table, so the bar itself has
  // to cope with values outside it.
  set->SetInt(kPropLevelTextAlign, 9);
  set->SetInt(kPropLevelDrawMode, 5);
  Control(m_bar)->SetProperty(set.Get());
  EXPECT_FALSE(Core()->IsVertical());
  // "none" would follow the fill's end to 180.
  Bar()->SetPos(90, TRUE);
  // The text stays at its old place and does not go to 180, so after the 9 the bar does not fall
  // back to following the fill as "none" does.
  EXPECT_EQ(OffsetOf(Core()->GetTextElement()).x, before.x);
  EXPECT_EQ(OffsetOf(Core()->GetTextElement()).y, before.y);
}

TEST_F(LevelBarTest, TextOperationsReachTheTextElement) {
  ASSERT_NE(MakeBar({{L"LogFont", kTestFontText}, {L"CurrentPosition", L"25"}}), 0);
  // The bar was made without a caption, so this is the first text it gets. At position 25 the fill
  // is 50 long and the text must be placed after it at once, with no change of position.
  Bar()->SetText(L"25%");
  ASSERT_NE(Core()->GetTextElement()->GetText(), nullptr);
  EXPECT_EQ(std::wstring(Core()->GetTextElement()->GetText()), L"25%");
  EXPECT_EQ(OffsetOf(Core()->GetTextElement()).x, 50) << "placed after the fill's end";
  // Null is ignored and does not clear the text: "25%" is still there afterwards.
  Bar()->SetText(nullptr);
  EXPECT_EQ(std::wstring(Core()->GetTextElement()->GetText()), L"25%");
  Bar()->SetTextColor(0x00123456);
  EXPECT_EQ(Core()->GetTextElement()->GetTextColor(), 0x00123456u);
  Bar()->SetTextVisible(FALSE);
  EXPECT_EQ(Bar()->IsTextVisible(), 0);
  Bar()->SetTextVisible(TRUE);
  EXPECT_NE(Bar()->IsTextVisible(), 0);
  TextPosition position{};
  POINT caret{-1, -1};
  // On success the answer is the very pointer passed in, now filled. A bar without a text element
  // answers null, as ANullSetOrAMissingTextElementLeavesTheBarAsItIs checks.
  EXPECT_EQ(Bar()->QueryTextPoint(&position, POINT{0, 5}, &caret), &position);
  EXPECT_EQ(position.column, 0);
  ASSERT_NE(MakeBar({{L"LevelTextVisible", L"false"}}), 0);
  EXPECT_EQ(Bar()->IsTextVisible(), 0);
}

// ---------------------------------------------------------------------------------------
// The shine
// ---------------------------------------------------------------------------------------

TEST_F(LevelBarTest, TheShineSweepsAlongTheFillAndRestartsAfterItsEnd) {
  const std::wstring shine = ShineText();
  ASSERT_NE(MakeBar({{L"CurrentPosition", L"50"}, {L"ShineSpeed", L"5"}, {L"LevelShineImage", shine.c_str()}}), 0);
  ASSERT_EQ(Core()->GetLevelLength(), 100);
  EXPECT_TRUE(Core()->IsShineListening()) << "added on the creation message";
  IImageElement* image = Core()->GetShineImage();
  EXPECT_EQ(image->IsShown(), 0) << "hidden until the first tick";
  EXPECT_EQ(image->GetWidth(), 10);
  // A tick places the picture at the current travel and then adds the speed. After the first tick
  // the picture is at 0 and the travel already 5; after four they are at 15 and 20.
  RunClockTicks(1);
  EXPECT_NE(image->IsShown(), 0);
  EXPECT_EQ(OffsetOf(image).x, 0);
  EXPECT_EQ(Core()->GetShineTravel(), 5);
  RunClockTicks(3);
  EXPECT_EQ(OffsetOf(image).x, 15);
  EXPECT_EQ(Core()->GetShineTravel(), 20);
  // 90 + 10 reaches the fill's end: the next tick starts a new sweep.
  RunClockTicks(14);
  EXPECT_EQ(Core()->GetShineTravel(), 90);
  RunClockTicks(1);
  // The shine moves while travel + 10 is below the fill's 100. At 90 it no longer is, so this tick
  // just resets the travel and leaves the picture at 85, the place of the tick before.
  EXPECT_EQ(Core()->GetShineTravel(), 0);
  EXPECT_EQ(OffsetOf(image).x, 85);

  // At the maximum the shine goes and its travel starts over; disabled it stays hidden.
  Bar()->SetPos(100, TRUE);
  // Setting the position does not hide the shine by itself here; a tick is run so that the
  // animation step can see the full bar.
  RunClockTicks(1);
  EXPECT_EQ(image->IsShown(), 0);
  EXPECT_EQ(Core()->GetShineTravel(), 0);
  Bar()->SetPos(50, TRUE);
  RunClockTicks(1);
  EXPECT_NE(image->IsShown(), 0);
  Bar()->SetShineEnabled(FALSE);
  RunClockTicks(2);
  EXPECT_EQ(image->IsShown(), 0);
}

TEST_F(LevelBarTest, LaterSweepsStartAtTwiceTheStartOffsetAndEndPastTheEndOffset) {
  const std::wstring shine = ShineText();
  ASSERT_NE(MakeBar({{L"CurrentPosition", L"20"},
                     {L"ShineSpeed", L"5"},
                     {L"MoveStartOffset", L"4"},
                     {L"MoveEndOffset", L"10"},
                     {L"LevelShineImage", shine.c_str()}}),
            0);
  // Fill 40, end 50: the shine moves while travel + 10 < 50.
  std::vector<int> places;
  for (int tick = 0; tick < 10; ++tick) {
    // Calling the step directly gives exactly one step per pass. No messages are pumped in the
    // loop, so the clock adds none of its own.
    Core()->AnimateShine();
    places.push_back(OffsetOf(Core()->GetShineImage()).x);
  }
  // The place is the travel plus the start offset of 4. Travel 0 to 35 gives 4 to 39; at 40 the
  // sum 40 + 10 is not below 50, so the ninth tick leaves the picture at 39 and sets the travel to
  // 4, not 0. The next place is therefore 4 + 4 = 8.
  EXPECT_EQ(places, (std::vector<int>{4, 9, 14, 19, 24, 29, 34, 39, 39, 8}));
}

// Upright, the shine runs up the fill from its bottom end; across or upright, only the part of
// it over the fill shows.
TEST_F(LevelBarTest, TheShineRunsAlongTheFillsDirectionAndShowsOnlyOverTheFill) {
  // The shine picture is 10 x 16: wider than the upright fill (6) and taller than the lying
  // one (8).
  const std::wstring shine = ShineText();
  ASSERT_NE(MakeBar({{L"Width", L"20"},
                     {L"Height", L"100"},
                     {L"LevelWidth", L"6"},
                     {L"LevelHeight", L"80"},
                     {L"LevelDrawMode", L"vertical"},
                     {L"CurrentPosition", L"50"},
                     {L"ShineSpeed", L"5"},
                     {L"LevelShineImage", shine.c_str()}}),
            0);
  // The fill: x 7..13, y 60..100 (40 long).
  IImageElement* image = Core()->GetShineImage();
  std::vector<POINT> places;
  for (int tick = 0; tick < 6; ++tick) {
    // The top edge is 100 - 16 - travel, so it goes from 84 to 64 in five ticks. On the sixth, 25
    // + 16 is 41 and no longer below 40, so the place stays at 64 while the travel starts over.
    Core()->AnimateShine();
    places.push_back(OffsetOf(image));
  }
  // Up 5 a tick from the bottom while the travel and the picture's 16 stay below 40; then the
  // sweep starts over.
  const std::vector<std::pair<int, int>> expected = {{7, 84}, {7, 79}, {7, 74}, {7, 69}, {7, 64}, {7, 64}};
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(std::make_pair(static_cast<int>(places[i].x), static_cast<int>(places[i].y)), expected[i]) << "tick " << i;
  }
  RECT shown{};
  // The rectangle is relative to the picture's own corner, so the same part of the window has
  // other numbers once the picture moves. Its top may be negative, as here: 60 - 64 is -4.
  image->GetRect(&shown);
  EXPECT_EQ(shown.left, 0);
  EXPECT_EQ(shown.right, 6) << "as wide as the fill";
  EXPECT_EQ(shown.top, -4) << "the fill's top, 60, from the shine's 64";

  // Across, with a track of 8 in a control of 16 and an end offset that lets the sweep run past
  // the fill's end: the shine stands on the track and shows up to the fill's end only.
  ASSERT_NE(MakeBar({{L"LevelHeight", L"8"},
                     {L"CurrentPosition", L"20"},
                     {L"ShineSpeed", L"5"},
                     {L"MoveEndOffset", L"10"},
                     {L"LevelShineImage", shine.c_str()}}),
            0);
  // MakeBar has made another bar, so the picture is fetched again; the old pointer belongs to the
  // upright one.
  image = Core()->GetShineImage();
  // The fill is 40 long and the end 40 + 10 = 50. The eighth tick still moves, since 35 + 10 is
  // below 50, and puts the picture at 35 to 45. The part from 40 on lies past the fill, which
  // leaves 5 columns to show.
  for (int tick = 0; tick < 8; ++tick) Core()->AnimateShine();
  EXPECT_EQ(OffsetOf(image).x, 35);
  EXPECT_EQ(OffsetOf(image).y, 4) << "the track's top: (16 - 8) >> 1";
  image->GetRect(&shown);
  EXPECT_EQ(shown.right, 5) << "the fill ends at 40";
  EXPECT_EQ(shown.bottom, 8) << "the track is 8 high";
}

TEST_F(LevelBarTest, TheClockSinkFollowsSpeedSceneAndRelease) {
  const std::wstring shine = ShineText();
  ASSERT_NE(MakeBar({{L"CurrentPosition", L"50"}}), 0);
  // The baseline is taken while the bar is off the clock. Later counts are compared with it and
  // not with 0, so other listeners on the same ticker do not matter.
  const int idle = ClockListeners();
  ASSERT_GE(idle, 0);
  EXPECT_FALSE(Core()->IsShineListening()) << "no speed";
  EXPECT_EQ(Core()->GetShineImage()->GetImage(), nullptr) << "no shine image without LevelShineImage";
  EXPECT_EQ(Core()->GetShineImage()->GetWidth(), 0);

  CPropertySetHolder set;
  set->SetInt(kPropShineSpeed, 4);
  set->SetString(kPropLevelShineImage, shine.c_str());
  // No creation message follows this time: on a bar that already has its scene, setting a picture
  // and a speed is enough to join the clock.
  Control(m_bar)->SetProperty(set.Get());
  EXPECT_TRUE(Core()->IsShineListening()) << "a later LevelShineImage with a speed";
  EXPECT_EQ(ClockListeners(), idle + 1);
  // The set is reused, so it is emptied first; otherwise keys from the last step would be applied
  // again along with the new ones.
  set->Clear();
  set->SetInt(kPropShineSpeed, -3);
  set->SetString(kPropLevelShineImage, shine.c_str());
  Control(m_bar)->SetProperty(set.Get());
  // The bar was listening from the step before and stays so. A negative speed thus differs from 0,
  // which takes the sink off the clock below.
  EXPECT_TRUE(Core()->IsShineListening()) << "a negative speed neither adds nor removes";
  const int travel = Core()->GetShineTravel();
  RunClockTicks(3);
  EXPECT_EQ(Core()->GetShineTravel(), travel) << "nor moves the shine";
  // No tick has run since the picture was set with speed 4, so it has not been shown yet and ticks
  // at a negative speed do not show it.
  EXPECT_EQ(Core()->GetShineImage()->IsShown(), 0);
  set->Clear();
  set->SetInt(kPropShineSpeed, 0);
  Control(m_bar)->SetProperty(set.Get());
  EXPECT_FALSE(Core()->IsShineListening()) << "ShineSpeed 0";
  EXPECT_EQ(ClockListeners(), idle);

  // A new scene: the sink leaves the old clock and waits for the next creation message.
  set->Clear();
  set->SetInt(kPropShineSpeed, 4);
  set->SetString(kPropLevelShineImage, shine.c_str());
  Control(m_bar)->SetProperty(set.Get());
  ASSERT_TRUE(Core()->IsShineListening());
  // Kept before the move, because afterwards GetUIClock answers the clock of the new scene and the
  // old one could no longer be asked for its listeners.
  IUIClock* oldClock = Core()->GetUIClock();
  // A container with a window of its own has its own scene and clock; under a windowless one the
  // bar would stay in the root's scene and nothing would change.
  const int other = CreateControl(kContainerCtrlId, L"Other", Control(m_root),
                                  {{L"CreateType", L"win"}, {L"XOffset", L"0"}, {L"YOffset", L"100"},
                                   {L"Width", L"300"}, {L"Height", L"100"}});
  ASSERT_NE(other, 0);
  Control(m_bar)->SetParent(Control(other));
  EXPECT_NE(Core()->GetUIClock(), oldClock);
  EXPECT_FALSE(Core()->IsShineListening());
  // Back to the baseline: the sink must leave the old clock during the move, or that clock would
  // go on calling a bar that has left its scene.
  EXPECT_EQ(dynamic_cast<FrameTicker*>(oldClock)->GetListenerCount(), idle);
  m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, nullptr, m_bar);
  EXPECT_TRUE(Core()->IsShineListening());

  // Release: the sink leaves the clock.
  const int before = ClockListeners();
  // Fetched while the bar still exists, because Core() has nothing to look up after the release.
  auto* ticker = dynamic_cast<FrameTicker*>(Core()->GetUIClock());
  m_manager->RemoveControl(m_bar);
  // The id is taken off the list of controls the fixture made, since this test has already
  // released it.
  std::erase(m_made, m_bar);
  m_bar = 0;
  EXPECT_EQ(ticker->GetListenerCount(), before - 1);
}

TEST_F(LevelBarTest, EveryFourthShineTickRepaintsTheWholeWindowOfTheNearestDialog) {
  const int dialog = CreateControl(kDialogCtrlId, L"Dlg", Control(m_root),
                                   {{L"XOffset", L"10"}, {L"YOffset", L"10"}, {L"Width", L"240"},
                                    {L"Height", L"60"}, {L"Visible", L"true"}});
  ASSERT_NE(dialog, 0);
  const HWND window = m_manager->GetControlWindow(dialog);
  ASSERT_NE(window, nullptr);
  const std::wstring shine = ShineText();
  ASSERT_NE(MakeBar({{L"CurrentPosition", L"50"}, {L"ShineSpeed", L"5"}, {L"LevelShineImage", shine.c_str()}},
                    Control(dialog)),
            0);
  m_driver.pump_until_idle();
  // Pumping first lets pending paints finish, and validating then empties the update region. What
  // GetUpdateRect finds afterwards comes from the ticks alone.
  plat::ValidateRect(window, nullptr);
  RECT update{};
  for (int tick = 1; tick <= 3; ++tick) {
    Core()->AnimateShine();
    EXPECT_EQ(plat::GetUpdateRect(window, &update, FALSE), 0) << tick;
  }
  // The fourth tick. The shine has moved on the three before as well, but they must leave the
  // window's update region empty.
  Core()->AnimateShine();
  ASSERT_NE(plat::GetUpdateRect(window, &update, FALSE), 0);
  RECT client{};
  plat::GetClientRect(window, &client);
  EXPECT_TRUE(plat::EqualRect(&update, &client)) << "the whole window";
  plat::ValidateRect(window, nullptr);
  // Three further ticks stay below the next fourth one, so an empty region shows that the count
  // went back to 0 after the repaint.
  for (int tick = 1; tick <= 3; ++tick) Core()->AnimateShine();
  EXPECT_EQ(plat::GetUpdateRect(window, &update, FALSE), 0) << "counted afresh";

  // Under a container only, nothing is invalidated.
  ASSERT_NE(MakeBar({{L"CurrentPosition", L"50"}, {L"ShineSpeed", L"5"}, {L"LevelShineImage", shine.c_str()}}), 0);
  const HWND rootWindow = m_manager->GetControlWindow(m_root);
  m_driver.pump_until_idle();
  plat::ValidateRect(rootWindow, nullptr);
  plat::ValidateRect(window, nullptr);
  // Eight ticks would be two repaints under a dialog. The dialog's own window is checked as well:
  // a bar that is not inside it must not invalidate it.
  for (int tick = 0; tick < 8; ++tick) Core()->AnimateShine();
  EXPECT_EQ(plat::GetUpdateRect(rootWindow, &update, FALSE), 0);
  EXPECT_EQ(plat::GetUpdateRect(window, &update, FALSE), 0);
  m_manager->RemoveControl(m_bar);
  std::erase(m_made, m_bar);
  m_bar = 0;
}

// ---------------------------------------------------------------------------------------
// Image operations and bad input
// ---------------------------------------------------------------------------------------

TEST_F(LevelBarTest, ImageOperationsAnswerWhetherTheyLoadedADescription) {
  ASSERT_NE(MakeBar({{L"CurrentPosition", L"50"}}), 0);
  // It starts with a description that SetTopImage accepts below and is 18 + 260 = 278 characters
  // long, so its length is what is being tried.
  const std::wstring tooLong = L"COLOR:RGB:0,255,0;" + std::wstring(260, L' ');
  using Setter = BOOL (ILevelBar::*)(const wchar_t*);
  // The three setters share one signature, so pointers to them run the same refusals, null, empty
  // and too long, on each picture.
  for (Setter setter : {&ILevelBar::SetTopImage, &ILevelBar::SetBottomImage, &ILevelBar::SetShineImage}) {
    EXPECT_EQ((Bar()->*setter)(nullptr), 0);
    EXPECT_EQ((Bar()->*setter)(L""), 0);
    EXPECT_EQ((Bar()->*setter)(tooLong.c_str()), 0);
  }
  EXPECT_EQ(Present(WindowOf(m_root)).has_value(), true);
  EXPECT_EQ(Pixel(*Present(WindowOf(m_root)), 50, 8), kLevelRed) << "a refused description changes nothing";
  EXPECT_EQ(Bar()->SetTopImage(L"COLOR:RGB:0,255,0;"), 1);
  EXPECT_EQ(Bar()->SetBottomImage(L"COLOR:RGB:0,0,0;"), 1);
  EXPECT_EQ(Bar()->SetShineImage(ShineText().c_str()), 1);
  EXPECT_NE(Core()->GetShineImage()->GetImage(), nullptr);
  const auto shown = Present(WindowOf(m_root));
  ASSERT_TRUE(shown.has_value());
  // At position 50 the fill covers 0 to 100, so x 50 shows the new fill and x 150 the new track.
  // The white shine does not cover the fill, since without a speed it gets no tick and stays
  // hidden.
  EXPECT_EQ(Pixel(*shown, 50, 8), 0xFF00FF00u);
  EXPECT_EQ(Pixel(*shown, 150, 8), 0xFF000000u);

  // In the layout, a description of 260 characters is not read either.
  CPropertySetHolder set;
  set->SetString(kPropLevelTopImage, tooLong.c_str());
  Control(m_bar)->SetProperty(set.Get());
  EXPECT_EQ(Pixel(*Present(WindowOf(m_root)), 50, 8), 0xFF00FF00u);
}

TEST_F(LevelBarTest, ANullSetOrAMissingTextElementLeavesTheBarAsItIs) {
  ASSERT_NE(MakeBar({{L"CurrentPosition", L"30"}}), 0);
  Control(m_bar)->SetProperty(nullptr);
  // The control and its core each have to bear a null set, so both are called.
  Core()->SetProperty(nullptr);
  EXPECT_EQ(Bar()->GetPos(), 30);

  // The factory makes no text element: the bar takes no properties, the text operations do
  // nothing and the model still works.
  m_refusedIds.insert(kEffectTextElementId);
  CPropertySetHolder set;
  set->SetDWord(kServiceKeyTypeId, kLevelBarCtrlId);
  // Made straight from the creator, without the manager, so this component is not in the control
  // tree and must be given back by hand at the end of the test.
  IComponent* component = m_creator->CreateControlComponent(set.Get());
  auto* bar = dynamic_cast<CTLevelBarCtrl*>(component);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->Core(), nullptr);
  EXPECT_EQ(bar->Core()->GetTextElement(), nullptr);
  set->SetInt(kPropLevelLowerRange, 10);
  set->SetInt(kPropLevelPosition, 40);
  // Nothing from the set is applied, not even range and position, which need no text: the minimum
  // stays 0 and not 10, the position 0 and not 40.
  bar->SetProperty(set.Get());
  int min = -1;
  bar->GetRange(&min, nullptr);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(bar->GetPos(), 0);
  EXPECT_EQ(bar->IsTextVisible(), 0);
  bar->SetText(L"x");
  bar->SetTextColor(0xFF);
  bar->SetTextVisible(TRUE);
  TextPosition position{};
  EXPECT_EQ(bar->QueryTextPoint(&position, POINT{1, 1}, nullptr), nullptr);
  // The direct operation works where the property did not: the position is kept in the starting
  // range 0..100, so 40 is taken as it is.
  EXPECT_EQ(bar->SetPos(40, TRUE), 1);
  EXPECT_EQ(bar->GetPos(), 40);
  m_creator->ReleaseControlComponent(component);
}

// ---------------------------------------------------------------------------------------
// End to end: a restored layout, a headless window, an injected click and a host hook
// ---------------------------------------------------------------------------------------

// The host's hook: a press on the bar moves it to 70.
struct LevelBarPressHook final : IControlEventSink {
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet* set) override {
    // A missing key reads as 0, so a set without an event or a message is passed over like any
    // other event. The release that follows the press is passed over as well, which keeps the
    // count at one per click.
    if (set == nullptr || set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventKeyMessage) ||
        set->GetInt(kSetKeyMessage, 0) != static_cast<int>(plat::WM_LBUTTONDOWN))
      return;
    ++presses;
    if (bar != nullptr) bar->SetPos(70, TRUE);
  }
  // Not owned. While it is null, presses are counted but nothing is moved.
  ILevelBar* bar = nullptr;
  int presses = 0;
};

TEST_F(LevelBarTest, ARestoredBarPaintsItsLevelAndAHookMovesItOnAClick) {
  // The layout names its types by word, and this table turns them into the ids the controls are
  // made by. It is written before the library is made and restores the layout.
  WriteHostFile("config/name2id.xml",
                "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='LevelBar' ID='385'/></UIComponentID>");
  WriteHostFile("config/layout/level.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page" ScriptFile="level.lua">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="300"/>
      <Property Name="Height" Value="100"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="LevelBar" Name="Level">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="30"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="16"/>
          <Property Name="LowerRange" Value="0"/>
          <Property Name="UpperRange" Value="100"/>
          <Property Name="CurrentPosition" Value="40"/>
          <Property Name="LevelTopImage" Value="COLOR:RGB:255,0,0;"/>
          <Property Name="LevelBottomImage" Value="COLOR:RGB:128,128,128;"/>
          <Property Name="OnLButtonDown" Value="Level_OnDown"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
  auto* lib = Make<Orvic::IUILib>(kUILibId);
  ASSERT_NE(lib, nullptr);
  // The recording host is shared, so calls left from earlier use would spoil the count of
  // Level_OnDown.
  DefaultRecordingScriptHost().ClearRecords();
  ASSERT_EQ(lib->RestoreFromFile(L"level.xml", 0), TRUE);
  const int id = lib->FindControlByName(L"Level", 0);
  ASSERT_NE(id, 0);
  auto* bar = dynamic_cast<ILevelBar*>(lib->GetControl(id));
  ASSERT_NE(bar, nullptr);
  // The page was made by the library, so its window object is reached through the window handle,
  // whose user data holds the WinControl pointer.
  auto* page = reinterpret_cast<WinControl*>(
      plat::GetWindowLongPtrW(lib->GetControl(lib->FindControlByName(L"Page", 0))->GetHostWindow(), plat::GWLP_USERDATA));
  ASSERT_NE(page, nullptr);
  auto frame = PresentPlain(page);
  ASSERT_TRUE(frame.has_value());
  // Position 40 makes the fill 80 of 200 long. Of the three samples, 10 is inside it and 130 and
  // 150 lie on the track.
  EXPECT_EQ(Pixel(*frame, 20 + 10, 30 + 8), kLevelRed);
  EXPECT_EQ(Pixel(*frame, 20 + 130, 30 + 8), kLevelGrey);
  EXPECT_EQ(Pixel(*frame, 20 + 150, 30 + 8), kLevelGrey);

  LevelBarPressHook hook;
  hook.bar = bar;
  ASSERT_NE(lib->AddHook(id, &hook), FALSE);
  // Page origin, plus the bar's place in the page, plus (150, 8) inside the bar: (270, 118) on the
  // screen. That spot is 75 percent along the bar, so ending at 70 shows that the hook moved it
  // and not the place of the click.
  const POINT onBar{100 + 20 + 150, 80 + 30 + 8};
  plat::headless::InjectMouseMove(onBar);
  // Pumped after each input, so that the move, the press and the release are handled one at a time
  // and in order.
  m_driver.pump_until_idle();
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, onBar);
  m_driver.pump_until_idle();
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, onBar);
  m_driver.pump_until_idle();
  EXPECT_EQ(hook.presses, 1);
  // The script handler is called although a hook has heard the same press: the hook does not use
  // the message up.
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Level_OnDown");
  ASSERT_EQ(calls.size(), 1u) << "the press reached the bar through the message path";
  EXPECT_EQ(calls[0].signature, "oiiiibbb");
  EXPECT_EQ(bar->GetPos(), 70);
  frame = SettledPlain(page);
  ASSERT_TRUE(frame.has_value());
  // At 70 the fill is 140 long, so the sample at 130 has turned red and the one at 150 is still on
  // the track.
  EXPECT_EQ(Pixel(*frame, 20 + 130, 30 + 8), kLevelRed);
  EXPECT_EQ(Pixel(*frame, 20 + 150, 30 + 8), kLevelGrey);
  // The hook lives on this test's stack, so it is taken off before it goes out of scope and before
  // the library is released.
  lib->RemoveHook(id, &hook);
  lib->Release(0);
}

}  // namespace
}  // namespace OrvicTest
