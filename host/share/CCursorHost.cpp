#include "share/CCursorHost.h"

#include "platform/User.h"

namespace Orvic::Host {

void CCursorHost::Reserved1() {}

HCURSOR CCursorHost::GetCurrentCursor() {
  std::lock_guard lock(m_mutex);
  return m_cursor;
}

HCURSOR CCursorHost::SetCursor(HCURSOR cursor, HWND window) {
  HCURSOR previous = nullptr;
  {
    std::lock_guard lock(m_mutex);
    previous = m_cursor;
    m_cursor = cursor;
    m_window = window;
    ++m_setCount;
  }
  // The process's pointer shows it, as a host's cursor service does on a desktop.
  plat::SetCursor(cursor);
  return previous;
}

HWND CCursorHost::GetLastWindow() const {
  std::lock_guard lock(m_mutex);
  return m_window;
}

int CCursorHost::GetSetCount() const {
  std::lock_guard lock(m_mutex);
  return m_setCount;
}

}  // namespace Orvic::Host
