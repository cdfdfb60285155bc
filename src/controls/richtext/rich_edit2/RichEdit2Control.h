// RichEdit2 (component and property class 1248) as the module registers it: its rows, its
// events and its record. Handlers 37 (content offset) and 38 (content size) have no name in
// this class: a parent scroll view hears them through its hook.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/richtext/rich_edit2/CTRichEdit2Ctrl.h"
#include "controls/richtext/rich_edit2/RichEdit2Keys.h"
#include "framework/properties/PropertyTableData.h"

namespace Orvic {

inline constexpr PropertyRowData kRichEdit2Rows[] = {
    {L"InputMaxCharacters", kPropMaxCharaters, kTextKindInt, L"-1"},
    {L"CaretColor", kPropCaretColor, kTextKindColor, L"0x000000"},
    {L"CaretWidth", kPropCaretWidth, kTextKindInt, L"1"},
    {L"MaxLineCount", kPropRichLayoutMaxLineCount, kTextKindInt, L"-1"},
    {L"SelectHyperLinkColor", kRichTextSelectLinkColorId, kTextKindColor, L"0x00FF00"},
    {L"CaretSelColor", kPropRichEdit2CaretSelColor, kTextKindColor, L"0x000000"},
    {L"SelectTextColor", kRichTextSelectTextColorId, kTextKindColor, L"0xFFFFFF"},
    {L"SelectTextBGColor", kRichTextSelectBgColorId, kTextKindColor, L"0xCC6A24"},
    {L"DefaultRowHeight", kRichTextRowHeightId, kTextKindInt, L"15"},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt, L"0"},
    {L"EditMargin", kPropRichEdit2EditMargin, kTextKindString, L"0,0,0,0"},
    {L"UseTextCaption", kPropRichEdit2UseTextCaption, kTextKindBool, L"1"},
    {L"CaretBlinkTime", kPropRichEdit2CaretBlinkTime, kTextKindInt, L"500"},
    {L"MultiLine", kTextLayoutMultiLineId, kTextKindBool, L"1"},
    {L"HyperLinkColor", kRichTextLinkColorId, kTextKindColor, L"0xCC6A24"},
    {L"HyperLinkHoverColor", kRichTextLinkHoverColorId, kTextKindColor, L"0xCC6A00"},
    {L"AutoBottom", kPropRichEdit2AutoBottom, kTextKindBool, L"1"},
    {L"ClickTransparentToText", kPropRichEdit2ClickTransparent, kTextKindBool, kNotGiven},
    {L"DefaultElemVAlign", kRichTextVertAlignId, kTextKindEnum, L"0"},
    {L"HyperLinkEditable", kPropRichEdit2HyperLinkEditable, kTextKindBool, L"0"},
};
inline constexpr EventRowData kRichEdit2Events[] = {
    {L"OnRE2ClickHyperLink", kHandlerRE2ClickHyperLink, L"oiois",
     L"run rectangle (\"RECT\"), link id, link name"},
    {L"OnRE2RClickHyperLink", kHandlerRE2RClickHyperLink, L"oiois",
     L"run rectangle (\"RECT\"), link id, link name"},
    {L"OnShowImageToolTip", kHandlerRE2ShowImageToolTip, L"oiis>i",
     L"image id, image name; result: id of the tooltip control to use"},
    {L"OnShowHyperLinkToolTip", kHandlerRE2ShowHyperLinkToolTip, L"oiis>i",
     L"link id, link name; result: id of the tooltip control to use"},
    {L"OnRE2ClickImage", kHandlerRE2ClickImage, L"oioi", L"run rectangle (\"RECT\"), image id"},
    {L"OnRE2RClickImage", kHandlerRE2RClickImage, L"oioi", L"run rectangle (\"RECT\"), image id"},
};

// The wrapper's code is compiled once, in RichEdit2Control.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTRichEdit2Ctrl>();

// Registered at place 119 of the module's catalogue.
inline constexpr ControlDescriptor kRichEdit2Control{
    kRichEdit2CtrlId, &CreateControlWrapper<CTRichEdit2Ctrl>, {}, kRichEdit2Rows, kRichEdit2Events, 119, true,
    L"The editable rich text box: typed text, links and images at the caret; the clipboard carries "
    L"plain text."};

}  // namespace Orvic
