/*
 * Turns the text into an element's background by way of a temporary property set, which the
 * registry fills and the element then reads.
 */
#include "controls/lists/ImageDescription.h"

#include "orvic/IUIProperty.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

void LoadImageDescription(IImageElement* element, const wchar_t* description) {
  TOrvicPtr<IUIProperty> registry;
  CPropertySetHolder set;
  if (!registry || !set || element == nullptr) return;
  registry->SetPropertyFromText(L"Background", description, set.Get());
  element->LoadFromPropertySet(set.Get());
}

}  // namespace Orvic
