// Injected mouse input: hit testing, the cursor message, client coordinates and flags, the
// wheel, capture, double clicks, disabled and transparent windows, the non-client area, the
// pointer's move ahead of a press elsewhere.
#include <gtest/gtest.h>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;
using plat::headless::MouseButton;

// Injects mouse input through the driver and checks which window messages result, in what order
// and with what parameters. A test queues moves, presses or wheel turns, pumps until idle and
// reads the recorder's log. Input away from the resting cursor brings an extra move with its own
// hit test and cursor message, so several tests first park the pointer and clear the log. The
// table-driven suites further down cover that arrival and the double-click rules, building a new
// driver and window for each case.
class UserMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = windows.Create(100, 100, 200, 100);
    driver.pump_until_idle();
    windows.Clear();
  }

  HeadlessDriver driver;
  // A class needs CS_DBLCLKS for its windows to get double-click messages; without it a second
  // press is an ordinary one.
  CRecordingWindows windows{L"UserMouse", CS_DBLCLKS};
  HWND window = nullptr;
};

TEST_F(UserMouseTest, AMoveIsHitTestedThenSetsTheCursorThenArrivesInClientCoordinates) {
  driver.mouse_move(150, 120);
  driver.pump_until_idle();

  ASSERT_EQ(windows.Messages(window), (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE}));
  const auto& log = windows.log;
  // The hit test carries screen coordinates and the move client ones: with the window at (100,
  // 100), the point (150, 120) arrives as (50, 20).
  EXPECT_EQ(log[0].lParam, MAKELPARAM(150, 120));
  EXPECT_EQ(log[1].wParam, reinterpret_cast<WPARAM>(window));
  // The low word holds the hit-test answer and the high word the mouse message that caused the
  // cursor question.
  EXPECT_EQ(log[1].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(log[2].lParam, MAKELPARAM(50, 20));
  EXPECT_EQ(log[2].wParam, 0u);
  EXPECT_EQ(WM_NCHITTEST, 132u);
  EXPECT_EQ(WM_SETCURSOR, 32u);
}

TEST_F(UserMouseTest, ButtonsAndModifiersTravelInTheFlags) {
  // The pointer rests there first, so the cursor message below is the press's own.
  driver.mouse_move(150, 120);
  driver.pump_until_idle();
  windows.Clear();
  driver.set_key_held(VK_SHIFT, true);
  driver.mouse_down(150, 120);
  driver.mouse_down(150, 120, MouseButton::Right);
  driver.mouse_up(150, 120);
  driver.pump_until_idle();
  const auto down = windows.Of(WM_LBUTTONDOWN);
  const auto right = windows.Of(WM_RBUTTONDOWN);
  const auto up = windows.Of(WM_LBUTTONUP);
  ASSERT_EQ(down.size(), 1u);
  ASSERT_EQ(right.size(), 1u);
  ASSERT_EQ(up.size(), 1u);
  // The flags describe the state after the event: a press includes its own button, and a release
  // leaves its own out. The left release therefore shows only the right button and Shift, both
  // still held.
  EXPECT_EQ(down[0].wParam, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(right[0].wParam, MK_LBUTTON | MK_RBUTTON | MK_SHIFT);
  EXPECT_EQ(up[0].wParam, MK_RBUTTON | MK_SHIFT);
  const auto setCursor = windows.Of(WM_SETCURSOR);
  // The log was cleared after the pointer came to rest, so the first cursor message belongs to the
  // left press. Going through an unsigned type keeps the high word free of sign extension.
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(setCursor[0].lParam)), WM_LBUTTONDOWN);
}

TEST_F(UserMouseTest, TheWheelCarriesScreenCoordinatesAndItsDelta) {
  driver.wheel(150, 120, -120);
  driver.pump_until_idle();
  const auto wheel = windows.Of(WM_MOUSEWHEEL);
  ASSERT_EQ(wheel.size(), 1u);
  EXPECT_EQ(WM_MOUSEWHEEL, 522u);
  // The wheel message keeps screen coordinates, unlike moves and presses, so (150, 120) is not
  // reduced by the window's origin.
  EXPECT_EQ(wheel[0].lParam, MAKELPARAM(150, 120));
  // The delta is a signed value in the high word of an unsigned wParam; the macro restores the
  // sign, where a plain HIWORD would give 65416.
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -120);
}

