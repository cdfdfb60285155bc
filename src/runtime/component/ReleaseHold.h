// Holding a component that is not removed as a control but released by its owner (the parts a
// UI library is made of), for as long as code below can still use it: see DeferredRelease.h.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

namespace Orvic {

// Counts a hold (kHeldCalls) in the component's guard words until no code can still be running
// in it (the outermost call on the thread returns, or a modal loop begun before made rests), so
// that a release run meanwhile leaves its memory to that code: calls into it then do nothing.
// When the hold ends, a component whose release ran and whose calls all ended is freed by its
// own release. made is its CurrentReleaseMark at creation. False, and nothing counted, without a
// call on the thread, for a null component or words, or when the list of holds cannot grow.
bool HoldWhileCallsRun(IComponent* component, int* initialised, int* activeCalls, std::uint64_t made);

}  // namespace Orvic
