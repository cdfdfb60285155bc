/*
 * Holds one atomic counter that starts at 1, so a remembered 0 differs from the first stamp.
 */
#include "config/settings/ConfigPathStamp.h"

#include <atomic>

namespace Orvic {

namespace {

constinit std::atomic<std::uint64_t> g_stamp{1};

}  // namespace

std::uint64_t ConfigPathStamp() { return g_stamp.load(std::memory_order_acquire); }

void AdvanceConfigPathStamp() { g_stamp.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace Orvic