TEST_F(UserMouseTest, TheCaptureGetsTheMessageWithoutHitTestingAndWithSignedCoordinates) {
  SetCapture(window);
  driver.mouse_move(10, 30);
  driver.pump_until_idle();
  EXPECT_EQ(windows.Messages(window), (std::vector<UINT>{WM_MOUSEMOVE}));
  const LPARAM point = windows.Of(WM_MOUSEMOVE)[0].lParam;
  // The captured window gets points outside itself, and these can be negative: 10 - 100 = -90 and
  // 30 - 100 = -70. LOWORD would read the first as 65446, hence the signed macros.
  EXPECT_EQ(GET_X_LPARAM(point), -90);
  EXPECT_EQ(GET_Y_LPARAM(point), -70);
}

TEST_F(UserMouseTest, TheDeepestVisibleChildReceivesAndTheSetCursorNamesIt) {
  // Relative to its parent at (100, 100), the child starts at (120, 110) on the screen, so the
  // point (130, 115) is (10, 5) in its client area.
  HWND child = windows.Create(20, 10, 50, 50, window);
  driver.mouse_move(130, 115);  // the press's own cursor messages follow
  driver.pump_until_idle();
  windows.Clear();
  driver.mouse_down(130, 115);
  driver.pump_until_idle();
  const auto down = windows.Of(WM_LBUTTONDOWN);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].hwnd, child);
  EXPECT_EQ(down[0].lParam, MAKELPARAM(10, 5));
  // The child's default procedure asks its parent first about the cursor.
  const auto cursor = windows.Of(WM_SETCURSOR);
  ASSERT_EQ(cursor.size(), 2u);
  EXPECT_EQ(cursor[0].hwnd, child);
  EXPECT_EQ(cursor[1].hwnd, window);
  // When the question travels up to the parent, wParam still names the window under the cursor, so
  // the parent can tell that it is asked on a child's behalf.
  EXPECT_EQ(cursor[1].wParam, reinterpret_cast<WPARAM>(child));
}

TEST_F(UserMouseTest, ADisabledWindowGetsNothing) {
  HWND child = windows.Create(20, 10, 50, 50, window);
  EnableWindow(child, FALSE);
  // Disabling the child may itself send messages; they are pumped and cleared so that the log
  // below can be required to be empty.
  driver.pump_until_idle();
  windows.Clear();
  driver.mouse_move(130, 115);
  driver.click(130, 115);
  driver.pump_until_idle();
  EXPECT_TRUE(windows.Messages(child).empty());
  // Input over a disabled child is dropped rather than handed to its enabled parent.
  EXPECT_TRUE(windows.Messages(window).empty());
}

TEST_F(UserMouseTest, ATransparentAnswerPassesThePointToTheWindowBelow) {
  // The cover has the same rectangle and is created later, so it lies above `window` and is asked
  // first.
  HWND cover = windows.Create(100, 100, 200, 100);
  driver.mouse_move(150, 120);  // the press's own hit test follows
  driver.pump_until_idle();
  windows.Clear();
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == cover && msg == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  };
  driver.mouse_down(150, 120);
  driver.pump_until_idle();
  // The cover sees the hit test and nothing else: after HTTRANSPARENT the press and its cursor
  // message belong to the window below.
  EXPECT_EQ(windows.Messages(cover), (std::vector<UINT>{WM_NCHITTEST}));
  EXPECT_EQ(windows.Of(WM_LBUTTONDOWN, window).size(), 1u);
}

