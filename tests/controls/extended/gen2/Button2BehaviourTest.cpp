// The second-generation button's behaviour: defaults, the normal and the unreversed button under
// the mouse, "Checked", the strip cut, the caption and "AutoSizeImage", and the restore-end hook.
#include <algorithm>
#include <string>
#include <vector>

#include "Button2Fixture.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IUIProperty.h"
#include "support/RecordingUIProperty.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Drives the button with mouse messages, property sets and direct calls, then checks the painted
// pixel, the draw state, the events heard and the script calls. Button2Behaviour gives the normal,
// hover and pressed states one colour each, so a single pixel tells which background is shown.
// Button2Strip puts a recorder in place of the property registry and compares the cut of an image
// strip as text, while a test on the plain fixture paints the same cut. The hook tests note the
// library's hooks before the button is made and compare with that list afterwards. Making a button
// gives 0 on failure, so tests check the id before using it.
constexpr std::uint32_t kButton2Red = 0xFFC80000u;
// The byte 0xC8 is 200 and the top byte is full alpha, so this is what "COLOR:RGB:0,200,0;" in
// kButton2ColorStates paints.
constexpr std::uint32_t kButton2Green = 0xFF00C800u;
constexpr std::uint32_t kButton2Blue = 0xFF0000C8u;

// A point of the button in the root (the button spans (20, 10) - (120, 50)).
constexpr int kButton2X = 23;
// Three pixels in from the left and top edges: 23 - 20 and 13 - 10.
constexpr int kButton2Y = 13;

// There is no disabled or checked background here, so tests of a disabled button read the draw
// state instead of a pixel, and the test of the checked background adds its own.
const LayoutProperties kButton2ColorStates = {{L"Background", L"COLOR:RGB:200,0,0;"},
                                                     {L"BackgroundHover", L"COLOR:RGB:0,200,0;"},
                                                     {L"BackgroundPressed", L"COLOR:RGB:0,0,200;"}};

// Keeps the order of the calls, so a comparison covers sequence as well as names.
std::vector<std::string> ScriptNames(const std::vector<RecordedScriptCall>& calls) {
  std::vector<std::string> names;
  for (const auto& call : calls) names.push_back(call.name);
  return names;
}

class Button2Behaviour : public Button2Test {
 protected:
  // A button with the three colour states, "OnSignaled" and "OnClick" bound to scripts and the
  // two event keys listened to.
  int MakeBound(const Properties& more = {}, const wchar_t* name = L"Ok") {
    // A copy, since the shared colour list must stay as it is for the next button; the caller's
    // properties follow the three colours.
    Properties texts = kButton2ColorStates;
    texts.insert(texts.end(), more.begin(), more.end());
    const int id = MakeButton(texts, name);
    // A failed creation returns before Control(id) is used, and the caller's own check then
    // reports it.
    if (id == 0) return 0;
    Control(id)->SetScriptFunction(Orvic::kHandlerOnSignaled, L"Signaled");
    Control(id)->SetScriptFunction(Orvic::kHandlerButtonClick, L"Clicked");
    // Listening starts once the button exists, so events raised while it was being made do not
    // reach these two listeners.
    Listen(id, Orvic::kEventKeySignaled);
    Listen(id, Orvic::kEventKeyButtonClick);
    return id;
  }
  std::vector<std::string> Scripts() { return ScriptNames(DefaultRecordingScriptHost().GetCalls()); }
};

TEST_F(Button2Behaviour, ANewButtonWithoutPropertiesIsAWhiteRectangle) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2White);
  // Two pixels inside the bottom right corner (120, 50); the next point lies one pixel beyond it
  // and shows the root, so the white fills the button and no more.
  EXPECT_EQ(ShownAt(118, 48), kButton2White);
  EXPECT_EQ(ShownAt(121, 51), kButton2RootColor);
  EXPECT_EQ(Button2(id)->GetCaptionElement(), nullptr);
  // The one element is the background; a caption would make it two.
  EXPECT_EQ(Button2(id)->GetElementCount(), 1);
}

