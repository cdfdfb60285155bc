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
    {L"ButtonType", kPropButtonType, kTextKindString},
    {L"InitPages", kPropAccordionInitPages, kTextKindString},
    {L"ButtonHeight", kPropAccordionButtonHeight, kTextKindInt},
    {L"TabSpace", kPropAccordionTabSpace, kTextKindInt},
    {L"TabIndex", kPropAccordionTabIndex, kTextKindInt},
};
// The accordion fires nothing itself: OnClick reaches its buttons with its properties.
inline constexpr EventRowData kAccordionEvents[] = {
    {L"OnClick", kHandlerButtonClick},
};

// Registered at place 117 of the module's catalogue.
inline constexpr ControlDescriptor kAccordionControl{
    kAccordionCtrlId, &CreatePlainComponent<CTAccordionCtrl>, kAccordionGroups, kAccordionRows, kAccordionEvents,
    117, true};

}  // namespace Orvic
