// The property rows and events of the rich text control not built yet: RichTextBox.
#pragma once

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "framework/properties/PropertyTableData.h"
#include "orvic/ICaret.h"
#include "orvic/IRichLayoutElement.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// 1251 (0x4E3), CTRichTextBoxCtrl
inline constexpr PropertyRowData kRichTextBoxRows[] = {
    {L"MinWidth", kPropMinWidth, kTextKindInt},
    {L"MinHeight", kPropMinHeight, kTextKindInt},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt},
    {L"MaxLineCount", kPropRichLayoutMaxLineCount, kTextKindInt},
    {L"SelectEnable", 0x101610, kTextKindBool},
    {L"WordBreak", kPropWordBreak, kTextKindBool},
    {L"DefaultRowHeight", kRichTextRowHeightId, kTextKindInt},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt},
    {L"Margin", 0x102410, kTextKindString},
    {L"ReadOnly", 0x102411, kTextKindBool},
    {L"UseTextCaption", 0x102412, kTextKindBool},
    {L"ElemAlign", kRichTextHorzAlignId, kTextKindEnum},
    {L"HyperLinkColor", kRichTextLinkColorId, kTextKindColor},
    {L"HyperLinkHoverColor", kRichTextLinkHoverColorId, kTextKindColor},
    {L"AutoScrollToBottom", 0x10241B, kTextKindBool},
    {L"ClickTransparentToText", 0x102422, kTextKindBool},
    {L"BottomFirst", 0x102423, kTextKindBool},
    {L"DefaultElemVAlign", kRichTextVertAlignId, kTextKindEnum},
    {L"ContentFade", kPropRichLayoutContentFade, kTextKindBool},
    {L"ContentShowTime", kPropRichLayoutContentShowTime, kTextKindInt},
    {L"ContentFadeTime", kPropRichLayoutContentFadeTime, kTextKindInt},
};
inline constexpr EventRowData kRichTextBoxEvents[] = {
    {L"OnRTBClickHyperLink", 41}, {L"OnRTBRClickHyperLink", 42}, {L"OnShowImageToolTip", 43},
    {L"OnShowHyperLinkToolTip", 44}, {L"OnRTBClickImage", 45}, {L"OnRTBRClickImage", 46},
    {L"OnRTBHoverImage", 47}, {L"OnRTBLeaveImage", 48},
};
inline constexpr ClassTableData kRichTextBoxClass{1251, {}, kRichTextBoxRows, kRichTextBoxEvents};

}  // namespace Orvic
