/*
 * Keeps one instance per component id in a vector, whose order later decides the order of release,
 * and counts idle notices per module. The factory drains the vector through TakeSingletons and
 * does the releasing; nothing here releases an instance. One mutex guards all the state.
 */
#include "factory/CSingletonRegistry.h"

#include <algorithm>

namespace Orvic::Host {

std::uint32_t CSingletonRegistry::GetComponentId() { return kSingletonRegistryId; }
int CSingletonRegistry::GetVersion() { return 1; }
void CSingletonRegistry::Release(int) {}
int CSingletonRegistry::GetTag() {
  std::lock_guard lock(m_mutex);
  return m_tag;
}
void CSingletonRegistry::SetTag(int tag) {
  std::lock_guard lock(m_mutex);
  m_tag = tag;
}
void CSingletonRegistry::Reserved6() {}
void CSingletonRegistry::Reserved7() {}
void CSingletonRegistry::Reserved8() {}

IComponent* CSingletonRegistry::FindSingleton(std::uint32_t componentId) {
  std::lock_guard lock(m_mutex);
  auto it = std::find_if(m_singletons.begin(), m_singletons.end(),
                         [componentId](const Entry& e) { return e.first == componentId; });
  // The pointer is used after the lock is gone, so it is good only until the instance is released
  // elsewhere.
  return it == m_singletons.end() ? nullptr : it->second;
}

int CSingletonRegistry::GetSingletonCount() {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_singletons.size());
}

int CSingletonRegistry::GetIdleNoticeCount(HMODULE module) {
  std::lock_guard lock(m_mutex);
  // Searched with find, so asking about an unknown module adds no entry.
  auto it = m_idleNotices.find(module);
  return it == m_idleNotices.end() ? 0 : it->second;
}

void CSingletonRegistry::Reserved12() {}
void CSingletonRegistry::Reserved13() {}

void CSingletonRegistry::OnModuleIdle(HMODULE module) {
  std::lock_guard lock(m_mutex);
  // Both counts change under one lock, so the total stays the sum of the modules' counts.
  ++m_idleNotices[module];
  ++m_totalIdleNotices;
  m_lastIdleModule = module;
}

void CSingletonRegistry::Reserved15() {}
void CSingletonRegistry::Reserved16() {}

void CSingletonRegistry::RegisterSingleton(std::uint32_t componentId, IComponent* instance) {
  if (componentId == 0 || !instance) return;
  std::lock_guard lock(m_mutex);
  // The latest instance of an id wins: a module that force-released its singleton and built
  // a fresh one must not leave the destroyed object here for the shutdown release.
  for (Entry& e : m_singletons) {
    if (e.first == componentId) {
      // The entry keeps its place: after (10, A), (20, B), registering C for 10 gives (10, C),
      // (20, B), and B is still released before C.
      e.second = instance;
      return;
    }
  }
  m_singletons.emplace_back(componentId, instance);
}

HMODULE CSingletonRegistry::GetLastIdleModule() const {
  std::lock_guard lock(m_mutex);
  return m_lastIdleModule;
}

int CSingletonRegistry::GetTotalIdleNotices() const {
  std::lock_guard lock(m_mutex);
  return m_totalIdleNotices;
}

std::vector<CSingletonRegistry::Entry> CSingletonRegistry::TakeSingletons() {
  std::lock_guard lock(m_mutex);
  std::vector<Entry> taken;
  // The swap empties the registry in one step, so a second call gets nothing and registrations
  // made during the release start a new list.
  taken.swap(m_singletons);
  return taken;
}

}  // namespace Orvic::Host
