// The windowed control's window: class registration and subclassing, parent or popup, the
// creation steps, the message switch, the system's moves and sizes, the input-method context,
// root focus and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WinControlFixture.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/RecordingCanvas.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using Orvic::WinControl;

// Every message goes to the default procedure, so a host window adds no behaviour of its own and
// what a test sees comes from the control's window.
LRESULT PlainHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The helpers here build the surroundings that decide how a window is created: the host window
// kept in m_manager, the nested controls in the tree and the trace mask. All of them have to be in
// place before OpenWindow or CreateHostWindow, since creation reads them.
class WinControlWindowTest : public WinControlTest {
 protected:
  void TearDown() override {
    // TraceWindows sets its mask on the loaded factory and not on the fixture, so both masks are
    // cleared here, before the base class tears down. The null check covers a test that ends with
    // no factory loaded.
    if (IComponentFactory* factory = Orvic::FindLoadedFactory()) factory->SetTraceMasks(kWinControlId, 0, 0);
    WinControlTest::TearDown();
  }
  // Windows made after this trace to the debugger output.
  void TraceWindows() {
    IComponentFactory* factory = Orvic::FindLoadedFactory();
    // A fatal assertion leaves only this helper. The calling test goes on, without tracing, and
    // then fails on the lines it expected.
    ASSERT_NE(factory, nullptr);
    factory->SetTraceMasks(kWinControlId, TraceContext::kTraceBit, 0);
  }
  // Builds the complete line as it reaches the debugger output. On thread 12 the message "x"
  // becomes "[T12][M299][Trace]x" and a line break. The thread id is read at the call, so it has
  // to run on the thread that traces.
  static std::wstring Traced(const std::wstring& message) {
    return L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M299][Trace]" + message + L"\n";
  }
  // A plain top-level window of the host program.
  HWND HostWindow(RECT rect) {
    plat::WNDCLASSW wc{};
    wc.lpfnWndProc = &PlainHostProc;
    wc.lpszClassName = L"WinControlTestHost";
    // The result is ignored on purpose of reuse: a second call in the same test finds the name
    // already registered, and the window is then made from the class registered first.
    plat::RegisterClassW(&wc);
    // The system wants a position and a size where the caller gives edges, so RECT{40, 30, 840,
    // 630} becomes a window of 800 x 600 at (40, 30).
    HWND hwnd = plat::CreateWindowExW(0, L"WinControlTestHost", L"", plat::WS_POPUP | plat::WS_VISIBLE, rect.left,
                                      rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                      nullptr, nullptr);
    // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that returns a
    // value. On failure the caller gets null.
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
  }
  // The window of root control 1 inside a host window that another top-level window covers.
  struct CoveredHost {
    HWND host;
    HWND other;
    WinControl* window;
  };
  // The second host window is made later and so lies above the first. m_manager.hostWindow has to
  // be set before OpenWindow, because that is where control 1, which has no parent control, finds
  // its parent window.
  CoveredHost RootUnderCoveredHost() {
    const HWND host = HostWindow(RECT{0, 0, 800, 600});
    const HWND other = HostWindow(RECT{50, 50, 300, 300});
    m_manager.hostWindow = host;
    AddControl(1, RECT{0, 0, 400, 300});
    return CoveredHost{host, other, OpenWindow(1)};
  }
  // A host window at host holding control 1 (800 x 600); in it control 2 at (100, 50), in that
  // control 3 at (20, 30) and in that control 4 with the rectangle given.
  void AddNestedControls(RECT host, RECT fourth) {
    // Each rectangle is relative to the parent control, so positions add up along the chain: a
    // fourth control at (5, 5) lies at (25, 35) in control 2 and at (125, 85) in the host window.
    m_manager.hostWindow = HostWindow(host);
    AddControl(1, RECT{0, 0, 800, 600});
    AddControl(2, RECT{100, 50, 400, 350}, 1);
    AddControl(3, RECT{20, 30, 120, 130}, 2);
    AddControl(4, fourth, 3);
  }
  static DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(plat::GetWindowLongPtrW(hwnd, plat::GWL_STYLE)); }
  // The result is in screen coordinates, also for a child window. It stays all zero if the call
  // fails.
  static RECT WindowRect(HWND hwnd) {
    RECT rect{};
    plat::GetWindowRect(hwnd, &rect);
    return rect;
  }
};

// RECT has no comparison operator, so the four edges are compared one by one.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// ---------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------

TEST_F(WinControlWindowTest, TheClassIsRegisteredOnceWithDoubleClicksAndTheArrowCursor) {
  AddControl(1, RECT{0, 0, 100, 80});
  // A second control is opened so that creation also runs once with the class already registered.
  // Both windows must then carry the same class name.
  AddControl(2, RECT{10, 10, 50, 50}, 1);
  WinControl* first = OpenWindow(1);
  WinControl* second = OpenWindow(2);
  plat::WNDCLASSW info{};
  // The null module name stands for the running program, so the class is looked up under the
  // program's own instance handle.
  ASSERT_TRUE(plat::GetClassInfoW(reinterpret_cast<HINSTANCE>(plat::GetModuleHandleW(nullptr)), L"TWINCONTROL", &info));
  EXPECT_NE(info.style & plat::CS_DBLCLKS, 0u);
  EXPECT_EQ(info.hCursor, plat::LoadCursorW(nullptr, plat::IDC_ARROW));
  for (WinControl* window : {first, second}) {
    wchar_t name[32] = {};
    plat::GetClassNameW(window->GetHwnd(), name, 32);
    EXPECT_EQ(std::wstring(name), L"TWINCONTROL");
    EXPECT_EQ(window->IsSubclassed(), FALSE);
  }
}

// Calls CreateWindowRaw directly with the name of a system class. The object then has to put its
// own procedure in front of the one the class brings, instead of registering a class itself.
TEST_F(WinControlWindowTest, AClassTheSystemKnowsIsSubclassed) {
  AddControl(1, RECT{0, 0, 100, 80});
  WinControl* window = MakeWindow(1);
  const RECT rect{0, 0, 60, 40};
  const HWND hwnd = window->CreateWindowRaw(plat::WS_POPUP, 0, L"Button", nullptr, nullptr, &rect);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(window->IsSubclassed(), TRUE);
  // The window's user data holds the object pointer, the link from a window handle back to its
  // WinControl.
  EXPECT_EQ(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA), reinterpret_cast<LONG_PTR>(window));
  EXPECT_EQ(plat::SendMessageW(hwnd, plat::WM_ERASEBKGND, 0, 0), 1) << "the window's own switch answers";
  // The object holds one window at a time: while the first exists, a further request returns null
  // and leaves the first in place.
  EXPECT_EQ(window->CreateWindowRaw(plat::WS_POPUP, 0, L"Button", nullptr, nullptr, &rect), nullptr)
      << "a second window is not made";
  // The handle was copied to a local before this, because the object's own handle is null
  // afterwards and could not be used to ask whether the window is gone.
  window->DestroyWindowRaw();
  EXPECT_FALSE(plat::IsWindow(hwnd));
  EXPECT_EQ(window->GetHwnd(), nullptr);
}

