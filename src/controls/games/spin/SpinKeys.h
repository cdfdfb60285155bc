// The property keys, defaults and image keys of the spin motion control.
#pragma once

#include <cstdint>

#include "orvic/ISpin.h"
#include "scene/images/CImageFile.h"

namespace Orvic {

// The spin's properties (bag kinds: text = string, float, bool = int).
inline constexpr std::uint32_t kPropSpinImage = 0x100A00;       // text, at most kSpinImageChars
inline constexpr std::uint32_t kPropSpinAddTime = 0x4100700;    // float, seconds of speeding up
inline constexpr std::uint32_t kPropSpinSubTime = 0x4100701;    // float, seconds of slowing down
inline constexpr std::uint32_t kPropSpinAvTime = 0x4100702;     // float, planned seconds at full speed
inline constexpr std::uint32_t kPropSpinTargetS = 0x4100703;    // float, degrees: where the wheel stops
inline constexpr std::uint32_t kPropSpinMaxV = 0x4100704;       // float, degrees per second
inline constexpr std::uint32_t kPropSpinActionPlay = 0x10002E;  // int (boolean): Play or Stop

// An "Image" text of more characters is not read.
inline constexpr int kSpinImageChars = 259;

// The image file element's rotation keys: on (int), the centre from the drawn top-left corner
// (two ints) and the angle in degrees (float).
inline constexpr std::uint32_t kPropRotationOn = kPropImageInset1;
inline constexpr std::uint32_t kPropRotationCenterX = kPropImageInset2;
inline constexpr std::uint32_t kPropRotationCenterY = kPropImageInset3;
inline constexpr std::uint32_t kPropRotationAngle = kPropImageInsetFloat;

// The control whose scene's UI clock drives every spin.
inline constexpr int kSpinClockControlId = 1;

// Above this whole speed (degrees per second) a rotated image turns in steps of
// kSpinFastAngleStep degrees, so that few distinct turned pictures are drawn.
inline constexpr int kSpinFastSpeed = 120;
inline constexpr int kSpinFastAngleStep = 5;

}  // namespace Orvic
