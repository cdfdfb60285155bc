/*
 * Implements the doubles' lookups and creations and resolves the product module's exports. A
 * creation request is answered by the registry double, by the route or with null, then logged with
 * its result. The product route joins the two parts, as it calls the creation entry found by the
 * export lookup.
 */
#include "RecordingFactory.h"

#include <algorithm>

#include "platform/Kernel.h"

namespace OrvicTest {

IComponent* RecordingSingletonRegistry::FindSingleton(std::uint32_t componentId) {
  // Duplicates stay in the list in call order: with id 5 registered for A and then B, A is
  // answered.
  for (const auto& [id, instance] : m_registrations)
    if (id == componentId) return instance;
  return nullptr;
}

int RecordingSingletonRegistry::GetIdleNoticeCount(HMODULE module) {
  return static_cast<int>(std::count(m_idleNotices.begin(), m_idleNotices.end(), module));
}

// Clears the list FindSingleton searches too, so earlier instances are no longer found; the tag is
// kept.
void RecordingSingletonRegistry::Forget() {
  m_registrations.clear();
  m_idleNotices.clear();
  m_releases.clear();
}

IComponent* RecordingFactory::CreateComponent(std::uint32_t componentId, const wchar_t* iniFile) {
  IComponent* result = nullptr;
  // With the registry switched off, its id goes to the route like any other.
  if (componentId == kSingletonRegistryId && m_serveRegistry) {
    result = &m_registry;
  } else if (m_route) {
    result = m_route(componentId);
  }
  // Logged after the route has run, so a creation nested inside the route comes first in the list.
  m_creations.push_back(Creation{componentId, iniFile != nullptr ? iniFile : L"", result});
  return result;
}

int RecordingFactory::ReleaseComponent(IComponent* component) {
  m_released.push_back(component);
  return m_releaseAnswer;
}

void RecordingFactory::RouteToProductModule() {
  SetRoute([](std::uint32_t componentId) -> IComponent* {
    // Looked up at creation time, so the module may be loaded after the route is set.
    CreateComponentFn create = ProductModuleEntries::Get().createComponent;
    return create != nullptr ? create(componentId, 0) : nullptr;
  });
}

int RecordingFactory::CountCreations(std::uint32_t componentId) const {
  return static_cast<int>(std::count_if(m_creations.begin(), m_creations.end(),
                                        [&](const Creation& c) { return c.componentId == componentId; }));
}

const ProductModuleEntries& ProductModuleEntries::Get() {
  // Runs once, on the first call. If the module is not loaded by then, the members stay null for
  // the rest of the process, even after a later load.
  static const ProductModuleEntries entries = [] {
    ProductModuleEntries e;
    e.module = plat::GetModuleHandleW(L"GaxZUB.dll");
    if (e.module == nullptr) return e;
    auto find = [&](const char* name) { return plat::GetProcAddress(e.module, name); };
    e.createComponent = reinterpret_cast<CreateComponentFn>(find(Orvic::kExportCreateComponent));
    e.listComponentIds = reinterpret_cast<ListComponentIdsFn>(find(Orvic::kExportListComponentIds));
    e.canUnloadNow = reinterpret_cast<Orvic::CanUnloadNowFn>(find(Orvic::kExportCanUnloadNow));
    e.releaseAllComponents = reinterpret_cast<Orvic::ReleaseAllComponentsFn>(find(Orvic::kExportReleaseAllComponents));
    e.shutdownRegistry = reinterpret_cast<Orvic::ShutdownRegistryFn>(find(Orvic::kExportShutdownRegistry));
    e.setConfigFileName = reinterpret_cast<Orvic::SetConfigFileNameFn>(find(Orvic::kExportSetConfigFileName));
    e.setFactoryModule = reinterpret_cast<Orvic::SetFactoryModuleFn>(find(Orvic::kExportSetFactoryModule));
    e.setModuleAlive = reinterpret_cast<Orvic::SetModuleAliveFn>(find(Orvic::kExportSetModuleAlive));
    return e;
  }();
  return entries;
}

}  // namespace OrvicTest
