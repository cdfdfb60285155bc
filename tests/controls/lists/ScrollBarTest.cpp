// The scroll bar: its model, the layout of its parts, clicks, holds, drags and the wheel, the
// position event, the part image texts of both forms and the state-image copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "ScrollBarFixture.h"
#include "controls/lists/StateImageCopy.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingUIProperty.h"

namespace OrvicTest {
namespace {

using Orvic::kPartNextButton;
using Orvic::kPartPreButton;
using Orvic::kPartSlippedChannel;
using Orvic::kPartThumb;
using Orvic::kPartToEndButton;
using Orvic::kPartToStartButton;
using Orvic::kPartUnslippedChannel;

bool ScrollBarRectIs(const RECT& rect, int left, int top, int right, int bottom) {
  return rect.left == left && rect.top == top && rect.right == right && rect.bottom == bottom;
}

// The first two arguments are the object and the control's id, as the signature "oiiiii" shows, so
// the copy starts at index 2 and leaves the four integers that describe the position.
std::vector<std::int64_t> PosChangeIntegers(const RecordedScriptCall& call) {
  std::vector<std::int64_t> values;
  for (std::size_t i = 2; i < call.args.size(); ++i) values.push_back(call.args[i].integer);
  return values;
}

// ---------------------------------------------------------------------------------------
// Model
// ---------------------------------------------------------------------------------------

TEST_F(ScrollBarTest, ANewBarIsHorizontalOverZeroToHundredAndStaysSilentWhileThePageIsOne) {
  // The script handler is attached from the start, so that the empty call list further down shows
  // that the bar kept quiet and not that nobody was listening.
  const int bar = MakeBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"100"}, {L"Height", L"16"},
                           {L"OnSBThumbPosChange", L"Changed"}});
  ASSERT_NE(bar, 0);
  SCROLLINFO info{};
  Bar(bar)->GetScrollInfo(&info);
  // The structure is seven fields of 4 bytes, hence 28. The mask 23 is 1 + 2 + 4 + 16: range,
  // page, position and track position.
  EXPECT_EQ(info.cbSize, 28u);
  EXPECT_EQ(info.fMask, 23u);
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 100);
  EXPECT_EQ(info.nPage, 1u);
  EXPECT_EQ(info.nPos, 0);
  EXPECT_TRUE(Core(bar)->IsHorizontal());
  EXPECT_TRUE(Core(bar)->IsThumbStretched());
  EXPECT_EQ(Core(bar)->GetMinThumbLength(), 14);
  EXPECT_EQ(Bar(bar)->GetThickness(), 16);
  // The position really moves, from 0 to 40 and then to 45, yet no event follows. With a page of 1
  // the model changes without a report.
  Bar(bar)->SetPos(40, 0);
  Bar(bar)->ScrollBy(5);
  EXPECT_EQ(Bar(bar)->GetPos(), 45);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("Changed").empty());
  // Five parts under fixed names, the optional buttons absent.
  wchar_t name[64] = {};
  m_manager->GetControlName(PartId(bar, kPartUnslippedChannel), name, 64);
  EXPECT_STREQ(name, L"Bar_UnslippedChannel");
  // A part that does not exist has the id 0. The same answer stands for a part whose creation
  // failed, so an id must be compared with 0 before its control is used.
  EXPECT_EQ(PartId(bar, kPartToStartButton), 0);
  EXPECT_EQ(PartId(bar, kPartToEndButton), 0);
  EXPECT_EQ(Core(bar)->PartImages(), nullptr);
}

