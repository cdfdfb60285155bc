// The splitter (component and property class 1235) as the module registers it: its rows, its
// event and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/splitter/CTSplitterCtrl.h"
#include "controls/lists/splitter/SplitterKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

inline constexpr PropertyRowData kSplitterRows[] = {
    {L"HostName", kPropHostName, kTextKindString, L"(empty)"},
    {L"LowerRange", kPropSplitterLowerRange, kTextKindInt, L"0"},
    {L"UpperRange", kPropSplitterUpperRange, kTextKindInt, L"1024"},
    {L"IsHorizon", kPropSplitterIsHorizon, kTextKindBool, L"0"},
};
inline constexpr EventRowData kSplitterEvents[] = {
    {L"OnSplitterPosChange", kHandlerSplitterPosChange, kNotGiven, L"named, never fired"},
};

// The wrapper's code is compiled once, in SplitterControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTSplitterCtrl>();

// Registered at place 60 of the module's catalogue.
inline constexpr ControlDescriptor kSplitterControl{
    kSplitterCtrlId, &CreateControlWrapper<CTSplitterCtrl>, {}, kSplitterRows, kSplitterEvents, 60, true,
    L"A bar whose left-button drag moves the right (or bottom) edge of the pane HostName names, "
    L"between LowerRange and UpperRange."};

}  // namespace Orvic
