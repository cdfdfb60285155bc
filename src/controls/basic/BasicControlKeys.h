// The property keys and values the static text and the label read that no lower layer names.
#pragma once

#include <cstdint>

// kPropTextVertAlign (icon against text) and kPropIconSize ("width,height") are the icon and
// caption element's keys.
#include "scene/state_images/StateImageKeys.h"
#include "framework/properties/CommonPropertyKeys.h"

namespace Orvic {

// "VerticalAlignMode" (integer, kPropVerticalAlignMode): where a caption sits vertically.
inline constexpr int kVerticalAlignCenter = 4;
inline constexpr int kVerticalAlignBottom = 8;

// "AlignMode" values (byte).
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignCenter = 1;
inline constexpr int kAlignRight = 2;

// The label's own properties.
inline constexpr std::uint32_t kPropLabelType = 0x100E00;         // string, at most 260 characters
inline constexpr std::uint32_t kPropIconAddress = 0x100E01;       // string: image path
inline constexpr std::uint32_t kPropLabelInterval = 0x100E02;     // int: pixels between icon and text
inline constexpr std::uint32_t kPropContentVAlign = 0x100E03;     // int: vertical place of the content
inline constexpr std::uint32_t kPropIconNaturalSize = 0x100A08;   // any kind: size the icon to its image
// The drawing mode the icon's image element is loaded with.
inline constexpr int kIconDrawMode = 2;
inline constexpr int kLabelTextChars = 260;
// The caption width limit of a label that sizes itself: large enough never to cut.
inline constexpr int kUnlimitedCaptionWidth = 32767;

}  // namespace Orvic
