// The property keys, events, layer numbers, limits and texts of the icon box.
#pragma once

#include <cstdint>

#include "orvic/IIconBox.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

// "IconSize" is the shared kPropIconSize (string "width,height").
inline constexpr std::uint32_t kPropIconBoxMaskImage = 0x102200;        // string, "MaskImage"
inline constexpr std::uint32_t kPropIconBoxForegroundImage = 0x102201;  // string, "ForgroundImage"
inline constexpr std::uint32_t kPropIconBoxTopscriptAlign = 0x102202;   // int, "TopscriptAlign"
inline constexpr std::uint32_t kPropIconBoxSubscriptAlign = 0x102203;   // int, "SubscriptAlign"
// DWORD: the grid that made the cell (its IIconBoxGrid pointer); only the grid sets it.
inline constexpr std::uint32_t kPropIconBoxOwnerGrid = 0x102205;
inline constexpr std::uint32_t kPropIconBoxOpti = 0x102316;             // int (boolean), "IconOpti"

// The corners of the two corner texts.
inline constexpr int kIconBoxTopLeft = 0;
inline constexpr int kIconBoxTopRight = 1;
inline constexpr int kIconBoxBottomLeft = 2;
inline constexpr int kIconBoxBottomRight = 3;
// The corner texts' distance from the cell's edges.
inline constexpr int kIconBoxCornerMargin = 2;

// The events: handler index and the event key the set carries under key 4.
inline constexpr int kHandlerIconBoxClick = 41;   // "OnIBClick", "oi"
inline constexpr int kHandlerIconBoxRClick = 42;  // "OnIBRClick", "oi"
inline constexpr std::uint32_t kEventIconBoxClick = 0x301800;
inline constexpr std::uint32_t kEventIconBoxRClick = 0x301802;

// The layers of the cell's elements; a lower number lies higher in the scene.
inline constexpr int kIconBoxLayerForeground = 0;
inline constexpr int kIconBoxLayerTopscript = 1;
inline constexpr int kIconBoxLayerSubscript = 2;
inline constexpr int kIconBoxLayerCenter = 3;
inline constexpr int kIconBoxLayerFirstMask = 4;
inline constexpr int kIconBoxLayerIcon = 12;
inline constexpr int kIconBoxLayerBackground = 13;
inline constexpr int kIconBoxMaskCount = 8;

// GetImage and SetImageId: which element.
inline constexpr int kIconBoxImageBackground = 0;
inline constexpr int kIconBoxImageIcon = 1;
inline constexpr int kIconBoxImageMasks = 2;
inline constexpr int kIconBoxImageForeground = 3;

// The icon size of a new cell.
inline constexpr int kIconBoxDefaultIconSize = 30;
// The image id no picture has.
inline constexpr std::uint32_t kIconBoxNoHandle = 0xFFFFFFFFu;
// The draw mode every picture of the cell is loaded with (Stretch).
inline constexpr int kIconBoxImageDrawMode = 2;
// The longest texts taken, in characters: one mask path, a background description, and the
// "MaskImage" and "ForgroundImage" texts of a property set; "IconSize" is read up to the path
// limit as well.
inline constexpr int kIconBoxLayerPathMax = 259;
inline constexpr int kIconBoxDescriptionMax = 1023;
// The background description SetBackgroundImage builds.
inline constexpr const wchar_t* kIconBoxBackgroundPrefix = L"ONEIMAGE:";
inline constexpr const wchar_t* kIconBoxBackgroundSuffix = L";Stretch";
inline constexpr const wchar_t* kIconBoxBackgroundName = L"Background";
// A mask list piece that leaves its position empty.
inline constexpr const wchar_t* kIconBoxEmptyPiece = L"null";

// The Error line of an OPTI MODE cell whose grid has no place for a new layer.
inline constexpr const wchar_t* kIconBoxNoPreLayer = L"IconBox Can't find a pre-Layer(OPTI MODE)!";

}  // namespace Orvic
