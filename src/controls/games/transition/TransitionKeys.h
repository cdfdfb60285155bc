// The property keys, defaults and states of the slide show and its layer.
#pragma once

#include <cstdint>

#include "orvic/ITransition.h"

namespace Orvic {

inline constexpr std::uint32_t kTransitionLayerId = 1167;

// The slide show's own properties. "ShowTime" is registered as an integer; the layer takes it
// from the unsigned kind as well, as hosts build their sets.
inline constexpr std::uint32_t kPropTransitionIntervalTime = 0x4200201;  // int, milliseconds
inline constexpr std::uint32_t kPropTransitionShowTime = 0x4200202;      // int or unsigned, milliseconds
// The common "Content" (string): the image texts, separated by ";".
inline constexpr std::uint32_t kPropTransitionContent = 0x10001B;

// A "Content" text of this many characters or more reads as empty.
inline constexpr int kTransitionContentChars = 1040;
inline constexpr wchar_t kTransitionContentSeparator = L';';

// Defaults, in milliseconds: the time from the start of one transition to the start of the
// next, and the length of a transition.
inline constexpr int kTransitionDefaultInterval = 6000;
inline constexpr std::uint32_t kTransitionDefaultShowTime = 2000;

// The layer's states.
inline constexpr int kTransitionIdle = 0;
inline constexpr int kTransitionShowing = 1;
inline constexpr int kTransitionIn = 2;
inline constexpr int kTransitionOut = 3;

// No image.
inline constexpr int kTransitionNoImage = -1;

}  // namespace Orvic