TEST_F(WinControlWindowTest, TheWindowIsAChildOfTheNearestWindowedAncestor) {
  AddNestedControls(RECT{0, 0, 800, 600}, RECT{5, 5, 25, 25});
  // Neither parent passed here has a window. The search for control 2 goes past control 1 and ends
  // at the host window; the search for control 4 goes past control 3 and stops at the window of
  // control 2. The dialog therefore has to be opened first.
  WinControl* dialog = OpenWindow(2, nullptr, &Control(1));
  WinControl* inner = OpenWindow(4, nullptr, &Control(3));
  EXPECT_EQ(plat::GetParent(dialog->GetHwnd()), m_manager.hostWindow) << "control 1 has no window";
  EXPECT_EQ(plat::GetParent(inner->GetHwnd()), dialog->GetHwnd());
  for (WinControl* window : {dialog, inner}) {
    // Compared with the whole mask and not just with zero, so that both bits must be set.
    EXPECT_EQ(StyleOf(window->GetHwnd()) & 0x6000000u, 0x6000000u);
    EXPECT_NE(StyleOf(window->GetHwnd()) & plat::WS_CHILD, 0u);
  }
  // Control 4 lies at (5, 5) in control 3, which lies at (20, 30) in the dialog.
  POINT origin{0, 0};
  plat::MapWindowPoints(inner->GetHwnd(), dialog->GetHwnd(), &origin, 1);
  EXPECT_EQ(origin.x, 25);
  EXPECT_EQ(origin.y, 35);
  // The manager has recorded the handle under the control's id. If the entry were missing, at()
  // would throw and the test would fail.
  EXPECT_EQ(m_manager.windows.at(2), dialog->GetHwnd());
}

// A window asked for as a popup is owned by its parent window's top-level window and placed on
// the screen: a host window at (40, 30) holds the page (window of control 2, a child) at
// (100, 50); a popup of control 4 at (5, 5) in control 3 at (20, 30) in the page stands at
// (40 + 100 + 25, 30 + 50 + 35) on the screen. It follows the control's moves there, and a new
// parent gives it a new owner, never a parent.
TEST_F(WinControlWindowTest, APopupUnderAParentWindowIsOwnedByItsTopLevelWindowAndPlacedOnTheScreen) {
  AddNestedControls(RECT{40, 30, 840, 630}, RECT{5, 5, 65, 45});
  WinControl* page = OpenWindow(2, nullptr, &Control(1));
  ASSERT_NE(StyleOf(page->GetHwnd()) & plat::WS_CHILD, 0u) << "the page is no popup";
  // MakeWindow yields the object without a window, which lets the test pass the popup style to
  // CreateHostWindow itself.
  WinControl* popup = MakeWindow(4);
  ASSERT_EQ(popup->CreateHostWindow(plat::WS_POPUP, 0, &Control(3)), TRUE);
  const HWND hwnd = popup->GetHwnd();
  EXPECT_EQ(StyleOf(hwnd) & plat::WS_CHILD, 0u);
  EXPECT_NE(StyleOf(hwnd) & plat::WS_POPUP, 0u);
  // GetParent would return the owner of a popup. GetAncestor with GA_PARENT looks at the real
  // parent only, so the two relations can be checked apart.
  EXPECT_EQ(plat::GetAncestor(hwnd, plat::GA_PARENT), nullptr) << "no parent window";
  EXPECT_EQ(plat::GetWindow(hwnd, plat::GW_OWNER), m_manager.hostWindow) << "owned by the page's top-level window";
  // The left edge is 40 + 100 + 20 + 5 = 165 and the top 30 + 50 + 30 + 5 = 115. The control's
  // size of 60 x 40 gives the other two edges.
  EXPECT_TRUE(Same(WindowRect(hwnd), RECT{165, 115, 225, 155}));
  EXPECT_EQ(Core(4).state, 1) << "a popup puts its core into state 1";

  // The control moves to (10, 40) in control 3: the window follows on the screen.
  const RECT moved{10, 40, 70, 80};
  // The node is changed first and the window is told afterwards. The same rectangle is passed as
  // old and new, so the move cannot come from a difference between the two: 40 + 100 + 20 + 10 =
  // 170 and 30 + 50 + 30 + 40 = 150.
  m_tree->SetNodeRect(4, &moved, FALSE);
  popup->SetWindowRect(&moved, &moved);
  EXPECT_TRUE(Same(WindowRect(hwnd), RECT{170, 150, 230, 190}));

  // Under another parent: a new owner, still no parent.
  const HWND other = HostWindow(RECT{300, 300, 500, 500});
  m_manager.hostWindow = other;
  // With a null parent control the manager's host window is used, and that was switched to the
  // other window just before.
  popup->SetParentWindow(nullptr);
  EXPECT_EQ(plat::GetWindow(hwnd, plat::GW_OWNER), other);
  EXPECT_EQ(plat::GetAncestor(hwnd, plat::GA_PARENT), nullptr);
  EXPECT_EQ(StyleOf(hwnd) & plat::WS_CHILD, 0u);
}

// A window that is never activated is marked so for the platform, and the keyboard focus
// given to it goes straight back to the window that had it, which stays active.
TEST_F(WinControlWindowTest, ANoActivePopupGivesTheFocusAndTheActivationBack) {
  AddNestedControls(RECT{40, 30, 840, 630}, RECT{5, 5, 65, 45});
  WinControl* page = OpenWindow(2, nullptr, &Control(1));
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropNoActive, 1);
  WinControl* popup = MakeWindow(4, set.Get());
  ASSERT_EQ(popup->CreateHostWindow(plat::WS_POPUP, 0, &Control(3)), TRUE);
  EXPECT_NE(plat::GetWindowLongPtrW(popup->GetHwnd(), plat::GWL_EXSTYLE) & plat::WS_EX_NOACTIVATE, 0);
  // The page is a child window, so focusing it activates its top-level window, the host. This sets
  // the state to which the popup has to return.
  plat::SetFocus(page->GetHwnd());
  ASSERT_EQ(plat::GetActiveWindow(), m_manager.hostWindow);
  popup->SetFocus();
  EXPECT_EQ(plat::GetFocus(), page->GetHwnd());
  EXPECT_EQ(plat::GetActiveWindow(), m_manager.hostWindow);
}

