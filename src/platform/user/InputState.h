// The input state shared by the input files of the window layer: focus, capture, the key
// tables, mouse tracking and the last press (for double clicks). UI thread only.
#pragma once

#include "platform/user/WindowInternal.h"

namespace plat::detail {

constexpr UINT kDefaultDoubleClickTime = 500;
constexpr DWORD kDefaultHoverTime = 400;
constexpr BYTE kKeyDownBit = 0x80;
constexpr BYTE kKeyToggledBit = 0x01;
constexpr std::size_t kKeyCount = 256;

struct InputState {
  HWND active = nullptr;  // the active top-level window
  HWND focus = nullptr;
  HWND capture = nullptr;
  // Two key tables: the one of the message being handled (GetKeyState) and the one of the
  // input as it is injected (GetAsyncKeyState, and the flags packed into queued input).
  BYTE keys[kKeyCount] = {};
  BYTE asyncKeys[kKeyCount] = {};
  UINT doubleClickTime = kDefaultDoubleClickTime;
  struct LastPress {
    bool valid = false;
    HWND hwnd = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT point;
  } lastPress;
  struct Tracking {
    HWND hwnd = nullptr;
    DWORD flags = 0;  // TME_HOVER | TME_LEAVE still armed
    DWORD hoverTime = kDefaultHoverTime;
    DWORD hoverDue = 0;
    POINT hoverPoint;
  } tracking;
};

InputState& Input();
// Sets a key in a key table. The left and right modifier keys also drive their shared key
// (VK_SHIFT, VK_CONTROL, VK_MENU); setting a shared key sets its left key, releasing it
// releases both. Each press flips the toggled bit.
void SetKeyInTable(BYTE* table, UINT virtualKey, bool down);
// The shared key a left or right modifier reports in key messages.
UINT ReportedKey(UINT virtualKey);
// Makes top the active window with the given WM_ACTIVATE state (WA_ACTIVE, WA_CLICKACTIVE);
// answers the previously active window.
HWND ActivateTopLevel(HWND top, WPARAM state);
// The top of hwnd's parent chain (an owned pop-up is its own top), or null.
HWND TopLevelWindow(HWND hwnd);

}  // namespace plat::detail
