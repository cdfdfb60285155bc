// Window classes, creation and destruction, window fields, text and the default procedure.
#include <gtest/gtest.h>

#include <climits>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// These tests drive the window calls against a headless driver and judge them by what the window
// procedures were sent. The recording windows log each message; a test may install a handler that
// answers some messages itself and returns nullopt to leave the others to ordinary handling. The
// usual path is to create windows, clear the log, make one call and compare the messages and the
// window's state. The driver is declared before the recorder, so it is built first and outlives
// it. A derived fixture adds a ready window, of a class with its own cursor, for the default
// procedure's answers.
class UserWindowTest : public ::testing::Test {
 protected:
  HeadlessDriver driver;
  CRecordingWindows windows;
};

TEST_F(UserWindowTest, CreationSendsCreateWithTheCreationParameterBeforeReturning) {
  int marker = 0;
  void* seenParam = nullptr;
  BOOL existedDuringCreate = FALSE;
  // The handler must be set before Create, because WM_CREATE arrives inside that call; the
  // captured locals are filled by the time it returns.
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg == WM_CREATE) {
      seenParam = reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams;
      existedDuringCreate = IsWindow(hwnd);
    }
    return std::nullopt;
  };

  // Style 0 leaves out WS_VISIBLE. A visible window would add the show messages at the end and
  // break the exact list below.
  HWND hwnd = windows.Create(10, 20, 30, 40, nullptr, 0, &marker);

  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(seenParam, &marker);
  EXPECT_TRUE(existedDuringCreate);
  EXPECT_EQ(windows.Messages(hwnd),
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  const auto size = windows.Of(WM_SIZE, hwnd).front();
  // Width sits in the low word and height in the high word: 40 * 65536 + 30. WM_MOVE packs x and y
  // the same way.
  EXPECT_EQ(size.lParam, MAKELPARAM(30, 40));
  EXPECT_EQ(windows.Of(WM_MOVE, hwnd).front().lParam, MAKELPARAM(10, 20));
}

