// The percentage-layout keys of the common reading chain, applied the same way by every core.
#pragma once

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IPropertySet.h"

namespace Orvic {

// Hands the layout keys of the set to the manager for the control; the parent's children are
// laid out again when a value changed or the size-control key is present.
inline void ApplyPercentLayoutKeys(IPercentLayoutManager* layout, int id, int parentId, IPropertySet* set) {
  bool changed = false;
  if (set->HasInt(kPropLayoutMode) != 0) {
    const int value = set->GetInt(kPropLayoutMode, 1);
    changed = changed || value != layout->GetLayoutMode(id);
    layout->SetLayoutMode(id, value);
  }
  if (set->HasInt(kPropPostType) != 0) {
    const int value = set->GetInt(kPropPostType, 1);
    changed = changed || value != layout->GetPostType(id);
    layout->SetPostType(id, value);
  }
  if (set->HasInt(kPropXPostPercent) != 0) {
    layout->SetXPostPercent(id, set->GetInt(kPropXPostPercent, 1));
    changed = true;
  }
  if (set->HasInt(kPropYPostPercent) != 0) {
    layout->SetYPostPercent(id, set->GetInt(kPropYPostPercent, 1));
    changed = true;
  }
  if (set->HasInt(kPropBaseProportion) != 0) {
    layout->SetBaseProportion(id, set->GetInt(kPropBaseProportion, 1));
    changed = true;
  }
  if (set->HasInt(kPropLayoutModeCareHide) != 0) {
    layout->SetCareHide(id, set->GetInt(kPropLayoutModeCareHide, 1));
    changed = true;
  }
  if (set->HasInt(kPropLayoutModeSizeControl) != 0) {
    layout->SetSizeControl(id, set->GetInt(kPropLayoutModeSizeControl, 1));
    layout->LayoutChildren(parentId);
  } else if (changed) {
    layout->LayoutChildren(parentId);
  }
}

}  // namespace Orvic
