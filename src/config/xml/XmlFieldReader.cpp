#include "config/xml/XmlFieldReader.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Orvic {

namespace {

// Fills a buffer that is not yet written: the document leaves a value that does not fit
// untouched, while a value it does write ends in a terminator inside the buffer. Only the
// terminator tells the two apart: a value may itself begin with any other character.
constexpr wchar_t kUnwritten = L'\x1';
// The doubling that finds a long value's length stops short of overflowing the count.
constexpr int kLargestProbe = INT_MAX / 2;

bool IsWhiteSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Reads the attribute into a buffer of chars characters. 1 read, 0 missing, -1 too long.
int TryRead(IXmlDocument& document, const wchar_t* name, std::vector<wchar_t>& buffer, int chars) {
  buffer.assign(static_cast<std::size_t>(chars), kUnwritten);
  if (!document.GetAttribute(name, buffer.data(), chars)) return 0;
  return std::find(buffer.begin(), buffer.end(), L'\0') == buffer.end() ? -1 : 1;
}

}  // namespace

bool ReadAttributeField(IXmlDocument& document, const wchar_t* name, int chars, std::wstring& out) {
  out.clear();
  if (name == nullptr || chars < 1) return false;
  std::vector<wchar_t> buffer;
  int probe = chars;
  int state = TryRead(document, name, buffer, probe);
  // The document hands out whole values only: read the long value whole, then cut it.
  while (state < 0 && probe < kLargestProbe) {
    probe = probe > kLargestProbe / 2 ? kLargestProbe : probe * 2;
    state = TryRead(document, name, buffer, probe);
  }
  if (state == 0) return false;
  if (state > 0) {
    std::wstring_view value(buffer.data());
    out.assign(value.substr(0, static_cast<std::size_t>(chars - 1)));
  }
  return true;
}

std::int32_t ParseDecimalInt32(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  constexpr long long kLimit = static_cast<long long>(INT32_MAX) + 1;
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    if (value <= kLimit) value = value * 10 + (text[i] - L'0');
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

std::uint32_t ParseHexUInt32(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  // "0x" counts as a prefix only before a digit; otherwise the number is the "0".
  if (i + 2 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X') &&
      HexDigit(text[i + 2]) >= 0) {
    i += 2;
  }
  std::uint64_t value = 0;
  bool overflow = false;
  for (int digit = 0; i < text.size() && (digit = HexDigit(text[i])) >= 0; ++i) {
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > UINT32_MAX) {
      overflow = true;
      value = UINT32_MAX;
    }
  }
  if (overflow) return UINT32_MAX;
  const auto result = static_cast<std::uint32_t>(value);
  return negative ? 0u - result : result;
}

}  // namespace Orvic
