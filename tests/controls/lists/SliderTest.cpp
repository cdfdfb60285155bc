// The slider's operations and properties: the range, snapping to the line size, the accessible
// limits, what every property call announces, the thumb placement, the abandoned operations,
// bad input, and a slider made from a layout, painted and dragged end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "SliderFixture.h"
#include "canvas/GaxCanvasModule.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/ControlCreationKeys.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The numbers follow from a slider 200 wide and 20 high with a 6-pixel channel: (20 - 6) / 2 = 7,
// so the channel takes rows 7 to 13. The bottom picture is kept at the channel's own size, 200 by
// 6.
TEST_F(SliderTest, ALayoutMakesTheSliderWithItsGeometry) {
  ASSERT_NE(MakeSlider(), 0);
  EXPECT_EQ(Control(m_slider)->GetTypeID(), kSliderCtrlId);
  ASSERT_NE(Slider(), nullptr);
  EXPECT_EQ(Slider()->GetLowerRange(), 0);
  EXPECT_EQ(Slider()->GetUpperRange(), 100);
  EXPECT_EQ(Slider()->GetPos(), 0);
  EXPECT_EQ(Slider()->GetLineSize(), 1);
  EXPECT_EQ(Slider()->GetPageSize(), 20);
  EXPECT_TRUE(Core()->IsHorizontal());
  EXPECT_TRUE(Core()->GetMoveToMouse());
  // The channel lies centred across the height; the thumb is its picture's size.
  const RECT channel = Core()->GetChannelRect();
  EXPECT_EQ(channel.left, 0);
  EXPECT_EQ(channel.top, 7);
  EXPECT_EQ(channel.right, 200);
  EXPECT_EQ(channel.bottom, 13);
  EXPECT_EQ(Core()->GetThumbSize().cx, 20);
  EXPECT_EQ(Core()->GetThumbSize().cy, 20);
  EXPECT_EQ(Core()->GetThumbOffset().x, 0);
  EXPECT_EQ(Core()->GetThumbOffset().y, 0);
  EXPECT_EQ(Core()->GetBottomImage()->GetWidth(), 200);
  EXPECT_EQ(Core()->GetBottomImage()->GetHeight(), 6);
}

