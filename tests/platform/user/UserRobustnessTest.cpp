// Bad handles and procedures that pull the ground from under the layer: destroying windows
// (their own, others, the capture holder) in the middle of a message, re-entrant sends, and
// resets with windows alive. Run under the sanitizers, these show the tables stay sound.
#include <gtest/gtest.h>

#include <functional>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Puts the window layer under stress with dead handles and with handlers that destroy windows
// while a message is still being worked on. A table of calls is run against a destroyed and an
// unknown handle, and must answer zero without reaching a procedure. The fixture then gives two
// idle top-level windows, a at the left and b at x = 200, and its tests install a handler that
// destroys one or more of them during posts, mouse input, nested sends, destruction, creation or
// focus changes. Afterwards they check which windows are left, what was logged and, in many cases,
// that the queue is idle. The last test resets the window system under a live window.
struct HandleCall {
  const char* name;
  std::function<LONG_PTR(HWND)> call;
};

// Builds the table that runs one bad handle through many calls. Results are brought to LONG_PTR so
// that a single comparison with 0 covers BOOL, handle and count alike. The buffers are static
// because a lambda can use a static local without capturing it, and they outlive this function,
// while the calls run after it has returned.
std::vector<HandleCall> CallsOnAWindow() {
  static RECT rect;
  static POINT point;
  static MSG msg;
  static PAINTSTRUCT paint;
  static WINDOWPLACEMENT placement;
  static wchar_t text[8];
  // GetMessageW is the exception among these: it reports a bad window as -1, so its entry maps -1
  // to 0 and everything else to 1. When adding a call whose failure value isn't 0, map it in the
  // same way.
  return {
      {"IsWindow", [](HWND h) { return IsWindow(h); }},
      {"SendMessageW", [](HWND h) { return SendMessageW(h, WM_USER, 1, 2); }},
      {"PostMessageW", [](HWND h) { return PostMessageW(h, WM_USER, 1, 2); }},
      {"SetWindowPos", [](HWND h) { return SetWindowPos(h, nullptr, 1, 2, 3, 4, 0); }},
      {"MoveWindow", [](HWND h) { return MoveWindow(h, 1, 2, 3, 4, TRUE); }},
      {"ShowWindow", [](HWND h) { return ShowWindow(h, SW_SHOW); }},
      {"GetWindowRect", [](HWND h) { return GetWindowRect(h, &rect); }},
      {"GetClientRect", [](HWND h) { return GetClientRect(h, &rect); }},
      {"ClientToScreen", [](HWND h) { return ClientToScreen(h, &point); }},
      {"ScreenToClient", [](HWND h) { return ScreenToClient(h, &point); }},
      {"SetTimer", [](HWND h) { return static_cast<LONG_PTR>(SetTimer(h, 1, 10, nullptr)); }},
      {"KillTimer", [](HWND h) { return KillTimer(h, 1); }},
      {"SetFocus", [](HWND h) { return reinterpret_cast<LONG_PTR>(SetFocus(h)); }},
      {"SetCapture", [](HWND h) { return reinterpret_cast<LONG_PTR>(SetCapture(h)); }},
      {"InvalidateRect", [](HWND h) { return InvalidateRect(h, nullptr, TRUE); }},
      {"ValidateRect", [](HWND h) { return ValidateRect(h, nullptr); }},
      {"GetUpdateRect", [](HWND h) { return GetUpdateRect(h, &rect, TRUE); }},
      {"RedrawWindow", [](HWND h) { return RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }},
      {"UpdateWindow", [](HWND h) { return UpdateWindow(h); }},
      {"BeginPaint", [](HWND h) { return reinterpret_cast<LONG_PTR>(BeginPaint(h, &paint)); }},
      {"GetWindowLongPtrW", [](HWND h) { return GetWindowLongPtrW(h, GWLP_USERDATA); }},
      {"SetWindowLongPtrW", [](HWND h) { return SetWindowLongPtrW(h, GWLP_USERDATA, 5); }},
      {"SetWindowTextW", [](HWND h) { return SetWindowTextW(h, L"x"); }},
      {"GetWindowTextW", [](HWND h) { return GetWindowTextW(h, text, 8); }},
      {"GetWindowTextLengthW", [](HWND h) { return GetWindowTextLengthW(h); }},
      {"GetClassNameW", [](HWND h) { return GetClassNameW(h, text, 8); }},
      {"EnableWindow", [](HWND h) { return EnableWindow(h, FALSE); }},
      {"IsWindowEnabled", [](HWND h) { return IsWindowEnabled(h); }},
      {"IsWindowVisible", [](HWND h) { return IsWindowVisible(h); }},
      {"IsIconic", [](HWND h) { return IsIconic(h); }},
      {"GetParent", [](HWND h) { return reinterpret_cast<LONG_PTR>(GetParent(h)); }},
      {"SetParent", [](HWND h) { return reinterpret_cast<LONG_PTR>(SetParent(h, nullptr)); }},
      {"GetWindow", [](HWND h) { return reinterpret_cast<LONG_PTR>(GetWindow(h, GW_HWNDNEXT)); }},
      {"BringWindowToTop", [](HWND h) { return BringWindowToTop(h); }},
      {"GetWindowPlacement", [](HWND h) { return GetWindowPlacement(h, &placement); }},
      {"MapWindowPoints", [](HWND h) { return static_cast<LONG_PTR>(MapWindowPoints(h, nullptr, &point, 1)); }},
      {"DestroyWindow", [](HWND h) { return DestroyWindow(h); }},
      {"ImmGetContext", [](HWND h) { return reinterpret_cast<LONG_PTR>(ImmGetContext(h)); }},
      {"ImmAssociateContext", [](HWND h) { return reinterpret_cast<LONG_PTR>(ImmAssociateContext(h, nullptr)); }},
      {"OpenClipboard", [](HWND h) { return OpenClipboard(h); }},
      {"GetMessageW", [](HWND h) { return static_cast<LONG_PTR>(GetMessageW(&msg, h, 0, 0) == -1 ? 0 : 1); }},
      {"PeekMessageW", [](HWND h) { return PeekMessageW(&msg, h, 0, 0, PM_REMOVE); }},
      {"TrackMouseEvent",
       [](HWND h) {
         TRACKMOUSEEVENT track;
         track.dwFlags = TME_LEAVE;
         track.hwndTrack = h;
         return _TrackMouseEvent(&track);
       }},
  };
}

