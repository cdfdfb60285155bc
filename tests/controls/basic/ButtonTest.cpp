// The button: made from a layout in a windowed container and painted for real (per-state
// backgrounds, the caption, image strips), its clicks and signals as the mouse hovers, presses
// and releases, the state machine of the three button types, the Checked property, the space
// key, the repeat on the scene's clock and the link a click hands to the platform's opener.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/basic/button/CTButtonCore.h"
#include "controls/basic/button/CTButtonCtrl.h"
#include "framework/cores/ControlMessage.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IButton.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"
#include "share/CRecordingSoundPlayer.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using Orvic::CTButtonCore;

// The pictures as the layered window shows them (0xAARRGGBB).
constexpr std::uint32_t kRootColor = 0xFF4040FFu;
// Each 200 in MakeButton's layout colours is 0xC8 here, so the red, green and blue of the three
// states must be changed in both places together.
constexpr std::uint32_t kNormalColor = 0xFFC80000u;
constexpr std::uint32_t kHoverColor = 0xFF00C800u;
constexpr std::uint32_t kPressedColor = 0xFF0000C8u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// The button's place in the root: (20, 10) - (120, 50).
constexpr RECT kButtonArea{20, 10, 120, 50};
// A point of the button the caption does not cover.
constexpr POINT kBackgroundPoint{23, 13};

// Packs x into the low 16 bits and y into the high 16, as mouse messages carry them. The mask
// matters for negative x: Point(-5, 5) gives 0x0005FFFB, while an unmasked -5 would set the high
// bits and overwrite y. Tests give points relative to the button, so (5, 5) is inside it although
// it lies outside in root coordinates.
LPARAM Point(int x, int y) { return static_cast<LPARAM>((static_cast<unsigned>(y) << 16) | (static_cast<unsigned>(x) & 0xFFFF)); }

// Holds one root and the button under test. Tests drive the button through Send, read its looks
// with ShownAt and its events with Heard; m_button must name a live control, or be 0, when
// TearDown runs.
class ButtonTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    // RGB 64,64,255 is 0x4040FF, the value kRootColor expects around the button.
    m_root = MakeRoot({{L"Background", L"COLOR:RGB:64,64,255;"}});
    ASSERT_NE(m_root, 0);
    // Dropped last, so a test counts just the script calls that come after the root was made.
    DefaultRecordingScriptHost().ClearRecords();
  }
  // The core holds a plain pointer to m_events, a member of this fixture, so the listener is taken
  // off before the base class tears the controls down. Core() is null when the control is already
  // gone.
  void TearDown() override {
    if (m_button != 0 && Core() != nullptr) {
      for (std::uint32_t key : kEventKeys) Core()->RemoveEventListener(key, &m_events);
    }
    ControlLayoutTest::TearDown();
  }
  // Makes the button from the default texts followed by those in more. A name given twice is meant
  // to take the later value, as the AutoSizeImage test does with Background. The id replaces
  // m_button, and 0 means that creation failed.
  int MakeButton(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"20"},
                        {L"YOffset", L"10"},
                        {L"Width", L"100"},
                        {L"Height", L"40"},
                        {L"Background", L"COLOR:RGB:200,0,0;"},
                        {L"BackgroundHover", L"COLOR:RGB:0,200,0;"},
                        {L"BackgroundPressed", L"COLOR:RGB:0,0,200;"},
                        {L"Caption", L"OK"},
                        {L"TextColor", L"RGB:255,255,255"},
                        {L"TextFont", kTestFontText}};
    texts.insert(texts.end(), more.begin(), more.end());
    m_button = CreateControl(kButtonCtrlId, L"Button", Control(m_root), texts);
    if (m_button != 0) {
      // Listening starts after creation, so events raised while the layout is applied do not reach
      // m_events.
      for (std::uint32_t key : kEventKeys) Core()->AddEventListener(key, &m_events);
    }
    return m_button;
  }
  CTButtonCore* Core() { return CoreOf<CTButtonCore>(m_button); }
  // Null when the control does not offer IButton, which the first test checks before using it.
  IButton* Button() { return dynamic_cast<IButton*>(Control(m_button)); }
  // 1 when the button (or a drag) took the message, else 0.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    // The dispatcher's own return value is what Send reports; the message result is received here
    // and dropped.
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, m_button);
  }
  // Hover, press and release inside: a click for a plain or latching button.
  void ClickInside() {
    // The hover has to come first: a plain button that is pressed without it does nothing, as the
    // row PlainDownWithoutHoverDoesNothing shows.
    Send(plat::WM_MOUSEHOVER);
    Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5));
    Send(plat::WM_LBUTTONUP, 0, Point(5, 5));
  }
  // Paints the root's window and reads one pixel in root coordinates. A failed capture gives 0,
  // whose alpha is zero, so it cannot pass for one of the opaque colours the tests expect.
  std::uint32_t ShownAt(POINT point) {
    const auto capture = Present(WindowOf(m_root));
    if (!capture.has_value()) return 0;
    return Pixel(*capture, point.x, point.y);
  }
  // Lets the scene's UI clock tick (30 ms each).
  void RunClockTicks(int ticks) { m_driver.run_for(static_cast<DWORD>(ticks) * 30, 30); }
  // The keys of the events heard, in order.
  std::vector<std::uint32_t> Heard() const {
    // Copies the keys alone, since the property sets behind the events do not outlive their calls.
    std::vector<std::uint32_t> keys;
    for (const auto& heard : m_events.heard) keys.push_back(heard.eventKey);
    return keys;
  }

  // MakeButton and TearDown walk this same list, so each listener added is also removed. An event
  // whose key is missing here stays unheard, and a test that expects silence would not notice it.
  static constexpr std::uint32_t kEventKeys[] = {Orvic::kEventKeyButtonClick, Orvic::kEventKeySignaled,
                                                 Orvic::kEventKeyUnSignaled, Orvic::kEventKeyLBDInterval};
  // 0 stands for no control in both ids.
  int m_root = 0;
  int m_button = 0;
  RecordingEventListener m_events;
};

TEST_F(ButtonTest, ALayoutMakesTheButtonWithItsInterface) {
  ASSERT_NE(MakeButton(), 0);
  EXPECT_EQ(Control(m_button)->GetTypeID(), kButtonCtrlId);
  ASSERT_NE(Button(), nullptr);
  ASSERT_NE(Button()->GetCaption(), nullptr);
  EXPECT_STREQ(Button()->GetCaption(), L"OK");
}

