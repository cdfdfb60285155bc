// Process allocator settings that a host program applies once at start-up, before it loads
// any module.
#pragma once

#include <cstddef>

namespace Orvic::Host {

// Free memory at the top of the heap that the C library keeps instead of handing it back to
// the kernel. A restored layout frees its whole parsed document at once; with the library's
// default (128 KiB, raised only by its own guesses) that memory is returned after every load
// and faulted in page by page on the next one.
constexpr std::size_t kHostHeapTrimThreshold = std::size_t{64} << 20;
// Blocks from this size up get a mapping of their own; smaller ones come from the heap and
// are reused. Fixed, so the library does not move it as blocks come and go.
constexpr std::size_t kHostHeapMmapThreshold = std::size_t{32} << 20;

// Sets the two thresholds above for the whole process. false when the C library refused one.
bool ApplyHostAllocatorSettings();

}  // namespace Orvic::Host
