// The level bar (component and property class 385) as the module registers it: its rows and its
// record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/level_bar/CTLevelBarCtrl.h"
#include "controls/basic/level_bar/LevelBarKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kLevelBarGroups[] = {
    kRangeRows,
};
inline constexpr PropertyRowData kLevelBarRows[] = {
    {L"LevelTopImage", kPropLevelTopImage, kTextKindString, L"(empty)"},
    {L"LevelBottomImage", kPropLevelBottomImage, kTextKindString, L"(empty)"},
    {L"LevelHeight", kPropLevelHeight, kTextKindInt, L"(the control's height)"},
    {L"LevelWidth", kPropLevelWidth, kTextKindInt, L"(the control's width)"},
    {L"LevelTextVisible", kPropLevelTextVisible, kTextKindBool, L"(the text element's own)"},
    {L"TextAlign", kPropLevelTextAlign, kTextKindEnum, L"none"},
    {L"LevelDrawMode", kPropLevelDrawMode, kTextKindEnum, L"horizon"},
    {L"MoveTopImage", kPropMoveTopImage, kTextKindBool, L"1"},
    {L"LevelShineImage", kPropLevelShineImage, kTextKindString, L"(empty)"},
    {L"ShineSpeed", kPropShineSpeed, kTextKindInt, L"0"},
    {L"MoveStartOffset", kPropMoveStartOffset, kTextKindInt, L"0"},
    {L"MoveEndOffset", kPropMoveEndOffset, kTextKindInt, L"0"},
};

// The wrapper's code is compiled once, in LevelBarControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTLevelBarCtrl>();

// Registered at place 47 of the module's catalogue.
inline constexpr ControlDescriptor kLevelBarControl{
    kLevelBarCtrlId, &CreateControlWrapper<CTLevelBarCtrl>,
    kLevelBarGroups, kLevelBarRows, {}, 47, true,
    L"A progress or level bar: a track, a fill as long as the position's share of it and an optional "
    L"sweeping shine."};

}  // namespace Orvic
