// The menu as a pop-up: hovering rows opens and closes the sub-menus items name after the hover
// delay (on the virtual clock), clicks and Enter report items and close the chain, the keys
// move the highlight, the focus rule, showing and hiding, where TrackPopup and the sub-menus
// place a menu (the windowed twin on the screen), the point test, item tips, and a chain of
// menus driven end to end through the window's mouse input.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/menu/CTMenuCore.h"
#include "controls/basic/menu/MenuItem.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IEdit.h"
#include "orvic/IMenu.h"
#include "orvic/IPointContainer.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/DeferredRelease.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "scene/state_images/CStateImage.h"
#include "support/DebugCapture.h"
#include "support/RectCompare.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingTooltip.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using Orvic::CTMenuCore;
using Orvic::MenuItem;

// A one-line caption in the test face is this high, so every text row is.
constexpr int kPopupRowHeight = 25;
// The middle of row n of a menu without margins.
constexpr int RowMiddle(int row) { return row * kPopupRowHeight + kPopupRowHeight / 2; }
// The colours the end-to-end menus show (0xAARRGGBB as the layered window shows them).
constexpr std::uint32_t kPopupRootColor = 0xFF4040FFu;
// The value is what RGB:200,0,0 gives as opaque pixels: 200 is 0xC8, so red is C8 and green and
// blue are 00.
constexpr std::uint32_t kPopupItemColor = 0xFFC80000u;
// Here RGB:0,200,200 becomes 00C8C8 under the same FF alpha; rows with and without a sub-menu
// share this hover colour in the end-to-end test.
constexpr std::uint32_t kPopupHoverColor = 0xFF00C8C8u;

// Hears the menu's item events with the index the bag carries.
class MenuEventLog final : public IControlEventListener {
 public:
  // The event key is kept twice, once from the argument and once from the bag, so a test comparing
  // whole entries notices when the two disagree.
  void OnEvent(int controlId, std::uint32_t eventKey, IPropertySet* set) override {
    heard.push_back({controlId, eventKey, set->GetInt(Orvic::kSetKeyEventKey, -1),
                     set->GetInt(Orvic::kSetKeyMenuItemIndex, -1)});
  }
  // The defaulted comparison covers all four fields, so one EXPECT_EQ on the list checks sender,
  // key, bag content, index, order and number of events together.
  struct Heard {
    int control;
    std::uint32_t key;
    int bagKey;
    int index;
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;
};

// Tests build their menus under one 300 x 200 page and observe them three ways: through the core's
// state, through events collected in m_events, and through calls recorded by the script host. The
// page size matters, because many expected edges are computed from it.
class MenuPopupTest : public ControlLayoutTest {
 protected:
  // The base set-up has to run first, since the root page is made through its manager. The records
  // are cleared last, so script calls made while the page is created never show up in a test's
  // expectations.
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_library.SetControlManager(&m_manager);
    m_root = MakeRoot({{L"Background", L"COLOR:RGB:64,64,255;"}, {L"Width", L"300"}, {L"Height", L"200"}});
    ASSERT_NE(m_root, 0);
    DefaultRecordingScriptHost().ClearRecords();
  }
  // The tip is a member of this fixture but is registered with the manager, so it is taken out
  // while the manager still exists; its id stays 0 in tests that never add it. The user value goes
  // back to 0 because a set value keeps clicked menus open.
  void TearDown() override {
    if (m_tip.id != 0) m_manager->RemoveControl(m_tip.id);
    m_manager->SetDefaultToolTip(nullptr);
    m_library.SetUserData(0);
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }
  // A menu of the test face under the root; the creation message follows as the library sends
  // it. Its script handlers are "<name>Click" and "<name>BeforeSub".
  int MakeMenu(const wchar_t* name, const wchar_t* itemSet, const Properties& more = {}, IControl* parent = nullptr) {
    // The Height of 20 does not survive the items: a menu ends up 25 high per row, so two rows
    // give 50 and nine give 225. The width of 100 stays and is used in the expected edges.
    Properties texts = {{L"XOffset", L"10"},
                        {L"YOffset", L"5"},
                        {L"Width", L"100"},
                        {L"Height", L"20"},
                        {L"ItemTextFontNormal", kTestFontText},
                        {L"ItemTextFontHover", kTestFontText},
                        {L"ItemTextFontDisable", kTestFontText},
                        {L"ItemSet", itemSet}};
    // A caller's values come after the defaults and win over them. For example, a menu given
    // XOffset 40 has both 10 and 40 in its list and stands at 40.
    texts.insert(texts.end(), more.begin(), more.end());
    // A null parent means the root page here, so a menu that really has no parent must be made
    // with CreateControl directly.
    const int id = CreateControl(kMenuCtrlId, name, parent != nullptr ? parent : Control(m_root), texts);
    if (id == 0) return 0;
    // Handlers and listeners are attached only after this message, so whatever creation fires is
    // not recorded as an event of the test.
    m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, nullptr, id);
    const std::wstring base(name);
    Control(id)->SetScriptFunction(kHandlerMenuClickItem, (base + L"Click").c_str());
    Control(id)->SetScriptFunction(kHandlerMenuBeforeShowSubMenu, (base + L"BeforeSub").c_str());
    // The same listener hears both events of every menu made here, so entries of a whole chain
    // land in one list in the order they happen and are told apart by control id.
    Core(id)->AddEventListener(kEventKeyMenuClickItem, &m_events);
    Core(id)->AddEventListener(kEventKeyMenuBeforeShowSubMenu, &m_events);
    return id;
  }
  // "Main" (rows A, B, Sub, C; row 2 names "Sub") and the hidden "Sub" (rows X, Y).
  void MakeChain(const Properties& mainMore = {}, const Properties& subMore = {}) {
    // An ASSERT in a helper only leaves the helper itself, so callers wrap this one, OpenSub and
    // PopUpAndPointAtTheOpener in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    m_main = MakeMenu(L"Main", L"Str:A;Str:B;Str:Sub;Str:C", mainMore);
    // Sub starts hidden with offsets of 0, so a position found on it later comes from placement
    // beside its opener row and not from its own layout.
    Properties sub = {{L"Visible", L"false"}, {L"XOffset", L"0"}, {L"YOffset", L"0"}};
    sub.insert(sub.end(), subMore.begin(), subMore.end());
    m_sub = MakeMenu(L"Sub", L"Str:X;Str:Y", sub);
    ASSERT_NE(m_main, 0);
    ASSERT_NE(m_sub, 0);
    // The link is a name, not an id or a pointer, which lets tests point a row at a menu that does
    // not exist, at the menu itself or back at its opener.
    Menu(m_main)->GetItem(2)->SetSubMenu(L"Sub");
    m_events.heard.clear();
  }
  // Hovers Main's row 2 and lets the open timer fire: "Sub" is open.
  void OpenSub() {
    // The row middle is 2 * 25 + 12 = 62. This move already places Sub and fires the before-show
    // event; the wait below only makes Sub visible.
    Move(m_main, RowMiddle(2));
    Wait(kMenuDefaultHoverDelay);
    ASSERT_EQ(Control(m_sub)->IsVisible(), 1);
    // The before-show event and its script call belong to the opening, so they are dropped here
    // and a test sees only what it causes afterwards.
    m_events.heard.clear();
    DefaultRecordingScriptHost().ClearRecords();
  }
  // Pops "Main" up near the root's top left and rests the mouse on its row 2 through the
  // window's input until "Sub" opens.
  void PopUpAndPointAtTheOpener() {
    // Main is created visible, so it is hidden first; otherwise the visibility check after
    // TrackPopup would pass even if TrackPopup showed nothing.
    Control(m_main)->Show(0);
    const RECT root = RectOf(m_root, 1);
    Menu(m_main)->TrackPopup(root.left + 20, root.top + 10, 0);
    ASSERT_EQ(Control(m_main)->IsVisible(), 1);
    const RECT main = RectOf(m_main, 1);
    // The driver takes screen coordinates, unlike Move, which sends control-relative ones straight
    // to the manager. That is why Main's screen rectangle is read after the pop-up has placed it.
    m_driver.mouse_move(main.left + 30, main.top + RowMiddle(2));
    m_driver.pump_until_idle();
    Wait(kMenuDefaultHoverDelay);
    ASSERT_EQ(Control(m_sub)->IsVisible(), 1);
  }
  // Core reaches past the control to the implementation, while Menu below calls the control's own
  // interface. For a windowed menu these are not the same: radio group calls made through Menu
  // leave the core's entries untouched.
  CTMenuCore* Core(int id) { return CoreOf<CTMenuCore>(id); }
  IMenu* Menu(int id) { return dynamic_cast<IMenu*>(Control(id)); }
  MenuItem* Row(int id, int row) { return Core(id)->ShownItem(static_cast<std::size_t>(row)); }
  // Without the screen flag the rectangle of a menu on the page is in page coordinates, so a menu
  // tracked to the page's corner plus 20, 30 reads 20, 30. Pass 1 wherever the result feeds the
  // driver or TrackPopup.
  RECT RectOf(int id, BOOL screen = 0) {
    RECT rect{};
    Control(id)->GetRect(&rect, screen);
    return rect;
  }
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, id);
  }
  // Messages sent this way skip the window and its hit testing, so a test can aim at any y, even
  // one outside the menu. MAKELPARAM keeps only the low 16 bits of each coordinate.
  void Move(int id, int y, int x = 30) { Send(id, plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(x, y)); }
  // Only the button-down is sent. Tests that expect a report or a closed chain after this call
  // therefore show that the menu acts on the press and not on the release.
  void Press(int id, int y, int x = 30) { Send(id, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(x, y)); }
  void Key(int id, UINT key) { Send(id, plat::WM_KEYDOWN, key); }
  // Runs the virtual clock: due timers fire.
  void Wait(DWORD ms) { m_driver.run_for(ms, 10); }
  // The result is -1 when the background is missing or is no state image, which matches none of
  // the expected states and so fails the comparison instead of crashing.
  static int StateOf(MenuItem* item) {
    auto* image = dynamic_cast<CStateImage*>(item->BackgroundElement());
    return image != nullptr ? image->GetState() : -1;
  }
  // The script calls so far as "function(index)", with the menu id checked.
  std::vector<std::string> ScriptCalls() {
    // The index is taken only from calls with signature "oii" and three arguments. A call of
    // another shape comes out as "name()", so it still counts and breaks an expectation that names
    // an index.
    std::vector<std::string> calls;
    for (const RecordedScriptCall& call : DefaultRecordingScriptHost().GetCalls()) {
      std::string line = call.name + "(";
      if (call.signature == "oii" && call.args.size() == 3) line += std::to_string(call.args[2].integer);
      calls.push_back(line + ")");
    }
    return calls;
  }

  RecordingTooltip m_tip;
  // The menus hold a pointer to this listener, so it is a member that lives as long as the fixture
  // and not a local of the helper that registers it.
  MenuEventLog m_events;
  int m_root = 0;
  int m_main = 0;
  int m_sub = 0;
};

