// The check box (component and property class 370) as the module registers it: its rows and its
// record. Its signals are the common events "OnSignaled" and "OnUnSignaled".
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/check_box/CTCheckBoxCtrl.h"
#include "controls/basic/check_box/CheckBoxKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kCheckBoxGroups[] = {
    kImageStateRows, kButtonTextRows, kButtonEffectRows, kFontLocalizationRows,
};
inline constexpr PropertyRowData kCheckBoxRows[] = {
    {L"Checked", kPropChecked, kTextKindBool, L"0"},
    {L"ImageChecked", kPropImageChecked, kTextKindString, L"(empty)"},
    {L"ImageDisableChecked", kPropImageDisableChecked, kTextKindString, L"(the normal `ImageChecked`)"},
    {L"ImageHoverChecked", kPropImageHoverChecked, kTextKindString, L"(the normal `ImageChecked`)"},
    {L"ImagePressedChecked", kPropImagePressedChecked, kTextKindString, L"(the normal `ImageChecked`)"},
    {L"UnReserved", kPropUnReserved, kTextKindBool, L"0"},
};

// The wrapper's code is compiled once, in CheckBoxControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTCheckBoxCtrl>();

// Registered at place 38 of the module's catalogue.
inline constexpr ControlDescriptor kCheckBoxControl{
    kCheckBoxCtrlId, &CreateControlWrapper<CTCheckBoxCtrl>, kCheckBoxGroups, kCheckBoxRows, {}, 38, true,
    L"A check box: state pictures, a tick while checked and a caption after them; a click toggles it "
    L"(one-way with UnReserved)."};

}  // namespace Orvic
