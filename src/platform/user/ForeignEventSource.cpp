// The one foreign event source the message loop serves.
#include "platform/user/ForeignEventSource.h"

#include <algorithm>
#include <utility>

namespace plat::detail {
namespace {

struct SourceState {
  ForeignEventSource source;
  bool polling = false;
};

SourceState& State() {
  static auto* state = new SourceState;  // never destroyed: late loop calls may still ask
  return *state;
}

}  // namespace

void SetForeignEventSource(ForeignEventSource source) {
  State().source = source.poll ? std::move(source) : ForeignEventSource{};
}

void PollForeignEventSource() {
  SourceState& state = State();
  if (!state.source.poll || state.polling) return;
  state.polling = true;
  // A copy: the work may replace or clear the source.
  const std::function<void()> poll = state.source.poll;
  try {
    poll();
  } catch (...) {
    // The source's failure is its own; the message loop goes on.
  }
  state.polling = false;
}

DWORD LimitWaitForForeignEventSource(DWORD wait) {
  const SourceState& state = State();
  return state.source.poll ? std::min(wait, state.source.maxWaitMs) : wait;
}

void NotifyNativeWindowGoing(std::uint64_t nativeWindow) {
  const std::function<void(std::uint64_t)> going = State().source.nativeWindowGoing;
  if (going && nativeWindow != 0) going(nativeWindow);
}

}  // namespace plat::detail
