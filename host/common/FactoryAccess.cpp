#include "common/FactoryAccess.h"

#include <cstdint>
#include <mutex>

#include "platform/Kernel.h"

namespace Orvic::Host {

namespace {

IComponent* CreateFromFactoryModule(std::uint32_t componentId) {
  HMODULE module = plat::GetModuleHandleW(L"GaxFact.dll");
  if (module == nullptr) return nullptr;
  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, "CreateComponent"));
  return create != nullptr ? create(componentId, 0) : nullptr;
}

// One process-wide object of the factory module, looked up once. Looking up walks every
// loaded module, and components ask for the factory each time one is made. The module answers
// the same object while it stays loaded, so a found object is kept until any module load is
// dropped; then it is looked up again, since the factory module may have been unloaded and
// loaded elsewhere. A lookup that finds nothing is not kept: the module may load later.
class KeptLookup {
 public:
  explicit KeptLookup(std::uint32_t componentId) : m_componentId(componentId) {}

  IComponent* Get() {
    const std::uint64_t frees = plat::ModuleFreeCount();
    {
      std::lock_guard lock(m_mutex);
      if (m_found != nullptr && m_frees == frees) return m_found;
    }
    IComponent* found = CreateFromFactoryModule(m_componentId);
    std::lock_guard lock(m_mutex);
    m_found = found;
    m_frees = frees;  // read before the lookup: a module dropped meanwhile makes the next call look again
    return found;
  }

 private:
  const std::uint32_t m_componentId;
  std::mutex m_mutex;
  IComponent* m_found = nullptr;
  std::uint64_t m_frees = 0;
};

}  // namespace

IComponentFactory* FindProcessFactory() {
  static KeptLookup factory(kComponentFactoryId);
  return static_cast<IComponentFactory*>(factory.Get());
}

ISingletonRegistry* FindSingletonRegistry() {
  static KeptLookup registry(kSingletonRegistryId);
  return static_cast<ISingletonRegistry*>(registry.Get());
}

}  // namespace Orvic::Host
