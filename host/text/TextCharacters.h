// Character classes the font objects and the text drawers agree on.
#pragma once

namespace Orvic::Host {

// Characters that draw nothing and advance by 0: control characters, surrogate code points
// (never valid on their own in UTF-32 text) and values beyond Unicode.
inline bool IsZeroWidthCharacter(wchar_t character) {
  const auto c = static_cast<unsigned long>(character);
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

// The East Asian wide and fullwidth ranges: characters a terminal gives two cells.
inline bool IsWideCharacter(wchar_t character) {
  const auto c = static_cast<unsigned long>(character);
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE10 && c <= 0xFE19) || (c >= 0xFE30 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F900 && c <= 0x1F9FF) ||
         (c >= 0x20000 && c <= 0x2FFFD) || (c >= 0x30000 && c <= 0x3FFFD);
}

}  // namespace Orvic::Host
