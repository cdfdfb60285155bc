// The property keys, limits and states of the caption buttons.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ICaptionButtons.h"

namespace Orvic {

// "HostName" is the shared kPropHostName (0x100400); the four buttons' names follow it.
inline constexpr std::uint32_t kPropCloseButtonName = 0x100401;
inline constexpr std::uint32_t kPropMinButtonName = 0x100402;
inline constexpr std::uint32_t kPropMaxButtonName = 0x100403;
inline constexpr std::uint32_t kPropRestoreButtonName = 0x100404;

// Each name's buffer in characters, terminator included: a longer name is not read.
inline constexpr std::size_t kCaptionNameChars = 64;
// Pixels between two buttons, and between the rightmost one and the host's right edge when
// there is no close button.
inline constexpr int kCaptionButtonGap = 2;

// The host states a click asks for (the show commands of the same meaning).
inline constexpr int kCaptionStateNormal = 1;
inline constexpr int kCaptionStateMinimized = 2;
inline constexpr int kCaptionStateMaximized = 3;
inline constexpr int kCaptionStateMinimize = 6;
inline constexpr int kCaptionStateRestore = 9;

}  // namespace Orvic
