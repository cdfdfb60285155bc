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
    {L"AutoLoad", kPropAutoLoad, kTextKindBool},
    {L"ParentMode", kPropParentMode, kTextKindBool},
};
inline constexpr EventRowData kUserObjectEvents[] = {
    {L"OnRestoreSuccess", kHandlerRestoreSuccess},
};

// Registered at place 66 of the module's catalogue.
inline constexpr ControlDescriptor kUserObjectControl{
    kUserObjectCtrlId, &CreatePlainComponent<CTUserObjectCtrl>, {}, kUserObjectRows, kUserObjectEvents, 66, true};

}  // namespace Orvic
