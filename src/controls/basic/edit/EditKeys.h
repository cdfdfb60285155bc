// The property keys, events and limits of the edit control that no lower layer names.
#pragma once

#include <cstdint>

#include "orvic/IEdit.h"
#include "orvic/IScrollContent.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

// The edit's own properties (Number, Password, MaxCharaters, the selection colours, EditMargin
// and MaxLineCount are the text element's keys).
inline constexpr std::uint32_t kPropRightMenu = 0x100607;        // string, at most 63 characters
inline constexpr std::uint32_t kPropUseDefaultMenu = 0x100608;   // bool
inline constexpr std::uint32_t kPropReadOnly = 0x100609;         // bool
inline constexpr std::uint32_t kPropSelectAllWhenLBD = 0x10060B; // bool
inline constexpr std::uint32_t kPropCaretWidth = 0x10060D;       // int, pixels
inline constexpr std::uint32_t kPropCaretBlinkTime = 0x10060E;   // int, milliseconds

// "OnEditTextChange" ("oi").
inline constexpr std::uint32_t kEventKeyEditTextChange = 0x300900;
inline constexpr int kHandlerEditTextChange = 42;

// A "RightMenu" name must be shorter than this.
inline constexpr int kEditMenuNameChars = 64;
// SetText keeps texts shorter than this in its caption buffer.
inline constexpr int kEditCaptionBufferChars = 1024;
// The caret's defaults.
inline constexpr int kEditCaretBlinkTime = 500;
inline constexpr int kEditCaretWidth = 1;
// The standard "Edit" cursor.
inline constexpr int kEditCursorId = 1;
// How far the caret stays from the right margin when it would touch it.
inline constexpr int kEditCaretRightGap = 2;

// The Ctrl shortcuts, by key code (the capital and the small letter's code both count).
inline constexpr unsigned kEditKeySelectAll = 'A';
inline constexpr unsigned kEditKeyCopy = 'C';
inline constexpr unsigned kEditKeyPaste = 'V';
inline constexpr unsigned kEditKeyCut = 'X';
inline constexpr unsigned kEditKeyUndo = 'Z';

// The context menu's default items, in this order; the item event's index picks the operation.
inline constexpr const wchar_t* kEditMenuItemTexts[] = {L"Copy", L"Plast", L"Cut"};
inline constexpr int kEditMenuCopy = 0;
inline constexpr int kEditMenuPaste = 1;
inline constexpr int kEditMenuCut = 2;

}  // namespace Orvic