// A position near the end of the int range plus a huge size must not overflow the far edges;
// the size itself is held to the screen's.
TEST_F(UserWindowTest, FarEdgesOfAnExtremeRectangleAreClampedToTheIntRange) {
  HWND hwnd = windows.Create(INT_MAX - 10, INT_MIN + 5, INT_MAX, INT_MAX, nullptr, 0);
  ASSERT_NE(hwnd, nullptr);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(hwnd, &rect));
  EXPECT_EQ(rect.left, INT_MAX - 10);
  // Left is 2147483637, so a screen width above 10 passes 2147483647 and the right edge stops
  // there, leaving a rectangle 10 wide.
  EXPECT_EQ(rect.right, INT_MAX);
  EXPECT_EQ(rect.top, INT_MIN + 5);
  // The top is far from the upper limit, so this edge shows the size being held rather than the
  // clamp: with the full INT_MAX height the bottom would be 4.
  EXPECT_EQ(rect.bottom, INT_MIN + 5 + GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(UserWindowTest, AVisibleWindowIsShownAtTheEndOfCreation) {
  HWND hwnd = windows.Create(0, 0, 30, 40);
  const auto messages = windows.Messages(hwnd);
  // Sizes are unsigned, so size() - 3 on a shorter list would wrap to a huge index; the assertion
  // stops the test before that.
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[messages.size() - 3], WM_SHOWWINDOW);
  EXPECT_EQ(messages[messages.size() - 2], WM_WINDOWPOSCHANGING);
  EXPECT_EQ(messages.back(), WM_WINDOWPOSCHANGED);
  EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST_F(UserWindowTest, ClassesRegisterOncePerModuleAndAreFoundWithoutLetterCase) {
  ASSERT_NE(windows.atom(), 0);
  WNDCLASSW again;
  again.lpfnWndProc = &DefWindowProcW;
  // The recorder already holds this name in another letter case, so the registration collides.
  again.lpszClassName = L"USERTESTRECORDER";
  EXPECT_EQ(RegisterClassW(&again), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

  EXPECT_NE(CreateWindowExW(0, L"usertestrecorder", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  // The atom travels in the name parameter in place of a string and must find the same class.
  EXPECT_NE(CreateWindowExW(0, MAKEINTATOM(windows.atom()), L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(UserWindowTest, SystemClassesAreFoundWithoutInstanceAndOwnClassesOnlyWithOne) {
  WNDCLASSW info;
  for (const wchar_t* name : {L"Button", L"Edit", L"Static", L"ListBox", L"SysTreeView32"}) {
    EXPECT_TRUE(GetClassInfoW(nullptr, name, &info)) << WideToUtf8(name);
  }
  // The recorder's class belongs to the module that registered it, so a search without an instance
  // misses it, and the same name succeeds with the module's handle.
  EXPECT_FALSE(GetClassInfoW(nullptr, windows.class_name(), &info));
  ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), windows.class_name(), &info));
  EXPECT_EQ(info.lpszClassName, windows.class_name());
  EXPECT_FALSE(GetClassInfoW(nullptr, L"NoSuchClass", &info));
}

TEST_F(UserWindowTest, BadCreationsAnswerNull) {
  // A child needs a parent; a parent must be a window.
  EXPECT_EQ(CreateWindowExW(0, windows.class_name(), L"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowExW(0, windows.class_name(), L"", WS_CHILD, 0, 0, 1, 1,
                            UnknownWindow(0x4444), nullptr, nullptr, nullptr),
            nullptr);
}

TEST_F(UserWindowTest, AProcedureCanRefuseCreation) {
  for (const UINT refused : {WM_NCCREATE, WM_CREATE}) {
    windows.Clear();
    HWND created = nullptr;
    windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Create answers null here, so the procedure is the one place where the handle of the
      // refused window can be picked up.
      created = hwnd;
      // The two messages refuse differently: WM_NCCREATE with 0, WM_CREATE with -1. A 0 from
      // WM_CREATE means go on.
      if (msg == refused) return refused == WM_NCCREATE ? 0 : -1;
      return std::nullopt;
    };
    EXPECT_EQ(windows.Create(0, 0, 10, 10), nullptr);
    EXPECT_FALSE(IsWindow(created));
    const bool destroyed = !windows.Of(WM_NCDESTROY).empty();
    // A window refused at WM_NCCREATE vanishes without WM_NCDESTROY; one refused at WM_CREATE is
    // torn down with it, so a procedure can free there what it set up earlier.
    EXPECT_EQ(destroyed, refused == WM_CREATE) << refused;
  }
}

TEST_F(UserWindowTest, DestroyingSendsDestroyParentFirstAndNcDestroyChildFirst) {
  HWND parent = windows.Create(0, 0, 100, 100);
  HWND child = windows.Create(0, 0, 10, 10, parent);
  HWND owned = windows.Create(0, 0, 10, 10, nullptr, WS_VISIBLE);
  // On a top-level window this field sets the owner, not a parent, so the window stays a popup but
  // is destroyed along with its owner.
  SetWindowLongPtrW(owned, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent));
  windows.Clear();

  EXPECT_TRUE(DestroyWindow(parent));

  std::vector<std::pair<HWND, UINT>> order;
  for (const SeenMessage& seen : windows.log) {
    if (seen.message == WM_DESTROY || seen.message == WM_NCDESTROY) order.emplace_back(seen.hwnd, seen.message);
  }
  // The owned window is finished completely before the parent hears anything. Then WM_DESTROY goes
  // down from parent to child, and WM_NCDESTROY comes back up from child to parent.
  const std::vector<std::pair<HWND, UINT>> expected{{owned, WM_DESTROY},  {owned, WM_NCDESTROY},
                                                    {parent, WM_DESTROY}, {child, WM_DESTROY},
                                                    {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(UserWindowTest, HandlesAreNeverHandedOutAgain) {
  HWND first = windows.Create(0, 0, 10, 10);
  DestroyWindow(first);
  for (int i = 0; i < 20; ++i) EXPECT_NE(windows.Create(0, 0, 10, 10), first);
}

// Every question about a window asks for its record again, as the program's own calls come;
// a window destroyed in between, even by the procedure of a message sent to another, answers
// as gone at once, however recently it was asked about.
TEST_F(UserWindowTest, EachOfManyWindowsAnswersItsOwnFieldsAndADestroyedOneAnswersAsGoneAtOnce) {
  constexpr int kCount = 40;
  std::vector<HWND> handles;
  for (int i = 0; i < kCount; ++i) {
    // The x position equals the index, so client point (1, 1) of window i maps to screen x i + 1
    // and tells the windows apart later.
    HWND hwnd = windows.Create(i, 0, 10, 10);
    ASSERT_NE(hwnd, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 1000 + i);
    handles.push_back(hwnd);
  }
  // A message to window 0 has its procedure destroy every third window after window 0 while
  // it asks about each of them before and after.
  constexpr UINT kDestroySome = WM_APP + 7;
  std::vector<LONG_PTR> seenBefore;
  std::vector<LONG_PTR> seenAfter;
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg != kDestroySome || hwnd != handles[0]) return std::nullopt;
    for (int i = 3; i < kCount; i += 3) {
      // Asking just before the destruction matters: an answer remembered from this call would show
      // up as a wrong value in the question after it.
      seenBefore.push_back(GetWindowLongPtrW(handles[i], GWLP_USERDATA));
      DestroyWindow(handles[i]);
      seenAfter.push_back(GetWindowLongPtrW(handles[i], GWLP_USERDATA));
    }
    return 77;
  };
  EXPECT_EQ(SendMessageW(handles[0], kDestroySome, 0, 0), 77);
  for (std::size_t k = 0; k < seenBefore.size(); ++k) {
    // Entry k belongs to window 3 * (k + 1): the first is window 3 with 1003, the thirteenth is
    // window 39 with 1039.
    EXPECT_EQ(seenBefore[k], 1000 + 3 * static_cast<LONG_PTR>(k + 1));
    EXPECT_EQ(seenAfter[k], 0);
  }
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kCount; ++i) {
      SCOPED_TRACE(i);
      // Window 0 is divisible by 3 too, but the destroying loop starts at 3, so it survives.
      const bool gone = i != 0 && i % 3 == 0;
      // A successful call leaves the last error alone, so it is reset for each window; otherwise
      // the error of a destroyed window would be read for the living one after it.
      SetLastError(0);
      EXPECT_EQ(IsWindow(handles[i]), gone ? FALSE : TRUE);
      EXPECT_EQ(GetWindowLongPtrW(handles[i], GWLP_USERDATA), gone ? 0 : 1000 + i);
      EXPECT_EQ(GetLastError(), gone ? static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE) : 0u);
      POINT point{1, 1};
      EXPECT_EQ(ClientToScreen(handles[i], &point), gone ? FALSE : TRUE);
      if (!gone) {
        EXPECT_EQ(point.x, i + 1);
      }
    }
  }
  windows.Clear();
  for (int i = 3; i < kCount; i += 3) EXPECT_EQ(SendMessageW(handles[i], WM_APP, 0, 0), 0);
  EXPECT_TRUE(windows.log.empty()) << "a destroyed window's procedure is never called";
}

