// The check box: made from a layout in a windowed container and painted for real (box, check
// mark and caption laid out by the control's height), its toggling by the mouse, the one-way
// form, Checked and SetCheck, the double click, the restore end, the disabled look and what the
// check mark is given of the checked images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/check_box/CTCheckBoxCore.h"
#include "controls/basic/check_box/CheckBoxKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/ICheckBox.h"
#include "orvic/IControlEventSink.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"
#include "scene/images/CImageFile.h"
#include "support/DebugCapture.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The pictures as the layered window shows them (0xAARRGGBB).
constexpr std::uint32_t kCheckBoxRootColor = 0xFF4040FFu;
// Each picture is filled with one flat colour, and the colours differ from each other and from the
// root's, so a single pixel tells which image is showing.
constexpr std::uint32_t kBoxColor = 0xFFC80000u;
constexpr std::uint32_t kBoxDisabledColor = 0xFF808080u;
constexpr std::uint32_t kMarkColor = 0xFF00C800u;
constexpr std::uint32_t kMarkHoverColor = 0xFF0000C8u;
// The check box's place in the root: (10, 20) - (130, 50); box 16 x 16 and mark 20 x 12 at (0, 7).
constexpr POINT kBoxOnlyPoint{10 + 2, 20 + 7 + 14};
// Column 18 is past the box's 16 columns but inside the mark's 20. For kBoxOnlyPoint it is the row
// that decides: row 14 is past the mark's 12 rows but inside the box's 16.
constexpr POINT kMarkOnlyPoint{10 + 18, 20 + 7 + 1};

// Packs a point as mouse messages carry it, x in the low word and y in the high word. The masks
// let negative values through as 16-bit ones: (-40, 90) becomes 0x005AFFD8. The shift is done
// unsigned so that it never moves a sign bit.
LPARAM CheckBoxPoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<unsigned>(y & 0xFFFF) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
}

