// The property keys, alignments, states and handler index of the frame image animation control.
#pragma once

#include <cstdint>

#include "orvic/IContainer.h"
#include "orvic/IUIProperty.h"
#include "scene/frames/ImageElementKeys.h"

namespace Orvic {

inline constexpr std::uint32_t kPropMultiImageDepositor = 0x101300;  // string, "Depositor"
// AutoSize is the common kPropAutoSize (int); AlignMode the common byte kAlignModePropertyId.
// The draw mode the control writes for the element: kPropImageDrawMode (int).

// The longest Depositor name kept, in characters.
inline constexpr int kMultiImageDepositorChars = 64;

// AlignMode values.
inline constexpr int kMultiImageAlignLeft = 0;
inline constexpr int kMultiImageAlignCenter = 1;
inline constexpr int kMultiImageAlignRight = 2;
inline constexpr int kMultiImageAlignStretch = 3;

// The element's draw modes the control asks for: natural size, or stretched over the control.
inline constexpr int kMultiImageDrawNatural = 1;
inline constexpr int kMultiImageDrawStretch = 2;

// The element's states.
inline constexpr int kMultiImageStateNormal = 0;
inline constexpr int kMultiImageStateHover = 1;
inline constexpr int kMultiImageStatePressed = 2;
inline constexpr int kMultiImageStateDisabled = 3;

// "OnMultiImageVerminAnimate", fired with the element's animation event.
inline constexpr int kHandlerMultiImageAnimate = 41;

}  // namespace Orvic
