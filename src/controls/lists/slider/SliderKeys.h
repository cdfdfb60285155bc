// The property keys, event keys, handler indexes and values of the slider.
#pragma once

#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

// The slider's own properties.
inline constexpr std::uint32_t kPropSliderTopImage = 0x100B00;     // image description text
inline constexpr std::uint32_t kPropSliderBottomImage = 0x100B01;  // image description text
inline constexpr std::uint32_t kPropChannelSize = 0x100B02;        // int
inline constexpr std::uint32_t kPropSliderIsHorizon = 0x100B03;    // int (boolean)
inline constexpr std::uint32_t kPropAccessibleMin = 0x100B04;      // int
inline constexpr std::uint32_t kPropAccessibleMax = 0x100B05;      // int
inline constexpr std::uint32_t kPropPageSize = 0x100B06;           // int
inline constexpr std::uint32_t kPropLineSize = 0x100B07;           // int
inline constexpr std::uint32_t kPropMoveToMousePos = 0x100B08;     // int (boolean)
inline constexpr std::uint32_t kPropBeHaveRule = 0x100B09;         // int: kSliderRule*
// Accepted from layouts; the slider does not read them.
inline constexpr std::uint32_t kPropDecideMode = 0x100B0A;      // int (boolean)
inline constexpr std::uint32_t kPropUnDecidedImage = 0x100B0B;  // string
// The range keys are the shared range rows' ("LowerRange", "UpperRange", "CurrentPosition").
inline constexpr std::uint32_t kPropSliderLowerRange = kRangeRows[0].id;
inline constexpr std::uint32_t kPropSliderUpperRange = kRangeRows[1].id;
inline constexpr std::uint32_t kPropSliderPosition = kRangeRows[2].id;

// "BeHaveRule": which way a step may move the position.
inline constexpr int kSliderRuleAll = 0;
inline constexpr int kSliderRuleForwardOnly = 1;
inline constexpr int kSliderRuleBackwardOnly = 2;

// Events: keys, the event bag's values and script handler indexes.
inline constexpr std::uint32_t kEventKeySliderThumbPosChange = 0x300B00;
inline constexpr std::uint32_t kSetKeySliderHorizontal = 0x300B01;  // int: the horizontal flag
inline constexpr std::uint32_t kEventKeySliderPosChangeEnd = 0x300B03;
inline constexpr int kHandlerSliderThumbPosChange = 41;    // "OnSliderThumbPosChange"
inline constexpr int kHandlerSliderVirtualPosChange = 42;  // "OnSliderVirtualPosChange", never fired
inline constexpr int kHandlerSliderPosChangeEnd = 43;      // "OnSliderPosChangeEnd"

// Defaults of a new slider.
inline constexpr int kSliderDefaultUpper = 100;
inline constexpr int kSliderDefaultPageSize = 20;
inline constexpr int kSliderDefaultLineSize = 1;

// Channel paging's auto-repeat: the first repeat after this many milliseconds, then every
// kSliderRepeatInterval; a missing clock counts kSliderTickWithoutClock per tick.
inline constexpr int kSliderFirstRepeatDelay = 500;
inline constexpr int kSliderRepeatInterval = 100;
inline constexpr int kSliderTickWithoutClock = 30;
// One notch of the wheel.
inline constexpr int kSliderWheelNotch = 120;
// The longest image description the channel images read (characters, terminator included).
inline constexpr int kSliderImageTextSize = kLongTextSize;

// The lines the abandoned operations write to the shared logger.
inline constexpr const wchar_t* kSliderSetVirtualPosAbandoned = L"Slider::SetVirtualPos Was Abandoned";
inline constexpr const wchar_t* kSliderGetVirtualPosAbandoned = L"Slider::GetVirtualPos Was Abandoned";
inline constexpr const wchar_t* kSliderDecideAbandoned = L"Slider::Decide Was Abandoned";

}  // namespace Orvic
