// The button (component and property class 290) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/basic/button/CTButtonCtrl.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kButtonGroups[] = {
    kBackgroundStateRows, kButtonTextRows, kButtonEffectRows, kButtonTextOffsetRows,
    kFontLocalizationRows,
};
inline constexpr PropertyRowData kButtonRows[] = {
    {L"ClickSound", kPropClickSound, kTextKindString},
    {L"DisableDBlClick", kPropDisableDBlClick, kTextKindBool},
    {L"HoverSound", kPropHoverSound, kTextKindString},
    {L"CustomEvent", kPropCustomEvent, kTextKindString},
    {L"ButtonType", kPropButtonType, kTextKindString},
    {L"Checked", kPropChecked, kTextKindBool},
    {L"AutoSizeImage", kPropAutoSizeImage, kTextKindBool},
    {L"DefaultButton", kPropDefaultButton, kTextKindBool},
    {L"URL", kPropButtonURL, kTextKindString},
    {L"TextOffsetX", kPropTextOffsetX, kTextKindInt},
    {L"TextOffsetY", kPropTextOffsetY, kTextKindInt},
    {L"IsLocalURL", kPropIsLocalURL, kTextKindBool},
    {L"EnableShortcut", kPropEnableShortcut, kTextKindBool},
    {L"LBDIntervalMsgTime", kPropLBDIntervalMsgTime, kTextKindInt},
    {L"ItemMargin", kPropItemMargin, kTextKindInt},
    {L"VerticalCaption", kPropVerticalCaption, kTextKindBool},
    {L"VertInterval", kPropVertInterval, kTextKindInt},
};
inline constexpr EventRowData kButtonEvents[] = {
    {L"OnClick", kHandlerButtonClick}, {L"OnLBDIntervalMsg", kHandlerLBDInterval},
};

// The wrapper's code is compiled once, in ButtonControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTButtonCtrl>();

// Registered at place 37 of the module's catalogue.
inline constexpr ControlDescriptor kButtonControl{
    kButtonCtrlId, &CreateControlWrapper<CTButtonCtrl>,
    kButtonGroups, kButtonRows, kButtonEvents, 37, true};

}  // namespace Orvic
