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
    {L"ScrollBarIsHorizon", kPropScrollBarIsHorizon, kTextKindBool},
    {L"ScrollBarImagePath", kPropScrollBarImagePath, kTextKindString},
    {L"MinThumbLength", kPropMinThumbLength, kTextKindInt},
    {L"ScrollBarImagePostfixName", kPropScrollBarImagePostfixName, kTextKindString},
    {L"ScrollBarImageConfig", kPropScrollBarImageConfig, kTextKindString},
    {L"ThumbStretch", kPropThumbStretch, kTextKindBool},
    {L"HaveToStartBtn", kPropHaveToStartBtn, kTextKindBool},
    {L"HaveToEndBtn", kPropHaveToEndBtn, kTextKindBool},
};
inline constexpr EventRowData kScrollBarEvents[] = {
    {L"OnSBMouseLease", kHandlerSBMouseLease}, {L"OnSBThumbPosChange", kHandlerSBThumbPosChange},
};

// The wrapper's code is compiled once, in ScrollBarControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTScrollBarCtrl>();

// Registered at place 71 of the module's catalogue.
inline constexpr ControlDescriptor kScrollBarControl{
    kScrollBarCtrlId, &CreateControlWrapper<CTScrollBarCtrl>,
    kScrollBarGroups, kScrollBarRows, kScrollBarEvents, 71, true};

}  // namespace Orvic
