// The static text (component and property class 339) as the module registers it: its rows and
// its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/static_text/CTStaticTextCtrl.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kStaticTextGroups[] = {
    kMultiLineRows,
};
inline constexpr PropertyRowData kStaticTextRows[] = {
    {L"CareSpecialChar", kPropCareSpecialChar, kTextKindBool, L"0"},
    {L"VerticalCaption", kPropVerticalCaption, kTextKindBool, L"0"},
    {L"VertInterval", kPropVertInterval, kTextKindInt, L"0"},
};

// The wrapper's code is compiled once, in StaticTextControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTStaticTextCtrl>();

// Registered at place 61 of the module's catalogue.
inline constexpr ControlDescriptor kStaticTextControl{
    kStaticTextCtrlId, &CreateControlWrapper<CTStaticTextCtrl>,
    kStaticTextGroups, kStaticTextRows, {}, 61, true,
    L"Text in one line or wrapped; transparent to the mouse unless Transparent is false."};

}  // namespace Orvic
