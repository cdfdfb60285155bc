// What the window layer needs of whatever shows its windows: the headless backend, or the
// X display backend (xlib/) once a program asks for it, without any change to the callers
// of User.h. The display backend mirrors the window table onto real windows, turns display
// events into queued input and sleeps on its connection while the loop is idle.
#pragma once

#include "platform/User.h"

namespace plat::detail {

class IWindowBackend {
 public:
  virtual ~IWindowBackend() = default;

  // Screen size in pixels.
  virtual SIZE GetScreenSize() = 0;
  virtual void SetScreenSize(SIZE size) = 0;
  // The part of the screen not covered by task bars.
  virtual RECT GetWorkArea() = 0;
  virtual void SetWorkArea(const RECT& area) = 0;

  // A window came, changed place, visibility, order or text, or went away.
  virtual void OnWindowCreated(HWND hwnd) = 0;
  virtual void OnWindowChanged(HWND hwnd) = 0;
  virtual void OnWindowDestroyed(HWND hwnd) = 0;
  // The user pressed on a window's frame or caption (SC_MOVE, or SC_SIZE + WMSZ_* edge in
  // command): a display hands the drag to its window manager, whose moves come back as
  // position changes. Without a display there is nothing to drag.
  virtual void OnMoveSizeRequested(HWND, WPARAM /*command*/) {}
  // A top-level window became the active one: a display gives its window the keyboard, so
  // that the keys typed next come to this program. Without a display nothing is to be done.
  virtual void OnWindowActivated(HWND /*top*/) {}
  // The current cursor or its display counter changed; the cursor moved.
  virtual void OnCursorChanged(HCURSOR cursor, int displayCount) = 0;
  virtual void OnCursorMoved(POINT screen) = 0;

  // TRUE while another program holds the clipboard open.
  virtual bool IsClipboardHeldElsewhere() = 0;
  virtual void SetClipboardHeldElsewhere(bool held) = 0;

  // Turns pending display events into queued input; called before every queue look-up.
  virtual void PumpEvents() = 0;
  // Sleeps until Wake, a display event or the timeout (ms; kInfinite waits without end).
  virtual void WaitForEvents(DWORD timeoutMs) = 0;
  // Ends a WaitForEvents from any thread; a wake that comes first makes the next wait return.
  virtual void Wake() = 0;

  static constexpr DWORD kInfinite = 0xFFFFFFFF;
};

// The backend in use (the headless one unless another is installed).
IWindowBackend& Backend();
// Makes a backend the one in use (null: the headless one again); UI thread only. The
// backend must outlive every later Backend() call.
void InstallBackend(IWindowBackend* backend);

}  // namespace plat::detail
