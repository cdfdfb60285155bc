// The property keys, event keys, handler indexes and values of the button.
#pragma once

#include <cstddef>
#include <cstdint>

// The signal and restore-end event keys are the framework's (ControlCoreKeys.h).
#include "framework/cores/ControlCoreKeys.h"
#include "framework/properties/CommonPropertyKeys.h"

namespace Orvic {

// Button types ("ButtonType").
inline constexpr int kButtonPlain = 0;
inline constexpr int kButtonLatching = 1;  // "unreversedbutton"
inline constexpr int kButtonToggle = 2;    // "reversedbutton"

// Logical states; the visual states add kButtonShowDisabled.
inline constexpr int kButtonNormal = 0;
inline constexpr int kButtonHover = 1;
inline constexpr int kButtonPressed = 2;
inline constexpr int kButtonShowDisabled = 3;

// The button's own properties.
inline constexpr std::uint32_t kPropButtonType = 0x100200;          // string, at most 63 characters
inline constexpr std::uint32_t kPropChecked = 0x100202;             // int (boolean)
inline constexpr std::uint32_t kPropAutoSizeImage = 0x10020A;       // int (boolean)
inline constexpr std::uint32_t kPropDefaultButton = 0x10020B;       // int (boolean)
inline constexpr std::uint32_t kPropButtonURL = 0x10020C;           // string, at most 1,023 characters
inline constexpr std::uint32_t kPropTextOffsetX = 0x100216;         // int, -1 = by alignment
inline constexpr std::uint32_t kPropTextOffsetY = 0x100217;         // int, -1 = centred
inline constexpr std::uint32_t kPropIsLocalURL = 0x100218;          // int (boolean)
inline constexpr std::uint32_t kPropEnableShortcut = 0x100219;      // int (boolean)
inline constexpr std::uint32_t kPropLBDIntervalMsgTime = 0x10021A;  // int, milliseconds
inline constexpr std::uint32_t kPropClickSound = 0x100026;          // string, at most 259 characters
inline constexpr std::uint32_t kPropHoverSound = 0x100036;          // string, at most 259 characters
inline constexpr std::uint32_t kPropItemMargin = 0x100501;          // int
// An integer under this id beside a Caption replaces the caption by kButtonMarkerCaption.
inline constexpr std::uint32_t kPropCaptionMarker = 255;
inline constexpr const wchar_t* kButtonMarkerCaption = L"Jxer";

// Text sizes (characters, terminator excluded).
inline constexpr int kButtonTypeChars = 63;
inline constexpr int kButtonSoundChars = 259;
inline constexpr int kButtonURLChars = 1023;
// An image strip part's description text ("ONEIMAGE:<path>?l,t,r,b;Tile"), terminator included.
inline constexpr int kButtonImageTextChars = 512;
inline constexpr std::size_t kButtonImagePathChars = 260;

// Events: keys and script handler indexes.
inline constexpr std::uint32_t kEventKeyButtonClick = 0x300200;
inline constexpr std::uint32_t kSetKeyClickX = 0x300201;
inline constexpr std::uint32_t kSetKeyClickY = 0x300202;
inline constexpr std::uint32_t kEventKeyLBDInterval = 0x300205;
inline constexpr int kHandlerButtonClick = 41;    // "OnClick"
inline constexpr int kHandlerLBDInterval = 42;    // "OnLBDIntervalMsg"


// The white a button without a Background shows.
inline constexpr std::uint32_t kButtonDefaultColor = 0xFFFFFF;
// The tick length assumed when the scene has no UI clock.
inline constexpr std::uint32_t kButtonDefaultTick = 30;
// The space character that clicks the button.
inline constexpr unsigned kButtonShortcutChar = 32;
inline constexpr int kButtonDefaultItemMargin = 4;

}  // namespace Orvic
