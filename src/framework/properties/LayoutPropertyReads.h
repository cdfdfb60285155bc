// The one reading of a control's own numbers that reach its geometry (row and item heights,
// widths of bars and buttons, margins, offsets, indents, counts): each is held to the layout
// limit as it is read, so that the sums and products a core works out from a few of them stay
// inside the int range whatever a layout, a style or a script gave.
#pragma once

#include <cstdint>
#include <string>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

// The int under key held inside -kLayoutLimit .. kLayoutLimit: a place, an offset, a margin.
// False, *out left as it was, when the set holds no int under key.
inline bool ReadLayoutPlace(IPropertySet* set, std::uint32_t key, int* out) {
  if (set == nullptr || set->HasInt(key) == 0) return false;
  *out = ClampToLayout(set->GetInt(key, *out));
  return true;
}

// The int under key held inside 0 .. kLayoutLimit: a size, a width, a height or a count, which
// below 0 is none. False, *out left as it was, when the set holds no int under key.
inline bool ReadLayoutSize(IPropertySet* set, std::uint32_t key, int* out) {
  if (set == nullptr || set->HasInt(key) == 0) return false;
  *out = ClampSizeToLayout(set->GetInt(key, *out));
  return true;
}

// Holds the int under key in the set itself to -kLayoutLimit .. kLayoutLimit (a place) or to
// 0 .. kLayoutLimit (a size), for the elements and parts the set is handed to next.
inline void HoldLayoutPlaceInSet(IPropertySet* set, std::uint32_t key) {
  if (int value = 0; ReadLayoutPlace(set, key, &value)) set->SetInt(key, value);
}
inline void HoldLayoutSizeInSet(IPropertySet* set, std::uint32_t key) {
  if (int value = 0; ReadLayoutSize(set, key, &value)) set->SetInt(key, value);
}

// Holds a control's place and size keys in the set itself to -kLayoutLimit .. kLayoutLimit, as
// the placement holds them: the elements and parts a core hands the set to read them as well.
// Small negative values, which some readers take as a setting, stay as given.
inline void HoldPlacementKeysInSet(IPropertySet* set) {
  for (const std::uint32_t key : {kPropXOffset, kPropYOffset, kPropWidth, kPropHeight}) HoldLayoutPlaceInSet(set, key);
}

// The four numbers of a "left,top,right,bottom" text, each held to the layout limit; the
// fields the text does not give keep the rectangle's. False for a text of no number.
template <class TRect>
bool ScanLayoutMargins(const std::wstring& text, TRect* margins) {
  int values[4] = {static_cast<int>(margins->left), static_cast<int>(margins->top), static_cast<int>(margins->right),
                   static_cast<int>(margins->bottom)};
  if (ScanLayoutNumbers(text, values, 4) == 0) return false;
  margins->left = values[0];
  margins->top = values[1];
  margins->right = values[2];
  margins->bottom = values[3];
  return true;
}

}  // namespace Orvic
