// Number scanning shared by every reader of configured text.
#include "runtime/io/TextScan.h"

#include <climits>
#include <cstdint>

namespace Orvic {

namespace {

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

std::int32_t ParseDecimalInt32(std::wstring_view text) {
  // Blanks before the sign are skipped, but blanks after it are not: "- 5" has no digit right
  // behind the sign and gives 0.
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  // 2147483648, the size of INT32_MIN without its sign, so that the most negative number is still
  // read exactly.
  constexpr long long kLimit = static_cast<long long>(INT32_MAX) + 1;
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    // Digits past the limit are walked over but no longer added, so value stays below about 2.2e10
    // and cannot overflow 64 bits, however long the text is.
    if (value <= kLimit) value = value * 10 + (text[i] - L'0');
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

std::uint32_t ParseHexUInt32(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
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
      // Held here so that the next multiplication by 16 stays inside 64 bits.
      value = UINT32_MAX;
    }
  }
  // Tested before the sign is applied: an overflowing number stays 0xFFFFFFFF, where negating it
  // would give 1.
  if (overflow) return UINT32_MAX;
  const auto result = static_cast<std::uint32_t>(value);
  // "-10" gives 0xFFFFFFF0.
  return negative ? 0u - result : result;
}

int ScanIntList(std::wstring_view text, std::int32_t* values, int count, std::size_t* used) {
  if (used != nullptr) *used = 0;
  if (values == nullptr) return 0;
  const std::size_t length = text.size();
  int taken = 0;
  while (taken < count) {
    // A trial view: text moves on only once a number was read, so a comma with no number behind it
    // stays in the rest. "1,2,x" reads two numbers, used is 3 and ",x" is left.
    std::wstring_view rest = text;
    if (taken > 0) {
      if (rest.empty() || rest.front() != L',') break;
      rest.remove_prefix(1);
    }
    std::size_t at = 0;
    while (at < rest.size() && IsCSpace(rest[at])) ++at;
    const std::size_t start = at;
    if (at < rest.size() && (rest[at] == L'-' || rest[at] == L'+')) ++at;
    const std::size_t digits = at;
    while (at < rest.size() && rest[at] >= L'0' && rest[at] <= L'9') ++at;
    // Blanks or a sign alone are no number.
    if (at == digits) break;
    values[taken++] = ParseDecimalInt32(rest.substr(start, at - start));
    rest.remove_prefix(at);
    text = rest;
  }
  if (used != nullptr) *used = length - text.size();
  return taken;
}

}  // namespace Orvic
