// The exported entry of the factory module and the process-wide factory and registry.
#include "factory/GaxFactModule.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>

#include "factory/CComponentFactory.h"
#include "factory/CSingletonRegistry.h"

namespace Orvic::Host {

namespace {

// Set once the process factory exists; an exit handler registered by a host's own factory
// object must not create one while the process ends.
std::atomic<CComponentFactory*> g_processFactory{nullptr};

void ReleaseProcessSingletonsAtExit() {
  if (CComponentFactory* factory = g_processFactory.load()) factory->ReleaseSingletons();
}

// Modules after whose load a handler was registered; never destroyed, as handlers outlive statics.
struct ScheduledModules {
  std::mutex mutex;
  std::set<HMODULE> modules;
};

ScheduledModules& Scheduled() {
  static auto* scheduled = new ScheduledModules();
  return *scheduled;
}

}  // namespace

// Both objects are never destroyed: modules and their unload code may reach them until the
// very end of the process, after static destructors have run.
CSingletonRegistry& GetProcessSingletonRegistry() {
  static CSingletonRegistry* registry = new CSingletonRegistry();
  return *registry;
}

CComponentFactory& GetProcessFactory() {
  static CComponentFactory* factory = [] {
    auto* f = new CComponentFactory(GetProcessSingletonRegistry());
    g_processFactory.store(f);
    // Modules already loaded (linked in, or loaded by the host) registered their unload code
    // earlier, so a handler registered now runs before it.
    std::atexit(ReleaseProcessSingletonsAtExit);
    return f;
  }();
  return *factory;
}

// Exit handlers run in reverse order of registration and before library destructors, so a
// handler registered after a module's load runs before that module's unload code. Running the
// release more than once is harmless: the registry is empty after the first run.
void ScheduleSingletonReleaseAtExit(HMODULE module) {
  ScheduledModules& scheduled = Scheduled();
  {
    std::lock_guard lock(scheduled.mutex);
    if (!scheduled.modules.insert(module).second) return;
  }
  std::atexit(ReleaseProcessSingletonsAtExit);
}

}  // namespace Orvic::Host

// The module's entry: 361 answers the process factory, 362 the shared-instance registry, any
// other id null. The creator id is not used. The objects live for the process.
extern "C" __attribute__((visibility("default"))) IComponent* CreateComponent(std::uint32_t componentId,
                                                                              std::uint32_t /*creatorId*/) {
  switch (componentId) {
    case kComponentFactoryId:
      return &Orvic::Host::GetProcessFactory();
    case kSingletonRegistryId:
      Orvic::Host::GetProcessFactory();  // its exit handler releases what gets registered
      return &Orvic::Host::GetProcessSingletonRegistry();
    default:
      return nullptr;
  }
}
