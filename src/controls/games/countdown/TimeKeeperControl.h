// The countdown (component and property class 838) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/countdown/TimeKeeper.h"
#include "controls/games/countdown/TimeKeeperKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

inline constexpr PropertyRowData kTimeKeeperRows[] = {
    {L"Max", kPropTimeKeeperMax, kTextKindDWord, L"30"},
    {L"Min", kPropTimeKeeperMin, kTextKindDWord, L"0"},
    {L"Mode", kPropTimeKeeperMode, kTextKindDWord, L"0"},
    {L"Direction", kPropTimeKeeperDirection, kTextKindDWord, L"1"},
    {L"Increase", kPropTimeKeeperIncrease, kTextKindBool, L"1"},
    {L"FlashTime", kPropTimeKeeperFlashTime, kTextKindDWord, L"0"},
    {L"DigitSpace", kPropTimeKeeperDigitSpace, kTextKindDWord, L"5"},
    {L"DigitNumPositionX", kPropTimeKeeperDigitNumPositionX, kTextKindDWord, L"8"},
    {L"DigitNumPositionY", kPropTimeKeeperDigitNumPositionY, kTextKindDWord, L"8"},
    {L"EnableZeroShow", kPropTimeKeeperEnableZeroShow, kTextKindBool, L"1"},
    {L"ConverLayerImage", kPropTimeKeeperCoverImage, kTextKindString, L"(none)"},
    {L"AlphaLayerImage", kPropTimeKeeperAlphaImage, kTextKindString, L"(none)"},
    {L"Position", kPropTimeKeeperPosition, kTextKindDWord, L"0"},
    {L"DigitImage", kPropTimeKeeperDigitImage, kTextKindString, L"(none)"},
    {L"Autostart", kPropTimeKeeperAutostart, kTextKindBool, L"0"},
    {L"FlashEnable", kPropTimeKeeperFlashEnable, kTextKindBool, L"1"},
};
inline constexpr EventRowData kTimeKeeperEvents[] = {
    {L"OnTimeOut", kHandlerTimeOut, L"oi"},
    {L"OnTimeAlert", kHandlerTimeAlert, L"oi"},
};

// The wrapper's code is compiled once, in TimeKeeperControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<TimeKeeper>();

// Registered at place 142 of the module's catalogue.
inline constexpr ControlDescriptor kTimeKeeperControl{
    kTimeKeeperCtrlId, &CreateControlWrapper<TimeKeeper>, {}, kTimeKeeperRows, kTimeKeeperEvents, 142, true,
    L"A countdown in digits cut from an image strip, on the UI clock; flashes its last seconds, fires "
    L"OnTimeAlert and OnTimeOut."};

}  // namespace Orvic
