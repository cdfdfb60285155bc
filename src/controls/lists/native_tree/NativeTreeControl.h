// The native tree (component and property class 1116) as the module registers it: its rows,
// its events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/native_tree/CTNativeTreeCtrl.h"
#include "controls/lists/native_tree/NativeTreeKeys.h"

namespace Orvic {

inline constexpr PropertyRowData kNativeTreeRows[] = {
    {L"ImageList", kPropTreeImageList, kTextKindString, L"(empty)"},
};
// Only the selection and the double click are fired; the other three are named for layouts.
inline constexpr EventRowData kNativeTreeEvents[] = {
    {L"OnTreeSelectItem", kHandlerTreeSelectItem, L"oii", L"item handle"},
    {L"OnTreeRClickItem", kHandlerTreeRClickItem, kNotGiven, L"named, never fired"},
    {L"OnTreeExpandItem", kHandlerTreeExpandItem, kNotGiven, L"named, never fired"},
    {L"OnTreeCollapseItem", kHandlerTreeCollapseItem, kNotGiven, L"named, never fired"},
    {L"OnTreeDBClickItem", kHandlerTreeDBClickItem, L"oii", L"item handle"},
};

// The wrapper's code is compiled once, in NativeTreeControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTNativeTreeCtrl>();

// Registered at place 65 of the module's catalogue.
inline constexpr ControlDescriptor kNativeTreeControl{
    kNativeTreeCtrlId, &CreateControlWrapper<CTNativeTreeCtrl>, {}, kNativeTreeRows, kNativeTreeEvents, 65, true,
    L"A tree whose items live in the platform's tree view window."};

}  // namespace Orvic
