// The teardown of an ended control that could not run while its calls did: a control not built
// on the component base goes whole (its teardown with it) once the outermost call returns, when
// a page restored meanwhile may have been given the ids it names.
#pragma once

#include <atomic>
#include <cstdint>

namespace Orvic {

// How many such teardowns run on any thread. Every lookup by id reads it first: while it is 0,
// as it nearly always is, the lookup needs nothing more.
extern std::atomic<int> g_lateTeardowns;

// Whether such a teardown runs on this thread. Meanwhile the controls registered after that
// control ended are out of its reach: every lookup of the control managers by id answers as for
// an unknown id, and the library destroys nothing by an id that names no control in reach.
bool LateTeardownRunsHere();
inline bool LateTeardownRuns() {
  return g_lateTeardowns.load(std::memory_order_relaxed) != 0 && LateTeardownRunsHere();
}
// Whether a registration of that serial is out of the reach of a teardown running on this thread.
bool OutOfLateReach(std::uint64_t serial);

}  // namespace Orvic
