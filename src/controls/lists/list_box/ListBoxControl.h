// The list box (component and property class 368) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/list_box/CTListBoxCtrl.h"
#include "controls/lists/list_box/ListBoxKeys.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"

namespace Orvic {

inline constexpr PropertyRowData kListBoxRows[] = {
    {L"ItemHeight", kPropListItemHeight, kTextKindInt},
    {L"SelectTextColor", kPropSelectTextColor, kTextKindColor},
    {L"TextVertAlign", kPropTextVertAlign, kTextKindEnum},
    {L"HoverTextColor", kPropHoverTextColor, kTextKindColor},
    {L"ScrollBarImagePath", kPropScrollBarImagePath, kTextKindString},
    {L"MinThumbLength", kPropMinThumbLength, kTextKindInt},
    {L"ScrollBarImagePostfixName", kPropScrollBarImagePostfixName, kTextKindString},
    {L"ThumbStretch", kPropThumbStretch, kTextKindBool},
    {L"HoverBackground", kPropListHoverBackground, kTextKindString},
    {L"SelectBackground", kPropListSelectBackground, kTextKindString},
    {L"ListBoxAutoWidth", kPropListBoxAutoWidth, kTextKindBool},
    {L"ListBoxMinWidth", kPropListBoxMinWidth, kTextKindInt},
    {L"ListBoxMaxWidth", kPropListBoxMaxWidth, kTextKindInt},
    {L"ListBoxMargin", kPropListBoxMargin, kTextKindString},
    {L"ListBoxTextOffset", kPropListBoxTextOffset, kTextKindInt},
    {L"ScrollBarWidth", kPropListScrollBarWidth, kTextKindInt},
    {L"VScrollImageConfig", kPropListBoxVScrollImageConfig, kTextKindString},
    {L"EnableKey", kPropEnableKey, kTextKindBool},
    {L"ChangeSelColor", kPropChangeSelColor, kTextKindBool},
};
inline constexpr EventRowData kListBoxEvents[] = {
    {L"OnLBoxSelectItem", kHandlerLBoxSelectItem},
    {L"OnLBoxRClickItem", kHandlerLBoxRClickItem},
    {L"OnLBoxHoverItem", kHandlerLBoxHoverItem},
};

// The wrapper's code is compiled once, in ListBoxControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTListBoxCtrl>();

// Registered at place 70 of the module's catalogue.
inline constexpr ControlDescriptor kListBoxControl{
    kListBoxCtrlId, &CreateControlWrapper<CTListBoxCtrl>, {}, kListBoxRows, kListBoxEvents, 70, true};

}  // namespace Orvic
