// The combo box (component and property class 372) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/combo_box/CTComboBoxCtrl.h"
#include "controls/basic/combo_box/ComboBoxKeys.h"
#include "controls/basic/edit/EditKeys.h"
#include "controls/lists/list_box/ListBoxKeys.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "orvic/ICaret.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

// Describes the combo box to the module's catalogue: kComboBoxControl ties the component id and
// the wrapper's creator to the two tables below, which have to be declared before the record that
// refers to them. Each property row gives a name, its key, the kind of its text and its default as
// text. A default in brackets is a note that the value stays with the child edit, button or list
// box. The numeric defaults repeat constants in ComboBoxKeys.h with nothing tying the two
// together: "6" matches kComboDefaultVisibleItems and "20" matches kComboDefaultButtonSize, so
// change both places together.
inline constexpr PropertyRowData kComboBoxRows[] = {
    {L"ItemHeight", kPropListItemHeight, kTextKindInt, L"(the list box's own)"},
    {L"SelectTextColor", kPropSelectTextColor, kTextKindColor, L"(the list box's own)"},
    {L"HoverTextColor", kPropHoverTextColor, kTextKindColor, L"(the list box's own)"},
    {L"Number", kPropNumber, kTextKindBool, L"(the edit's own)"},
    {L"MaxCharaters", kPropMaxCharaters, kTextKindInt, L"(the edit's own)"},
    {L"CaretColor", kPropCaretColor, kTextKindColor, L"(the edit's own)"},
    {L"EditSelectBGColor", kPropEditSelectBGColor, kTextKindColor, L"(the edit's own)"},
    {L"EditSelectTextColor", kPropEditSelectTextColor, kTextKindColor, L"(the edit's own)"},
    {L"RightMenu", kPropRightMenu, kTextKindString, L"(the edit's own)"},
    {L"UseDefaultMenu", kPropUseDefaultMenu, kTextKindBool, L"(the edit's own)"},
    {L"Droplist", kPropDroplist, kTextKindBool, L"0"},
    {L"ButtonBg", kPropButtonBg, kTextKindString, L"(the button's own)"},
    {L"ButtonBgHover", kPropButtonBgHover, kTextKindString, L"(the button's own)"},
    {L"ButtonBgPressed", kPropButtonBgPressed, kTextKindString, L"(the button's own)"},
    {L"ButtonBgDisable", kPropButtonBgDisable, kTextKindString, L"(the button's own)"},
    {L"ListBoxBackground", kPropListBoxBackground, kTextKindString, L"(the list box's own)"},
    {L"VisibleItemNum", kPropVisibleItemNum, kTextKindInt, L"6"},
    {L"PopupListBox", kPropPopupListBox, kTextKindBool, L"0"},
    {L"ButtonWidth", kPropButtonWidth, kTextKindInt, L"20"},
    {L"ButtonHeight", kPropButtonHeight, kTextKindInt, L"20"},
    {L"ListBoxBorder", kPropListBoxBorder, kTextKindBool, L"(the list box's own)"},
    {L"PopupDirection", kPropPopupDirection, kTextKindEnum, L"0"},
    {L"EditXOffset", kPropEditXOffset, kTextKindInt, L"2"},
    {L"VScrollImageConfig", kPropComboVScrollImageConfig, kTextKindString, L"(the list box's own)"},
    {L"ButtonOffset", kPropButtonOffset, kTextKindInt, L"2"},
    {L"ListBoxXOffset", kPropListBoxXOffset, kTextKindInt, L"0"},
    {L"ScrollBarImagePath", kPropScrollBarImagePath, kTextKindString, L"(the list box's own)"},
    {L"MinThumbLength", kPropMinThumbLength, kTextKindInt, L"(the list box's own)"},
    {L"ScrollBarImagePostfixName", kPropScrollBarImagePostfixName, kTextKindString, L"(the list box's own)"},
    {L"ThumbStretch", kPropThumbStretch, kTextKindBool, L"(the list box's own)"},
    {L"SelectBackground", kPropListSelectBackground, kTextKindString, L"(the list box's own)"},
    {L"ListBoxAutoWidth", kPropListBoxAutoWidth, kTextKindBool, L"0"},
    {L"ListBoxMinWidth", kPropListBoxMinWidth, kTextKindInt, L"(the list box's own)"},
    {L"ListBoxMaxWidth", kPropListBoxMaxWidth, kTextKindInt, L"(the list box's own)"},
    {L"ListBoxMargin", kPropListBoxMargin, kTextKindString, L"4,0,0,0"},
    {L"ListBoxTextOffset", kPropListBoxTextOffset, kTextKindInt, L"(the list box's own)"},
    {L"ScrollBarWidth", kPropListScrollBarWidth, kTextKindInt, L"(the list box's own)"},
};
// Each row pairs the event name with its handler number and a string for its arguments, the same
// "oi" for all four. The numbers come from the constants in ComboBoxKeys.h, not from the position
// in the table: OnCBDropDown stands third and carries 43. The optional fourth text, which the
// container's event uses to spell out its arguments, is left out here. OnCBSelChanged (41) and
// OnCBSelectItem (44) are separate events with separate numbers, so a handler bound to one name is
// not bound to the other. The record below takes this table after the property rows, and the
// array's length follows from its rows.
inline constexpr EventRowData kComboBoxEvents[] = {
    {L"OnCBSelChanged", kHandlerComboSelChanged, L"oi"},
    {L"OnCBTextChanged", kHandlerComboTextChanged, L"oi"},
    {L"OnCBDropDown", kHandlerComboDropDown, L"oi"},
    {L"OnCBSelectItem", kHandlerComboSelectItem, L"oi"},
};

// The wrapper's code is compiled once, in ComboBoxControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTComboBoxCtrl>();

// Registered at place 39 of the module's catalogue.
inline constexpr ControlDescriptor kComboBoxControl{
    kComboBoxCtrlId, &CreateControlWrapper<CTComboBoxCtrl>, {}, kComboBoxRows, kComboBoxEvents, 39, true,
    L"An edit, a drop-down button and a pop-up list box it makes itself; a chosen row goes into the edit."};

}  // namespace Orvic
