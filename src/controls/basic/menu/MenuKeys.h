// The property keys, event keys, handler indexes and defaults of the menu and its items.
#pragma once

#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/WinTypes.h"

namespace Orvic {

// The menu's own properties.
inline constexpr std::uint32_t kPropItemHeight = 0x101900;           // int
inline constexpr std::uint32_t kPropIconRect = 0x101901;             // "%d,%d,%d,%d"
inline constexpr std::uint32_t kPropTextRect = 0x101902;             // "%d,%d,%d,%d"
inline constexpr std::uint32_t kPropItemBgNormal = 0x101903;         // image text
inline constexpr std::uint32_t kPropItemBgHover = 0x101904;          // image text
inline constexpr std::uint32_t kPropItemBgDisable = 0x101905;        // image text
inline constexpr std::uint32_t kPropItemHasSubBgNormal = 0x101906;   // image text
inline constexpr std::uint32_t kPropItemHasSubBgHover = 0x101907;    // image text
inline constexpr std::uint32_t kPropItemHasSubBgDisable = 0x101908;  // image text
inline constexpr std::uint32_t kPropItemTextFontNormal = 0x101909;   // font text
inline constexpr std::uint32_t kPropItemTextFontHover = 0x10190A;    // font text
inline constexpr std::uint32_t kPropItemTextFontDisable = 0x10190B;  // font text
inline constexpr std::uint32_t kPropItemTextColorNormal = 0x10190C;  // colour (DWORD)
inline constexpr std::uint32_t kPropItemTextColorHover = 0x10190D;   // colour (DWORD)
inline constexpr std::uint32_t kPropItemTextColorDisable = 0x10190E; // colour (DWORD)
inline constexpr std::uint32_t kPropItemSeparatorBg = 0x10190F;      // image text
inline constexpr std::uint32_t kPropMenuMargin = 0x101910;           // "%d,%d,%d,%d"
inline constexpr std::uint32_t kPropItemAlignMode = 0x101911;        // alignment (stored as AlignMode)
inline constexpr std::uint32_t kPropItemSeparatorHeight = 0x101912;  // int
inline constexpr std::uint32_t kPropSubMenuPopupDirection = 0x101913;  // int (kMenuPopup*)
inline constexpr std::uint32_t kPropMenuMinWidth = 0x101914;         // int, not read
inline constexpr std::uint32_t kPropItemSet = 0x101915;              // "Str:...;Sep;..."
inline constexpr std::uint32_t kPropSubMenuOverlapWidth = 0x101916;  // int

// The button's text-style keys the item caption reads.
inline constexpr std::uint32_t kPropTextFont = 0x100204;
inline constexpr std::uint32_t kPropTextFontHover = 0x100205;
inline constexpr std::uint32_t kPropTextFontDisable = 0x100212;
inline constexpr std::uint32_t kPropTextColorHover = 0x100207;
inline constexpr std::uint32_t kPropTextColorDisable = 0x100213;

// The item caption styles of the three states (normal, hover, disabled): the menu's key and
// the caption's.
struct MenuTextStyleKey {
  std::uint32_t item;
  std::uint32_t caption;
};
inline constexpr MenuTextStyleKey kMenuItemFontKeys[3] = {{kPropItemTextFontNormal, kPropTextFont},
                                                          {kPropItemTextFontHover, kPropTextFontHover},
                                                          {kPropItemTextFontDisable, kPropTextFontDisable}};
inline constexpr MenuTextStyleKey kMenuItemColorKeys[3] = {{kPropItemTextColorNormal, kPropTextColor},
                                                           {kPropItemTextColorHover, kPropTextColorHover},
                                                           {kPropItemTextColorDisable, kPropTextColorDisable}};

// Style and item-set texts longer than this many characters are not read.
inline constexpr int kMenuStyleTextChars = 1023;

// Defaults.
inline constexpr int kMenuDefaultItemHeight = 12;
inline constexpr int kMenuDefaultSeparatorHeight = 5;
inline constexpr int kMenuDefaultOverlapWidth = 8;
inline constexpr int kMenuDefaultHoverDelay = 500;
// The line every timer of the menu writes when it falls due.
inline constexpr const wchar_t* kMenuTimerTraceFormat = L"CTMenuCore dwTimerID = %d, dwParam=%d";

// The windowed menu's host window: a popup tool window, then placed topmost and hidden
// (no size, no move, hide).
inline constexpr DWORD kWinMenuWindowStyle = 0x80000000;    // WS_POPUP
inline constexpr DWORD kWinMenuWindowExStyle = 0x00000080;  // WS_EX_TOOLWINDOW
inline constexpr UINT kWinMenuPlacementFlags = 0x0083;      // SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW

// The item draw states.
inline constexpr int kMenuItemStateNormal = 0;
inline constexpr int kMenuItemStateHover = 1;
inline constexpr int kMenuItemStateDisabled = 3;

// The ItemSet tokens (case-sensitive).
inline constexpr const wchar_t* kItemSetTextPrefix = L"Str:";
inline constexpr const wchar_t* kItemSetSeparatorPrefix = L"Sep";

// The shared log's line for a refused InsertItem.
inline constexpr const wchar_t* kMenuInsertFailedText = L"插入的位置不正确或者Item指针为空！";

// Events: keys and script handler indexes.
inline constexpr std::uint32_t kEventKeyMenuClickItem = 0x300E00;
inline constexpr std::uint32_t kSetKeyMenuItemIndex = 0x300E01;
inline constexpr std::uint32_t kEventKeyMenuBeforeShowSubMenu = 0x300E02;
inline constexpr int kHandlerMenuClickItem = 41;           // "OnMenuClickItem"
inline constexpr int kHandlerMenuBeforeShowSubMenu = 42;   // "OnMenuBeforeShowSubMenu"

}  // namespace Orvic