// Takes one button through normal, hover, pressed, hover and normal again, painting the window
// after each message. The press raises the signal and the release raises the click.
TEST_F(ButtonTest, TheMouseSwitchesTheStateImagesAndAClickFiresOnClick) {
  ASSERT_NE(MakeButton(), 0);
  ASSERT_EQ(Control(m_button)->SetScriptFunction(Orvic::kHandlerButtonClick, L"OnOk"), 1);

  const auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  // (5, 5) in root coordinates lies outside kButtonArea, so the root's own colour must show.
  EXPECT_EQ(Pixel(*capture, 5, 5), kRootColor);
  EXPECT_EQ(Pixel(*capture, kBackgroundPoint.x, kBackgroundPoint.y), kNormalColor);
  // The caption: light ink inside the button, centred by default.
  const RECT ink = BoxOf(*capture, kButtonArea, [](std::uint32_t p) { return p != kNormalColor; });
  // A box without matching pixels has its right edge before its left, so this fails when no
  // caption was drawn and keeps the checks below from working on an empty box.
  ASSERT_GE(ink.right, ink.left) << "the caption drew something";
  // The red background has a blue part of 0, so a pixel with blue above 0xE0 can come from the
  // light caption but not from the background. Softened glyph edges are why the test looks for
  // some bright pixels and not for an exact white.
  EXPECT_GE(BoxOf(*capture, ink, [](std::uint32_t p) { return (p & 0xFFu) > 0xE0u; }).right, ink.left)
      << "the caption's white reaches the window";
  // The button's middle is (20 + 120) / 2 = 70. Three pixels of play allow for glyphs whose ink
  // does not fill the measured width evenly.
  const int middle = (ink.left + ink.right) / 2;
  EXPECT_NEAR(middle, (kButtonArea.left + kButtonArea.right) / 2, 3) << "centred";
  EXPECT_GT(ink.top, kButtonArea.top);
  EXPECT_LT(ink.bottom, kButtonArea.bottom);

  Send(plat::WM_MOUSEHOVER);
  EXPECT_EQ(ShownAt(kBackgroundPoint), kHoverColor);
  Send(plat::WM_LBUTTONDOWN, 0, Point(10, 10));
  EXPECT_EQ(ShownAt(kBackgroundPoint), kPressedColor);
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeySignaled}));
  // Released at another point than the press, so the 12 and 7 seen by the script prove that the
  // click carries the release point and not the (10, 10) of the press.
  Send(plat::WM_LBUTTONUP, 0, Point(12, 7));
  EXPECT_EQ(ShownAt(kBackgroundPoint), kHoverColor);
  ASSERT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeySignaled, Orvic::kEventKeyButtonClick}));
  IPropertySet* clickSet = m_events.heard.back().set;
  (void)clickSet;  // the set lives only during the call; its contents are checked through the script
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("OnOk");
  ASSERT_EQ(calls.size(), 1u);
  // One letter for each argument: an object first, then three integers, which are the button's id
  // and the x and y of the click.
  EXPECT_EQ(calls[0].signature, "oiii");
  ASSERT_EQ(calls[0].args.size(), 4u);
  EXPECT_EQ(calls[0].args[1].integer, m_button);
  EXPECT_EQ(calls[0].args[2].integer, 12);
  EXPECT_EQ(calls[0].args[3].integer, 7);
  Send(plat::WM_MOUSELEAVE);
  EXPECT_EQ(ShownAt(kBackgroundPoint), kNormalColor);
}

// A click the user makes calls the script handler by the name it was given: plain names,
// names in other scripts, and the longest name a control keeps.
TEST_F(ButtonTest, AClickCallsItsScriptHandlerByTheNameItWasGiven) {
  struct HandlerCase {
    std::wstring name;
    std::string called;  // as the script host is asked for it
  };
  // The host is asked for the name in UTF-8, so the expected strings spell out the bytes: U+00E9
  // becomes C3 A9. The last row has kScriptNameSize - 1 characters, which leaves one place for the
  // terminator.
  const HandlerCase cases[] = {
      {L"OnOk", "OnOk"},
      {L"Bouton_Appuy\u00E9", "Bouton_Appuy\xC3\xA9"},
      {L"\u6309\u94AE_OnClick", "\xE6\x8C\x89\xE9\x92\xAE_OnClick"},
      {std::wstring(Orvic::kScriptNameSize - 1, L'h'), std::string(Orvic::kScriptNameSize - 1, 'h')},
  };
  ASSERT_NE(MakeButton(), 0);
  Present(WindowOf(m_root));
  int column = 0;
  // The same button serves each row. Setting the handler again replaces the former name, and the
  // cleared records keep one row's call from counting for the next.
  for (const HandlerCase& test : cases) {
    SCOPED_TRACE(test.called);
    DefaultRecordingScriptHost().ClearRecords();
    ASSERT_EQ(Control(m_button)->SetScriptFunction(Orvic::kHandlerButtonClick, test.name.c_str()), 1);
    // Each click lands apart from the one before, so none is taken for a double click.
    POINT at{kButtonArea.left + 10 + 20 * column++, kButtonArea.top + 20};
    // ClickAtScreen takes screen coordinates, so the click goes in through the window and not
    // through Send, which names the button as the target itself.
    plat::ClientToScreen(WindowOf(m_root)->GetHwnd(), &at);
    ClickAtScreen(at);
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo(test.called).size(), 1u);
  }
}

TEST_F(ButtonTest, AButtonWithoutBackgroundIsWhite) {
  // Made without MakeButton, because that would give the button its red Background.
  m_button = CreateControl(kButtonCtrlId, L"Button", Control(m_root),
                           {{L"XOffset", L"20"}, {L"YOffset", L"10"}, {L"Width", L"100"}, {L"Height", L"40"},
                            {L"TextFont", kTestFontText}});
  ASSERT_NE(m_button, 0);
  EXPECT_EQ(ShownAt(kBackgroundPoint), kWhite);
}

// Shows which properties move the normal state away from white: a colour for that state does,
// while a hover colour or a kind that has no colour leaves it as it was.
TEST_F(ButtonTest, AButtonIsWhiteUnlessItsPropertiesGiveTheNormalStateAnotherLook) {
  struct Case {
    const char* what;
    Properties more;
    // A colour kind without a colour, put in as no layout text can give it.
    bool kindOnly;
    std::uint32_t shown;
  };
  const Case cases[] = {
      {"no background", {}, false, kWhite},
      {"only a hover colour", {{L"BackgroundHover", L"COLOR:RGB:0,200,0;"}}, false, kWhite},
      {"a colour kind without a colour", {}, true, kWhite},
      {"a colour", {{L"Background", L"COLOR:RGB:200,0,0;"}}, false, kNormalColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Properties texts = {{L"XOffset", L"20"}, {L"YOffset", L"10"}, {L"Width", L"100"}, {L"Height", L"40"}};
    texts.insert(texts.end(), c.more.begin(), c.more.end());
    // The callback edits the property set on its way to the control, which is how a state that no
    // layout text can express gets in. It refers to c, which lives for the whole pass of the loop.
    m_button = CreateControl(kButtonCtrlId, L"Button", Control(m_root), texts, [&c](IPropertySet* set) {
      if (c.kindOnly) set->SetInt(0x200000, 1);
    });
    ASSERT_NE(m_button, 0);
    EXPECT_EQ(ShownAt(kBackgroundPoint), c.shown);
    // The rows share one place in the root, so each button goes before the next is made. Its id
    // also leaves m_made and m_button, or the tear down would work with a control that no longer
    // exists.
    m_manager->RemoveControl(m_button);
    std::erase(m_made, m_button);
    m_button = 0;
  }
}

TEST_F(ButtonTest, ANewButtonAskedForItsBackgroundBeforeAnyPropertyIsWhite) {
  auto* button = Make<CTButtonCtrl>(kButtonCtrlId);
  ASSERT_NE(button, nullptr);
  CTButtonCore* core = button->Core();
  ASSERT_NE(core, nullptr);
  // Asks for the background before a property set has ever reached the core, so the core must
  // supply a default element and not null. What is compared is the element's kind, a plain colour.
  auto* background = dynamic_cast<IImageElement*>(core->GetBackground());
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetImageKind(), kImageKindColor);
  // This button was made apart from the root and is not kept in m_button, so the test gives it
  // back itself.
  button->Release(0);
}

TEST_F(ButtonTest, PressedLeftAndReleasedOutsideFiresNoClick) {
  ASSERT_NE(MakeButton(), 0);
  Send(plat::WM_MOUSEHOVER);
  Send(plat::WM_LBUTTONDOWN, 0, Point(10, 10));
  // Leaving while pressed cancels the click and returns a plain button to normal. The signal of
  // the press stays the one event heard, as no kEventKeyUnSignaled follows.
  Send(plat::WM_MOUSELEAVE);
  // x = 200 is beyond the button's width of 100.
  Send(plat::WM_LBUTTONUP, 0, Point(200, 10));
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeySignaled}));
  EXPECT_EQ(Core()->GetLogicalState(), Orvic::kButtonNormal);
}