// Holds one root and at most one check box under test. Messages go in through Send, signals come
// back through m_events, and pictures are read from the root's window.
class CheckBoxTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    m_root = MakeRoot({{L"Background", L"COLOR:RGB:64,64,255;"}});
    ASSERT_NE(m_root, 0);
    m_boxPath = WritePngFile("box.png", FilledPixels(16, 16, 0xC80000FFu));
    m_boxDisabledPath = WritePngFile("box_disabled.png", FilledPixels(16, 16, 0x808080FFu));
    m_markPath = WritePngFile("mark.png", FilledPixels(20, 12, 0x00C800FFu));
    m_markHoverPath = WritePngFile("mark_hover.png", FilledPixels(20, 12, 0x0000C8FFu));
    // Calls recorded before this point must not count in a test that compares the whole list of
    // calls.
    DefaultRecordingScriptHost().ClearRecords();
  }
  // m_events is a member of the fixture, so it is taken off the core before the base class tears
  // the controls down. With m_box at 0, after a failed creation or when a test has reset it, there
  // is no core to ask and the step is skipped.
  void TearDown() override {
    if (m_box != 0 && Core() != nullptr) {
      for (std::uint32_t key : {kEventKeySignaled, kEventKeyUnSignaled}) Core()->RemoveEventListener(key, &m_events);
    }
    ControlLayoutTest::TearDown();
  }
  // Creates the box with all four test images and stores its id in m_box. The return is 0 when the
  // creation fails, which one test expects.
  int MakeCheckBox(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"10"},
                        {L"YOffset", L"20"},
                        {L"Width", L"120"},
                        {L"Height", L"30"},
                        {L"Image", m_boxPath.c_str()},
                        {L"ImageDisable", m_boxDisabledPath.c_str()},
                        {L"ImageChecked", m_markPath.c_str()},
                        {L"ImageHoverChecked", m_markHoverPath.c_str()},
                        {L"Caption", L"Sound"},
                        {L"TextColor", L"RGB:255,255,255"},
                        {L"TextFont", kTestFontText}};
    // The extra properties go behind the defaults and do not replace them. The tests pass names
    // that are not in the list above, such as UnReserved or Checked, so no name occurs twice.
    texts.insert(texts.end(), more.begin(), more.end());
    m_box = CreateControl(kCheckBoxCtrlId, L"CheckBox", Control(m_root), texts);
    // The listener can be attached only once the core exists, so a signal sent during the creation
    // is not in m_events.
    if (m_box != 0) {
      for (std::uint32_t key : {kEventKeySignaled, kEventKeyUnSignaled}) Core()->AddEventListener(key, &m_events);
    }
    return m_box;
  }
  CTCheckBoxCore* Core() { return CoreOf<CTCheckBoxCore>(m_box); }
  ICheckBox* Box() { return dynamic_cast<ICheckBox*>(Control(m_box)); }
  // Hands the message straight to the manager for m_box, without the input queue or a hit test.
  // The return value is that of the dispatch, which the cursor tests check, and the result written
  // by the control is dropped.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, m_box);
  }
  // Sends a set holding this one entry, so the other properties are absent from it rather than
  // zero.
  void Apply(std::uint32_t key, int value) {
    CPropertySetHolder set;
    set->SetInt(key, value);
    Control(m_box)->SetProperty(set.Get());
  }
  // A failed capture gives 0. The expected colours all have alpha 0xFF, so a missing picture
  // cannot pass for one of them.
  std::uint32_t ShownAt(POINT point) {
    const auto capture = Present(WindowOf(m_root));
    return capture.has_value() ? Pixel(*capture, point.x, point.y) : 0;
  }
  // Reduces the events to their keys in the order they were heard, so one comparison covers their
  // number and their order.
  std::vector<std::uint32_t> Heard() const {
    std::vector<std::uint32_t> keys;
    for (const auto& heard : m_events.heard) keys.push_back(heard.eventKey);
    return keys;
  }
  // The library hooks (id -1) registered since before.
  std::vector<IControlEventSink*> NewHooks(const std::vector<IControlEventSink*>& before) const {
    std::vector<IControlEventSink*> hooks;
    // Other controls may have library hooks of their own. Leaving out those in before isolates the
    // ones that belong to the box just made.
    for (IControlEventSink* hook : m_library.HooksFor(-1))
      if (std::find(before.begin(), before.end(), hook) == before.end()) hooks.push_back(hook);
    return hooks;
  }
  // Plays the library's part at the end of a restore: the event key says what happened, the root
  // id says which tree was restored. The hook decides from the root whether the event concerns it.
  static void EndRestore(IControlEventSink* hook, int root) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyRestoreEnd));
    set->SetInt(kSetKeyRestoredRoot, root);
    hook->OnEvent(-1, set.Get());
  }

  // Both are control ids, and 0 means that there is no such control.
  int m_root = 0;
  int m_box = 0;
  std::wstring m_boxPath;
  std::wstring m_boxDisabledPath;
  std::wstring m_markPath;
  std::wstring m_markHoverPath;
  RecordingEventListener m_events;
};

