// The icon box (component and property class 1244) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/icon_box/CTIconBoxCtrl.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kIconBoxGroups[] = {
    kBackgroundStateRows,
};
inline constexpr PropertyRowData kIconBoxRows[] = {
    {L"MaskImage", kPropIconBoxMaskImage, kTextKindString, L"(none)"},
    {L"ForgroundImage", kPropIconBoxForegroundImage, kTextKindString, L"(none)"},
    {L"TopscriptAlign", kPropIconBoxTopscriptAlign, kTextKindEnum, L"1"},
    {L"SubscriptAlign", kPropIconBoxSubscriptAlign, kTextKindEnum, L"3"},
    {L"IconSize", kPropIconSize, kTextKindString, L"30,30"},
    {L"IconOpti", kPropIconBoxOpti, kTextKindBool, L"0"},
};
inline constexpr EventRowData kIconBoxEvents[] = {
    {L"OnIBClick", kHandlerIconBoxClick, L"oi"},
    {L"OnIBRClick", kHandlerIconBoxRClick, L"oi"},
};

// The wrapper's code is compiled once, in IconBoxControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTIconBoxCtrl>();

// Registered at place 122 of the module's catalogue.
inline constexpr ControlDescriptor kIconBoxControl{
    kIconBoxCtrlId, &CreateControlWrapper<CTIconBoxCtrl>, kIconBoxGroups, kIconBoxRows, kIconBoxEvents, 122, true,
    L"An icon cell: a background per state, up to eight mask layers, a foreground and three short "
    L"texts; fires OnIBClick."};

}  // namespace Orvic
