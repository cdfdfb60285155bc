// Steps the second-generation controls share for their elements: an element leaves the scene,
// takes an alpha, follows the control's visibility, and the library's 3D mode is read from a set.
#pragma once

#include "framework/cores/ControlCoreBase2.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"

namespace Orvic {

// The 3D mode a set holds (as a DWORD), else the one held so far.
inline DWORD_PTR Gen2Read3DMode(IPropertySet* set, DWORD_PTR current) {
  return set != nullptr && set->HasDWord(kProp3DMode) != 0 ? set->GetDWord(kProp3DMode, 0) : current;
}

// Inside one host update: the element forgets its owner and leaves the core's scene.
inline void Gen2DetachElement(ControlCoreBase2& core, IVisualElement* element) {
  if (element == nullptr) return;
  ElementHostUpdate update(core.GetElementHost());
  element->SetOwner(nullptr, nullptr);
  if (IScene* scene = core.GetScene()) scene->RemoveElement(element);
}

// Inside one host update: the element takes the alpha and is redrawn.
inline void Gen2SetElementAlpha(ControlCoreBase2& core, IVisualElement* element, int alpha) {
  if (element == nullptr) return;
  ElementHostUpdate update(core.GetElementHost());
  element->SetAlpha(alpha);
  core.InvalidateElement(element);
}

// The element's enabled flag follows show; it is redrawn only when what it shows changed and
// the caller asks for it.
inline void Gen2ShowElement(ControlCoreBase2& core, IVisualElement* element, BOOL show, BOOL invalidate) {
  if (element == nullptr) return;
  const BOOL before = element->IsShown();
  element->SetEnabled(show);
  if (invalidate != 0 && element->IsShown() != before) core.InvalidateElement(element);
}

}  // namespace Orvic
