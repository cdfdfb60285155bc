// The spin motion control (component and property class 1127) as the module registers it: its
// rows and its record. Its two events carry no script handler: the class registers none.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/spin/CTSpinCtrl.h"
#include "controls/games/spin/SpinKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kSpinRows[] = {
    {L"ActionPlay", kPropSpinActionPlay, kTextKindBool, L"(stopped)"},
    {L"Image", kPropSpinImage, kTextKindString, L"(none)"},
    {L"AddTime", kPropSpinAddTime, kTextKindFloat, L"3.0"},
    {L"SubTime", kPropSpinSubTime, kTextKindFloat, L"3.0"},
    {L"AvTime", kPropSpinAvTime, kTextKindFloat, L"6.0"},
    {L"TargetS", kPropSpinTargetS, kTextKindFloat, L"180.0"},
    {L"MaxV", kPropSpinMaxV, kTextKindFloat, L"720.0"},
};

// Registered at place 144 of the module's catalogue.
inline constexpr ControlDescriptor kSpinControl{
    kSpinCtrlId, &CreatePlainComponent<CTSpinCtrl>, {}, kSpinRows, {}, 144, true,
    L"A wheel that speeds up, turns and slows down to stop on a target angle; its events reach hooks only."};

}  // namespace Orvic
