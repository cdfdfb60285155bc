// The property rows and events of the extended and composite controls not built yet: icon box
// grid, marquee, tips binder, soft keyboard and the web browser host.
#pragma once

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "framework/properties/PropertyTableData.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "scene/state_images/StateImageKeys.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayoutKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// 1025 (0x401), CTWebBrowserCtrl
inline constexpr PropertyRowData kWebBrowserRows[] = {
    {L"URL", kPropButtonURL, kTextKindString},
    {L"HaveMenu", 0x101B00, kTextKindBool},
    {L"HaveScrollBar", 0x101B01, kTextKindBool},
};
inline constexpr EventRowData kWebBrowserEvents[] = {
    {L"OnWBNavigateFail", 41}, {L"OnWBBeforeNavigate", 42}, {L"OnWBNavigateComplete", 43},
    {L"OnWBWindowClosing", 44},
};
inline constexpr ClassTableData kWebBrowserClass{1025, {}, kWebBrowserRows, kWebBrowserEvents};
// 1245 (0x4DD), CTIconBoxGridCtrl
inline constexpr PropertyRowData kIconBoxGridRows[] = {
    {L"MinWidth", kPropMinWidth, kTextKindInt},
    {L"MinHeight", kPropMinHeight, kTextKindInt},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt},
    {L"MaxHeight", kPropMaxHeight, kTextKindInt},
    {L"IconboxMask", kPropIconBoxMaskImage, kTextKindString},
    {L"IconboxForground", kPropIconBoxForegroundImage, kTextKindString},
    {L"IBTopscriptAlign", kPropIconBoxTopscriptAlign, kTextKindEnum},
    {L"IBSubscriptAlign", kPropIconBoxSubscriptAlign, kTextKindEnum},
    {L"IconSize", kPropIconSize, kTextKindString},
    {L"RowSpace", 0x102300, kTextKindInt},
    {L"ColSpace", 0x102301, kTextKindInt},
    {L"IconboxBackground", 0x102302, kTextKindString},
    {L"IconboxWidth", 0x102303, kTextKindInt},
    {L"IconboxHeight", 0x102304, kTextKindInt},
    {L"Margins", 0x102305, kTextKindString},
    {L"IconboxBGHover", 0x102306, kTextKindString},
    {L"IconboxBGPressed", 0x102307, kTextKindString},
    {L"IconboxCount", 0x102308, kTextKindInt},
    {L"Autosize", 0x102310, kTextKindBool},
    {L"RenderOptimize", 0x102311, kTextKindBool},
    {L"IconboxDragMode", 0x102312, kTextKindEnum},
    {L"IconboxDragStartMode", 0x102313, kTextKindEnum},
    {L"IconboxEnableDragIn", 0x102314, kTextKindBool},
    {L"IconboxEnableDrag", 0x102315, kTextKindBool},
    {L"IconOpti", kPropIconBoxOpti, kTextKindBool},
};
inline constexpr EventRowData kIconBoxGridEvents[] = {
    {L"OnIBMouseHover", 52}, {L"OnIBMouseLeave", 53}, {L"OnIBMouseMove", 54}, {L"OnIBMouseWheel", 55},
    {L"OnIBLBtnDown", 56}, {L"OnIBLBtnUp", 57}, {L"OnIBRBtnDown", 58}, {L"OnIBRBtnUp", 59},
    {L"OnIBDBClick", 60}, {L"OnIBDragDrop", 70}, {L"OnIBDragBegin", 71}, {L"OnIBDragEnter", 72},
    {L"OnIBDragLeave", 73}, {L"OnIBDragOver", 74}, {L"OnIBDropTest", 75}, {L"OnIBDragCancel", 76},
    {L"OnIBShowToolTip", 80}, {L"OnIBClick", 82}, {L"OnIBRClick", 83}, {L"OnIBDragHideCursor", 84},
};
inline constexpr ClassTableData kIconBoxGridClass{1245, {}, kIconBoxGridRows, kIconBoxGridEvents};
// 1364 (0x554), CTTipsBinderCtrl
inline constexpr PropertyRowData kTipsBinderRows[] = {
    {L"HostTipName", 0x102500, kTextKindString},
    {L"BindTipsList", 0x102501, kTextKindString},
};
inline constexpr ClassTableData kTipsBinderClass{1364, {}, kTipsBinderRows, {}};
// 1393 (0x571), CTSoftKeyboardCtrl
inline constexpr PropertyRowData kSoftKeyboardRows[] = {
    {L"TextColorNormal", 0x301A02, kTextKindColor},
    {L"TextColorGray", 0x301A03, kTextKindColor},
};
inline constexpr ClassTableData kSoftKeyboardClass{1393, {}, kSoftKeyboardRows, {}};
// 1422 (0x58E), CTMarqueeCtrl
inline constexpr PropertyRowData kMarqueeRows[] = {
    {L"DefaultRowHeight", kRichTextRowHeightId, kTextKindInt},
    {L"LineSpacing", kTextLayoutLineSpacingId, kTextKindInt},
    {L"DefaultElemVAlign", kRichTextVertAlignId, kTextKindEnum},
    {L"PauseWhenHover", 0x102600, kTextKindBool},
};
inline constexpr EventRowData kMarqueeEvents[] = {
    {L"OnMarqueeEnd", 41},
};
inline constexpr ClassTableData kMarqueeClass{1422, {}, kMarqueeRows, kMarqueeEvents};

}  // namespace Orvic
