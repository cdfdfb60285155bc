// The icon box grid (component and property class 1245) as the module registers it: its rows,
// its events (each names the script of the cells' event number - 41) and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/extended/icon_box/CTIconBoxGridCtrl.h"
#include "controls/extended/icon_box/IconBoxGridKeys.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "scene/state_images/StateImageKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// Describes the grid to the module's catalogue: property rows, event rows and a creator, joined in
// kIconBoxGridControl. A property row ties a layout name to a key, a kind and a default written as
// text; some defaults are notes in words, so the column cannot be parsed as values. Several rows
// share their key with the icon box under another name: "IconboxMask" here and "MaskImage" there
// are both kPropIconBoxMaskImage. The default texts repeat constants such as kGridDefaultCellSize,
// 30, by hand, so a changed default has to be changed in both places.
inline constexpr PropertyRowData kIconBoxGridRows[] = {
    {L"MinWidth", kPropMinWidth, kTextKindInt, L"0"},
    {L"MinHeight", kPropMinHeight, kTextKindInt, L"0"},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt, L"(the control's `Width` when given, else 0)"},
    {L"MaxHeight", kPropMaxHeight, kTextKindInt, L"9999"},
    {L"IconboxMask", kPropIconBoxMaskImage, kTextKindString, L"(empty)"},
    {L"IconboxForground", kPropIconBoxForegroundImage, kTextKindString, L"(empty)"},
    {L"IBTopscriptAlign", kPropIconBoxTopscriptAlign, kTextKindEnum, L"1"},
    {L"IBSubscriptAlign", kPropIconBoxSubscriptAlign, kTextKindEnum, L"3"},
    {L"IconSize", kPropIconSize, kTextKindString, L"30,30"},
    {L"RowSpace", kPropGridRowSpace, kTextKindInt, L"0"},
    {L"ColSpace", kPropGridColSpace, kTextKindInt, L"0"},
    {L"IconboxBackground", kPropGridCellBackground, kTextKindString, L"(empty)"},
    {L"IconboxWidth", kPropGridCellWidth, kTextKindInt, L"30"},
    {L"IconboxHeight", kPropGridCellHeight, kTextKindInt, L"30"},
    {L"Margins", kPropGridMargins, kTextKindString, L"0,0,0,0"},
    {L"IconboxBGHover", kPropGridCellBGHover, kTextKindString, L"(empty)"},
    {L"IconboxBGPressed", kPropGridCellBGPressed, kTextKindString, L"(empty)"},
    {L"IconboxCount", kPropGridCellCount, kTextKindInt, L"0"},
    {L"Autosize", kPropGridAutoSize, kTextKindBool, L"0"},
    {L"RenderOptimize", 0x102311, kTextKindBool, L"(not read)"},  // registered, not read
    {L"IconboxDragMode", kPropGridCellDragMode, kTextKindEnum, L"2"},
    {L"IconboxDragStartMode", kPropGridCellDragStartMode, kTextKindEnum, L"4"},
    {L"IconboxEnableDragIn", kPropGridCellEnableDragIn, kTextKindBool, L"1"},
    {L"IconboxEnableDrag", kPropGridCellEnableDrag, kTextKindBool, L"1"},
    {L"IconOpti", kPropIconBoxOpti, kTextKindBool, L"0"},
};
// Each row gives the script name, the handler number, the signature and, for some, a note on the
// arguments. The number is what links a row to the cells: 82 - 41 is 41, kHandlerIconBoxClick, and
// 83 - 41 is 42, kHandlerIconBoxRClick, while 52 stands for the cells' event 11. Renumbering a row
// therefore ties its script to another cell event, and nothing here would report it. The numbers
// are not continuous: 61 to 69, 77 to 79 and 81 have no row. For the two clicks the signature "oi"
// is the same as in the icon box's own rows, so one script form serves both.
inline constexpr EventRowData kIconBoxGridEvents[] = {
    {L"OnIBMouseHover", 52, L"oi"},
    {L"OnIBMouseLeave", 53, L"oi"},
    {L"OnIBMouseMove", 54, kMouseEventSignature, kMouseEventArguments},
    {L"OnIBMouseWheel", 55, kMouseWheelSignature, kMouseWheelArguments},
    {L"OnIBLBtnDown", 56, kMouseEventSignature, kMouseEventArguments},
    {L"OnIBLBtnUp", 57, kMouseEventSignature, kMouseEventArguments},
    {L"OnIBRBtnDown", 58, kMouseEventSignature, kMouseEventArguments},
    {L"OnIBRBtnUp", 59, kMouseEventSignature, kMouseEventArguments},
    {L"OnIBDBClick", 60, L"oiii", L"x, y"},
    {L"OnIBDragDrop", 70, L"oiiio>bis", L"as the common OnDragDrop"},
    {L"OnIBDragBegin", 71, L"oii>biisiii", L"as the common OnDragBegin"},
    {L"OnIBDragEnter", 72, L"oii", L"as the common OnDragEnter"},
    {L"OnIBDragLeave", 73, L"oii", L"as the common OnDragLeave"},
    {L"OnIBDragOver", 74, L"oiiio", L"as the common OnDragOver"},
    {L"OnIBDropTest", 75, L"oiii>b", L"as the common OnDropTest"},
    {L"OnIBDragCancel", 76, L"oiii>b", L"as the common OnDragCancel"},
    {L"OnIBShowToolTip", 80, L"oi>i", L"as the common OnShowToolTip, for a cell (the id is the cell's)"},
    {L"OnIBClick", 82, L"oi", L"as the icon box's OnIBClick"},
    {L"OnIBRClick", 83, L"oi", L"as the icon box's OnIBRClick"},
    {L"OnIBDragHideCursor", 84, kNotGiven, L"not fired by the cells"},
};

// The wrapper's code is compiled once, in IconBoxGridControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTIconBoxGridCtrl>();

// Registered at place 123 of the module's catalogue.
inline constexpr ControlDescriptor kIconBoxGridControl{
    kIconBoxGridCtrlId, &CreateControlWrapper<CTIconBoxGridCtrl>, {}, kIconBoxGridRows, kIconBoxGridEvents, 123, true,
    L"A grid of icon cells it makes itself (at most 16,384: a larger `IconboxCount` is held to that), in rows "
    L"and columns; its events name the cells' handlers."};

}  // namespace Orvic
