// The scroll bar (component and property class 364) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/scroll_bar/CTScrollBarCtrl.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kScrollBarGroups[] = {
    kRangeRows,
};
inline constexpr PropertyRowData kScrollBarRows[] = {
    {L"ScrollBarIsHorizon", kPropScrollBarIsHorizon, kTextKindBool, L"1"},
    {L"ScrollBarImagePath", kPropScrollBarImagePath, kTextKindString, L"(empty)"},
    {L"MinThumbLength", kPropMinThumbLength, kTextKindInt, L"14"},
    {L"ScrollBarImagePostfixName", kPropScrollBarImagePostfixName, kTextKindString, L"tga"},
    {L"ScrollBarImageConfig", kPropScrollBarImageConfig, kTextKindString, L"(empty)"},
    {L"ThumbStretch", kPropThumbStretch, kTextKindBool, L"1"},
    {L"HaveToStartBtn", kPropHaveToStartBtn, kTextKindBool, L"0"},
    {L"HaveToEndBtn", kPropHaveToEndBtn, kTextKindBool, L"0"},
};
inline constexpr EventRowData kScrollBarEvents[] = {
    {L"OnSBMouseLease", kHandlerSBMouseLease, L"oiii", L"wParam, lParam"},
    {L"OnSBThumbPosChange", kHandlerSBThumbPosChange, L"oiiiii",
     L"1 horizontal / 0 vertical, scroll-info address, position, maximum"},
};

// The wrapper's code is compiled once, in ScrollBarControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTScrollBarCtrl>();

// Registered at place 71 of the module's catalogue.
inline constexpr ControlDescriptor kScrollBarControl{
    kScrollBarCtrlId, &CreateControlWrapper<CTScrollBarCtrl>,
    kScrollBarGroups, kScrollBarRows, kScrollBarEvents, 71, true,
    L"A scroll bar made of second-generation buttons it creates (arrows, channels, thumb) and a grip "
    L"on the thumb."};

}  // namespace Orvic
