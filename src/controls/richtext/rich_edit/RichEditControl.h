// The rich edit (component and property class 831) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/richtext/rich_edit/CTRichEditCtrl.h"
#include "controls/richtext/rich_edit/RichEditKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "framework/properties/PropertyTableData.h"
#include "orvic/IDialog.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kRichEditGroups[] = {
    kMultiLineRows,
};
inline constexpr PropertyRowData kRichEditRows[] = {
    {L"RichEditMaxWidth", kPropDialogMaxWidth, kTextKindInt,
     L"(the control's width; 4096 while `AutoSize` is on)"},
    {L"MaxLineCount", kPropRichLayoutMaxLineCount, kTextKindInt, L"0"},
    {L"DefaultSize", kPropRichEditDefaultSize, kTextKindInt, L"-12"},
    {L"DefaultColor", kPropRichEditDefaultColor, kTextKindColor, L"0x000000"},
    {L"Margin", kRichLineMarginId, kTextKindString, L"(empty)"},
    {L"OneByOneShowTime", kPropRichEditOneByOneTime, kTextKindDWord, L"0"},
    {L"RichEditMinWidth", kPropRichEditMinWidth, kTextKindInt, L"0"},
    {L"MinHeight", kPropRichEditMinHeight, kTextKindInt, L"0"},
    {L"LineChangeIndent", kRichLineChangeIndentId, kTextKindInt, L"0"},
    {L"LinkColor", kPropRichEditLinkColor, kTextKindColor, L"0x640000"},
    {L"LinkHoverColor", kPropRichEditLinkHoverColor, kTextKindColor, L"0x000064"},
    {L"SelectEnable", kPropRichEditSelectEnable, kTextKindBool, L"0"},
    {L"ReAlignMode", kPropRichEditAlignMode, kTextKindEnum, L"0"},
    {L"UseTextCaption", kPropRichEditUseTextCaption, kTextKindBool, L"0"},
    {L"DefaultFormat", kPropRichEditDefaultFormat, kTextKindString, L"(empty)"},
    {L"ShowClipContent", kRichLineShowClipContentId, kTextKindInt, L"1"},
    {L"AutoScrollScreen", kPropRichEditAutoScrollScreen, kTextKindBool, L"1"},
    {L"StopOBOSbyLBD", kPropRichEditStopOneByOneOnPress, kTextKindBool, L"1"},
};
// The text element keeps at least one pixel between lines.
inline constexpr PropertyRowData kRichEditSharedDefaults[] = {
    {L"LineSpacing", kPropLineSpacing, kTextKindInt, L"1"},
};
// Handlers 48 and 49 have no name: only a host binds them (SetScriptFunction).
inline constexpr EventRowData kRichEditEvents[] = {
    {L"OnREClickHyperLink", kHandlerREClickHyperLink, L"oiiii", L"link id, start, end"},
    {L"OnREDBClickHyperLink", kHandlerREDBClickHyperLink, L"oiiii", L"link id, start, end"},
    {L"OnRERClickHyperLink", kHandlerRERClickHyperLink, L"oiiii", L"link id, start, end"},
    {L"OnREAutoDeleteHyperLink", kHandlerREAutoDeleteHyperLink, L"oii", L"link id"},
    {L"OnREScrollFinish", kHandlerREScrollFinish, L"oi"},
    {L"OnREOneByOneShowFinish", kHandlerREOneByOneShowFinish, L"oi"},
    {L"OnREOffsetChange", kHandlerREOffsetChange, L"oii", L"vertical offset"},
};

// The wrapper's code is compiled once, in RichEditControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTRichEditCtrl>();

// Registered at place 55 of the module's catalogue.
inline constexpr ControlDescriptor kRichEditControl{
    kRichEditCtrlId, &CreateControlWrapper<CTRichEditCtrl>, kRichEditGroups, kRichEditRows, kRichEditEvents, 55, true,
    L"Read-only rich text (markup and plain text) with links, images and a line limit; "
    L"OneByOneShowTime unfolds it item by item.",
    kRichEditSharedDefaults};

}  // namespace Orvic