TEST_F(Button2Behaviour, OnlyTheExactTypeTextMakesAnUnreversedButton) {
  // 65 characters, a text far longer than the type names, which must be read as a normal button
  // like any other unknown text.
  const std::wstring tooLong(65, L'U');
  const struct {
    const wchar_t* type;
    BOOL unreversed;
  } cases[] = {{L"UnreversedButton", 1}, {L"unreversedbutton", 0}, {L"UNREVERSEDBUTTON", 0},
               {L"ReversedButton", 0},   {tooLong.c_str(), 0}};
  int made = 0;
  for (const auto& c : cases) {
    // Gives each button its own name, Typed1 to Typed5, because they all live in the same test.
    const std::wstring name = L"Typed" + std::to_wstring(++made);
    const int id = MakeButton({{L"ButtonType", c.type}}, name.c_str());
    ASSERT_NE(id, 0);
    EXPECT_EQ(Button2(id)->IsUnreversed(), c.unreversed) << std::wstring(c.type);
  }
  // A later type replaces the earlier one.
  const int id = MakeButton({{L"ButtonType", L"UnreversedButton"}}, L"Retyped");
  CPropertySetHolder set;
  set->SetString(Orvic::kPropButtonType, L"Normal");
  // "Normal" is not the exact unreversed text, so the set turns the type back.
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(Button2(id)->IsUnreversed(), 0);
}

TEST_F(Button2Behaviour, ANullSetChangesNothing) {
  const int id = MakeBound();
  ASSERT_NE(id, 0);
  Control(id)->SetProperty(nullptr);
  // The red of the normal state is still there and no event was heard, so a null set neither
  // repaints nor signals.
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2Red);
  EXPECT_TRUE(m_events.heard.empty());
}

// Follows one press and release: the press takes the capture, shows the pressed state and signals,
// and the release gives the capture back and clicks. The signal therefore comes before the click,
// in the events as well as in the scripts.
TEST_F(Button2Behaviour, ANormalButtonSignalsOnPressAndClicksOnRelease) {
  const int id = MakeBound();
  ASSERT_NE(id, 0);
  Send(id, plat::WM_MOUSEHOVER);
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StateHover);
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2Green);

  Send(id, plat::WM_LBUTTONDOWN, 0, Button2Point(5, 6));
  EXPECT_EQ(m_manager->GetCaptureControl(), id);
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StatePressed);
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2Blue);
  const auto signaled = CallsTo("Signaled");
  ASSERT_EQ(signaled.size(), 1u);
  // One letter for each argument: "o" for the library object and "i" for the control id.
  EXPECT_EQ(signaled[0].signature, "oi");
  ASSERT_EQ(signaled[0].args.size(), 2u);
  EXPECT_EQ(signaled[0].args[0].typeName, "Orvic::IUILib");
  EXPECT_EQ(signaled[0].args[1].integer, id);

  // The manager's hover stays off the button: the release shows the normal state.
  Send(id, plat::WM_LBUTTONUP, 0, Button2Point(-3, 70000));
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StateNormal);
  const auto clicked = CallsTo("Clicked");
  ASSERT_EQ(clicked.size(), 1u);
  // The click handler gets the same two arguments and then x and y.
  EXPECT_EQ(clicked[0].signature, "oiii");
  ASSERT_EQ(clicked[0].args.size(), 4u);
  EXPECT_EQ(clicked[0].args[1].integer, id);
  // x and y are the signed halves of lParam.
  EXPECT_EQ(clicked[0].args[2].integer, -3);
  // 70000 does not fit in 16 bits: 70000 - 65536 leaves 4464, which is positive as a signed half,
  // so the script sees 4464.
  EXPECT_EQ(clicked[0].args[3].integer, static_cast<std::int16_t>(70000 & 0xFFFF));
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeySignaled, Orvic::kEventKeyButtonClick}));
  EXPECT_EQ(Scripts(), (std::vector<std::string>{"Signaled", "Clicked"}));
}

TEST_F(Button2Behaviour, TheClickCarriesItsPointInTheSet) {
  const int id = MakeBound();
  ASSERT_NE(id, 0);
  int x = 0;
  int y = 0;
  m_events.onEvent = [&](int, std::uint32_t key, IPropertySet* set) {
    // The press raises a signal event first; only the click event is read for a point.
    if (key != Orvic::kEventKeyButtonClick) return;
    x = set->GetInt(Orvic::kSetKeyClickX, 0);
    y = set->GetInt(Orvic::kSetKeyClickY, 0);
  };
  Send(id, plat::WM_LBUTTONDOWN, 0, Button2Point(5, 6));
  Send(id, plat::WM_LBUTTONUP, 0, Button2Point(12, 9));
  // The press was at (5, 6) and the release at (12, 9), so these values show that the click
  // carries the point of the release.
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 9);
}