// No host window is set and control 1 has no parent control, so the style 0 handling falls to the
// popup case and the control's rectangle is taken as screen coordinates.
TEST_F(WinControlWindowTest, WithoutAnyParentWindowTheWindowIsAPopup) {
  AddControl(1, RECT{100, 100, 300, 250});
  WinControl* window = OpenWindow(1);
  EXPECT_NE(StyleOf(window->GetHwnd()) & plat::WS_POPUP, 0u);
  EXPECT_EQ(StyleOf(window->GetHwnd()) & plat::WS_CHILD, 0u);
  EXPECT_EQ(StyleOf(window->GetHwnd()) & 0x6000000u, 0x6000000u);
  EXPECT_TRUE(Same(WindowRect(window->GetHwnd()), RECT{100, 100, 300, 250}));
  EXPECT_EQ(Core(1).state, 1) << "a popup puts its core into state 1";
}

TEST_F(WinControlWindowTest, TheNoParentFlagMakesAPopupEvenWithAHostWindow) {
  m_manager.hostWindow = HostWindow(RECT{0, 0, 800, 600});
  AddControl(1, RECT{0, 0, 800, 600});
  AddControl(2, RECT{10, 10, 110, 60}, 1);
  CPropertySetHolder set;
  set->SetInt(Orvic::kCreateKeyNoParent, 1);
  WinControl* window = MakeWindow(2, set.Get());
  // The style passed is 0 and a host window exists, so the popup style seen below can only come
  // from the property.
  ASSERT_EQ(window->CreateHostWindow(0, 0, &Control(1)), TRUE);
  EXPECT_EQ(plat::GetParent(window->GetHwnd()), nullptr);
  EXPECT_NE(StyleOf(window->GetHwnd()) & plat::WS_POPUP, 0u);
}

TEST_F(WinControlWindowTest, CreationPlacesTheCoreAndHooksTheLibrary) {
  AddControl(1, RECT{10, 20, 110, 70});
  WinControl* window = OpenWindow(1);
  // Guards front() below, which must not be called on an empty vector.
  ASSERT_FALSE(Core(1).placed.empty());
  // The core is placed in the window's client coordinates: the control at (10, 20) to (110, 70)
  // becomes (0, 0) to (100, 50). The canvas has the same 100 x 50.
  EXPECT_TRUE(Same(Core(1).placed.front(), RECT{0, 0, 100, 50}));
  // The list is compared as a whole, so creation must open and close exactly one update on the
  // control.
  EXPECT_EQ(Control(1).calls, (std::vector<std::string>{"BeginUpdate", "EndUpdate"}));
  EXPECT_EQ(Core(1).calls.back(), "ShowElements(1,0)");
  EXPECT_NE(window->GetStyle() & plat::WS_VISIBLE, 0u);
  // The window hooks itself under the id -1. Destroy has to remove this same hook.
  EXPECT_EQ(m_library.HooksFor(-1), std::vector<IControlEventSink*>{window});
  ASSERT_NE(window->GetCanvas(), nullptr);
  int size[2] = {};
  window->GetCanvas()->GetSize(size);
  EXPECT_EQ(size[0], 100);
  EXPECT_EQ(size[1], 50);
}

TEST_F(WinControlWindowTest, AHiddenNodeHidesTheElementsWithoutAnimation) {
  AddControl(1, RECT{10, 20, 110, 70});
  // The node is hidden before the window is opened, because creation takes both the window's
  // visible style and the first argument of ShowElements from it.
  m_tree->SetNodeVisible(1, FALSE);
  WinControl* window = OpenWindow(1);
  EXPECT_EQ(Core(1).calls.back(), "ShowElements(0,0)");
  EXPECT_EQ(window->GetStyle() & plat::WS_VISIBLE, 0u);
}

// The position below the popup is checked through the trace alone. The order of the lines also
// matters: the window is put into place before the canvas is set up.
TEST_F(WinControlWindowTest, ANoActiveChildGoesBelowItsPopupAncestorAndIsTraced) {
  TraceWindows();
  m_manager.hostWindow = HostWindow(RECT{0, 0, 800, 600});
  AddControl(1, RECT{0, 0, 800, 600});
  AddControl(2, RECT{10, 10, 110, 60}, 1);
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropNoActive, 1);
  // Capturing begins after the host window and the controls exist, so the list holds only what
  // making control 2's window writes.
  DebugCapture debug;
  WinControl* window = MakeWindow(2, set.Get());
  ASSERT_EQ(window->CreateHostWindow(0, 0, &Control(1)), TRUE);
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{Traced(L"WINCONTROL noactive put the window near his parent"),
                                                      Traced(L"WinControl InitCanvas ControlID=2")}));
}

TEST_F(WinControlWindowTest, InitCanvasIsTracedAfterTheCanvasIsMade) {
  TraceWindows();
  AddControl(1, RECT{0, 0, 100, 80});
  DebugCapture debug;
  WinControl* window = OpenWindow(1);
  EXPECT_EQ(debug.lines(), std::vector<std::wstring>{Traced(L"WinControl InitCanvas ControlID=1")});
  EXPECT_NE(window->GetCanvas(), nullptr);
  // One canvas is made for one window, which rules out a second one made and dropped during
  // creation.
  EXPECT_EQ(m_standIns.CountMade(kNormalCanvasId), 1);
}

