// What the game layers and their controls share when they take their properties and dress their
// parts: an int entry when present, a string entry read within its limit, and a colour fill
// given its colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "controls/BoundedPropertyText.h"
#include "orvic/IImageElements.h"
#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/ImageElementKeys.h"

namespace Orvic {

// A colour fill with its component part, as the factory makes it.
using ColorFillComponent = TElementComponent<IColorFill>;

// Reads an int entry into field when the set has one (remove 1: takes it out of the set); true
// when it was there. Without one, field stays as it was.
inline bool ReadIntEntry(IPropertySet* set, std::uint32_t id, int* field, int remove = 0) {
  if (set->HasInt(id) == 0) return false;
  *field = set->GetInt(id, remove);
  return true;
}

// A string entry of at most limit characters, or nothing: a longer text is not read at all.
inline bool ReadLimitedString(IPropertySet* set, std::uint32_t id, int limit, std::wstring* out) {
  return ReadTextShorterThan(set, id, limit + 1, out);
}

// Gives an overlay a colour description (kind COLOR, that colour); nothing for null.
inline void ApplyFillColor(IColorFill* overlay, DWORD color) {
  if (overlay == nullptr) return;
  CPropertySetHolder description;
  if (!description) return;
  description->SetInt(kImageDescriptionKind, kImageKindColor);
  description->SetDWord(kImageDescriptionColor, color);
  overlay->LoadFromPropertySet(description.Get());
}

}  // namespace Orvic