TEST_F(Button2Behaviour, AReleaseWhileHoveredShowsTheHoverState) {
  const int id = MakeBound();
  ASSERT_NE(id, 0);
  // Hover is set on the manager directly. Without it the same press and release end in the normal
  // state, because the release asks which control is hovered.
  m_manager->SetHoverControlID(id);
  Send(id, plat::WM_LBUTTONDOWN, 0, Button2Point(5, 5));
  Send(id, plat::WM_LBUTTONUP, 0, Button2Point(5, 5));
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StateHover);
}

TEST_F(Button2Behaviour, CheckedChangesNothingOnANormalButton) {
  const int id = MakeBound();
  ASSERT_NE(id, 0);
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropChecked, 1);
  // "Checked" belongs to the unreversed type. On a normal button the state, the events and the
  // pixel all stay as they were.
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StateNormal);
  EXPECT_TRUE(m_events.heard.empty());
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2Red);
}

// Press, release and press again give one signal and no click. Once latched, hover and leave
// messages no longer change the pressed state either.
TEST_F(Button2Behaviour, AnUnreversedButtonLatchesOnItsFirstPress) {
  const int id = MakeBound({{L"ButtonType", L"UnreversedButton"}});
  ASSERT_NE(id, 0);
  // Sent before the first press, so it sets the hand; the same message after the latch sets the
  // normal cursor, and both answer 1.
  EXPECT_EQ(Send(id, plat::WM_SETCURSOR), 1);
  Send(id, plat::WM_LBUTTONDOWN, 0, Button2Point(5, 5));
  Send(id, plat::WM_LBUTTONUP, 0, Button2Point(5, 5));
  Send(id, plat::WM_LBUTTONDOWN, 0, Button2Point(5, 5));
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeySignaled}));
  EXPECT_TRUE(CallsTo("Clicked").empty());
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StatePressed);
  Send(id, plat::WM_MOUSEHOVER);
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StatePressed);
  Send(id, plat::WM_MOUSELEAVE);
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StatePressed);
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2Blue);
  // The cursor over a latched button is the normal one; over a free one the hand.
  EXPECT_EQ(Send(id, plat::WM_SETCURSOR), 1);
  EXPECT_EQ(m_cursors.standard, (std::vector<int>{Orvic::kButton2CursorHand, Orvic::kButton2CursorNormal}));
}

// Unchecking signals once and then picks the state from the button's situation: disabled, hovered
// or neither. Each case starts from a new button that is already checked and therefore pressed.
TEST_F(Button2Behaviour, CheckedFalseSignalsAndShowsTheFreeState) {
  struct Case {
    const char* what;
    bool disable;
    bool hover;
    int state;
  };
  const Case cases[] = {{"plain", false, false, Orvic::kButton2StateNormal},
                        {"hovered", false, true, Orvic::kButton2StateHover},
                        {"disabled", true, false, Orvic::kButton2StateDisabled}};
  int made = 0;
  for (const Case& c : cases) {
    m_events.heard.clear();
    const std::wstring name = L"Checked" + std::to_wstring(++made);
    const int id = MakeBound({{L"ButtonType", L"UnreversedButton"}, {L"Checked", L"1"}}, name.c_str());
    ASSERT_NE(id, 0);
    EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StatePressed) << c.what;
    EXPECT_EQ(Button2(id)->IsChecked(), 1) << c.what;
    if (c.disable) Control(id)->Enable(0);
    // Also clears the hover of the case before; otherwise the disabled case would run with the
    // hovered button still noted in the manager.
    m_manager->SetHoverControlID(c.hover ? id : 0);
    // Drops what creation, disabling and hovering may have raised, so the one signal expected
    // below comes from unchecking.
    m_events.heard.clear();
    CPropertySetHolder set;
    set->SetInt(Orvic::kPropChecked, 0);
    Control(id)->SetProperty(set.Get());
    EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeySignaled})) << c.what;
    EXPECT_EQ(Button2(id)->GetDrawState(), c.state) << c.what;
    EXPECT_EQ(Button2(id)->IsChecked(), 0) << c.what;
  }
  m_manager->SetHoverControlID(0);
}