// The 20-pixel thumb leaves 180 of the 200 pixels as room. The filled picture ends at the thumb's
// centre, so its width is the offset plus half a thumb: at position 33, 59 + 10 = 69.
TEST_F(SliderTest, TheThumbCentreFollowsThePositionAndTheFilledPartEndsThere) {
  ASSERT_NE(MakeSlider(), 0);
  // 180 pixels of room over 100 units: the thumb starts at trunc(1.8 x position).
  struct Case {
    int position;
    int thumbX;
  };
  // Position 33 shows the truncation: 33 x 1.8 = 59.4 gives 59. Position 0 is set on a slider
  // already at 0, so the geometry has to be right even when nothing changes.
  const Case cases[] = {{0, 0}, {33, 59}, {50, 90}, {100, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Slider()->SetPos(c.position, TRUE);
    EXPECT_EQ(Core()->GetThumbOffset().x, c.thumbX);
    EXPECT_EQ(Core()->GetThumbOffset().y, 0);
    EXPECT_EQ(Core()->GetTopImage()->GetWidth(), c.thumbX + 10);
    EXPECT_EQ(Core()->GetTopImage()->GetHeight(), 6);
  }
}

TEST_F(SliderTest, AVerticalSliderRunsItsChannelDownTheMiddle) {
  ASSERT_NE(MakeSlider({{L"Width", L"20"}, {L"Height", L"200"}, {L"IsHorizon", L"false"}}), 0);
  EXPECT_FALSE(Core()->IsHorizontal());
  const RECT channel = Core()->GetChannelRect();
  EXPECT_EQ(channel.left, 7);
  EXPECT_EQ(channel.top, 0);
  EXPECT_EQ(channel.right, 13);
  EXPECT_EQ(channel.bottom, 200);
  Slider()->SetPos(50, TRUE);
  EXPECT_EQ(Core()->GetThumbOffset().x, 0);
  EXPECT_EQ(Core()->GetThumbOffset().y, 90);
  EXPECT_EQ(Core()->GetTopImage()->GetWidth(), 6);
  EXPECT_EQ(Core()->GetTopImage()->GetHeight(), 100);
  // The vertical flag travels with the events.
  m_events.heard.clear();
  Slider()->SetPos(60, TRUE);
  ASSERT_EQ(Heard(), std::vector<std::uint32_t>{kThumbEvent});
  // The default of -1 tells a missing key from a stored 0, so an event without the flag fails
  // here.
  EXPECT_EQ(m_events.heard[0].set->GetInt(kSetKeySliderHorizontal, -1), 0);
}

// A refused range leaves the old range and position alone and sends no event. An accepted one
// moves an outside position to the nearer end and announces it: 50 becomes 10 under 0..10.
TEST_F(SliderTest, TheRangeNeedsLowerBelowUpperAndPullsThePositionInsideUnsnapped) {
  ASSERT_NE(MakeSlider({{L"UpperRange", L"200"}, {L"CurrentPosition", L"50"}}), 0);
  ASSERT_EQ(Slider()->GetPos(), 50);
  m_events.heard.clear();
  Slider()->SetRange(5, 5, TRUE);
  Slider()->SetRange(9, 3, TRUE);
  EXPECT_EQ(Slider()->GetLowerRange(), 0);
  EXPECT_EQ(Slider()->GetUpperRange(), 200);
  EXPECT_TRUE(Heard().empty());

  Slider()->SetRange(0, 10, TRUE);
  EXPECT_EQ(Slider()->GetPos(), 10);
  ASSERT_EQ(Heard(), std::vector<std::uint32_t>{kThumbEvent});
  EXPECT_EQ(m_events.heard[0].set->GetInt(kSetKeyEventKey, 0), static_cast<int>(kThumbEvent));
  EXPECT_EQ(m_events.heard[0].set->GetInt(kSetKeySliderHorizontal, -1), 1);
  int lower = -1;
  int upper = -1;
  Slider()->GetRange(&lower, &upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 10);
  Slider()->GetRange(nullptr, nullptr);

  // A line size of 4 does not snap what the range moves: 13..20 puts the position on 13.
  Slider()->SetLineSize(4);
  // The position is pulled from 10 up to the lower end, 13. Snapping to 4 would give 12, which
  // lies outside 13..20.
  Slider()->SetRange(13, 20, TRUE);
  EXPECT_EQ(Slider()->GetPos(), 13);
}

// A set without keys changes no value, yet it still sends one event and calls the script handler
// once. A null set, by contrast, sends nothing.
TEST_F(SliderTest, EveryPropertyCallAnnouncesThePositionOnce) {
  ASSERT_NE(MakeSlider({{L"OnSliderThumbPosChange", L"SliderMoved"}}), 0);
  m_events.heard.clear();
  DefaultRecordingScriptHost().ClearRecords();
  CPropertySetHolder empty;
  Control(m_slider)->SetProperty(empty.Get());
  EXPECT_EQ(Heard(), std::vector<std::uint32_t>{kThumbEvent});
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("SliderMoved");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiii");
  ASSERT_EQ(calls[0].args.size(), 4u);
  EXPECT_EQ(calls[0].args[1].integer, m_slider);
  EXPECT_EQ(calls[0].args[2].integer, 1);
  EXPECT_EQ(calls[0].args[3].integer, 0);
}

// SetPos clamps first and then drops the remainder by the line size: 37 becomes 30, and 1000
// becomes 100. It answers 1 even when the snapped position equals the old one, so its result does
// not tell whether an event was sent.
TEST_F(SliderTest, PositionsSnapDownToTheLineSizeCountedFromZero) {
  ASSERT_NE(MakeSlider({{L"LineSize", L"10"}}), 0);
  m_events.heard.clear();
  EXPECT_EQ(Slider()->SetPos(37, TRUE), 1);
  EXPECT_EQ(Slider()->GetPos(), 30);
  EXPECT_EQ(CountHeard(kThumbEvent), 1);
  EXPECT_EQ(Slider()->SetPos(39, TRUE), 1);
  EXPECT_EQ(Slider()->GetPos(), 30);
  EXPECT_EQ(CountHeard(kThumbEvent), 1) << "an unchanged position fires nothing";
  EXPECT_EQ(Slider()->SetPos(1000, TRUE), 1);
  EXPECT_EQ(Slider()->GetPos(), 100);
  // A lower end that is no multiple of the line size: 7 clamps to nothing and snaps to 0.
  Slider()->SetRange(5, 100, TRUE);
  EXPECT_EQ(Slider()->SetPos(7, TRUE), 1);
  EXPECT_EQ(Slider()->GetPos(), 0);
}

// Both setters answer the size in force before the call, also when they refuse the value. The
// third call still answering 3 proves that neither 0 nor -4 was stored.
TEST_F(SliderTest, LineAndPageSizesIgnoreValuesBelowOneAndAnswerThePreviousSize) {
  ASSERT_NE(MakeSlider({{L"LineSize", L"3"}, {L"PageSize", L"15"}}), 0);
  EXPECT_EQ(Slider()->SetLineSize(0), 3);
  EXPECT_EQ(Slider()->SetLineSize(-4), 3);
  EXPECT_EQ(Slider()->SetLineSize(5), 3);
  EXPECT_EQ(Slider()->GetLineSize(), 5);
  EXPECT_EQ(Slider()->SetPageSize(0), 15);
  EXPECT_EQ(Slider()->SetPageSize(-1), 15);
  EXPECT_EQ(Slider()->SetPageSize(25), 15);
  EXPECT_EQ(Slider()->GetPageSize(), 25);
}

// A limit must lie inside the range, here -10..100, and the minimum may not exceed a set maximum.
// A refused value answers 0 and leaves the limits as they were.
TEST_F(SliderTest, TheAccessibleLimitsRejectBadValuesAndPullThePositionOntoThemUnsnapped) {
  ASSERT_NE(MakeSlider({{L"LowerRange", L"-10"}, {L"UpperRange", L"100"}, {L"LineSize", L"10"}}), 0);
  // No minimum set: the stored minimum, 0, still bounds the maximum from below.
  EXPECT_EQ(Slider()->SetAccessibleMax(-5), 0);
  EXPECT_EQ(Slider()->SetAccessibleMax(101), 0);
  EXPECT_EQ(Slider()->SetAccessibleMin(-11), 0);
  EXPECT_EQ(Slider()->SetAccessibleMin(101), 0);
  EXPECT_EQ(Slider()->GetAccessibleMax(), 0);
  EXPECT_EQ(Slider()->GetAccessibleMin(), 0);

  // An unset maximum reads 0 but does not bound SetPos: the position has to reach 80 here for the
  // new maximum of 65 to pull it down.
  Slider()->SetPos(80, TRUE);
  m_events.heard.clear();
  EXPECT_EQ(Slider()->SetAccessibleMax(65), 1);
  EXPECT_EQ(Slider()->GetAccessibleMax(), 65);
  // The pull puts the position exactly on the limit; snapped to the line size of 10 it would be
  // 60.
  EXPECT_EQ(Slider()->GetPos(), 65);
  EXPECT_EQ(CountHeard(kThumbEvent), 1);
  EXPECT_EQ(Slider()->SetAccessibleMin(70), 0) << "above the set maximum";
  EXPECT_EQ(Slider()->SetAccessibleMin(-5), 1);
  EXPECT_EQ(Slider()->GetPos(), 65) << "a position above the new minimum stays";
  // The limits bound SetPos; snapping still counts from 0.
  Slider()->SetPos(100, TRUE);
  EXPECT_EQ(Slider()->GetPos(), 60);
  Slider()->SetPos(-10, TRUE);
  // -10 is raised to the minimum, -5, and the snap then drops the remainder towards zero, giving
  // 0. Rounding downwards would give -10, below the minimum.
  EXPECT_EQ(Slider()->GetPos(), 0);
  // A set minimum bounds a later maximum.
  EXPECT_EQ(Slider()->SetAccessibleMax(-6), 0);
  // A new range moves set limits inside it.
  Slider()->SetRange(10, 50, TRUE);
  EXPECT_EQ(Slider()->GetAccessibleMin(), 10);
  EXPECT_EQ(Slider()->GetAccessibleMax(), 50);
}

// In this order each limit passes its check: 70 against the stored minimum of 0, then 20 against
// the maximum of 70. End and Home stop at these limits, not at the range's ends.
TEST_F(SliderTest, LayoutLimitsApplyMaximumFirstAndTheKeysReachThem) {
  ASSERT_NE(MakeSlider({{L"AccessibleMin", L"20"}, {L"AccessibleMax", L"70"}, {L"CurrentPosition", L"50"}}), 0);
  EXPECT_EQ(Slider()->GetAccessibleMin(), 20);
  EXPECT_EQ(Slider()->GetAccessibleMax(), 70);
  EXPECT_EQ(Key(plat::VK_END), 1);
  EXPECT_EQ(Slider()->GetPos(), 70);
  EXPECT_EQ(Key(plat::VK_HOME), 1);
  EXPECT_EQ(Slider()->GetPos(), 20);
}

// Each call writes one line at level 0 and does nothing else. GetVirtualPos therefore answers 0,
// not the 70 just passed in, and the real position stays 40.
TEST_F(SliderTest, TheAbandonedOperationsOnlyWriteTheirLines) {
  ASSERT_NE(MakeSlider({{L"CurrentPosition", L"40"}}), 0);
  m_events.heard.clear();
  Logger().Clear();
  EXPECT_EQ(Slider()->SetVirtualPos(70, TRUE), 0);
  EXPECT_EQ(Slider()->GetVirtualPos(), 0);
  Slider()->Decide(3);
  const auto lines = Logger().GetLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, L"Slider::SetVirtualPos Was Abandoned");
  EXPECT_EQ(lines[1].text, L"Slider::GetVirtualPos Was Abandoned");
  EXPECT_EQ(lines[2].text, L"Slider::Decide Was Abandoned");
  for (const auto& line : lines) EXPECT_EQ(line.level, 0);
  EXPECT_EQ(Slider()->GetPos(), 40);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(SliderTest, TheRuleAndTheIgnoredPropertiesAreRead) {
  ASSERT_NE(MakeSlider({{L"BeHaveRule", L"BackwardOnly"},
                        {L"MoveToMousePos", L"false"},
                        {L"DecideMode", L"true"},
                        {L"UnDecidedImage", L"COLOR:RGB:1,2,3;"}}),
            0);
  EXPECT_EQ(Core()->GetBehaviourRule(), kSliderRuleBackwardOnly);
  EXPECT_FALSE(Core()->GetMoveToMouse());
  EXPECT_EQ(Slider()->GetPos(), 0);
}

// Null goes in through the wrapper and through the core directly, since both are entry points of
// their own.
TEST_F(SliderTest, ANullPropertySetChangesNothing) {
  ASSERT_NE(MakeSlider({{L"CurrentPosition", L"30"}}), 0);
  m_events.heard.clear();
  Control(m_slider)->SetProperty(nullptr);
  Core()->SetProperty(nullptr);
  EXPECT_EQ(Slider()->GetPos(), 30);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(SliderTest, WithoutAThumbTheSliderTakesNoPropertiesAndNoInput) {
  // The factory hands out something that is no state animation: the thumb stays missing.
  m_extraRoute = [](std::uint32_t id) -> IComponent* {
    // The request gets a real component of the wrong kind, not null, so the slider itself has to
    // notice that this is no state animation.
    if (id == kStateAnimationId) return Orvic::Host::CreateCanvasModuleComponent(kNormalCanvasId);
    const auto among = [id](std::span<const std::uint32_t> ids) {
      return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    if (among(Orvic::Host::ImagingModuleIds())) return Orvic::Host::CreateImagingModuleComponent(id);
    if (among(Orvic::Host::CanvasModuleIds())) return Orvic::Host::CreateCanvasModuleComponent(id);
    return nullptr;
  };
  // A layout cannot make it: the slider takes no creation set, so it never learns its manager.
  EXPECT_EQ(CreateControl(kSliderCtrlId, L"NoThumb", Control(m_root), {{L"Width", L"200"}}), 0);
  // Made through the creator alone, it keeps its defaults and ignores messages.
  CPropertySetHolder set;
  set->SetDWord(kServiceKeyTypeId, kSliderCtrlId);
  IComponent* component = m_creator->CreateControlComponent(set.Get());
  auto* slider = dynamic_cast<CTSliderCtrl*>(component);
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(slider->Core(), nullptr);
  EXPECT_EQ(slider->Core()->GetThumb(), nullptr);
  // Had the set been read, the lower end would be 10 and the position 40. The manager and the tree
  // are in the set too, so a missing service is not what makes the slider ignore it.
  set->SetInt(kPropSliderLowerRange, 10);
  set->SetInt(kPropSliderPosition, 40);
  set->SetDWord(kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_manager));
  set->SetDWord(kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
  slider->SetProperty(set.Get());
  EXPECT_EQ(slider->GetLowerRange(), 0);
  EXPECT_EQ(slider->GetPos(), 0);
  CPropertySetHolder message;
  ControlMessage::Write(message.Get(), plat::WM_KEYDOWN, plat::VK_RIGHT, 0, 0);
  EXPECT_EQ(static_cast<IControlCore*>(slider->Core())->HandleControlMessage(message.Get()), 0);
  EXPECT_EQ(slider->GetPos(), 0);
  // The operations still work on the model.
  slider->SetPos(40, TRUE);
  EXPECT_EQ(slider->GetPos(), 40);
  // The component came straight from the creator and not through CreateControl, so the test has to
  // give it back itself.
  m_creator->ReleaseControlComponent(component);
}

// The text opens as a black colour description and is padded with 1100 blanks to 1116 characters,
// which puts its length under test. Pixel (150, 10) lies in the channel, right of the thumb, where
// a new bottom picture would show.
TEST_F(SliderTest, AnImageDescriptionTooLongForItsLimitIsNotRead) {
  ASSERT_NE(MakeSlider(), 0);
  const std::wstring tooLong = L"COLOR:RGB:0,0,0;" + std::wstring(1100, L' ');
  const auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 150, 10), kSliderBottomColor);
  CPropertySetHolder set;
  set->SetString(kPropSliderBottomImage, tooLong.c_str());
  Control(m_slider)->SetProperty(set.Get());
  EXPECT_EQ(ShownAt(150, 10), kSliderBottomColor);
}

// ---- End to end: a layout, a headless window, an injected drag and the script log ----

TEST_F(SliderTest, ALayoutSliderPaintsAndADragFillsTheChannelUpToTheThumb) {
  // The slider covers x 20..220 and y 30..50 of the root, and its channel rows 37 to 43. Row 38 is
  // therefore inside, 36 above, and 43 already below because the bottom edge is exclusive.
  ASSERT_NE(MakeSlider({{L"XOffset", L"20"},
                        {L"YOffset", L"30"},
                        {L"OnSliderThumbPosChange", L"SliderMoved"},
                        {L"OnSliderPosChangeEnd", L"SliderDone"}}),
            0);
  auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  // Position 0: the thumb at the left end, the channel's own colour everywhere else.
  EXPECT_EQ(Pixel(*capture, 30, 40), kSliderThumbColor);
  for (int x : {45, 100, 150, 215}) EXPECT_EQ(Pixel(*capture, x, 38), kSliderBottomColor) << x;
  EXPECT_EQ(Pixel(*capture, 100, 36), kSliderRootColor) << "above the channel";
  EXPECT_EQ(Pixel(*capture, 100, 43), kSliderRootColor) << "below the channel";

  DefaultRecordingScriptHost().ClearRecords();
  RECT screen{};
  Control(m_slider)->GetRect(&screen, 1);
  // The press lands on the thumb's centre, 10 pixels in. The pointer then travels 90 pixels, and
  // 90 / 1.8 = 50.
  m_driver.mouse_move(screen.left + 10, screen.top + 10);
  m_driver.mouse_down(screen.left + 10, screen.top + 10);
  m_driver.mouse_move(screen.left + 100, screen.top + 10);
  m_driver.pump_until_idle();
  EXPECT_EQ(Slider()->GetPos(), 50);
  capture = Settled(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  // The thumb now covers x 110..130 and the filled part ends at its centre, 120. The samples stay
  // clear of the thumb on both sides.
  for (int x : {25, 60, 105}) EXPECT_EQ(Pixel(*capture, x, 38), kSliderTopColor) << x;
  EXPECT_EQ(Pixel(*capture, 120, 40), kSliderThumbColor);
  for (int x : {135, 180, 215}) EXPECT_EQ(Pixel(*capture, x, 38), kSliderBottomColor) << x;
  EXPECT_FALSE(DefaultRecordingScriptHost().GetCallsTo("SliderMoved").empty());
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("SliderDone").empty());

  // The release repeats the drag's last point, so it ends the drag without another step, and the
  // end call carries the position reached.
  m_driver.mouse_up(screen.left + 100, screen.top + 10);
  m_driver.pump_until_idle();
  const auto done = DefaultRecordingScriptHost().GetCallsTo("SliderDone");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].signature, "oii");
  ASSERT_EQ(done[0].args.size(), 3u);
  EXPECT_EQ(done[0].args[1].integer, m_slider);
  EXPECT_EQ(done[0].args[2].integer, 50);
  EXPECT_EQ(Slider()->GetPos(), 50);
}

}  // namespace
}  // namespace OrvicTest
