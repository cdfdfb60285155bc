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
    {L"CardImage", kPropCardImage, kTextKindString},
    {L"CardImageSpeical", kPropCardImageSpecial, kTextKindString},
    {L"FoldMode", kPropFoldMode, kTextKindBool},
    {L"Orientation", kPropCardsOrientation, kTextKindBool},
    {L"CenterX", kPropCenterX, kTextKindDWord},
    {L"CenterY", kPropCenterY, kTextKindDWord},
    {L"PopHeight", kPropPopHeight, kTextKindDWord},
    {L"DeltaWidth", kPropDeltaWidth, kTextKindDWord},
    {L"SelectColor", kPropSelectColor, kTextKindColor},
    {L"SpeicalCards", kPropSpecialCards, kTextKindString},
    {L"SpeicalColor", kPropSpecialColor, kTextKindColor},
    {L"MaxNumOfLine", kPropMaxNumOfLine, kTextKindDWord, L"100"},
    {L"DeltaOfLine", kPropDeltaOfLine, kTextKindDWord, L"30"},
    {L"SpeicalImage", kPropSpecialImage, kTextKindString},
    {L"LineColumnMode", kPropLineColumnMode, kTextKindEnum},
    {L"MaxNumOfColumn", kPropMaxNumOfColumn, kTextKindDWord, L"100"},
    {L"DeltaOfColumn", kPropDeltaOfColumn, kTextKindDWord, L"30"},
    {L"ColorSelected", kPropColorSelected, kTextKindColor},
    {L"ColorNotSelected", kPropColorNotSelected, kTextKindColor},
};

// Registered at place 130 of the module's catalogue; the layer follows at 131.
inline constexpr ControlDescriptor kCardsControl{
    kCardsCtrlId, &CreatePlainComponent<CTCardsCtrl>, {}, kCardsRows, {}, 130, true,
    L"A hand of cards drawn from the frames of one strip; a click raises or lowers a card, a drag "
    L"marks and flips several."};

}  // namespace Orvic
