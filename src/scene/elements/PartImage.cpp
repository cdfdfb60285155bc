#include "scene/elements/PartImage.h"

#include "orvic/IAnimatedElement.h"
#include "orvic/IImageLoader.h"
#include "orvic/IVisualElement.h"
#include "runtime/services/BatchReference.h"

namespace Orvic {

void LoadPart(IPropertySet* set, std::uint32_t id, IAnimatedElement** slot, BOOL mode3D, void* userData) {
  if (set == nullptr || slot == nullptr || set->HasString(id) == 0) return;
  // A path of kPartPathChars characters or more is not copied: the buffer stays empty and the
  // load below fails, so the part ends up empty rather than truncated.
  wchar_t path[kPartPathChars] = {};
  set->GetString(id, path, kPartPathChars, 0);
  IAnimatedElement* part = nullptr;
  bool loaded = false;
  WithBatchComponent<IImageLoader>([&](IImageLoader* loader) {
    // Without the loader nothing can be loaded or given back: the slot keeps its part.
    if (loader == nullptr) return;
    if (*slot != nullptr) {
      loader->ReleaseImage(*slot);
      *slot = nullptr;
    }
    loader->Set3DMode(mode3D);
    part = loader->LoadImage(path);
    *slot = part;
    loaded = true;
  });
  if (!loaded || part == nullptr) return;
  if (IVisualElement* element = part->GetElement()) {
    element->Set3DMode(mode3D);
    element->SetUserData(userData);
  }
}

void ReleasePart(IAnimatedElement** slot) {
  if (slot == nullptr || *slot == nullptr) return;
  WithBatchComponent<IImageLoader>([slot](IImageLoader* loader) {
    if (loader == nullptr) return;
    loader->ReleaseImage(*slot);
    *slot = nullptr;
  });
}

}  // namespace Orvic
