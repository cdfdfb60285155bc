// The slide show (component and property class 1168) as the module registers it: its rows and
// its record. It registers no events of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/transition/CTTransitionCtrl.h"
#include "controls/games/transition/TransitionKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kTransitionRows[] = {
    {L"IntervalTime", kPropTransitionIntervalTime, kTextKindInt, L"6000"},
    {L"ShowTime", kPropTransitionShowTime, kTextKindInt, L"2000"},
};

// Registered at place 135 of the module's catalogue; the layer follows at 136.
inline constexpr ControlDescriptor kTransitionControl{
    kTransitionCtrlId, &CreatePlainComponent<CTTransitionCtrl>, {}, kTransitionRows, {}, 135, true,
    L"A slide show: each image for IntervalTime, passing to the next through one of fourteen wipes in "
    L"ShowTime."};

}  // namespace Orvic
