// The card hand (component and property class 925) as the module registers it: its rows and
// its record. Its layer (926) is a plain component of the module's catalogue.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/cards/CTCardsCtrl.h"
#include "controls/games/cards/CardsKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kCardsRows[] = {
    {L"CardImage", kPropCardImage, kTextKindString, L"(none)"},
    {L"CardImageSpeical", kPropCardImageSpecial, kTextKindString, L"(none)"},
    {L"FoldMode", kPropFoldMode, kTextKindBool, L"1"},
    {L"Orientation", kPropCardsOrientation, kTextKindBool, L"1"},
    {L"CenterX", kPropCenterX, kTextKindDWord, L"(the middle of the control)"},
    {L"CenterY", kPropCenterY, kTextKindDWord, L"(the middle of the control)"},
    {L"PopHeight", kPropPopHeight, kTextKindDWord, L"15"},
    {L"DeltaWidth", kPropDeltaWidth, kTextKindDWord, L"15"},
    {L"SelectColor", kPropSelectColor, kTextKindColor, L"0xFF00FF"},
    {L"SpeicalCards", kPropSpecialCards, kTextKindString, L"(empty)"},
    {L"SpeicalColor", kPropSpecialColor, kTextKindColor, L"0x00E0FF"},
    {L"MaxNumOfLine", kPropMaxNumOfLine, kTextKindDWord, L"100"},
    {L"DeltaOfLine", kPropDeltaOfLine, kTextKindDWord, L"30"},
    {L"SpeicalImage", kPropSpecialImage, kTextKindString, L"(none)"},
    {L"LineColumnMode", kPropLineColumnMode, kTextKindEnum, L"(not read)"},
    {L"MaxNumOfColumn", kPropMaxNumOfColumn, kTextKindDWord, L"100"},
    {L"DeltaOfColumn", kPropDeltaOfColumn, kTextKindDWord, L"30"},
    {L"ColorSelected", kPropColorSelected, kTextKindColor, L"(the colour element's own)"},
    {L"ColorNotSelected", kPropColorNotSelected, kTextKindColor, L"(not read)"},
};

// Registered at place 130 of the module's catalogue; the layer follows at 131.
inline constexpr ControlDescriptor kCardsControl{
    kCardsCtrlId, &CreatePlainComponent<CTCardsCtrl>, {}, kCardsRows, {}, 130, true,
    L"A hand of cards drawn from the frames of one strip; a click raises or lowers a card, a drag "
    L"marks and flips several."};

}  // namespace Orvic
