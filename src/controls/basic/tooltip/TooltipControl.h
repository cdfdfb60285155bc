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

inline constexpr PropertyRowData kTooltipRows[] = {
    {L"MinWidth", kPropMinWidth, kTextKindInt},
    {L"MinHeight", kPropMinHeight, kTextKindInt},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt},
    {L"LayeredWindow", kPropLayeredWindow, kTextKindBool},
    {L"MultiLine", kMultiLinePropertyId, kTextKindBool},
    {L"IsGlobalTip", kPropIsGlobalTip, kTextKindBool},
    {L"Margins", kPropTipMargins, kTextKindString},
    {L"ShowTime", kPropShowTime, kTextKindInt},
    {L"DelayTime", kPropDelayTime, kTextKindInt},
    {L"ReAlignMode", kPropRichEditAlignMode, kTextKindEnum},
    {L"AutoChangeLine", kPropAutoChangeLine, kTextKindBool},
    {L"WordBreak", kPropWordBreak, kTextKindBool},
    {L"CareSpecialChar", kPropCareSpecialChar, kTextKindBool},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt},
    {L"HyperLinkColor", kRichTextLinkColorId, kTextKindColor},
    {L"HyperLinkHoverColor", kRichTextLinkHoverColorId, kTextKindColor},
};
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
