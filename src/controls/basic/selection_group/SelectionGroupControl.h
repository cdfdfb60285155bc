// The exclusive selection group (component and property class 347) as the module registers it:
// its row and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/selection_group/CTSelectionGroupCtrl.h"
#include "controls/basic/selection_group/SelectionGroupKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kSelectionGroupRows[] = {
    {L"ExcludeItemList", kPropExcludeItemList, kTextKindString, L"(empty)"},
};

// Registered at place 75 of the module's catalogue.
inline constexpr ControlDescriptor kSelectionGroupControl{
    kSelectionGroupCtrlId, &CreatePlainComponent<CTSelectionGroupCtrl>, {}, kSelectionGroupRows, {}, 75, true,
    L"Makes the controls ExcludeItemList names exclusive, as radio buttons: checking one clears the "
    L"one checked before."};

}  // namespace Orvic
