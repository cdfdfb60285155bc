// The pointer moved by a user over a window, one step to each point, and the cursor the
// platform shows after each step: a table of such steps checks a page's cursors end to end.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "HeadlessDriver.h"
#include "platform/User.h"

namespace OrvicTest {

// A point of a window the pointer moves to in one step, and the system cursor (IDC_ARROW ...)
// expected there.
struct PointerCursorStep {
  const char* where;
  POINT at;
  const wchar_t* cursor;
};

// Moves the pointer through the input queue to each step's point of the window in turn (screen
// points for a null window) and checks the cursor shown once the move is handled.
inline void ExpectCursorsAlong(HeadlessDriver& driver, HWND window, const std::vector<PointerCursorStep>& steps) {
  for (const PointerCursorStep& step : steps) {
    POINT screen = step.at;
    if (window != nullptr) plat::ClientToScreen(window, &screen);
    driver.mouse_move(screen.x, screen.y);
    driver.pump_until_idle();
    EXPECT_EQ(plat::GetCursor(), plat::LoadCursorW(nullptr, step.cursor)) << step.where;
  }
}

// The hot spot of the cursor shown now: it tells a skin's cursor files apart; {-1, -1} when
// there is none to read.
inline POINT ShownCursorHotSpot() {
  plat::ICONINFO info;
  if (!plat::GetIconInfo(plat::GetCursor(), &info)) return POINT{-1, -1};
  return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

}  // namespace OrvicTest
