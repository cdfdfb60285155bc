// A number that moves on whenever a configuration object stores one of its paths, so that a
// reader which remembers that a configured file failed to load can tell, without asking the
// configuration again, that no path has changed since.
#pragma once

#include <cstdint>

namespace Orvic {

// The current stamp; two equal answers mean no configuration path was stored in between.
std::uint64_t ConfigPathStamp();
// Moves the stamp on (called by the configuration whenever it stores a path).
void AdvanceConfigPathStamp();

}  // namespace Orvic