TEST(UserBadHandleTest, DestroyedAndUnknownWindowsAnswerZeroAndChangeNothing) {
  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND survivor = windows.Create(0, 0, 10, 10);
  HWND destroyed = windows.Create(0, 0, 10, 10);
  DestroyWindow(destroyed);
  // Clears away what creating and destroying the two windows left behind, so that the log and the
  // final pump show only the effects of the bad calls.
  driver.pump_until_idle();
  windows.Clear();
  const HWND unknown = UnknownWindow(0xBAD0);
  for (HWND bad : {destroyed, unknown}) {
    for (const HandleCall& call : CallsOnAWindow()) {
      // The name is printed on failure, since the loop would otherwise not tell which entry broke.
      EXPECT_EQ(call.call(bad), 0) << call.name;
    }
  }
  // An empty log shows that none of the calls reached a procedure, the survivor's included; the
  // final pump shows that they left no message, paint or timer behind.
  EXPECT_TRUE(windows.log.empty());
  EXPECT_TRUE(IsWindow(survivor));
  EXPECT_EQ(driver.pump_until_idle(), 0);
}

class UserRobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a = windows.Create(0, 0, 100, 100);
    b = windows.Create(200, 0, 100, 100);
    driver.pump_until_idle();
    windows.Clear();
  }

  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND a = nullptr;
  HWND b = nullptr;
};