// ---------------------------------------------------------------------------------------
// Hover and the timers
// ---------------------------------------------------------------------------------------

TEST_F(MenuPopupTest, HoveringARowThatNamesASubMenuPlacesItBesideTheRowAndOpensItAfterTheDelay) {
  // The channel reads its masks when the menu is made.
  Orvic::FindLoadedFactory()->SetTraceMasks(kMenuCtrlId, Orvic::TraceContext::kTraceBit, 0);
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  // Capture starts after the chain is made, so trace lines written during creation stay out of it.
  DebugCapture debug;
  Move(m_main, RowMiddle(2));
  EXPECT_EQ(StateOf(Row(m_main, 2)), kMenuItemStateHover);
  EXPECT_EQ(Core(m_main)->GetKeyboardIndex(), 2);
  // The event comes with the hover, not with the opening: no time has passed yet and Sub is still
  // hidden.
  EXPECT_EQ(m_events.heard,
            (std::vector<MenuEventLog::Heard>{{m_main, kEventKeyMenuBeforeShowSubMenu, 0x300E02, 2}}));
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("MainBeforeSub");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oii");
  EXPECT_EQ(calls[0].args[0].typeName, "Orvic::IUILib");
  EXPECT_EQ(calls[0].args[1].integer, m_main);
  EXPECT_EQ(calls[0].args[2].integer, 2);
  // Right and down: the left edge at the menu's right minus the overlap, the top at the row's.
  const RECT main = RectOf(m_main);
  // With Main at 10, 5 and 100 wide, Sub's left edge is 110 - 8 = 102 and its top is 5 + 50 = 55.
  // The rectangle is already final while Sub is hidden, since placement happens when the hover
  // starts.
  const RECT sub = RectOf(m_sub);
  EXPECT_EQ(sub.left, main.right - 8);
  EXPECT_EQ(sub.top, main.top + 2 * kPopupRowHeight);
  EXPECT_EQ(sub.right - sub.left, 100);

  // One 10 ms step short of the delay Sub must still be hidden, and the next step must open it.
  // Together the two checks pin the delay from both sides.
  Wait(kMenuDefaultHoverDelay - 10);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
  Wait(10);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 1);
  // The link is recorded at both ends and the opener row is remembered in Sub; closing the chain
  // later has to clear these again.
  EXPECT_EQ(Core(m_main)->GetOpenSubMenu(), m_sub);
  EXPECT_EQ(Core(m_sub)->GetParentMenu(), m_main);
  EXPECT_EQ(Core(m_sub)->GetOpenerItem(), Row(m_main, 2));
  EXPECT_EQ(m_manager->GetFocusControl() == m_sub, false) << "a sub-menu does not take the focus";
  Orvic::FindLoadedFactory()->SetTraceMasks(kMenuCtrlId, 0, 0);
  // The text stops before the timer id, which the test does not know. The end of the line is
  // checked separately for Sub's id, the timer's parameter.
  const std::wstring line = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M1053][Trace]CTMenuCore dwTimerID = ";
  std::vector<std::wstring> timerLines;
  for (const std::wstring& text : debug.lines())
    if (text.starts_with(line)) timerLines.push_back(text);
  // Exactly one timer line shows that the open timer fired once and that no close timer ran when
  // nothing else was open.
  ASSERT_EQ(timerLines.size(), 1u);
  EXPECT_TRUE(timerLines[0].ends_with(L", dwParam=" + std::to_wstring(m_sub) + L"\n")) << timerLines[0];
}

TEST_F(MenuPopupTest, MovingOnToARowWithoutSubMenuWithinTheDelayOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  Move(m_main, RowMiddle(2));
  // The pointer leaves row 2 while its open timer is still pending, so the next move has to cancel
  // that timer rather than close anything.
  Wait(200);
  Move(m_main, RowMiddle(3));
  EXPECT_EQ(StateOf(Row(m_main, 2)), kMenuItemStateNormal);
  EXPECT_EQ(StateOf(Row(m_main, 3)), kMenuItemStateHover);
  EXPECT_EQ(Core(m_main)->GetPendingOpen(), 0);
  EXPECT_EQ(Core(m_main)->GetPendingClose(), 0) << "nothing was open";
  // The long wait gives a timer that was wrongly left alive ample time to fire and show Sub.
  Wait(1000);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
  EXPECT_EQ(m_events.heard.size(), 1u) << "row 3 names no sub-menu: no event";
}

// Each case describes one path of the pointer after it has left the rows, and whether Sub outlives
// the close timer.
struct MenuCloseCase {
  const char* name;
  // After the pointer leaves the rows: where it goes next (0: nowhere, 1: the opener row, 2:
  // Sub's row 0).
  int then;
  bool subStaysOpen;
};

// Deriving from both classes lets each parameter case use the menu helpers with a fresh page of
// its own.
class MenuCloseTest : public MenuPopupTest, public testing::WithParamInterface<MenuCloseCase> {};

