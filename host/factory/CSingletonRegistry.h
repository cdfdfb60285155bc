// The shared-instance registry (component 362): one instance per component id for the whole
// process, and the idle notices that modules send when their last component is gone.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "orvic/IComponent.h"

namespace Orvic::Host {

class CSingletonRegistry final : public ISingletonRegistry {
 public:
  // One registered instance, in registration order.
  using Entry = std::pair<std::uint32_t, IComponent*>;

  CSingletonRegistry() = default;
  ~CSingletonRegistry() = default;
  CSingletonRegistry(const CSingletonRegistry&) = delete;
  CSingletonRegistry& operator=(const CSingletonRegistry&) = delete;

  // IComponent
  // Always 362.
  std::uint32_t GetComponentId() override;
  // Always 1.
  int GetVersion() override;
  // Does nothing, forced or not: the registry lives as long as its owner.
  void Release(int force) override;
  // The tag word.
  int GetTag() override;
  // Stores the tag word.
  void SetTag(int tag) override;
  // Reserved; does nothing.
  void Reserved6() override;
  // Reserved; does nothing.
  void Reserved7() override;
  // Reserved; does nothing.
  void Reserved8() override;

  // ISingletonRegistry
  // The instance registered under the id, or null; the registry keeps ownership.
  IComponent* FindSingleton(std::uint32_t componentId) override;
  // Number of registered singletons.
  int GetSingletonCount() override;
  // How many idle notices the module has sent (0 for an unknown module).
  int GetIdleNoticeCount(HMODULE module) override;
  // Reserved; does nothing.
  void Reserved12() override;
  // Reserved; does nothing.
  void Reserved13() override;
  // Counts one idle notice of the module and remembers it as the last module heard.
  void OnModuleIdle(HMODULE module) override;
  // Reserved; does nothing.
  void Reserved15() override;
  // Reserved; does nothing.
  void Reserved16() override;
  // Records the instance of an id; a later registration of the same id, a null instance and
  // id 0 are ignored.
  void RegisterSingleton(std::uint32_t componentId, IComponent* instance) override;

  // The module of the last idle notice, or null.
  HMODULE GetLastIdleModule() const;
  // Idle notices of all modules together.
  int GetTotalIdleNotices() const;
  // Hands every registration to the caller, in registration order, and forgets them.
  std::vector<Entry> TakeSingletons();

 private:
  mutable std::mutex m_mutex;
  std::vector<Entry> m_singletons;
  std::map<HMODULE, int> m_idleNotices;
  HMODULE m_lastIdleModule = nullptr;
  int m_totalIdleNotices = 0;
  int m_tag = 0;
};

}  // namespace Orvic::Host
