// The second-generation static text (component 0x1000007) as the module registers it: a creator
// only, since its properties are the common ones.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/gen2/CTStaticText2Ctrl.h"
#include "controls/extended/gen2/StaticText2Keys.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 126 of the module's catalogue.
inline constexpr ControlDescriptor kStaticText2Control{
    kStaticText2CtrlId, &CreatePlainComponent<CTStaticText2Ctrl>, {}, {}, {}, 126, false,
    L"One line of second-generation text placed by AlignMode; transparent to the mouse unless "
    L"Transparent is false."};

}  // namespace Orvic
