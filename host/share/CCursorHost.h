// The host's cursor service: shows the cursor it is given through the platform and remembers
// it and for which window.
#pragma once

#include <mutex>

#include "orvic/SharedServices.h"

namespace Orvic::Host {

class CCursorHost final : public ICursorHost {
 public:
  // Reserved; does nothing.
  void Reserved1() override;
  // The cursor last set through this host, or null.
  HCURSOR GetCurrentCursor() override;
  // Shows the cursor and records it and its window; answers the cursor set before (null at
  // first).
  HCURSOR SetCursor(HCURSOR cursor, HWND window) override;

  // The window of the last SetCursor, or null.
  HWND GetLastWindow() const;
  // How many times SetCursor was called.
  int GetSetCount() const;

 private:
  mutable std::mutex m_mutex;
  HCURSOR m_cursor = nullptr;
  HWND m_window = nullptr;
  int m_setCount = 0;
};

}  // namespace Orvic::Host
