// Calling the listeners a registry filed (IListenerRegistry: listener -> cookie). A listener
// may add or remove listeners, itself included, while it is called: the round goes over a copy
// of the registrations, skips one that an earlier listener removed, and does not reach one
// added meanwhile. Listeners that are not of the interface the round calls are skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "orvic/IListenerRegistry.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

// The registrations: each listener once, with its cookie, in pointer order.
using FiledListenerMap = std::map<ICallbackBase*, std::uint32_t, std::less<>,
                                  ModuleStdAllocator<std::pair<ICallbackBase* const, std::uint32_t>>>;

// Calls call(listener) for every filed listener of the interface Listener still filed when its
// turn comes, until ended() answers true: the listeners of a control's notice stop once one of
// them ended that control, as the later ones would hear of an id the next page may give out.
template <class Listener, class Call, class Ended>
void CallFiledListeners(const FiledListenerMap& listeners, Call&& call, Ended&& ended) {
  if (listeners.empty()) return;
  std::vector<ICallbackBase*, ModuleStdAllocator<ICallbackBase*>> round;
  round.reserve(listeners.size());
  for (const auto& entry : listeners) round.push_back(entry.first);
  for (ICallbackBase* listener : round) {
    if (ended()) return;
    if (listeners.find(listener) == listeners.end()) continue;
    if (auto* typed = dynamic_cast<Listener*>(listener)) call(*typed);
  }
}

// The same for listeners whose round nothing ends.
template <class Listener, class Call>
void CallFiledListeners(const FiledListenerMap& listeners, Call&& call) {
  CallFiledListeners<Listener>(listeners, std::forward<Call>(call), [] { return false; });
}

}  // namespace Orvic
