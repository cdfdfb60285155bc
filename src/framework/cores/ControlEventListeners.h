// The event listeners a core keeps per event key: each listener once per key, called in the
// order of registration. A core creates the table on its first listener.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <vector>

#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/memory/SmallSnapshot.h"

namespace Orvic {

class ControlEventListeners : public ModuleAllocated {
 public:
  // Appends the listener to the key's list; FALSE for a null listener or when memory runs
  // out. A listener already in the list stays where it is (TRUE).
  BOOL Add(std::uint32_t eventKey, IControlEventListener* listener) {
    if (listener == nullptr) return 0;
    try {
      Listeners& listeners = m_entries[eventKey];
      if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    return 1;
  }
  // Removes the first matching entry; a key whose list becomes empty goes.
  void Remove(std::uint32_t eventKey, IControlEventListener* listener) {
    const auto found = m_entries.find(eventKey);
    if (found == m_entries.end()) return;
    const auto entry = std::find(found->second.begin(), found->second.end(), listener);
    if (entry != found->second.end()) found->second.erase(entry);
    if (found->second.empty()) m_entries.erase(found);
  }
  // Calls every listener of the key with (the control's id, key, set) while the control is its
  // own: a listener that ended it (its page went) ends the walk, as the id may name a control
  // of the next page. Listeners may add or remove listeners, or end the table, while they are
  // called: the call walks a copy.
  void Notify(const ControlRef& control, std::uint32_t eventKey, IPropertySet* set) const {
    const auto found = m_entries.find(eventKey);
    if (found == m_entries.end()) return;
    const SmallSnapshot<IControlEventListener*, 8> listeners(found->second);
    for (IControlEventListener* listener : listeners) {
      if (control.Ended()) return;
      if (listener != nullptr) listener->OnEvent(control.Id(), eventKey, set);
    }
  }
  // The number of keys that have listeners.
  std::size_t KeyCount() const { return m_entries.size(); }

 private:
  using Listeners = std::vector<IControlEventListener*, ModuleStdAllocator<IControlEventListener*>>;
  std::map<std::uint32_t, Listeners, std::less<std::uint32_t>,
           ModuleStdAllocator<std::pair<const std::uint32_t, Listeners>>>
      m_entries;
};

}  // namespace Orvic
