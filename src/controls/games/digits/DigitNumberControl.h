// The digit number (component and property class 1119) as the module registers it: its rows
// and its record. It fires no events of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/digits/CTDigitNumberCtrl.h"
#include "controls/games/digits/DigitNumberKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kDigitNumberRows[] = {
    {L"DigitImage", kPropDigitImage, kTextKindString, L"(none)"},
    {L"Number", kPropDigitNumber, kTextKindInt, L"0"},
    {L"DigitNumber", kPropDigitPlaces, kTextKindDWord, L"(as many places as the number has)"},
    {L"DigitSpace", kPropDigitSpace, kTextKindDWord, L"0"},
    {L"ZeroShow", kPropDigitZeroShow, kTextKindBool, L"0"},
};

// Registered at place 132 of the module's catalogue; the layer follows at 133.
inline constexpr ControlDescriptor kDigitNumberControl{
    kDigitNumberCtrlId, &CreatePlainComponent<CTDigitNumberCtrl>, {}, kDigitNumberRows, {}, 132, true,
    L"Draws Number from the frames of one digit strip, right to left."};

}  // namespace Orvic