// Checks the layout twice, first from the numbers the core reports and then from painted pixels,
// so a wrong offset and a wrong use of a right offset both show up.
TEST_F(CheckBoxTest, TheImagesSitAtTheLargerSizesCentreAndTheCaptionAfterThem) {
  ASSERT_NE(MakeCheckBox(), 0);
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Control(m_box)->GetTypeID(), kCheckBoxCtrlId);
  // The size is taken per axis from whichever image is larger: the width 20 comes from the mark
  // (16 against 20), the height 16 from the box (16 against 12).
  EXPECT_EQ(Core()->GetImageSize().cx, 20);
  EXPECT_EQ(Core()->GetImageSize().cy, 16);
  EXPECT_EQ(Core()->GetImageOffset().x, 0);
  EXPECT_EQ(Core()->GetImageOffset().y, (30 - 16) / 2);
  // The caption's height depends on the font, so it is asked for instead of being written as a
  // number. It must be above zero, or the centring below would prove nothing.
  const int captionHeight = Core()->GetCaptionElement()->GetHeight();
  ASSERT_GT(captionHeight, 0);
  // The caption starts where the combined image width ends, at 20, which is the mark's right edge
  // and not the box's.
  EXPECT_EQ(Core()->GetCaptionOffset().x, 20);
  EXPECT_EQ(Core()->GetCaptionOffset().y, (30 - captionHeight) / 2);

  auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, kBoxOnlyPoint.x, kBoxOnlyPoint.y), kBoxColor);
  EXPECT_EQ(Pixel(*capture, 10, 20 + 7), kBoxColor) << "the box starts at x 0, y 7";
  // One row higher is still the root's colour, which fixes the top edge of the box at exactly y 7.
  EXPECT_EQ(Pixel(*capture, 10, 20 + 6), kCheckBoxRootColor);
  EXPECT_EQ(Pixel(*capture, kMarkOnlyPoint.x, kMarkOnlyPoint.y), kCheckBoxRootColor) << "no mark while unchecked";
  // Counts each pixel that is not the root's colour, since glyph edges may be blended and need not
  // be pure white. When nothing was drawn the box comes back with right below left, which the
  // assertion catches.
  const RECT ink = BoxOf(*capture, RECT{10 + 20, 20, 130, 50}, [](std::uint32_t p) { return p != kCheckBoxRootColor; });
  ASSERT_GE(ink.right, ink.left) << "the caption drew something after the images";
  EXPECT_GE(ink.left, 30);

  Box()->SetCheck(1);
  EXPECT_EQ(Box()->GetCheck(), 1);
  capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, kMarkOnlyPoint.x, kMarkOnlyPoint.y), kMarkColor);
  // This point lies inside both images, so its colour tells which of them is painted last.
  EXPECT_EQ(Pixel(*capture, 10 + 2, 20 + 7 + 1), kMarkColor) << "the mark lies over the box";
  EXPECT_EQ(Pixel(*capture, kBoxOnlyPoint.x, kBoxOnlyPoint.y), kBoxColor);
}

// Missing images are allowed: the box is created and can be checked, it just has nothing to draw.
TEST_F(CheckBoxTest, ASetWithoutImagesLeavesBoxAndMarkEmpty) {
  m_box = CreateControl(kCheckBoxCtrlId, L"Bare", Control(m_root),
                        {{L"XOffset", L"10"}, {L"YOffset", L"20"}, {L"Width", L"120"}, {L"Height", L"30"}});
  ASSERT_NE(m_box, 0);
  EXPECT_EQ(Core()->GetImageSize().cx, 0);
  EXPECT_EQ(Core()->GetImageSize().cy, 0);
  // With an image height of 0 the centring gives (30 - 0) / 2 = 15, the middle of the control.
  EXPECT_EQ(Core()->GetImageOffset().y, 15);
  Box()->SetCheck(1);
  EXPECT_EQ(ShownAt(kBoxOnlyPoint), kCheckBoxRootColor);
}

