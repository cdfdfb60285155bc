// The current-selection group (component and property class 348) as the module registers it:
// its row and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/current_select_group/CTCurrentSelectGroupCtrl.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kCurrentSelectGroupRows[] = {
    {L"CurrentSelect", kPropCurrentSelect, kTextKindString, L"(empty)"},
};

// Registered at place 77 of the module's catalogue.
inline constexpr ControlDescriptor kCurrentSelectGroupControl{kCurrentSelectGroupCtrlId,
                                                              &CreatePlainComponent<CTCurrentSelectGroupCtrl>,
                                                              {},
                                                              kCurrentSelectGroupRows,
                                                              {},
                                                              77,
                                                              true,
    L"Shows only the child whose id Checked names, stretched over itself."};

}  // namespace Orvic