TEST_P(MenuCloseTest, LeavingTheRowsClosesTheSubMenuUnlessThePointerReachesIt) {
  const MenuCloseCase& row = GetParam();
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  ASSERT_NO_FATAL_FAILURE(OpenSub());
  // Main's four rows end at 100, so y 120 is below all of them. That starts the close timer for
  // Sub but leaves the opener highlighted.
  Move(m_main, 4 * kPopupRowHeight + 20);
  EXPECT_EQ(Core(m_main)->GetPendingClose(), m_sub);
  EXPECT_EQ(StateOf(Row(m_main, 2)), kMenuItemStateHover) << "no row: the hot item stays";
  // The close timer is still running at this point, so the next move can either rescue Sub or fail
  // to.
  Wait(100);
  // Going back to the opener row does not save Sub: the case expects it closed once the delay has
  // passed.
  if (row.then == 1) Move(m_main, RowMiddle(2));
  if (row.then == 2) {
    // Reaching an enabled row of Sub is what cancels the close. The message goes to Sub, yet it
    // must change Main's state: its pending close is dropped and its hot item remains the opener.
    Move(m_sub, RowMiddle(0));
    EXPECT_EQ(StateOf(Row(m_sub, 0)), kMenuItemStateHover);
    EXPECT_EQ(Core(m_main)->GetHotItem(), Row(m_main, 2)) << "the opener is hot in the parent";
    EXPECT_EQ(Core(m_main)->GetPendingClose(), 0);
  }
  // Together with the 100 ms above this runs past the end of the close delay, so a timer that was
  // not cancelled has fired by now.
  Wait(kMenuDefaultHoverDelay);
  EXPECT_EQ(Control(m_sub)->IsVisible() != 0, row.subStaysOpen);
  EXPECT_EQ(Core(m_main)->GetOpenSubMenu(), row.subStaysOpen ? m_sub : 0);
  // The back link must follow the same outcome as the open one; a closed Sub that still named Main
  // as parent would pass later changes on to it.
  EXPECT_EQ(Core(m_sub)->GetParentMenu(), row.subStaysOpen ? m_main : 0);
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
}

// The lambda makes the case name part of the test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MenuCloseTest,
                         testing::Values(MenuCloseCase{"PointerStaysAway", 0, false},
                                         MenuCloseCase{"BackToTheOpenerRowAlone", 1, false},
                                         MenuCloseCase{"OnToAnEnabledRowOfTheSubMenu", 2, true}),
                         [](const testing::TestParamInfo<MenuCloseCase>& info) { return info.param.name; });

TEST_F(MenuPopupTest, ADisabledRowStartsTheCloseTimerAndHidesTheTip) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  ASSERT_NO_FATAL_FAILURE(OpenSub());
  ASSERT_NE(m_manager->AddControl(L"Tip", m_root, &m_tip, nullptr), 0);
  // Storing the id is what makes TearDown remove the tip from the manager.
  m_tip.id = m_tip.GetControlID();
  m_manager->SetDefaultToolTip(&m_tip);
  Menu(m_main)->GetItem(0)->SetEnabled(0);
  // The row is disabled before the pointer arrives. Unlike the empty area below the rows, a
  // disabled row takes the highlight away from the opener, and like that area it starts the close
  // timer.
  Move(m_main, RowMiddle(0));
  EXPECT_EQ(Core(m_main)->GetPendingClose(), m_sub);
  EXPECT_EQ(StateOf(Row(m_main, 0)), 3) << "a disabled row shows its disabled look";
  EXPECT_EQ(Core(m_main)->GetHotItem(), nullptr);
  EXPECT_FALSE(m_tip.IsVisible());
  Wait(kMenuDefaultHoverDelay);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
}

TEST_F(MenuPopupTest, ItemTipsGoToTheTooltipNearThePointer) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  ASSERT_NE(m_manager->AddControl(L"Tip", m_root, &m_tip, nullptr), 0);
  m_tip.id = m_tip.GetControlID();
  m_manager->SetDefaultToolTip(&m_tip);
  Menu(m_main)->GetItem(0)->SetTip(L"first row");
  Move(m_main, RowMiddle(0));
  // Only the last two calls matter and earlier ones are allowed. The size is asserted first
  // because stepping back two entries from the end of a shorter list would be undefined.
  ASSERT_GE(m_tip.tipCalls.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(m_tip.tipCalls.end() - 2, m_tip.tipCalls.end()),
            (std::vector<std::string>{"ShowTipNow(" + std::to_string(m_main) + ")", "ShowAt(-9999,-9999)"}));
  EXPECT_STREQ(Core(m_main)->GetTextTip(), L"first row");
  m_tip.tipCalls.clear();
  // The tip is made visible by hand, so finding it hidden after the next move proves that the menu
  // hid it and not that it was never shown.
  m_tip.Show(1);
  Move(m_main, RowMiddle(1));
  EXPECT_FALSE(m_tip.IsVisible()) << "a row without a tip hides the tooltip";
  // Other tip calls are permitted; what must not appear is a request to show a tip for Main while
  // the pointer is on a row without one.
  EXPECT_EQ(std::count(m_tip.tipCalls.begin(), m_tip.tipCalls.end(), "ShowTipNow(" + std::to_string(m_main) + ")"), 0);
}

TEST_F(MenuPopupTest, AMouseLeaveDropsOnlyAHotItemWithoutSubMenu) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  Move(m_main, RowMiddle(1));
  // Row 1 names no sub-menu, so the leave removes its highlight and returns the row to its normal
  // look.
  Send(m_main, plat::WM_MOUSELEAVE);
  EXPECT_EQ(Core(m_main)->GetHotItem(), nullptr);
  EXPECT_EQ(StateOf(Row(m_main, 1)), kMenuItemStateNormal);
  Move(m_main, RowMiddle(2));
  // Row 2 stays hot although Sub is not open yet. The pointer normally leaves the menu on its way
  // to the sub-menu, so naming one is enough to keep the highlight.
  Send(m_main, plat::WM_MOUSELEAVE);
  EXPECT_EQ(Core(m_main)->GetHotItem(), Row(m_main, 2));
}

// ---------------------------------------------------------------------------------------
// Clicks
// ---------------------------------------------------------------------------------------

TEST_F(MenuPopupTest, AClickOnATextItemOfTheOpenSubMenuReportsItAndClosesTheChain) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  Control(m_main)->Show(1);
  ASSERT_NO_FATAL_FAILURE(OpenSub());
  Move(m_sub, RowMiddle(1));
  // The hover on Sub's row is done and anything it recorded is dropped, so the lists below hold
  // only what the press produced.
  m_events.heard.clear();
  DefaultRecordingScriptHost().ClearRecords();
  Press(m_sub, RowMiddle(1));
  // The core's listener and the script handler each hear the click once, from the menu that was
  // clicked; Main reports nothing, although it closes too.
  EXPECT_EQ(m_events.heard, (std::vector<MenuEventLog::Heard>{{m_sub, kEventKeyMenuClickItem, 0x300E00, 1}}));
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"SubClick(1)"}));
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
  EXPECT_EQ(Control(m_main)->IsVisible(), 0);
  // Besides being hidden, the menus must forget each other, give up the current control and drop
  // the highlight, so that the next pop-up starts from a clean state.
  EXPECT_EQ(Core(m_main)->GetOpenSubMenu(), 0);
  EXPECT_EQ(Core(m_sub)->GetParentMenu(), 0);
  EXPECT_EQ(m_manager->GetCurrentControl(), 0);
  EXPECT_EQ(Core(m_sub)->GetHotItem(), nullptr);
}

TEST_F(MenuPopupTest, WithTheLibraryUserValueSetAClickKeepsTheChainOpen) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  ASSERT_NO_FATAL_FAILURE(OpenSub());
  // A value other than 0 suppresses only the closing. The click is still reported as usual, and
  // TearDown resets the value for the next test.
  m_library.SetUserData(1);
  Press(m_sub, RowMiddle(0));
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"SubClick(0)"}));
  EXPECT_EQ(Control(m_sub)->IsVisible(), 1);
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
}

TEST_F(MenuPopupTest, ClicksOnADisabledRowOrOutsideTheRowsDoNothing) {
  ASSERT_NO_FATAL_FAILURE(MakeChain({{L"MenuMargin", L"0,6,0,4"}}));
  Menu(m_main)->GetItem(1)->SetEnabled(0);
  // With a top margin of 6 the values are 3 in the margin, 6 + 25 + 12 = 43 in disabled row 1, 6 +
  // 100 + 1 = 107 just past the last row, and -5 above the menu.
  for (int y : {3, 6 + kPopupRowHeight + 12, 6 + 4 * kPopupRowHeight + 1, -5}) {
    SCOPED_TRACE(y);
    Press(m_main, y);
  }
  EXPECT_TRUE(m_events.heard.empty());
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty());
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
  // This press is the counter-check: the same call three pixels lower than the first one hits row
  // 0, so the silence above was not caused by presses being ignored altogether.
  Press(m_main, 6);
  EXPECT_EQ(m_events.heard.size(), 1u) << "the first row starts at the top margin";
}

