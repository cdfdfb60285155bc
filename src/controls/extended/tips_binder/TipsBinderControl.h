// The tips binder (component and property class 1364) as the module registers it: its rows and
// its record. It fires no events of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/tips_binder/CTTipsBinderCtrl.h"
#include "controls/extended/tips_binder/TipsBinderKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kTipsBinderRows[] = {
    {L"HostTipName", kPropHostTipName, kTextKindString, L"(empty)"},
    {L"BindTipsList", kPropBindTipsList, kTextKindString, L"(empty)"},
};

// Registered at place 128 of the module's catalogue.
inline constexpr ControlDescriptor kTipsBinderControl{
    kTipsBinderCtrlId, &CreatePlainComponent<CTTipsBinderCtrl>, {}, kTipsBinderRows, {}, 128, true,
    L"Draws nothing: lays the tips BindTipsList names out in a row beside the control HostTipName "
    L"names whenever that control shows."};

}  // namespace Orvic