TEST_F(ScrollBarTest, TheWindowedBarIsTheSameBarInAWindowOfItsOwn) {
  const int bar = MakeImageBar({{L"CreateType", L"win"}, {L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"},
                                {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  // The control registered with the manager is the windowed one, while the core behind it still
  // answers with the plain bar's id. Tests that need the bar's own state therefore go through
  // Core, not Control.
  EXPECT_EQ(Control(bar)->GetComponentId(), kWinScrollBarCtrlId);
  EXPECT_NE(m_manager->GetControlWindow(bar), nullptr);
  EXPECT_EQ(Core(bar)->GetComponentId(), kScrollBarCtrlId);
  // Here (1000 - 100) / 10 gives a maximum of 90, the page is 100 / 10 = 10 and the position 450 /
  // 10 = 45. The thumb takes 10 / (90 + 10) of the 200-pixel channel, 20 pixels, and has 180 to
  // travel: 16 + 45 x 180 / 90 = 106.
  Bar(bar)->SetScrollRange(1000, 100, 10, 450, 0);
  EXPECT_EQ(Bar(bar)->GetPos(), 45);
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 106, 0, 126, 16));
}

TEST_F(ScrollBarTest, ScrollRangeFromLengthsAndItsRefusals) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  IScrollBar* scroll = Bar(bar);
  SCROLLINFO info{};
  scroll->SetScrollRange(1000, 100, 10, 55, 0);
  scroll->GetScrollInfo(&info);
  // Setting the range from lengths leaves the stored mask at 0, where a new bar reports 23. A
  // caller cannot take the mask from GetScrollInfo as a list of the fields that are filled in.
  EXPECT_EQ(info.fMask, 0u);
  EXPECT_EQ(info.nMax, 90);
  EXPECT_EQ(info.nPage, 10u);
  // An offset of 55 in units of 10 is 5.5 lines and is rounded up to 6.
  EXPECT_EQ(info.nPos, 6);
  // At position 6 the thumb starts at 16 + 6 x 2 = 28. The rectangle is kept for the last check of
  // this test, which needs a place that differs from the one at position 45.
  const RECT thumb = PartRect(bar, kPartThumb);

  // Content shorter than the view: page 1, position 0, the maximum stays.
  scroll->SetScrollRange(50, 100, 10, 0, 0);
  scroll->GetScrollInfo(&info);
  EXPECT_EQ(info.nPage, 1u);
  EXPECT_EQ(info.nPos, 0);
  EXPECT_EQ(info.nMax, 90);
  // Other invalid lengths only reset the position.
  scroll->SetScrollRange(1000, 100, 10, 55, 0);
  // The last case is refused because its view of 5 is less than one unit of 10 and so holds no
  // whole line. The first one, with a content of -1, also counts as content shorter than the view,
  // which is why it alone sets the page to 1.
  for (const auto& [content, view, unit, offset] :
       std::vector<std::tuple<int, int, int, int>>{{-1, 100, 10, 0}, {1000, 0, 10, 0}, {1000, 100, 0, 0}, {1000, 100, 10, -1}, {1000, 5, 10, 0}}) {
    // Each round starts again from position 7 and page 10. Without this the position would already
    // be 0 from the round before, and the reset could not be seen.
    scroll->SetScrollRange(1000, 100, 10, 70, 0);
    scroll->SetScrollRange(content, view, unit, offset, 0);
    scroll->GetScrollInfo(&info);
    EXPECT_EQ(info.nPos, 0) << content << "," << view << "," << unit << "," << offset;
    EXPECT_EQ(info.nPage, content < view ? 1u : 10u);
    EXPECT_EQ(info.nMax, 90);
  }
  // Content equal to the view: maximum 0, and the layout keeps the last geometry.
  scroll->SetPos(45, 0);
  // The thumb is moved to 106 first. With a maximum of 0 there is no range to divide by, so the
  // layout has to leave the parts where this position put them.
  const RECT before = PartRect(bar, kPartThumb);
  scroll->SetScrollRange(100, 100, 10, 0, 0);
  scroll->GetScrollInfo(&info);
  EXPECT_EQ(info.nMax, 0);
  EXPECT_EQ(info.nPos, 0);
  const RECT after = PartRect(bar, kPartThumb);
  EXPECT_TRUE(ScrollBarRectIs(after, before.left, before.top, before.right, before.bottom));
  // Guards the comparison above: the kept place is that of position 45 and not the 28 of position
  // 6, so the layout did follow the model until the range became empty.
  EXPECT_NE(before.left, thumb.left);
}

TEST_F(ScrollBarTest, ScrollInfoAppliesOnlyValidRangesAndIgnoresNull) {
  const int bar = MakeBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"100"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  IScrollBar* scroll = Bar(bar);
  // Null is ignored in both directions. The checks on the cases below start from a model that
  // these two calls left as it was.
  scroll->SetScrollInfo(nullptr, 0);
  scroll->GetScrollInfo(nullptr);
  struct Case {
    SCROLLINFO in;
    int min, max, pos;
    UINT page;
  };
  // The fields are size, mask, minimum, maximum, page, position and track position. A range is
  // tested against the position in the same structure even when the mask does not ask for the
  // position, so a caller that sets only the range must still fill in nPos with a value from the
  // minimum up to, but not including, the maximum.
  const Case cases[] = {
      {{28, 1, 10, 50, 0, 20, 0}, 10, 50, 0, 1},   // range only: the position is not moved
      {{28, 5, 10, 50, 0, 20, 0}, 10, 50, 20, 1},  // range and position
      {{28, 1, 50, 50, 0, 50, 0}, 0, 100, 0, 1},   // empty range
      {{28, 1, 60, 10, 0, 20, 0}, 0, 100, 0, 1},   // maximum below minimum
      {{28, 1, 10, 50, 0, 50, 0}, 0, 100, 0, 1},   // position at the maximum: outside
      {{28, 5, 10, 50, 0, 5, 0}, 0, 100, 5, 1},    // position outside the new range: range refused, position set
      {{28, 6, 0, 0, 8, 300, 0}, 0, 100, 100, 8},  // position clamped, page set
      {{28, 2, 0, 0, 0, 0, 0}, 0, 100, 0, 1},      // page 0 is ignored
  };
  for (const Case& c : cases) {
    scroll->SetScrollInfo(nullptr, 0);
    // Mask 7 sets range, page and position together and brings the bar back to 0..100, page 1,
    // position 0. The cases are thus independent of their order, although one of them leaves the
    // position at 100.
    SCROLLINFO reset{28, 7, 0, 100, 1, 0, 0};
    scroll->SetScrollInfo(&reset, 0);
    scroll->SetScrollInfo(&c.in, 0);
    SCROLLINFO out{};
    scroll->GetScrollInfo(&out);
    EXPECT_EQ(out.nMin, c.min) << c.in.fMask << " " << c.in.nMin << ".." << c.in.nMax;
    EXPECT_EQ(out.nMax, c.max) << c.in.fMask << " " << c.in.nMin << ".." << c.in.nMax;
    EXPECT_EQ(out.nPos, c.pos) << c.in.fMask << " " << c.in.nMin << ".." << c.in.nMax;
    EXPECT_EQ(out.nPage, c.page) << c.in.fMask;
  }
}

TEST_F(ScrollBarTest, RangesAndStepsNearTheLimitsOf32BitsStayExact) {
  // A 200-pixel channel; the minimum thumb (14) travels 186 pixels.
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  IScrollBar* scroll = Bar(bar);
  // The sums in this test leave 32 bits: the span from kMin to kMax - 1 is 4,294,967,294, and
  // position times travel is larger still. The model and the layout have to calculate in a wider
  // type.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    int min, max, pos;
    // The left edge is 16 for the button plus 186 x (pos - min) / (max - min), truncated. For
    // 11,500,000 of 100,000,000 that is 21.39, so 21.
    int thumbLeft;
  } ranges[] = {
      {0, 100'000'000, 50'000'000, 16 + 93},  // the thumb's centre in the channel's middle
      {0, 100'000'000, 11'500'000, 16 + 21},
      {0, 100'000'000, 100'000'000, 16 + 186},
      {kMin, kMax - 1, 0, 16 + 93},  // the whole 32-bit span
      {kMin, kMax - 1, kMax - 1, 16 + 186},
  };
  for (const auto& r : ranges) {
    // The position field holds the minimum because a range is refused when the position given with
    // it lies outside. The real position is set afterwards by SetPos.
    const SCROLLINFO info{28, kScrollInfoRange | kScrollInfoPage, r.min, r.max, 10, r.min, 0};
    scroll->SetScrollInfo(&info, 0);
    scroll->SetPos(r.pos, 0);
    EXPECT_EQ(scroll->GetPos(), r.pos);
    const RECT thumb = PartRect(bar, kPartThumb);
    EXPECT_TRUE(ScrollBarRectIs(thumb, r.thumbLeft, 0, r.thumbLeft + 14, 16)) << r.min << ".." << r.max << " at " << r.pos;
  }

  // Steps past either end clamp, however large.
  const SCROLLINFO wide{28, kScrollInfoRange | kScrollInfoPage, 0, 100'000'000, 10, 0, 0};
  scroll->SetScrollInfo(&wide, 0);
  scroll->SetPos(10, 0);
  // 10 + kMax does not fit in an int. A sum that wrapped would turn negative and send the bar to
  // its start instead of its end.
  EXPECT_EQ(scroll->ScrollBy(kMax), 1);
  EXPECT_EQ(scroll->GetPos(), 100'000'000);
  scroll->SetPos(10, 0);
  scroll->ScrollBy(kMin);
  EXPECT_EQ(scroll->GetPos(), 0);
  const SCROLLINFO full{28, kScrollInfoRange | kScrollInfoPage, kMin, kMax - 1, 10, 0, 0};
  scroll->SetScrollInfo(&full, 0);
  scroll->SetPos(kMax - 1, 0);
  scroll->ScrollBy(kMax);
  EXPECT_EQ(scroll->GetPos(), kMax - 1);
  // A notch down adds 3 to a position that is already 2,147,483,646. The clamp must come before
  // the result is narrowed to an int, and likewise for the notch up from kMin below.
  Send(bar, plat::WM_MOUSEWHEEL, ScrollBarWheel(-120));
  EXPECT_EQ(scroll->GetPos(), kMax - 1);
  scroll->SetPos(kMin, 0);
  Send(bar, plat::WM_MOUSEWHEEL, ScrollBarWheel(120));
  EXPECT_EQ(scroll->GetPos(), kMin);
  // A page as large as the range: a page step lands on the end.
  const SCROLLINFO bigPage{28, kScrollInfoPage, 0, 0, 0xFFFFFFF0u, 0, 0};
  // Only the page bit is set, so the zero range in the structure is not looked at and the full
  // span stays. Read as a signed int this page would be -16, and a page step forward would go
  // backwards.
  scroll->SetScrollInfo(&bigPage, 0);
  scroll->SetPos(0, 0);
  SendToPart(bar, kPartUnslippedChannel, plat::WM_LBUTTONDOWN, 5, 5, 1);
  SendToPart(bar, kPartUnslippedChannel, plat::WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(scroll->GetPos(), kMax - 1);

  // Lengths near the limit: the lines are rounded up without overflowing.
  scroll->SetScrollRange(kMax, 1000, 1000, kMax, 0);
  SCROLLINFO out{};
  scroll->GetScrollInfo(&out);
  EXPECT_EQ(out.nMax, 2'147'483);
  EXPECT_EQ(out.nPage, 1u);
  EXPECT_EQ(out.nPos, 2'147'483);
}

// ---------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------

TEST_F(ScrollBarTest, AStretchedThumbFollowsPageAndPositionAndTheGripIsCentred) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartPreButton), 0, 0, 16, 16));
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartNextButton), 216, 0, 232, 16));
  Bar(bar)->SetScrollRange(1000, 100, 10, 0, 0);
  Bar(bar)->SetPos(45, 0);
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 106, 0, 126, 16));
  // The two channels meet under the thumb's centre, 106 + 20 / 2 = 116, and not at its edges. The
  // thumb covers the seam, so it has to lie above both of them.
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartSlippedChannel), 16, 0, 116, 16));
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartUnslippedChannel), 116, 0, 216, 16));
  // PartRect is the rectangle the bar worked out, and GetRect the one the part's control really
  // has. The two are compared here because the layout has to hand its result on to the parts.
  RECT actual{};
  Control(PartId(bar, kPartThumb))->GetRect(&actual, 0);
  EXPECT_TRUE(ScrollBarRectIs(actual, 106, 0, 126, 16));
  // The thumb's region follows its size.
  const RECT* region = Core(bar)->GripRegions()->GetRegionRect(Core(bar)->GetGripRegion());
  ASSERT_NE(region, nullptr);
  EXPECT_TRUE(ScrollBarRectIs(*region, 0, 0, 20, 16));
  // At the ends the thumb touches the buttons.
  Bar(bar)->ScrollToEnd();
  // At position 90 the whole travel of 180 is used: 16 + 180 = 196, and the right edge at 216 is
  // where the next button begins.
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 196, 0, 216, 16));
  Bar(bar)->ScrollToStart();
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 16, 0, 36, 16));
  EXPECT_FALSE(Control(PartId(bar, kPartSlippedChannel))->IsVisible() == 0);
}