TEST_F(WinControlWindowTest, TimerUpdateModeStartsThePaintTimerAt20Ms) {
  // The mode is set before the window is opened, since creation starts the timer.
  Config()->SetUpdateUIMode(1);
  AddControl(1, RECT{0, 0, 100, 80});
  WinControl* window = OpenWindow(1);
  auto* canvas = dynamic_cast<RecordingCanvas*>(window->GetCanvas());
  ASSERT_NE(canvas, nullptr);
  // The first paint after creation is handled and its calls are dropped, so that any later call to
  // the canvas stems from the timer. At 19 ms nothing may be drawn; one more millisecond completes
  // the 20.
  m_driver.pump_until_idle();
  canvas->ClearCalls();
  m_driver.advance(19);
  m_driver.pump_until_idle();
  EXPECT_TRUE(canvas->Calls().empty());
  m_driver.advance(1);
  m_driver.pump_until_idle();
  EXPECT_EQ(canvas->Calls(), (std::vector<std::string>{"BeginDraw", "EndDraw"}));
  ASSERT_FALSE(canvas->dirtyRegion.rects.empty());
  EXPECT_TRUE(Same(canvas->dirtyRegion.rects.back(), RECT{0, 0, 100, 80})) << "the whole client area";
}

// ---------------------------------------------------------------------------------------
// Message switch
// ---------------------------------------------------------------------------------------

TEST_F(WinControlWindowTest, CloseReachesTheControlAndLeavesTheWindowOpen) {
  AddControl(1, RECT{0, 0, 100, 80});
  WinControl* window = OpenWindow(1);
  EXPECT_EQ(plat::SendMessageW(window->GetHwnd(), plat::WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(plat::IsWindow(window->GetHwnd()));
  // Counted before the second close below, which is handed straight to OnMessage.
  ASSERT_EQ(m_manager.Delivered(plat::WM_CLOSE).size(), 1u);
  EXPECT_EQ(m_manager.Delivered(plat::WM_CLOSE).front().id, 1);
  // Starts at 7 so that the 0 checked below must have been written by OnMessage.
  LRESULT result = 7;
  EXPECT_EQ(window->OnMessage(plat::WM_CLOSE, 0, 0, &result), TRUE);
  EXPECT_EQ(result, 0);
}

TEST_F(WinControlWindowTest, DisabledKeysSwallowKeyDownKeyUpAndChar) {
  AddControl(1, RECT{0, 0, 100, 80});
  WinControl* window = OpenWindow(1);
  window->EnableKeys(FALSE);
  for (UINT msg : {plat::WM_KEYDOWN, plat::WM_KEYUP, plat::WM_CHAR}) {
    LRESULT result = 0;
    EXPECT_EQ(window->OnMessage(msg, 'A', 0, &result), TRUE) << msg;
    EXPECT_EQ(result, 0);
  }
  // Nothing was delivered at all, so neither opening the window nor the three keys reached the
  // control. TRUE from OnMessage marks each key as dealt with.
  EXPECT_TRUE(m_manager.delivered.empty());
}

TEST_F(WinControlWindowTest, EraseBackgroundAnswersOne) {
  AddControl(1, RECT{0, 0, 100, 80});
  WinControl* window = OpenWindow(1);
  // Starts at 0, so the 1 has to come from the switch.
  LRESULT result = 0;
  EXPECT_EQ(window->OnMessage(plat::WM_ERASEBKGND, 0, 0, &result), TRUE);
  EXPECT_EQ(result, 1);
}

TEST_F(WinControlWindowTest, TheSizeBoxHitTestFindsBordersCornersAndTheGrip) {
  AddControl(1, RECT{100, 100, 500, 400});
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropSizeBox, 1);
  set->SetInt(Orvic::kPropCaptionHeight, 20);
  WinControl* window = OpenWindow(1, set.Get());
  const HWND hwnd = window->GetHwnd();
  // The answers are the system's hit-test codes: 1 is the client area, 10 and 11 the left and
  // right border, 12 and 15 top and bottom, and 13, 14, 16 and 17 the corners top left, top right,
  // bottom left and bottom right.
  struct Case {
    int x;
    int y;
    // Corners reach further along an edge than the border is thick: (380, 2) is 20 from the right
    // edge and still gives the top right corner, while (100, 1) gives the top border. The grip
    // answers as the bottom right corner: (391, 291), 9 from both edges, is inside it, but (389,
    // 295), 11 from the right edge, is client area again.
    LRESULT answer;
  };
  // Points relative to the window (400 x 300).
  for (const Case c : {Case{2, 5, 13}, Case{2, 100, 10}, Case{2, 290, 16}, Case{397, 5, 14}, Case{398, 100, 11},
                       Case{100, 1, 12}, Case{380, 2, 14}, Case{100, 298, 15}, Case{395, 295, 17}, Case{391, 291, 17},
                       Case{200, 150, 1}, Case{389, 295, 1}}) {
    // The message carries screen coordinates, so the window's origin of (100, 100) is added to
    // each point.
    EXPECT_EQ(plat::SendMessageW(hwnd, plat::WM_NCHITTEST, 0, plat::MAKELPARAM(100 + c.x, 100 + c.y)), c.answer)
        << c.x << "," << c.y;
  }
  // The message alone tells the window that it is maximized; its real size stays the same. The
  // point (2, 5), which gave the top left corner above, is now client area, so a maximized window
  // cannot be sized by its borders.
  plat::SendMessageW(hwnd, plat::WM_SIZE, plat::SIZE_MAXIMIZED, plat::MAKELPARAM(400, 300));
  EXPECT_EQ(plat::SendMessageW(hwnd, plat::WM_NCHITTEST, 0, plat::MAKELPARAM(102, 105)), 1) << "maximized";
}

TEST_F(WinControlWindowTest, WithoutSizeBoxEveryPointIsClient) {
  AddControl(1, RECT{100, 100, 500, 400});
  WinControl* window = OpenWindow(1);
  // The first two points are (2, 5) and (395, 295) in the window, which give the corner codes 13
  // and 17 when the size box is on. The third lies 1 below the top edge.
  for (POINT p : {POINT{102, 105}, POINT{495, 395}, POINT{300, 101}})
    EXPECT_EQ(plat::SendMessageW(window->GetHwnd(), plat::WM_NCHITTEST, 0, plat::MAKELPARAM(p.x, p.y)), 1);
}

TEST_F(WinControlWindowTest, FrameLimitsComeFromTheWorkAreaAndTheMaxima) {
  m_driver.set_screen_size(1280, 800);
  // The work area begins at 40 and is 800 - 40 = 760 high, so the wanted minimum height of 900 is
  // cut to 760. Without maxima the largest size goes a little past the work area: 1280 + 10 = 1290
  // and 760 + 7 = 767. The maximized position follows the area's top edge.
  m_driver.set_work_area(RECT{0, 40, 1280, 800});
  AddControl(1, RECT{0, 0, 400, 300});
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropMinWidth, 200);
  set->SetInt(Orvic::kPropMinHeight, 900);
  WinControl* window = OpenWindow(1, set.Get());
  plat::MINMAXINFO info{};
  // The answer goes into the structure behind lParam, so this message is sent with a null result
  // pointer.
  window->OnMessage(plat::WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), nullptr);
  EXPECT_EQ(info.ptMinTrackSize.x, 200);
  EXPECT_EQ(info.ptMinTrackSize.y, 760) << "no taller than the work area";
  EXPECT_EQ(info.ptMaxTrackSize.x, 1290);
  EXPECT_EQ(info.ptMaxTrackSize.y, 767);
  EXPECT_EQ(info.ptMaxPosition.y, 40);

  m_driver.set_work_area(RECT{0, 0, 1280, 800});
  CPropertySetHolder maxima;
  maxima->SetInt(Orvic::kPropMaxWidth, 640);
  maxima->SetInt(Orvic::kPropMaxHeight, 480);
  // The maxima are set on a window that is already open and count from the next query on. They are
  // used exactly as given, without the extra 10 and 7.
  window->SetProperty(maxima.Get());
  // Cleared so that no value from the first query can satisfy the checks below.
  info = plat::MINMAXINFO{};
  window->OnMessage(plat::WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), nullptr);
  EXPECT_EQ(info.ptMaxTrackSize.x, 640);
  EXPECT_EQ(info.ptMaxTrackSize.y, 480);
}

