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
    {L"AutoSize", kPropAutoSize, kTextKindBool},
    {L"TextVertAlign", kPropTextVertAlign, kTextKindEnum},
    {L"LabelType", kPropLabelType, kTextKindString},
    {L"IconAddress", kPropIconAddress, kTextKindString},
    {L"Interval", kPropLabelInterval, kTextKindInt},
    {L"CareSpecialChar", kPropCareSpecialChar, kTextKindBool},
    {L"IconSize", kPropIconSize, kTextKindString},
};

// The wrapper's code is compiled once, in LabelControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTLabelCtrl>();

// Registered at place 45 of the module's catalogue.
inline constexpr ControlDescriptor kLabelControl{
    kLabelCtrlId, &CreateControlWrapper<CTLabelCtrl>,
    kLabelGroups, kLabelRows, {}, 45, true};

}  // namespace Orvic
