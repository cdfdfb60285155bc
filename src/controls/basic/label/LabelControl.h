// The label (component and property class 799) as the module registers it: its rows and its
// record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/BasicControlKeys.h"
#include "controls/basic/label/CTLabelCtrl.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IContainer.h"
#include "framework/properties/PropertyRowGroups.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kLabelGroups[] = {
    kMultiLineRows,
};
inline constexpr PropertyRowData kLabelRows[] = {
    {L"AutoSize", kPropAutoSize, kTextKindBool, L"0"},
    {L"TextVertAlign", kPropTextVertAlign, kTextKindEnum, L"0"},
    {L"LabelType", kPropLabelType, kTextKindString, L"ICONTEXT"},
    {L"IconAddress", kPropIconAddress, kTextKindString, L"(empty)"},
    {L"Interval", kPropLabelInterval, kTextKindInt, L"0"},
    {L"CareSpecialChar", kPropCareSpecialChar, kTextKindBool, L"0"},
    {L"IconSize", kPropIconSize, kTextKindString, L"(the icon's own size)"},
};

// The wrapper's code is compiled once, in LabelControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTLabelCtrl>();

// Registered at place 45 of the module's catalogue.
inline constexpr ControlDescriptor kLabelControl{
    kLabelCtrlId, &CreateControlWrapper<CTLabelCtrl>,
    kLabelGroups, kLabelRows, {}, 45, true,
    L"An icon, a caption or both over a background, in four arrangements (LabelType); the rows and "
    L"cells of list boxes, tables, headers and trees are labels."};

}  // namespace Orvic
