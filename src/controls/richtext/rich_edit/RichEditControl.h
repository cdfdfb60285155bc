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
    {L"RichEditMaxWidth", kPropDialogMaxWidth, kTextKindInt},
    {L"MaxLineCount", kPropRichLayoutMaxLineCount, kTextKindInt},
    {L"DefaultSize", kPropRichEditDefaultSize, kTextKindInt},
    {L"DefaultColor", kPropRichEditDefaultColor, kTextKindColor},
    {L"Margin", kRichLineMarginId, kTextKindString},
    {L"OneByOneShowTime", kPropRichEditOneByOneTime, kTextKindDWord},
    {L"RichEditMinWidth", kPropRichEditMinWidth, kTextKindInt},
    {L"MinHeight", kPropRichEditMinHeight, kTextKindInt},
    {L"LineChangeIndent", kRichLineChangeIndentId, kTextKindInt},
    {L"LinkColor", kPropRichEditLinkColor, kTextKindColor},
    {L"LinkHoverColor", kPropRichEditLinkHoverColor, kTextKindColor},
    {L"SelectEnable", kPropRichEditSelectEnable, kTextKindBool},
    {L"ReAlignMode", kPropRichEditAlignMode, kTextKindEnum},
    {L"UseTextCaption", kPropRichEditUseTextCaption, kTextKindBool},
    {L"DefaultFormat", kPropRichEditDefaultFormat, kTextKindString},
    {L"ShowClipContent", kRichLineShowClipContentId, kTextKindInt},
    {L"AutoScrollScreen", kPropRichEditAutoScrollScreen, kTextKindBool},
    {L"StopOBOSbyLBD", kPropRichEditStopOneByOneOnPress, kTextKindBool},
};
// Handlers 48 and 49 have no name: only a host binds them (SetScriptFunction).
inline constexpr EventRowData kRichEditEvents[] = {
    {L"OnREClickHyperLink", kHandlerREClickHyperLink},
    {L"OnREDBClickHyperLink", kHandlerREDBClickHyperLink},
    {L"OnRERClickHyperLink", kHandlerRERClickHyperLink},
    {L"OnREAutoDeleteHyperLink", kHandlerREAutoDeleteHyperLink},
    {L"OnREScrollFinish", kHandlerREScrollFinish},
    {L"OnREOneByOneShowFinish", kHandlerREOneByOneShowFinish},
    {L"OnREOffsetChange", kHandlerREOffsetChange},
};

// The wrapper's code is compiled once, in RichEditControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTRichEditCtrl>();

// Registered at place 55 of the module's catalogue.
inline constexpr ControlDescriptor kRichEditControl{
    kRichEditCtrlId, &CreateControlWrapper<CTRichEditCtrl>, kRichEditGroups, kRichEditRows, kRichEditEvents, 55, true};

}  // namespace Orvic