// Without its elements the box takes no property at all, not even the services: a layout cannot
// create it, and the component goes back whole.
TEST_F(CheckBoxTest, WithoutItsImageElementsTheBoxTakesNoPropertyAndIsNotCreated) {
  // Makes the class of the image elements impossible to create, so the box fails partway through
  // its setup.
  m_standIns.SetUnavailable(kStateAnimationId, true);
  // The first round may leave the shared services it started; the second leaves nothing.
  EXPECT_EQ(MakeCheckBox({{L"Checked", L"true"}}), 0);
  const std::size_t live = ComponentRegistry::GetLiveCount();
  // The live count was taken after the first failed round, so an increase here can only come from
  // components that this second round did not give back.
  EXPECT_EQ(MakeCheckBox({{L"Checked", L"true"}}), 0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  // Makes the class available again before the root is painted and the fixture is torn down.
  m_standIns.SetUnavailable(kStateAnimationId, false);
  EXPECT_EQ(ShownAt(kBoxOnlyPoint), kCheckBoxRootColor);
}

// ---- Clicking, as a table ----

enum class CheckBoxStep { Down, UpInside, UpOutside, DoubleClick };

// One row of the click table: the mouse steps to play, the check expected after the last one, and
// the signals expected in order.
struct ClickCase {
  const char* name;
  bool oneWay;
  std::vector<CheckBoxStep> steps;
  int checked;
  std::vector<std::uint32_t> events;
};

// A toggle belongs to the release, and the double-click message counts as the second press. In the
// double click row the first release checks the box (signaled) and the release after the double
// click clears it (unsignaled). A one-way box takes the first toggle and ignores the second
// without a signal.
const ClickCase kClickCases[] = {
    {"AClickChecks", false, {CheckBoxStep::Down, CheckBoxStep::UpInside}, 1, {kEventKeySignaled}},
    {"ASecondClickClears", false,
     {CheckBoxStep::Down, CheckBoxStep::UpInside, CheckBoxStep::Down, CheckBoxStep::UpInside}, 0,
     {kEventKeySignaled, kEventKeyUnSignaled}},
    {"AReleaseOutsideToggles", false, {CheckBoxStep::Down, CheckBoxStep::UpOutside}, 1, {kEventKeySignaled}},
    {"AReleaseWithoutPressDoesNothing", false, {CheckBoxStep::UpInside}, 0, {}},
    {"TheDoubleClickTogglesTwice", false,
     {CheckBoxStep::Down, CheckBoxStep::UpInside, CheckBoxStep::DoubleClick, CheckBoxStep::UpInside}, 0,
     {kEventKeySignaled, kEventKeyUnSignaled}},
    {"AOneWayBoxChecksOnce", true,
     {CheckBoxStep::Down, CheckBoxStep::UpInside, CheckBoxStep::Down, CheckBoxStep::UpInside}, 1,
     {kEventKeySignaled}},
};

// The parameter is an index into kClickCases, not the row itself, so the test's name can be looked
// up from the same table.
class CheckBoxClickTest : public CheckBoxTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(CheckBoxClickTest, StepsLeaveTheCheckAndTheSignals) {
  const ClickCase& row = kClickCases[GetParam()];
  Properties more;
  if (row.oneWay) more.emplace_back(L"UnReserved", L"true");
  ASSERT_NE(MakeCheckBox(more), 0);
  // Confirms that the property arrived before any click is judged by it.
  EXPECT_EQ(Core()->IsOneWay(), row.oneWay);
  for (CheckBoxStep step : row.steps) {
    switch (step) {
      case CheckBoxStep::Down: Send(plat::WM_LBUTTONDOWN, 1, CheckBoxPoint(5, 5)); break;
      case CheckBoxStep::UpInside: Send(plat::WM_LBUTTONUP, 0, CheckBoxPoint(5, 5)); break;
      // The box is 120 x 30, so x -40 is left of it and y 90 is below it.
      case CheckBoxStep::UpOutside: Send(plat::WM_LBUTTONUP, 0, CheckBoxPoint(-40, 90)); break;
      case CheckBoxStep::DoubleClick: Send(plat::WM_LBUTTONDBLCLK, 1, CheckBoxPoint(5, 5)); break;
    }
  }
  EXPECT_EQ(Box()->GetCheck(), row.checked);
  EXPECT_EQ(Heard(), row.events);
  // Holds for each row, also for the release without a press: the pressed look must not outlast
  // the last release.
  EXPECT_EQ(Core()->GetFlags() & kCheckBoxPressed, 0u);
}

// The range ends before the size, so a new row in the table becomes a new test by itself. Its name
// goes into the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, CheckBoxClickTest, testing::Range<std::size_t>(0, std::size(kClickCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kClickCases[info.param].name; });

TEST_F(CheckBoxTest, APressCapturesAndTheReleaseLetsGo) {
  // The background is what the release point is tested against.
  ASSERT_NE(MakeCheckBox({{L"Background", L"COLOR:RGB:10,10,10;"}}), 0);
  Send(plat::WM_LBUTTONDOWN, 1, CheckBoxPoint(5, 5));
  EXPECT_NE(Core()->GetFlags() & kCheckBoxPressed, 0u) << "the pressed look";
  // Holding the capture is what brings the release back to the box even when the mouse has left
  // it.
  EXPECT_EQ(m_manager->GetCaptureControl(), m_box);
  EXPECT_TRUE(Heard().empty()) << "nothing is signalled before the release";
  Send(plat::WM_LBUTTONUP, 0, CheckBoxPoint(5, 5));
  EXPECT_NE(m_manager->GetCaptureControl(), m_box);
  EXPECT_NE(Core()->GetFlags() & kCheckBoxHover, 0u) << "a release over the background hovers it";
  // Takes away the hover left by the first release. Otherwise the last check would see the old
  // flag and not the effect of the second release.
  Send(plat::WM_MOUSELEAVE);
  Send(plat::WM_LBUTTONDOWN, 1, CheckBoxPoint(5, 5));
  // x 500 is far to the right of the 120 pixels the background covers.
  Send(plat::WM_LBUTTONUP, 0, CheckBoxPoint(500, 5));
  EXPECT_EQ(Core()->GetFlags() & kCheckBoxHover, 0u) << "a release outside does not";
}

TEST_F(CheckBoxTest, AReleaseDuringADragNeitherTogglesNorReleasesTheCapture) {
  ASSERT_NE(MakeCheckBox(), 0);
  Send(plat::WM_LBUTTONDOWN, 1, CheckBoxPoint(5, 5));
  // The drag starts between press and release, so the box is already pressed and holds the capture
  // when the release arrives.
  Core()->SetDragState(1);
  Send(plat::WM_LBUTTONUP, 0, CheckBoxPoint(5, 5));
  EXPECT_EQ(Box()->GetCheck(), 0);
  EXPECT_TRUE(Heard().empty());
  // The release ends the pressed look but leaves the capture with the box while the drag is going
  // on.
  EXPECT_EQ(m_manager->GetCaptureControl(), m_box);
  EXPECT_EQ(Core()->GetFlags() & kCheckBoxPressed, 0u);
  // Ends the drag so that the fixture is torn down from the ordinary state.
  Core()->SetDragState(0);
}

TEST_F(CheckBoxTest, CaptureChangedClearsTheManagersCaptureControl) {
  ASSERT_NE(MakeCheckBox(), 0);
  Send(plat::WM_LBUTTONDOWN, 1, CheckBoxPoint(5, 5));
  ASSERT_EQ(m_manager->GetCaptureControl(), m_box);
  // Windows sends this message to a window that loses the capture. The manager has to forget the
  // control then, or it would go on naming a holder that no longer has the mouse.
  Send(plat::WM_CAPTURECHANGED);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
}

// The one-way rule binds the user and SetCheck, not the Checked property: a layout or a property
// set can still clear the box.
TEST_F(CheckBoxTest, AOneWayBoxIgnoresSetCheckZeroAndTheCursorButNotCheckedZero) {
  ASSERT_NE(MakeCheckBox({{L"UnReserved", L"true"}}), 0);
  EXPECT_EQ(Send(plat::WM_SETCURSOR), 0) << "the default cursor";
  Box()->SetCheck(1);
  Box()->SetCheck(0);
  EXPECT_EQ(Box()->GetCheck(), 1);
  // The refused SetCheck(0) sends nothing, so there is one signal for two calls.
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{kEventKeySignaled}));
  Apply(kPropChecked, 0);
  EXPECT_EQ(Box()->GetCheck(), 0);
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{kEventKeySignaled, kEventKeyUnSignaled}));
}