TEST_F(ButtonTest, TheSpaceKeyDoesNothingWhileTheConfigurationDisablesShortcuts) {
  // The button's own switch is on, so the silence comes from the configuration: both must allow
  // the shortcut before the space key clicks.
  ASSERT_NE(MakeButton({{L"EnableShortcut", L"1"}}), 0);
  Send(plat::WM_CHAR, Orvic::kButtonShortcutChar);
  EXPECT_TRUE(Heard().empty());
}

// A button that the layout checks is pressed at once, but its signal waits. The creation message
// registers a hook with the library, and the hook fires the signal when the restore of the
// button's own root ends.
TEST_F(ButtonTest, ACheckedLatchingButtonInALayoutSignalsAfterCreationAndAfterTheRestore) {
  // Taken before the button exists, so that the hook the button adds can be told apart from those
  // already registered under -1.
  const auto before = m_library.HooksFor(-1);
  ASSERT_NE(MakeButton({{L"ButtonType", L"unreversedbutton"}, {L"Checked", L"1"}}), 0);
  Send(plat::WM_CREATE);  // as the library does after Create
  ASSERT_NE(Core()->GetElementHost(), nullptr);
  // The layout's value waited for the control id; the listener was added after it was applied.
  EXPECT_EQ(Core()->GetLogicalState(), Orvic::kButtonPressed);
  EXPECT_EQ(Core()->GetShownState(), Orvic::kButtonPressed);
  EXPECT_EQ(Core()->GetChecked(), 1);
  std::vector<IControlEventSink*> hooks;
  for (IControlEventSink* hook : m_library.HooksFor(-1))
    if (std::find(before.begin(), before.end(), hook) == before.end()) hooks.push_back(hook);
  ASSERT_EQ(hooks.size(), 1u) << "the creation message registers the library hook";
  // Another root's restore is ignored and keeps the hook.
  CPropertySetHolder other;
  // An id 1000 above the root's belongs to another root, so the hook must compare the restored
  // root with the button's top-level id before it acts.
  other->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyRestoreEnd));
  other->SetInt(Orvic::kSetKeyRestoredRoot, m_root + 1000);
  hooks[0]->OnEvent(-1, other.Get());
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(m_library.HooksFor(-1).size(), before.size() + 1);
  CPropertySetHolder restored;
  restored->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyRestoreEnd));
  restored->SetInt(Orvic::kSetKeyRestoredRoot, m_root);
  EXPECT_EQ(Core()->GetTopLevelId(), m_root);
  // The hook unregisters itself inside this call, so hooks[0] must not be used after it.
  hooks[0]->OnEvent(-1, restored.Get());
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeySignaled}));
  EXPECT_EQ(m_library.HooksFor(-1), before) << "the hook goes after the restore";
}

TEST_F(ButtonTest, AnIntegerUnderId255ReplacesTheCaption) {
  ASSERT_NE(MakeButton(), 0);
  CPropertySetHolder set;
  set->SetString(0x101A02, L"Apply");
  // The marker outranks the string in the same set: the caption becomes neither "OK" nor "Apply"
  // but the fixed text checked below.
  set->SetInt(Orvic::kPropCaptionMarker, 1);
  Control(m_button)->SetProperty(set.Get());
  EXPECT_STREQ(Button()->GetCaption(), L"Jxer");
  // The replacement is not lasting; a later SetCaption takes effect as usual.
  Button()->SetCaption(L"Later");
  EXPECT_STREQ(Button()->GetCaption(), L"Later");
}

TEST_F(ButtonTest, AutoSizeFitsTheWidthToTheCaptionAndKeepsTheHeight) {
  ASSERT_NE(MakeButton({{L"AutoSize", L"1"}, {L"ItemMargin", L"6"}}), 0);
  RECT rect{};
  Control(m_button)->GetRect(&rect, 0);
  // The margin of 6 counts on both sides, hence the 12. A caption 30 wide would give a button 42
  // wide in place of the layout's 100.
  EXPECT_EQ(rect.right - rect.left, Core()->GetCaptionElement()->GetWidth() + 12);
  EXPECT_EQ(rect.bottom - rect.top, 40);
}

TEST_F(ButtonTest, AnImageStripWithAnUnsupportedCountOrAMissingFileChangesNothing) {
  ASSERT_NE(MakeButton(), 0);
  // Strips are cut into two or four parts, so counts of 5 and 1 are refused. A file that cannot be
  // found and a null name must likewise leave the present backgrounds in place.
  Button()->SetButtonImage(L"strip.png", 5);
  Button()->SetButtonImage(L"strip.png", 1);
  Button()->SetButtonImage(L"no/such/strip.png", 4);
  Button()->SetButtonImage(nullptr, 4);
  EXPECT_EQ(ShownAt(kBackgroundPoint), kNormalColor);
}

TEST_F(ButtonTest, TheRepeatEventFollowsTheScenesClockWhileHeldAndStopsAtTheRelease) {
  ASSERT_NE(MakeButton({{L"LBDIntervalMsgTime", L"100"}}), 0);
  Send(plat::WM_MOUSEHOVER);
  Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5));
  // Drops the signal of the press, so that just the repeats are counted.
  m_events.heard.clear();
  // Each tick adds the clock's 30 ms: every fourth tick passes 100 ms.
  RunClockTicks(8);
  // Eight ticks make 240 ms, with the interval passed at 120 ms and again at 240 ms, which gives
  // two events.
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeyLBDInterval, Orvic::kEventKeyLBDInterval}));
  Send(plat::WM_LBUTTONUP, 0, Point(5, 5));
  // The release itself fires a click, which is cleared before the clock runs on.
  m_events.heard.clear();
  RunClockTicks(8);
  EXPECT_TRUE(Heard().empty()) << "the release stops the repeat";
}

TEST_F(ButtonTest, DisablingStopsTheRepeat) {
  ASSERT_NE(MakeButton({{L"LBDIntervalMsgTime", L"100"}}), 0);
  Send(plat::WM_MOUSEHOVER);
  Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5));
  m_events.heard.clear();
  // Three ticks make 90 ms, just short of the interval. One more tick would fire, so the silence
  // afterwards shows that disabling ends a repeat already under way.
  RunClockTicks(3);
  Control(m_button)->Enable(0);
  RunClockTicks(8);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(ButtonTest, DisablingShowsTheDisabledLookAndEnablingTheNormalOne) {
  ASSERT_NE(MakeButton({{L"ButtonType", L"unreversedbutton"}}), 0);
  Send(plat::WM_MOUSEHOVER);
  Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5));
  ASSERT_EQ(Core()->GetLogicalState(), Orvic::kButtonPressed);
  Control(m_button)->Enable(0);
  EXPECT_EQ(Core()->GetShownState(), Orvic::kButtonShowDisabled);
  // Disabling resets the logical state even for a latched button. That it was checked is kept
  // apart from this state, which is how enabling can bring the pressed look back.
  EXPECT_EQ(Core()->GetLogicalState(), Orvic::kButtonNormal);
  // The cursor is not known to lie over the button: a checked latching button shows pressed.
  Control(m_button)->Enable(1);
  EXPECT_EQ(Core()->GetShownState(), Orvic::kButtonPressed);
  EXPECT_EQ(Core()->GetLogicalState(), Orvic::kButtonPressed);
}

// ---- The state machine of the three types, as a table ----