TEST_F(ScrollBarTest, OnlyChangedRectanglesAreGivenAgainButTheThumbAlways) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  Bar(bar)->SetScrollRange(1000, 100, 10, 450, 0);
  // Both parts moved behind the bar's back: a layout over the same model leaves the channel
  // where it was put (its rectangle did not change for the bar) and puts the thumb back.
  const RECT elsewhere{0, 0, 5, 5};
  Control(PartId(bar, kPartSlippedChannel))->SetRect(&elsewhere);
  Control(PartId(bar, kPartThumb))->SetRect(&elsewhere);
  // The model has not changed since the last layout, so the rectangles come out the same. The bar
  // compares them with those it worked out before, not with where the controls are now, and skips
  // the channel.
  Core(bar)->Layout();
  RECT channel{};
  RECT thumb{};
  Control(PartId(bar, kPartSlippedChannel))->GetRect(&channel, 0);
  Control(PartId(bar, kPartThumb))->GetRect(&thumb, 0);
  EXPECT_TRUE(ScrollBarRectIs(channel, 0, 0, 5, 5));
  EXPECT_TRUE(ScrollBarRectIs(thumb, 106, 0, 126, 16));
  // A new position gives the channel its new rectangle.
  Bar(bar)->SetPos(46, 0);
  Control(PartId(bar, kPartSlippedChannel))->GetRect(&channel, 0);
  EXPECT_TRUE(ScrollBarRectIs(channel, 16, 0, 118, 16));
}

TEST_F(ScrollBarTest, AChannelOfTheLeastThumbLengthHidesThumbAndSlippedChannel) {
  // 46 less two buttons of 16 leaves a channel of 14, exactly the least thumb length. The thumb is
  // shown only when the channel is longer than that, and otherwise the unslipped channel takes all
  // of it.
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"46"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  Bar(bar)->SetScrollRange(1000, 100, 10, 0, 0);
  EXPECT_FALSE(Core(bar)->IsThumbShown());
  EXPECT_EQ(Control(PartId(bar, kPartThumb))->IsVisible(), 0);
  EXPECT_EQ(Control(PartId(bar, kPartSlippedChannel))->IsVisible(), 0);
  EXPECT_NE(Control(PartId(bar, kPartUnslippedChannel))->IsVisible(), 0);
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartUnslippedChannel), 16, 0, 30, 16));
  // One pixel more shows the thumb at its least length.
  Control(bar)->SetRect(std::data({RECT{0, 0, 47, 16}}));
  EXPECT_TRUE(Core(bar)->IsThumbShown());
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 16, 0, 30, 16));
}

