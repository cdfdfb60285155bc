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

// Characters a shaper with kerning and ligatures off draws as their own glyph at its own
// advance whatever stands around them: letters, digits, punctuation and symbols of the Latin,
// Greek and Cyrillic scripts and of the CJK and Hangul blocks, without combining marks, format
// characters or the characters of scripts whose forms depend on their neighbours. A run of
// them is laid out from their glyphs alone, exactly as shaping lays it out.
inline bool IsContextFreeCharacter(wchar_t character) {
  const auto c = static_cast<unsigned long>(character);
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x2FF && c != 0xAD) || (c >= 0x370 && c <= 0x3FF) ||
         (c >= 0x400 && c <= 0x482) || (c >= 0x48A && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1FFF) ||
         (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20CF) ||
         (c >= 0x2100 && c <= 0x214F) || (c >= 0x2190 && c <= 0x23FF) || (c >= 0x2460 && c <= 0x27BF) ||
         (c >= 0x3000 && c <= 0x3029) || (c >= 0x3030 && c <= 0x303F) || (c >= 0x3041 && c <= 0x3096) ||
         (c >= 0x309B && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xFF01 && c <= 0xFF60);
}

}  // namespace Orvic::Host
