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
    {L"Droplist", kPropDroplist, kTextKindBool, L"0"},
    {L"ButtonBg", kPropButtonBg, kTextKindString},
    {L"ButtonBgHover", kPropButtonBgHover, kTextKindString},
    {L"ButtonBgPressed", kPropButtonBgPressed, kTextKindString},
    {L"ButtonBgDisable", kPropButtonBgDisable, kTextKindString},
    {L"ListBoxBackground", kPropListBoxBackground, kTextKindString},
    {L"VisibleItemNum", kPropVisibleItemNum, kTextKindInt, L"6"},
    {L"PopupListBox", kPropPopupListBox, kTextKindBool, L"0"},
    {L"ButtonWidth", kPropButtonWidth, kTextKindInt, L"20"},
    {L"ButtonHeight", kPropButtonHeight, kTextKindInt, L"20"},
    {L"ListBoxBorder", kPropListBoxBorder, kTextKindBool},
    {L"PopupDirection", kPropPopupDirection, kTextKindEnum, L"0"},
    {L"EditXOffset", kPropEditXOffset, kTextKindInt, L"2"},
    {L"VScrollImageConfig", kPropComboVScrollImageConfig, kTextKindString},
    {L"ButtonOffset", kPropButtonOffset, kTextKindInt, L"2"},
    {L"ListBoxXOffset", kPropListBoxXOffset, kTextKindInt, L"0"},
    {L"ScrollBarImagePath", kPropScrollBarImagePath, kTextKindString},
    {L"MinThumbLength", kPropMinThumbLength, kTextKindInt},
    {L"ScrollBarImagePostfixName", kPropScrollBarImagePostfixName, kTextKindString},
    {L"ThumbStretch", kPropThumbStretch, kTextKindBool},
    {L"SelectBackground", kPropListSelectBackground, kTextKindString},
    {L"ListBoxAutoWidth", kPropListBoxAutoWidth, kTextKindBool, L"0"},
    {L"ListBoxMinWidth", kPropListBoxMinWidth, kTextKindInt},
    {L"ListBoxMaxWidth", kPropListBoxMaxWidth, kTextKindInt},
    {L"ListBoxMargin", kPropListBoxMargin, kTextKindString, L"4,0,0,0"},
    {L"ListBoxTextOffset", kPropListBoxTextOffset, kTextKindInt},
    {L"ScrollBarWidth", kPropListScrollBarWidth, kTextKindInt},
};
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
