/*
 * Maps image kinds to component ids through one fixed table that serves both making and releasing
 * elements. A kind outside the table yields id 0, and then nothing is made or released.
 */
#include "scene/frames/CImageElementFactory.h"

#include "orvic/IPropertySet.h"
#include "runtime/component/FactoryClient.h"
#include "scene/frames/ImageElementKeys.h"

namespace Orvic {

namespace {

struct KindRow {
  int kind;
  std::uint32_t componentId;
};

constexpr KindRow kKinds[] = {
    {kImageKindColor, kColorFillId},      {kImageKindOne, kImageHostId},      {kImageKind3H, kThreePartImageHId},
    {kImageKind3V, kThreePartImageVId}, {kImageKind9, kNinePartImageId},
};

}  // namespace

std::uint32_t CImageElementFactory::ComponentOfKind(int kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return row.componentId;
  return 0;
}

IImageElement* CImageElementFactory::CreateElement(IPropertySet* set) {
  if (set == nullptr || set->HasInt(Orvic::kImageDescriptionKind) == 0) return nullptr;
  const std::uint32_t componentId = ComponentOfKind(set->GetInt(Orvic::kImageDescriptionKind, 0));
  if (componentId == 0) return nullptr;
  TOrvicPtr<IComponent> made(nullptr, componentId);
  auto* element = CachedDynamicCast<IImageElement>(made.Get());
  // A component of the id that is no image element goes back with the reference.
  if (element == nullptr) return nullptr;
  // Detaching hands the reference to the caller, who gives it back through ReleaseElement;
  // otherwise the smart pointer would drop it on return.
  made.Detach();
  return element;
}

void CImageElementFactory::ReleaseElement(IImageElement* element) {
  // The id is not used here, only tested: an element answering a kind outside the table is left
  // alone.
  if (element == nullptr || ComponentOfKind(element->GetImageKind()) == 0) return;
  if (auto* component = CachedDynamicCast<IComponent>(element)) Orvic::ReleaseThroughFactory(component);
}

}  // namespace Orvic
