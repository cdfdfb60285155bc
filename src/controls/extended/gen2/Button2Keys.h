// The keys, sizes and values of the second-generation button (component 0x1000009). The keys it
// shares with the first-generation button ("ButtonType", "Checked", "AutoSizeImage", the click
// event) are that button's (ButtonKeys.h).
#pragma once

#include <cstdint>

#include "controls/basic/button/ButtonKeys.h"

namespace Orvic {

inline constexpr std::uint32_t kButton2CtrlId = 0x1000009;

// The caption's fonts and colours per state; any of them (or "Caption", "TextColor") in a set
// makes the button create its caption.
inline constexpr std::uint32_t kPropButton2Font = 0x100204;
inline constexpr std::uint32_t kPropButton2FontHover = 0x100205;
inline constexpr std::uint32_t kPropButton2FontPressed = 0x100206;
inline constexpr std::uint32_t kPropButton2FontDisable = 0x100212;
inline constexpr std::uint32_t kPropButton2ColorHover = 0x100207;
inline constexpr std::uint32_t kPropButton2ColorPressed = 0x100208;
inline constexpr std::uint32_t kPropButton2ColorDisable = 0x100213;

// The text that makes a button a one-way switch, compared case-sensitively.
inline constexpr const wchar_t* kButton2UnreversedType = L"UnreversedButton";
// Characters of a "ButtonType" text the button reads; a longer text is not read.
inline constexpr int kButton2TypeChars = 64;
// Characters of a strip part's description text, terminator included; a longer part is skipped.
inline constexpr int kButton2StripTextChars = 1024;

// Draw states of the background and the caption.
inline constexpr int kButton2StateNormal = 0;
inline constexpr int kButton2StateHover = 1;
inline constexpr int kButton2StatePressed = 2;
inline constexpr int kButton2StateDisabled = 3;

// Standard cursor indexes.
inline constexpr int kButton2CursorNormal = 0;
inline constexpr int kButton2CursorHand = 7;

}  // namespace Orvic
