// The tooltip's own property keys, its events and the numbers its core works with.
#pragma once

#include <cstdint>

#include "orvic/ITooltipControl.h"
#include "orvic/WinTypes.h"

namespace Orvic {

// The tooltip's own properties (class 415).
inline constexpr std::uint32_t kPropIsGlobalTip = 0x100F00;  // int (boolean)
inline constexpr std::uint32_t kPropTipMargins = 0x100F01;   // string "%d,%d,%d,%d"
inline constexpr std::uint32_t kPropShowTime = 0x100F03;     // int, milliseconds
inline constexpr std::uint32_t kPropDelayTime = 0x100F04;    // int, milliseconds

// Texts the tooltip reads only below these lengths (characters): longer ones are left alone.
inline constexpr int kTooltipMarginsChars = 128;
inline constexpr int kTooltipCaptionChars = 1024;
// The characters of its own name the tooltip puts before its child's name suffix.
inline constexpr int kTooltipNameChars = 64;
// The rich text child's name: the tooltip's name followed by this.
inline constexpr const wchar_t* kTooltipChildSuffix = L"__RichEdit__";
// The margins written as text, as the child's OuterMargins.
inline constexpr const wchar_t* kTooltipMarginsFormat = L"%d,%d,%d,%d";

// The events: OnToolTipAutoMoved ("oii") after a placement by tip position, and
// OnToolTipChangeText ("oiis>i") before a tip's text is shown.
inline constexpr int kHandlerToolTipAutoMoved = 41;
inline constexpr int kHandlerToolTipChangeText = 42;
inline constexpr std::uint32_t kEventKeyToolTipAutoMoved = 0x301300;
inline constexpr std::uint32_t kEventKeyToolTipChangeText = 0x301302;
// In both events' sets: the id of the control whose tip is shown (int); the tip text (string).
inline constexpr std::uint32_t kSetKeyTipControl = 0x301301;
inline constexpr std::uint32_t kSetKeyTipText = 0x301303;

// The two timers on the scene's UI clock, told apart by their listener cookie.
inline constexpr std::uint32_t kTooltipDelayCookie = 10;
inline constexpr std::uint32_t kTooltipShowCookie = 11;
// Milliseconds a tick counts for when the scene has no clock (or one without an interval).
inline constexpr int kTooltipDefaultInterval = 30;

// TipPosition values.
inline constexpr int kTipPositionDefault = 0;  // at the pointer
inline constexpr int kTipPositionTop = 1;
inline constexpr int kTipPositionBottom = 2;
inline constexpr int kTipPositionRightMid = 3;
inline constexpr int kTipPositionLeftMid = 4;
// "Default": the tip's top-left corner lies this far right of and below the pointer.
inline constexpr int kTipPointerOffset = 16;
// ShowAt with this point places the tooltip next to the pointer when it shows.
inline constexpr POINT kTipNearPointer{-9999, -9999};

// The rich text child: the mouse messages it wants (all of them) and its layout mode ("Fill").
inline constexpr DWORD kTooltipChildMessageMask = 0xFFFF;
inline constexpr int kTooltipChildLayoutFill = 5;
// The tip's own window is made topmost without being moved, sized or activated.
inline constexpr UINT kTooltipTopmostFlags = 0x13;  // SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE
// The background a tooltip has until its Background says otherwise.
inline constexpr DWORD kTooltipBackgroundColor = 0xFFFFFF;

}  // namespace Orvic
