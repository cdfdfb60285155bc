// Releases that keep a component's memory until no code of it can still be running.
//
// A page's script or a host's hook may end the page from inside one of the page's own events (a
// "Quit" button, a close box, a menu pick, a timer). The control that fired the event, its core,
// its elements and its window are still on the stack then: after the script returns, the code
// that fired goes on with its own members. A control removed while a component call or dispatch
// runs on the thread is therefore ended in two steps:
//
//  - at once, its teardown: the library takes it out (no id, record or node names it any more;
//    a page restored meanwhile starts its ids again at 1) and its release runs its Uninit, which
//    does what the control does to other controls and to the library (destroying its drop-down,
//    sub-layout or mask by id, removing its hooks, ending its modal loop, taking its window
//    object off its id). Everything it names by id is still what it made;
//  - later, its memory: the component is held (one more running call in its guard words) until
//    no code of it can be on the stack, and then freed by its own release.
//
// Code of a removed control can be on the stack only in frames entered before it was removed.
// The hold ends when the outermost call on the thread returns, or earlier at a modal loop's rest
// between two messages (ReleaseBarrier): no frame then runs above the loop, and a control made
// after the loop began cannot have a frame below it. So a page loaded and unloaded from a timer
// inside a modal loop goes with the message that unloaded it, while the page whose button opened
// the loop stays allocated until that button's call has returned.
//
// Every component call guard is a scope of calls, and so is every place where the window system
// or a host enters the module without one (window procedures, message sinks, event firing).
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

namespace Orvic {

struct WaitingReleases;

// This thread's running calls and dispatches, and what waits for the outermost to end (null
// while nothing does). Every component call enters and leaves a scope, so the scopes read them
// inline; GNU __thread, as a C++ thread_local would be reached through a wrapper call from here.
extern __thread int t_releaseScopeDepth;
extern __thread WaitingReleases* t_waitingReleases;
// Runs what waited, once the outermost scope has ended.
void RunWaitingReleases();

// Counts one component call or dispatch on this thread. When the outermost ends, the held
// components are freed and the releases deferred meanwhile run, in the order they were asked for.
class DeferredReleaseScope {
 public:
  DeferredReleaseScope() noexcept { ++t_releaseScopeDepth; }
  ~DeferredReleaseScope() { Leave(); }
  DeferredReleaseScope(const DeferredReleaseScope&) = delete;
  DeferredReleaseScope& operator=(const DeferredReleaseScope&) = delete;

  // Leaves the scope now (running what waited, when it was the outermost); the destructor then
  // does nothing. For a guard whose own component must outlive what waited.
  void Leave() {
    if (m_left) return;
    m_left = true;
    if (--t_releaseScopeDepth == 0 && t_waitingReleases != nullptr) RunWaitingReleases();
  }

 private:
  bool m_left = false;
};

// Whether a component call or dispatch runs on this thread, so that freeing a component now
// could pull memory from under it.
bool ReleaseWouldWait() noexcept;

// The mark of what is made now, for HoldAndRelease: compared with a modal loop's barrier, it
// says whether the component was made inside the loop.
std::uint64_t CurrentReleaseMark() noexcept;

// What a hold counts among a component's running calls: far more than calls nest, so that a
// call entering a released component can tell it is held (its own code going on after the event
// that ended it: the call does nothing and is not flagged as a call after release).
inline constexpr int kHeldCalls = 1 << 20;

// Runs the component's release now (through the factory that counted it: Uninit and its owned
// objects go) while a hold (kHeldCalls) is counted in its guard words, so that its memory stays
// until the hold ends (see the head of this file); made is its CurrentReleaseMark at creation.
// Without a call on the thread the hold ends at once. When the list of holds cannot grow, the
// release waits for the outermost call as a whole instead. Nothing for a null component or words.
void HoldAndRelease(IComponent* component, int* initialised, int* activeCalls, std::uint64_t made);

// Releases the component through the factory that counted it: at once when no call runs on this
// thread, otherwise when the outermost call has returned (Uninit too: for components whose
// teardown cannot run while their calls do). Nothing for null. When the waiting list cannot
// grow, the component is released at once.
void ReleaseThroughFactoryWhenCallsEnd(IComponent* component);

// Runs run(context) once the outermost call on this thread has returned, in turn with the
// releases that wait then (for a release that must run inside a scope of its caller's). At once
// when no call runs on the thread or the waiting list cannot grow. Nothing for a null run.
void RunWhenCallsEnd(void (*run)(void*), void* context);

// A modal loop's barrier: built when the loop starts, Settle called between two messages, where
// no frame runs above the loop. Settle frees the held components made after the loop began.
class ReleaseBarrier {
 public:
  ReleaseBarrier() noexcept;
  ~ReleaseBarrier() = default;
  ReleaseBarrier(const ReleaseBarrier&) = delete;
  ReleaseBarrier& operator=(const ReleaseBarrier&) = delete;

  void Settle();

 private:
  std::uint64_t m_mark = 0;
};

}  // namespace Orvic