TEST_F(Button2Behaviour, ACheckedButtonShowsItsPressedBackgroundNotTheCheckedOne) {
  const int id = MakeBound({{L"ButtonType", L"UnreversedButton"},
                            {L"BackgroundChecked", L"COLOR:RGB:200,200,0;"},
                            {L"Checked", L"1"}});
  ASSERT_NE(id, 0);
  // The checked background would be 200,200,0; the blue shows that being checked is drawn as
  // pressed.
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2Blue);
}

TEST_F(Button2Behaviour, EnablingShowsDisabledHoverPressedOrNormal) {
  const int id = MakeBound({{L"ButtonType", L"UnreversedButton"}});
  ASSERT_NE(id, 0);
  Control(id)->Enable(0);
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StateDisabled);
  Control(id)->Enable(1);
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StateNormal);
  // The press latches the button. Disabling covers that state but does not clear it, so enabling
  // brings back the pressed state and not the normal one.
  Send(id, plat::WM_LBUTTONDOWN, 0, Button2Point(5, 5));
  Control(id)->Enable(0);
  Control(id)->Enable(1);
  EXPECT_EQ(Button2(id)->GetDrawState(), Orvic::kButton2StatePressed);
}

// ---------------------------------------------------------------------------------------
// Strip backgrounds
// ---------------------------------------------------------------------------------------

class Button2Strip : public Button2Test {
 protected:
  // The button is made before the recorder goes in, so creation still uses the fixture's registry
  // and its calls do not appear in the recorder. A failed check here also keeps the test body from
  // running.
  void SetUp() override {
    Button2Test::SetUp();
    m_button = MakeButton();
    ASSERT_NE(m_button, 0);
    m_registryDouble = &m_recorder;
  }
  std::vector<std::string> Sets() const {
    std::vector<std::string> sets;
    for (const std::string& call : m_recorder.Calls()) {
      // rfind with position 0 tests the start of the text only, so "SelectClass(...)" and
      // "ClearSelection" are left out and the property writes remain in order.
      if (call.rfind("Set(", 0) == 0) sets.push_back(call);
    }
    return sets;
  }
  int m_button = 0;
  RecordingUIProperty m_recorder;
};

TEST_F(Button2Strip, ThePartsGoToTheStateBackgroundsInOrder) {
  // The parts are 33 + 34 + 34 = 101 pixels wide, a width that neither 2, 3 nor 4 divides, so the
  // rounding of the cut shows. These colours have their alpha in the last byte, unlike
  // kButton2Red, which has it first.
  const std::wstring wide = WriteStrip("strip.png", 20, {{33, 0xC80000FFu}, {34, 0x00C800FFu}, {34, 0x0000C8FFu}});
  // Narrows the path one character at a time, which keeps an ASCII path unchanged for the expected
  // texts.
  const std::string path(wide.begin(), wide.end());
  struct Case {
    int count;
    std::vector<std::string> sets;
  };
  // Edge i lies at 101 * i / count, rounded down. For 3 parts that gives 33, 67 and 101, so the
  // second part is 34 wide; for 4 it gives 25, 50, 75 and 101. Two parts go to normal and pressed
  // and skip hover. Counts of 1 and 5 write nothing.
  const Case cases[] = {
      {3,
       {"Set(Background=ONEIMAGE:" + path + "?0,0,33,20;Tile)", "Set(BackgroundHover=ONEIMAGE:" + path + "?33,0,67,20;Tile)",
        "Set(BackgroundPressed=ONEIMAGE:" + path + "?67,0,101,20;Tile)"}},
      {2, {"Set(Background=ONEIMAGE:" + path + "?0,0,50,20;Tile)", "Set(BackgroundPressed=ONEIMAGE:" + path + "?50,0,101,20;Tile)"}},
      {4,
       {"Set(Background=ONEIMAGE:" + path + "?0,0,25,20;Tile)", "Set(BackgroundHover=ONEIMAGE:" + path + "?25,0,50,20;Tile)",
        "Set(BackgroundPressed=ONEIMAGE:" + path + "?50,0,75,20;Tile)",
        "Set(BackgroundDisable=ONEIMAGE:" + path + "?75,0,101,20;Tile)"}},
      {5, {}},
      {1, {}},
  };
  for (const Case& c : cases) {
    m_recorder.ClearCalls();
    Button2(m_button)->SetButtonImage(wide.c_str(), c.count);
    EXPECT_EQ(Sets(), c.sets) << c.count;
    // Where properties are written, the class is selected first and the selection is cleared last,
    // so the writes fall between the two. The check for an empty list comes first because front()
    // and back() need an entry.
    if (!c.sets.empty() && !m_recorder.Calls().empty()) {
      EXPECT_EQ(m_recorder.Calls().front(), "SelectClass(" + std::to_string(Orvic::kButton2CtrlId) + ")");
      EXPECT_EQ(m_recorder.Calls().back(), "ClearSelection");
    }
  }
}

