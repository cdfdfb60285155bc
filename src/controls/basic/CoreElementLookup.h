// Whether a core already holds an element in its lists: the controls that insert their own
// elements when their background is placed do it once, and only re-place them afterwards.
#pragma once

#include <algorithm>

#include "orvic/IControlCore.h"

namespace Orvic {

inline bool CoreHoldsElement(IControlCore* core, IVisualElement* element) {
  if (core == nullptr || element == nullptr) return false;
  ControlElementList list;
  core->CopyElementList(&list);
  return std::any_of(list.begin(), list.end(),
                     [element](const ControlElementEntry& entry) { return entry.element == element; });
}

}  // namespace Orvic
