// The caption buttons (component and property class 350) as the module registers them: their
// rows and their record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/caption_buttons/CTCaptionButtonsCtrl.h"
#include "controls/basic/caption_buttons/CaptionButtonsKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kCaptionButtonsRows[] = {
    {L"HostName", kPropHostName, kTextKindString, L"(empty)"},
    {L"CloseButtonName", kPropCloseButtonName, kTextKindString, L"(empty)"},
    {L"MinButtonName", kPropMinButtonName, kTextKindString, L"(empty)"},
    {L"MaxButtonName", kPropMaxButtonName, kTextKindString, L"(empty)"},
    {L"RestoreButtonName", kPropRestoreButtonName, kTextKindString, L"(empty)"},
};

// Registered at place 44 of the module's catalogue.
inline constexpr ControlDescriptor kCaptionButtonsControl{
    kCaptionButtonsCtrlId, &CreatePlainComponent<CTCaptionButtonsCtrl>, {}, kCaptionButtonsRows, {}, 44, true,
    L"Gives the dialog HostName names its minimize, maximize, restore and close buttons, found by name."};

}  // namespace Orvic
