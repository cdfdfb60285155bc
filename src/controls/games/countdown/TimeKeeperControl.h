// The countdown (component and property class 838) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/countdown/TimeKeeper.h"
#include "controls/games/countdown/TimeKeeperKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

inline constexpr PropertyRowData kTimeKeeperRows[] = {
    {L"Max", kPropTimeKeeperMax, kTextKindDWord},
    {L"Min", kPropTimeKeeperMin, kTextKindDWord},
    {L"Mode", kPropTimeKeeperMode, kTextKindDWord},
    {L"Direction", kPropTimeKeeperDirection, kTextKindDWord},
    {L"Increase", kPropTimeKeeperIncrease, kTextKindBool},
    {L"FlashTime", kPropTimeKeeperFlashTime, kTextKindDWord},
    {L"DigitSpace", kPropTimeKeeperDigitSpace, kTextKindDWord},
    {L"DigitNumPositionX", kPropTimeKeeperDigitNumPositionX, kTextKindDWord},
    {L"DigitNumPositionY", kPropTimeKeeperDigitNumPositionY, kTextKindDWord},
    {L"EnableZeroShow", kPropTimeKeeperEnableZeroShow, kTextKindBool},
    {L"ConverLayerImage", kPropTimeKeeperCoverImage, kTextKindString},
    {L"AlphaLayerImage", kPropTimeKeeperAlphaImage, kTextKindString},
    {L"Position", kPropTimeKeeperPosition, kTextKindDWord},
    {L"DigitImage", kPropTimeKeeperDigitImage, kTextKindString},
    {L"Autostart", kPropTimeKeeperAutostart, kTextKindBool},
    {L"FlashEnable", kPropTimeKeeperFlashEnable, kTextKindBool},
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
