/*
 * Stands in for a display with screen size, work area and clipboard state held in memory behind a
 * mutex, and puts the waiting thread to sleep on a condition variable. Wake sets a flag that
 * WaitForEvents consumes, so a wake-up that comes before the wait is not lost. Backend answers the
 * installed backend, or this one while none is installed.
 */
#include "platform/headless/HeadlessBackend.h"

#include <atomic>
#include <chrono>

namespace plat::detail {

SIZE CHeadlessBackend::GetScreenSize() {
  std::lock_guard lock(m_mutex);
  return m_screen;
}

void CHeadlessBackend::SetScreenSize(SIZE size) {
  std::lock_guard lock(m_mutex);
  m_screen.cx = size.cx > 0 ? size.cx : 0;
  m_screen.cy = size.cy > 0 ? size.cy : 0;
}

RECT CHeadlessBackend::GetWorkArea() {
  std::lock_guard lock(m_mutex);
  if (m_workAreaSet) return m_workArea;
  // Until SetWorkArea is called, the work area follows later screen size changes.
  return RECT{0, 0, m_screen.cx, m_screen.cy};
}

void CHeadlessBackend::SetWorkArea(const RECT& area) {
  std::lock_guard lock(m_mutex);
  m_workArea = area;
  m_workAreaSet = true;
}

bool CHeadlessBackend::IsClipboardHeldElsewhere() {
  std::lock_guard lock(m_mutex);
  return m_clipboardHeld;
}

void CHeadlessBackend::SetClipboardHeldElsewhere(bool held) {
  std::lock_guard lock(m_mutex);
  m_clipboardHeld = held;
}

void CHeadlessBackend::WaitForEvents(DWORD timeoutMs) {
  std::unique_lock lock(m_mutex);
  if (timeoutMs == kInfinite) {
    m_wake.wait(lock, [this] { return m_woken; });
  } else {
    m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_woken; });
  }
  // Several wakes before this point count as one.
  m_woken = false;
}

void CHeadlessBackend::Wake() {
  {
    std::lock_guard lock(m_mutex);
    m_woken = true;
  }
  m_wake.notify_all();
}

void CHeadlessBackend::Reset() {
  std::lock_guard lock(m_mutex);
  m_screen = SIZE{kDefaultScreenWidth, kDefaultScreenHeight};
  m_workAreaSet = false;
  m_workArea = RECT{};
  m_clipboardHeld = false;
  m_woken = false;
  m_cursorsHanded = 0;
  m_shownCursor = nullptr;
}

void CHeadlessBackend::OnCursorChanged(HCURSOR cursor, int displayCount) {
  ++m_cursorsHanded;
  // A display count of -1 records null, though the call is still counted.
  m_shownCursor = displayCount >= 0 ? cursor : nullptr;
}

CHeadlessBackend& HeadlessBackend() {
  static auto* backend = new CHeadlessBackend;  // never destroyed: used until process exit
  return *backend;
}

namespace {
// Other threads read it to wake the loop; only the UI thread changes it.
std::atomic<IWindowBackend*> g_installed{nullptr};
}  // namespace

IWindowBackend& Backend() {
  IWindowBackend* installed = g_installed.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : HeadlessBackend();
}

// Null brings the headless backend back. The release store pairs with the acquire load in Backend,
// so a thread that sees the pointer also sees the object's earlier setup.
void InstallBackend(IWindowBackend* backend) { g_installed.store(backend, std::memory_order_release); }

}  // namespace plat::detail
