// What the window layer needs of whatever shows its windows: the headless backend, or the
// X display backend (xlib/) once a program asks for it, without any change to the callers
// of User.h. The display backend mirrors the window table onto real windows, turns display
// events into queued input and sleeps on its connection while the loop is idle.
#pragma once

#include <string>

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
  // This process changed the clipboard (emptied it, perhaps put text on it, and closed it): a
  // display offers that text (null: none) to its other programs from then on.
  virtual void OnClipboardChanged(const std::wstring* /*text*/) {}
  // TRUE while the clipboard's content is another program's (it copied last). Without a
  // display no other program shares the clipboard.
  virtual bool IsClipboardContentElsewhere() { return false; }
  // That program's text, converted; FALSE when it offers none or does not answer in time.
  virtual bool ReadClipboardTextElsewhere(std::wstring* /*text*/) { return false; }

  // Turns pending display events into queued input; called before every queue look-up.
  virtual void PumpEvents() = 0;
  // Sleeps until Wake, a display event or the timeout (ms; kInfinite waits without end).
  virtual void WaitForEvents(DWORD timeoutMs) = 0;
  // Ends a WaitForEvents from any thread; a wake that comes first makes the next wait return.
  virtual void Wake() = 0;

  static constexpr DWORD kInfinite = 0xFFFFFFFF;
};

// What the window layer takes from a display backend beyond the headless injection calls.
// Another program took the clipboard: this process's content goes, as when another program
// empties the clipboard.
void ClipboardTakenElsewhere();
// Queues a turn of the horizontal wheel at a screen point (+ to the right), as WM_MOUSEHWHEEL.
void QueueMouseHWheel(int delta, POINT screen);

// The backend in use (the headless one unless another is installed).
IWindowBackend& Backend();
// Makes a backend the one in use (null: the headless one again); UI thread only. The
// backend must outlive every later Backend() call.
void InstallBackend(IWindowBackend* backend);

}  // namespace plat::detail