TEST_F(ScrollBarTest, TheGripIsHiddenOnAThumbShorterThanItself) {
  // The picture has to be in the folder before the bar is made, since the grip takes its size of 8
  // x 8 from it.
  WriteImage(L"ThumbCenter_Normal.png", 8, 8, 0xFFFFFFFFu);
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  IVisualElement* grip = Core(bar)->Grip();
  ASSERT_EQ(grip->GetWidth(), 8);
  Bar(bar)->SetScrollRange(1000, 100, 10, 0, 0);
  Bar(bar)->SetPos(45, 0);
  EXPECT_NE(grip->IsShown(), 0);
  // Centred on the thumb (106..126 x 0..16), above the bar's other elements.
  EXPECT_EQ(Core(bar)->GetFirstTopElement(), grip);
  // Positions come in scene coordinates, so the background's position is taken off to get one
  // inside the bar. The thumb's centre is 116, 8, and half the grip's 8 pixels less gives 112, 4.
  POINT at{};
  POINT origin{};
  Core(bar)->GetScene()->GetElementPos(grip, &at.x, &at.y);
  Core(bar)->GetScene()->GetElementPos(Core(bar)->GetBackground(), &origin.x, &origin.y);
  EXPECT_EQ(at.x - origin.x, 112);
  EXPECT_EQ(at.y - origin.y, 4);
  // With a least length of 6 the thumb can become shorter than the grip. The range below has a
  // maximum of 9900 and a page of 100, which asks for 100 x 200 / 10000 = 2 pixels and gets 6,
  // less than the grip's 8.
  Bar(bar)->SetMinThumbLength(0, 0, 0, 6);
  Bar(bar)->SetScrollRange(10000, 100, 1, 0, 0);
  EXPECT_LT(Core(bar)->GetPartRect(kPartThumb).right - Core(bar)->GetPartRect(kPartThumb).left, 8);
  EXPECT_EQ(grip->IsShown(), 0);
}

// ---------------------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------------------

TEST_F(ScrollBarTest, TheWheelMovesThreePositionsANotchAndAlwaysReports) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"},
                                {L"OnSBThumbPosChange", L"Changed"}});
  ASSERT_NE(bar, 0);
  Bar(bar)->SetScrollRange(1000, 100, 10, 100, 0);
  // Setting the range has itself raised an event, because the page is now 10. It is cleared so
  // that the count below covers the wheel messages alone.
  DefaultRecordingScriptHost().ClearRecords();
  const struct {
    int delta;
    int expected;
  } cases[] = {{120, 7}, {-120, 10}, {-240, 16}, {39, 16}, {-39, 16}, {1200, 0}, {-12000, 90}};
  for (const auto& c : cases) {
    Send(bar, plat::WM_MOUSEWHEEL, ScrollBarWheel(c.delta));
    EXPECT_EQ(Bar(bar)->GetPos(), c.expected) << c.delta;
  }
  // One event for each message, even for the two deltas of 39 that moved nothing. A handler cannot
  // take the event as proof that the position changed.
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Changed").size(), std::size(cases));
  // The wheel over a part scrolls too.
  SendToPart(bar, kPartThumb, plat::WM_MOUSEWHEEL, 3, 3, ScrollBarWheel(120));
  EXPECT_EQ(Bar(bar)->GetPos(), 87);
}

TEST_F(ScrollBarTest, AHeldNextButtonStepsAtOnceAfterHalfASecondAndThenEveryFourthTick) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  Bar(bar)->SetScrollRange(1000, 100, 10, 0, 0);
  const int next = PartId(bar, kPartNextButton);
  // The repeat looks at where the pointer is, not at the point of the press message, so the
  // pointer has to be placed over the button as well.
  PointAt(bar, kPartNextButton, 5, 5);
  SendToPart(bar, kPartNextButton, plat::WM_LBUTTONDOWN, 5, 5, 1);
  ASSERT_EQ(Bar(bar)->GetPos(), 1);
  std::vector<int> steps;
  for (int tick = 1; tick <= 30; ++tick) {
    const int before = Bar(bar)->GetPos();
    // The ticks are given by hand, which makes the timing exact and independent of a real timer.
    // The press has already stepped to 1; the first repeat comes at tick 17 and the later ones 4
    // ticks apart, which leads to 5 after 30 ticks.
    Core(bar)->OnRepeatTick(next);
    if (Bar(bar)->GetPos() != before) steps.push_back(tick);
  }
  EXPECT_EQ(steps, (std::vector<int>{17, 21, 25, 29}));
  // A point outside the button steps nothing, and the repeat goes on until the release.
  PointAt(bar, kPartNextButton, 40, 5);
  // Eight ticks would hold two more steps, at 33 and 37, if the pointer were still on the button.
  // The position stays at 5 while the count stays above 0, so the hold is paused and not ended.
  for (int tick = 0; tick < 8; ++tick) Core(bar)->OnRepeatTick(next);
  EXPECT_EQ(Bar(bar)->GetPos(), 5);
  EXPECT_EQ(Core(bar)->GetRepeatCount(), 2);
  SendToPart(bar, kPartNextButton, plat::WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(Core(bar)->GetRepeatCount(), 0);
  // A press outside the button (on its edge) does nothing.
  SendToPart(bar, kPartNextButton, plat::WM_LBUTTONDOWN, 0, 5, 1);
  EXPECT_EQ(Bar(bar)->GetPos(), 5);
  EXPECT_EQ(Core(bar)->GetRepeatCount(), 0);
}

TEST_F(ScrollBarTest, ButtonsAndChannelsStepByLineAndByPage) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  Bar(bar)->SetScrollRange(1000, 100, 10, 100, 0);
  const struct {
    Orvic::ScrollBarPart part;
    int expected;
  } clicks[] = {{kPartPreButton, 9},      {kPartUnslippedChannel, 19}, {kPartSlippedChannel, 9},
                {kPartSlippedChannel, 0}, {kPartPreButton, 0},         {kPartNextButton, 1}};
  for (const auto& click : clicks) {
    SendToPart(bar, click.part, plat::WM_LBUTTONDOWN, 5, 5, 1);
    // The release follows each press at once, so only the immediate step counts. Without it the
    // repeat would stay active into the next click.
    SendToPart(bar, click.part, plat::WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(Bar(bar)->GetPos(), click.expected) << click.part;
    EXPECT_EQ(Core(bar)->GetRepeatCount(), 0);
  }
}