enum class Step { Hover, Leave, Down, UpInside, UpOutside };

// One row of the table: a button type, the mouse steps sent to it and what must be left
// afterwards. In state and shown, 0 is normal, 1 is hover and 2 is pressed. They are separate
// because a button can look hovered while its logical state is normal.
struct MachineCase {
  const char* name;
  const wchar_t* type;  // ButtonType, null for none
  std::vector<Step> steps;
  int state;                          // the logical state after the steps
  int shown;                          // the visual state after the steps
  std::vector<std::uint32_t> events;  // the events fired, in order
};

// A plain button needs a hover before the press, while a toggle acts on the press alone. A
// latching button signals once and then clicks on each release, even outside: its six-step row
// gives one signal and two clicks. ToggleFlipsAndNeverClicks ends at state 0 but shown 1, as the
// pointer still lies over a toggle that is off. Type names match in any case, and an unknown one
// behaves as plain.
const MachineCase kMachineCases[] = {
    {"PlainClick", nullptr, {Step::Hover, Step::Down, Step::UpInside}, 1, 1,
     {Orvic::kEventKeySignaled, Orvic::kEventKeyButtonClick}},
    {"PlainDownWithoutHoverDoesNothing", nullptr, {Step::Down, Step::UpInside}, 0, 0, {}},
    {"PlainLeaveWhilePressedCancels", nullptr, {Step::Hover, Step::Down, Step::Leave, Step::UpInside}, 0, 0,
     {Orvic::kEventKeySignaled}},
    {"LatchingStaysPressedAndClicks", L"unreversedbutton", {Step::Hover, Step::Down, Step::UpInside}, 2, 2,
     {Orvic::kEventKeySignaled, Orvic::kEventKeyButtonClick}},
    {"LatchingClicksOnEveryRelease", L"UnReversedButton",
     {Step::Hover, Step::Down, Step::UpOutside, Step::Leave, Step::Down, Step::UpOutside}, 2, 2,
     {Orvic::kEventKeySignaled, Orvic::kEventKeyButtonClick, Orvic::kEventKeyButtonClick}},
    {"ToggleFlipsAndNeverClicks", L"reversedbutton",
     {Step::Hover, Step::Down, Step::UpInside, Step::Down, Step::UpInside}, 0, 1,
     {Orvic::kEventKeySignaled, Orvic::kEventKeyUnSignaled}},
    // A toggle that is on shows its pressed look wherever the pointer is; only off does it hover.
    {"ToggleAnyCase", L"REVERSEDBUTTON", {Step::Down, Step::UpOutside, Step::Hover}, 2, 2, {Orvic::kEventKeySignaled}},
    {"ToggleOnShowsPressedUnderThePointer", L"reversedbutton", {Step::Hover, Step::Down, Step::UpInside}, 2, 2,
     {Orvic::kEventKeySignaled}},
    {"ToggleOnReleasedOutsideShowsPressed", L"reversedbutton", {Step::Hover, Step::Down, Step::UpOutside}, 2, 2,
     {Orvic::kEventKeySignaled}},
    {"TogglePressedShowsPressedAfterLeave", L"reversedbutton", {Step::Down, Step::Hover, Step::Leave}, 2, 2,
     {Orvic::kEventKeySignaled}},
    {"OtherTextIsPlain", L"roundbutton", {Step::Down, Step::UpInside}, 0, 0, {}},
};

// The parameter is an index into kMachineCases, so a new row becomes a new test without further
// code.
class ButtonMachineTest : public ButtonTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(ButtonMachineTest, StepsLeaveTheStateAndTheEvents) {
  const MachineCase& row = kMachineCases[GetParam()];
  Properties more;
  // A null type leaves ButtonType out of the layout altogether, which tests the default type and
  // not an empty text.
  if (row.type != nullptr) more.emplace_back(L"ButtonType", row.type);
  ASSERT_NE(MakeButton(more), 0);
  for (Step step : row.steps) {
    switch (step) {
      case Step::Hover: Send(plat::WM_MOUSEHOVER); break;
      case Step::Leave: Send(plat::WM_MOUSELEAVE); break;
      case Step::Down: Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5)); break;
      case Step::UpInside: Send(plat::WM_LBUTTONUP, 0, Point(5, 5)); break;
      // x = -5 is left of the button's edge; the packed point has to come back as a negative
      // number for this to count as outside.
      case Step::UpOutside: Send(plat::WM_LBUTTONUP, 0, Point(-5, 5)); break;
    }
  }
  EXPECT_EQ(Core()->GetLogicalState(), row.state);
  EXPECT_EQ(Core()->GetShownState(), row.shown);
  EXPECT_EQ(Heard(), row.events);
}

// The range stops before std::size, so it covers the whole table. The row names become part of the
// test names and must therefore be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Types, ButtonMachineTest, testing::Range<std::size_t>(0, std::size(kMachineCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kMachineCases[info.param].name; });

TEST_F(ButtonTest, ReleasingADisabledLatchedButtonShowsTheDisabledLook) {
  ASSERT_NE(MakeButton({{L"ButtonType", L"unreversedbutton"}, {L"Disable", L"1"}}), 0);
  CPropertySetHolder check;
  check->SetInt(Orvic::kPropChecked, 1);
  // Checked set through a property moves a latching button even while it is disabled; being
  // disabled changes just the look it shows.
  Control(m_button)->SetProperty(check.Get());
  EXPECT_EQ(Core()->GetLogicalState(), Orvic::kButtonPressed);
  // Drops the signal raised by the checking, leaving the unchecking to be heard alone.
  m_events.heard.clear();
  CPropertySetHolder uncheck;
  uncheck->SetInt(Orvic::kPropChecked, 0);
  Control(m_button)->SetProperty(uncheck.Get());
  EXPECT_EQ(Core()->GetLogicalState(), Orvic::kButtonNormal);
  // Released while still disabled, the button must show its disabled look, although its logical
  // state is back to normal.
  EXPECT_EQ(Core()->GetShownState(), Orvic::kButtonShowDisabled);
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeyUnSignaled}));
}

TEST_F(ButtonTest, ADefaultButtonRegistersOnCreationAndLeavesWhenSwitchedOff) {
  ASSERT_NE(MakeButton({{L"DefaultButton", L"1"}}), 0);
  EXPECT_NE(m_manager->GetDefaultButton(m_root), m_button) << "not before the creation message";
  // Registration waits for this message, which the test sends itself because creating the control
  // through the fixture does not make the button register.
  Send(plat::WM_CREATE);
  EXPECT_EQ(m_manager->GetDefaultButton(m_root), m_button);
  CPropertySetHolder off;
  off->SetInt(Orvic::kPropDefaultButton, 0);
  // Switching the property off takes effect at once and withdraws the button from its root,
  // without a further message.
  Control(m_button)->SetProperty(off.Get());
  EXPECT_NE(m_manager->GetDefaultButton(m_root), m_button);
}

// ---- Sounds: a click plays ClickSound, a hover HoverSound; a name too long is no name ----

struct SoundCase {
  const char* name;
  std::wstring clickSound;
  std::wstring hoverSound;
  // In the order they were played; the hover comes before the click.
  std::vector<std::wstring> played;
};

// One character more than the longest name accepted: 259 characters still play and 260 count as no
// name.
const std::wstring kLongName(260, L'a');

