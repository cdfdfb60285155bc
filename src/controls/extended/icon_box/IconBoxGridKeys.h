// The property keys, defaults, limits and texts of the icon box grid (component 1245). "MinWidth"
// .. "MaxHeight" are the shared size limits (WinControlKeys.h), "IconboxMask",
// "IconboxForground", "IconSize", the two alignments and "IconOpti" the cell's own keys
// (IconBoxKeys.h).
#pragma once

#include <cstdint>

#include "orvic/IIconBoxGrid.h"

namespace Orvic {

inline constexpr std::uint32_t kPropGridRowSpace = 0x102300;           // int, "RowSpace"
inline constexpr std::uint32_t kPropGridColSpace = 0x102301;           // int, "ColSpace"
inline constexpr std::uint32_t kPropGridCellBackground = 0x102302;     // string, "IconboxBackground"
inline constexpr std::uint32_t kPropGridCellWidth = 0x102303;          // int, "IconboxWidth"
inline constexpr std::uint32_t kPropGridCellHeight = 0x102304;         // int, "IconboxHeight"
inline constexpr std::uint32_t kPropGridMargins = 0x102305;            // string "%d,%d,%d,%d", "Margins"
inline constexpr std::uint32_t kPropGridCellBGHover = 0x102306;        // string, "IconboxBGHover"
inline constexpr std::uint32_t kPropGridCellBGPressed = 0x102307;      // string, "IconboxBGPressed"
inline constexpr std::uint32_t kPropGridCellCount = 0x102308;          // int, "IconboxCount"
inline constexpr std::uint32_t kPropGridAutoSize = 0x102310;           // int (boolean), "Autosize"
inline constexpr std::uint32_t kPropGridCellDragMode = 0x102312;       // int, "IconboxDragMode"
inline constexpr std::uint32_t kPropGridCellDragStartMode = 0x102313;  // int, "IconboxDragStartMode"
inline constexpr std::uint32_t kPropGridCellEnableDragIn = 0x102314;   // int (boolean)
inline constexpr std::uint32_t kPropGridCellEnableDrag = 0x102315;     // int (boolean)

// Defaults of a new grid.
inline constexpr int kGridDefaultCellSize = 30;
inline constexpr int kGridDefaultDragMode = 2;       // "Default"
inline constexpr int kGridDefaultDragStartMode = 4;  // "Default"
inline constexpr int kGridDefaultTopscriptAlign = 1;  // TopRight
inline constexpr int kGridDefaultSubscriptAlign = 3;  // BottomRight
inline constexpr const wchar_t* kGridDefaultIconSize = L"30,30";
// "MaxHeight" 0 stands for this height.
inline constexpr int kGridUnlimitedHeight = 9999;
// The most cells a grid makes, through a layout's "IconboxCount" as through SetIconBoxCount; each
// is an icon box of its own. A larger count is held to it: 16,384 cells restore, or come through
// a count change, within a second (the icon grid benchmark), where 32,768 take about two.
inline constexpr int kGridMostCells = 16384;

// The longest texts read, in characters: the cell backgrounds, mask and foreground; "IconSize"
// and "Margins". A longer text is not read.
inline constexpr int kGridDescriptionMax = 1023;
inline constexpr int kGridShortTextMax = 259;

// The grid's events name the cells' event (number - 41) scripts.
inline constexpr int kGridFirstCellHandler = 41;
// Layers above this number are none of the cell's.
inline constexpr int kGridLastLayer = 13;

// Lines of the grid.
inline constexpr const wchar_t* kGridCellTrace = L"i = %d\n";
inline constexpr const wchar_t* kGridCellFailed = L"Create Iconbox control failure!\n";

}  // namespace Orvic