// ---------------------------------------------------------------------------------------
// System moves and framework moves
// ---------------------------------------------------------------------------------------

class WinControlMoveTest : public WinControlWindowTest {
 protected:
  void SetUp() override {
    // The base class goes first, since AddControl and Core need what it sets up.
    WinControlWindowTest::SetUp();
    AddControl(1, RECT{100, 100, 500, 400});
    AddControl(2, RECT{10, 10, 50, 50}, 1);
    AddControl(3, RECT{60, 10, 90, 50}, 1);
    // Control 1's layout changes its clip, so its children are laid out again.
    Core(1).clipAfterLayout = RECT{0, 0, 1, 1};
  }
  // Walks from the last child backwards until the tree answers -1, so a parent without children
  // gives an empty list. This is the order in which the children are expected to be laid out.
  std::vector<int> ChildrenLastFirst() {
    std::vector<int> out;
    for (int child = m_tree->GetLastChildNode(1); child != -1; child = m_tree->GetPrevSiblingNode(child))
      out.push_back(child);
    return out;
  }
};

TEST_F(WinControlMoveTest, ExitSizeMoveTakesTheClientRectangleIntoTheNodeTree) {
  TraceWindows();
  WinControl* window = OpenWindow(1);
  const HWND hwnd = window->GetHwnd();
  // Opening the window has already placed the core and laid out controls. Clearing both records
  // leaves only what the system's move causes.
  Core(1).placed.clear();
  m_relayouts.clear();
  DebugCapture debug;
  // Moves the window behind the framework's back, without SetWindowRect, so the node still holds
  // the old rectangle. The end of the size move takes over the new one: 150 + 500 = 650 and 120 +
  // 350 = 470.
  plat::MoveWindow(hwnd, 150, 120, 500, 350, TRUE);
  plat::SendMessageW(hwnd, plat::WM_ENTERSIZEMOVE, 0, 0);
  plat::SendMessageW(hwnd, plat::WM_EXITSIZEMOVE, 0, 0);
  RECT node{};
  m_tree->GetNodeRect(1, FALSE, &node);
  EXPECT_TRUE(Same(node, RECT{150, 120, 650, 470}));
  std::vector<std::wstring> lines = debug.lines();
  // Searched for among the lines rather than compared with the whole list, as other traces may
  // appear during the move.
  EXPECT_NE(std::find(lines.begin(), lines.end(), Traced(L"WinControl ID=1, PosChanged not by IControl::Move()!")),
            lines.end());
  ASSERT_FALSE(Core(1).placed.empty());
  EXPECT_TRUE(Same(Core(1).placed.back(), RECT{0, 0, 500, 350}));
  // The parent is laid out before its children, and each control exactly once.
  std::vector<int> expected{1};
  for (int child : ChildrenLastFirst()) expected.push_back(child);
  EXPECT_EQ(m_relayouts, expected);
  // The whole move reports a single change, from the rectangle the node had at the start to the
  // one taken from the window.
  ASSERT_EQ(Core(1).rectChanges.size(), 1u);
  EXPECT_TRUE(Same(Core(1).rectChanges.back().first, RECT{100, 100, 500, 400}));
  EXPECT_TRUE(Same(Core(1).rectChanges.back().second, RECT{150, 120, 650, 470}));
}

TEST_F(WinControlMoveTest, AMaximizedSizeRunsThePositionChange) {
  WinControl* window = OpenWindow(1);
  // No size move surrounds this message. Being maximized is enough to run the position change, in
  // contrast to the restored size in the next test.
  plat::SendMessageW(window->GetHwnd(), plat::WM_SIZE, plat::SIZE_MAXIMIZED, plat::MAKELPARAM(400, 300));
  EXPECT_EQ(Core(1).rectChanges.size(), 1u);
  EXPECT_EQ(m_manager.Delivered(plat::WM_SIZE).size(), 1u) << "the control hears the size too";
}

TEST_F(WinControlMoveTest, AnOrdinarySizeOutsideASizeMoveLeavesTheNodeAlone) {
  WinControl* window = OpenWindow(1);
  plat::SendMessageW(window->GetHwnd(), plat::WM_SIZE, plat::SIZE_RESTORED, plat::MAKELPARAM(400, 300));
  // Outside a size move an ordinary size message reports no change of rectangle, which keeps the
  // framework's own moves from coming back as foreign ones.
  EXPECT_TRUE(Core(1).rectChanges.empty());
}

TEST_F(WinControlMoveTest, SetWindowRectRestoresAMinimizedWindowAndMovesIt) {
  WinControl* window = OpenWindow(1);
  const HWND hwnd = window->GetHwnd();
  plat::ShowWindow(hwnd, plat::SW_MINIMIZE);
  ASSERT_TRUE(plat::IsIconic(hwnd));
  const RECT old{100, 100, 500, 400};
  const RECT moved{200, 150, 700, 500};
  // As with a real framework move, the node has the new rectangle before the window is told. The
  // size grows from 400 x 300 to 500 x 350, which is what calls for a new layout of the root.
  m_tree->SetNodeRect(1, &moved, FALSE);
  m_relayouts.clear();
  window->SetWindowRect(&old, &moved);
  EXPECT_FALSE(plat::IsIconic(hwnd));
  EXPECT_TRUE(Same(WindowRect(hwnd), moved));
  EXPECT_EQ(m_relayouts.front(), 1) << "the root's size changed: laid out again";
}