TEST_F(ScrollBarTest, ADragPastEitherEndPinsThePositionToTheRange) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  Bar(bar)->SetScrollRange(1000, 100, 10, 450, 0);
  ASSERT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 106, 0, 126, 16));
  SendToPart(bar, kPartThumb, plat::WM_LBUTTONDOWN, 10, 8, 1);
  EXPECT_TRUE(Core(bar)->IsDragging());
  SendToPart(bar, kPartThumb, plat::WM_MOUSEMOVE, 30, 8, 1);  // 20 pixels on: 20 / 180 of 90
  EXPECT_EQ(Bar(bar)->GetPos(), 55);
  // The pointer goes far beyond the bar. Both the position and the thumb's rectangle must stop at
  // the end, because the thumb would otherwise be drawn over the next button.
  SendToPart(bar, kPartThumb, plat::WM_MOUSEMOVE, 2000, 8, 1);
  EXPECT_EQ(Bar(bar)->GetPos(), 90);
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 196, 0, 216, 16));
  SendToPart(bar, kPartThumb, plat::WM_MOUSEMOVE, -2000, 8, 1);
  EXPECT_EQ(Bar(bar)->GetPos(), 0);
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 16, 0, 36, 16));
  SendToPart(bar, kPartThumb, plat::WM_LBUTTONUP, 10, 8);
  EXPECT_FALSE(Core(bar)->IsDragging());
  // After the release a move is only a move: the drag state is gone, and the thumb no longer
  // follows the pointer.
  SendToPart(bar, kPartThumb, plat::WM_MOUSEMOVE, 100, 8);
  EXPECT_EQ(Bar(bar)->GetPos(), 0);
}

TEST_F(ScrollBarTest, WithoutStretchTheDragMovesThumbAndChannelsDirectly) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"},
                                {L"ThumbStretch", L"false"}});
  ASSERT_NE(bar, 0);
  // The page of 10 would give a stretched thumb 20 pixels. Without stretching the length stays at
  // 14, which leaves a travel of 200 - 14 = 186.
  Bar(bar)->SetScrollRange(1000, 100, 10, 0, 0);
  const RECT first = PartRect(bar, kPartThumb);
  ASSERT_TRUE(ScrollBarRectIs(first, 16, 0, 30, 16)) << first.left << "," << first.right;
  SendToPart(bar, kPartThumb, plat::WM_LBUTTONDOWN, 4, 8, 1);
  SendToPart(bar, kPartThumb, plat::WM_MOUSEMOVE, 24, 8, 1);
  // The thumb goes exactly as far as the pointer, 16 + 20 = 36, and the channels end at its edges
  // instead of under its centre. Laid out from the resulting position 9 it would start near 34, so
  // the drag sets the rectangles itself and does not go through the layout.
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 36, 0, 50, 16));
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartSlippedChannel), 16, 0, 36, 16));
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartUnslippedChannel), 50, 0, 216, 16));
  EXPECT_EQ(Bar(bar)->GetPos(), 9);  // 20 / 186 of 90, truncated
}

TEST_F(ScrollBarTest, AThumbLongerThanItsChannelLeavesThePositionAlone) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  Bar(bar)->SetScrollRange(1000, 100, 10, 300, 0);
  ASSERT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 76, 0, 96, 16));
  SendToPart(bar, kPartThumb, plat::WM_LBUTTONDOWN, 10, 8, 1);
  // The bar shrinks under the drag: the channel (10) is now shorter than the thumb (20), whose
  // drag would divide by a negative length.
  Control(bar)->SetRect(std::data({RECT{0, 0, 42, 16}}));
  ASSERT_FALSE(Core(bar)->IsThumbShown());
  // The press is never released in this test, so these moves belong to a running drag. They go a
  // little back, a little on and far out on both sides, and none may change the position of 30.
  for (const int x : {9, 12, -500, 500}) {
    SendToPart(bar, kPartThumb, plat::WM_MOUSEMOVE, x, 8, 1);
    EXPECT_EQ(Bar(bar)->GetPos(), 30) << x;
  }
  // A thumb that fills its channel (page 1) does not move.
  Control(bar)->SetRect(std::data({RECT{0, 0, 232, 16}}));
  // Content shorter than the view sets the page to 1 and the thumb to the channel's full 200
  // pixels. Its travel is then 0, which the drag must not divide by. The range keeps its maximum
  // of 90, so position 30 can still be set.
  Bar(bar)->SetScrollRange(50, 100, 10, 0, 0);
  Bar(bar)->SetPos(30, 0);
  ASSERT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 16, 0, 216, 16));
  for (const int x : {9, 12, -500, 500}) {
    SendToPart(bar, kPartThumb, plat::WM_MOUSEMOVE, x, 8, 1);
    EXPECT_EQ(Bar(bar)->GetPos(), 30) << x;
  }
}

// ---------------------------------------------------------------------------------------
// Events and enabling
// ---------------------------------------------------------------------------------------

TEST_F(ScrollBarTest, ThePositionEventCarriesTheModelToHooksAndScript) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"16"}, {L"Height", L"200"},
                                {L"ScrollBarIsHorizon", L"false"}, {L"OnSBThumbPosChange", L"Changed"}});
  ASSERT_NE(bar, 0);
  ASSERT_FALSE(Core(bar)->IsHorizontal());
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartNextButton), 0, 184, 16, 200));
  RecordingControlHook hook;
  std::vector<std::vector<std::int64_t>> sets;
  // The lambda copies the values out during the call, so nothing is read from the property set
  // after the hook has returned.
  hook.onEvent = [&](int, IPropertySet* set) {
    sets.push_back({set->GetInt(4, 0), set->GetInt(0x300C01, 0), static_cast<std::int64_t>(set->GetDWord(0x300C02, 0)),
                    set->GetInt(0x300C05, 0), set->GetInt(0x300C06, 0)});
  };
  ASSERT_NE(m_manager->AddControlHook(bar, &hook, 0), 0);
  Bar(bar)->SetScrollRange(1000, 100, 10, 20, 0);
  // The hook is a local object and must be taken off the manager before the test ends. It is
  // removed ahead of the checks because a failing ASSERT returns at once.
  m_manager->RemoveControlHook(bar, &hook);
  const auto address = reinterpret_cast<std::int64_t>(&Core(bar)->Model());
  ASSERT_EQ(sets.size(), 1u);
  // Hook and script get the same numbers in a different order: the keys put the maximum 90 before
  // the position 2, while the script's arguments have the position first. The address is that of
  // the bar's own model, so a receiver sees the live model and not a snapshot.
  EXPECT_EQ(sets[0], (std::vector<std::int64_t>{0x300C00, 0, address, 90, 2}));
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Changed");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiiiii");
  EXPECT_EQ(calls[0].args[1].integer, bar);
  EXPECT_EQ(PosChangeIntegers(calls[0]), (std::vector<std::int64_t>{0, address, 2, 90}));
}

