// The list box (component and property class 368) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/list_box/CTListBoxCtrl.h"
#include "controls/lists/list_box/ListBoxKeys.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"

namespace Orvic {

// Describes component 368 to the module at compile time: one table of layout properties, one of
// events, and a descriptor that refers to both and to the creator function. A property row joins a
// layout name to its key, its text kind and a default, written as text even for numbers and
// colours. Several defaults, such as item height 20, text offset 4 and scroll bar width 15, also
// stand as constants in ListBoxKeys.h; nothing ties the two together, so a change to one has to be
// made in the other.
inline constexpr PropertyRowData kListBoxRows[] = {
    {L"ItemHeight", kPropListItemHeight, kTextKindInt, L"20"},
    {L"SelectTextColor", kPropSelectTextColor, kTextKindColor, L"0xFFFFFF"},
    {L"TextVertAlign", kPropTextVertAlign, kTextKindEnum, L"0"},
    {L"HoverTextColor", kPropHoverTextColor, kTextKindColor, L"0xFFFFFF"},
    {L"ScrollBarImagePath", kPropScrollBarImagePath, kTextKindString, L"(none)"},
    {L"MinThumbLength", kPropMinThumbLength, kTextKindInt, L"14"},
    {L"ScrollBarImagePostfixName", kPropScrollBarImagePostfixName, kTextKindString, L"tga"},
    {L"ThumbStretch", kPropThumbStretch, kTextKindBool, L"1"},
    {L"HoverBackground", kPropListHoverBackground, kTextKindString, L"COLOR:RGB:64,64,255;"},
    {L"SelectBackground", kPropListSelectBackground, kTextKindString, L"COLOR:RGB:64,64,255;"},
    {L"ListBoxAutoWidth", kPropListBoxAutoWidth, kTextKindBool, L"0"},
    {L"ListBoxMinWidth", kPropListBoxMinWidth, kTextKindInt, L"0"},
    {L"ListBoxMaxWidth", kPropListBoxMaxWidth, kTextKindInt, L"0"},
    {L"ListBoxMargin", kPropListBoxMargin, kTextKindString, L"0,0,0,0"},
    {L"ListBoxTextOffset", kPropListBoxTextOffset, kTextKindInt, L"4"},
    {L"ScrollBarWidth", kPropListScrollBarWidth, kTextKindInt, L"15"},
    {L"VScrollImageConfig", kPropListBoxVScrollImageConfig, kTextKindString, L"(none)"},
    {L"EnableKey", kPropEnableKey, kTextKindBool, L"0"},
    {L"ChangeSelColor", kPropChangeSelColor, kTextKindBool, L"1"},
};
// The handler numbers 41 to 43 come from ListBoxKeys.h. Name and number are paired by hand, and a
// swapped pair would still compile because the three rows share one signature text and one
// argument description.
inline constexpr EventRowData kListBoxEvents[] = {
    {L"OnLBoxSelectItem", kHandlerLBoxSelectItem, L"oiii", L"row index, item data"},
    {L"OnLBoxRClickItem", kHandlerLBoxRClickItem, L"oiii", L"row index, item data"},
    {L"OnLBoxHoverItem", kHandlerLBoxHoverItem, L"oiii", L"row index, item data"},
};

// The wrapper's code is compiled once, in ListBoxControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTListBoxCtrl>();

// Registered at place 70 of the module's catalogue.
inline constexpr ControlDescriptor kListBoxControl{
    kListBoxCtrlId, &CreateControlWrapper<CTListBoxCtrl>, {}, kListBoxRows, kListBoxEvents, 70, true,
    L"Rows of labels read from Content, with selection and hover highlights and a scroll bar that "
    L"shows while the rows do not fit."};

}  // namespace Orvic
