// The list view (component and property class 827) as the module registers it: its one
// property and its record. It fires no events of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/list_view/CTListViewCtrl.h"
#include "controls/lists/list_view/ListViewKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kListViewRows[] = {
    {L"ToTableMargin", kPropListViewTableMargin, kTextKindString, L"0,0,0,0"},
};

// Registered at place 48 of the module's catalogue.
inline constexpr ControlDescriptor kListViewControl{
    kListViewCtrlId, &CreatePlainComponent<CTListViewCtrl>, {}, kListViewRows, {}, 48, true,
    L"Joins a scroll view, a header and a table declared inside it: the header's widths rule the "
    L"table's columns."};

}  // namespace Orvic
