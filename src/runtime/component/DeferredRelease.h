// Releases that wait until no component call or message dispatch runs on the thread.
//
// A page's script or a host's hook may end the page from inside one of the page's own events (a
// "Quit" button, a close box, a menu pick, a timer). The control that fired the event, its core,
// its elements and its window are still on the stack then: after the script returns, the code
// that fired goes on with its own members. Controls removed while any component call or dispatch
// runs on the thread are therefore taken out of the library at once (no id, record or node names
// them any more; a page restored meanwhile starts its ids again at 1) and released, with
// everything they own, when the outermost call on the thread has returned.
//
// Every component call guard is such a scope, and so is every place where the window system or a
// host enters the module without one (window procedures, message sinks, event firing).
#pragma once

#include "orvic/IComponent.h"

namespace Orvic {

// Counts one component call or dispatch on this thread. When the outermost ends, the releases
// deferred meanwhile run, in the order they were asked for.
class DeferredReleaseScope {
 public:
  DeferredReleaseScope() noexcept;
  ~DeferredReleaseScope();
  DeferredReleaseScope(const DeferredReleaseScope&) = delete;
  DeferredReleaseScope& operator=(const DeferredReleaseScope&) = delete;

  // Leaves the scope now (running what waited, when it was the outermost); the destructor then
  // does nothing. For a guard whose own component must outlive what waited.
  void Leave();

 private:
  bool m_left = false;
};

// Whether a component call or dispatch runs on this thread, so that a release asked for now
// would wait.
bool ReleaseWouldWait() noexcept;

// Releases the component through the factory that counted it: at once when no call runs on this
// thread, otherwise when the outermost call has returned. Nothing for null. When the waiting list
// cannot grow, the component is released at once.
void ReleaseThroughFactoryWhenCallsEnd(IComponent* component);

}  // namespace Orvic