TEST_F(MenuPopupTest, AClickOnAnItemWithSubMenuOpensItAtOnce) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  // Hovering fires the before-show event and starts the open timer, so the list is cleared to show
  // that the press fires the event again by itself.
  Move(m_main, RowMiddle(2));
  m_events.heard.clear();
  Press(m_main, RowMiddle(2));
  EXPECT_EQ(m_events.heard,
            (std::vector<MenuEventLog::Heard>{{m_main, kEventKeyMenuBeforeShowSubMenu, 0x300E02, 2}}));
  EXPECT_EQ(Control(m_sub)->IsVisible(), 1);
  EXPECT_EQ(Core(m_main)->GetOpenSubMenu(), m_sub);
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
  // The hover's timer would be due within this wait. Sub must remain open, whether or not the
  // pointer's delay has passed.
  Wait(kMenuDefaultHoverDelay);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 1) << "the killed open timer does not run again";
}

// ---------------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------------

TEST_F(MenuPopupTest, WithoutEnableKeyTheKeysDoNothing) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  // Row 1 is made hot with the mouse, so Enter has an item it could report and the arrows have a
  // highlight they could move.
  Move(m_main, RowMiddle(1));
  for (UINT key : {plat::VK_DOWN, plat::VK_UP, plat::VK_RETURN}) Key(m_main, key);
  EXPECT_EQ(Core(m_main)->GetHotItem(), Row(m_main, 1));
  EXPECT_TRUE(m_events.heard.empty());
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
}

// The highlight and the keyboard position are separate expectations because they part ways on a
// separator.
struct MenuKeyCase {
  const char* name;
  std::vector<UINT> keys;
  int hotRow;  // -1: none
  int keyboardIndex;
};

class MenuKeyTest : public MenuPopupTest, public testing::WithParamInterface<MenuKeyCase> {};

TEST_P(MenuKeyTest, UpAndDownMoveTheHighlightWithoutSkippingRows) {
  const MenuKeyCase& row = GetParam();
  // The separator counts as a row, so the indexes are A 0, separator 1, B 2 and C 3.
  ASSERT_NE(m_main = MakeMenu(L"Keys", L"Str:A;Sep;Str:B;Str:C", {{L"EnableKey", L"1"}}), 0);
  // Showing resets the keyboard position to -1, from which Down goes to row 0 and Up to the last
  // row, 3.
  Control(m_main)->Show(1);
  for (UINT key : row.keys) Key(m_main, key);
  // On the separator the position is 1 while no item is hot, so Enter there has nothing to report
  // and the menu stays open.
  EXPECT_EQ(Core(m_main)->GetHotItem(), row.hotRow >= 0 ? Row(m_main, row.hotRow) : nullptr);
  if (row.hotRow >= 0) {
    EXPECT_EQ(StateOf(Row(m_main, row.hotRow)), kMenuItemStateHover);
  }
  EXPECT_EQ(Core(m_main)->GetKeyboardIndex(), row.keyboardIndex);
  EXPECT_TRUE(m_events.heard.empty());
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
}

// The wrap case runs -1, then 3 on Up, then 0 on Down. Two Downs run -1, 0, 1 and stop on the
// separator; rows are not skipped, so a third Down would be needed to reach B.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuKeyTest,
    testing::Values(MenuKeyCase{"DownSelectsTheFirstRow", {plat::VK_DOWN}, 0, 0},
                    MenuKeyCase{"UpSelectsTheLastRow", {plat::VK_UP}, 3, 3},
                    MenuKeyCase{"DownPastTheEndWrapsToTheFirst", {plat::VK_UP, plat::VK_DOWN}, 0, 0},
                    MenuKeyCase{"ASeparatorLeavesNoHotItem", {plat::VK_DOWN, plat::VK_DOWN}, -1, 1},
                    MenuKeyCase{"EnterWithoutHotItemFiresNothing", {plat::VK_RETURN}, -1, -1},
                    MenuKeyCase{"EnterOnTheSeparatorFiresNothing", {plat::VK_DOWN, plat::VK_DOWN, plat::VK_RETURN}, -1, 1}),
    [](const testing::TestParamInfo<MenuKeyCase>& info) { return info.param.name; });

TEST_F(MenuPopupTest, EnterOnATextItemReportsItThroughTheManagerAndHidesTheMenu) {
  ASSERT_NE(m_main = MakeMenu(L"Keys", L"Str:A;Sep;Str:B", {{L"EnableKey", L"1"}}), 0);
  Control(m_main)->Show(1);
  // From no position Up goes to the last row, which is index 2 because the separator is counted;
  // the script call below carries the same 2.
  Key(m_main, plat::VK_UP);
  Key(m_main, plat::VK_RETURN);
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"KeysClick(2)"}));
  EXPECT_TRUE(m_events.heard.empty()) << "the manager's FireEvent does not go through the core's listeners";
  EXPECT_EQ(Control(m_main)->IsVisible(), 0);
  EXPECT_EQ(Core(m_main)->GetHotItem(), nullptr) << "a closed menu keeps no highlighted row";
}

TEST_F(MenuPopupTest, EnterOnAnItemWithSubMenuOpensIt) {
  ASSERT_NO_FATAL_FAILURE(MakeChain({{L"EnableKey", L"1"}}));
  // The first Up lands on row 3, which names no sub-menu and fires nothing. The second lands on
  // row 2 and fires the single event expected below.
  Key(m_main, plat::VK_UP);
  Key(m_main, plat::VK_UP);
  EXPECT_EQ(m_events.heard,
            (std::vector<MenuEventLog::Heard>{{m_main, kEventKeyMenuBeforeShowSubMenu, 0x300E02, 2}}));
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0) << "the keys start no timer";
  // A full delay passes to prove that highlighting by key alone never opens Sub; it takes Enter.
  Wait(kMenuDefaultHoverDelay);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
  Key(m_main, plat::VK_RETURN);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 1);
  EXPECT_EQ(Core(m_sub)->GetParentMenu(), m_main);
  // Nothing is cleared between the keys, so the list joins the announcements made by the highlight
  // and by Enter.
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"MainBeforeSub(2)", "MainBeforeSub(2)", "MainBeforeSub(2)"}));
  // Beside its row, as after the pointer rested on the row, though no pointer ever did.
  const RECT main = RectOf(m_main);
  const RECT sub = RectOf(m_sub);
  EXPECT_EQ(sub.left, main.right - 8);
  EXPECT_EQ(sub.top, main.top + 2 * kPopupRowHeight);
  EXPECT_EQ(sub.right - sub.left, 100);
}

// ---------------------------------------------------------------------------------------
// Focus and showing
// ---------------------------------------------------------------------------------------

TEST_F(MenuPopupTest, ShowingTakesTheFocusAndTheCurrentControlAndHidingGivesThemBack) {
  ASSERT_NO_FATAL_FAILURE(MakeChain({{L"EnableKey", L"1"}}));
  // The position is moved to 0 first, so that the -1 after showing is a real reset and not just
  // the initial value.
  Key(m_main, plat::VK_DOWN);
  ASSERT_EQ(Core(m_main)->GetKeyboardIndex(), 0);
  // Main is already visible here, yet Show must still take the focus and the current control.
  Control(m_main)->Show(1);
  EXPECT_EQ(m_manager->GetFocusControl(), m_main);
  EXPECT_EQ(m_manager->GetCurrentControl(), m_main);
  EXPECT_EQ(Core(m_main)->GetKeyboardIndex(), -1);

  Move(m_main, RowMiddle(2));
  // A running timer is the precondition of the second half: without one, hiding would have nothing
  // to kill and the last check would mean nothing.
  ASSERT_NE(Core(m_main)->GetOpenTimerId(), 0u);
  // Hiding has to stop the timer as well as clear the highlight, or Sub would appear later beside
  // a menu that is gone.
  Control(m_main)->Show(0);
  EXPECT_EQ(m_manager->GetCurrentControl(), 0);
  EXPECT_EQ(Core(m_main)->GetPendingOpen(), 0);
  EXPECT_EQ(Core(m_main)->GetOpenTimerId(), 0u);
  EXPECT_EQ(Core(m_main)->GetHotItem(), nullptr);
  Wait(kMenuDefaultHoverDelay);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0) << "the open timer was killed";
}

TEST_F(MenuPopupTest, HidingASubMenuHidesItsParentsAndHidingAParentItsSubMenus) {
  // One round hides the child and the other the parent. Both must end in the same state, with both
  // hidden and the links cut at both ends.
  for (bool hideParent : {false, true}) {
    SCOPED_TRACE(hideParent);
    ASSERT_NO_FATAL_FAILURE(MakeChain());
    Control(m_main)->Show(1);
    ASSERT_NO_FATAL_FAILURE(OpenSub());
    Control(hideParent ? m_main : m_sub)->Show(0);
    EXPECT_EQ(Control(m_main)->IsVisible(), 0);
    EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
    EXPECT_EQ(Core(m_main)->GetOpenSubMenu(), 0);
    EXPECT_EQ(Core(m_sub)->GetParentMenu(), 0);
    // The next round makes menus with the same names, and rows find their sub-menus by name, so
    // the old pair has to be gone first.
    m_manager->RemoveControl(m_sub);
    m_manager->RemoveControl(m_main);
  }
}

