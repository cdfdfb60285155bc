// The property keys, event and child names of the soft keyboard.
#pragma once

#include <cstdint>

#include "orvic/ISoftKeyboard.h"

namespace Orvic {

// Its own properties (colours, DWORD in the bag).
inline constexpr std::uint32_t kPropKeyTextColorNormal = 0x301A02;  // the character a key types now
inline constexpr std::uint32_t kPropKeyTextColorGray = 0x301A03;    // the other character of a key
inline constexpr std::uint32_t kDefaultKeyTextColorGray = 0xCDCDCD;

// The key event: key 4 holds the event key, the byte key the character; script signature
// "oii" (library object, keyboard id, character) at handler 41.
inline constexpr std::uint32_t kEventKeySoftKey = 0x301A00;
inline constexpr std::uint32_t kSetKeySoftKeyChar = 0x301A01;  // byte
inline constexpr int kHandlerSoftKey = 41;
inline constexpr const wchar_t* kSoftKeySignature = L"oii";

// The children the keyboard binds by name.
inline constexpr const wchar_t* kSoftKeyBackspaceName = L"Backspace";
inline constexpr const wchar_t* kSoftKeyShiftName = L"Shift";
inline constexpr const wchar_t* kSoftKeyCapsLockName = L"CapsLock";
// A child's name is read into this many characters, terminator included.
inline constexpr int kSoftKeyNameChars = 64;
// The character "Backspace" types.
inline constexpr unsigned char kSoftKeyBackspaceChar = 8;

// ShuffleKeys cuts the keys (in ascending id order) into rows of these lengths, over again.
inline constexpr int kSoftKeyRowLengths[] = {11, 10, 13, 13};

}  // namespace Orvic
