// The steps of a render that show the windows on the X display (--window). The PNG files are
// written first, on the viewer's own UI clock; then the windows run on the real clock until
// the user closes one or --seconds pass.
#include <cstdio>
#include <vector>

#include "RenderSession.h"
#include "platform/Display.h"
#include "platform/Kernel.h"

namespace Orvic::Viewer {

namespace {

constexpr int kMillisecondsPerSecond = 1000;

}  // namespace

bool RenderSession::ShowOnDisplay() {
  std::string reason;
  if (plat::display::UseDisplayIfAvailable(&reason)) return true;
  std::fprintf(stderr, "orvic-viewer: --window: %s; rendering PNGs instead\n", reason.c_str());
  return false;
}

bool RenderSession::IsClosableWindow(HWND hwnd) const {
  if (hwnd == nullptr) return false;
  if (hwnd == m_hostWindow) return true;
  // A layout window that is a top-level window (a window without parent, or a popup such as a
  // dialog owned by a window of the layout) is closed like the host window.
  for (HWND top : TopLevelWindows()) {
    if (top == hwnd && plat::GetAncestor(top, plat::GA_PARENT) == nullptr) return true;
  }
  return false;
}

int RenderSession::RunOnScreen() {
  plat::SetVirtualClock(false);
  plat::display::PresentWindows();
  // The X window ids and places let a test or a script find the windows on the display: a
  // layout window inside the host window is shown in the host's X window.
  std::printf("Showing window \"%s\" as X window 0x%llx\n", WindowLabel(m_hostWindow, 0).c_str(),
              static_cast<unsigned long long>(plat::display::NativeWindowOf(m_hostWindow)));
  const std::vector<HWND> windows = TopLevelWindows();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    // A child window shows in its top-level window's X window; a popup has its own.
    const HWND top = plat::GetAncestor(windows[i], plat::GA_ROOT);
    POINT at{0, 0};
    POINT origin{0, 0};
    plat::ClientToScreen(windows[i], &at);
    plat::ClientToScreen(top, &origin);
    std::printf("Showing window \"%s\" at (%ld, %ld) of X window 0x%llx\n", WindowLabel(windows[i], i).c_str(),
                static_cast<long>(at.x - origin.x), static_cast<long>(at.y - origin.y),
                static_cast<unsigned long long>(plat::display::NativeWindowOf(top)));
  }
  const UINT_PTR deadline =
      m_options.seconds > 0
          ? plat::SetTimer(nullptr, 0, static_cast<UINT>(m_options.seconds) * kMillisecondsPerSecond, nullptr)
          : 0;
  plat::MSG msg;
  for (;;) {
    const BOOL got = plat::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    if (deadline != 0 && msg.message == plat::WM_TIMER && msg.hwnd == nullptr && msg.wParam == deadline) {
      std::printf("Closing the windows after %d second(s)\n", m_options.seconds);
      plat::PostQuitMessage(0);
      continue;
    }
    // The window manager's close button posts WM_CLOSE. The library's window keeps it to
    // itself, so the loop notices the request here and ends; the session then gives the
    // library back and destroys its windows in order.
    if (msg.message == plat::WM_CLOSE && IsClosableWindow(msg.hwnd)) {
      std::printf("Window \"%s\" closed\n", WindowLabel(msg.hwnd, 0).c_str());
      plat::PostQuitMessage(0);
      continue;
    }
    plat::TranslateMessage(&msg);
    plat::DispatchMessageW(&msg);
    // Without the server nobody can see or close the windows any more: the run ends as if
    // they had been closed (the PNG files are written already).
    if (!plat::display::IsDisplayInUse()) {
      std::fprintf(stderr, "orvic-viewer: --window: the X display went away; closing the windows\n");
      break;
    }
    // A page that closed its last window has nothing left to show: the bare host window would
    // stay on the display with nothing in it. Asked once the queue is drained, so that a page
    // that goes away and restores the next one through a posted message is not taken for closed.
    if (TopLevelWindows().empty() && !plat::PeekMessageW(&msg, nullptr, 0, 0, plat::PM_NOREMOVE)) {
      std::printf("The page closed every window\n");
      break;
    }
  }
  if (deadline != 0) plat::KillTimer(nullptr, deadline);
  return kExitOk;
}

}  // namespace Orvic::Viewer
