// The drawn tree (component and property class 1163) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/tree/CTTreeCtrl.h"
#include "controls/lists/tree/TreeKeys.h"
#include "orvic/IScrollContent.h"

namespace Orvic {

inline constexpr PropertyRowData kTreeRows[] = {
    {L"SelectTextColor", kPropSelectTextColor, kTextKindColor},
    {L"TextVertAlign", kPropTextVertAlign, kTextKindEnum},
    {L"SelectMode", kPropTreeSelectMode, kTextKindEnum},
    {L"HoverBackground", kPropListHoverBackground, kTextKindString},
    {L"SelectBackground", kPropListSelectBackground, kTextKindString},
    {L"ImageList", kPropTreeImageList, kTextKindString},
    {L"ItemHeight", kPropTreeItemHeight, kTextKindInt},
    {L"ItemLayout", kPropTreeItemLayout, kTextKindString},
    {L"ExpandingImageID", kPropTreeExpandingImageID, kTextKindInt},
    {L"CollapsingImageID", kPropTreeCollapsingImageID, kTextKindInt},
    {L"IndentLength", kPropTreeIndentLength, kTextKindInt},
    {L"ItemXOffset", kPropTreeItemXOffset, kTextKindInt},
    {L"bUseCustomMode", kPropTreeCustomMode, kTextKindBool},
    {L"bUseReplaceItem", kPropTreeUseReplaceItem, kTextKindBool},
    {L"ReplaceItemLayout", kPropTreeReplaceItemLayout, kTextKindString},
    {L"DragCursorID", kPropTreeDragCursorID, kTextKindInt},
    {L"DragFrobidCursorID", kPropTreeDragForbidCursorID, kTextKindInt},
    {L"EnableTreeItemDrag", kPropTreeEnableItemDrag, kTextKindBool},
    {L"bUseItemPool", kPropTreeUseItemPool, kTextKindBool},
    {L"ItemPoolSize", kPropTreeItemPoolSize, kTextKindInt},
};
inline constexpr EventRowData kTreeEvents[] = {
    {L"OnSCScrollStepChange", kHandlerScrollStepChanged},
    {L"OnSCDocOffSetChange", kHandlerContentOffsetChanged},
    {L"OnSCDocChange", kHandlerContentSizeChanged},
    {L"OnTreeSelectItem", kHandlerTreeSelectItem},
    {L"OnTreeRClickItem", kHandlerTreeRClickItem},
    {L"OnTreeRBDownItem", kHandlerTreeRBDownItem},
    {L"OnTreeExpandItem", kHandlerTreeExpandItem},
    {L"OnTreeCollapseItem", kHandlerTreeCollapseItem},
    {L"OnTreeDBClickItem", kHandlerTreeDBClickItem},
    {L"OnTreeClickItem", kHandlerTreeClickItem},
    {L"OnTreeDragBegin", kHandlerTreeDragBegin},
    {L"OnTreeDragDrop", kHandlerTreeDragDrop},
    {L"OnTreeDragCancel", kHandlerTreeDragCancel},
};

// The wrapper's code is compiled once, in TreeControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTTreeCtrl>();

// Registered at place 64 of the module's catalogue.
inline constexpr ControlDescriptor kTreeControl{
    kTreeCtrlId, &CreateControlWrapper<CTTreeCtrl>, {}, kTreeRows, kTreeEvents, 64, true};

}  // namespace Orvic
