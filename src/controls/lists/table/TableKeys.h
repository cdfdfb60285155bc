// The property keys, handler indexes, texts and defaults of the table (component 808). The
// event keys are public (orvic/ITable.h).
#pragma once

#include <cstdint>

#include "orvic/WinTypes.h"

namespace Orvic {

// Properties of class 808.
inline constexpr std::uint32_t kPropTableDotLineColor = 0x101100;   // colour (DWORD)
inline constexpr std::uint32_t kPropTableDotLineWidth = 0x101101;   // DWORD
inline constexpr std::uint32_t kPropTableSplitVisible = 0x101102;   // int, no layout name
inline constexpr std::uint32_t kPropTableVirtualMode = 0x101103;    // bool, not read
inline constexpr std::uint32_t kPropTableInnerMargins = 0x101104;   // "%d,%d,%d,%d"
inline constexpr std::uint32_t kPropTableWholeRow = 0x101107;       // int (boolean)
inline constexpr std::uint32_t kPropTableInitParam = 0x101108;      // string
inline constexpr std::uint32_t kPropTableRowHeight = 0x101109;      // int
inline constexpr std::uint32_t kPropTableEnableKey = 0x10110F;      // int (boolean)
// The state-image entry whose presence makes the table hand its state images to its cells.
inline constexpr std::uint32_t kTableStateImageMarker = 0x20010A;

// Event numbers of class 808 and the common notifications it raises.
inline constexpr int kHandlerTableLButtonDown = 41;
inline constexpr int kHandlerTableRButtonDown = 42;
inline constexpr int kHandlerTableRButtonUp = 43;
inline constexpr int kHandlerTableRowHeightChange = 44;
inline constexpr int kHandlerTableItemDBClick = 45;
inline constexpr int kHandlerTableItemRClick = 46;
inline constexpr int kHandlerTableItemClick = 47;
inline constexpr int kHandlerTableSetLine = 48;
inline constexpr int kHandlerTableSetItemMaxWidth = 49;
inline constexpr int kHandlerTableDocChange = 50;
inline constexpr int kHandlerTableGetScrollInfo = 51;
inline constexpr int kHandlerTableItemHover = 52;

// A tooltip shown at this point (both coordinates) is placed next to the pointer.
inline constexpr LONG kTableTipNearPointer = -9999;

// Defaults and limits.
inline constexpr int kTableDefaultRowHeight = 20;
// New rows and columns are refused by memory, not by count: the records a new row or column
// makes (the rows' records and the row array, or the cells' arrays that grow to take the
// column's cells and the column array) may take at most 1 / kTableMemoryShare of the memory the
// system has available; the rest stays for the texts those cells will hold and for everything
// else.
inline constexpr std::uint64_t kTableMemoryShare = 2;
// What the process allocator adds to each block (its header and rounding), counted once for
// every row's block of cell records.
inline constexpr std::uint64_t kTableHeapBlockBytes = 16;
inline constexpr std::uint32_t kTableDefaultLineColor = 0;
inline constexpr int kTableDefaultLineWidth = 1;
inline constexpr int kTableSplitLineStyle = 2;
inline constexpr int kTableGridLineStyle = 0;
inline constexpr const wchar_t* kTableDefaultSelectBackground = L"COLOR:RGB:64,64,255;";
// The init text is read only when shorter than this (terminator included).
inline constexpr int kTableInitParamChars = 10000;
// Cell texts and addresses of the init text keep at most 259 characters.
inline constexpr int kTableInitCellChars = 260;
// A column width of the init text uses only its first three characters.
inline constexpr int kTableInitNumberChars = 3;
// The arrangement texts a label column gives its labels.
inline constexpr const wchar_t* kTableLabelIcon = L"ICON";
inline constexpr const wchar_t* kTableLabelText = L"TEXT";
inline constexpr const wchar_t* kTableLabelIconText = L"ICONTEXT";
// Label cells are named "Label" + a counter shared by every table of the module.
inline constexpr const wchar_t* kTableCellLabelPrefix = L"Label";

// Trace lines (wide text arguments print with %ls).
inline constexpr const wchar_t* kTableInsertRowTrace = L"TableCore::-----------InsertRow-----------   RowCount = %d\n";
inline constexpr const wchar_t* kTableDeleteRowTrace = L"-----------DeleteRow-----------   RowCount = %d\n";
inline constexpr const wchar_t* kTableDeleteAllRowTrace = L"-----------DeleteAllRow-----------   RowCount = %d\n";
inline constexpr const wchar_t* kTableSetItemBeginTrace = L"Table::SetItem - SetItem Begin\n";
inline constexpr const wchar_t* kTableSetItemValidTrace = L"Table::SetItem - Params are valid\n";
inline constexpr const wchar_t* kTableSetItemTrace = L"TableCore::SetItem - text=%ls Row:%d Col:%d Address:%ls\n";

}  // namespace Orvic