TEST_F(WinControlMoveTest, SetWindowRectMovesAChildInItsParentWindowsFrame) {
  m_manager.hostWindow = HostWindow(RECT{0, 0, 800, 600});
  WinControl* window = OpenWindow(2, nullptr, &Control(1));
  const RECT old{10, 10, 50, 50};
  const RECT moved{30, 40, 90, 100};
  // The node of control 2 is left at (10, 10), so the new place comes from the rectangle passed
  // plus the origin of control 1: 100 + 30 = 130 and 100 + 40 = 140. The host stands at (0, 0), so
  // its coordinates equal those of the screen.
  window->SetWindowRect(&old, &moved);
  POINT origin{0, 0};
  plat::MapWindowPoints(window->GetHwnd(), m_manager.hostWindow, &origin, 1);
  EXPECT_EQ(origin.x, 130) << "control 1 lies at (100, 100) in the host window";
  EXPECT_EQ(origin.y, 140);
  EXPECT_TRUE(Same(WindowRect(window->GetHwnd()), RECT{130, 140, 190, 200}));
}

// ---------------------------------------------------------------------------------------
// Input method and focus
// ---------------------------------------------------------------------------------------

class WinControlImeTest : public WinControlWindowTest {
 protected:
  // Sends the event through the library to its hooks, so it reaches only a window that is already
  // open. Key 4 holds the event's number and key 0x300062 the control it concerns.
  void RestoreEnd(int root) {
    CPropertySetHolder set;
    set->SetInt(4, 0x300060);
    set->SetInt(0x300062, root);
    m_library.DispatchLibraryEvent(set.Get());
  }
  // Carries the event's number alone and names no control.
  void EditAnnounced() {
    CPropertySetHolder set;
    set->SetInt(4, 0x300061);
    m_library.DispatchLibraryEvent(set.Get());
  }
  // A context that was obtained has to be released again, so the query leaves the window as it
  // found it.
  static bool HasContext(HWND hwnd) {
    const HIMC context = plat::ImmGetContext(hwnd);
    if (context != nullptr) plat::ImmReleaseContext(hwnd, context);
    return context != nullptr;
  }
};

TEST_F(WinControlImeTest, RestoreEndDetachesTheContextAndAnEditBringsItBack) {
  TraceWindows();
  AddControl(1, RECT{0, 0, 200, 100});
  WinControl* window = OpenWindow(1);
  // Makes sure there is a context to lose; otherwise the check after the restore would pass for
  // nothing.
  ASSERT_TRUE(HasContext(window->GetHwnd()));
  DebugCapture debug;
  RestoreEnd(1);
  EXPECT_FALSE(HasContext(window->GetHwnd()));
  EditAnnounced();
  EXPECT_TRUE(HasContext(window->GetHwnd()));
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{Traced(L"WinControl Associate No Ime"),
                                                      Traced(L"WinControl Associate old Ime")}));
}

TEST_F(WinControlImeTest, AnEditThatAnnouncedItselfFirstKeepsTheContext) {
  AddControl(1, RECT{0, 0, 200, 100});
  WinControl* window = OpenWindow(1);
  // The same two events as in the test before, in reverse order. The earlier announcement is
  // remembered and keeps the later restore from detaching the context.
  EditAnnounced();
  RestoreEnd(1);
  EXPECT_TRUE(HasContext(window->GetHwnd()));
}

TEST_F(WinControlImeTest, OnlyTheRestoreOfItsOwnTopLevelControlCounts) {
  AddControl(1, RECT{0, 0, 200, 100});
  WinControl* window = OpenWindow(1);
  // The window belongs to root control 1, so the end of a restore for control 5 must not touch its
  // context.
  RestoreEnd(5);
  EXPECT_TRUE(HasContext(window->GetHwnd()));
}

TEST_F(WinControlImeTest, WithNoImeOffTheContextStays) {
  AddControl(1, RECT{0, 0, 200, 100});
  CPropertySetHolder set;
  // Set to 0 explicitly, because a window without this property gives up its context at the end of
  // a restore, as the first test of this group shows.
  set->SetInt(Orvic::kPropNoIME, 0);
  WinControl* window = OpenWindow(1, set.Get());
  RestoreEnd(1);
  EXPECT_TRUE(HasContext(window->GetHwnd()));
}

TEST_F(WinControlWindowTest, TheRootWindowRaisesADisabledParentWhenItGetsTheFocus) {
  const auto [host, other, window] = RootUnderCoveredHost();
  ASSERT_EQ(plat::GetParent(window->GetHwnd()), host);
  // GW_HWNDPREV names the window directly above in the z-order, and null means that nothing is
  // above.
  ASSERT_EQ(plat::GetWindow(host, plat::GW_HWNDPREV), other) << "the other window is on top";

  plat::SendMessageW(window->GetHwnd(), plat::WM_SETFOCUS, 0, 0);
  EXPECT_EQ(plat::GetWindow(host, plat::GW_HWNDPREV), other) << "an enabled parent stays";

  plat::EnableWindow(host, FALSE);
  plat::SendMessageW(window->GetHwnd(), plat::WM_SETFOCUS, 0, 0);
  EXPECT_EQ(plat::GetWindow(host, plat::GW_HWNDPREV), nullptr) << "a disabled parent comes to the top";
}

// ---------------------------------------------------------------------------------------
// Show, z-order, parent, focus and capture
// ---------------------------------------------------------------------------------------

TEST_F(WinControlWindowTest, ShowFollowsTheNodesVisibility) {
  AddControl(1, RECT{0, 0, 200, 100});
  WinControl* window = OpenWindow(1);
  window->ShowWindow(plat::SW_SHOW);
  EXPECT_TRUE(plat::IsWindowVisible(window->GetHwnd()));
  m_tree->SetNodeVisible(1, FALSE);
  // The node decides, not the command: SW_SHOW on a hidden node hides a window that was visible.
  // Minimizing, below, does not ask the node.
  window->ShowWindow(plat::SW_SHOW);
  EXPECT_FALSE(plat::IsWindowVisible(window->GetHwnd())) << "a hidden node hides its window";
  window->ShowWindow(plat::SW_MINIMIZE);
  EXPECT_TRUE(plat::IsIconic(window->GetHwnd())) << "other commands pass through";
}

