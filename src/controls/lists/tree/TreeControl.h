// The drawn tree (component and property class 1163) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/tree/CTTreeCtrl.h"
#include "controls/lists/tree/TreeKeys.h"
#include "orvic/IScrollContent.h"

namespace Orvic {

// Describes the drawn tree to the module as constant tables, which kTreeControl joins with the
// creator of the wrapper. A property row pairs a layout name with its key, the kind of its text
// and its default; an event row pairs a name with its handler number, argument signature and
// meaning. The defaults are texts here and numbers in TreeKeys.h, so both places change together:
// ItemHeight shows 20 for kTreeDefaultItemHeight, and 0x0000FF is the 255 of
// kTreeDefaultSelectTextColor, which is red in a COLORREF.
inline constexpr PropertyRowData kTreeRows[] = {
    {L"SelectTextColor", kPropSelectTextColor, kTextKindColor, L"0x0000FF"},
    {L"TextVertAlign", kPropTextVertAlign, kTextKindEnum, L"(the label's own)"},
    {L"SelectMode", kPropTreeSelectMode, kTextKindEnum, L"1"},
    {L"HoverBackground", kPropListHoverBackground, kTextKindString, L"COLOR:RGB:255,128,64;"},
    {L"SelectBackground", kPropListSelectBackground, kTextKindString, L"COLOR:RGB:64,64,255;"},
    {L"ImageList", kPropTreeImageList, kTextKindString, L"(empty)"},
    {L"ItemHeight", kPropTreeItemHeight, kTextKindInt, L"20"},
    {L"ItemLayout", kPropTreeItemLayout, kTextKindString, L"(empty)"},
    {L"ExpandingImageID", kPropTreeExpandingImageID, kTextKindInt, L"-1"},
    {L"CollapsingImageID", kPropTreeCollapsingImageID, kTextKindInt, L"-1"},
    {L"IndentLength", kPropTreeIndentLength, kTextKindInt, L"20"},
    {L"ItemXOffset", kPropTreeItemXOffset, kTextKindInt, L"5"},
    {L"bUseCustomMode", kPropTreeCustomMode, kTextKindBool, L"0"},
    {L"bUseReplaceItem", kPropTreeUseReplaceItem, kTextKindBool, L"(not read)"},
    {L"ReplaceItemLayout", kPropTreeReplaceItemLayout, kTextKindString, L"(not read)"},
    {L"DragCursorID", kPropTreeDragCursorID, kTextKindInt, L"(not read)"},
    {L"DragFrobidCursorID", kPropTreeDragForbidCursorID, kTextKindInt, L"(not read)"},
    {L"EnableTreeItemDrag", kPropTreeEnableItemDrag, kTextKindBool, L"(not read)"},
    {L"bUseItemPool", kPropTreeUseItemPool, kTextKindBool, L"(not read)"},
    {L"ItemPoolSize", kPropTreeItemPoolSize, kTextKindInt, L"(not read)"},
};
inline constexpr EventRowData kTreeEvents[] = {
    {L"OnSCScrollStepChange", kHandlerScrollStepChanged, kNotGiven, L"not fired by the tree"},
    {L"OnSCDocOffSetChange", kHandlerContentOffsetChanged, L"oiii", L"x, y scroll offset"},
    {L"OnSCDocChange", kHandlerContentSizeChanged, L"oiii", L"content width, height"},
    {L"OnTreeSelectItem", kHandlerTreeSelectItem, L"oiii", L"item, item data"},
    {L"OnTreeRClickItem", kHandlerTreeRClickItem, L"oiii", L"item, item data"},
    {L"OnTreeRBDownItem", kHandlerTreeRBDownItem, L"oiii", L"item, item data"},
    {L"OnTreeExpandItem", kHandlerTreeExpandItem, L"oiii", L"item, item data"},
    {L"OnTreeCollapseItem", kHandlerTreeCollapseItem, L"oiii", L"item, item data"},
    {L"OnTreeDBClickItem", kHandlerTreeDBClickItem, L"oiii", L"item, item data"},
    {L"OnTreeClickItem", kHandlerTreeClickItem, L"oiii", L"item, item data"},
    {L"OnTreeDragBegin", kHandlerTreeDragBegin, kNotGiven, L"not fired by the tree"},
    {L"OnTreeDragDrop", kHandlerTreeDragDrop, kNotGiven, L"not fired by the tree"},
    {L"OnTreeDragCancel", kHandlerTreeDragCancel, kNotGiven, L"not fired by the tree"},
};

// The wrapper's code is compiled once, in TreeControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTTreeCtrl>();

// Registered at place 64 of the module's catalogue.
inline constexpr ControlDescriptor kTreeControl{
    kTreeCtrlId, &CreateControlWrapper<CTTreeCtrl>, {}, kTreeRows, kTreeEvents, 64, true,
    L"A drawn tree of labelled items with expand buttons; scrolls inside a scroll view."};

}  // namespace Orvic
