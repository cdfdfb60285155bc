// The countdown (component and property class 838) and its digit layer (839) as the module
// registers them: the countdown's rows, its events and its record, and the layer's creator,
// which brings no property class of its own.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/countdown/TimeKeeper.h"
#include "controls/games/countdown/TimeKeeperKeys.h"
#include "controls/games/countdown/TimeKeeperLayer.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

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
    {L"OnTimeOut", kHandlerTimeOut}, {L"OnTimeAlert", kHandlerTimeAlert},
};

// Registered at place 142 of the module's catalogue.
inline constexpr ControlDescriptor kTimeKeeperControl{
    kTimeKeeperCtrlId, &CreateControlWrapper<TimeKeeper>, {}, kTimeKeeperRows, kTimeKeeperEvents, 142, true};

// Registered at place 143, after its countdown.
inline constexpr ControlDescriptor kTimeKeeperLayerCreation{
    kTimeKeeperLayerId, &CreatePlainComponent<TimeKeeperLayer>, {}, {}, {}, 143, false};

}  // namespace Orvic
