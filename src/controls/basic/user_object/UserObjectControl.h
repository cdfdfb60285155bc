// The user object (component and property class 1171) as the module registers it: its rows,
// its event and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/user_object/CTUserObjectCtrl.h"
#include "controls/basic/user_object/UserObjectKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kUserObjectRows[] = {
    {L"AutoLoad", kPropAutoLoad, kTextKindBool, L"1"},
    {L"ParentMode", kPropParentMode, kTextKindBool, L"1"},
};
inline constexpr EventRowData kUserObjectEvents[] = {
    {L"OnRestoreSuccess", kHandlerRestoreSuccess, L"oii", L"id of the restored root"},
};

// Registered at place 66 of the module's catalogue.
inline constexpr ControlDescriptor kUserObjectControl{
    kUserObjectCtrlId, &CreatePlainComponent<CTUserObjectCtrl>, {}, kUserObjectRows, kUserObjectEvents, 66, true,
    L"Restores the layout node its Content names (a file and a node path) under itself or beside it; "
    L"OnRestoreSuccess reports the root."};

}  // namespace Orvic
