// The exported entries of the scene module (libGaxScene.so, "GaxScene.dll" in an ini file).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>

#include "scene_service/CSceneService.h"

namespace {

constexpr std::uint32_t kModuleIds[] = {kSceneServiceId};

}  // namespace

// The module's entry: a new component of the id, or null. The creator id is not used.
extern "C" __attribute__((visibility("default"))) IComponent* CreateComponent(std::uint32_t componentId,
                                                                              std::uint32_t /*creatorId*/) {
  if (componentId != kSceneServiceId) return nullptr;
  return new (std::nothrow) Orvic::Host::CSceneService();
}

// Copies at most capacity of the module's ids into ids and answers how many it has.
extern "C" __attribute__((visibility("default"))) std::uint32_t ListComponentIds(std::uint32_t* ids, int capacity) {
  const int count = static_cast<int>(std::size(kModuleIds));
  if (ids != nullptr && capacity > 0) std::copy_n(kModuleIds, std::min(count, capacity), ids);
  return static_cast<std::uint32_t>(count);
}

// The number of scenes the module's services made and have not taken back (tests and hosts
// check it after shutting down).
extern "C" __attribute__((visibility("default"))) int GaxSceneLiveScenes() { return Orvic::Host::LiveSceneCount(); }
