// The property keys, handler indexes, defaults and trace texts of the countdown and its digit
// layer.
#pragma once

#include <cstdint>

#include "orvic/ITimeKeeper.h"

namespace Orvic {

inline constexpr std::uint32_t kTimeKeeperLayerId = 839;

// The countdown's own properties (bag kinds: unsigned = DWORD, bool = int, text = string).
inline constexpr std::uint32_t kPropTimeKeeperMax = 0x4100200;                // unsigned, seconds
inline constexpr std::uint32_t kPropTimeKeeperMin = 0x4100201;                // unsigned, seconds
inline constexpr std::uint32_t kPropTimeKeeperMode = 0x4100202;               // unsigned
inline constexpr std::uint32_t kPropTimeKeeperDirection = 0x4100203;          // unsigned
inline constexpr std::uint32_t kPropTimeKeeperIncrease = 0x4100204;           // int (boolean)
inline constexpr std::uint32_t kPropTimeKeeperFlashTime = 0x4100205;          // unsigned, seconds
inline constexpr std::uint32_t kPropTimeKeeperDigitSpace = 0x4100206;         // unsigned
inline constexpr std::uint32_t kPropTimeKeeperDigitNumPositionX = 0x4100207;  // unsigned
inline constexpr std::uint32_t kPropTimeKeeperDigitNumPositionY = 0x4100208;  // unsigned
inline constexpr std::uint32_t kPropTimeKeeperEnableZeroShow = 0x4100209;     // int (boolean)
inline constexpr std::uint32_t kPropTimeKeeperCoverImage = 0x410020A;         // text, "ConverLayerImage"
inline constexpr std::uint32_t kPropTimeKeeperAlphaImage = 0x410020B;         // text
inline constexpr std::uint32_t kPropTimeKeeperPosition = 0x410020C;           // unsigned, seconds
inline constexpr std::uint32_t kPropTimeKeeperDigitImage = 0x410020D;         // text
inline constexpr std::uint32_t kPropTimeKeeperAutostart = 0x410020E;          // int (boolean)
inline constexpr std::uint32_t kPropTimeKeeperFlashEnable = 0x410020F;        // int (boolean)

// The events, fired with the signature "oi" and no bag.
inline constexpr int kHandlerTimeOut = 41;    // "OnTimeOut"
inline constexpr int kHandlerTimeAlert = 42;  // "OnTimeAlert"
inline constexpr std::uint32_t kTimeKeeperEventKey = 0xFFFFFFFFu;

// Texts are read into buffers of this many characters; a longer one reads as empty.
inline constexpr int kTimeKeeperTextChars = 260;

// The countdown's defaults, in milliseconds.
inline constexpr std::uint32_t kTimeKeeperDefaultMax = 30000;
inline constexpr std::uint32_t kTimeKeeperNoPosition = 0xFFFFFFFFu;
inline constexpr std::uint32_t kTimeKeeperMillisPerSecond = 1000;
// Refreshes per cycle of the cover's alert blink.
inline constexpr std::uint32_t kTimeKeeperCoverCycle = 6;

// The digit layer's defaults.
inline constexpr int kTimeKeeperLayerDigitCount = 2;
inline constexpr int kTimeKeeperLayerDigitSpace = 5;
inline constexpr int kTimeKeeperLayerDigitX = 8;
inline constexpr int kTimeKeeperLayerDigitY = 8;
inline constexpr int kTimeKeeperLayerNumber = 45;
// The most digit places the layer draws: the number is an int, which has at most ten decimal
// digits (2,147,483,647), so further places could only show leading zeros; a larger count is
// held to this.
inline constexpr int kTimeKeeperLayerMostDigits = 10;
// Draws per cycle of the digits' flash; the first of each cycle leaves the digits out.
inline constexpr unsigned kTimeKeeperFlashCycle = 12;

// The trace lines of the countdown (channel 838) and of its layer (channel 839).
inline constexpr const wchar_t* kTraceTimeKeeperStart = L"TimeKeeper_Start, bIncrease = %d";
inline constexpr const wchar_t* kTraceTimeKeeperStarted = L"TimeKeeper_Start, Pos = %d, Create UIRefresh: %lld";
inline constexpr const wchar_t* kTraceTimeKeeperDeleteRefresh = L"TimeKeeper_delete UIRefreshObj: %lld";
inline constexpr const wchar_t* kTraceTimeKeeperClock =
    L"TimeKeeper_OnUIClockRefresh, Increase = %d, nTime=%d, num=%d, pos=%d, bTimeOut = %d";
inline constexpr const wchar_t* kTraceTimeKeeperFireTimeout = L"TimeKeeper_Fire Timeout";
inline constexpr const wchar_t* kTraceTimeKeeperRefresh = L"TimeKeeper_OnUIRefresh, Pos=%d, OldPos=%d, bFireout=%d";
inline constexpr const wchar_t* kTraceTimeKeeperSetRange =
    L"TimeKeeper_SetRange, nMin = %d, nMax = %d, Pos= %d, oldPos = %d";
inline constexpr const wchar_t* kTraceTimeKeeperStop = L"TimeKeeper_Stop, Pos = %d";
inline constexpr const wchar_t* kTraceTimeKeeperUpdateLayers = L"TimeKeeper_OnSetProperty, UpdateLayers";
inline constexpr const wchar_t* kTraceTimeKeeperLayerDraw =
    L"TimeKeeperLayer_Draw: DigitNum=%d, bFlashable=%d, dwFlash=%d, Visable=%d";

}  // namespace Orvic