TEST_F(UserRobustnessTest, AWindowDestroyingItselfInAPostedMessageGetsNothingMore) {
  windows.handler = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_USER) DestroyWindow(hwnd);
    return std::nullopt;
  };
  // All three posts, a due timer and an invalid region are waiting when the first WM_USER destroys
  // the window. The other two posts, the timer and the paint must go with it, which leaves a count
  // of 1.
  for (int i = 0; i < 3; ++i) PostMessageW(a, WM_USER, static_cast<WPARAM>(i), 0);
  SetTimer(a, 1, 10, nullptr);
  InvalidateRect(a, nullptr, TRUE);
  driver.advance(10);
  driver.pump_until_idle();
  EXPECT_EQ(windows.Of(WM_USER).size(), 1u);
  EXPECT_TRUE(windows.Of(WM_TIMER).empty());
  EXPECT_TRUE(windows.Of(WM_PAINT).empty());
  EXPECT_FALSE(IsWindow(a));
  EXPECT_TRUE(IsWindow(b));
}

TEST_F(UserRobustnessTest, DestroyingTheCaptureHolderWhileItsMouseInputWaits) {
  windows.handler = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == b && msg == WM_MOUSEMOVE) DestroyWindow(b);
    return std::nullopt;
  };
  // Both moves lie over a, so only the capture can bring the first one to b. Its handler destroys
  // b, which ends the capture, and the second move and the press then go to a.
  SetCapture(b);
  driver.mouse_move(50, 50);
  driver.mouse_move(60, 50);
  // The press is at the place of the last move and so brings no move of its own; that is why a
  // gets exactly one WM_MOUSEMOVE.
  driver.mouse_down(60, 50);
  driver.pump_until_idle();
  EXPECT_EQ(windows.Of(WM_MOUSEMOVE, b).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(windows.Of(WM_MOUSEMOVE, a).size(), 1u);  // the next move is hit-tested again
  EXPECT_EQ(windows.Of(WM_LBUTTONDOWN, a).size(), 1u);
}

TEST_F(UserRobustnessTest, AWindowDestroyedWhileItsInputIsBeingAddressed) {
  windows.handler = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Both messages are sent to find out how to treat the mouse input, before the input itself is
    // delivered. The window is gone by the time HTCLIENT is returned, so the layer must look it up
    // again before using the answer.
    if (msg == WM_NCHITTEST || msg == WM_SETCURSOR) {
      DestroyWindow(hwnd);
      return HTCLIENT;
    }
    return std::nullopt;
  };
  driver.mouse_move(50, 50);
  // The first point lies over a and the second over b, so each window is destroyed by its own
  // move.
  driver.mouse_move(250, 50);
  EXPECT_EQ(driver.pump_until_idle(), 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(b));
}

TEST_F(UserRobustnessTest, DeepReentrantSendsEndingInDestruction) {
  int depth = 0;
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (msg != WM_USER) return std::nullopt;
    ++depth;
    // wParam counts down from 40 and the target alternates, starting with a on even values. The
    // bottom level therefore runs in a, with 40 sends still open in both windows, and destroys
    // them both.
    if (wParam == 0) {
      DestroyWindow(a);
      DestroyWindow(b);
      return 0;
    }
    // Each level also sends to the other window and posts, so the queue sees the churn too.
    PostMessageW(hwnd, WM_USER + 1, 0, 0);
    SendMessageW(hwnd == a ? b : a, WM_USER, wParam - 1, 0);
    // Runs while the sends unwind, when hwnd is already destroyed; this call and the next must
    // cope with a dead handle.
    SetWindowTextW(hwnd, L"still here?");
    SetWindowPos(hwnd, nullptr, 1, 1, 10, 10, SWP_NOZORDER);
    return static_cast<LRESULT>(wParam);
  };
  EXPECT_EQ(SendMessageW(a, WM_USER, 40, 0), 40);  // the procedure's answer, window gone or not
  // The values 40 down to 0 make 41 calls. The 40 posts made on the way down are dropped with
  // their windows, so the pump below finds nothing.
  EXPECT_EQ(depth, 41);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(driver.pump_until_idle(), 0);
}