TEST_F(CheckBoxTest, AnOrdinaryBoxShowsTheHandCursor) {
  ASSERT_NE(MakeCheckBox(), 0);
  // A return of 1 means that the message was handled, in contrast to the 0 a one-way box gives for
  // the same message.
  EXPECT_EQ(Send(plat::WM_SETCURSOR), 1);
}

// Each call signals the value it sets, without comparing it with the old one. Of the five calls
// only the first and the fourth change the state, yet five signals are heard, so a listener must
// put up with repeats.
TEST_F(CheckBoxTest, CheckedAndSetCheckSignalAlsoWhenNothingChanges) {
  ASSERT_NE(MakeCheckBox(), 0);
  Box()->SetCheck(1);
  Box()->SetCheck(1);
  Apply(kPropChecked, 1);
  Box()->SetCheck(0);
  Apply(kPropChecked, 0);
  EXPECT_EQ(Box()->GetCheck(), 0);
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{kEventKeySignaled, kEventKeySignaled, kEventKeySignaled,
                                                 kEventKeyUnSignaled, kEventKeyUnSignaled}));
}

TEST_F(CheckBoxTest, TheDoubleClickReachesItsBoundScriptBetweenTheTwoToggles) {
  ASSERT_NE(MakeCheckBox(), 0);
  ASSERT_EQ(Control(m_box)->SetScriptFunction(kHandlerOnSignaled, L"Box_Signaled"), 1);
  ASSERT_EQ(Control(m_box)->SetScriptFunction(kHandlerOnUnSignaled, L"Box_UnSignaled"), 1);
  ASSERT_EQ(Control(m_box)->SetScriptFunction(kHandlerCheckBoxDoubleClick, L"Box_DoubleClick"), 1);
  Send(plat::WM_LBUTTONDOWN, 1, CheckBoxPoint(5, 6));
  Send(plat::WM_LBUTTONUP, 0, CheckBoxPoint(5, 6));
  // The point differs from the first click's (5, 6), so the arguments checked below can only come
  // from the double-click message.
  Send(plat::WM_LBUTTONDBLCLK, 1, CheckBoxPoint(7, 8));
  Send(plat::WM_LBUTTONUP, 0, CheckBoxPoint(7, 8));
  // The double-click script runs on the press, before the release that clears the box, which puts
  // it between the two signals.
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallNames(),
            (std::vector<std::string>{"Box_Signaled", "Box_DoubleClick", "Box_UnSignaled"}));
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("Box_DoubleClick");
  ASSERT_EQ(calls.size(), 1u);
  // One letter for each argument, an object and three integers: after the object come the
  // control's id, x and y. The signal handlers get the object and the id without a point, hence
  // their shorter signature.
  EXPECT_EQ(calls[0].signature, "oiii");
  ASSERT_EQ(calls[0].args.size(), 4u);
  EXPECT_EQ(calls[0].args[1].integer, m_box);
  EXPECT_EQ(calls[0].args[2].integer, 7);
  EXPECT_EQ(calls[0].args[3].integer, 8);
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Box_Signaled")[0].signature, "oi");
}

