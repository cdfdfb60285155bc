// The window properties a windowed control reads from its creation set, the event keys it
// listens to, and the numbers of its timer, hit frame and present pacing; named once here.
#pragma once

#include <cstdint>

#include "orvic/WinTypes.h"
#include "framework/properties/CommonPropertyKeys.h"

namespace Orvic {

// Window properties.
constexpr std::uint32_t kPropSizeBox = 0x100100;
constexpr std::uint32_t kPropToolWindow = 0x100102;
constexpr std::uint32_t kPropCaptionHeight = 0x100103;
constexpr std::uint32_t kPropMinWidth = 0x100104;
constexpr std::uint32_t kPropMinHeight = 0x100105;
constexpr std::uint32_t kPropMaxWidth = 0x100106;
constexpr std::uint32_t kPropMaxHeight = 0x100107;
constexpr std::uint32_t kPropRegionSet = 0x100108;
constexpr std::uint32_t kPropIcon = 0x100109;
constexpr std::uint32_t kPropLayeredWindow = 0x10010B;
constexpr std::uint32_t kPropTaskMenu = 0x10010D;
constexpr std::uint32_t kPropEnableMini = 0x10010F;
constexpr std::uint32_t kPropEnableMaxi = 0x100110;
constexpr std::uint32_t kPropNoActive = 0x100116;
constexpr std::uint32_t kPropNoIME = 0x100117;
constexpr std::uint32_t kPropCaption = 0x101A02;
// int: create the window without a parent window (taken out of the set).
constexpr std::uint32_t kCreateKeyNoParent = 0x300008;

// An edit control announced itself to the library (key 4 of a library event); restore end
// and the restored root are the control cores' own keys.
constexpr std::uint32_t kEventKeyEditAnnounced = 0x300061;

// Text limits in characters, terminator excluded.
constexpr int kCaptionChars = 32;
constexpr int kIconPathChars = 260;

// "FROMBGIMAGES:<colour>,<name>,<name>..."
inline constexpr wchar_t kRegionFromBackgrounds[] = L"FROMBGIMAGES";
inline constexpr wchar_t kWinControlClassName[] = L"TWINCONTROL";

// The paint timer of the timer update mode, and its period.
constexpr UINT_PTR kPaintTimerId = 1233;
constexpr UINT kPaintTimerMs = 20;
constexpr int kTimerUpdateMode = 1;
// Clock ticks that pass between two presents.
constexpr unsigned kPresentTickSpacing = 4;

// The sizing frame: border width and the bottom-right grip.
constexpr int kSizeBorderWidth = 3;
constexpr int kSizeGripSize = 10;
// What the maximum track size adds to the work area.
constexpr int kMaxTrackExtraWidth = 10;
constexpr int kMaxTrackExtraHeight = 7;
constexpr int kMaxTrackExtraHeightFullScreen = 2;

}  // namespace Orvic