TEST_F(ScrollBarTest, DisablingTheBarDisablesEveryPartAndGreysTheGrip) {
  const int bar = MakeImageBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"},
                                {L"HaveToStartBtn", L"true"}, {L"HaveToEndBtn", L"true"}});
  ASSERT_NE(bar, 0);
  Send(bar, plat::WM_ENABLE, 0);
  for (int part = 0; part < Orvic::kScrollBarPartCount; ++part) {
    const int id = PartId(bar, static_cast<Orvic::ScrollBarPart>(part));
    // Both jump buttons were asked for when the bar was made. Without them their ids would be 0
    // and the loop over all parts would stop here.
    ASSERT_NE(id, 0) << part;
    EXPECT_NE(Control(id)->IsDisabled(), 0) << part;
  }
  Send(bar, plat::WM_ENABLE, 1);
  EXPECT_EQ(Control(PartId(bar, kPartThumb))->IsDisabled(), 0);
  // The jump buttons at both ends (no images: zero length), disabled scrolling answers 0.
  Bar(bar)->SetScrollRange(1000, 100, 10, 0, 0);
  // Disabled, the scroll calls return 0 and leave the position alone, although the range 0..90
  // would allow both moves.
  Control(bar)->Enable(0);
  EXPECT_EQ(Bar(bar)->ScrollToEnd(), 0);
  EXPECT_EQ(Bar(bar)->ScrollBy(3), 0);
  EXPECT_EQ(Bar(bar)->GetPos(), 0);
}

TEST_F(ScrollBarTest, APartThatCannotBeCreatedLeavesLayoutAndDrawingIdle) {
  // Must be set before the bar is made, since the parts are created along with it.
  m_parts.failCreation = true;
  const int bar = MakeBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}});
  ASSERT_NE(bar, 0);
  EXPECT_EQ(PartId(bar, kPartPreButton), 0);
  // The model works without any parts: 300 / 10 gives position 30. Only the layout has nothing to
  // place, and the thumb's rectangle stays empty.
  Bar(bar)->SetScrollRange(1000, 100, 10, 300, 0);
  EXPECT_EQ(Bar(bar)->GetPos(), 30);
  EXPECT_TRUE(ScrollBarRectIs(PartRect(bar, kPartThumb), 0, 0, 0, 0));
  // There is no check after this call. It passes when drawing returns before it touches the null
  // it was given.
  Control(bar)->Draw(nullptr, 0, 0);
}

TEST_F(ScrollBarTest, AVerticalBarPaintsItsPartsAndAClickMovesTheThumbDown) {
  const int bar = MakeImageBar({{L"XOffset", L"20"}, {L"YOffset", L"20"}, {L"Width", L"16"}, {L"Height", L"200"},
                                {L"ScrollBarIsHorizon", L"false"}, {L"OnSBThumbPosChange", L"Changed"}});
  ASSERT_NE(bar, 0);
  // Each call presents the root window again, so it shows the state after the latest change. A
  // failed capture yields 0 in place of a pixel.
  const auto shownAt = [&](int x, int y) {
    const auto capture = Present(WindowOf(m_root));
    return capture.has_value() ? Pixel(*capture, x, y) : 0u;
  };
  // The points are window coordinates: the bar starts at 20, 20, so x = 28 is its middle, y = 28
  // lies in the first button (20..36) and y = 212 in the last one (204..220).
  EXPECT_EQ(shownAt(28, 28), ScrollBarShown(kScrollBarPreRgba));
  EXPECT_EQ(shownAt(28, 212), ScrollBarShown(kScrollBarNextRgba));
  // Page 1: the thumb fills the channel.
  EXPECT_EQ(shownAt(28, 120), ScrollBarShown(kScrollBarThumbRgba));
  Bar(bar)->SetScrollRange(1000, 100, 10, 0, 0);
  // A thumb of 10 x 168 / 100 = 16 pixels at the channel's top (20 + 16 = 36).
  EXPECT_EQ(shownAt(28, 36), ScrollBarShown(kScrollBarThumbRgba));
  EXPECT_EQ(shownAt(28, 120), ScrollBarShown(kScrollBarChannelRgba));
  // A click in the middle of the next button; the root lies at the screen's origin.
  DefaultRecordingScriptHost().ClearRecords();
  const RECT next = PartRect(bar, kPartNextButton);
  // PartRect is relative to the bar, so the bar's offset of 20 is added on both axes to get a
  // point on the screen.
  ClickAt(POINT{20 + (next.left + next.right) / 2, 20 + (next.top + next.bottom) / 2});
  // One position of 90 moves the thumb by 152 / 90 pixels: its top row turns to channel.
  const HWND window = WindowOf(m_root)->GetHwnd();
  // The travel is 168 - 16 = 152 and 152 / 90 = 1.69 is truncated to 1. Row 36 is thus uncovered
  // and row 37 is the thumb's new first row.
  EXPECT_EQ(SettledPixel(window, POINT{28, 36}), ScrollBarShown(kScrollBarChannelRgba));
  EXPECT_EQ(SettledPixel(window, POINT{28, 37}), ScrollBarShown(kScrollBarThumbRgba));
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Changed");
  ASSERT_EQ(calls.size(), 1u);
  const auto address = reinterpret_cast<std::int64_t>(&Core(bar)->Model());
  EXPECT_EQ(PosChangeIntegers(calls[0]), (std::vector<std::int64_t>{0, address, 1, 90}));
}

// ---------------------------------------------------------------------------------------
// Part images
// ---------------------------------------------------------------------------------------

class ScrollBarImageTest : public ScrollBarTest {
 protected:
  void SetUp() override {
    ScrollBarTest::SetUp();
    // The recorder takes the registry's place after the base set-up and before a test makes its
    // bar, because the image texts are already handed over while the bar is being created.
    m_registryDouble = &m_recorder;
  }
  // The texts the registry was given for one part's state property, in order.
  std::vector<std::string> TextsFor(const std::string& property) {
    std::vector<std::string> texts;
    // The equals sign belongs to the head, so that "Background" does not also match
    // "BackgroundHover". The last character cut off below is the closing bracket of the recorded
    // call.
    const std::string head = "Set(" + property + "=";
    for (const std::string& call : m_recorder.Calls()) {
      if (call.rfind(head, 0) == 0) texts.push_back(call.substr(head.size(), call.size() - head.size() - 1));
    }
    return texts;
  }
  RecordingUIProperty m_recorder;
};

