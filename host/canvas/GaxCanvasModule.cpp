// The exported entries of the canvas module.
#include "canvas/GaxCanvasModule.h"

#include <algorithm>
#include <new>

#include "canvas/CImageDrawer.h"
#include "canvas/CPellCanvas.h"
#include "canvas/CRecordDrawer.h"
#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"

namespace Orvic::Host {

namespace {

constexpr std::uint32_t kModuleIds[] = {
    kNormalCanvasId,          kChannel4CanvasId,     kThirdCanvasId,          kImageDrawerNormalId,
    kImageDrawerChannel4Id,   kImageDrawerKind4Id,   kFillRecordDrawerId,     kFrameRecordDrawerId,
    kCaretLineRecordDrawerId, kGridLineRecordDrawerId, kCustomRecordDrawerId,
};

}  // namespace

std::span<const std::uint32_t> CanvasModuleIds() { return kModuleIds; }

IComponent* CreateCanvasModuleComponent(std::uint32_t componentId) {
  switch (componentId) {
    case kNormalCanvasId:
      return new (std::nothrow) CPellCanvas(componentId, kCanvasFormatNormal);
    case kChannel4CanvasId:
      return new (std::nothrow) CPellCanvas(componentId, kCanvasFormatChannel4);
    case kThirdCanvasId:
      return new (std::nothrow) CPellCanvas(componentId, kCanvasFormatThird);
    case kImageDrawerNormalId:
    case kImageDrawerChannel4Id:
    case kImageDrawerKind4Id:
      return new (std::nothrow) CImageDrawer(componentId);
    case kFillRecordDrawerId:
    case kFrameRecordDrawerId:
    case kCaretLineRecordDrawerId:
    case kGridLineRecordDrawerId:
    case kCustomRecordDrawerId:
      return new (std::nothrow) CRecordDrawer(componentId);
    default:
      return nullptr;
  }
}

}  // namespace Orvic::Host

// The module's entry: a new component of the id, or null. The creator id is not used.
extern "C" __attribute__((visibility("default"))) IComponent* CreateComponent(std::uint32_t componentId,
                                                                              std::uint32_t /*creatorId*/) {
  return Orvic::Host::CreateCanvasModuleComponent(componentId);
}

// Copies at most capacity of the module's ids into ids and answers how many it has.
extern "C" __attribute__((visibility("default"))) std::uint32_t ListComponentIds(std::uint32_t* ids, int capacity) {
  const std::span<const std::uint32_t> all = Orvic::Host::CanvasModuleIds();
  if (ids != nullptr && capacity > 0) {
    std::copy_n(all.begin(), std::min<std::size_t>(all.size(), static_cast<std::size_t>(capacity)), ids);
  }
  return static_cast<std::uint32_t>(all.size());
}
