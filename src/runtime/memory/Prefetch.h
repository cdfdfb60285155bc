// Asking the processor for an object's cache lines before the code that reads them runs. A pass
// over many objects the cache no longer holds (a page's controls torn down long after they were
// made) waits for each line in turn; lines asked for while the previous object is worked on
// arrive meanwhile. A hint only: no fault for any address, no effect on what is computed.
#pragma once

#include <cstdint>

namespace Orvic {

// The processor's cache line; the pool's lists are laid out by it too.
inline constexpr int kCacheLineBytes = 64;

// The lines from `before` lines below `address` to `after` lines above it (inclusive of the
// line holding it). A null address asks for nothing.
inline void PrefetchLines(const void* address, int before, int after) noexcept {
  if (address == nullptr) return;
  // Whole numbers, not pointers: the lines around an object need not belong to it.
  const auto base = reinterpret_cast<std::uintptr_t>(address);
  constexpr std::intptr_t kStep = kCacheLineBytes;
  for (std::intptr_t line = -before; line <= after; ++line)
    __builtin_prefetch(reinterpret_cast<const void*>(base + static_cast<std::uintptr_t>(line * kStep)));
}

}  // namespace Orvic