TEST_F(CheckBoxTest, TheMarkShowsItsHoverImageWhileHoveredAndOnlyWhileChecked) {
  ASSERT_NE(MakeCheckBox(), 0);
  Send(plat::WM_MOUSEHOVER);
  // Hovering an unchecked box must not bring up the mark, although a hover image for it is set.
  EXPECT_EQ(ShownAt(kMarkOnlyPoint), kCheckBoxRootColor);
  Box()->SetCheck(1);
  // The hover came before the check, so the mark has to take on the current state when it appears
  // and not wait for the next mouse message.
  EXPECT_EQ(ShownAt(kMarkOnlyPoint), kMarkHoverColor);
  Send(plat::WM_MOUSELEAVE);
  EXPECT_EQ(ShownAt(kMarkOnlyPoint), kMarkColor);
  Box()->SetCheck(0);
  EXPECT_EQ(ShownAt(kMarkOnlyPoint), kCheckBoxRootColor);
}

TEST_F(CheckBoxTest, ADisabledBoxShowsTheDisabledImagesAndIgnoresTheMouse) {
  ASSERT_NE(MakeCheckBox(), 0);
  Control(m_box)->Enable(0);
  EXPECT_EQ(ShownAt(kBoxOnlyPoint), kBoxDisabledColor);
  EXPECT_NE(Core()->GetFlags() & kCheckBoxDisabled, 0u);
  // A click on the box (the root lies at the screen's origin) changes nothing.
  ClickAt(kBoxOnlyPoint);
  EXPECT_EQ(Box()->GetCheck(), 0);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(SettledPixel(WindowOf(m_root)->GetHwnd(), kBoxOnlyPoint), kBoxDisabledColor);
  // Nor does the core itself take the mouse, were it asked directly.
  for (UINT message : {plat::WM_MOUSEHOVER, plat::WM_LBUTTONDOWN, plat::WM_LBUTTONUP, plat::WM_MOUSELEAVE}) {
    CPropertySetHolder set;
    ControlMessage::Write(set.Get(), message, 0, CheckBoxPoint(5, 5), 0);
    Core()->HandleControlMessage(set.Get());
  }
  EXPECT_EQ(Core()->GetFlags() & (kCheckBoxHover | kCheckBoxPressed), 0u);
  EXPECT_EQ(Box()->GetCheck(), 0);
  EXPECT_TRUE(Heard().empty());
  Control(m_box)->Enable(1);
  EXPECT_EQ(ShownAt(kBoxOnlyPoint), kBoxColor);
  // Enabled again, the same click checks it.
  ClickAt(kBoxOnlyPoint);
  // The same click works now, which shows that the point was right and that the earlier silence
  // came from the disabled state.
  EXPECT_EQ(Box()->GetCheck(), 1);
  EXPECT_EQ(Heard(), std::vector<std::uint32_t>{kEventKeySignaled});
}

