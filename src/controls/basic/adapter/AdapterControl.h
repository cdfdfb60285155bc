// The selection adapter (component and property class 349) as the module registers it: its rows
// and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/adapter/AdapterKeys.h"
#include "controls/basic/adapter/CTAdapterCtrl.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kAdapterRows[] = {
    {L"Adapter", kPropAdapter, kTextKindString, L"(empty)"},
    {L"SourceItem", kPropSourceItem, kTextKindString, L"(empty)"},
};

// Registered at place 34 of the module's catalogue.
inline constexpr ControlDescriptor kAdapterControl{
    kAdapterCtrlId, &CreatePlainComponent<CTAdapterCtrl>, {}, kAdapterRows, {}, 34, true,
    L"Turns a selection group's choice into the page a current-selection group shows (\"A:B:C\" items, "
    L"SourceItem)."};

}  // namespace Orvic