TEST_F(WinControlWindowTest, ANoActiveWindowShowsWithoutTakingTheActivation) {
  AddControl(1, RECT{0, 0, 200, 100});
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropNoActive, 1);
  WinControl* window = OpenWindow(1, set.Get());
  window->ShowWindow(plat::SW_SHOW);
  EXPECT_TRUE(plat::IsWindowVisible(window->GetHwnd()));
  EXPECT_NE(plat::GetFocus(), window->GetHwnd());
}

TEST_F(WinControlWindowTest, MaximizeFillsTheWorkArea) {
  m_driver.set_screen_size(1280, 800);
  // The work area is 40 lower than the screen, so the height of 760 tells filling the work area
  // from filling the screen.
  m_driver.set_work_area(RECT{0, 0, 1280, 760});
  AddControl(1, RECT{10, 10, 210, 110});
  WinControl* window = OpenWindow(1);
  window->ShowWindow(plat::SW_MAXIMIZE);
  const RECT rect = WindowRect(window->GetHwnd());
  EXPECT_EQ(rect.right - rect.left, 1280);
  EXPECT_EQ(rect.bottom - rect.top, 760);
}

TEST_F(WinControlWindowTest, BringToTopRaisesUnlessTopmostAndTracesANoActiveWindow) {
  TraceWindows();
  AddControl(1, RECT{0, 0, 200, 100});
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropNoActive, 1);
  WinControl* window = OpenWindow(1, set.Get());
  window->ShowWindow(plat::SW_SHOW);
  // A window made later lies on top, which gives BringWindowToTop something to overtake. The
  // assertion below confirms that it really covers the control's window.
  HostWindow(RECT{0, 0, 50, 50});
  ASSERT_NE(plat::GetWindow(window->GetHwnd(), plat::GW_HWNDPREV), nullptr);
  DebugCapture debug;
  window->BringWindowToTop();
  EXPECT_EQ(plat::GetWindow(window->GetHwnd(), plat::GW_HWNDPREV), nullptr);
  EXPECT_EQ(debug.lines(), std::vector<std::wstring>{Traced(L"WinControl::BringWindowToTop bNoActive = TRUE")});
}

TEST_F(WinControlWindowTest, AlwaysOnTopMakesTheWindowTopmost) {
  AddControl(1, RECT{0, 0, 200, 100});
  CPropertySetHolder set;
  set->SetInt(Orvic::kPropAlwaysOnTop, 1);
  WinControl* window = OpenWindow(1, set.Get());
  EXPECT_NE(plat::GetWindowLongPtrW(window->GetHwnd(), plat::GWL_EXSTYLE) & plat::WS_EX_TOPMOST, 0);
  window->ShowWindow(plat::SW_SHOW);
  const HWND other = HostWindow(RECT{0, 0, 50, 50});
  window->BringWindowToTop();
  EXPECT_NE(plat::GetWindow(other, plat::GW_HWNDPREV), other);
}

// The parent can be changed on a living window. A null parent leads to the host window and control
// 2 leads back to the dialog, where the child must stand at its own (10, 20) again and not keep
// its place in the host.
TEST_F(WinControlWindowTest, SetParentWindowMovesTheWindowUnderTheNearestWindowedControl) {
  m_manager.hostWindow = HostWindow(RECT{0, 0, 800, 600});
  AddControl(1, RECT{0, 0, 800, 600});
  AddControl(2, RECT{100, 100, 400, 400}, 1);
  AddControl(3, RECT{10, 20, 60, 70}, 2);
  WinControl* dialog = OpenWindow(2, nullptr, &Control(1));
  WinControl* child = OpenWindow(3, nullptr, &Control(2));
  ASSERT_EQ(plat::GetParent(child->GetHwnd()), dialog->GetHwnd());
  child->SetParentWindow(nullptr);
  EXPECT_EQ(plat::GetParent(child->GetHwnd()), m_manager.hostWindow);
  child->SetParentWindow(&Control(2));
  EXPECT_EQ(plat::GetParent(child->GetHwnd()), dialog->GetHwnd());
  POINT origin{0, 0};
  plat::MapWindowPoints(child->GetHwnd(), dialog->GetHwnd(), &origin, 1);
  EXPECT_EQ(origin.x, 10);
  EXPECT_EQ(origin.y, 20);
}

TEST_F(WinControlWindowTest, FocusCaptureAndEnableActOnTheWindow) {
  AddControl(1, RECT{0, 0, 200, 100});
  WinControl* window = OpenWindow(1);
  window->ShowWindow(plat::SW_SHOW);
  window->SetFocus();
  EXPECT_EQ(plat::GetFocus(), window->GetHwnd());
  window->KillFocus();
  EXPECT_EQ(plat::GetFocus(), nullptr);
  window->SetCapture();
  EXPECT_EQ(plat::GetCapture(), window->GetHwnd());
  window->ReleaseCapture();
  EXPECT_EQ(plat::GetCapture(), nullptr);
  // The return value follows the system's rule and tells whether the window was disabled before
  // the call, so 0 means it was enabled.
  EXPECT_EQ(window->EnableWindow(FALSE), 0) << "it was enabled";
  EXPECT_FALSE(plat::IsWindowEnabled(window->GetHwnd()));
  window->InvalidateRect(nullptr, FALSE);
  RECT update{};
  // The last argument only asks for the region without erasing the background, so the query itself
  // does not change what is pending.
  EXPECT_TRUE(plat::GetUpdateRect(window->GetHwnd(), &update, FALSE));
}

TEST_F(WinControlWindowTest, ActivatingTheApplicationRaisesTheParentWithoutActivation) {
  const auto [host, other, window] = RootUnderCoveredHost();
  ASSERT_EQ(plat::GetWindow(host, plat::GW_HWNDPREV), other);
  LRESULT result = 0;
  // FALSE leaves the message to further handling, although the parent has been raised already. The
  // 1 in wParam says that the application is being activated.
  EXPECT_EQ(window->OnMessage(plat::WM_ACTIVATEAPP, 1, 0, &result), FALSE);
  EXPECT_EQ(plat::GetWindow(host, plat::GW_HWNDPREV), nullptr);
}

