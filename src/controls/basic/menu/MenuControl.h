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

inline constexpr PropertyRowData kMenuRows[] = {
    {L"CustomEvent", kPropCustomEvent, kTextKindString},
    {L"RegionSet", kPropRegionSet, kTextKindString},
    {L"ItemHeight", kPropItemHeight, kTextKindInt},
    {L"IconRect", kPropIconRect, kTextKindString},
    {L"TextRect", kPropTextRect, kTextKindString},
    {L"ItemBgNormal", kPropItemBgNormal, kTextKindString},
    {L"ItemBgHover", kPropItemBgHover, kTextKindString},
    {L"ItemBgDisable", kPropItemBgDisable, kTextKindString},
    {L"ItemHasSubBgNormal", kPropItemHasSubBgNormal, kTextKindString},
    {L"ItemHasSubBgHover", kPropItemHasSubBgHover, kTextKindString},
    {L"ItemHasSubBgDisable", kPropItemHasSubBgDisable, kTextKindString},
    {L"ItemTextFontNormal", kPropItemTextFontNormal, kTextKindString},
    {L"ItemTextFontNormal_LID", kPropItemTextFontNormal, kTextKindLocalized},
    {L"ItemTextFontHover", kPropItemTextFontHover, kTextKindString},
    {L"ItemTextFontHover_LID", kPropItemTextFontHover, kTextKindLocalized},
    {L"ItemTextFontDisable", kPropItemTextFontDisable, kTextKindString},
    {L"ItemTextFontDisable_LID", kPropItemTextFontDisable, kTextKindLocalized},
    {L"ItemTextColorNormal", kPropItemTextColorNormal, kTextKindColor},
    {L"ItemTextColorHover", kPropItemTextColorHover, kTextKindColor},
    {L"ItemTextColorDisable", kPropItemTextColorDisable, kTextKindColor},
    {L"ItemSeparatorBg", kPropItemSeparatorBg, kTextKindString},
    {L"MenuMargin", kPropMenuMargin, kTextKindString},
    {L"ItemAlignMode", kPropItemAlignMode, kTextKindAlign},
    {L"ItemSeparatorHeight", kPropItemSeparatorHeight, kTextKindInt},
    {L"SubMenuPopupDirection", kPropSubMenuPopupDirection, kTextKindEnum},
    {L"MinWidth", kPropMenuMinWidth, kTextKindInt},
    {L"ItemSet", kPropItemSet, kTextKindString},
    {L"SubMenuOverlapWidth", kPropSubMenuOverlapWidth, kTextKindInt},
    {L"EnableKey", kPropEnableKey, kTextKindBool},
};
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