// The too-long row keeps a hover sound that works, so it shows that a refused click name does not
// disturb the other sound. The last row holds the limit from the accepted side with 259
// characters.
const SoundCase kSoundCases[] = {
    {"BothPlay", L"click.wav", L"hover.wav", {L"hover.wav", L"click.wav"}},
    {"OnlyClick", L"click.wav", L"", {L"click.wav"}},
    {"TooLongClickNameIsNoSound", kLongName, L"hover.wav", {L"hover.wav"}},
    {"LongestClickNamePlays", std::wstring(259, L'b'), L"", {std::wstring(259, L'b')}},
};

class ButtonSoundTest : public ButtonTest, public testing::WithParamInterface<std::size_t> {
 protected:
  static Orvic::Host::CRecordingSoundPlayer& Player() { return DefaultSharedServices().DefaultSoundPlayer(); }
  // Puts the recording player in place before a button is made, and empties it so that sounds from
  // earlier tests are not counted.
  void SetUp() override {
    ButtonTest::SetUp();
    DefaultSharedServices().SetSoundPlayer(&Player());
    Player().Clear();
  }
  void TearDown() override {
    Player().Clear();
    ButtonTest::TearDown();
  }
};

TEST_P(ButtonSoundTest, AHoverAndAClickPlayTheirSounds) {
  const SoundCase& row = kSoundCases[GetParam()];
  Properties more;
  // An empty name means that the property is left out of the layout, not that an empty text is
  // given.
  if (!row.clickSound.empty()) more.emplace_back(L"ClickSound", row.clickSound.c_str());
  if (!row.hoverSound.empty()) more.emplace_back(L"HoverSound", row.hoverSound.c_str());
  ASSERT_NE(MakeButton(more), 0);
  Send(plat::WM_MOUSEHOVER);
  Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5));
  Send(plat::WM_LBUTTONUP, 0, Point(5, 5));
  std::vector<std::wstring> played;
  for (const auto& sound : Player().GetPlayed()) played.push_back(sound.name);
  // The full list is compared, so it also shows that going back to the hover state at the release
  // does not play the hover sound a second time.
  EXPECT_EQ(played, row.played);
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonSoundTest, testing::Range<std::size_t>(0, std::size(kSoundCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kSoundCases[info.param].name; });

// ---- Caption placement, as a table (the button is 100 x 40) ----

struct PlacementCase {
  const char* name;
  LayoutProperties texts;
  std::vector<Step> steps;
  // A function of the measured width, because the caption's size depends on the font and is not
  // known when the table is written.
  int (*x)(int w);  // the caption's x for its width w
  int (*y)(int h);  // the caption's y for its height h
};

// For a caption 20 wide, centring gives 50 - 10 = 40 and right alignment gives 80. Fixed offsets
// replace the alignment, so w and h do not enter. A state's shift is added to the aligned place,
// and just the current state's: PressedShift adds 1 for the press and not the 5 of the hover it
// passed through.
const PlacementCase kPlacementCases[] = {
    {"CentredByDefault", {}, {}, [](int w) { return 50 - w / 2; }, [](int h) { return 20 - h / 2; }},
    {"Left", {{L"AlignMode", L"LEFT"}}, {}, [](int) { return 0; }, [](int h) { return 20 - h / 2; }},
    {"Right", {{L"AlignMode", L"RIGHT"}}, {}, [](int w) { return 100 - w; }, [](int h) { return 20 - h / 2; }},
    {"FixedOffsets", {{L"TextOffsetX", L"7"}, {L"TextOffsetY", L"3"}}, {}, [](int) { return 7; }, [](int) { return 3; }},
    {"HoverShift", {{L"TextXOffsetHover", L"2"}, {L"TextYOffsetHover", L"1"}}, {Step::Hover},
     [](int w) { return 50 - w / 2 + 2; }, [](int h) { return 20 - h / 2 + 1; }},
    {"PressedShift", {{L"TextXOffsetPressed", L"1"}, {L"TextYOffsetPressed", L"2"}, {L"TextXOffsetHover", L"5"}},
     {Step::Hover, Step::Down}, [](int w) { return 50 - w / 2 + 1; }, [](int h) { return 20 - h / 2 + 2; }},
};

class ButtonPlacementTest : public ButtonTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(ButtonPlacementTest, TheCaptionSitsWhereAlignmentOffsetsAndStateSay) {
  const PlacementCase& row = kPlacementCases[GetParam()];
  ASSERT_NE(MakeButton(row.texts), 0);
  // Just Hover and Down are acted on here; another step in a row would be skipped without a
  // failure.
  for (Step step : row.steps) {
    if (step == Step::Hover) Send(plat::WM_MOUSEHOVER);
    if (step == Step::Down) Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5));
  }
  const int w = Core()->GetCaptionElement()->GetWidth();
  const int h = Core()->GetCaptionElement()->GetHeight();
  // A caption without a width would make the expected places meaningless, so the test stops before
  // comparing them.
  ASSERT_GT(w, 0);
  EXPECT_EQ(Core()->GetCaptionOffset().x, row.x(w));
  EXPECT_EQ(Core()->GetCaptionOffset().y, row.y(h));
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonPlacementTest, testing::Range<std::size_t>(0, std::size(kPlacementCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kPlacementCases[info.param].name; });

// ---- Checked, as a table ----

struct CheckedCase {
  const char* name;
  const wchar_t* type;
  bool pressFirst;     // hover and press before applying Checked
  // The value given to the Checked property, which GetChecked must return whatever the button's
  // type makes of it.
  int checked;
  int state;
  int shown;
  std::vector<std::uint32_t> events;  // fired by the Checked value only
};

// A plain button stores the value and does not move. Latching and toggle buttons both signal when
// it presses them, but releasing them differs: the latching one raises kEventKeyUnSignaled and the
// toggle stays silent. Setting the value a button already has raises nothing.
const CheckedCase kCheckedCases[] = {
    {"PlainKeepsOnlyTheValue", nullptr, false, 1, 0, 0, {}},
    {"LatchingPresses", L"unreversedbutton", false, 1, 2, 2, {Orvic::kEventKeySignaled}},
    {"LatchingReleases", L"unreversedbutton", true, 0, 0, 0, {Orvic::kEventKeyUnSignaled}},
    {"TogglePresses", L"reversedbutton", false, 1, 2, 2, {Orvic::kEventKeySignaled}},
    {"ToggleOffRaisesNothing", L"reversedbutton", true, 0, 0, 0, {}},
    {"AlreadyPressedStaysSilent", L"reversedbutton", true, 1, 2, 2, {}},
};

class ButtonCheckedTest : public ButtonTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(ButtonCheckedTest, CheckedMovesTheButton) {
  const CheckedCase& row = kCheckedCases[GetParam()];
  Properties more;
  if (row.type != nullptr) more.emplace_back(L"ButtonType", row.type);
  ASSERT_NE(MakeButton(more), 0);
  if (row.pressFirst) {
    Send(plat::WM_MOUSEHOVER);
    Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5));
    // Takes the pointer away, so that a toggle switched off shows normal (0) and not the hover
    // look.
    Send(plat::WM_MOUSELEAVE);
  }
  // The events of the press are dropped, which leaves those of the Checked value to compare.
  m_events.heard.clear();
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropChecked, row.checked);
  Control(m_button)->SetProperty(set.Get());
  EXPECT_EQ(Core()->GetChecked(), row.checked);
  EXPECT_EQ(Core()->GetLogicalState(), row.state);
  EXPECT_EQ(Core()->GetShownState(), row.shown);
  EXPECT_EQ(Heard(), row.events);
}

