/*
 * Hands both thresholds to the C library's mallopt; a refusal of the first does not skip the
 * second.
 */
#include "share/HostAllocatorSettings.h"

#include <malloc.h>

namespace Orvic::Host {

bool ApplyHostAllocatorSettings() {
  const bool trim = ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHostHeapTrimThreshold)) != 0;
  const bool mmap = ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHostHeapMmapThreshold)) != 0;
  return trim && mmap;
}

}  // namespace Orvic::Host
