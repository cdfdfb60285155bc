// The soft keyboard (component and property class 1393) as the module registers it: its rows and
// its record. Its key event (0x301A00, handler 41) has no name in the registry: a script binds
// it with SetScriptFunction.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/soft_keyboard/CTSoftKeyboardCtrl.h"
#include "controls/extended/soft_keyboard/SoftKeyboardKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kSoftKeyboardRows[] = {
    {L"TextColorNormal", kPropKeyTextColorNormal, kTextKindColor, L"0x000000"},
    {L"TextColorGray", kPropKeyTextColorGray, kTextKindColor, L"0xCDCDCD"},
};

// Registered at place 129 of the module's catalogue.
inline constexpr ControlDescriptor kSoftKeyboardControl{
    kSoftKeyboardCtrlId, &CreatePlainComponent<CTSoftKeyboardCtrl>, {}, kSoftKeyboardRows, {}, 129, true,
    L"Draws nothing: binds key buttons and the Shift and CapsLock check boxes of its layout by name "
    L"and types through one key event."};

}  // namespace Orvic