INSTANTIATE_TEST_SUITE_P(Types, ButtonCheckedTest, testing::Range<std::size_t>(0, std::size(kCheckedCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kCheckedCases[info.param].name; });


// ---- Links: a click hands its link to the platform's opener, before "OnClick" ----

struct LinkCase {
  const char* name;
  std::wstring url;  // empty: no URL in the layout
  bool local;
  // The targets opened, for the host folder (no final separator).
  std::vector<std::wstring> (*opened)(const std::wstring& folder);
};

// Shared by the rows that must open nothing; it has the signature that LinkCase::opened asks for.
std::vector<std::wstring> NothingOpened(const std::wstring&) { return {}; }
// The longest local link whose joined path stays under 260 characters.
std::wstring LongestLocalLink(const std::wstring& folder) { return std::wstring(259 - folder.size() - 1, L'h'); }

// Local links are joined below the host folder with forward slashes, and a leading separator is
// dropped so that the join has just one. Web addresses go to the opener unchanged, with quotes and
// blanks included. A URL of 1023 characters is opened, while one of 1024 is not taken and so
// nothing opens.
const LinkCase kLinkCases[] = {
    {"WebAddress", L"https://example.org/", false, [](const std::wstring&) { return std::vector<std::wstring>{L"https://example.org/"}; }},
    {"LocalBelowTheHostFolder", L"help\\index.htm", true,
     [](const std::wstring& folder) { return std::vector<std::wstring>{folder + L"/help/index.htm"}; }},
    {"LocalWithLeadingSeparator", L"\\help/index.htm", true,
     [](const std::wstring& folder) { return std::vector<std::wstring>{folder + L"/help/index.htm"}; }},
    {"QuotesBlanksAndSemicolonsStay", L"https://example.org/?q=\"a b\";c", false,
     [](const std::wstring&) { return std::vector<std::wstring>{L"https://example.org/?q=\"a b\";c"}; }},
    {"NoLink", L"", false, &NothingOpened},
    {"NoLocalLink", L"", true, &NothingOpened},
    {"LongestURL", std::wstring(1023, L'u'), false,
     [](const std::wstring&) { return std::vector<std::wstring>{std::wstring(1023, L'u')}; }},
    {"URLTooLongIsNotTaken", std::wstring(1024, L'u'), false, &NothingOpened},
};

// Starts with no link recorded; the host executable lives in the test's folder.
class ButtonLinkBase : public ButtonTest {
 protected:
  // The record of opened links belongs to the platform layer and not to this fixture, so links
  // from an earlier test would otherwise still be in it.
  void SetUp() override {
    ButtonTest::SetUp();
    plat::headless::ClearOpenedLinks();
  }
  static std::wstring HostFolder() { return plat::GetHostExecutableFolder(); }
};

class ButtonLinkTest : public ButtonLinkBase, public testing::WithParamInterface<std::size_t> {};

TEST_P(ButtonLinkTest, AClickOpensTheLinkBeforeOnClick) {
  const LinkCase& row = kLinkCases[GetParam()];
  Properties more;
  if (!row.url.empty()) more.emplace_back(L"URL", row.url.c_str());
  if (row.local) more.emplace_back(L"IsLocalURL", L"1");
  ASSERT_NE(MakeButton(more), 0);
  const std::vector<std::wstring> expected = row.opened(HostFolder());
  // No row expects 99 links, so the value survives just when no click event came. The rows that
  // open nothing thus also prove that their click still fired.
  std::size_t openedAtClick = 99;
  // The callback writes to a local of this test. TearDown takes m_events off the button before the
  // controls go, so no event from the button can reach the callback after the local has ended.
  m_events.onEvent = [&](int, std::uint32_t key, IPropertySet*) {
    if (key == Orvic::kEventKeyButtonClick) openedAtClick = plat::headless::GetOpenedLinks().size();
  };
  ClickInside();
  EXPECT_EQ(plat::headless::GetOpenedLinks(), expected);
  EXPECT_EQ(openedAtClick, expected.size()) << "the link opens before OnClick";
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonLinkTest, testing::Range<std::size_t>(0, std::size(kLinkCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kLinkCases[info.param].name; });

TEST_F(ButtonLinkBase, ALocalLinkWhoseJoinedPathReaches260CharactersIsNotOpened) {
  // Tries both sides of the limit on one button: the joined path has 259 characters first and 260
  // afterwards.
  const std::wstring longest = LongestLocalLink(HostFolder());
  ASSERT_NE(MakeButton({{L"URL", longest.c_str()}, {L"IsLocalURL", L"1"}}), 0);
  ClickInside();
  EXPECT_EQ(plat::headless::GetOpenedLinks(), (std::vector<std::wstring>{HostFolder() + L"/" + longest}));
  // Without this the first link would still be recorded, and the empty list expected below could
  // not be seen.
  plat::headless::ClearOpenedLinks();
  const std::wstring tooLong = longest + L"h";
  CPropertySetHolder set;
  set->SetString(Orvic::kPropButtonURL, tooLong.c_str());
  // The set carries just the new URL; the button remains local from its layout, so the longer link
  // is joined in the same way.
  Control(m_button)->SetProperty(set.Get());
  ClickInside();
  EXPECT_TRUE(plat::headless::GetOpenedLinks().empty());
  EXPECT_EQ(Heard().back(), Orvic::kEventKeyButtonClick) << "the click still fires";
}

// ---- The space key, with the configuration enabling shortcuts ----

// The int keys a set holds.
std::vector<std::uint32_t> IntKeysOf(IPropertySet* set) {
  // Walks the set with its own cursor, where a return of 0 ends the walk, so an empty set gives an
  // empty list. For an event's set, call it inside the event, while the set still exists.
  std::vector<std::uint32_t> keys;
  std::uint32_t id = 0;
  int value = 0;
  for (int more = set->FirstInt(&id, &value); more != 0; more = set->NextInt(&id, &value)) keys.push_back(id);
  return keys;
}

// Opens the configuration's side of the shortcut, records sounds and turns on the button's trace,
// so that a test can show what a key click leaves out as well as what it does.
class ButtonShortcutTest : public ButtonLinkBase {
 protected:
  void SetUp() override {
    ButtonLinkBase::SetUp();
    // The file is written before the configuration is pointed at it, and the library gets the
    // configuration after its shortcut switch was checked. This all comes before a test makes its
    // button.
    WriteConfig("<root><OtherCfg><Shortcut Enable=\"1\"/></OtherCfg></root>");
    ASSERT_NE(Config(), nullptr);
    Config()->SetUIConfigFile(L"config/uiconfig.xml");
    ASSERT_EQ(Config()->GetShortcutDisabled(), 0);
    m_library.SetUIConfig(Config());
    DefaultSharedServices().SetSoundPlayer(&DefaultSharedServices().DefaultSoundPlayer());
    DefaultSharedServices().DefaultSoundPlayer().Clear();
    // With tracing on, an empty capture means that the button wrote no line, and not that its
    // lines were filtered out.
    Orvic::FindLoadedFactory()->SetTraceMasks(kButtonCtrlId, TraceContext::kTraceBit, 0);
  }
  // Undoes the set up before the base class does its part: the trace mask goes back to 0 and the
  // library lets go of the configuration.
  void TearDown() override {
    Orvic::FindLoadedFactory()->SetTraceMasks(kButtonCtrlId, 0, 0);
    DefaultSharedServices().DefaultSoundPlayer().Clear();
    m_library.SetUIConfig(nullptr);
    ButtonLinkBase::TearDown();
  }
};

// The layout has a click sound and a URL, and tracing is on, so each of them would show if the key
// went the way of a mouse click. The key raises the click event and calls the script handler, and
// does nothing more.
TEST_F(ButtonShortcutTest, TheSpaceKeyClicksAtZeroWithoutSoundLinkOrTraceLine) {
  ASSERT_NE(MakeButton({{L"EnableShortcut", L"1"}, {L"ClickSound", L"click.wav"}, {L"URL", L"https://example.org/"}}), 0);
  ASSERT_EQ(Control(m_button)->SetScriptFunction(Orvic::kHandlerButtonClick, L"OnOk"), 1);
  std::vector<std::uint32_t> clickKeys;
  // The keys are read during the event, since the set does not outlive it.
  m_events.onEvent = [&](int, std::uint32_t key, IPropertySet* set) {
    if (key == Orvic::kEventKeyButtonClick) clickKeys = IntKeysOf(set);
  };
  // Created after the button, so lines written while the button was being made are not in the
  // capture.
  DebugCapture debug;
  EXPECT_EQ(Send(plat::WM_CHAR, Orvic::kButtonShortcutChar), 1);
  // Taken means that the dispatcher reports 1; the single click in the list below belongs to the
  // space key, as this letter raises no event.
  EXPECT_EQ(Send(plat::WM_CHAR, L'a'), 1) << "every character is taken";
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeyButtonClick}));
  // The button gives the event key and no point (the framework may add its own keys).
  EXPECT_EQ(std::count(clickKeys.begin(), clickKeys.end(), Orvic::kSetKeyEventKey), 1);
  EXPECT_EQ(std::count(clickKeys.begin(), clickKeys.end(), Orvic::kSetKeyClickX), 0);
  EXPECT_EQ(std::count(clickKeys.begin(), clickKeys.end(), Orvic::kSetKeyClickY), 0);
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("OnOk");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiii");
  ASSERT_EQ(calls[0].args.size(), 4u);
  // The event carries no point, yet the handler keeps its four arguments and is given zeros for x
  // and y.
  EXPECT_EQ(calls[0].args[2].integer, 0);
  EXPECT_EQ(calls[0].args[3].integer, 0);
  EXPECT_TRUE(DefaultSharedServices().DefaultSoundPlayer().GetPlayed().empty());
  EXPECT_TRUE(plat::headless::GetOpenedLinks().empty());
  EXPECT_TRUE(debug.lines().empty());
}

