// The property keys, defaults and limits of the frame drawing control and its layer.
#pragma once

#include <array>
#include <cstdint>

#include "orvic/IFrameDraw.h"

namespace Orvic {

inline constexpr std::uint32_t kPropFrameDrawMode = 0x4300300;       // int (enumeration), "DrawMode"
inline constexpr std::uint32_t kPropFrameDrawDir = 0x4300301;        // int (enumeration), "DrawDir"
inline constexpr std::uint32_t kPropFrameDeltaParam = 0x4300302;     // string, "DeltaParam"
inline constexpr std::uint32_t kPropFrameMulLineParam = 0x4300303;   // string, "MulLineParam"
inline constexpr std::uint32_t kPropFrameColorImage = 0x4300304;     // string, "ColorImage"
inline constexpr std::uint32_t kPropFrameResPath = 0x4300306;        // string, "FrameResPath"
inline constexpr std::uint32_t kPropFrameShadowImage = 0x4300307;    // string, "ShadowImage"
// "ColorOffsetYonStandTile" (int) and "FrontImage" (string) share one id: the two kinds are
// separate entries of a set, so both are held at once, and nothing reads "FrontImage".
inline constexpr std::uint32_t kPropFrameStandOffset = 0x4300308;    // int, "ColorOffsetYonStandTile"
inline constexpr std::uint32_t kPropFrameFrontImage = 0x4300308;     // string, "FrontImage"
inline constexpr std::uint32_t kPropFrameFrontColor = 0x4300309;     // colour, "FrontColor" (not read)

// The longest texts read, in characters; longer ones are not read at all.
inline constexpr int kFrameTextChars = 259;

// The distance list ("DeltaParam") and the line list of "GiveTile" ("MulLineParam").
inline constexpr int kFrameDeltaCount = 14;
inline constexpr int kFrameLineCount = 10;
inline constexpr std::array<int, kFrameDeltaCount> kDefaultFrameDelta = {30, 40, 40, 22, 22, 22, 22, 10, 8, 10, 0, 0, 0, 0};
inline constexpr std::array<int, kFrameLineCount> kDefaultFrameLines = {13, 11, 9, 7, 5, 3, 3, 3, 3, 3};

// The entries of the distance list.
inline constexpr int kDeltaGroupToGroup = 0;   // gap after a group followed by a group
inline constexpr int kDeltaGroupGap = 1;       // gap after a group otherwise; single tile to a group
inline constexpr int kDeltaApartGap = 2;       // single tile to a tile set apart (kind 24)
inline constexpr int kDeltaStandStep = 3;      // step of parts 12..15; single step of a row's length
inline constexpr int kDeltaLyingStep = 4;      // step of parts 0..3 and 11, in a group, of a line's offset
inline constexpr int kDeltaBackStep = 5;       // step of parts 4..10
inline constexpr int kDeltaEmptyStep = 6;      // step of an empty place
inline constexpr int kDeltaEdgeMargin = 7;     // added to a row's length; margin of far lines
inline constexpr int kDeltaTierGap = 8;        // wall tiers, line distance, the fourth tile's lift
inline constexpr int kDeltaRaise = 9;          // raised tiles; the bottom row's downward offset
inline constexpr int kDeltaAcrossStanding = 10;  // offset across a row for the side's standing parts
inline constexpr int kDeltaAcrossOther = 11;     // offset across a row for the other parts
inline constexpr int kDeltaFaceX = 12;
inline constexpr int kDeltaFaceY = 13;

// The image strips: 42 faces and 12 shadow pieces, exactly.
inline constexpr int kFrameFaceCount = 42;
inline constexpr int kFrameShadowCount = 12;
// Body images "1.mif" to "8.mif".
inline constexpr int kFrameBodyCount = 8;
inline constexpr const wchar_t* kFrameBodyExtension = L".mif";

// A dimmed tile's colour modulation and alpha, and the values that restore it.
inline constexpr DWORD kFrameDimColor = 0xB0B0B0;
inline constexpr BYTE kFrameDimAlpha = 254;
inline constexpr DWORD kFrameFullColor = 0xFFFFFF;
inline constexpr BYTE kFrameFullAlpha = 255;

}  // namespace Orvic
