// The attribute values the second-generation rich text controls (RichEdit2 and the rich text
// box) read from markup the same way, the cleaning both give appended text and the way both
// cut plain text into runs and line breaks.
#pragma once

#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>

#include "runtime/io/TextScan.h"

namespace Orvic {

// A colour attribute: empty keeps the fallback; "0x" or "0X" starts a hexadecimal number,
// anything else is decimal (text without digits reads as 0). In the 0x00BBGGRR order.
inline std::uint32_t ReadMarkupColour(std::wstring_view value, std::uint32_t fallback) {
  if (value.empty()) return fallback;
  if (value.size() >= 2 && value[0] == L'0' && (value[1] == L'x' || value[1] == L'X')) return ParseHexUInt32(value);
  return static_cast<std::uint32_t>(ParseDecimalInt32(value));
}

// An "id": a 64-bit decimal number whose low 32 bits are the id; empty gives -1.
inline int ReadMarkupId(const std::wstring& value) {
  if (value.empty()) return -1;
  const long long wide = std::wcstoll(value.c_str(), nullptr, 10);
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<unsigned long long>(wide) & 0xFFFFFFFFull));
}

// An image's vertical alignment: "mid" 1, "top" 2, any other non-empty text the bottom (0);
// empty keeps the fallback.
inline int ReadMarkupVAlign(const std::wstring& value, int fallback) {
  if (value.empty()) return fallback;
  if (value == L"mid") return 1;
  if (value == L"top") return 2;
  return 0;
}

// A copy without carriage returns (and without line feeds when dropLineFeeds), tabs as spaces.
inline std::wstring CleanMarkupText(const wchar_t* text, bool dropLineFeeds) {
  std::wstring out;
  for (const wchar_t* p = text; *p != L'\0'; ++p) {
    if (*p == L'\r' || (dropLineFeeds && *p == L'\n')) continue;
    out.push_back(*p == L'\t' ? L' ' : *p);
  }
  return out;
}

// Cuts plain text at its line feeds: run(piece) for every non-empty piece between them (a
// std::wstring), lineBreak() for every line feed, in text order.
template <typename Run, typename LineBreak>
void SplitPlainTextLines(const std::wstring& text, Run&& run, LineBreak&& lineBreak) {
  std::size_t begin = 0;
  while (begin <= text.size()) {
    const std::size_t feed = text.find(L'\n', begin);
    const std::size_t end = feed == std::wstring::npos ? text.size() : feed;
    if (end > begin) run(text.substr(begin, end - begin));
    if (feed == std::wstring::npos) break;
    lineBreak();
    begin = feed + 1;
  }
}

}  // namespace Orvic