TEST_F(UserMouseTest, ACaptionPressBecomesANonClientPressAndADragMove) {
  windows.handler = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_NCHITTEST) return HTCAPTION;
    return std::nullopt;
  };
  driver.mouse_down(150, 120);
  driver.pump_until_idle();
  const auto press = windows.Of(WM_NCLBUTTONDOWN);
  ASSERT_EQ(press.size(), 1u);
  EXPECT_EQ(press[0].wParam, static_cast<WPARAM>(HTCAPTION));
  // Non-client messages carry screen coordinates, and their wParam is the hit-test code instead of
  // the button flags.
  EXPECT_EQ(press[0].lParam, MAKELPARAM(150, 120));
  EXPECT_TRUE(windows.Of(WM_LBUTTONDOWN).empty());
  // The press leads to a system command and then a size-move loop. The loop is entered and left
  // within the same pump, although no release was injected.
  EXPECT_EQ(windows.Messages(window, {WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  EXPECT_EQ(windows.Of(WM_SYSCOMMAND)[0].wParam, 0xF012u);
}

TEST_F(UserMouseTest, InputOverNoWindowGoesNowhereButMovesTheCursor) {
  driver.click(900, 900);
  // With no window under the point nothing is dispatched, so the count is 0, yet the cursor
  // position is still updated.
  EXPECT_EQ(driver.pump_until_idle(), 0);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 900);
}

// A press, release or wheel turn away from where the cursor rests: the pointer arrives first,
// so the window sees a move there (with the buttons held until then) before the button acts.
struct ArrivalStep {
  enum class Kind { Move, Down, Up, Wheel } kind;
  int x;
  int y;
  // Only the Down and Up steps read the button; Move and Wheel ignore it.
  MouseButton button = MouseButton::Left;
};

struct ArrivalCase {
  const char* name;
  std::vector<ArrivalStep> steps;
  std::vector<SeenMessage> expected;  // message, wParam and lParam; the window is the test's
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name; without
// it the parameter would be shown as raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class UserPointerArrivalTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(UserPointerArrivalTest, InputAwayFromTheCursorMovesItThereFirst) {
  HeadlessDriver driver;
  CRecordingWindows windows{L"UserPointerArrival", CS_DBLCLKS};
  HWND hwnd = windows.Create(100, 100, 200, 100);
  driver.pump_until_idle();
  windows.Clear();

  using Kind = ArrivalStep::Kind;
  for (const ArrivalStep& step : GetParam().steps) {
    switch (step.kind) {
      case Kind::Move: driver.mouse_move(step.x, step.y); break;
      case Kind::Down: driver.mouse_down(step.x, step.y, step.button); break;
      case Kind::Up: driver.mouse_up(step.x, step.y, step.button); break;
      case Kind::Wheel: driver.wheel(step.x, step.y, -WHEEL_DELTA); break;
    }
    // Pumping after each step logs that step's messages and brings the pointer to rest there
    // before the next step is injected.
    driver.pump_until_idle();
  }

  std::vector<SeenMessage> seen;
  for (const SeenMessage& message : windows.log) {
    // The range keeps moves, buttons and wheel messages and drops hit tests and cursor messages,
    // which would otherwise sit between the expected entries.
    if (message.hwnd == hwnd && message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSEHWHEEL)
      seen.push_back(message);
  }
  const std::vector<SeenMessage>& expected = GetParam().expected;
  // The sizes must match before the loop indexes both lists; on a mismatch the window's whole
  // message list is printed, including the filtered kinds.
  ASSERT_EQ(seen.size(), expected.size()) << ::testing::PrintToString(windows.Messages(hwnd));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].message, expected[i].message) << "message " << i;
    EXPECT_EQ(seen[i].wParam, expected[i].wParam) << "message " << i;
    EXPECT_EQ(seen[i].lParam, expected[i].lParam) << "message " << i;
  }
}

// Builds an expected message from screen coordinates by taking off the window's origin: (150, 120)
// becomes (50, 20). The null window and the trailing 0 are placeholders, since the comparison
// reads only message, wParam and lParam.
SeenMessage Client(UINT message, WPARAM flags, int x, int y) {
  return SeenMessage{nullptr, message, flags, MAKELPARAM(x - 100, y - 100), 0};
}

using Kind = ArrivalStep::Kind;

