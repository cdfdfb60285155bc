// Choosing what shows the windows. The headless backend is the default (tests, PNG
// rendering); a program that wants real windows asks for the X display once, before it
// creates its windows, and goes on headless when that fails.
#pragma once

#include <cstdint>
#include <string>

#include "platform/User.h"

namespace plat::display {

// Shows every top-level window on the X display `displayName` (null: $DISPLAY) from now on.
// FALSE with a one-line reason when there is no display or it lacks what windows need (a
// 32-bit visual, the shape extension); the headless backend then stays in use.
bool UseDisplayIfAvailable(std::string* reason, const char* displayName = nullptr);
// TRUE while windows are shown on a display.
bool IsDisplayInUse();
// Back to the headless backend: the display's windows close, the window table stays.
void UseHeadless();
// Sends every visible window's current pixels to the display now (the message loop does this
// itself while idle and at most every few milliseconds while busy).
void PresentWindows();
// The X window that shows a top-level window, or 0 (no display, hidden or not top-level).
std::uint64_t NativeWindowOf(HWND hwnd);
// TRUE when window images travel through shared memory.
bool IsSharedMemoryInUse();
// The name of the X display in use as its connection knows it (":1"); empty without one.
std::string DisplayName();
// The screen position where the X window of a shown top-level window begins (its client
// area when the window manager frames it); FALSE when no X window shows hwnd.
bool NativeWindowOrigin(HWND hwnd, POINT* origin);

}  // namespace plat::display
