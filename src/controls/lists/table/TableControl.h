// The table (component and property class 808) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/table/CTTableCtrl.h"
#include "controls/lists/table/TableKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "orvic/IEffectTextElement.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

// Row sets declared elsewhere, listed by span and not copied, so each must have static storage.
// The descriptor takes them beside the table's own rows in kTableRows.
inline constexpr std::span<const PropertyRowData> kTableGroups[] = {
    kGridRows,
};
// The fourth text is for people as well as values: "20" or "0,0,0,0" can be read as a value, while
// "(not read)", "(none)" and "(empty)" are remarks that must not be parsed as one. Several rows
// change how the core works: with ItemMultiLine on, SetItem may raise the height of all rows to
// fit a cell, and with WholeRowSelected off, SetRowTip refuses its text. Inner margins come off
// the cell's box, so a row 20 high with 2 above and 2 below leaves its control 16.
inline constexpr PropertyRowData kTableRows[] = {
    {L"TextVertAlign", kPropTextVertAlign, kTextKindEnum, L"(not read)"},
    {L"ItemMultiLine", kMultiLinePropertyId, kTextKindBool, L"0"},
    {L"DotLineColor", kPropTableDotLineColor, kTextKindColor, L"0x000000"},
    {L"DotLineWidth", kPropTableDotLineWidth, kTextKindDWord, L"1"},
    {L"IsVirtualMode", kPropTableVirtualMode, kTextKindBool, L"(not read)"},
    {L"ItemInnerMargins", kPropTableInnerMargins, kTextKindString, L"0,0,0,0"},
    {L"HoverBackground", kPropListHoverBackground, kTextKindString, L"(none)"},
    {L"SelectBackground", kPropListSelectBackground, kTextKindString, L"COLOR:RGB:64,64,255;"},
    {L"WholeRowSelected", kPropTableWholeRow, kTextKindBool, L"1"},
    {L"TableInitParam", kPropTableInitParam, kTextKindString, L"(empty)"},
    {L"TableRowHeight", kPropTableRowHeight, kTextKindInt, L"20"},
    {L"CacheRowSize", kPropCacheRowSize, kTextKindInt, L"(not read)"},
    {L"EnableKey", kPropTableEnableKey, kTextKindBool, L"0"},
};
// The signature has one more i than the arguments named beside it: "oiii" goes with row and
// column, "oii" with the row height alone. Events that are never fired carry kNotGiven instead of
// a signature. Where -1, -1 can arrive, a handler should test for it before using the pair; the
// core's lookups refuse it, GetCell with null and GetItemRect with an empty rectangle.
inline constexpr EventRowData kTableEvents[] = {
    {L"OnTableLButtonDown", kHandlerTableLButtonDown, L"oiii", L"row, column"},
    {L"OnTableRButtonDown", kHandlerTableRButtonDown, L"oiii", L"row, column"},
    {L"OnTableRButtonUp", kHandlerTableRButtonUp, L"oiii", L"row, column (-1, -1 off the cells)"},
    {L"OnTableRowHeightChange", kHandlerTableRowHeightChange, L"oii", L"row height"},
    {L"OnTableItemDBClick", kHandlerTableItemDBClick, L"oiii", L"row, column (-1, -1 off the cells)"},
    {L"OnTableItemRClick", kHandlerTableItemRClick, L"oiii", L"row, column"},
    {L"OnTableItemClick", kHandlerTableItemClick, L"oiii", L"row, column"},
    {L"OnTableSetLine", kHandlerTableSetLine, kNotGiven, L"named, never fired"},
    {L"OnTableSetItemMaxWidth", kHandlerTableSetItemMaxWidth, kNotGiven, L"named, never fired"},
    {L"OnTableDocChange", kHandlerTableDocChange, L"oiii", L"content width, height"},
    {L"OnTableGetScrollInfo", kHandlerTableGetScrollInfo, kNotGiven, L"named, never fired by the table"},
    {L"OnTableItemHover", kHandlerTableItemHover, L"oiii", L"row, column"},
};

// The wrapper's code is compiled once, in TableControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTTableCtrl>();

// Registered at place 35 of the module's catalogue.
inline constexpr ControlDescriptor kTableControl{
    kTableCtrlId, &CreateControlWrapper<CTTableCtrl>, kTableGroups, kTableRows, kTableEvents, 35, true,
    L"Rows and columns of label cells (or cells restored from a layout) in a grid, with hover and "
    L"selection, scrolled by pixel offsets."};

}  // namespace Orvic