// Hears one event of a control and runs what the test gives it.
class ActionListener final : public IControlEventListener {
 public:
  // An action that was never set is skipped, because calling an empty std::function throws.
  void OnEvent(int, std::uint32_t, IPropertySet*) override {
    if (action) action();
  }
  std::function<void()> action;
};

TEST_F(MenuPopupTest, AMenuWhoseSubMenusHideHandlerEndedThePageHidesNothingOfTheNextPage) {
  // Main opens Sub, whose first row opens Leaf: a chain of three.
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  const int leaf = MakeMenu(L"Leaf", L"Str:P;Str:Q", {{L"Visible", L"false"}, {L"XOffset", L"0"}, {L"YOffset", L"0"}});
  ASSERT_NE(leaf, 0);
  // Leaf hangs off Sub's row 0, so hiding Sub has work to do in both directions: down to Leaf and
  // up to Main.
  Menu(m_sub)->GetItem(0)->SetSubMenu(L"Leaf");
  Control(m_main)->Show(1);
  ASSERT_NO_FATAL_FAILURE(OpenSub());
  Move(m_sub, RowMiddle(0));
  Wait(kMenuDefaultHoverDelay);
  ASSERT_EQ(Control(leaf)->IsVisible(), 1);
  // The id is copied now because the handler removes Main and the number is later used by another
  // menu.
  const int mainId = m_main;
  // Leaf's hide handler ends the page and the next one comes: every control goes, so the ids
  // start again, and the next page's visible menu takes the id Main had.
  int next = 0;
  ActionListener onHide;
  // The handler runs in the middle of Sub's hiding. Sub, its parent and the listening Leaf are all
  // removed under that call, which must then not go on with the parent id it held.
  onHide.action = [&] {
    // Once the next page exists, further hide events are ignored, so the page is replaced a single
    // time.
    if (next != 0) return;
    // Removal runs against the order of creation, so menus go before the page they stand on.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) m_manager->RemoveControl(*it);
    m_made.clear();
    m_tree->ClearAll();

    // The page comes first and its menu second, the same order in which the first root and Main
    // were made. With the ids starting again, this gives the new menu Main's old id.
    m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"200"}});
    next = MakeMenu(L"Next", L"Str:N");
  };
  Core(leaf)->AddEventListener(kEventKeyHide, &onHide);
  // Sub hides: it hides its open Leaf first, then would go on up to its parent. What the
  // handler removes goes once the call returns, as in the library's dispatch of a message.
  {
    // The scope outlives the Show call and ends right after it, so objects removed by the handler
    // still exist while Sub's own method is on the stack.
    const DeferredReleaseScope releases;
    Control(m_sub)->Show(0);
  }
  // Without equal ids the visibility check below would pass even if Sub hid a stale parent id, so
  // the match is required first.
  ASSERT_EQ(next, mainId) << "the next page's menu has the id the first page's Main had";
  EXPECT_EQ(Control(next)->IsVisible(), 1) << "the next page's menu stays shown";
  // Both ids now belong to the removed page, and one of them names a different menu.
  m_main = m_sub = 0;
}

TEST_F(MenuPopupTest, FocusMovingToARelatedMenuKeepsTheChainAndToAnEditClosesIt) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  Control(m_main)->Show(1);
  ASSERT_NO_FATAL_FAILURE(OpenSub());
  // Opening Sub left the focus with Main, so this is a move from parent to child; the second call
  // below tests the way back.
  m_manager->SetFocusControl(m_sub);
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 1);
  m_manager->SetFocusControl(m_main);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 1) << "the parent of the menu losing the focus";

  const int edit = CreateControl(kEditCtrlId, L"Edit", Control(m_root),
                                 {{L"XOffset", L"200"}, {L"YOffset", L"150"}, {L"Width", L"60"}, {L"Height", L"20"}});
  ASSERT_NE(edit, 0);
  // The edit control is no menu of the chain, so the whole chain closes, Sub included, although
  // the focus was on Main.
  m_manager->SetFocusControl(edit);
  EXPECT_EQ(Control(m_main)->IsVisible(), 0);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
}

TEST_F(MenuPopupTest, SubMenuNamesThatFormACycleAreSearchedOnceEach) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  // Sub names Main back, and itself.
  Menu(m_sub)->GetItem(0)->SetSubMenu(L"Main");
  // Following names from Main leads to Sub and from there to Main and Sub again. A search that did
  // not remember the menus it has visited would never end here.
  Menu(m_sub)->GetItem(1)->SetSubMenu(L"Sub");
  const int other = MakeMenu(L"Other", L"Str:O");
  ASSERT_NE(other, 0);
  Control(m_main)->Show(1);
  // Sub is not open at this point, so it is related to Main only through the name in row 2, and
  // that is enough to keep Main shown.
  m_manager->SetFocusControl(m_sub);
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
  m_manager->SetFocusControl(other);
  EXPECT_EQ(Control(m_main)->IsVisible(), 1) << "Sub was the focus, not Main";
  // The focus is put back on Main so that the next move is Main's own loss of it. The move before
  // it was a loss for Sub and left Main alone.
  m_manager->SetFocusControl(m_main);
  m_manager->SetFocusControl(other);
  EXPECT_EQ(Control(m_main)->IsVisible(), 0) << "an unrelated menu takes the focus";
}

TEST_F(MenuPopupTest, AMenuNeverOpensItselfOrTheMenuThatOpenedIt) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  // Row 0 now names the menu that opened Sub and row 1 names Sub itself, the two targets the loop
  // tries by hover and by press.
  Menu(m_sub)->GetItem(0)->SetSubMenu(L"Main");
  Menu(m_sub)->GetItem(1)->SetSubMenu(L"Sub");
  ASSERT_NO_FATAL_FAILURE(OpenSub());
  const RECT main = RectOf(m_main);
  for (int row : {0, 1}) {
    // Hovering with a full delay tests the timer path and the press tests the immediate one;
    // neither may open anything.
    Move(m_sub, RowMiddle(row));
    Wait(kMenuDefaultHoverDelay);
    EXPECT_EQ(Core(m_sub)->GetOpenSubMenu(), 0) << row;
    Press(m_sub, RowMiddle(row));
    EXPECT_EQ(Core(m_sub)->GetOpenSubMenu(), 0) << row;
  }
  // Placement happens as early as the hover, so a check only on the open sub-menu would miss Main
  // being moved; its rectangle is compared as well.
  const RECT after = RectOf(m_main);
  EXPECT_TRUE(plat::EqualRect(&main, &after) != 0) << "the parent is not moved beside its sub-menu";
  EXPECT_EQ(Control(m_sub)->IsVisible(), 1);
  EXPECT_EQ(Core(m_main)->ContainsPoint(-50, -50), 0);
}

// ---------------------------------------------------------------------------------------
// Placement and the point test
// ---------------------------------------------------------------------------------------

TEST_F(MenuPopupTest, TrackPopupKeepsTheMenuInsideItsParent) {
  ASSERT_NE(m_main = MakeMenu(L"Main", L"Str:A;Str:B"), 0);
  // TrackPopup takes screen points when no reference control is given, so the page's screen corner
  // is added to the page coordinates in the table.
  const RECT root = RectOf(m_root, 1);
  struct Case {
    POINT screen;
    RECT expected;
  };
  // The menu is 100 x 50 on the 300 x 200 page. At x 290 it would end at 390, so it flips to
  // 190..290; at y 190 it would end at 240, so it flips to 140..190.
  const Case cases[] = {
      {{20, 30}, {20, 30, 120, 80}},
      {{290, 30}, {190, 30, 290, 80}},   // 10 left of the right edge: the right edge at the point
      {{20, 190}, {20, 140, 120, 190}},  // near the bottom: upward
      {{20, 20}, {20, 20, 120, 70}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << row.screen.x << "," << row.screen.y);
    Menu(m_main)->TrackPopup(root.left + row.screen.x, root.top + row.screen.y, 0);
    const RECT rect = RectOf(m_main);
    EXPECT_EQ(rect.left, row.expected.left);
    EXPECT_EQ(rect.top, row.expected.top);
    EXPECT_EQ(rect.right, row.expected.right);
    EXPECT_EQ(rect.bottom, row.expected.bottom);
    EXPECT_EQ(Control(m_main)->IsVisible(), 1);
    EXPECT_EQ(m_manager->GetCurrentControl(), m_main);
  }
  // Relative to a reference control: a point in its coordinates.
  const int box = MakeMenu(L"Reference", L"Str:R", {{L"XOffset", L"40"}, {L"YOffset", L"60"}});
  ASSERT_NE(box, 0);
  // The point 5, 5 is measured from the reference at 40, 60, which gives 45, 65. The menu fits
  // there, so neither edge is flipped.
  Menu(m_main)->TrackPopup(5, 5, box);
  EXPECT_EQ(RectOf(m_main).left, 45);
  EXPECT_EQ(RectOf(m_main).top, 65);
}

