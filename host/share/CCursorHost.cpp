#include "share/CCursorHost.h"

namespace Orvic::Host {

void CCursorHost::Reserved1() {}

HCURSOR CCursorHost::GetCurrentCursor() {
  std::lock_guard lock(m_mutex);
  return m_cursor;
}

HCURSOR CCursorHost::SetCursor(HCURSOR cursor, HWND window) {
  std::lock_guard lock(m_mutex);
  HCURSOR previous = m_cursor;
  m_cursor = cursor;
  m_window = window;
  ++m_setCount;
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