TEST_F(ButtonShortcutTest, WithoutEnableShortcutTheSpaceKeyDoesNothing) {
  ASSERT_NE(MakeButton({{L"EnableShortcut", L"false"}}), 0);
  // The key is still taken although it does nothing, so the return value does not tell whether a
  // click happened.
  EXPECT_EQ(Send(plat::WM_CHAR, Orvic::kButtonShortcutChar), 1);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(ButtonShortcutTest, HoverAndClickWriteTheirTraceLines) {
  ASSERT_NE(MakeButton(), 0);
  DebugCapture debug;
  ClickInside();
  const std::wstring prefix = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M290][Trace]";
  // Compared as a whole list: one line for the hover and one for the click, in that order, each
  // with its newline, and none for the press or a signal.
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{prefix + L"OnMouseHover\n", prefix + L"CTButtonCore Send click event\n"}));
}

// ---- Input ----

TEST_F(ButtonTest, OnlyALatchedButtonLeavesTheCursorAlone) {
  ASSERT_NE(MakeButton({{L"ButtonType", L"unreversedbutton"}}), 0);
  EXPECT_EQ(Send(plat::WM_SETCURSOR), 1) << "not yet latched: the hand";
  ClickInside();
  ASSERT_EQ(Core()->GetLogicalState(), Orvic::kButtonPressed);
  EXPECT_EQ(Send(plat::WM_SETCURSOR), 0);
  // The button is still pressed when its type changes under it. Leaving the cursor alone needs
  // both the latching type and the pressed state, so a toggle and an unknown text, which counts as
  // plain, take the message again.
  for (const wchar_t* type : {L"reversedbutton", L"pushbutton"}) {
    CPropertySetHolder set;
    set->SetString(Orvic::kPropButtonType, type);
    Control(m_button)->SetProperty(set.Get());
    EXPECT_EQ(Send(plat::WM_SETCURSOR), 1) << type << " while pressed";
  }
}

TEST_F(ButtonTest, AReleaseWhileDraggingFiresNoClickAndKeepsTheCapture) {
  ASSERT_NE(MakeButton(), 0);
  Send(plat::WM_MOUSEHOVER);
  Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5));
  // The press captures the mouse, which gives the later check its starting point.
  ASSERT_EQ(m_manager->GetCaptureControl(), m_button);
  // From here the release belongs to the drag, so the button neither clicks nor gives up the
  // capture.
  Core()->SetDragState(1);
  Send(plat::WM_LBUTTONUP, 0, Point(5, 5));
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeySignaled}));
  EXPECT_EQ(m_manager->GetCaptureControl(), m_button);
  // Ends the made-up drag before the fixture takes the button down.
  Core()->SetDragState(0);
}

// Builds the component straight from the creator and never places it in a container, so its core
// has no host. Each message must be refused with 0 and leave the state alone.
TEST_F(ButtonTest, BeforeItHasAHostTheButtonIgnoresMessagesAndEmptyCalls) {
  CPropertySetHolder set;
  set->SetDWord(Orvic::kServiceKeyTypeId, kButtonCtrlId);
  IComponent* component = m_creator->CreateControlComponent(set.Get());
  auto* wrapper = dynamic_cast<Orvic::CTButtonCtrl*>(component);
  ASSERT_NE(wrapper, nullptr);
  ASSERT_NE(wrapper->Core(), nullptr);
  for (UINT message : {plat::WM_CREATE, plat::WM_ENABLE, plat::WM_SETCURSOR, plat::WM_CHAR, plat::WM_LBUTTONDOWN,
                       plat::WM_LBUTTONUP, plat::WM_MOUSEHOVER, plat::WM_MOUSELEAVE}) {
    Orvic::ControlMessage early;
    early.message = message;
    // The space key's character is set for each message; it counts for WM_CHAR, where it would
    // otherwise ask for a click.
    early.wParam = Orvic::kButtonShortcutChar;
    EXPECT_EQ(wrapper->Core()->HandleMessage(early), 0) << message;
  }
  EXPECT_EQ(wrapper->Core()->GetLogicalState(), Orvic::kButtonNormal);
  // Null is accepted for the property set and the caption alike, and the caption then reads as an
  // empty string and not as null.
  wrapper->SetProperty(nullptr);
  wrapper->SetCaption(nullptr);
  ASSERT_NE(wrapper->GetCaption(), nullptr);
  EXPECT_STREQ(wrapper->GetCaption(), L"");
  // Made by the creator and placed in no container, so it goes back to the creator here.
  m_creator->ReleaseControlComponent(component);
}

// ---- Property rows, as a table ----

struct TypeRowCase {
  const char* name;
  const wchar_t* initial;  // ButtonType of the layout, null for none
  std::wstring given;      // ButtonType of a later set, empty for none
  int type;
};

// The two long texts start from a toggle, so ending as plain proves that they were acted on and
// not ignored. They stand on both sides of 64 characters and give the same type. The last row
// gives a set without the property, which must leave the latching type as it was.
const TypeRowCase kTypeRowCases[] = {
    {"ToggleInMixedCase", nullptr, L"ReversedButton", Orvic::kButtonToggle},
    {"LatchingInCapitals", nullptr, L"UNREVERSEDBUTTON", Orvic::kButtonLatching},
    {"SixtyFourCharactersArePlain", L"reversedbutton", std::wstring(64, L'r'), Orvic::kButtonPlain},
    {"SixtyThreeOtherCharactersArePlain", L"reversedbutton", std::wstring(63, L'r'), Orvic::kButtonPlain},
    {"NoTypeKeepsTheType", L"unreversedbutton", L"", Orvic::kButtonLatching},
};

