// The property rows and events of the rich text control not built yet: RichEdit2.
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

// 1248 (0x4E0), CTRichEdit2Ctrl
inline constexpr PropertyRowData kRichEdit2Rows[] = {
    {L"InputMaxCharacters", kPropMaxCharaters, kTextKindInt},
    {L"CaretColor", kPropCaretColor, kTextKindColor},
    {L"CaretWidth", 0x10060D, kTextKindInt},
    {L"MaxLineCount", kPropRichLayoutMaxLineCount, kTextKindInt},
    {L"SelectHyperLinkColor", kRichTextSelectLinkColorId, kTextKindColor},
    {L"CaretSelColor", 0x102404, kTextKindColor},
    {L"SelectTextColor", kRichTextSelectTextColorId, kTextKindColor},
    {L"SelectTextBGColor", kRichTextSelectBgColorId, kTextKindColor},
    {L"DefaultRowHeight", kRichTextRowHeightId, kTextKindInt},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt},
    {L"EditMargin", 0x102410, kTextKindString},
    {L"UseTextCaption", 0x102412, kTextKindBool},
    {L"CaretBlinkTime", 0x102413, kTextKindInt},
    {L"MultiLine", kTextLayoutMultiLineId, kTextKindBool},
    {L"HyperLinkColor", kRichTextLinkColorId, kTextKindColor},
    {L"HyperLinkHoverColor", kRichTextLinkHoverColorId, kTextKindColor},
    {L"AutoBottom", 0x10241F, kTextKindBool},
    {L"ClickTransparentToText", 0x102422, kTextKindBool},
    {L"DefaultElemVAlign", kRichTextVertAlignId, kTextKindEnum},
    {L"HyperLinkEditable", 0x102425, kTextKindBool},
};
// Each row pairs an event name with its number, here 41 to 46 without a gap. The number is written
// out in the row and does not come from its position, so moving a row leaves the numbers as they
// are, while a new row needs a number not yet used here.
inline constexpr EventRowData kRichEdit2Events[] = {
    {L"OnRE2ClickHyperLink", 41}, {L"OnRE2RClickHyperLink", 42}, {L"OnShowImageToolTip", 43},
    {L"OnShowHyperLinkToolTip", 44}, {L"OnRE2ClickImage", 45}, {L"OnRE2RClickImage", 46},
};
// Ties the class number 1248 to the two arrays above, which must stay declared before this line
// because the initialiser names them. The values are matched by position: number, an empty second
// value, property rows, events. A row added to either array needs no change here, as the arrays
// are passed whole and no count is written out.
inline constexpr ClassTableData kRichEdit2Class{1248, {}, kRichEdit2Rows, kRichEdit2Events};

}  // namespace Orvic
