// The property keys, handler indexes, defaults and texts of the combo box (component 372). The
// event keys are public (orvic/IComboBox.h); the rows the combo box shares with the list box
// and the edit are named where those controls name them.
#pragma once

#include <cstdint>

#include "orvic/IComboBox.h"

namespace Orvic {

// The combo box's own properties.
inline constexpr std::uint32_t kPropDroplist = 0x100700;                // int (boolean)
inline constexpr std::uint32_t kPropButtonBg = 0x100701;                // string: image description
inline constexpr std::uint32_t kPropButtonBgHover = 0x100702;           // string
inline constexpr std::uint32_t kPropButtonBgPressed = 0x100703;         // string
inline constexpr std::uint32_t kPropButtonBgDisable = 0x100704;         // string
inline constexpr std::uint32_t kPropListBoxBackground = 0x100705;       // string
inline constexpr std::uint32_t kPropVisibleItemNum = 0x100706;          // int
inline constexpr std::uint32_t kPropPopupListBox = 0x100707;            // int (boolean), read at creation
inline constexpr std::uint32_t kPropButtonWidth = 0x100708;             // int
inline constexpr std::uint32_t kPropButtonHeight = 0x100709;            // int
inline constexpr std::uint32_t kPropListBoxBorder = 0x10070A;           // int (boolean)
inline constexpr std::uint32_t kPropPopupDirection = 0x10070B;          // int: kPopupDown, kPopupUp, kPopupAdjust
inline constexpr std::uint32_t kPropEditXOffset = 0x10070C;             // int
inline constexpr std::uint32_t kPropComboVScrollImageConfig = 0x10070D; // string, under 260 characters
inline constexpr std::uint32_t kPropButtonOffset = 0x10070E;            // int
inline constexpr std::uint32_t kPropListBoxXOffset = 0x10070F;          // int
// The common "Content" text, handed to the list box.
inline constexpr std::uint32_t kPropComboContent = 0x10001B;

// "PopupDirection" values.
inline constexpr int kPopupDown = 0;
inline constexpr int kPopupUp = 1;
inline constexpr int kPopupAdjust = 2;

// Event numbers of class 372.
inline constexpr int kHandlerComboSelChanged = 41;
inline constexpr int kHandlerComboTextChanged = 42;
inline constexpr int kHandlerComboDropDown = 43;
inline constexpr int kHandlerComboSelectItem = 44;

// Defaults.
inline constexpr int kComboDefaultButtonSize = 20;
inline constexpr int kComboDefaultVisibleItems = 6;
inline constexpr int kComboDefaultButtonOffset = 2;
inline constexpr int kComboDefaultTextHeight = 12;
inline constexpr int kComboDefaultEditXOffset = 2;
inline constexpr int kComboDefaultListLeftMargin = 4;
// The row height the drop-down assumes without a list box.
inline constexpr int kComboDefaultRowHeight = 20;
// The gap between the edit's right edge and the button.
inline constexpr int kComboEditButtonGap = 3;
// Where Draw puts the edit inside the combo box.
inline constexpr int kComboEditDrawOffset = 2;
// What the children are given.
inline constexpr int kComboListItemMargin = 2;

// Text sizes (characters, terminator included).
inline constexpr int kComboNameChars = 64;
inline constexpr int kComboItemTextChars = 260;
inline constexpr int kComboImageTextChars = 1024;
inline constexpr int kComboConfigChars = 260;

// The children's names: the combo box's own name followed by these.
inline constexpr const wchar_t* kComboEditSuffix = L"__Edit__";
inline constexpr const wchar_t* kComboButtonSuffix = L"__Button__";
inline constexpr const wchar_t* kComboCreateTypeWindowed = L"win";

// Trace lines ("Trace" category).
inline constexpr const wchar_t* kComboSelChangedTrace = L"CComboBoxCore send EI_COMBOBOX_SELCHANGED msg : sel = %d";
inline constexpr const wchar_t* kComboSelectItemTrace = L"CComboBoxCore send EI_COMBOBOX_SELECTITEM msg : sel = %d";
inline constexpr const wchar_t* kComboListLeaveTrace = L"Combobox ListBoxMouseLeave newhoverid=%d";
inline constexpr const wchar_t* kComboSetFocusTrace = L"Combobox SetFocus";
inline constexpr const wchar_t* kComboKillFocusTrace = L"Combobox WM_KILLFOCUS";
inline constexpr const wchar_t* kComboKillFocusOutsideTrace = L"Combobox killfocus not because in listbox!";
inline constexpr const wchar_t* kComboMouseIntoListTrace = L"Combobox mouse into listbox, listbox Set Focus!";

}  // namespace Orvic