TEST_F(MenuPopupTest, TrackPopupPutsAMenuHigherThanItsParentAtTheParentsTop) {
  ASSERT_NE(m_main = MakeMenu(L"Main", L"Str:A;Str:B;Str:C;Str:D;Str:E;Str:F;Str:G;Str:H;Str:I"), 0);
  // Nine rows make 225, which is more than the page's 200, so the menu cannot fit in either
  // direction.
  ASSERT_EQ(RectOf(m_main).bottom - RectOf(m_main).top, 9 * kPopupRowHeight);
  const RECT root = RectOf(m_root, 1);
  Menu(m_main)->TrackPopup(root.left + 20, root.top + 190, 0);
  // The bottom edge rests on the page's lower edge at 200, which puts the top at 200 - 225 = -25.
  EXPECT_EQ(RectOf(m_main).bottom, 200);
  EXPECT_EQ(RectOf(m_main).top, 200 - 9 * kPopupRowHeight);
}

// Edges are given relative to the opening menu, so the table stays valid wherever that menu
// stands.
struct MenuPlacementCase {
  const wchar_t* direction;
  // Expected edges relative to the menu (left, top) and its row 1 (rows of 25).
  int left;
  int top;
};

TEST_F(MenuPopupTest, EachPopupDirectionPlacesTheSubMenuOnItsSide) {
  // Row 1 spans 25 to 50 and the sub-menu is 50 high. For the middle directions that gives 50 - 12
  // - 25 = 13: half a row in whole pixels up from the row's bottom, then half the sub-menu.
  const MenuPlacementCase cases[] = {
      // LeftUp: the right edge at the menu's left + 8, the bottom at the row's bottom.
      {L"LeftUp", 8 - 100, 50 - 50},
      {L"LeftMiddle", 8 - 100, 50 - 25 - 12},
      {L"LeftDown", 8 - 100, 25},
      {L"RightUp", 100 - 8, 50 - 50},
      {L"RightMiddle", 100 - 8, 50 - 25 - 12},
      {L"RightDown", 100 - 8, 25},
  };
  int n = 0;
  for (const MenuPlacementCase& row : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.direction)));
    // Earlier menus stay on the page during the loop and sub-menus are found by name, so each
    // round needs names of its own.
    const std::wstring main = L"Dir" + std::to_wstring(n);
    const std::wstring sub = L"DirSub" + std::to_wstring(n++);
    const int menu = MakeMenu(main.c_str(), L"Str:A;Str:B", {{L"SubMenuPopupDirection", row.direction}, {L"XOffset", L"120"}, {L"YOffset", L"60"}});
    const int subId = MakeMenu(sub.c_str(), L"Str:X;Str:Y", {{L"Visible", L"false"}});
    ASSERT_NE(menu, 0);
    ASSERT_NE(subId, 0);
    Menu(menu)->GetItem(1)->SetSubMenu(sub.c_str());
    // No wait is needed: the hover places the sub-menu at once and its rectangle can be read while
    // it is hidden.
    Move(menu, RowMiddle(1));
    const RECT placed = RectOf(subId);
    // On the right side the menu reaches from 120 + 92 = 212 to 312, past the 300 wide page, and
    // is expected to stay there; the direction is followed without a flip.
    EXPECT_EQ(placed.left, 120 + row.left);
    EXPECT_EQ(placed.top, 60 + row.top);
    EXPECT_EQ(placed.right - placed.left, 100);
    EXPECT_EQ(placed.bottom - placed.top, 50);
  }
}

TEST_F(MenuPopupTest, ContainsPointCoversTheShownMenuAndItsOpenSubMenu) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  Control(m_main)->Show(0);
  const RECT main = RectOf(m_main, 1);
  // The point lies inside the rectangle, so the 0 comes from the menu being hidden and not from
  // its position.
  EXPECT_EQ(Menu(m_main)->ContainsPoint(main.left + 1, main.top + 1), 0) << "hidden";
  Control(m_main)->Show(1);
  ASSERT_NO_FATAL_FAILURE(OpenSub());
  const RECT sub = RectOf(m_sub, 1);
  // The cast starts from the control, not from the core, because the control is the object on
  // which other code looks for this interface.
  auto* container = dynamic_cast<IPointContainer*>(Control(m_main));
  ASSERT_NE(container, nullptr) << "the dispatcher's point test is found on the control";
  EXPECT_EQ(container->ContainsPoint(main.left, main.top), 1);
  EXPECT_EQ(container->ContainsPoint(main.right - 1, main.bottom - 1), 1);
  // Sub reaches 92 pixels past Main's right edge, so this point can only be covered through the
  // open sub-menu.
  EXPECT_EQ(container->ContainsPoint(sub.right - 1, sub.bottom - 1), 1) << "over the open sub-menu";
  EXPECT_EQ(container->ContainsPoint(sub.right, sub.top), 0) << "right edges are excluded";
  // Bottom edges are excluded like right ones. Sub starts near Main's right edge, so it does not
  // cover this point either.
  EXPECT_EQ(container->ContainsPoint(main.left, main.bottom), 0);
  // The test runs down the chain but not up: Main answers for Sub, Sub only for itself and what it
  // opens.
  EXPECT_EQ(Menu(m_sub)->ContainsPoint(main.left, main.top), 0) << "a sub-menu does not cover its parent";
}

// ---------------------------------------------------------------------------------------
// Bad input
// ---------------------------------------------------------------------------------------

TEST_F(MenuPopupTest, ASubMenuNameThatResolvesToNoMenuFiresTheEventAndOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(MakeChain({{L"EnableKey", L"1"}}));
  // The name replaces "Sub" and matches no menu, so each way of opening gets as far as the
  // announcement and then finds no target.
  Menu(m_main)->GetItem(2)->SetSubMenu(L"Nowhere");
  Menu(m_main)->GetItem(1)->SetSubMenu(L"Main");  // not a sub-menu it may open: itself
  Move(m_main, RowMiddle(2));
  Wait(kMenuDefaultHoverDelay);
  // The press must not be taken for a click on a plain item either: the list below has no
  // "MainClick" and Main stays visible.
  Press(m_main, RowMiddle(2));
  Key(m_main, plat::VK_RETURN);
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"MainBeforeSub(2)", "MainBeforeSub(2)", "MainBeforeSub(2)",
                                                      "MainBeforeSub(2)"}));
  EXPECT_EQ(Core(m_main)->GetOpenSubMenu(), 0);
  EXPECT_EQ(Core(m_main)->GetPendingOpen(), 0);
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
}

TEST_F(MenuPopupTest, ATimerWhoseParameterNoLongerMatchesOnlyWritesItsTraceLine) {
  Orvic::FindLoadedFactory()->SetTraceMasks(kMenuCtrlId, Orvic::TraceContext::kTraceBit, 0);
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  // The hover starts a real open timer with Sub's id as its parameter; the calls below imitate
  // that timer with values that do not fit.
  Move(m_main, RowMiddle(2));
  const std::uint32_t timer = Core(m_main)->GetOpenTimerId();
  ASSERT_NE(timer, 0u);
  DebugCapture debug;
  // The first call has the right timer id but a wrong parameter, the second an unknown id with the
  // right parameter. Neither may open Sub, and each writes its line.
  Core(m_main)->OnTimer(timer, static_cast<DWORD_PTR>(m_sub + 100));
  Core(m_main)->OnTimer(timer + 1000, static_cast<DWORD_PTR>(m_sub));
  Orvic::FindLoadedFactory()->SetTraceMasks(kMenuCtrlId, 0, 0);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
  const std::wstring prefix = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M1053][Trace]";
  EXPECT_EQ(debug.lines(),
            (std::vector<std::wstring>{
                prefix + L"CTMenuCore dwTimerID = " + std::to_wstring(timer) + L", dwParam=" + std::to_wstring(m_sub + 100) + L"\n",
                prefix + L"CTMenuCore dwTimerID = " + std::to_wstring(timer + 1000) + L", dwParam=" + std::to_wstring(m_sub) +
                    L"\n"}));
  // The clock passes the moment the real timer was due. Sub stays hidden because the first call,
  // which carried that timer's id, had already killed it.
  Wait(kMenuDefaultHoverDelay);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0) << "the matching timer was killed by its stale call";
}

