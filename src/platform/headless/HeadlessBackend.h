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
  void OnCursorChanged(HCURSOR, int) override {}
  void OnCursorMoved(POINT) override {}

  bool IsClipboardHeldElsewhere() override;
  void SetClipboardHeldElsewhere(bool held) override;

  void PumpEvents() override {}
  void WaitForEvents(DWORD timeoutMs) override;
  void Wake() override;

  // Back to the default screen, work area and clipboard state.
  void Reset();

 private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_woken = false;
  SIZE m_screen{kDefaultScreenWidth, kDefaultScreenHeight};
  bool m_workAreaSet = false;  // otherwise the work area is the whole screen
  RECT m_workArea;
  bool m_clipboardHeld = false;
};

// The headless backend, for resetting it between tests.
CHeadlessBackend& HeadlessBackend();

}  // namespace plat::detail
