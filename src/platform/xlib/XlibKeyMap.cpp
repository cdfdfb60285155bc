/*
 * Translates X key symbols to virtual keys without keeping any state: consecutive runs are shifted
 * by arithmetic, and scattered symbols are looked up in a table.
 */
#include "platform/xlib/XlibKeyMap.h"

namespace plat::detail {
namespace {

// X key symbols are protocol values like the virtual keys; this file keeps them apart from
// the X headers, whose names clash with the window layer's types.
struct KeyPair {
  std::uint32_t keysym;
  UINT virtualKey;
};

// Each symbol appears once, so row order has no effect. Virtual keys may repeat: 0xFF0D and 0xFF8D
// both give VK_RETURN, so the table cannot be inverted.
constexpr KeyPair kKeys[] = {
    {0xFF08, VK_BACK},      {0xFF09, VK_TAB},        {0xFF0D, VK_RETURN},     {0xFF13, VK_PAUSE},
    {0xFF14, VK_SCROLL},    {0xFF1B, VK_ESCAPE},     {0xFF50, VK_HOME},       {0xFF51, VK_LEFT},
    {0xFF52, VK_UP},        {0xFF53, VK_RIGHT},      {0xFF54, VK_DOWN},       {0xFF55, VK_PRIOR},
    {0xFF56, VK_NEXT},      {0xFF57, VK_END},        {0xFF61, VK_SNAPSHOT},   {0xFF63, VK_INSERT},
    {0xFF67, VK_APPS},      {0xFF7F, VK_NUMLOCK},    {0xFF8D, VK_RETURN},     {0xFFAA, VK_MULTIPLY},
    {0xFFAB, VK_ADD},       {0xFFAC, VK_SEPARATOR},  {0xFFAD, VK_SUBTRACT},   {0xFFAE, VK_DECIMAL},
    {0xFFAF, VK_DIVIDE},    {0xFFE1, VK_LSHIFT},     {0xFFE2, VK_RSHIFT},     {0xFFE3, VK_LCONTROL},
    {0xFFE4, VK_RCONTROL},  {0xFFE5, VK_CAPITAL},    {0xFFE9, VK_LMENU},      {0xFFEA, VK_RMENU},
    {0xFFEB, VK_LWIN},      {0xFFEC, VK_RWIN},       {0xFFFF, VK_DELETE},     {0x0020, VK_SPACE},
    {0x003B, VK_OEM_1},     {0x003D, VK_OEM_PLUS},   {0x002C, VK_OEM_COMMA},  {0x002D, VK_OEM_MINUS},
    {0x002E, VK_OEM_PERIOD}, {0x002F, VK_OEM_2},     {0x0060, VK_OEM_3},      {0x005B, VK_OEM_4},
    {0x005C, VK_OEM_5},     {0x005D, VK_OEM_6},      {0x0027, VK_OEM_7},
};

// Both ends of each range are inclusive. A range must match an equally long run of consecutive
// virtual keys, because only the offset carries over.
constexpr std::uint32_t kKeysymDigit0 = 0x30;
constexpr std::uint32_t kKeysymDigit9 = 0x39;
constexpr std::uint32_t kKeysymLowerA = 0x61;
constexpr std::uint32_t kKeysymLowerZ = 0x7A;
constexpr std::uint32_t kKeysymKeypad0 = 0xFFB0;
constexpr std::uint32_t kKeysymKeypad9 = 0xFFB9;
constexpr std::uint32_t kKeysymF1 = 0xFFBE;
constexpr std::uint32_t kKeysymF24 = 0xFFD5;

}  // namespace

UINT VirtualKeyForKeysym(std::uint32_t keysym) {
  if (keysym >= kKeysymDigit0 && keysym <= kKeysymDigit9) return keysym;  // '0'..'9' share their codes
  // Letter virtual keys equal the uppercase codes: 0x63 - 0x61 + 0x41 = 0x43. Uppercase symbols
  // themselves match nothing here and end at 0.
  if (keysym >= kKeysymLowerA && keysym <= kKeysymLowerZ) return keysym - kKeysymLowerA + 'A';
  if (keysym >= kKeysymKeypad0 && keysym <= kKeysymKeypad9) return VK_NUMPAD0 + (keysym - kKeysymKeypad0);
  // For example, 0xFFC9 is 11 past the start and gives VK_F12.
  if (keysym >= kKeysymF1 && keysym <= kKeysymF24) return VK_F1 + (keysym - kKeysymF1);
  // No row lies inside the ranges above; one added there would never be reached.
  for (const KeyPair& pair : kKeys) {
    if (pair.keysym == keysym) return pair.virtualKey;
  }
  return 0;
}

}  // namespace plat::detail
