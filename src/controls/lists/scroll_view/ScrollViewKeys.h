// The keys, events and numbers of the scroll view (component 821). The content's notification
// keys are public (orvic/IScrollContent.h), the view's interface in orvic/IScrollView.h.
#pragma once

#include <cstdint>

#include "orvic/IScrollView.h"

namespace Orvic {

// Properties of class 821.
inline constexpr std::uint32_t kPropHScrollImagePath = 0x101000;     // string
inline constexpr std::uint32_t kPropVScrollImagePath = 0x101001;     // string
inline constexpr std::uint32_t kPropHasHScroll = 0x101002;           // int (boolean)
inline constexpr std::uint32_t kPropHasVScroll = 0x101003;           // int (boolean)
inline constexpr std::uint32_t kPropHScrollHeight = 0x101004;        // int
inline constexpr std::uint32_t kPropVScrollWidth = 0x101005;         // int
inline constexpr std::uint32_t kPropHScrollStep = 0x10100A;          // int
inline constexpr std::uint32_t kPropVScrollStep = 0x10100B;          // int; also the step of a step query
inline constexpr std::uint32_t kPropScrollBarAlwaysExist = 0x10100E; // int (boolean)
inline constexpr std::uint32_t kPropHScrollImageConfig = 0x10100F;   // string
inline constexpr std::uint32_t kPropVScrollImageConfig = 0x101010;   // string
inline constexpr std::uint32_t kPropHScrollThumbStretch = 0x101011;  // int (boolean)
inline constexpr std::uint32_t kPropVScrollThumbStretch = 0x101012;  // int (boolean)
inline constexpr std::uint32_t kPropHScrollDocked = 0x101013;        // int: 1 top, 2 bottom
inline constexpr std::uint32_t kPropVScrollDocked = 0x101014;        // int: 1 left, 2 right
inline constexpr std::uint32_t kPropScrollBarAutoSize = 0x101015;    // int (boolean)
inline constexpr std::uint32_t kPropVScrollBarRect = 0x101016;       // string "l,t,r,b"
inline constexpr std::uint32_t kPropHScrollBarRect = 0x101017;       // string "l,t,r,b"
inline constexpr std::uint32_t kPropHHaveToStartBtn = 0x101018;      // int (boolean)
inline constexpr std::uint32_t kPropHHaveToEndBtn = 0x101019;        // int (boolean)
inline constexpr std::uint32_t kPropVHaveToStartBtn = 0x10101A;      // int (boolean)
inline constexpr std::uint32_t kPropVHaveToEndBtn = 0x10101B;        // int (boolean)
inline constexpr std::uint32_t kPropContent2Max = 0x10101C;          // int (boolean)
// Integers without names that composite controls set.
inline constexpr std::uint32_t kPropHContentLength = 0x101006;
inline constexpr std::uint32_t kPropVContentLength = 0x101007;
inline constexpr std::uint32_t kPropHContentOffset = 0x101008;
inline constexpr std::uint32_t kPropVContentOffset = 0x101009;
inline constexpr std::uint32_t kPropHViewLength = 0x10100C;
inline constexpr std::uint32_t kPropVViewLength = 0x10100D;

// Events of class 821: handler numbers and keys.
inline constexpr int kHandlerSVGetScrollStep = 41;
inline constexpr int kHandlerSVThumbPosChange = 42;
inline constexpr int kHandlerSVClientChange = 43;
inline constexpr int kHandlerSVScrollBarDisappear = 44;
inline constexpr int kHandlerSVScrollBarDisplay = 45;
inline constexpr std::uint32_t kEventKeySVGetScrollStep = kScrollViewStepQuery;  // 0x300304
inline constexpr std::uint32_t kEventKeySVClientChange = 0x300300;
inline constexpr std::uint32_t kSVEventKeyClientWidth = 0x300301;   // int
inline constexpr std::uint32_t kSVEventKeyClientHeight = 0x300302;  // int
inline constexpr std::uint32_t kEventKeySVScrollBarDisappear = 0x300303;
inline constexpr std::uint32_t kEventKeySVScrollBarDisplay = 0x300308;

// Defaults of an axis.
inline constexpr int kScrollViewDefaultStep = 12;
inline constexpr int kScrollViewDefaultThickness = 15;
inline constexpr int kScrollViewDockStart = 1;  // top or left
inline constexpr int kScrollViewDockEnd = 2;    // bottom or right
// Image paths and configuration names longer than this many characters are not copied.
inline constexpr int kScrollViewMaxPathChars = 259;

}  // namespace Orvic
