/*
 * Keeps the hooks in a vector for their order and in a map from hook to position, so that removal
 * needs no search. A removed hook leaves a null in its slot, which keeps the other positions valid
 * until Compact renumbers them.
 */
#include "uilib/ui_lib/LibraryHookList.h"

namespace Orvic {

bool LibraryHookList::Add(IControlEventSink* hook) {
  if (m_index.count(hook) != 0) return false;
  m_order.push_back(hook);
  try {
    m_index.emplace(hook, m_order.size() - 1);
  } catch (...) {
    // Keeps both containers in step when the map cannot take the entry.
    m_order.pop_back();
    throw;
  }
  return true;
}

bool LibraryHookList::Remove(IControlEventSink* hook) {
  const auto found = m_index.find(hook);
  if (found == m_index.end()) return false;
  m_order[found->second] = nullptr;
  m_index.erase(found);
  // With 10 hooks left, the 37th slot triggers it.
  if (m_order.size() > 2 * m_index.size() + 16) Compact();
  return true;
}

void LibraryHookList::Clear() {
  m_order.clear();
  m_index.clear();
}

LibraryHookList::Snapshot LibraryHookList::Hooks() const {
  // A copy, so that filing or removing hooks does not disturb a caller going through it.
  Snapshot hooks;
  hooks.reserve(m_index.size());
  for (IControlEventSink* hook : m_order)
    if (hook != nullptr) hooks.push_back(hook);
  return hooks;
}

void LibraryHookList::Compact() {
  std::size_t kept = 0;
  for (IControlEventSink* hook : m_order) {
    if (hook == nullptr) continue;
    // kept never passes the slot being read, so nothing unread is overwritten.
    m_order[kept] = hook;
    m_index[hook] = kept;
    ++kept;
  }
  m_order.resize(kept);
}

}  // namespace Orvic
