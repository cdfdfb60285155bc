// How a text-input control clips what it draws to its visible text area: each element (the text,
// the caret) gets the area in its own coordinates, the area moved by the element's place.
#pragma once

#include "orvic/IVisualElement.h"
#include "platform/User.h"

namespace Orvic {

// Sets the element's clip to visible (control coordinates) seen from an element placed at
// (x, y); nothing for a null element.
inline void ClipElementToView(IVisualElement* element, RECT visible, int x, int y) {
  if (element == nullptr) return;
  plat::OffsetRect(&visible, -x, -y);
  element->SetRect(&visible);
}

}  // namespace Orvic
