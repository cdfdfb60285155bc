// The backend without a display: a virtual screen of configurable size, a clipboard that a
// test can mark as held by another program, and an idle wait that only posts from other
// threads (or the timeout) end.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/user/WindowBackend.h"

namespace plat::detail {

class CHeadlessBackend final : public IWindowBackend {
 public:
  static constexpr int kDefaultScreenWidth = 1920;
  static constexpr int kDefaultScreenHeight = 1080;

  SIZE GetScreenSize() override;
  void SetScreenSize(SIZE size) override;
  RECT GetWorkArea() override;
  void SetWorkArea(const RECT& area) override;

  // Nothing to mirror without a display.
  void OnWindowCreated(HWND) override {}
  void OnWindowChanged(HWND) override {}
  void OnWindowDestroyed(HWND) override {}
  // Only counted: tests see what reached the screen.
  void OnCursorChanged(HCURSOR cursor, int displayCount) override;
  void OnCursorMoved(POINT) override {}

  bool IsClipboardHeldElsewhere() override;
  void SetClipboardHeldElsewhere(bool held) override;

  void PumpEvents() override {}
  void WaitForEvents(DWORD timeoutMs) override;
  void Wake() override;

  // Back to the default screen, work area and clipboard state, with no cursor handed yet.
  void Reset();

  // How many times a cursor was handed to this display, and the one it shows (null: none or
  // hidden by the display counter).
  DWORD CursorsHanded() const { return m_cursorsHanded; }
  HCURSOR ShownCursor() const { return m_shownCursor; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_woken = false;
  SIZE m_screen{kDefaultScreenWidth, kDefaultScreenHeight};
  bool m_workAreaSet = false;  // otherwise the work area is the whole screen
  RECT m_workArea;
  bool m_clipboardHeld = false;
  // UI thread only.
  DWORD m_cursorsHanded = 0;
  HCURSOR m_shownCursor = nullptr;
};

// The headless backend, for resetting it between tests.
CHeadlessBackend& HeadlessBackend();

}  // namespace plat::detail
