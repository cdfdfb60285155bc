// The tooltip (component and property class 415) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/tooltip/CTTooltipCtrl.h"
#include "controls/basic/tooltip/TooltipKeys.h"
#include "controls/richtext/rich_edit/RichEditKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "orvic/IEffectTextElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// Describes the tooltip to the module as constant data: the properties a layout can set, the
// events a script can handle, and a descriptor that joins both tables to the component id and the
// function creating the wrapper. Each property row pairs a layout name with its key, its kind and
// its default, written as text even for numbers. Rows whose default is a bracketed note use keys
// of the rich text code, where the value in force is decided.
inline constexpr PropertyRowData kTooltipRows[] = {
    {L"MinWidth", kPropMinWidth, kTextKindInt, L"0"},
    {L"MinHeight", kPropMinHeight, kTextKindInt, L"0"},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt, L"0"},
    {L"LayeredWindow", kPropLayeredWindow, kTextKindBool, L"0"},
    {L"MultiLine", kMultiLinePropertyId, kTextKindBool, L"(the rich text box's own)"},
    {L"IsGlobalTip", kPropIsGlobalTip, kTextKindBool, L"0"},
    {L"Margins", kPropTipMargins, kTextKindString, L"0,0,0,0"},
    {L"ShowTime", kPropShowTime, kTextKindInt, L"0"},
    {L"DelayTime", kPropDelayTime, kTextKindInt, L"0"},
    {L"ReAlignMode", kPropRichEditAlignMode, kTextKindEnum, L"(the rich text box's own)"},
    {L"AutoChangeLine", kPropAutoChangeLine, kTextKindBool, L"(the rich text box's own)"},
    {L"WordBreak", kPropWordBreak, kTextKindBool, L"(the rich text box's own)"},
    {L"CareSpecialChar", kPropCareSpecialChar, kTextKindBool, L"(the rich text box's own)"},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt, L"(the rich text box's own)"},
    {L"HyperLinkColor", kRichTextLinkColorId, kTextKindColor, L"(the rich text box's own)"},
    {L"HyperLinkHoverColor", kRichTextLinkHoverColorId, kTextKindColor, L"(the rich text box's own)"},
};
// The signature gives the argument types in order, with the result after ">". In "oii" these are
// the tooltip's script object, its own id and the id of the control whose tip shows, just as
// PlaceByTipPosition passes them to FireEvent. A changed signature therefore has to be changed in
// that call too.
inline constexpr EventRowData kTooltipEvents[] = {
    {L"OnToolTipAutoMoved", kHandlerToolTipAutoMoved, L"oii", L"id of the control whose tip shows"},
    {L"OnToolTipChangeText", kHandlerToolTipChangeText, L"oiis>i",
     L"id of the control whose tip shows, tip text; result: id of a control to show instead, 0 for none"},
};

// The wrapper's code is compiled once, in TooltipControl.cpp, not in every file that reads the
// catalogue.
extern template IComponent* CreateControlWrapper<CTTooltipCtrl>();

// Registered at place 62 of the module's catalogue.
inline constexpr ControlDescriptor kTooltipControl{
    kTooltipCtrlId, &CreateControlWrapper<CTTooltipCtrl>, {}, kTooltipRows, kTooltipEvents, 62, true,
    L"Shows the tips (Tip, TextTip) of other controls after DelayTime for ShowTime; with IsGlobalTip "
    L"it serves every control that names no TipName."};

}  // namespace Orvic
