// Where a browser window stands: its rectangle in its parent window's client coordinates.
#pragma once

#include "orvic/WinTypes.h"
#include "platform/User.h"

namespace OrvicTest {

inline RECT PlaceInParent(HWND window) {
  RECT rect{};
  plat::GetWindowRect(window, &rect);
  POINT origin{0, 0};
  plat::ClientToScreen(plat::GetParent(window), &origin);
  plat::OffsetRect(&rect, -origin.x, -origin.y);
  return rect;
}

}  // namespace OrvicTest
