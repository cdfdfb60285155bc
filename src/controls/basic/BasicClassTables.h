// The property rows and events of the basic controls not built yet (combo box, tooltip,
// selection groups, user object, input forwarding) and of class 1375,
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
#include "orvic/ICaret.h"
#include "orvic/IDialog.h"
#include "orvic/IEffectTextElement.h"
#include "scene/state_images/StateImageKeys.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// 372 (0x174), CTComboBoxCtrl
inline constexpr PropertyRowData kComboBoxRows[] = {
    {L"ItemHeight", kPropListItemHeight, kTextKindInt},
    {L"SelectTextColor", kPropSelectTextColor, kTextKindColor},
    {L"HoverTextColor", kPropHoverTextColor, kTextKindColor},
    {L"Number", kPropNumber, kTextKindBool},
    {L"MaxCharaters", kPropMaxCharaters, kTextKindInt},
    {L"CaretColor", kPropCaretColor, kTextKindColor},
    {L"EditSelectBGColor", kPropEditSelectBGColor, kTextKindColor},
    {L"EditSelectTextColor", kPropEditSelectTextColor, kTextKindColor},
    {L"RightMenu", kPropRightMenu, kTextKindString},
    {L"UseDefaultMenu", kPropUseDefaultMenu, kTextKindBool},
    {L"Droplist", 0x100700, kTextKindBool},
    {L"ButtonBg", 0x100701, kTextKindString},
    {L"ButtonBgHover", 0x100702, kTextKindString},
    {L"ButtonBgPressed", 0x100703, kTextKindString},
    {L"ButtonBgDisable", 0x100704, kTextKindString},
    {L"ListBoxBackground", 0x100705, kTextKindString},
    {L"VisibleItemNum", 0x100706, kTextKindInt},
    {L"PopupListBox", 0x100707, kTextKindBool},
    {L"ButtonWidth", 0x100708, kTextKindInt},
    {L"ButtonHeight", 0x100709, kTextKindInt},
    {L"ListBoxBorder", 0x10070A, kTextKindBool},
    {L"PopupDirection", 0x10070B, kTextKindEnum},
    {L"EditXOffset", 0x10070C, kTextKindInt},
    {L"VScrollImageConfig", 0x10070D, kTextKindString},
    {L"ButtonOffset", 0x10070E, kTextKindInt},
    {L"ListBoxXOffset", 0x10070F, kTextKindInt},
    {L"ScrollBarImagePath", kPropScrollBarImagePath, kTextKindString},
    {L"MinThumbLength", kPropMinThumbLength, kTextKindInt},
    {L"ScrollBarImagePostfixName", kPropScrollBarImagePostfixName, kTextKindString},
    {L"ThumbStretch", kPropThumbStretch, kTextKindBool},
    {L"SelectBackground", kPropListSelectBackground, kTextKindString},
    {L"ListBoxAutoWidth", kPropListBoxAutoWidth, kTextKindBool},
    {L"ListBoxMinWidth", kPropListBoxMinWidth, kTextKindInt},
    {L"ListBoxMaxWidth", kPropListBoxMaxWidth, kTextKindInt},
    {L"ListBoxMargin", kPropListBoxMargin, kTextKindString},
    {L"ListBoxTextOffset", kPropListBoxTextOffset, kTextKindInt},
    {L"ScrollBarWidth", kPropListScrollBarWidth, kTextKindInt},
};
inline constexpr EventRowData kComboBoxEvents[] = {
    {L"OnCBSelChanged", 41}, {L"OnCBTextChanged", 42}, {L"OnCBDropDown", 43}, {L"OnCBSelectItem", 44},
};
inline constexpr ClassTableData kComboBoxClass{372, {}, kComboBoxRows, kComboBoxEvents};
// 347 (0x15B), CTSelectionGroupCtrl
inline constexpr PropertyRowData kSelectionGroupRows[] = {
    {L"ExcludeItemList", 0x100201, kTextKindString},
};
inline constexpr ClassTableData kSelectionGroupClass{347, {}, kSelectionGroupRows, {}};
// 348 (0x15C), CTCurrentSelectGroupCtrl
inline constexpr PropertyRowData kCurrentSelectGroupRows[] = {
    {L"CurrentSelect", 0x101700, kTextKindString},
};
inline constexpr ClassTableData kCurrentSelectGroupClass{348, {}, kCurrentSelectGroupRows, {}};
// 350 (0x15E), CTCaptionButtonsCtrl
inline constexpr PropertyRowData kCaptionButtonsRows[] = {
    {L"HostName", kPropHostName, kTextKindString},
    {L"CloseButtonName", 0x100401, kTextKindString},
    {L"MinButtonName", 0x100402, kTextKindString},
    {L"MaxButtonName", 0x100403, kTextKindString},
    {L"RestoreButtonName", 0x100404, kTextKindString},
};
inline constexpr ClassTableData kCaptionButtonsClass{350, {}, kCaptionButtonsRows, {}};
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
    {L"ReAlignMode", 0x101611, kTextKindEnum},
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
// 1171 (0x493), CTUserObjectCtrl
inline constexpr PropertyRowData kUserObjectRows[] = {
    {L"AutoLoad", 0x102100, kTextKindBool},
    {L"ParentMode", 0x102101, kTextKindBool},
};
inline constexpr EventRowData kUserObjectEvents[] = {
    {L"OnRestoreSuccess", 41},
};
inline constexpr ClassTableData kUserObjectClass{1171, {}, kUserObjectRows, kUserObjectEvents};
// 1375 (0x55F), no control of this module
inline constexpr PropertyRowData kExternalControlRows[] = {
    {L"RenderOptimize", 0x102311, kTextKindBool},
};
inline constexpr ClassTableData kExternalControlClass{1375, {}, kExternalControlRows, {}};

}  // namespace Orvic
