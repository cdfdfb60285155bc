// The property rows and events of the extended and composite controls not built yet: tips binder
// and soft keyboard.
#pragma once

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "framework/properties/PropertyTableData.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "scene/state_images/StateImageKeys.h"
#include "scene/text_elements/TextElementServices.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// 1364 (0x554), CTTipsBinderCtrl
inline constexpr PropertyRowData kTipsBinderRows[] = {
    {L"HostTipName", 0x102500, kTextKindString},
    {L"BindTipsList", 0x102501, kTextKindString},
};
inline constexpr ClassTableData kTipsBinderClass{1364, {}, kTipsBinderRows, {}};
// 1393 (0x571), CTSoftKeyboardCtrl
inline constexpr PropertyRowData kSoftKeyboardRows[] = {
    {L"TextColorNormal", 0x301A02, kTextKindColor},
    {L"TextColorGray", 0x301A03, kTextKindColor},
};
inline constexpr ClassTableData kSoftKeyboardClass{1393, {}, kSoftKeyboardRows, {}};

}  // namespace Orvic
