// The exported entries of the text module: the font engines 344 and 975, one shared instance
// each for the process (registered with the shared-instance registry, ended by a forced
// release), and the text drawers 338, 804 and 815, a new one for each creation.
#include <iterator>
#include <memory>
#include <mutex>

#include "CFactoryFontSettings.h"
#include "CFontEngine.h"
#include "CTextRenderer.h"
#include "common/FactoryAccess.h"
#include "TextModuleIds.h"

namespace {

using Orvic::Host::CFontEngine;

struct EngineSlots {
  std::mutex mutex;
  CFontEngine* engine0 = nullptr;
  CFontEngine* engine2 = nullptr;
};

EngineSlots& Engines() {
  static EngineSlots* slots = new EngineSlots();  // outlives static destructors
  return *slots;
}

CFontEngine* SharedEngine(std::uint32_t componentId) {
  EngineSlots& slots = Engines();
  CFontEngine* created = nullptr;
  {
    std::lock_guard lock(slots.mutex);
    CFontEngine*& slot = componentId == kFontEngine0Id ? slots.engine0 : slots.engine2;
    if (slot != nullptr) return slot;
    slot = created = new CFontEngine(componentId, std::make_unique<Orvic::Host::CFactoryFontSettings>());
    created->SetFinalRelease([componentId](CFontEngine* engine) {
      {
        std::lock_guard releaseLock(Engines().mutex);
        CFontEngine*& held = componentId == kFontEngine0Id ? Engines().engine0 : Engines().engine2;
        if (held == engine) held = nullptr;
      }
      delete engine;
    });
  }
  // The factory's clean shutdown force-releases what the registry holds.
  if (ISingletonRegistry* registry = Orvic::Host::FindSingletonRegistry())
    registry->RegisterSingleton(componentId, created);
  return created;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) IComponent* CreateComponent(std::uint32_t componentId,
                                                                              std::uint32_t /*creatorId*/) {
  switch (componentId) {
    case kFontEngine0Id:
    case kFontEngine2Id:
      return SharedEngine(componentId);
    case Orvic::Host::kTextDrawerFormat1Id:
    case Orvic::Host::kTextDrawerFormat2Id:
    case Orvic::Host::kTextDrawerFormat3Id:
      return new Orvic::Host::CTextRenderer(componentId, std::make_unique<Orvic::Host::CFactoryFontSettings>());
    default:
      return nullptr;
  }
}

extern "C" __attribute__((visibility("default"))) std::uint32_t ListComponentIds(std::uint32_t* ids, int capacity) {
  constexpr int count = static_cast<int>(std::size(Orvic::Host::kTextModuleIds));
  for (int i = 0; ids != nullptr && i < capacity && i < count; ++i) ids[i] = Orvic::Host::kTextModuleIds[i];
  return count;
}
