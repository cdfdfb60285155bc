// The menu (component and property class 1053) as the module registers it: its rows, its
// events and its record. The core-creation function follows under the same id
// (MenuCoreControl.h).
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/menu/CTMenuCtrl.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// Describes the menu to the module's catalogue as constant data: property rows and event rows,
// joined in one descriptor with the wrapper's creation function. A row ties a property's text name
// to its key and text kind. The last column mixes plain values with notes such as "(none)", so it
// can't be parsed as a value throughout. Each _LID row repeats the key of the font row above it
// with another text kind, so both names lead to one property. The texts "12", "5" and "8" for item
// height, separator height and overlap repeat constants of MenuKeys.h and must be changed together
// with them.
inline constexpr PropertyRowData kMenuRows[] = {
    {L"CustomEvent", kPropCustomEvent, kTextKindString, L"(none)"},
    {L"RegionSet", kPropRegionSet, kTextKindString, L"(none)"},
    {L"ItemHeight", kPropItemHeight, kTextKindInt, L"12"},
    {L"IconRect", kPropIconRect, kTextKindString, L"0,0,0,0"},
    {L"TextRect", kPropTextRect, kTextKindString, L"0,0,0,0"},
    {L"ItemBgNormal", kPropItemBgNormal, kTextKindString, L"(none)"},
    {L"ItemBgHover", kPropItemBgHover, kTextKindString, L"(none)"},
    {L"ItemBgDisable", kPropItemBgDisable, kTextKindString, L"(none)"},
    {L"ItemHasSubBgNormal", kPropItemHasSubBgNormal, kTextKindString, L"(none)"},
    {L"ItemHasSubBgHover", kPropItemHasSubBgHover, kTextKindString, L"(none)"},
    {L"ItemHasSubBgDisable", kPropItemHasSubBgDisable, kTextKindString, L"(none)"},
    {L"ItemTextFontNormal", kPropItemTextFontNormal, kTextKindString, L"(the configuration's default font)"},
    {L"ItemTextFontNormal_LID", kPropItemTextFontNormal, kTextKindLocalized, L"(none)"},
    {L"ItemTextFontHover", kPropItemTextFontHover, kTextKindString, L"(the configuration's default font)"},
    {L"ItemTextFontHover_LID", kPropItemTextFontHover, kTextKindLocalized, L"(none)"},
    {L"ItemTextFontDisable", kPropItemTextFontDisable, kTextKindString, L"(the configuration's default font)"},
    {L"ItemTextFontDisable_LID", kPropItemTextFontDisable, kTextKindLocalized, L"(none)"},
    {L"ItemTextColorNormal", kPropItemTextColorNormal, kTextKindColor, L"0x000000"},
    {L"ItemTextColorHover", kPropItemTextColorHover, kTextKindColor, L"0x000000"},
    {L"ItemTextColorDisable", kPropItemTextColorDisable, kTextKindColor, L"0x000000"},
    {L"ItemSeparatorBg", kPropItemSeparatorBg, kTextKindString, L"(none)"},
    {L"MenuMargin", kPropMenuMargin, kTextKindString, L"0,0,0,0"},
    {L"ItemAlignMode", kPropItemAlignMode, kTextKindAlign, L"LEFT"},
    {L"ItemSeparatorHeight", kPropItemSeparatorHeight, kTextKindInt, L"5"},
    {L"SubMenuPopupDirection", kPropSubMenuPopupDirection, kTextKindEnum, L"5"},
    {L"MinWidth", kPropMenuMinWidth, kTextKindInt, L"(not read: `Width` gives the least width)"},
    {L"ItemSet", kPropItemSet, kTextKindString, L"(empty)"},
    {L"SubMenuOverlapWidth", kPropSubMenuOverlapWidth, kTextKindInt, L"8"},
    {L"EnableKey", kPropEnableKey, kTextKindBool, L"0"},
};
// The second column holds the script handler indexes, 41 and 42, and not the event keys 0x300E00
// and 0x300E02 that MenuKeys.h defines beside them. Both events carry the same signature text,
// "oii". The descriptor below refers to this array as a whole, so an event added here reaches it
// with no second edit.
inline constexpr EventRowData kMenuEvents[] = {
    {L"OnMenuClickItem", kHandlerMenuClickItem, L"oii",
     L"index of the row among the shown rows (the object is the UI library)"},
    {L"OnMenuBeforeShowSubMenu", kHandlerMenuBeforeShowSubMenu, L"oii",
     L"index of the row whose sub-menu opens"},
};

// The wrapper's code is compiled once, in MenuControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTMenuCtrl>();

// Registered at place 49 of the module's catalogue.
inline constexpr ControlDescriptor kMenuControl{
    kMenuCtrlId, &CreateControlWrapper<CTMenuCtrl>,
    {}, kMenuRows, kMenuEvents, 49, true,
    L"A menu of text rows and separators from its ItemSet; pops up with IMenu::TrackPopup and opens "
    L"sub-menus after a rest."};

}  // namespace Orvic