TEST_F(ScrollBarImageTest, ThePathFormNamesEveryPictureInTheFolder) {
  const int bar = MakeBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"},
                           {L"ScrollBarImagePath", L"/skin/sb/"}},
                          L"Bar", false);
  ASSERT_NE(bar, 0);
  const std::vector<std::string> normal = TextsFor("Background");
  // Five texts, one for each part, without the two jump buttons. The checks below rely on the
  // order: 0 is the previous button, 1 the next button, 2 the slipped channel and 4 the thumb.
  ASSERT_EQ(normal.size(), 5u);
  EXPECT_EQ(normal[0], "ONEIMAGE:/skin/sb/PreButton_Normal.tga;;Stretch;0;");
  const std::vector<std::string> hover = TextsFor("BackgroundHover");
  EXPECT_EQ(hover[4], "3HIMAGES:/skin/sb/Thumb_Hover_First.tga;/skin/sb/Thumb_Hover_Center.tga;"
                      "/skin/sb/Thumb_Hover_Last.tga;;Stretch;0;");
  EXPECT_EQ(TextsFor("BackgroundDisable")[2],
            "3HIMAGES:/skin/sb/SlippedChannel_Disable_First.tga;/skin/sb/SlippedChannel_Disable_Center.tga;"
            "/skin/sb/SlippedChannel_Disable_Last.tga;;Stretch;0;");
  EXPECT_EQ(TextsFor("BackgroundPressed")[1], "ONEIMAGE:/skin/sb/NextButton_Press.tga;;Stretch;0;");
  // A postfix of eight characters is refused; seven are taken. A set that only turns the bar
  // rebuilds channels and thumb with the vertical kind.
  m_recorder.ClearCalls();
  Orvic::CPropertySetHolder set;
  set->SetString(Orvic::kPropScrollBarImagePostfixName, L"abcdefgh");
  Control(bar)->SetProperty(set.Get());
  EXPECT_EQ(Core(bar)->PartImages()->Postfix(), L"tga");
  set->Clear();
  set->SetInt(Orvic::kPropScrollBarIsHorizon, 0);
  set->SetString(Orvic::kPropScrollBarImagePostfixName, L"abcdefg");
  Control(bar)->SetProperty(set.Get());
  // The record was not cleared after the refused postfix. Index 4 can only be the vertical thumb
  // if that refused set handed over no texts of its own.
  EXPECT_EQ(TextsFor("Background")[4], "3VIMAGES:/skin/sb/Thumb_Normal_First.abcdefg;/skin/sb/Thumb_Normal_Center.abcdefg;"
                                       "/skin/sb/Thumb_Normal_Last.abcdefg;;Stretch;0;");
  Send(bar, plat::WM_CREATE);
  EXPECT_FALSE(Core(bar)->IsHorizontal());
  // After WM_CREATE orientation and images are fixed.
  m_recorder.ClearCalls();
  set->Clear();
  set->SetInt(Orvic::kPropScrollBarIsHorizon, 1);
  set->SetString(Orvic::kPropScrollBarImagePath, L"/other/");
  // The least thumb length is in the same set as the orientation and the path and is still taken.
  // Only those two are held back after WM_CREATE; the set is not refused as a whole.
  set->SetInt(Orvic::kPropMinThumbLength, 9);
  Control(bar)->SetProperty(set.Get());
  EXPECT_FALSE(Core(bar)->IsHorizontal());
  EXPECT_TRUE(TextsFor("Background").empty());
  EXPECT_EQ(Core(bar)->GetMinThumbLength(), 9);
}

TEST_F(ScrollBarImageTest, WithoutImagesThePartsGetOnlyTheCopiedProperties) {
  const int bar = MakeBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"}}, L"Bar", false);
  ASSERT_NE(bar, 0);
  EXPECT_TRUE(TextsFor("Background").empty());
  Orvic::CPropertySetHolder set;
  set->SetInt(0x20010A, 3);
  set->SetByte(0x200107, 9);
  set->SetString(0x200108, L"state");
  set->SetDWord(Orvic::kPropTextColor, 0x123456);
  set->SetInt(Orvic::kPropTransparent, 1);
  set->SetByte(Orvic::kPropAlpha, 200);
  // Loaded straight into the core, without going through the control. The values all differ from
  // the defaults of 0 passed to the getters below, so a property that was not copied would show.
  Core(bar)->LoadProperties(set.Get());
  IPropertySet* button = Core(bar)->PartImages()->Set(kPartPreButton);
  IPropertySet* thumb = Core(bar)->PartImages()->Set(kPartThumb);
  // Sizing by the image is switched on for the button and is not even present for the thumb, whose
  // length comes from the layout.
  EXPECT_EQ(button->GetInt(Orvic::kPropAutoSizeImage, 0), 1);
  EXPECT_EQ(thumb->HasInt(Orvic::kPropAutoSizeImage), 0);
  for (IPropertySet* part : {button, thumb}) {
    EXPECT_EQ(part->GetInt(0x20010A, 0), 3);
    EXPECT_EQ(part->GetByte(0x200107, 0), 9);
    EXPECT_STREQ(part->GetStringPtr(0x200108), L"state");
    EXPECT_EQ(part->GetDWord(Orvic::kPropTextColor, 0), 0x123456u);
    EXPECT_EQ(part->GetInt(Orvic::kPropTransparent, 0), 1);
    EXPECT_EQ(part->GetByte(Orvic::kPropAlpha, 0), 200);
  }
}

// A configuration file: the image and two rectangles, one of them empty.
std::string ScrollBarConfigText(const std::string& image) {
  // The image name has no extension; the postfix is added later. The next button's rectangle runs
  // from 16 to 16 and has no width, so it counts as no picture and comes out as "null". For the
  // hovered thumb only the centre is given, which leaves its first and last piece "null".
  return "<ScrollBarImage><ImageFile Name=\"" + image +
         "\"/><Images>"
         "<Image State=\"PreButton_Normal\" left=\"0\" top=\"0\" right=\"16\" bottom=\"16\"/>"
         "<Image State=\"Thumb_Hover_Center\" left=\"4\" top=\"16\" right=\"12\" bottom=\"32\"/>"
         "<Image State=\"ThumbCenter_Normal\" left=\"0\" top=\"32\" right=\"8\" bottom=\"40\"/>"
         "<Image State=\"NextButton_Normal\" left=\"16\" top=\"0\" right=\"16\" bottom=\"16\"/>"
         "</Images></ScrollBarImage>";
}