// A pointer already in place adds no move, so the resting case has three messages where the press
// from elsewhere has four. In the release case the arriving move still carries MK_LBUTTON because
// the button goes up only afterwards. The wheel entry is written out instead of using Client
// because its point stays in screen coordinates. The last argument names each test after its case,
// so case names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserPointerArrivalTest,
    ::testing::Values(
        ArrivalCase{"press_away_from_the_cursor",
                    {{Kind::Move, 110, 110}, {Kind::Down, 150, 120}, {Kind::Up, 150, 120}},
                    {Client(WM_MOUSEMOVE, 0, 110, 110), Client(WM_MOUSEMOVE, 0, 150, 120),
                     Client(WM_LBUTTONDOWN, MK_LBUTTON, 150, 120), Client(WM_LBUTTONUP, 0, 150, 120)}},
        ArrivalCase{"press_where_the_cursor_rests",
                    {{Kind::Move, 150, 120}, {Kind::Down, 150, 120}, {Kind::Up, 150, 120}},
                    {Client(WM_MOUSEMOVE, 0, 150, 120), Client(WM_LBUTTONDOWN, MK_LBUTTON, 150, 120),
                     Client(WM_LBUTTONUP, 0, 150, 120)}},
        ArrivalCase{"release_away_from_the_press",
                    {{Kind::Move, 150, 120}, {Kind::Down, 150, 120}, {Kind::Up, 180, 140}},
                    {Client(WM_MOUSEMOVE, 0, 150, 120), Client(WM_LBUTTONDOWN, MK_LBUTTON, 150, 120),
                     Client(WM_MOUSEMOVE, MK_LBUTTON, 180, 140), Client(WM_LBUTTONUP, 0, 180, 140)}},
        ArrivalCase{"right_press_away_from_the_cursor",
                    {{Kind::Move, 110, 110}, {Kind::Down, 150, 120, MouseButton::Right}},
                    {Client(WM_MOUSEMOVE, 0, 110, 110), Client(WM_MOUSEMOVE, 0, 150, 120),
                     Client(WM_RBUTTONDOWN, MK_RBUTTON, 150, 120)}},
        ArrivalCase{"wheel_away_from_the_cursor",
                    {{Kind::Move, 110, 110}, {Kind::Wheel, 150, 120}},
                    {Client(WM_MOUSEMOVE, 0, 110, 110), Client(WM_MOUSEMOVE, 0, 150, 120),
                     SeenMessage{nullptr, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(150, 120), 0}}}),
    [](const ::testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

struct DoubleClickCase {
  const char* name;
  UINT classStyle;
  UINT doubleClickTime;  // 0: the default
  // Virtual milliseconds between the two clicks.
  DWORD gap;
  // The first click is at x = 10, so 10 means the same spot and 13 a distance of three pixels.
  int secondX;
  std::vector<UINT> expected;
};

void PrintTo(const DoubleClickCase& c, std::ostream* os) { *os << c.name; }

class UserDoubleClickTest : public ::testing::TestWithParam<DoubleClickCase> {};

TEST_P(UserDoubleClickTest, TwoPressesBecomeADoubleClickOnlyWhenTheyQualify) {
  const DoubleClickCase& c = GetParam();
  HeadlessDriver driver;
  CRecordingWindows windows{L"UserDoubleClick", c.classStyle};
  HWND hwnd = windows.Create(0, 0, 100, 100);
  if (c.doubleClickTime != 0) driver.set_double_click_time(c.doubleClickTime);
  driver.pump_until_idle();
  windows.Clear();

  driver.click(10, 10);
  driver.advance(c.gap);
  driver.click(c.secondX, 10);
  driver.pump_until_idle();

  // Releases are compared too, which shows that a double click replaces only the second press:
  // both releases still arrive.
  EXPECT_EQ(windows.Messages(hwnd, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), c.expected);
}

// Down, up, double click, up: the message numbers are written out, so these lists also pin the
// values of the constants used in the filter.
const std::vector<UINT> kDoubleClick{513, 514, 515, 514};
const std::vector<UINT> kTwoClicks{513, 514, 513, 514};

// The first two cases sit on the boundary of the default time: 499 ms still qualifies and 500 ms
// does not. The last one waits 700 ms, too long by default but inside the 800 ms it sets.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDoubleClickTest,
    ::testing::Values(DoubleClickCase{"within_time", CS_DBLCLKS, 0, 499, 10, kDoubleClick},
                      DoubleClickCase{"too_late", CS_DBLCLKS, 0, 500, 10, kTwoClicks},
                      DoubleClickCase{"class_without_double_clicks", 0, 0, 100, 10, kTwoClicks},
                      DoubleClickCase{"too_far", CS_DBLCLKS, 0, 100, 13, kTwoClicks},
                      DoubleClickCase{"longer_setting", CS_DBLCLKS, 800, 700, 10, kDoubleClick}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.name); });

TEST(UserTripleClickTest, AThirdPressStartsOver) {
  HeadlessDriver driver;
  CRecordingWindows windows{L"UserTripleClick", CS_DBLCLKS};
  HWND hwnd = windows.Create(0, 0, 100, 100);
  for (int i = 0; i < 3; ++i) driver.click(10, 10);
  driver.pump_until_idle();
  // The double click uses up the first two presses, so the third is a plain press again although
  // it comes at the same place with no time passed.
  EXPECT_EQ(windows.Messages(hwnd, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

}  // namespace
}  // namespace OrvicTest