TEST_F(MenuPopupTest, RowsAreFoundByYAloneBetweenTheTopMarginAndTheLastRow) {
  ASSERT_NE(m_main = MakeMenu(L"Main", L"Str:A;Str:B", {{L"MenuMargin", L"0,6,0,0"}}), 0);
  struct Case {
    int y;
    int row;
  };
  // A row includes its lower edge: with the margin of 6, 6 + 25 = 31 still belongs to row 0 and 32
  // starts row 1, which ends at 56. The margin above and anything from 57 on give -1.
  const Case cases[] = {{5, -1}, {6, 0}, {31, 0}, {32, 1}, {56, 1}, {57, -1}, {0xFFFF, -1}};
  for (const Case& row : cases) {
    int bottom = 0;
    EXPECT_EQ(Core(m_main)->RowAt(row.y, &bottom), row.row) << row.y;
  }
  // The second argument is y, so this is y 20 in row 0 with an x far outside the 100 wide menu.
  Move(m_main, 20, 5000);
  EXPECT_EQ(Core(m_main)->GetHotItem(), Row(m_main, 0)) << "x is not tested";
}

// ---------------------------------------------------------------------------------------
// The windowed menu
// ---------------------------------------------------------------------------------------

class WinMenuTest : public MenuPopupTest {
 protected:
  // The screen is fixed at 800 x 600 because windowed menus are kept inside it, and the expected
  // positions are worked out from these numbers.
  void SetUp() override {
    MenuPopupTest::SetUp();
    m_driver.set_screen_size(800, 600);
  }
  int MakeWinMenu(const wchar_t* name, const wchar_t* itemSet, const Properties& more = {}) {
    // Windowed menus start hidden unless a test passes its own Visible value, which follows in the
    // list and wins.
    Properties texts = {{L"CreateType", L"win"}, {L"Visible", L"false"}};
    texts.insert(texts.end(), more.begin(), more.end());
    return MakeMenu(name, itemSet, texts);
  }
};

using WinMenuAloneTest = ControlLayoutTest;

TEST_F(WinMenuAloneTest, WithoutParentWindowTheMenusWindowIsAHiddenTopmostPopupToolWindow) {
  const int lonely = CreateControl(kMenuCtrlId, L"Lonely", nullptr,
                                   {{L"CreateType", L"win"}, {L"Width", L"100"}, {L"Height", L"20"}, {L"Visible", L"true"}});
  ASSERT_NE(lonely, 0);
  // The control was asked for under the ordinary menu id; the CreateType text alone turned it into
  // the windowed component.
  EXPECT_EQ(dynamic_cast<IComponent*>(Control(lonely))->GetComponentId(), kWinMenuCtrlId);
  const HWND hwnd = m_manager->GetControlWindow(lonely);
  ASSERT_NE(hwnd, nullptr);
  // Single style bits are tested with a mask, so other bits the window may carry do not matter.
  EXPECT_NE(plat::GetWindowLongPtrW(hwnd, plat::GWL_STYLE) & plat::WS_POPUP, 0);
  EXPECT_NE(plat::GetWindowLongPtrW(hwnd, plat::GWL_EXSTYLE) & plat::WS_EX_TOOLWINDOW, 0);
  EXPECT_NE(plat::GetWindowLongPtrW(hwnd, plat::GWL_EXSTYLE) & plat::WS_EX_TOPMOST, 0);
  EXPECT_EQ(plat::IsWindowVisible(hwnd), 0) << "a visible control's window still starts hidden";
}

TEST_F(WinMenuTest, UnderAWindowedParentTheWindowStartsHiddenAndTheRadioGroupsStopAtTheWrapper) {
  // Under a parent window the menu's window is a popup that the parent's top-level window owns.
  const int menu = MakeWinMenu(L"Win", L"Str:A;Str:B", {{L"Visible", L"true"}});
  ASSERT_NE(menu, 0);
  const HWND hwnd = m_manager->GetControlWindow(menu);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_NE(plat::GetWindowLongPtrW(hwnd, plat::GWL_EXSTYLE) & plat::WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(plat::IsWindowVisible(hwnd), 0);
  IMenu* win = Menu(menu);
  IMenuItem* items[] = {win->GetItem(0), win->GetItem(1)};
  // The group is handed to the windowed control, which does not pass it on: the core keeps no
  // entries, and the related calls answer 0 and leave the item unchecked.
  win->AddRadioGroup(items, 2);
  EXPECT_EQ(Core(menu)->GetRadioEntryCount(), 0u);
  EXPECT_EQ(win->SetItemChecked(items[0], 1), 0);
  EXPECT_EQ(items[0]->IsChecked(), 0);
  EXPECT_EQ(win->RemoveRadioGroup(items[0]), 0);
  EXPECT_EQ(win->UncheckRadioGroup(items[0]), 0);
  // Here the core is called directly and does take the group. Clearing through the control then
  // leaves its 4 entries in place, so that call is not passed on either.
  Core(menu)->AddRadioGroup(items, 2);
  win->ClearRadioGroups();
  EXPECT_EQ(Core(menu)->GetRadioEntryCount(), 4u);
}

TEST_F(WinMenuTest, TrackPopupPlacesTheMenuOnTheScreenAndShowsItsWindow) {
  const int menu = MakeWinMenu(L"Win", L"Str:A;Str:B");
  ASSERT_NE(menu, 0);
  const HWND hwnd = m_manager->GetControlWindow(menu);
  struct Case {
    POINT point;
    POINT topLeft;
  };
  // The menu is 100 x 50 on the 800 x 600 screen. The point 790, 590 flips both ways to 690, 540,
  // while 850 lies beyond the screen, so the right edge goes to 800 and the left to 700.
  const Case cases[] = {{{300, 200}, {300, 200}}, {{790, 590}, {690, 540}}, {{850, 20}, {700, 20}}};
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << row.point.x << "," << row.point.y);
    Menu(menu)->TrackPopup(row.point.x, row.point.y, 0);
    const RECT screen = RectOf(menu, 1);
    EXPECT_EQ(screen.left, row.topLeft.x);
    EXPECT_EQ(screen.top, row.topLeft.y);
    EXPECT_EQ(screen.right - screen.left, 100);
    // The control's rectangle and the real window are checked separately, since a move of one that
    // the other did not follow would leave drawing and input in different places.
    RECT window{};
    plat::GetWindowRect(hwnd, &window);
    EXPECT_EQ(window.left, row.topLeft.x);
    EXPECT_EQ(window.top, row.topLeft.y);
    EXPECT_NE(plat::IsWindowVisible(hwnd), 0);
    EXPECT_EQ(m_manager->GetCurrentControl(), menu);
  }
  Control(menu)->Show(0);
  EXPECT_EQ(plat::IsWindowVisible(hwnd), 0);
}

