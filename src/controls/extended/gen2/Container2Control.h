// The second-generation container (component 0x1000008) as the module registers it: a creator
// only, since its properties are the common ones.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/gen2/CTContainer2Ctrl.h"
#include "controls/extended/gen2/Container2Keys.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 125 of the module's catalogue.
inline constexpr ControlDescriptor kContainer2Control{
    kContainer2CtrlId, &CreatePlainComponent<CTContainer2Ctrl>, {}, {}, {}, 125, false,
    L"A passive second-generation panel with one stretched background; it handles no message and fires "
    L"no event."};

}  // namespace Orvic
