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
    {L"InputMaxCharacters", kPropMaxCharaters, kTextKindInt},
    {L"CaretColor", kPropCaretColor, kTextKindColor},
    {L"CaretWidth", kPropCaretWidth, kTextKindInt},
    {L"MaxLineCount", kPropRichLayoutMaxLineCount, kTextKindInt},
    {L"SelectHyperLinkColor", kRichTextSelectLinkColorId, kTextKindColor},
    {L"CaretSelColor", kPropRichEdit2CaretSelColor, kTextKindColor},
    {L"SelectTextColor", kRichTextSelectTextColorId, kTextKindColor},
    {L"SelectTextBGColor", kRichTextSelectBgColorId, kTextKindColor},
    {L"DefaultRowHeight", kRichTextRowHeightId, kTextKindInt},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt},
    {L"EditMargin", kPropRichEdit2EditMargin, kTextKindString},
    {L"UseTextCaption", kPropRichEdit2UseTextCaption, kTextKindBool},
    {L"CaretBlinkTime", kPropRichEdit2CaretBlinkTime, kTextKindInt},
    {L"MultiLine", kTextLayoutMultiLineId, kTextKindBool},
    {L"HyperLinkColor", kRichTextLinkColorId, kTextKindColor},
    {L"HyperLinkHoverColor", kRichTextLinkHoverColorId, kTextKindColor},
    {L"AutoBottom", kPropRichEdit2AutoBottom, kTextKindBool},
    {L"ClickTransparentToText", kPropRichEdit2ClickTransparent, kTextKindBool},
    {L"DefaultElemVAlign", kRichTextVertAlignId, kTextKindEnum},
    {L"HyperLinkEditable", kPropRichEdit2HyperLinkEditable, kTextKindBool},
};
inline constexpr EventRowData kRichEdit2Events[] = {
    {L"OnRE2ClickHyperLink", kHandlerRE2ClickHyperLink},
    {L"OnRE2RClickHyperLink", kHandlerRE2RClickHyperLink},
    {L"OnShowImageToolTip", kHandlerRE2ShowImageToolTip},
    {L"OnShowHyperLinkToolTip", kHandlerRE2ShowHyperLinkToolTip},
    {L"OnRE2ClickImage", kHandlerRE2ClickImage},
    {L"OnRE2RClickImage", kHandlerRE2RClickImage},
};

// The wrapper's code is compiled once, in RichEdit2Control.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTRichEdit2Ctrl>();

// Registered at place 119 of the module's catalogue.
inline constexpr ControlDescriptor kRichEdit2Control{
    kRichEdit2CtrlId, &CreateControlWrapper<CTRichEdit2Ctrl>, {}, kRichEdit2Rows, kRichEdit2Events, 119, true};

}  // namespace Orvic
