// The property rows and events of the extended and composite controls not built yet: the web
// browser host.
#pragma once

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "framework/properties/PropertyTableData.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "scene/state_images/StateImageKeys.h"
#include "scene/text_elements/TextElementServices.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// 1025 (0x401), CTWebBrowserCtrl
inline constexpr PropertyRowData kWebBrowserRows[] = {
    {L"URL", kPropButtonURL, kTextKindString},
    {L"HaveMenu", 0x101B00, kTextKindBool},
    {L"HaveScrollBar", 0x101B01, kTextKindBool},
};
inline constexpr EventRowData kWebBrowserEvents[] = {
    {L"OnWBNavigateFail", 41}, {L"OnWBBeforeNavigate", 42}, {L"OnWBNavigateComplete", 43},
    {L"OnWBWindowClosing", 44},
};
inline constexpr ClassTableData kWebBrowserClass{1025, {}, kWebBrowserRows, kWebBrowserEvents};

}  // namespace Orvic
