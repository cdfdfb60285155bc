// The module's pseudo-random numbers: draws of 0..32767, the range of the standard C generator
// that the controls' choices were made for (transition effects, key shuffles). One generator
// serves the whole process; it is seeded once, from a non-deterministic source, at its first
// draw, and never again, so that draws in quick succession still differ. A test installs a
// fixed source to make the choices repeatable.
#pragma once

#include <functional>

namespace Orvic {

// The largest value a draw answers.
inline constexpr int kModuleRandomMax = 32767;

// A replacement source; its values are taken modulo 32768 (negative ones as their low 15 bits).
using ModuleRandomSource = std::function<int()>;

// The next draw, 0..kModuleRandomMax: from the installed source, else from the process
// generator. Safe on any thread.
int DrawModuleRandom();
// Installs a source (an empty function restores the process generator); answers the previous
// one (empty when the process generator was in use).
ModuleRandomSource SetModuleRandomSource(ModuleRandomSource source);
// How many times the process generator has been seeded: 0 before its first draw, 1 after.
int GetModuleRandomSeedCount();

}  // namespace Orvic