// The mark is an image element of its own that knows the plain picture keys. The test follows each
// checked key to the plain key under which the mark receives it.
TEST_F(CheckBoxTest, TheCheckedImagesReachTheMarkUnderThePlainIds) {
  ASSERT_NE(MakeCheckBox(), 0);
  // 259 characters is the longest path that passes whole. One more and the text arrives empty, not
  // cut short.
  const std::wstring longest(259, L'a');
  const std::wstring tooLong(260, L'b');
  CPropertySetHolder set;
  set->SetString(kPropImageChecked, longest.c_str());
  set->SetString(kPropImageHoverChecked, tooLong.c_str());
  set->SetString(kPropImageDisableChecked, L"disabled.png");
  // Gives the four keys from 0x100A0C to 0x100A0F the values 1 to 4, so each value tells which key
  // it came from.
  for (std::uint32_t key = 0x100A0C; key <= 0x100A0F; ++key) set->SetInt(key, static_cast<int>(key - 0x100A0C + 1));
  // The provider is a pointer the mark uses: none is given, but the entry still travels.
  set->SetDWord(kPropImageProvider, 0);
  set->SetByte(kPropAlpha, 77);
  Control(m_box)->SetProperty(set.Get());
  IPropertySet* mark = Core()->GetCheckMarkProperties();
  ASSERT_NE(mark, nullptr);
  // Returns "?" for an entry that is absent, which keeps it apart from one that is present but
  // empty. The path that is too long depends on that difference.
  const auto text = [mark](std::uint32_t key) { return std::wstring(mark->GetStringPtr(key) ? mark->GetStringPtr(key) : L"?"); };
  EXPECT_EQ(text(kPropStatePicturePaths[kStateNormal]), longest);
  EXPECT_EQ(text(kPropStatePicturePaths[kStateHover]), L"") << "a text of 260 characters goes on empty";
  EXPECT_EQ(text(kPropStatePicturePaths[kStateDisabled]), L"disabled.png");
  // No pressed picture was given, so no entry is made up for it.
  EXPECT_EQ(mark->HasString(kPropStatePicturePaths[kStatePressed]), 0);
  EXPECT_EQ(mark->GetInt(0x100A08, 0), 1);
  // The two middle keys cross over: 0x100A0D arrives as 0x100A0A and 0x100A0E as 0x100A09, while
  // the outer two keep their order. Copying with a fixed distance between the keys would swap
  // these values.
  EXPECT_EQ(mark->GetInt(0x100A0A, 0), 2);
  EXPECT_EQ(mark->GetInt(0x100A09, 0), 3);
  EXPECT_EQ(mark->GetInt(0x100A0B, 0), 4);
  EXPECT_EQ(mark->HasDWord(kPropImageProvider), 1);
  EXPECT_EQ(Core()->GetCheckMarkElement()->GetAlpha(), 77);
}

// ---- Trace lines and the restore end ----

