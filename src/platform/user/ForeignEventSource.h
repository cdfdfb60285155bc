// An event source that lives beside the message loop: the browser engine has a loop of its
// own, which must never run as a second loop. While such a source is set, the message loop
// runs its pending work (without blocking) each time it looks for input, and an idle wait
// lasts at most the source's interval, so its sockets and timers are served. The display
// tells it before it destroys an X window the source may have placed a window of its own in.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/User.h"

namespace plat::detail {

struct ForeignEventSource {
  // Runs the source's pending work; never blocks. Not called again while it runs.
  std::function<void()> poll;
  // The X window (of the display in use) is about to be destroyed.
  std::function<void(std::uint64_t nativeWindow)> nativeWindowGoing;
  // Longest idle wait of the message loop while the source is set.
  DWORD maxWaitMs = 10;
};

// Makes source the one served (a source without poll: none); UI thread only.
void SetForeignEventSource(ForeignEventSource source);
// Runs the source's work, unless none is set or it is running already.
void PollForeignEventSource();
// The wait the message loop may sleep: wait, shortened to the source's interval.
DWORD LimitWaitForForeignEventSource(DWORD wait);
// Tells the source that the display destroys nativeWindow now.
void NotifyNativeWindowGoing(std::uint64_t nativeWindow);

}  // namespace plat::detail
