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
    {L"LevelTopImage", kPropLevelTopImage, kTextKindString},
    {L"LevelBottomImage", kPropLevelBottomImage, kTextKindString},
    {L"LevelHeight", kPropLevelHeight, kTextKindInt},
    {L"LevelWidth", kPropLevelWidth, kTextKindInt},
    {L"LevelTextVisible", kPropLevelTextVisible, kTextKindBool},
    {L"TextAlign", kPropLevelTextAlign, kTextKindEnum},
    {L"LevelDrawMode", kPropLevelDrawMode, kTextKindEnum},
    {L"MoveTopImage", kPropMoveTopImage, kTextKindBool},
    {L"LevelShineImage", kPropLevelShineImage, kTextKindString},
    {L"ShineSpeed", kPropShineSpeed, kTextKindInt},
    {L"MoveStartOffset", kPropMoveStartOffset, kTextKindInt},
    {L"MoveEndOffset", kPropMoveEndOffset, kTextKindInt},
};

// The wrapper's code is compiled once, in LevelBarControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTLevelBarCtrl>();

// Registered at place 47 of the module's catalogue.
inline constexpr ControlDescriptor kLevelBarControl{
    kLevelBarCtrlId, &CreateControlWrapper<CTLevelBarCtrl>,
    kLevelBarGroups, kLevelBarRows, {}, 47, true};

}  // namespace Orvic
