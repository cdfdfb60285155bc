// The property rows of class 1375, which names rows for a control implemented elsewhere. A
// control that is built declares its rows in its own folder (see controls/ControlDescriptor.h)
// and leaves this file.
#pragma once

#include "framework/properties/PropertyTableData.h"

namespace Orvic {

// 1375 (0x55F), no control of this module
inline constexpr PropertyRowData kExternalControlRows[] = {
    {L"RenderOptimize", 0x102311, kTextKindBool},
};
inline constexpr ClassTableData kExternalControlClass{1375, {}, kExternalControlRows, {}};

}  // namespace Orvic