class ButtonTypeRowTest : public ButtonTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(ButtonTypeRowTest, ButtonTypeSetsTheType) {
  const TypeRowCase& row = kTypeRowCases[GetParam()];
  Properties more;
  if (row.initial != nullptr) more.emplace_back(L"ButtonType", row.initial);
  ASSERT_NE(MakeButton(more), 0);
  CPropertySetHolder set;
  if (!row.given.empty()) set->SetString(Orvic::kPropButtonType, row.given.c_str());
  // Sent even when it is empty, because a set without ButtonType is what the last row tests.
  Control(m_button)->SetProperty(set.Get());
  EXPECT_EQ(Core()->GetButtonType(), row.type);
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonTypeRowTest, testing::Range<std::size_t>(0, std::size(kTypeRowCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kTypeRowCases[info.param].name; });

// Goes to the core directly, because the set itself is the evidence: the core removes a URL it has
// taken and leaves one that does not fit.
TEST_F(ButtonTest, AURLTooLongForItsBufferStaysInTheSetAndAFittingOneIsTaken) {
  ASSERT_NE(MakeButton(), 0);
  CPropertySetHolder tooLong;
  // 1024 characters would need a 1025th place for the terminator, while the 1023 below fit a
  // buffer of 1024.
  tooLong->SetString(Orvic::kPropButtonURL, std::wstring(1024, L'u').c_str());
  Core()->SetProperty(tooLong.Get());
  EXPECT_NE(tooLong->HasString(Orvic::kPropButtonURL), 0);
  CPropertySetHolder fits;
  fits->SetString(Orvic::kPropButtonURL, std::wstring(1023, L'u').c_str());
  Core()->SetProperty(fits.Get());
  EXPECT_EQ(fits->HasString(Orvic::kPropButtonURL), 0);
}

// ---- Images: AutoSizeImage and the image strip, painted for real ----

// A strip of parts side by side, each filled with its colour (0xRRGGBBAA).
RgbaPixels StripPixels(int partWidth, int height, const std::vector<std::uint32_t>& colours) {
  // The picture is as wide as its parts together: four parts of 75 give 300. partWidth must be
  // above 0, because the loop divides by it.
  RgbaPixels strip = FilledPixels(partWidth * static_cast<int>(colours.size()), height, 0);
  for (int x = 0; x < strip.width; ++x) {
    // With parts 75 wide, x = 74 still takes colour 0 and x = 75 begins colour 1.
    const std::uint32_t rgba = colours[static_cast<std::size_t>(x / partWidth)];
    for (int y = 0; y < height; ++y) {
      std::uint8_t* at = strip.At(x, y);
      // Bytes are stored in the order red, green, blue, alpha, so red comes from the top byte:
      // 0x102030FF gives 10, 20, 30 and FF.
      at[0] = static_cast<std::uint8_t>(rgba >> 24);
      at[1] = static_cast<std::uint8_t>(rgba >> 16);
      at[2] = static_cast<std::uint8_t>(rgba >> 8);
      at[3] = static_cast<std::uint8_t>(rgba);
    }
  }
  return strip;
}

// The strip's part colours as the window shows them (0xAARRGGBB).
constexpr std::uint32_t kStripShown[] = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
// The same colours as kStripShown in the same order, with alpha in the last byte and not in the
// first. An entry changed in one list must be changed in the other.
const std::vector<std::uint32_t> kStripColours = {0x102030FFu, 0x405060FFu, 0x708090FFu, 0xA0B0C0FFu};

class ButtonImageTest : public ButtonTest {
 protected:
  void SetUp() override {
    // Chosen before the base set up, which already makes the root and its background.
    UseRealImageModules();
    ButtonTest::SetUp();
  }
  // The picture each visual state shows at the background point.
  std::vector<std::uint32_t> ShownPerState() {
    // The order is normal, hover, pressed, disabled, which the expected lists of the strip tests
    // follow.
    std::vector<std::uint32_t> shown;
    shown.push_back(ShownAt(kBackgroundPoint));
    Send(plat::WM_MOUSEHOVER);
    shown.push_back(ShownAt(kBackgroundPoint));
    Send(plat::WM_LBUTTONDOWN, 0, Point(5, 5));
    shown.push_back(ShownAt(kBackgroundPoint));
    // The button is released and left before it is disabled, so the last picture starts from the
    // normal state and not from a press.
    Send(plat::WM_LBUTTONUP, 0, Point(5, 5));
    Send(plat::WM_MOUSELEAVE);
    Control(m_button)->Enable(0);
    shown.push_back(ShownAt(kBackgroundPoint));
    Control(m_button)->Enable(1);
    return shown;
  }
};

TEST_F(ButtonImageTest, AStripOfFourGivesEveryStateItsQuarter) {
  // Four parts of 75 make a strip 300 wide, so no part has the button's own width of 100. Flat
  // colours make the pixel the same however a part is fitted.
  const std::wstring strip = WritePngFile("strip.png", StripPixels(75, 40, kStripColours));
  // The layout gives the disabled state a colour of its own, so the strip's fourth part has to
  // replace it to be seen.
  ASSERT_NE(MakeButton({{L"BackgroundDisable", L"COLOR:RGB:9,9,9;"}}), 0);
  Button()->SetButtonImage(strip.c_str(), 4);
  EXPECT_EQ(ShownPerState(), (std::vector<std::uint32_t>(std::begin(kStripShown), std::end(kStripShown))));
}

TEST_F(ButtonImageTest, AStripOfTwoGivesTheNormalAndPressedHalvesAndKeepsTheHover) {
  const std::wstring strip = WritePngFile("halves.png", StripPixels(150, 40, {kStripColours[0], kStripColours[2]}));
  ASSERT_NE(MakeButton({{L"BackgroundDisable", L"COLOR:RGB:9,9,9;"}}), 0);
  Button()->SetButtonImage(strip.c_str(), 2);
  // The first half serves the normal state and the second half the pressed one. Hover keeps the
  // layout's green and the disabled state its RGB 9,9,9, which is 0xFF090909.
  EXPECT_EQ(ShownPerState(), (std::vector<std::uint32_t>{kStripShown[0], kHoverColor, kStripShown[2], 0xFF090909u}));
}

TEST_F(ButtonImageTest, AutoSizeImageSizesTheButtonToItsNormalImageInsteadOfTheCaption) {
  const std::wstring image = WritePngFile("normal.png", FilledPixels(64, 24, 0x102030FFu));
  const std::wstring background = L"ONEIMAGE:" + image + L";Stretch";
  // This Background follows MakeButton's red one in the texts and takes its place.
  ASSERT_NE(MakeButton({{L"AutoSize", L"1"}, {L"AutoSizeImage", L"1"}, {L"Background", background.c_str()}}), 0);
  EXPECT_EQ(ShownAt(kBackgroundPoint), kStripShown[0]);
  RECT rect{};
  Control(m_button)->GetRect(&rect, 0);
  // Both sides come from the image, 64 x 24 in place of 100 x 40, whereas sizing to the caption
  // changes the width alone.
  EXPECT_EQ(rect.right - rect.left, 64);
  EXPECT_EQ(rect.bottom - rect.top, 24);
  // Every state image of a later set is drawn in the size-following mode.
  CPropertySetHolder set;
  // The set goes in empty and the core writes the mode into it, so the values read below come from
  // the button and not from the test.
  Core()->SetProperty(set.Get());
  for (std::uint32_t key : {0x20000Bu, 0x20001Bu, 0x20002Bu, 0x20003Bu}) EXPECT_EQ(set->GetInt(key, 0), 4) << std::hex << key;
}
}  // namespace
}  // namespace OrvicTest
