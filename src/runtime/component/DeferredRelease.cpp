#include "runtime/component/DeferredRelease.h"

#include <new>
#include <vector>

#include "runtime/component/FactoryClient.h"
#include "runtime/component/ReleaseHold.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

// One component that waits: held (its release ran, its memory waits for the hold to end) or
// released as a whole when the outermost call returns (no guard words to hold it by); or a
// step that runs then (run set, no component).
struct WaitingRelease {
  IComponent* component = nullptr;
  int* initialised = nullptr;
  int* activeCalls = nullptr;
  std::uint64_t made = 0;
  void (*run)(void*) = nullptr;
  void* context = nullptr;
};

using WaitingList = std::vector<WaitingRelease, ModuleStdAllocator<WaitingRelease>>;

// The components that wait on one thread; made with the first one and ended once they went, so
// a thread that never defers a release holds nothing.
struct WaitingReleases : ModuleAllocated {
  WaitingList components;
};

__thread int t_releaseScopeDepth = 0;
__thread WaitingReleases* t_waitingReleases = nullptr;

namespace {

// Counts the modal loops begun on the thread: what is made now carries the count.
thread_local std::uint64_t t_mark = 0;

// Ends one wait: the hold is no longer counted, and a component whose release ran and
// whose calls all ended is freed by its own release, as its last call guard would.
void EndWait(const WaitingRelease& waiting) {
  if (waiting.run != nullptr) {
    waiting.run(waiting.context);
    return;
  }
  if (waiting.activeCalls == nullptr) {
    ReleaseThroughFactory(waiting.component);
    return;
  }
  *waiting.activeCalls -= kHeldCalls;
  if (*waiting.activeCalls == 0 && *waiting.initialised == 0) waiting.component->Release(0);
}

bool Wait(const WaitingRelease& waiting) {
  if (t_waitingReleases == nullptr) t_waitingReleases = new WaitingReleases();
  if (t_waitingReleases == nullptr) return false;
  try {
    t_waitingReleases->components.push_back(waiting);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

void RunWaitingReleases() {
  // What these releases remove in turn (a control's children, a window's controls) joins the
  // list and goes in this same loop, after what was asked for before it.
  ++t_releaseScopeDepth;
  WaitingList& waiting = t_waitingReleases->components;
  for (std::size_t i = 0; i < waiting.size(); ++i) EndWait(waiting[i]);
  WaitingReleases* done = t_waitingReleases;
  t_waitingReleases = nullptr;
  --t_releaseScopeDepth;
  delete done;
}

bool ReleaseWouldWait() noexcept { return t_releaseScopeDepth > 0; }

std::uint64_t CurrentReleaseMark() noexcept { return t_mark; }

bool HoldWhileCallsRun(IComponent* component, int* initialised, int* activeCalls, std::uint64_t made) {
  if (component == nullptr || initialised == nullptr || activeCalls == nullptr || t_releaseScopeDepth == 0)
    return false;
  *activeCalls += kHeldCalls;
  if (Wait(WaitingRelease{component, initialised, activeCalls, made, nullptr, nullptr})) return true;
  *activeCalls -= kHeldCalls;
  return false;
}

void HoldAndRelease(IComponent* component, int* initialised, int* activeCalls, std::uint64_t made) {
  if (component == nullptr || initialised == nullptr || activeCalls == nullptr) return;
  if (t_releaseScopeDepth == 0) {
    ReleaseThroughFactory(component);
    return;
  }
  // Counted before the release, so that the release stops short of freeing the object.
  if (!HoldWhileCallsRun(component, initialised, activeCalls, made)) {
    ReleaseThroughFactoryWhenCallsEnd(component);
    return;
  }
  ReleaseThroughFactory(component);
}

void ReleaseThroughFactoryWhenCallsEnd(IComponent* component) {
  if (component == nullptr) return;
  if (t_releaseScopeDepth > 0 && Wait(WaitingRelease{component, nullptr, nullptr, 0, nullptr, nullptr})) return;
  ReleaseThroughFactory(component);
}

void RunWhenCallsEnd(void (*run)(void*), void* context) {
  if (run == nullptr) return;
  if (t_releaseScopeDepth > 0 && Wait(WaitingRelease{nullptr, nullptr, nullptr, 0, run, context})) return;
  run(context);
}

ReleaseBarrier::ReleaseBarrier() noexcept : m_mark(++t_mark) {}

void ReleaseBarrier::Settle() {
  // Taken out of the list before they end: ending one may remove more, which joins the list
  // and is looked at in the next round.
  for (;;) {
    if (t_waitingReleases == nullptr) return;
    WaitingList ready;
    WaitingList& all = t_waitingReleases->components;
    try {
      for (const WaitingRelease& waiting : all)
        if (waiting.activeCalls != nullptr && waiting.made >= m_mark) ready.push_back(waiting);
    } catch (const std::bad_alloc&) {
      return;  // they wait for the outermost call instead
    }
    if (ready.empty()) return;
    std::erase_if(all, [this](const WaitingRelease& waiting) {
      return waiting.activeCalls != nullptr && waiting.made >= m_mark;
    });
    ++t_releaseScopeDepth;
    for (const WaitingRelease& waiting : ready) EndWait(waiting);
    --t_releaseScopeDepth;
  }
}

}  // namespace Orvic
