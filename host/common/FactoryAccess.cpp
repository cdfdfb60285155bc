#include "common/FactoryAccess.h"

#include "platform/Kernel.h"

namespace OrvicHost {

namespace {

IComponent* CreateFromFactoryModule(std::uint32_t componentId) {
  HMODULE module = plat::GetModuleHandleW(L"GaxFact.dll");
  if (module == nullptr) return nullptr;
  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, "CreateComponent"));
  return create != nullptr ? create(componentId, 0) : nullptr;
}

}  // namespace

IComponentFactory* FindProcessFactory() {
  return static_cast<IComponentFactory*>(CreateFromFactoryModule(kComponentFactoryId));
}

ISingletonRegistry* FindSingletonRegistry() {
  return static_cast<ISingletonRegistry*>(CreateFromFactoryModule(kSingletonRegistryId));
}

}  // namespace OrvicHost
