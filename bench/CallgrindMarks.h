// Marks for counting one timed loop on its own under callgrind: CALLGRIND_ZERO_STATS before
// it, CALLGRIND_DUMP_STATS_AT(label) after it, and CALLGRIND_TOGGLE_COLLECT around work the
// loop does with its timing paused. Without valgrind's header they do nothing.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif
#ifndef CALLGRIND_ZERO_STATS
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(label) ((void)(label))
#endif
#ifndef CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_TOGGLE_COLLECT
#endif
