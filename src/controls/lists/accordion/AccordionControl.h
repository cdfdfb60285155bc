// The accordion (component and property class 0x100000F) as the module registers it: its rows
// (the button look it hands its buttons and its own four), its event and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/lists/accordion/AccordionKeys.h"
#include "controls/lists/accordion/CTAccordionCtrl.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kAccordionGroups[] = {
    kBackgroundStateRows, kButtonTextRows, kButtonEffectRows, kButtonTextOffsetRows,
    kFontLocalizationRows,
};
inline constexpr PropertyRowData kAccordionRows[] = {
    {L"ButtonType", kPropButtonType, kTextKindString, L"(empty)"},
    {L"InitPages", kPropAccordionInitPages, kTextKindString, L"(empty)"},
    {L"ButtonHeight", kPropAccordionButtonHeight, kTextKindInt, L"20"},
    {L"TabSpace", kPropAccordionTabSpace, kTextKindInt, L"0"},
    {L"TabIndex", kPropAccordionTabIndex, kTextKindInt, L"-1"},
};
// The accordion fires nothing itself: OnClick reaches its buttons with its properties.
inline constexpr EventRowData kAccordionEvents[] = {
    {L"OnClick", kHandlerButtonClick, L"oiii", L"x, y (fired by each tab button under its own id)"},
};

// Registered at place 117 of the module's catalogue.
inline constexpr ControlDescriptor kAccordionControl{
    kAccordionCtrlId, &CreatePlainComponent<CTAccordionCtrl>, kAccordionGroups, kAccordionRows, kAccordionEvents,
    117, true,
    L"A column of tab buttons it makes from InitPages; the current tab's page opens under it."};

}  // namespace Orvic