// Not a child of the page's window (which would clip it): tracked near the bottom of the 300 x
// 200 page, the menu's third row stands below the page and still takes the click.
TEST_F(WinMenuTest, UnderAWindowedPageTheMenuIsAnOwnedPopupThatReachesPastThePage) {
  const int menu = MakeWinMenu(L"Win", L"Str:A;Str:B;Str:C");
  ASSERT_NE(menu, 0);
  const HWND hwnd = m_manager->GetControlWindow(menu);
  const HWND page = m_manager->GetControlWindow(m_root);
  ASSERT_NE(hwnd, nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(plat::GetWindowLongPtrW(hwnd, plat::GWL_STYLE) & plat::WS_CHILD, 0);
  EXPECT_NE(plat::GetWindowLongPtrW(hwnd, plat::GWL_STYLE) & plat::WS_POPUP, 0);
  EXPECT_NE(plat::GetWindowLongPtrW(hwnd, plat::GWL_EXSTYLE) & plat::WS_EX_TOPMOST, 0) << "topmost holds for a popup";
  EXPECT_EQ(plat::GetWindow(hwnd, plat::GW_OWNER), page);

  const RECT root = RectOf(m_root, 1);
  Menu(menu)->TrackPopup(root.left + 150, root.top + 150, 0);
  RECT window{};
  plat::GetWindowRect(hwnd, &window);
  // The three rows reach to 225 on the page, 25 past its end, and the menu is not flipped upward,
  // because only the screen limits it.
  EXPECT_EQ(window, (RECT{root.left + 150, root.top + 150, root.left + 250, root.top + 150 + 3 * kPopupRowHeight}));
  EXPECT_NE(plat::IsWindowVisible(hwnd), 0);
  RECT pageRect{};
  plat::GetWindowRect(page, &pageRect);
  EXPECT_GT(window.bottom, pageRect.bottom) << "partly outside the page's window";

  const POINT third{window.left + 30, window.top + RowMiddle(2)};
  // Row 2's middle is at 150 + 62 = 212 on the page, below its 200. If it were inside, the click
  // would prove nothing about reaching past the page.
  ASSERT_GT(third.y, pageRect.bottom);
  // The window under the point must be the menu's own, or the input below would go somewhere else.
  EXPECT_EQ(plat::WindowFromPoint(third), hwnd);
  m_driver.mouse_move(third.x, third.y);
  m_driver.pump_until_idle();
  m_driver.click(third.x, third.y);
  m_driver.pump_until_idle();
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"WinClick(2)"}));
  EXPECT_EQ(Control(menu)->IsVisible(), 0);
  EXPECT_NE(plat::GetActiveWindow(), hwnd) << "showing and pressing the menu never activate it";
  EXPECT_NE(plat::GetFocus(), hwnd);
}

TEST_F(WinMenuTest, ASubMenuThatWouldLeaveTheScreenOpensOnTheOtherSide) {
  const int menu = MakeWinMenu(L"Win", L"Str:A;Str:B");
  const int sub = MakeWinMenu(L"WinSub", L"Str:X;Str:Y;Str:Z");
  ASSERT_NE(menu, 0);
  ASSERT_NE(sub, 0);
  Menu(menu)->GetItem(1)->SetSubMenu(L"WinSub");
  // The menu flips both ways: 740 + 100 leaves the screen, so it spans 640 to 740, and 560 + 50
  // does too, so it spans 510 to 560.
  Menu(menu)->TrackPopup(740, 560, 0);
  const RECT placed = RectOf(menu, 1);
  ASSERT_EQ(placed.right, 740);
  Move(menu, RowMiddle(1));
  Wait(kMenuDefaultHoverDelay);
  ASSERT_EQ(Control(sub)->IsVisible(), 1);
  const RECT menuRect = RectOf(menu);
  const RECT subRect = RectOf(sub);
  // To the right Sub would span 732 to 832, past 800, so it ends at 640 + 8 = 648 instead.
  // Downward it would span 535 to 610, past 600, so its bottom goes to row 1's bottom at 560.
  EXPECT_EQ(subRect.right, menuRect.left + 8) << "to the left: the right side leaves the screen";
  EXPECT_EQ(subRect.bottom, menuRect.top + 2 * kPopupRowHeight) << "upward: the bottom leaves the screen";
  EXPECT_EQ(subRect.bottom - subRect.top, 3 * kPopupRowHeight);
}

TEST_F(WinMenuTest, ItsWindowTakesThePointer) {
  const int menu = MakeWinMenu(L"Win", L"Str:A;Str:B");
  ASSERT_NE(menu, 0);
  const RECT root = RectOf(m_root, 1);
  Menu(menu)->TrackPopup(root.left + 100, root.top + 50, 0);
  // Screen coordinates go through the driver here, so the hover below shows that the menu's window
  // received the input and passed it to the right row.
  m_driver.mouse_move(root.left + 130, root.top + 50 + RowMiddle(1));
  m_driver.pump_until_idle();
  EXPECT_EQ(Core(menu)->GetHotItem(), Row(menu, 1));
  m_driver.click(root.left + 130, root.top + 50 + RowMiddle(1));
  m_driver.pump_until_idle();
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"WinClick(1)"}));
  EXPECT_EQ(Control(menu)->IsVisible(), 0);
}

// ---------------------------------------------------------------------------------------
// End to end: mouse input in the window
// ---------------------------------------------------------------------------------------

TEST_F(MenuPopupTest, AChainDrivenByTheMouseShowsHoverAndSubMenuAndClosesOnAClick) {
  // Row 2 names a sub-menu and takes the ItemHasSub colours, the other rows the plain ones; the
  // two hover colours are equal, so the pixel checks need one hover constant.
  const Properties look = {{L"ItemBgNormal", L"COLOR:RGB:200,0,0;"},
                           {L"ItemBgHover", L"COLOR:RGB:0,200,200;"},
                           {L"ItemHasSubBgNormal", L"COLOR:RGB:0,0,200;"},
                           {L"ItemHasSubBgHover", L"COLOR:RGB:0,200,200;"}};
  Properties subLook = look;
  ASSERT_NO_FATAL_FAILURE(MakeChain(look, subLook));
  ASSERT_NO_FATAL_FAILURE(PopUpAndPointAtTheOpener());
  const RECT root = RectOf(m_root, 1);
  const RECT main = RectOf(m_main, 1);
  const RECT sub = RectOf(m_sub, 1);
  auto frame = Settled(WindowOf(m_root));
  ASSERT_TRUE(frame.has_value());
  // The frame is captured by reference, so the same helper reads the new picture after frame is
  // assigned again. Subtracting the page's corner turns screen positions into positions in the
  // picture.
  const auto at = [&](const RECT& rect, int x, int y) { return Pixel(*frame, rect.left - root.left + x, rect.top - root.top + y); };
  // Sub overlaps Main from x 92 on, so x 95 lies in the strip both cover, and Main's hover colour
  // is expected to show there.
  EXPECT_EQ(at(main, 95, RowMiddle(2)), kPopupHoverColor) << "Main's row 2 in its hover colour";
  EXPECT_EQ(at(main, 95, RowMiddle(1)), kPopupItemColor);
  EXPECT_EQ(at(sub, 95, RowMiddle(0)), kPopupItemColor) << "Sub beside it";
  EXPECT_EQ(at(sub, 95, RowMiddle(1)), kPopupItemColor);

  m_driver.mouse_move(sub.left + 30, sub.top + RowMiddle(0));
  m_driver.pump_until_idle();
  m_driver.click(sub.left + 30, sub.top + RowMiddle(0));
  m_driver.pump_until_idle();
  // The first entry comes from the hover in the helper, which clears nothing; the second is the
  // click on Sub's first row.
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"MainBeforeSub(2)", "SubClick(0)"}));
  EXPECT_EQ(Control(m_main)->IsVisible(), 0);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
  frame = Settled(WindowOf(m_root));
  ASSERT_TRUE(frame.has_value());
  // The rectangles were read while the menus were open. The page's own colour at the same spots
  // shows that both were really erased and not just marked hidden.
  EXPECT_EQ(at(main, 95, RowMiddle(2)), kPopupRootColor);
  EXPECT_EQ(at(sub, 95, RowMiddle(0)), kPopupRootColor);
}

TEST_F(MenuPopupTest, APressOutsideTheOpenChainClosesIt) {
  ASSERT_NO_FATAL_FAILURE(MakeChain());
  ASSERT_NO_FATAL_FAILURE(PopUpAndPointAtTheOpener());
  const RECT root = RectOf(m_root, 1);
  const RECT sub = RectOf(m_sub, 1);
  // A right press inside the open sub-menu keeps the chain; one outside both closes it.
  m_driver.mouse_down(sub.left + 30, sub.top + RowMiddle(1), plat::headless::MouseButton::Right);
  m_driver.mouse_up(sub.left + 30, sub.top + RowMiddle(1), plat::headless::MouseButton::Right);
  m_driver.pump_until_idle();
  EXPECT_EQ(Control(m_main)->IsVisible(), 1);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 1);
  // Main covers 20 to 120 and Sub 112 to 212 across the page, so x 280 is outside both while still
  // on the 300 wide page.
  m_driver.click(root.left + 280, root.top + 190);
  m_driver.pump_until_idle();
  EXPECT_EQ(Control(m_main)->IsVisible(), 0);
  EXPECT_EQ(Control(m_sub)->IsVisible(), 0);
}

}  // namespace
}  // namespace OrvicTest
