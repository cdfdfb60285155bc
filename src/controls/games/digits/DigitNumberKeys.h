// The property keys, strip layouts and limits of the digit number and its digit layer.
#pragma once

#include <cstdint>

#include "orvic/IDigitNumber.h"

namespace Orvic {

inline constexpr std::uint32_t kDigitLayerId = 1120;

// The digit number's own properties, all read by the layer (bag kinds: unsigned = DWORD,
// bool = int, text = string).
inline constexpr std::uint32_t kPropDigitImage = 0x4100600;   // text, at most kDigitImageChars
inline constexpr std::uint32_t kPropDigitNumber = 0x4100601;  // int: the number shown ("Number")
inline constexpr std::uint32_t kPropDigitPlaces = 0x4100602;  // unsigned: places ("DigitNumber")
inline constexpr std::uint32_t kPropDigitSpace = 0x4100603;   // unsigned: pixels between places
inline constexpr std::uint32_t kPropDigitZeroShow = 0x4100604;  // int (boolean): leading zeros

// A "DigitImage" text of more characters is not read.
inline constexpr int kDigitImageChars = 260;

// Places: as many as the number has.
inline constexpr int kDigitPlacesAuto = -1;
// The most places a number has or a layer draws (a 32-bit number has at most 10 digits).
inline constexpr int kDigitPlacesMax = 1000;

// Strip modes, by the strip's frame count.
inline constexpr int kDigitStripNone = 0;      // nothing is drawn
inline constexpr int kDigitStripUnsigned = 1;  // 10 frames: the digits 0..9
inline constexpr int kDigitStripSigned = 2;    // 22 frames: sign and digits, positive then negative
inline constexpr int kDigitUnsignedFrames = 10;
inline constexpr int kDigitSignedFrames = 22;
// Signed strip: the sign frame of each half; its digits follow it.
inline constexpr int kDigitPositiveSign = 0;
inline constexpr int kDigitNegativeSign = 11;

// "AlignMode": where the digits sit in the control (any value but these two: right).
inline constexpr int kDigitAlignLeft = 0;
inline constexpr int kDigitAlignCenter = 1;
inline constexpr int kDigitAlignRight = 2;

}  // namespace Orvic
