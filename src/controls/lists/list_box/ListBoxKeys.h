// The property keys, handler indexes and numbers of the list box (components 368 and 388). The
// event keys and the event values are public (orvic/IListBox.h).
#pragma once

#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "orvic/WinTypes.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

// Properties of class 368; the rows it shares with the combo box, the table and the tree are
// named in framework/properties/ListPropertyKeys.h.
inline constexpr std::uint32_t kPropListHoverSelect = 0x100516;      // int (boolean), no layout name
inline constexpr std::uint32_t kPropListBoxVScrollImageConfig = 0x101D06;   // string
inline constexpr std::uint32_t kPropChangeSelColor = 0x101D08;       // int (boolean)
// The common "Content" text, read at creation.
inline constexpr std::uint32_t kPropListContent = 0x10001B;
// The label's key for the vertical place of its content.
inline constexpr std::uint32_t kPropLabelContentVAlign = 0x100E03;
// The image kind and colour keys a description puts into a set.
inline constexpr std::uint32_t kListImageKindKey = 0x200000;
inline constexpr std::uint32_t kListImageColorKey = 0x20000A;

// Event numbers of class 368.
inline constexpr int kHandlerLBoxSelectItem = 41;
inline constexpr int kHandlerLBoxRClickItem = 42;
inline constexpr int kHandlerLBoxHoverItem = 43;

// Defaults and limits.
inline constexpr const wchar_t* kListBoxDefaultHighlight = L"COLOR:RGB:64,64,255;";
inline constexpr std::uint32_t kListBoxDefaultSelectTextColor = 0xFFFFFF;
inline constexpr std::uint32_t kListBoxDefaultHoverTextColor = 0xFFFFFF;
inline constexpr std::uint32_t kListBoxDisabledTextColor = 0xC0C0C0;
inline constexpr int kListBoxDefaultItemHeight = 20;
inline constexpr int kListBoxDefaultTextOffset = 4;
inline constexpr int kListBoxDefaultScrollBarWidth = 15;
inline constexpr int kListBoxDefaultMinThumbLength = 14;
// Texts of this many characters or more (terminator included) are not read.
inline constexpr int kListBoxTextChars = 1024;
inline constexpr int kListBoxConfigChars = 260;
// The list box's own name is read with at most 63 characters.
inline constexpr int kListBoxNameChars = 64;
inline constexpr int kListBoxDelimiterChars = 5;
// What the names of the children are made of.
inline constexpr const wchar_t* kListBoxRowLabelPrefix = L"Label";
inline constexpr const wchar_t* kListBoxScrollBarSuffix = L"ScrollVert";
inline constexpr const wchar_t* kListBoxHitTestTrace = L"HitTest nIndex = %d nOffsety = %d";
// One wheel notch.
inline constexpr int kListBoxWheelDelta = 120;
// The popup window of the windowed list box: WS_POPUP | WS_CLIPCHILDREN.
inline constexpr DWORD kWinListBoxWindowStyle = 0x82000000;
inline constexpr int kWinListBoxShow = 5;  // SW_SHOW
inline constexpr int kWinListBoxHide = 0;  // SW_HIDE

}  // namespace Orvic
