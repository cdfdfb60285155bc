/*
 * Counts creations per component address, so that the entry disappears when as many releases as
 * creations have come in.
 */
#include "factory/LiveComponentTable.h"

namespace Orvic::Host {

void LiveComponentTable::Add(IComponent* component) {
  if (component == nullptr) return;
  ++m_counts.FindOrAdd(component);
}

void LiveComponentTable::Release(IComponent* component) {
  int* count = m_counts.Find(component);
  // Erasing through the pointer already found saves a second lookup; the count must not be used
  // afterwards.
  if (count != nullptr && --*count <= 0) m_counts.EraseFound(count);
}

void LiveComponentTable::Erase(IComponent* component) { m_counts.Erase(component); }

int LiveComponentTable::TotalCount() const {
  int total = 0;
  m_counts.ForEach([&total](const void*, int count) { total += count; });
  return total;
}

}  // namespace Orvic::Host
