// The property rows and events of the basic controls not built yet (tooltip) and of class 1375,
// which names rows for a control implemented elsewhere. A control that is built declares its
// rows in its own folder (see controls/ControlDescriptor.h) and leaves this file.
#pragma once

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "framework/properties/PropertyTableData.h"
#include "controls/basic/BasicControlKeys.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/basic/edit/EditKeys.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "controls/richtext/rich_edit/RichEditKeys.h"
#include "orvic/ICaret.h"
#include "orvic/IDialog.h"
#include "orvic/IEffectTextElement.h"
#include "scene/state_images/StateImageKeys.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// 415 (0x19F), CTTooltipCtrl
inline constexpr PropertyRowData kTooltipRows[] = {
    {L"MinWidth", kPropMinWidth, kTextKindInt},
    {L"MinHeight", kPropMinHeight, kTextKindInt},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt},
    {L"LayeredWindow", kPropLayeredWindow, kTextKindBool},
    {L"MultiLine", kMultiLinePropertyId, kTextKindBool},
    {L"IsGlobalTip", 0x100F00, kTextKindBool},
    {L"Margins", 0x100F01, kTextKindString},
    {L"ShowTime", 0x100F03, kTextKindInt},
    {L"DelayTime", 0x100F04, kTextKindInt},
    {L"ReAlignMode", kPropRichEditAlignMode, kTextKindEnum},
    {L"AutoChangeLine", kPropAutoChangeLine, kTextKindBool},
    {L"WordBreak", kPropWordBreak, kTextKindBool},
    {L"CareSpecialChar", kPropCareSpecialChar, kTextKindBool},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt},
    {L"HyperLinkColor", kRichTextLinkColorId, kTextKindColor},
    {L"HyperLinkHoverColor", kRichTextLinkHoverColorId, kTextKindColor},
};
inline constexpr EventRowData kTooltipEvents[] = {
    {L"OnToolTipAutoMoved", 41}, {L"OnToolTipChangeText", 42},
};
inline constexpr ClassTableData kTooltipClass{415, {}, kTooltipRows, kTooltipEvents};
// 1375 (0x55F), no control of this module
inline constexpr PropertyRowData kExternalControlRows[] = {
    {L"RenderOptimize", 0x102311, kTextKindBool},
};
inline constexpr ClassTableData kExternalControlClass{1375, {}, kExternalControlRows, {}};

}  // namespace Orvic
