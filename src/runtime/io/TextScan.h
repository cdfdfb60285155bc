// Blank and number scanning, ASCII case folding and bounded copies: the one home of these
// rules for every reader of configured text (ini values, XML attributes, property values,
// behaviour texts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string_view>

namespace Orvic {

// A space or a tab: the blanks that separate fields within one line.
constexpr bool IsSpaceOrTab(wchar_t c) { return c == L' ' || c == L'\t'; }

// White space as the C library's isspace sees it: space, tab, line feed, vertical tab, form
// feed and carriage return.
constexpr bool IsCSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// A signed decimal number as wcstol reads it with a 32-bit long: leading white space and a
// sign are allowed, conversion stops at the first other character, text without digits
// gives 0, values beyond the int32 range stop at its ends.
std::int32_t ParseDecimalInt32(std::wstring_view text);

// Up to count numbers of a list written as "%d,%d,...", each read as ParseDecimalInt32 reads
// it: blanks may lead a number, one comma and nothing else joins two, and reading stops at the
// first field that is not a number. The fields not read keep what values held; the count read.
// With used, also the number of characters the numbers read took (the rest of text follows).
int ScanIntList(std::wstring_view text, std::int32_t* values, int count, std::size_t* used = nullptr);

// A hexadecimal number as wcstoul reads it in base 16 with a 32-bit unsigned long: leading
// white space, a sign and a "0x" prefix are allowed; values beyond 32 bits give 0xFFFFFFFF;
// a minus sign negates the result in unsigned arithmetic.
std::uint32_t ParseHexUInt32(std::wstring_view text);

// Equal when the texts differ only in the case of ASCII letters (other characters compare
// exactly).
template <class Char>
constexpr bool EqualsIgnoreAsciiCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    Char x = a[i];
    Char y = b[i];
    if (x >= Char('A') && x <= Char('Z')) x = static_cast<Char>(x - Char('A') + Char('a'));
    if (y >= Char('A') && y <= Char('Z')) y = static_cast<Char>(y - Char('A') + Char('a'));
    if (x != y) return false;
  }
  return true;
}
inline bool EqualsIgnoreAsciiCase(std::wstring_view a, std::wstring_view b) {
  return EqualsIgnoreAsciiCase<wchar_t>(a, b);
}

// Copies text and its terminator into a buffer of count characters when both fit and answers
// true; writes nothing and answers false otherwise.
inline bool CopyTextIfFits(std::wstring_view text, wchar_t* buffer, std::int64_t count) {
  if (buffer == nullptr || count < 1 || static_cast<std::int64_t>(text.size()) >= count) return false;
  std::wmemcpy(buffer, text.data(), text.size());
  buffer[text.size()] = L'\0';
  return true;
}

}  // namespace Orvic
