// The exported entries of the imaging module.
#include "imaging/GaxImagingModule.h"

#include <algorithm>
#include <new>

#include "imaging/CCookiePool.h"
#include "imaging/CFramePlayer.h"
#include "imaging/CImageFactory.h"
#include "imaging/CImageStore.h"

namespace Orvic::Host {

namespace {

constexpr std::uint32_t kModuleIds[] = {kImageFactoryNormalId, kImageFactory3DId, ICookiePool::kComponentId,
                                        kFramePlayerKind4Id, kFramePlayerId};

}  // namespace

std::span<const std::uint32_t> ImagingModuleIds() { return kModuleIds; }

IComponent* CreateImagingModuleComponent(std::uint32_t componentId) {
  switch (componentId) {
    case kImageFactoryNormalId:
    case kImageFactory3DId:
      return new (std::nothrow) CImageFactory(componentId);
    case ICookiePool::kComponentId:
      return new (std::nothrow) CCookiePool();
    case kFramePlayerKind4Id:
    case kFramePlayerId:
      return new (std::nothrow) CFramePlayer(componentId);
    default:
      return nullptr;
  }
}

void RegisterImageById(int id, const void* data, std::size_t size) {
  CImageStore::Instance().RegisterEncoded(id, data, size);
}

void UnregisterImageById(int id) { CImageStore::Instance().UnregisterEncoded(id); }

int LiveImageCount() { return CImageStore::Instance().Count(); }

}  // namespace Orvic::Host

// The module's entry: a new component of the id, or null. The creator id is not used.
extern "C" __attribute__((visibility("default"))) IComponent* CreateComponent(std::uint32_t componentId,
                                                                              std::uint32_t /*creatorId*/) {
  return Orvic::Host::CreateImagingModuleComponent(componentId);
}

// Copies at most capacity of the module's ids into ids and answers how many it has.
extern "C" __attribute__((visibility("default"))) std::uint32_t ListComponentIds(std::uint32_t* ids, int capacity) {
  const std::span<const std::uint32_t> all = Orvic::Host::ImagingModuleIds();
  if (ids != nullptr && capacity > 0) {
    std::copy_n(all.begin(), std::min<std::size_t>(all.size(), static_cast<std::size_t>(capacity)), ids);
  }
  return static_cast<std::uint32_t>(all.size());
}
