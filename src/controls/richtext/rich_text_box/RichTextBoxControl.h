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

// Each row gives a property's name, its key, the kind its text is read as, and its default written
// as text. Several defaults repeat constants in RichTextBoxKeys.h, so a change must touch both:
// MaxWidth "1024" is kRichTextBoxMaxWidth, and HyperLinkColor "0xCC6A24" is kRichTextBoxLinkColor,
// a COLORREF with blue 0xCC, green 0x6A and red 0x24. The hover colour differs from it only in
// red, which is 0. "(not read)" is no value: it marks the two properties whose keys are noted as
// having no effect. Margin holds four numbers in the order left, top, right, bottom. The
// descriptor below takes the whole array.
inline constexpr PropertyRowData kRichTextBoxRows[] = {
    {L"MinWidth", kPropMinWidth, kTextKindInt, L"0"},
    {L"MinHeight", kPropMinHeight, kTextKindInt, L"0"},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt, L"1024"},
    {L"MaxLineCount", kPropRichLayoutMaxLineCount, kTextKindInt, L"4096"},
    {L"SelectEnable", kPropRichTextBoxSelectEnable, kTextKindBool, L"0"},
    {L"WordBreak", kPropWordBreak, kTextKindBool, L"0"},
    {L"DefaultRowHeight", kRichTextRowHeightId, kTextKindInt, L"15"},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt, L"0"},
    {L"Margin", kPropRichTextBoxMargin, kTextKindString, L"0,0,0,0"},
    {L"ReadOnly", kPropRichTextBoxReadOnly, kTextKindBool, L"(not read)"},
    {L"UseTextCaption", kPropRichTextBoxUseTextCaption, kTextKindBool, L"1"},
    {L"ElemAlign", kRichTextHorzAlignId, kTextKindEnum, L"0"},
    {L"HyperLinkColor", kRichTextLinkColorId, kTextKindColor, L"0xCC6A24"},
    {L"HyperLinkHoverColor", kRichTextLinkHoverColorId, kTextKindColor, L"0xCC6A00"},
    {L"AutoScrollToBottom", kPropRichTextBoxAutoScrollToBottom, kTextKindBool, L"1"},
    {L"ClickTransparentToText", kPropRichTextBoxClickTransparent, kTextKindBool, L"(not read)"},
    {L"BottomFirst", kPropRichTextBoxBottomFirst, kTextKindBool, L"0"},
    {L"DefaultElemVAlign", kRichTextVertAlignId, kTextKindEnum, L"0"},
    {L"ContentFade", kPropRichLayoutContentFade, kTextKindBool, L"0"},
    {L"ContentShowTime", kPropRichLayoutContentShowTime, kTextKindInt, L"0"},
    {L"ContentFadeTime", kPropRichLayoutContentFadeTime, kTextKindInt, L"1000"},
};
// The content-offset (37) and content-size (38) handlers have no name: only a host binds them
// (SetScriptFunction).
inline constexpr EventRowData kRichTextBoxEvents[] = {
    {L"OnRTBClickHyperLink", kHandlerRTBClickHyperLink, L"oioisiiibbbs",
     L"run rectangle (\"RECT\"), link id, link name, x, y, key flags, Ctrl, Shift, Alt, link text"},
    {L"OnRTBRClickHyperLink", kHandlerRTBRClickHyperLink, L"oioisiiibbb",
     L"run rectangle (\"RECT\"), link id, link name, x, y, key flags, Ctrl, Shift, Alt"},
    {L"OnShowImageToolTip", kHandlerRTBShowImageToolTip, L"oiis>i",
     L"image id, image name; result: id of the tooltip control to use"},
    {L"OnShowHyperLinkToolTip", kHandlerRTBShowHyperLinkToolTip, L"oiis>i",
     L"link id, link name; result: id of the tooltip control to use"},
    {L"OnRTBClickImage", kHandlerRTBClickImage, L"oioisiiibbb",
     L"run rectangle (\"RECT\"), image id, image name, x, y, key flags, Ctrl, Shift, Alt"},
    {L"OnRTBRClickImage", kHandlerRTBRClickImage, L"oioisiiibbb",
     L"run rectangle (\"RECT\"), image id, image name, x, y, key flags, Ctrl, Shift, Alt"},
    {L"OnRTBHoverImage", kHandlerRTBHoverImage, L"oiisii", L"image id, image name, x, y"},
    {L"OnRTBLeaveImage", kHandlerRTBLeaveImage, L"oiis", L"image id, image name"},
};

// The wrapper's code is compiled once, in RichTextBoxControl.cpp, not in every file that reads
// the catalogue.
extern template IComponent* CreateControlWrapper<CTRichTextBoxCtrl>();

// Registered at place 120 of the module's catalogue.
inline constexpr ControlDescriptor kRichTextBoxControl{
    kRichTextBoxCtrlId, &CreateControlWrapper<CTRichTextBoxCtrl>, {}, kRichTextBoxRows, kRichTextBoxEvents, 120, true,
    L"The read-only rich text of chat logs and tooltips: appended blocks, trimmed at MaxLineCount, "
    L"optionally fading."};

}  // namespace Orvic