TEST_F(UserWindowTest, WindowFieldsAnswerAndReplace) {
  HWND hwnd = windows.Create(0, 0, 10, 10, nullptr, 0);
  // The setter answers the value it replaced, which is 0 for a new window.
  EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), 1234);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_STYLE), static_cast<LONG_PTR>(WS_POPUP));

  windows.Clear();
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, WS_EX_LAYERED);
  EXPECT_EQ(windows.Messages(hwnd), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_LAYERED));

  // 0 is also a valid field value, so only the last error tells a bad index from an empty field.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, 4000), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

// Answers WM_USER itself and passes the other messages to the procedure kept in the window's user
// data. That field must be filled straight after the swap, before another message arrives.
// CallWindowProcW is used because a stored procedure value need not be a plain function address.
LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return 77;
  auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
}

TEST_F(UserWindowTest, ASubclassProcedureChainsToThePreviousOne) {
  HWND hwnd = windows.Create(0, 0, 10, 10, nullptr, 0);
  const LONG_PTR previous = SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, previous);
  windows.Clear();

  EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 77);
  // The recorder is now the previous procedure, so an empty log proves that WM_USER stopped at the
  // subclass.
  EXPECT_TRUE(windows.Of(WM_USER).empty());
  SendMessageW(hwnd, WM_USER + 1, 0, 0);
  EXPECT_EQ(windows.Of(WM_USER + 1).size(), 1u);
}