TEST_F(Button2Strip, AnImageThatDoesNotLoadDoesNothing) {
  Button2(m_button)->SetButtonImage(L"/no/such/strip.png", 3);
  Button2(m_button)->SetButtonImage(nullptr, 3);
  // Neither the missing file nor the null name gets as far as selecting the class, so the registry
  // keeps its state.
  EXPECT_TRUE(m_recorder.Calls().empty());
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2White);
}

// Runs on the plain fixture and not on Button2Strip, so the cut goes to the fixture's registry and
// reaches the paint. The same three-part strip must then show red, green and blue in the normal,
// hover and pressed states.
TEST_F(Button2Test, AStripCutByTheButtonPaintsEachState) {
  const std::wstring wide = WriteStrip("paint.png", 20, {{33, 0xC80000FFu}, {34, 0x00C800FFu}, {34, 0x0000C8FFu}});
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  Button2(id)->SetButtonImage(wide.c_str(), 3);
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2Red);
  Send(id, plat::WM_MOUSEHOVER);
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2Green);
  Send(id, plat::WM_LBUTTONDOWN, 0, Button2Point(1, 1));
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2Blue);
}

// ---------------------------------------------------------------------------------------
// The caption and the size
// ---------------------------------------------------------------------------------------

TEST_F(Button2Test, AnyCaptionPropertyCreatesTheCaption) {
  const struct {
    const wchar_t* name;
    const wchar_t* text;
  } cases[] = {{L"Caption", L"OK"},
               {L"TextFont", kTestFontText},
               {L"TextFontHover", kTestFontText},
               {L"TextFontPressed", kTestFontText},
               {L"TextFontDisable", kTestFontText},
               {L"TextColor", L"RGB:1,2,3"},
               {L"TextColorHover", L"RGB:1,2,3"},
               {L"TextColorPressed", L"RGB:1,2,3"},
               {L"TextColorDisable", L"RGB:1,2,3"}};
  int made = 0;
  for (const auto& c : cases) {
    const std::wstring name = L"Captioned" + std::to_wstring(++made);
    const int id = MakeButton({{c.name, c.text}}, name.c_str());
    ASSERT_NE(id, 0);
    EXPECT_NE(Button2(id)->GetCaptionElement(), nullptr) << std::wstring(c.name);
    // The background and the caption.
    EXPECT_EQ(Button2(id)->GetElementCount(), 2) << std::wstring(c.name);
  }
  // A property outside the caption group must not create the element, and GetCaption then answers
  // null rather than an empty text.
  const int plain = MakeButton({{L"VertInterval", L"3"}}, L"Plain");
  EXPECT_EQ(Button2(plain)->GetCaptionElement(), nullptr);
  EXPECT_EQ(Button2(plain)->GetCaption(), nullptr);
}