TEST_F(UserRobustnessTest, DestroyingTheParentFromAChildsDestroy) {
  HWND child = windows.Create(0, 0, 10, 10, a);
  HWND grandchild = windows.Create(0, 0, 5, 5, child);
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Destroying child reaches grandchild, whose handler then destroys a, the parent of child. The
    // destruction of a thus starts inside that of its own descendant and meets windows that are
    // already half gone.
    if (hwnd == grandchild && msg == WM_DESTROY) DestroyWindow(a);
    if (hwnd == child && msg == WM_NCDESTROY) windows.Create(0, 0, 5, 5, child);  // too late to live
    return std::nullopt;
  };
  DestroyWindow(child);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
  EXPECT_FALSE(IsWindow(a));
  // Exactly one WM_NCDESTROY for each, although child is being destroyed both by the direct call
  // and through its parent.
  EXPECT_EQ(windows.Of(WM_NCDESTROY, a).size(), 1u);
  EXPECT_EQ(windows.Of(WM_NCDESTROY, child).size(), 1u);
  EXPECT_EQ(driver.pump_until_idle(), 0);
  // Nothing but b remains at the top level.
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), b);
}

TEST_F(UserRobustnessTest, ChildrenCreatedDuringDestructionAreDestroyedToo) {
  HWND late = nullptr;
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The new child joins a while a is already being destroyed. Its handle is kept so the test can
    // see that it was really created and then destroyed with its parent.
    if (hwnd == a && msg == WM_DESTROY) late = windows.Create(0, 0, 5, 5, a);
    return std::nullopt;
  };
  DestroyWindow(a);
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(IsWindow(late));
  EXPECT_EQ(windows.Of(WM_NCDESTROY, late).size(), 1u);
}

TEST_F(UserRobustnessTest, DestroyingDuringCreationAnswersNull) {
  windows.handler = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_CREATE) DestroyWindow(hwnd);
    return std::nullopt;
  };
  // The window dies inside its own WM_CREATE, so the creating call must notice this and not hand
  // back a dead handle.
  EXPECT_EQ(windows.Create(0, 0, 5, 5), nullptr);
}

TEST_F(UserRobustnessTest, FocusChangesThatDestroyWindowsMidway) {
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == a && msg == WM_KILLFOCUS) DestroyWindow(b);
    return std::nullopt;
  };
  SetFocus(a);
  // SetFocus tells a that it loses the focus, and a's handler destroys the window about to receive
  // it. The call still answers the previous holder, but the focus ends at null: b gets no
  // WM_SETFOCUS and a doesn't get the focus back.
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(windows.Of(WM_SETFOCUS, b).empty());
}

TEST(UserResetTest, AResetForgetsEverythingWithoutCallingAnyProcedure) {
  HeadlessDriver driver;
  HWND hwnd = nullptr;
  {
    // The inner scope ends the recorder after the reset, so its destructor runs when its window is
    // already gone, while the driver lives on for the checks below.
    CRecordingWindows windows;
    hwnd = windows.Create(0, 0, 10, 10);
    SetTimer(hwnd, 1, 10, nullptr);
    PostMessageW(hwnd, WM_USER, 0, 0);
    SetFocus(hwnd);
    SetCapture(hwnd);
    windows.Clear();
    // A timer, a post, the focus and the capture are all pending here, and the reset has to drop
    // them without sending destroy messages; the log cleared just before would show any.
    headless::ResetWindowSystem();
    EXPECT_TRUE(windows.log.empty());
  }
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  // Goes well past the 10 ms of the timer, so the idle pump proves that both the timer and the
  // waiting post were forgotten.
  driver.advance(100);
  EXPECT_EQ(driver.pump_until_idle(), 0);
  WNDCLASSW info;
  // The class registration must be gone as well, not only the windows made from it.
  EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"UserTestRecorder", &info));
}

}  // namespace
}  // namespace OrvicTest
