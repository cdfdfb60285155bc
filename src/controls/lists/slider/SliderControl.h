// The slider (component and property class 394) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/slider/CTSliderCtrl.h"
#include "controls/lists/slider/SliderKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kSliderGroups[] = {
    kImageStateRows, kRangeRows,
};
inline constexpr PropertyRowData kSliderRows[] = {
    {L"SliderTopImage", kPropSliderTopImage, kTextKindString, L"(none)"},
    {L"SliderBottomImage", kPropSliderBottomImage, kTextKindString, L"(none)"},
    {L"ChannelSize", kPropChannelSize, kTextKindInt, L"0"},
    {L"IsHorizon", kPropSliderIsHorizon, kTextKindBool, L"1"},
    {L"AccessibleMin", kPropAccessibleMin, kTextKindInt, L"(not set: the lower end)"},
    {L"AccessibleMax", kPropAccessibleMax, kTextKindInt, L"(not set: the upper end)"},
    {L"PageSize", kPropPageSize, kTextKindInt, L"20"},
    {L"LineSize", kPropLineSize, kTextKindInt, L"1"},
    {L"MoveToMousePos", kPropMoveToMousePos, kTextKindBool, L"1"},
    {L"BeHaveRule", kPropBeHaveRule, kTextKindEnum, L"0"},
    {L"DecideMode", kPropDecideMode, kTextKindBool, L"(not read)"},
    {L"UnDecidedImage", kPropUnDecidedImage, kTextKindString, L"(not read)"},
};
inline constexpr EventRowData kSliderEvents[] = {
    {L"OnSliderThumbPosChange", kHandlerSliderThumbPosChange, L"oiii",
     L"1 horizontal / 0 vertical, position"},
    {L"OnSliderVirtualPosChange", kHandlerSliderVirtualPosChange, kNotGiven, L"named, never fired"},
    {L"OnSliderPosChangeEnd", kHandlerSliderPosChangeEnd, L"oii", L"position"},
};

// The wrapper's code is compiled once, in SliderControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTSliderCtrl>();

// Registered at place 59 of the module's catalogue.
inline constexpr ControlDescriptor kSliderControl{
    kSliderCtrlId, &CreateControlWrapper<CTSliderCtrl>,
    kSliderGroups, kSliderRows, kSliderEvents, 59, true,
    L"A horizontal or upright slider: a channel, a fill up to the thumb and a thumb picture per state; "
    L"a press jumps or pages, a drag follows."};

}  // namespace Orvic
