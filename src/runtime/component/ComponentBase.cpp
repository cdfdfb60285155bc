#include "runtime/component/ComponentBase.h"

#include <new>
#include <utility>

namespace Orvic {

ComponentOwnedObjects::~ComponentOwnedObjects() {
  for (Orvic::IOwnedObject* object : m_objects) delete object;
  m_objects.clear();
  Clear();
}

void ComponentOwnedObjects::Clear() {
  // Releasing one component may reach back into this holder; work on a detached map.
  PtrMap held;
  held.swap(m_components);
  for (auto& [componentId, reference] : held) delete reference;
}

int ComponentOwnedObjects::AddOwnedObject(Orvic::IOwnedObject* object) {
  if (object == nullptr) return 0;
  try {
    m_objects.push_back(object);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int ComponentOwnedObjects::Keep(std::uint32_t componentId, Orvic::OrvicPtrBase* reference) {
  try {
    m_components.emplace(componentId, reference);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

Orvic::OrvicPtrBase* ComponentOwnedObjects::Find(std::uint32_t componentId) const {
  auto it = m_components.find(componentId);
  return it == m_components.end() ? nullptr : it->second;
}

ComponentCallGuard::ComponentCallGuard(int* initialised, int* activeCalls, IComponent* component) {
  if (*initialised != 1) {
    // Called after Release: flag it and leave the component's words alone.
    plat::DebugBreak();
    return;
  }
  m_initialised = initialised;
  m_activeCalls = activeCalls;
  m_component = component;
  ++*m_activeCalls;
}

ComponentCallGuard::~ComponentCallGuard() {
  if (m_component == nullptr) return;
  --*m_activeCalls;
  if (*m_activeCalls == 0 && *m_initialised == 0) m_component->Release(0);
}

}  // namespace Orvic
