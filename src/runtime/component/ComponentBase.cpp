/*
 * Stores what a component owns in a holder allocated with the first thing added: objects to delete
 * and component references sorted by id. Lookup and insertion share one binary search that depends
 * on this order. Teardown deletes the objects first, then the references. The last function
 * decides whether a call entering an ended component triggers the debug break.
 */
#include "runtime/component/ComponentBase.h"

#include <algorithm>
#include <new>
#include <utility>

namespace Orvic {

namespace {

// The entries of ids from componentId on.
template <class List>
auto FirstFrom(List& list, std::uint32_t componentId) {
  return std::lower_bound(list.begin(), list.end(), componentId,
                          [](const auto& entry, std::uint32_t id) { return entry.componentId < id; });
}

}  // namespace

ComponentOwnedObjects::~ComponentOwnedObjects() {
  if (m_held == nullptr) return;
  // The component references are still held here, so an object's destructor can still use those
  // components.
  for (Orvic::IOwnedObject* object : m_held->objects) delete object;
  m_held->objects.clear();
  Clear();
  delete m_held;
  m_held = nullptr;
}

ComponentOwnedObjects::Holdings* ComponentOwnedObjects::Hold() noexcept {
  if (m_held == nullptr) m_held = new Holdings();
  return m_held;
}

void ComponentOwnedObjects::Clear() {
  if (m_held == nullptr || m_held->components.empty()) return;
  // Releasing one component may reach back into this holder; work on a detached list.
  ReferenceList held;
  // After the swap, a lookup made during the deletions finds no entry, rather than one whose
  // reference is already deleted.
  held.swap(m_held->components);
  for (const OwnedReference& entry : held) delete entry.reference;
}

int ComponentOwnedObjects::AddOwnedObject(Orvic::IOwnedObject* object) {
  if (object == nullptr) return 0;
  Holdings* holdings = Hold();
  if (holdings == nullptr) return 0;
  try {
    holdings->objects.push_back(object);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int ComponentOwnedObjects::Keep(std::uint32_t componentId, Orvic::OrvicPtrBase* reference) {
  Holdings* holdings = Hold();
  if (holdings == nullptr) return 0;
  // With ids 3 and 7 held, 5 lands on 7's entry, and inserting before it keeps the order.
  auto place = FirstFrom(holdings->components, componentId);
  // An id already held keeps its first reference.
  if (place != holdings->components.end() && place->componentId == componentId) return 1;
  try {
    holdings->components.insert(place, OwnedReference{componentId, reference});
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

Orvic::OrvicPtrBase* ComponentOwnedObjects::Find(std::uint32_t componentId) const {
  if (m_held == nullptr) return nullptr;
  auto place = FirstFrom(m_held->components, componentId);
  // The search gives the first id not below the one asked for, so equality must still be checked.
  return place != m_held->components.end() && place->componentId == componentId ? place->reference : nullptr;
}

void ComponentCallGuard::EnteredAfterRelease(int activeCalls) {
  if (activeCalls < kHeldCalls) plat::DebugBreak();
}

}  // namespace Orvic