TEST_F(Button2Test, TheCaptionIsCentredAndOverlapsWhenLarger) {
  const int id = MakeButton({{L"Caption", L"OK"}, {L"TextFont", kTestFontText}, {L"TextColor", L"RGB:0,0,0"}});
  ASSERT_NE(id, 0);
  ITextElementComponent* caption = Button2(id)->GetCaptionElement();
  ASSERT_NE(caption, nullptr);
  EXPECT_STREQ(Button2(id)->GetCaption(), L"OK");
  const POINT offset = Button2(id)->GetCaptionOffset();
  // The button is 100 by 40, so half of the space left over goes on each side.
  EXPECT_EQ(offset.x, (100 - caption->GetWidth()) / 2);
  EXPECT_EQ(offset.y, (40 - caption->GetHeight()) / 2);
  // A button lower than its caption: a negative offset, truncated toward zero.
  RECT low{20, 10, 120, 15};
  Control(id)->SetRect(&low);
  // The button is now 5 high. The offset is below zero only from a caption height of 7 on, because
  // (5 - 6) / 2 truncates to 0.
  ASSERT_GT(caption->GetHeight(), 5);
  // With a caption 20 high this is (5 - 20) / 2 = -7; rounding down would give -8.
  EXPECT_EQ(Button2(id)->GetCaptionOffset().y, (5 - caption->GetHeight()) / 2);
  EXPECT_LT(Button2(id)->GetCaptionOffset().y, 0);
  Button2(id)->SetCaption(L"Cancel");
  EXPECT_STREQ(Button2(id)->GetCaption(), L"Cancel");
}

TEST_F(Button2Test, ACaptionThatCannotBeMadeLeavesTheButtonWithoutOne) {
  // The factory hands out an object of another kind for the caption element: it goes back.
  RecordingUIProperty wrongKind;
  m_registryDouble = nullptr;
  // A copy of the fixture's route, which the wrapper below calls for other ids and which is put
  // back afterwards.
  const auto route = m_extraRoute;
  m_extraRoute = [&](std::uint32_t id) -> IComponent* {
    // Only the request for the caption element gets the wrong object; the rest of the button is
    // made as usual, so the outcome depends on that one failure.
    return id == kStateTextElementId ? static_cast<IComponent*>(&wrongKind) : route(id);
  };
  const int id = MakeButton({{L"Caption", L"OK"}, {L"TextFont", kTestFontText}});
  ASSERT_NE(id, 0);
  // The wrapper refers to wrongKind and route, which are locals, so it must not stay in the
  // fixture after they are gone.
  m_extraRoute = route;
  EXPECT_EQ(Button2(id)->GetCaptionElement(), nullptr);
  EXPECT_EQ(Button2(id)->GetCaption(), nullptr);
  EXPECT_EQ(Button2(id)->GetElementCount(), 1);
  // Without a caption the offset is 0 rather than a centred value.
  EXPECT_EQ(Button2(id)->GetCaptionOffset().x, 0);
  EXPECT_EQ(ShownAt(kButton2X, kButton2Y), kButton2White);
}

TEST_F(Button2Test, SetCaptionCreatesTheCaptionOnAPlainButton) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  // Even a null text creates the element, and a later text goes into that same caption.
  Button2(id)->SetCaption(nullptr);
  ASSERT_NE(Button2(id)->GetCaptionElement(), nullptr);
  Button2(id)->SetCaption(L"Go");
  EXPECT_STREQ(Button2(id)->GetCaption(), L"Go");
  // The caption is added after the background, so it is the last of the elements.
  EXPECT_EQ(Button2(id)->GetLastElement(), static_cast<IVisualElement*>(Button2(id)->GetCaptionElement()));
}

// The position comes from the requested rectangle and the size from the image. The request
// 5,6,205,106 with an image of 30 by 12 ends as 5,6,35,18.
TEST_F(Button2Test, AutoSizeImageTakesTheImageSizeForAnyRectangle) {
  const std::wstring wide = WriteStrip("auto.png", 12, {{30, 0xC80000FFu}});
  const std::wstring background = L"ONEIMAGE:" + wide + L";Tile";
  const int id = MakeButton({{L"Background", background.c_str()}, {L"AutoSizeImage", L"1"}});
  ASSERT_NE(id, 0);
  RECT rect{};
  Control(id)->GetRect(&rect, 0);
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.right - rect.left, 30);
  EXPECT_EQ(rect.bottom - rect.top, 12);
  RECT asked{5, 6, 205, 106};
  Control(id)->SetRect(&asked);
  Control(id)->GetRect(&rect, 0);
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.top, 6);
  EXPECT_EQ(rect.right, 35);
  EXPECT_EQ(rect.bottom, 18);
  // The four state backgrounds draw in the AutoSize mode.
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropAutoSizeImage, 1);
  Control(id)->SetProperty(set.Get());
  // The button writes the draw modes into the very set it was given, so they can be read back from
  // it. The checked background is not among the four and its key stays absent.
  for (std::uint32_t base : {kImageStateNormalBase, kImageStateHoverBase, kImageStatePressedBase, kImageStateDisabledBase})
    EXPECT_EQ(set->GetInt(base | kImageDrawModeOffset, 0), kDrawModeAutoSize) << base;
  EXPECT_EQ(set->HasInt(kImageStateCheckedBase | kImageDrawModeOffset), 0);
}

