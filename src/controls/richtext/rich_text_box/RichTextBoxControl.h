// The rich text box (component and property class 1251) as the module registers it: its rows,
// its events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/richtext/rich_text_box/CTRichTextBoxCtrl.h"
#include "controls/richtext/rich_text_box/RichTextBoxKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "orvic/IRichLayoutElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

inline constexpr PropertyRowData kRichTextBoxRows[] = {
    {L"MinWidth", kPropMinWidth, kTextKindInt},
    {L"MinHeight", kPropMinHeight, kTextKindInt},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt},
    {L"MaxLineCount", kPropRichLayoutMaxLineCount, kTextKindInt},
    {L"SelectEnable", kPropRichTextBoxSelectEnable, kTextKindBool},
    {L"WordBreak", kPropWordBreak, kTextKindBool},
    {L"DefaultRowHeight", kRichTextRowHeightId, kTextKindInt},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt},
    {L"Margin", kPropRichTextBoxMargin, kTextKindString},
    {L"ReadOnly", kPropRichTextBoxReadOnly, kTextKindBool},
    {L"UseTextCaption", kPropRichTextBoxUseTextCaption, kTextKindBool},
    {L"ElemAlign", kRichTextHorzAlignId, kTextKindEnum},
    {L"HyperLinkColor", kRichTextLinkColorId, kTextKindColor},
    {L"HyperLinkHoverColor", kRichTextLinkHoverColorId, kTextKindColor},
    {L"AutoScrollToBottom", kPropRichTextBoxAutoScrollToBottom, kTextKindBool},
    {L"ClickTransparentToText", kPropRichTextBoxClickTransparent, kTextKindBool},
    {L"BottomFirst", kPropRichTextBoxBottomFirst, kTextKindBool},
    {L"DefaultElemVAlign", kRichTextVertAlignId, kTextKindEnum},
    {L"ContentFade", kPropRichLayoutContentFade, kTextKindBool},
    {L"ContentShowTime", kPropRichLayoutContentShowTime, kTextKindInt},
    {L"ContentFadeTime", kPropRichLayoutContentFadeTime, kTextKindInt},
};
// The content-offset (37) and content-size (38) handlers have no name: only a host binds them
// (SetScriptFunction).
inline constexpr EventRowData kRichTextBoxEvents[] = {
    {L"OnRTBClickHyperLink", kHandlerRTBClickHyperLink},
    {L"OnRTBRClickHyperLink", kHandlerRTBRClickHyperLink},
    {L"OnShowImageToolTip", kHandlerRTBShowImageToolTip},
    {L"OnShowHyperLinkToolTip", kHandlerRTBShowHyperLinkToolTip},
    {L"OnRTBClickImage", kHandlerRTBClickImage},
    {L"OnRTBRClickImage", kHandlerRTBRClickImage},
    {L"OnRTBHoverImage", kHandlerRTBHoverImage},
    {L"OnRTBLeaveImage", kHandlerRTBLeaveImage},
};

// The wrapper's code is compiled once, in RichTextBoxControl.cpp, not in every file that reads
// the catalogue.
extern template IComponent* CreateControlWrapper<CTRichTextBoxCtrl>();

// Registered at place 120 of the module's catalogue.
inline constexpr ControlDescriptor kRichTextBoxControl{
    kRichTextBoxCtrlId, &CreateControlWrapper<CTRichTextBoxCtrl>, {}, kRichTextBoxRows, kRichTextBoxEvents, 120, true};

}  // namespace Orvic