TEST_F(WinControlWindowTest, MessageBagsAndOtherMessagesGoToTheDispatcher) {
  AddControl(1, RECT{0, 0, 200, 100});
  WinControl* window = OpenWindow(1);
  window->ShowWindow(plat::SW_SHOW);
  plat::SendMessageW(window->GetHwnd(), plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(10, 10));
  ASSERT_EQ(m_manager.Delivered(plat::WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(m_manager.Delivered(plat::WM_LBUTTONDOWN).front().id, 1);
  CPropertySetHolder bag;
  // In the bag, key 0 holds the message number and key 2 the lParam. The delivery is counted right
  // after PostMessageBag with no pumping between, so the bag is handled within the call.
  bag->SetInt(0, static_cast<int>(plat::WM_LBUTTONUP));
  bag->SetDWord(2, static_cast<DWORD_PTR>(plat::MAKELPARAM(10, 10)));
  window->PostMessageBag(bag.Get());
  EXPECT_EQ(m_manager.Delivered(plat::WM_LBUTTONUP).size(), 1u);
  EXPECT_NE(window->GetMessageSink(), nullptr);
  wchar_t name[16] = {};
  window->GetConfigFileName(L"own.ini", name, 16);
  EXPECT_EQ(std::wstring(name), L"own.ini");
}

// ---------------------------------------------------------------------------------------
// Destruction and bad input
// ---------------------------------------------------------------------------------------

TEST_F(WinControlWindowTest, DestroyTakesEverythingDown) {
  // Timer mode gives the window a running paint timer, so that the last check shows Destroy
  // stopping it.
  Config()->SetUpdateUIMode(1);
  AddControl(1, RECT{0, 0, 200, 100});
  WinControl* window = OpenWindow(1);
  const HWND hwnd = window->GetHwnd();
  // Kept only to compare its address with the released components. After Destroy it must not be
  // dereferenced.
  Orvic::IPellCanvas* canvas = window->GetCanvas();
  // Drops the record of the hook set during creation, leaving just the removal to compare.
  m_library.ClearHookChanges();
  window->Destroy();
  EXPECT_FALSE(plat::IsWindow(hwnd));
  EXPECT_EQ(window->GetHwnd(), nullptr);
  EXPECT_EQ(window->GetCanvas(), nullptr);
  EXPECT_EQ(m_library.HookChanges(), std::vector<std::string>{"RemoveHook(-1)"});
  const auto& released = m_factory.Factory().ReleasedComponents();
  EXPECT_NE(std::find(released.begin(), released.end(), static_cast<IComponent*>(canvas)), released.end())
      << "the canvas went back through the factory";
  // 100 ms would hold five periods of the 20 ms paint timer, so a timer left running would produce
  // messages here.
  m_driver.advance(100);
  EXPECT_EQ(m_driver.pump_until_idle(), 0) << "no paint timer left";
}

TEST_F(WinControlWindowTest, AReleasedWindowObjectTakesItsWindowDown) {
  AddControl(1, RECT{0, 0, 200, 100});
  WinControl* window = OpenWindow(1);
  // Taken before Forget, after which the object pointer must no longer be used. Here nobody calls
  // Destroy: letting go of the object has to take the window down.
  const HWND hwnd = window->GetHwnd();
  Forget(window);
  EXPECT_FALSE(plat::IsWindow(hwnd));
  EXPECT_EQ(m_sceneService.releases, 1) << "the scene went back to its service";
}

TEST_F(WinControlWindowTest, AWindowThatCannotBeCreatedLeavesNoCanvas) {
  AddControl(1, RECT{0, 0, 800, 600});
  AddControl(2, RECT{0, 0, 100, 100}, 1);
  const HWND gone = HostWindow(RECT{0, 0, 10, 10});
  // The handle stays in the manager after its window is gone, so creating a child under it fails.
  // The count of 0 shows that no canvas was even made for the failed window.
  plat::DestroyWindow(gone);
  m_manager.hostWindow = gone;
  WinControl* window = MakeWindow(2);
  EXPECT_EQ(window->CreateHostWindow(0, 0, &Control(1)), FALSE);
  EXPECT_EQ(window->GetHwnd(), nullptr);
  EXPECT_EQ(window->GetCanvas(), nullptr);
  EXPECT_EQ(m_standIns.CountMade(kNormalCanvasId), 0);
}

TEST_F(WinControlWindowTest, ACanvasFormatOutsideOneToThreeGivesNoCanvasAndPaintOnlyValidates) {
  Config()->SetNormalCanvasID(7);
  AddControl(1, RECT{0, 0, 200, 100});
  WinControl* window = OpenWindow(1);
  EXPECT_EQ(window->GetCanvas(), nullptr);
  window->ShowWindow(plat::SW_SHOW);
  plat::InvalidateRect(window->GetHwnd(), nullptr, FALSE);
  // Without a canvas nothing is drawn, yet the paint still has to validate the area. Otherwise the
  // system would keep sending paint messages and the update region checked below would remain.
  m_driver.pump_until_idle();
  RECT update{};
  EXPECT_FALSE(plat::GetUpdateRect(window->GetHwnd(), &update, FALSE));
}

TEST_F(WinControlWindowTest, AWindowOfTheClassWithoutObjectBehavesAsAPlainWindow) {
  AddControl(1, RECT{0, 0, 200, 100});
  OpenWindow(1);  // registers the class
  // Made past WinControl, so no object stands behind the handle and the class procedure has to
  // pass messages on. A window with an object stays open on the same WM_CLOSE.
  const HWND bare = plat::CreateWindowExW(0, L"TWINCONTROL", L"", plat::WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                          nullptr, nullptr);
  ASSERT_NE(bare, nullptr);
  plat::SendMessageW(bare, plat::WM_CLOSE, 0, 0);
  EXPECT_FALSE(plat::IsWindow(bare)) << "the default procedure closes it";
}

TEST_F(WinControlWindowTest, OperationsWithoutWindowDoNothing) {
  // Control 1 was never added and no window is created, so each call below meets an object with a
  // null handle, and SetWindowRect also gets null rectangles. The final Destroy has nothing to
  // take down.
  WinControl* window = MakeWindow(1);
  window->ShowWindow(plat::SW_SHOW);
  window->BringWindowToTop();
  window->InvalidateRect(nullptr, FALSE);
  window->ResetRegion();
  window->SetWindowRect(nullptr, nullptr);
  EXPECT_EQ(window->EnableWindow(TRUE), 0);
  EXPECT_EQ(window->GetHwnd(), nullptr);
  window->Destroy();
}

}  // namespace
}  // namespace OrvicTest