TEST_F(Button2Test, TransparencyNeedsAShownBackgroundAndAPointInside) {
  const int id = MakeButton({{L"Background", L"COLOR:RGB:200,0,0;"}});
  ASSERT_NE(id, 0);
  Orvic::CTButton2Ctrl* button = Button2(id);
  // The answer for an inner point is not fixed in the test but compared with what the background
  // element itself says for that point.
  const BOOL inside = button->IsTransparentAt(5, 5, 0);
  EXPECT_EQ(button->IsTransparentAt(-1, 5, 0), 0);
  // The button is 100 by 40, so x runs from 0 to 99 and y from 0 to 39; 100 and 40 are the first
  // values outside.
  EXPECT_EQ(button->IsTransparentAt(100, 5, 0), 0);
  EXPECT_EQ(button->IsTransparentAt(5, 40, 0), 0);
  EXPECT_EQ(inside, button->GetBackgroundElement()->IsTransparentAt(5, 5));
  Control(id)->Show(0);
  // The same inner point as before, so only the hidden state can account for the 0.
  EXPECT_EQ(button->IsTransparentAt(5, 5, 0), 0);
}

// ---------------------------------------------------------------------------------------
// The restore-end hook
// ---------------------------------------------------------------------------------------

TEST_F(Button2Test, OnlyTheOwnLayoutsRestoreEndTakesTheLibraryHookOut) {
  // The fixture may have hooks of its own under -1, so the test compares with this list rather
  // than with an empty one.
  const auto before = m_library.HooksFor(-1);
  const int id = MakeButton({{L"ButtonType", L"UnreversedButton"}, {L"Checked", L"1"}});
  ASSERT_NE(id, 0);
  ASSERT_EQ(Button2(id)->IsLibraryHookRegistered(), 1);
  ASSERT_EQ(m_library.HooksFor(-1).size(), before.size() + 1);
  Listen(id, Orvic::kEventKeySignaled);
  CPropertySetHolder other;
  other->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyRestoreEnd));
  // A root that differs from the button's own: the notice must neither signal nor take the hook
  // out.
  other->SetInt(Orvic::kSetKeyRestoredRoot, m_root + 1000);
  m_library.DispatchLibraryEvent(other.Get());
  EXPECT_TRUE(m_events.heard.empty());
  EXPECT_EQ(Button2(id)->IsLibraryHookRegistered(), 1);
  CPropertySetHolder own;
  own->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyRestoreEnd));
  own->SetInt(Orvic::kSetKeyRestoredRoot, Control(id)->GetTopLevelId());
  m_library.DispatchLibraryEvent(own.Get());
  // The button was made checked, and its own layout's restore-end raises the signal for that,
  // once, before or as the hook leaves.
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeySignaled}));
  EXPECT_EQ(Button2(id)->IsLibraryHookRegistered(), 0);
  EXPECT_EQ(m_library.HooksFor(-1), before);
}

TEST_F(Button2Test, ReleaseAlwaysTakesTheLibraryHookOut) {
  const auto before = m_library.HooksFor(-1);
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  ASSERT_EQ(m_library.HooksFor(-1).size(), before.size() + 1);
  m_manager->RemoveControl(id);
  // The control is already gone, so its id is taken off the fixture's list of made buttons too.
  m_made.erase(std::remove(m_made.begin(), m_made.end(), id), m_made.end());
  // No restore-end was sent here, so the removal of the control alone took the hook out.
  EXPECT_EQ(m_library.HooksFor(-1), before);
}

}  // namespace
}  // namespace OrvicTest