class CheckBoxTraceTest : public CheckBoxTest {
 protected:
  void SetUp() override {
    CheckBoxTest::SetUp();
    // Switches on trace output for the check box class alone, so lines from other components do
    // not mix with the ones compared.
    Orvic::FindLoadedFactory()->SetTraceMasks(kCheckBoxCtrlId, TraceContext::kTraceBit, 0);
  }
  void TearDown() override {
    // The masks are set on the loaded factory and not on the box, so they are put back here and do
    // not reach later tests.
    Orvic::FindLoadedFactory()->SetTraceMasks(kCheckBoxCtrlId, 0, 0);
    CheckBoxTest::TearDown();
  }
  // Builds the complete line as it is written. The thread id changes from run to run, and 370 is
  // the class id of the check box.
  std::wstring Line(const wchar_t* text) const {
    return L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M370][Trace]" + text + L"\n";
  }
};

TEST_F(CheckBoxTraceTest, EachToggleWritesItsTraceLine) {
  ASSERT_NE(MakeCheckBox(), 0);
  // The capture starts after the creation, so lines written while the box was being made are not
  // compared.
  DebugCapture debug;
  for (int i = 0; i < 2; ++i) {
    Send(plat::WM_LBUTTONDOWN, 1, CheckBoxPoint(5, 5));
    Send(plat::WM_LBUTTONUP, 0, CheckBoxPoint(5, 5));
  }
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{Line(L"CTCheckBoxCore Send Signaled event"),
                                                      Line(L"CTCheckBoxCore Send UnSignaled event")}));
}

TEST_F(CheckBoxTraceTest, ACheckedOneWayBoxSignalsSilentlyAtItsOwnRestoreEndAndDropsTheHook) {
  // Taken before the box exists, so that NewHooks can tell the box's hook from those already
  // there.
  const auto before = m_library.HooksFor(-1);
  ASSERT_NE(MakeCheckBox({{L"UnReserved", L"true"}}), 0);
  Send(plat::WM_CREATE);
  const auto hooks = NewHooks(before);
  ASSERT_EQ(hooks.size(), 1u) << "the creation message registers the library hook";
  Box()->SetCheck(1);
  // SetCheck signals at once. Without clearing that record, the signal of the restore end could
  // not be told from it.
  m_events.heard.clear();
  DebugCapture debug;
  // An id that is not the box's root. The hook has to ignore this event and stay registered for
  // the right one.
  EndRestore(hooks[0], m_root + 1000);
  EXPECT_TRUE(Heard().empty()) << "another root's restore";
  EXPECT_EQ(NewHooks(before).size(), 1u);
  EndRestore(hooks[0], m_root);
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{kEventKeySignaled}));
  EXPECT_TRUE(debug.lines().empty()) << "no trace line at the restore end";
  EXPECT_TRUE(NewHooks(before).empty()) << "the hook goes after the restore";
}

// The signal at the restore end needs both conditions, so each round leaves one out: first a
// checked box that is not one-way, then a one-way box that is not checked.
TEST_F(CheckBoxTest, AnOrdinaryOrUncheckedBoxStaysSilentAtTheRestoreEnd) {
  for (const bool oneWay : {false, true}) {
    SCOPED_TRACE(oneWay);
    const auto before = m_library.HooksFor(-1);
    // Created directly and not through MakeCheckBox, because each round needs its own name and
    // listener.
    m_box = CreateControl(kCheckBoxCtrlId, oneWay ? L"OneWay" : L"Plain", Control(m_root),
                          {{L"UnReserved", oneWay ? L"true" : L"false"}});
    ASSERT_NE(m_box, 0);
    Send(plat::WM_CREATE);
    if (!oneWay) Box()->SetCheck(1);
    const auto hooks = NewHooks(before);
    ASSERT_EQ(hooks.size(), 1u);
    RecordingEventListener listener;
    // Attached after SetCheck(1), so the signal of that call is not heard and any entry would come
    // from the restore end.
    Core()->AddEventListener(kEventKeySignaled, &listener);
    EndRestore(hooks[0], m_root);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(NewHooks(before).empty());
    // The listener lives for one round of the loop, so it must come off the core before it goes
    // out of scope.
    Core()->RemoveEventListener(kEventKeySignaled, &listener);
    // Keeps TearDown from removing m_events from a box it was never attached to.
    m_box = 0;
  }
}

}  // namespace
}  // namespace OrvicTest
