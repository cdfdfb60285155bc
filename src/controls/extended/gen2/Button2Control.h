// The second-generation button (component and property class 0x1000009) as the module registers
// it: its rows, its event and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/gen2/Button2Keys.h"
#include "controls/extended/gen2/CTButton2Ctrl.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kButton2Groups[] = {
    kBackgroundStateRows, kButtonTextRows, kFontLocalizationRows,
};
inline constexpr PropertyRowData kButton2Rows[] = {
    {L"ButtonType", kPropButtonType, kTextKindString, L"(a normal button)"},
    {L"Checked", kPropChecked, kTextKindBool, L"0"},
    {L"AutoSizeImage", kPropAutoSizeImage, kTextKindBool, L"0"},
    {L"VerticalCaption", kPropVerticalCaption, kTextKindBool, L"0"},
    {L"VertInterval", kPropVertInterval, kTextKindInt, kNotGiven},
};
inline constexpr EventRowData kButton2Events[] = {
    {L"OnClick", kHandlerButtonClick, L"oiii", L"x, y of the release"},
};

// Registered at place 124 of the module's catalogue.
inline constexpr ControlDescriptor kButton2Control{
    kButton2CtrlId, &CreatePlainComponent<CTButton2Ctrl>, kButton2Groups, kButton2Rows, kButton2Events, 124, true,
    L"The second-generation button: the normal, hover and pressed parts of one image strip; signals on "
    L"a press and clicks on a release."};

}  // namespace Orvic
