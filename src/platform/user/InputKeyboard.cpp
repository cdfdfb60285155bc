// The characters keys type, for TranslateMessage: a US keyboard layout with Shift, Caps Lock
// and the Ctrl control characters. Text beyond this layout arrives as injected characters.
#include "platform/user/InputState.h"

namespace plat::detail {
namespace {

// Indexed by the digit key's code minus '0', so the order must run from 0 to 9: key '2' gives
// index 2, '@'.
constexpr wchar_t kShiftedDigits[] = L")!@#$%^&*(";
constexpr wchar_t kBackspaceDelete = 0x7F;
constexpr wchar_t kCtrlEnter = 0x0A;
constexpr wchar_t kEscape = 0x1B;

struct OemKey {
  UINT virtualKey;
  wchar_t plain;
  wchar_t shifted;
};

constexpr OemKey kOemKeys[] = {
    {VK_OEM_1, L';', L':'},     {VK_OEM_PLUS, L'=', L'+'},   {VK_OEM_COMMA, L',', L'<'},
    {VK_OEM_MINUS, L'-', L'_'}, {VK_OEM_PERIOD, L'.', L'>'}, {VK_OEM_2, L'/', L'?'},
    {VK_OEM_3, L'`', L'~'},     {VK_OEM_4, L'[', L'{'},      {VK_OEM_5, L'\\', L'|'},
    {VK_OEM_6, L']', L'}'},     {VK_OEM_7, L'\'', L'"'},
};

struct NumpadKey {
  UINT virtualKey;
  wchar_t character;
};

constexpr NumpadKey kNumpadOperators[] = {
    {VK_MULTIPLY, L'*'}, {VK_ADD, L'+'}, {VK_SUBTRACT, L'-'}, {VK_DECIMAL, L'.'}, {VK_DIVIDE, L'/'},
};

// Letters become 1 to 26 by their place in the alphabet, so 'C' gives 3, whatever Shift or Caps
// Lock say. A 0 means the key types nothing, and TranslateMessage then queues no character.
wchar_t ControlCharacter(UINT virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<wchar_t>(virtualKey - 'A' + 1);
  if (virtualKey == VK_RETURN) return kCtrlEnter;
  if (virtualKey == VK_BACK) return kBackspaceDelete;
  if (virtualKey == VK_SPACE) return L' ';
  return 0;
}

}  // namespace

wchar_t CharacterForKey(UINT virtualKey) {
  virtualKey &= 0xFF;
  const bool shift = IsKeyHeld(VK_SHIFT);
  const bool ctrl = IsKeyHeld(VK_CONTROL);
  const bool alt = IsKeyHeld(VK_MENU);
  const bool capsLock = (Input().keys[VK_CAPITAL] & kKeyToggledBit) != 0;
  // Must come before the letter branch, or Ctrl+C would type 'c' instead of 3. With Alt held as
  // well, the key falls through to the ordinary layout.
  if (ctrl && !alt) return ControlCharacter(virtualKey);
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    // Shift and Caps Lock cancel each other out: both on gives a small letter. Caps Lock affects
    // letters only; the digits and punctuation below look at Shift alone.
    const bool upper = shift != capsLock;
    return static_cast<wchar_t>(upper ? virtualKey : virtualKey - 'A' + 'a');
  }
  if (virtualKey >= '0' && virtualKey <= '9') {
    return shift ? kShiftedDigits[virtualKey - '0'] : static_cast<wchar_t>(virtualKey);
  }
  if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) return static_cast<wchar_t>(L'0' + (virtualKey - VK_NUMPAD0));
  for (const NumpadKey& key : kNumpadOperators) {
    if (key.virtualKey == virtualKey) return key.character;
  }
  for (const OemKey& key : kOemKeys) {
    if (key.virtualKey == virtualKey) return shift ? key.shifted : key.plain;
  }
  // Shift makes no difference to these keys. Enter types a carriage return here, but a line feed
  // through the Ctrl branch.
  switch (virtualKey) {
    case VK_SPACE: return L' ';
    case VK_RETURN: return L'\r';
    case VK_BACK: return L'\b';
    case VK_TAB: return L'\t';
    case VK_ESCAPE: return kEscape;
    default: return 0;
  }
}

}  // namespace plat::detail
