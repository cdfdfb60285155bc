#include "runtime/component/DeferredRelease.h"

#include <new>
#include <vector>

#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

namespace {

// The releases that wait on one thread; made with the first one and ended once they ran, so a
// thread that never defers a release holds nothing.
struct WaitingReleases : ModuleAllocated {
  std::vector<IComponent*, ModuleStdAllocator<IComponent*>> components;
};

thread_local int t_depth = 0;
thread_local WaitingReleases* t_waiting = nullptr;

void RunWaitingReleases() {
  // What these releases remove in turn (a control's children, a window's controls) joins the
  // list and runs in this same loop, after what was asked for before it.
  ++t_depth;
  for (std::size_t i = 0; i < t_waiting->components.size(); ++i) ReleaseThroughFactory(t_waiting->components[i]);
  WaitingReleases* done = t_waiting;
  t_waiting = nullptr;
  --t_depth;
  delete done;
}

}  // namespace

DeferredReleaseScope::DeferredReleaseScope() noexcept { ++t_depth; }

DeferredReleaseScope::~DeferredReleaseScope() { Leave(); }

void DeferredReleaseScope::Leave() {
  if (m_left) return;
  m_left = true;
  if (--t_depth == 0 && t_waiting != nullptr) RunWaitingReleases();
}

bool ReleaseWouldWait() noexcept { return t_depth > 0; }

void ReleaseThroughFactoryWhenCallsEnd(IComponent* component) {
  if (component == nullptr) return;
  if (t_depth > 0) {
    if (t_waiting == nullptr) t_waiting = new WaitingReleases();
    if (t_waiting != nullptr) {
      try {
        t_waiting->components.push_back(component);
        return;
      } catch (const std::bad_alloc&) {
        // Released at once below, as without a call running.
      }
    }
  }
  ReleaseThroughFactory(component);
}

}  // namespace Orvic
