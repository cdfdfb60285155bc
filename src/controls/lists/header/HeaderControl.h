// The header (component and property class 793) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/header/CTHeaderCtrl.h"
#include "controls/lists/header/HeaderKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kHeaderGroups[] = {
    kBackgroundStateRows,
};
inline constexpr PropertyRowData kHeaderRows[] = {
    {L"ItemMargin", kPropItemMargin, kTextKindInt, L"0"},
    {L"Divider", kPropDivider, kTextKindString, L"(none)"},
    {L"DividerHover", kPropDividerHover, kTextKindString, L"(the normal `Divider`)"},
    {L"DividerPressed", kPropDividerPressed, kTextKindString, L"(the normal `Divider`)"},
    {L"DividerDisable", kPropDividerDisable, kTextKindString, L"(the normal `Divider`)"},
    {L"HeaderInitParam", kPropHeaderInitParam, kTextKindString, L"(empty)"},
};
inline constexpr EventRowData kHeaderEvents[] = {
    {L"OnHeaderButtonDBClick", kHandlerHeaderDBClick, L"oiii", L"wParam, lParam"},
    {L"OnHeaderButtonDown", kHandlerHeaderButtonDown, L"oiii", L"wParam, lParam"},
    {L"OnHeaderButtonUp", kHandlerHeaderButtonUp, L"oiii", L"wParam, lParam"},
    {L"OnHeaderItemLenChange", kHandlerHeaderItemLenChange, L"oii", L"column length (width and divider)"},
    {L"OnHeaderMouseMove", kHandlerHeaderMouseMove, L"oiii", L"wParam, lParam"},
    {L"OnHeaderButtonClick", kHandlerHeaderClick, L"oiii", L"item id (-1 for none), on-divider flag"},
    {L"OnHeaderContentResize", kHandlerHeaderContentResize, L"oii", L"content width (-1 without items)"},
};

// The wrapper's code is compiled once, in HeaderControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTHeaderCtrl>();

// Registered at place 42 of the module's catalogue.
inline constexpr ControlDescriptor kHeaderControl{
    kHeaderCtrlId, &CreateControlWrapper<CTHeaderCtrl>,
    kHeaderGroups, kHeaderRows, kHeaderEvents, 42, true,
    L"Column headers read from HeaderInitParam; dragging a divider resizes its column."};

}  // namespace Orvic
