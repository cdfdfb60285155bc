// The slider stepper (component 1387) as the module registers it: only its creator, since it
// has no property class (its layouts use the common properties).
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/slider_stepper/CTSliderStepperCtrl.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 121 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kSliderStepperControl{
    kSliderStepperCtrlId, &CreatePlainComponent<CTSliderStepperCtrl>, {}, {}, {}, 121, false,
    L"Draws nothing: binds its four buttons to the first slider of its layout, to step the slider or "
    L"decide it to an end."};

}  // namespace Orvic
