// The module's entry points: the load-time constructor that registers the catalogue, the
// unload destructor that writes the leak report, and the exported entries. This is the
// composition root: the only place that sees every subsystem (through the catalogue).
#include <cstdint>
#include <type_traits>

#include "platform/Kernel.h"
#include "runtime/component/ComponentCatalogue.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/component/ModuleState.h"

#define ORVIC_EXPORT extern "C" __attribute__((visibility("default")))

// ---------------------------------------------------------------------------------------
// Module entry. The constructor runs before every other load-time initialiser of the module,
// so the creators are in place before anything can ask for them. The destructor runs at
// unload before the module's static objects are destroyed: the leak report first, then the
// live map's nodes.
// ---------------------------------------------------------------------------------------

namespace Orvic {

namespace {

__attribute__((constructor(101))) void OnModuleLoad() {
  ComponentRegistry::RegisterCatalogue(Orvic::GetComponentCatalogue());
  ComponentRegistry::OnProcessAttach(plat::GetModuleHandleFromAddress(reinterpret_cast<const void*>(&OnModuleLoad)));
}

__attribute__((destructor)) void OnModuleUnload() {
  ComponentRegistry::OnProcessDetach();
  ComponentRegistry::FreeLiveMap();
}

}  // namespace

}  // namespace Orvic

// ---------------------------------------------------------------------------------------
// Exported entries
// ---------------------------------------------------------------------------------------

ORVIC_EXPORT IComponent* CreateComponent(std::uint32_t componentId, std::uint32_t creatorId) {
  return Orvic::ComponentRegistry::CreateComponent(componentId, creatorId);
}

ORVIC_EXPORT std::uint32_t ListComponentIds(std::uint32_t* ids, int capacity) {
  return Orvic::ComponentRegistry::ListComponentIds(ids, capacity);
}

ORVIC_EXPORT int CanUnloadNow() { return Orvic::ComponentRegistry::CanUnloadNow(); }

ORVIC_EXPORT void ReleaseAllComponents() { Orvic::ComponentRegistry::ReleaseAllComponents(); }

ORVIC_EXPORT void ShutdownRegistry() { Orvic::ComponentRegistry::ShutdownRegistry(); }

ORVIC_EXPORT int SetConfigFileName(const wchar_t* name) { return Orvic::ComponentRegistry::SetConfigFileName(name); }

ORVIC_EXPORT HMODULE SetFactoryModule(HMODULE module) { return Orvic::SetPresetFactoryModule(module); }

ORVIC_EXPORT int SetModuleAlive(int alive) { return Orvic::SetModuleAliveFlag(alive); }

static_assert(std::is_same_v<decltype(&CreateComponent), CreateComponentFn>);
static_assert(std::is_same_v<decltype(&ListComponentIds), ListComponentIdsFn>);
static_assert(std::is_same_v<decltype(&CanUnloadNow), Orvic::CanUnloadNowFn>);
static_assert(std::is_same_v<decltype(&ReleaseAllComponents), Orvic::ReleaseAllComponentsFn>);
static_assert(std::is_same_v<decltype(&ShutdownRegistry), Orvic::ShutdownRegistryFn>);
static_assert(std::is_same_v<decltype(&SetConfigFileName), Orvic::SetConfigFileNameFn>);
static_assert(std::is_same_v<decltype(&SetFactoryModule), Orvic::SetFactoryModuleFn>);
static_assert(std::is_same_v<decltype(&SetModuleAlive), Orvic::SetModuleAliveFn>);
