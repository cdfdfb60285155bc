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
// turn comes.
template <class Listener, class Call>
void CallFiledListeners(const FiledListenerMap& listeners, Call&& call) {
  if (listeners.empty()) return;
  std::vector<ICallbackBase*, ModuleStdAllocator<ICallbackBase*>> round;
  round.reserve(listeners.size());
  for (const auto& entry : listeners) round.push_back(entry.first);
  for (ICallbackBase* listener : round) {
    if (listeners.find(listener) == listeners.end()) continue;
    if (auto* typed = dynamic_cast<Listener*>(listener)) call(*typed);
  }
}

}  // namespace Orvic
