// TGuardedCore: the core of a thin forwarding control as the control's own operations reach it
// (see TControlWrapper::Core).
#pragma once

#include <cstddef>
#include <optional>

#include "runtime/component/ComponentBase.h"

namespace Orvic {

// The core as a control's own operation reaches it. A host or a script calls those operations
// from outside any message, and the event one fires may end the page: the core's call guard
// holds from the arrow to the end of the statement, as it does around the IControl operations the
// core implements itself, so the core (and with it the page's other releases) goes only once the
// call has returned. Compared or converted, it is the bare pointer and guards nothing.
template <class TCore>
class TGuardedCore {
 public:
  explicit TGuardedCore(TCore* core) noexcept : m_pCore(core) {}
  // No core, so that "the core or nothing" reads as with the bare pointer.
  TGuardedCore(std::nullptr_t) noexcept : m_pCore(nullptr) {}
  TGuardedCore(const TGuardedCore&) = delete;
  TGuardedCore& operator=(const TGuardedCore&) = delete;

  operator TCore*() const noexcept { return m_pCore; }
  TCore* operator->() {
    if (m_pCore != nullptr && !m_guard) m_guard.emplace(m_pCore);
    return m_pCore;
  }

 private:
  TCore* m_pCore;
  std::optional<ComponentCallGuard> m_guard;
};

}  // namespace Orvic