TEST_F(ScrollBarImageTest, TheConfigurationFormCutsEveryPictureFromTheConfiguredImage) {
  const std::wstring file = Folder() + L"bar.xml";
  // The stream is a temporary and is closed at the end of this statement, so the file is complete
  // before the bar reads it.
  std::ofstream(std::filesystem::path(file)) << ScrollBarConfigText("/skin/all");
  const int bar = MakeBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"},
                           {L"ScrollBarImageConfig", file.c_str()}, {L"ScrollBarImagePostfixName", L"png"}},
                          L"Bar", false);
  ASSERT_NE(bar, 0);
  // The postfix came after the configuration in the same set: the texts were built with it.
  EXPECT_EQ(TextsFor("Background")[0], "ONEIMAGE:/skin/all.png?0,0,16,16;;Stretch;0;;Stretch;0;");
  EXPECT_EQ(TextsFor("Background")[1], "ONEIMAGE:null;;Stretch;0;;Stretch;0;");
  EXPECT_EQ(TextsFor("BackgroundHover")[4], "3HIMAGES:null;/skin/all.png?4,16,12,32;null;;Stretch;0;;Stretch;0;");
  EXPECT_EQ(Core(bar)->PartImages()->mode, Orvic::ScrollBarImageMode::kConfig);

  // Path and configuration in one set: the configuration wins when it loads, the path when not.
  Orvic::CPropertySetHolder set;
  set->SetString(Orvic::kPropScrollBarImagePath, L"/p/");
  // The file does not exist, so the path given in the same set is used. The postfix png is kept
  // from the bar's creation, which shows in the text below.
  set->SetString(Orvic::kPropScrollBarImageConfig, (Folder() + L"missing.xml").c_str());
  m_recorder.ClearCalls();
  Control(bar)->SetProperty(set.Get());
  EXPECT_EQ(Core(bar)->PartImages()->mode, Orvic::ScrollBarImageMode::kPath);
  EXPECT_EQ(TextsFor("Background")[0], "ONEIMAGE:/p/PreButton_Normal.png;;Stretch;0;");
  set->SetString(Orvic::kPropScrollBarImagePath, L"/p/");
  set->SetString(Orvic::kPropScrollBarImageConfig, file.c_str());
  // TextsFor returns the texts in the order they were given, so without clearing index 0 would
  // still be the text of the previous set.
  m_recorder.ClearCalls();
  Control(bar)->SetProperty(set.Get());
  EXPECT_EQ(Core(bar)->PartImages()->mode, Orvic::ScrollBarImageMode::kConfig);
  EXPECT_EQ(TextsFor("Background")[0], "ONEIMAGE:/skin/all.png?0,0,16,16;;Stretch;0;;Stretch;0;");
  // A configuration that does not load alone still selects the form; every name is "null".
  set->Clear();
  set->SetString(Orvic::kPropScrollBarImageConfig, (Folder() + L"missing.xml").c_str());
  m_recorder.ClearCalls();
  Control(bar)->SetProperty(set.Get());
  EXPECT_EQ(Core(bar)->PartImages()->mode, Orvic::ScrollBarImageMode::kConfig);
}

TEST_F(ScrollBarImageTest, AMissingParserIsLoggedAndThePathFormStays) {
  // The parser is made unavailable before the bar exists, because the bar asks for it while it
  // loads its image properties. The last line of the test makes it available again.
  m_standIns.SetUnavailable(kScrollBarImageParserId, true);
  const int bar = MakeBar({{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"232"}, {L"Height", L"16"},
                           {L"ScrollBarImagePath", L"/p/"}, {L"ScrollBarImageConfig", L"bar.xml"}},
                          L"Bar", false);
  ASSERT_NE(bar, 0);
  EXPECT_EQ(Core(bar)->PartImages()->Parser(), nullptr);
  EXPECT_EQ(Core(bar)->PartImages()->mode, Orvic::ScrollBarImageMode::kPath);
  EXPECT_EQ(TextsFor("Background")[0], "ONEIMAGE:/p/PreButton_Normal.tga;;Stretch;0;");
  // The message is compared as it is logged, its spelling included. A change to the wording has to
  // be made in both places.
  EXPECT_TRUE(Logger().Contains(L"ScrollBarImageParser component not exist or creat it failure!", 0));
  m_standIns.SetUnavailable(kScrollBarImageParserId, false);
}

// ---------------------------------------------------------------------------------------
// State-image copy
// ---------------------------------------------------------------------------------------

// Property sets come from the shared services: the stand-in services serve them.
class StateImageCopyTest : public StandInServiceTest {};

TEST_F(StateImageCopyTest, CopiesExactlyTheEntriesTheSourceHoldsAndKeepsThem) {
  Orvic::CPropertySetHolder source;
  Orvic::CPropertySetHolder target;
  // Every key gets its own low byte as the value, for example 0x0A for 0x20010A, so the expected
  // value can be worked out from the key and no table is needed.
  for (const std::uint32_t key : Orvic::kStateImageIntKeys) source->SetInt(key, static_cast<int>(key & 0xFF));
  for (const std::uint32_t key : Orvic::kStateImageByteKeys) source->SetByte(key, static_cast<BYTE>(key & 0xFF));
  source->SetString(Orvic::kStateImageStringKey, L"grey");
  // This key is not among those to copy. The target gets 0 for it in a moment, so a copy that took
  // everything would show as 1.
  source->SetInt(0x100005, 1);
  source->SetByte(0x20010A, 77);  // an integer key held as a byte is not copied
  target->SetInt(0x100005, 0);
  target->SetString(0x100008, L"kept");
  Orvic::CopyStateImageProperties(source.Get(), target.Get());
  for (const std::uint32_t key : Orvic::kStateImageIntKeys) {
    EXPECT_EQ(target->GetInt(key, 0), static_cast<int>(key & 0xFF)) << key;
    // Copying must not move or clear the entries: the source still holds each of them afterwards.
    EXPECT_NE(source->HasInt(key), 0) << key;
  }
  for (const std::uint32_t key : Orvic::kStateImageByteKeys) EXPECT_EQ(target->GetByte(key, 0), key & 0xFF) << key;
  EXPECT_STREQ(target->GetStringPtr(Orvic::kStateImageStringKey), L"grey");
  EXPECT_EQ(target->HasByte(0x20010A), 0);
  // The default passed here is 1, not 0, so an entry that had been removed from the target would
  // not pass for the kept 0.
  EXPECT_EQ(target->GetInt(0x100005, 1), 0);
  EXPECT_STREQ(target->GetStringPtr(0x100008), L"kept");
  // An empty source changes nothing; null sets are ignored.
  Orvic::CPropertySetHolder empty;
  Orvic::CopyStateImageProperties(empty.Get(), target.Get());
  // The value from the first copy, 0x20010A & 0xFF, is still there. An entry the source lacks is
  // skipped and not written as 0.
  EXPECT_EQ(target->GetInt(0x20010A, 0), 0x0A);
  Orvic::CopyStateImageProperties(nullptr, target.Get());
  Orvic::CopyStateImageProperties(source.Get(), nullptr);
}

}  // namespace
}  // namespace OrvicTest