TEST_F(UserWindowTest, TextGoesThroughTheTextMessagesAndIsCut) {
  HWND hwnd = windows.Create(0, 0, 10, 10);
  EXPECT_TRUE(SetWindowTextW(hwnd, L"héllo wörld"));
  // The length counts characters, 5 + 1 + 5, although the two accented letters would take two
  // bytes each in UTF-8.
  EXPECT_EQ(GetWindowTextLengthW(hwnd), 11);
  wchar_t small[6] = {};
  // The size 6 includes the terminator, so five characters are copied and five is the answer.
  EXPECT_EQ(GetWindowTextW(hwnd, small, 6), 5);
  EXPECT_EQ(std::wstring(small), L"héllo");
  EXPECT_EQ(windows.Of(WM_SETTEXT).size(), 1u);
  EXPECT_EQ(windows.Of(WM_GETTEXT).size(), 1u);
}

class UserDefaultProcTest : public UserWindowTest {
 protected:
  // Pumping before clearing keeps messages still pending from creation out of the tests' logs.
  void SetUp() override {
    hwnd = cursorWindows.Create(100, 100, 200, 100);
    driver.pump_until_idle();
    cursorWindows.Clear();
  }

  // Members are initialised in declaration order, so the cursor must stand before the recorder
  // that registers its class with it.
  HCURSOR classCursor = LoadCursorW(nullptr, IDC_HAND);
  CRecordingWindows cursorWindows{L"UserDefProc", 0, classCursor};
  HWND hwnd = nullptr;
};

TEST_F(UserDefaultProcTest, HitTestAnswersClientInsideAndNowhereOutside) {
  EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(150, 120)), HTCLIENT);
  EXPECT_EQ(HTCLIENT, 1);
  // The point is in screen coordinates and the window spans x 100 to 299, so 99 is the first
  // column outside on the left.
  EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(99, 120)), HTNOWHERE);
  EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(300, 120)), HTNOWHERE);  // right edge exclusive
}

TEST_F(UserDefaultProcTest, SetCursorSetsTheClassCursorInTheClientArea) {
  // Starting with no cursor means the class cursor found below can only have come from the
  // message.
  SetCursor(nullptr);
  EXPECT_EQ(SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
  EXPECT_EQ(GetCursor(), classCursor);
  SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTLEFT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
}

TEST_F(UserDefaultProcTest, CloseDestroysTheWindow) {
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(UserDefaultProcTest, DragMoveSysCommandEntersAndLeavesTheMoveLoop) {
  SendMessageW(hwnd, WM_SYSCOMMAND, 0xF012, 0);
  // The log is read without pumping, so both messages after the command must have been sent before
  // SendMessageW returned.
  EXPECT_EQ(cursorWindows.Messages(hwnd), (std::vector<UINT>{WM_SYSCOMMAND, 561, 562}));
}

TEST_F(UserDefaultProcTest, SysCommandsMinimizeMaximizeRestoreAndClose) {
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(hwnd));
  // Each command starts from the state the one before left: this one maximizes a minimized window,
  // and the restore then acts on a maximized one.
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(hwnd));
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(hwnd));
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  // The close command goes through WM_CLOSE rather than destroying directly, so a procedure still
  // gets its chance to answer.
  EXPECT_EQ(cursorWindows.Of(WM_CLOSE, hwnd).size(), 1u);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(UserDefaultProcTest, AChildHandsAnUnhandledWheelToItsParent) {
  HWND child = cursorWindows.Create(0, 0, 10, 10, hwnd);
  cursorWindows.Clear();
  // The wheel distance is in the high word, here 120 for one notch, and the key state in the low
  // word.
  SendMessageW(child, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  // The null window matches every window, so one sent message logs twice: first at the child, then
  // at the parent.
  EXPECT_EQ(cursorWindows.Messages(nullptr, {WM_MOUSEWHEEL}), (std::vector<UINT>{WM_MOUSEWHEEL, WM_MOUSEWHEEL}));
  EXPECT_EQ(cursorWindows.Of(WM_MOUSEWHEEL).back().hwnd, hwnd);
}

TEST_F(UserDefaultProcTest, SystemMenuIsAbsent) {
  EXPECT_EQ(GetSystemMenu(hwnd, FALSE), nullptr);
  EXPECT_EQ(EnableMenuItem(nullptr, SC_CLOSE, MF_GRAYED), 0);
}

}  // namespace
}  // namespace OrvicTest
