// Text conversions. Inside, text is wide (UTF-32 here); files and records hold UTF-8,
// UTF-16LE or a legacy code page. The strict paths refuse what does not convert; the
// std::string helpers mend it with U+FFFD so that a damaged name still shows.
#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>

#include "platform/kernel/KernelDetail.h"
#include "platform/kernel/Utf8Encoder.h"

namespace plat {
namespace {

// UTF-8 and UTF-16LE are decoded and encoded by hand here; other code pages go through iconv with
// UTF-8 as the middle step, so such a text takes two passes each way. The inner routines clear
// their output first and may leave a partial text in it on failure, which is why the strict public
// calls convert into a local string and hand it over only on success. The calls with Windows
// signatures report errors through detail::FailWith, the CodePage pair through a bool. The legacy
// code page setting is the only shared state, and no conversion reads it.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char kDefaultReplacementByte = '?';

// Relaxed access is enough: the number stands alone and publishes no other data.
std::atomic<UINT> g_legacyCodePage{CP_GBK};

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsScalarValue(char32_t c) { return c <= kMaxCodePoint && !IsSurrogate(c); }
// The unsigned step matters for a negative wchar_t: -1 becomes 0xFFFFFFFF, which IsScalarValue
// then refuses as too large.
char32_t AsCodePoint(wchar_t c) { return static_cast<char32_t>(static_cast<std::uint32_t>(c)); }

// The defaults describe one invalid byte. Length is never 0, so loops that add it to their
// position always advance.
struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 1;  // bytes used, or the bytes of the invalid part
  bool valid = false;
};

// One UTF-8 sequence at pos. An invalid sequence reports its longest valid-looking prefix
// (at least one byte), so that each broken sequence turns into one replacement character.
Decoded DecodeUtf8At(std::string_view text, std::size_t pos) {
  // Plain char may be signed; without the cast bytes from 0x80 up could be negative and miss every
  // range test below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t need = 0;
  // The range allowed for the next byte. Some lead bytes narrow it for the second byte only.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t value = 0;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    value = lead & 0x0F;
    // A smaller second byte would be an overlong form of a value below 0x800.
    if (lead == 0xE0) low = 0xA0;
    // ED A0 80 would decode to 0xD800, so capping the second byte at 0x9F keeps surrogates out.
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    value = lead & 0x07;
    // From F0 90 the value is at least 0x10000; below, F4 8F BF BF is exactly 0x10FFFF, the last
    // code point.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // A stray continuation byte, 0xC0, 0xC1 or anything from 0xF5 up counts as one invalid byte.
    return {};
  }
  for (std::size_t i = 1; i <= need; ++i) {
    if (pos + i >= text.size()) return {0, i, false};
    const unsigned char next = byte(pos + i);
    // The offending byte is not counted, so it is decoded afresh: E4 41 gives one invalid byte,
    // then the letter A.
    if (next < low || next > high) return {0, i, false};
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    value = (value << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {value, need + 1, true};
}

using detail::AppendUtf8;

// Strict or mending decoding of UTF-8; false (strict only) at the first broken sequence.
bool DecodeUtf8(std::string_view text, std::wstring& out, bool strict) {
  out.clear();
  // A sequence yields one wide character from at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeUtf8At(text, pos);
    if (!d.valid && strict) return false;
    out.push_back(static_cast<wchar_t>(d.valid ? d.codePoint : kReplacement));
    pos += d.length;
  }
  return true;
}

// Hands append every code point of the text, a character that is no scalar value replaced
// (or, when strict, ending the walk with false); out is cleared first.
template <class Text, class Append>
bool EncodeCodePoints(std::wstring_view text, Text& out, bool strict, Append append) {
  out.clear();
  // A lower bound only: a character gives at least one unit, but up to four bytes in UTF-8 or two
  // units in UTF-16.
  out.reserve(text.size());
  for (const wchar_t w : text) {
    char32_t c = AsCodePoint(w);
    if (!IsScalarValue(c)) {
      if (strict) return false;
      c = kReplacement;
    }
    append(c);
  }
  return true;
}

bool EncodeUtf8(std::wstring_view text, std::string& out, bool strict) {
  return EncodeCodePoints(text, out, strict, [&](char32_t c) { AppendUtf8(out, c); });
}

// Little-endian 16-bit units to wide characters, none of them a surrogate.
void WidenUnits(const unsigned char* __restrict from, std::size_t units, wchar_t* __restrict to) {
  for (std::size_t i = 0; i < units; ++i) to[i] = static_cast<wchar_t>(from[2 * i] | (from[2 * i + 1] << 8));
}

bool DecodeUtf16Le(const void* bytes, std::size_t byteCount, std::wstring& out, bool strict) {
  out.clear();
  // An empty string_view may carry a null pointer, so null with no bytes is a valid empty text,
  // even when strict.
  if (bytes == nullptr) return byteCount == 0;
  if (strict && byteCount % 2 != 0) return false;
  // Units are put together from single bytes, so the input needs no alignment and the host's byte
  // order does not matter.
  const auto* p = static_cast<const unsigned char*>(bytes);
  // When mending, an odd last byte is dropped.
  const std::size_t units = byteCount / 2;
  const auto unit = [&](std::size_t i) { return static_cast<char32_t>(p[2 * i] | (p[2 * i + 1] << 8)); };
  // Layout files decode many texts: written in place, and a text without surrogates (nearly
  // all) is one check over every unit and one widening copy, both plain loops the compiler
  // turns into vector code.
  out.resize(units);
  wchar_t* to = out.data();
  unsigned surrogates = 0;
  // High bytes 0xD8 to 0xDF, and no others, give 0xD8 under this mask: exactly the surrogates.
  for (std::size_t i = 0; i < units; ++i) surrogates += (p[2 * i + 1] & 0xF8) == 0xD8 ? 1u : 0u;
  if (surrogates == 0) {
    WidenUnits(p, units, to);
    return true;
  }
  // Each step writes one character and uses one or two units, so written never passes the size set
  // above.
  std::size_t written = 0;
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t u = unit(i);
    if (!IsSurrogate(u)) {
      to[written++] = static_cast<wchar_t>(u);
    } else if (IsHighSurrogate(u) && i + 1 < units && IsLowSurrogate(unit(i + 1))) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      to[written++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else {
      if (strict) {
        // The string was already sized to the unit count, so it is emptied rather than left with
        // unfinished characters.
        out.clear();
        return false;
      }
      // Only the lone half is replaced; the unit after it is decoded on its own.
      to[written++] = static_cast<wchar_t>(kReplacement);
    }
  }
  out.resize(written);
  return true;
}

bool EncodeUtf16(std::wstring_view text, std::u16string& out, bool strict) {
  return EncodeCodePoints(text, out, strict, [&](char32_t c) {
    if (c >= 0x10000) {
      // What remains fits in 20 bits, ten for each half: 0x1F600 leaves 0xF600, which splits into
      // D83D and DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  });
}

std::string Utf16ToLeBytes(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t u : units) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

// CP_ACP means UTF-8 here, not the page kept in g_legacyCodePage.
bool IsUtf8CodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_UTF8; }

// The iconv name of a Windows code page number.
std::string IconvName(UINT codePage) {
  switch (codePage) {
    case 936:
      return "GBK";
    case 950:
      return "BIG5";
    case 1252:
      return "CP1252";
    case 932:
      return "SHIFT_JIS";
    case 949:
      return "CP949";
    case CP_UTF8:
      return "UTF-8";
    default:
      // An unlisted number is left to iconv, 1251 as CP1251 for instance; a name it does not know
      // ends as Unsupported.
      return "CP" + std::to_string(codePage);
  }
}

enum class IconvResult { Ok, Unsupported, Invalid };

// Converts between UTF-8 and a code page. Characters the target cannot hold fail the
// conversion, or, when replacement is given, become that byte (usedReplacement is then set).
IconvResult ConvertWithIconv(const std::string& from, const std::string& to, std::string_view in, std::string& out,
                             const char* replacement, bool* usedReplacement) {
  // Opened for each call, so threads share no conversion state.
  iconv_t cd = ::iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return IconvResult::Unsupported;
  out.clear();
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  IconvResult result = IconvResult::Ok;
  char chunk[1024];
  while (true) {
    char* outPtr = chunk;
    std::size_t outLeft = sizeof chunk;
    // A null input flushes the shift state of stateful encodings once all text is through.
    const std::size_t r =
        inLeft > 0 ? ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) : ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    // Done before the result is looked at: a call that fails may already have converted part of
    // the input, and inPtr has moved past that part.
    out.append(chunk, static_cast<std::size_t>(outPtr - chunk));
    if (r != static_cast<std::size_t>(-1)) {
      if (inLeft == 0 && outPtr == chunk) break;
      continue;
    }
    // The chunk is full, not the text wrong: the next round goes on from inPtr with an empty
    // chunk.
    if (errno == E2BIG) continue;
    if (errno == EILSEQ && replacement != nullptr && inLeft > 0) {
      // The input is UTF-8 that we produced, so the unconvertible character's length is known.
      const std::size_t skip = std::min(inLeft, DecodeUtf8At(std::string_view(inPtr, inLeft), 0).length);
      inPtr += skip;
      inLeft -= skip;
      out.push_back(*replacement);
      if (usedReplacement != nullptr) *usedReplacement = true;
      continue;
    }
    // Reached by a character with no replacement given, and by input that ends inside a character.
    result = IconvResult::Invalid;
    break;
  }
  ::iconv_close(cd);
  return result;
}

enum class ConvertResult { Ok, Unsupported, Invalid };

ConvertResult MultiByteToWide(UINT codePage, std::string_view text, std::wstring& out) {
  if (IsUtf8CodePage(codePage)) return DecodeUtf8(text, out, true) ? ConvertResult::Ok : ConvertResult::Invalid;
  std::string utf8;
  switch (ConvertWithIconv(IconvName(codePage), "UTF-8", text, utf8, nullptr, nullptr)) {
    case IconvResult::Unsupported:
      return ConvertResult::Unsupported;
    case IconvResult::Invalid:
      return ConvertResult::Invalid;
    case IconvResult::Ok:
      break;
  }
  return DecodeUtf8(utf8, out, true) ? ConvertResult::Ok : ConvertResult::Invalid;
}

// The common end of both Windows-style calls. An outSize of 0 asks for the length and leaves out
// untouched; a buffer too small gets nothing, not a cut text.
int ReportLength(std::size_t length, int outSize, const auto* source, auto* out) {
  if (length > static_cast<std::size_t>(INT_MAX)) return detail::FailWith(ERROR_INVALID_PARAMETER);
  if (outSize == 0) return static_cast<int>(length);
  if (length > static_cast<std::size_t>(outSize)) return detail::FailWith(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(out, source, length * sizeof(*out));
  return static_cast<int>(length);
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, const char* in, int inLength, wchar_t* out, int outSize) {
  if (in == nullptr || inLength == 0 || inLength < -1 || outSize < 0 || (outSize > 0 && out == nullptr) ||
      codePage == CP_UTF16LE) {
    return detail::FailWith(ERROR_INVALID_PARAMETER);
  }
  // With -1 the ending zero is converted and counted too, so "abc" reports 4; an explicit length
  // adds no zero.
  const std::size_t length = inLength == -1 ? std::strlen(in) + 1 : static_cast<std::size_t>(inLength);
  std::wstring wide;
  switch (MultiByteToWide(codePage, std::string_view(in, length), wide)) {
    case ConvertResult::Unsupported:
      return detail::FailWith(ERROR_INVALID_PARAMETER);
    case ConvertResult::Invalid:
      return detail::FailWith(ERROR_NO_UNICODE_TRANSLATION);
    case ConvertResult::Ok:
      break;
  }
  return ReportLength(wide.size(), outSize, wide.data(), out);
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, const wchar_t* in, int inLength, char* out, int outSize,
                        const char* defaultChar, BOOL* usedDefault) {
  if (in == nullptr || inLength == 0 || inLength < -1 || outSize < 0 || (outSize > 0 && out == nullptr) ||
      codePage == CP_UTF16LE || (codePage == CP_UTF8 && (defaultChar != nullptr || usedDefault != nullptr))) {
    return detail::FailWith(ERROR_INVALID_PARAMETER);
  }
  // Cleared only after the argument check, so a call refused there leaves the caller's flag as it
  // was.
  if (usedDefault != nullptr) *usedDefault = FALSE;
  const std::size_t length = inLength == -1 ? std::wcslen(in) + 1 : static_cast<std::size_t>(inLength);
  std::string utf8;
  // A surrogate or out-of-range character in the input fails the call; the default character
  // stands in only for what the target page lacks.
  if (!EncodeUtf8(std::wstring_view(in, length), utf8, true)) return detail::FailWith(ERROR_NO_UNICODE_TRANSLATION);
  std::string bytes;
  if (IsUtf8CodePage(codePage)) {
    bytes.swap(utf8);
  } else {
    // Only the first byte of defaultChar is used.
    const char replacement = defaultChar != nullptr ? *defaultChar : kDefaultReplacementByte;
    bool replaced = false;
    switch (ConvertWithIconv("UTF-8", IconvName(codePage), utf8, bytes, &replacement, &replaced)) {
      case IconvResult::Unsupported:
        return detail::FailWith(ERROR_INVALID_PARAMETER);
      case IconvResult::Invalid:
        return detail::FailWith(ERROR_NO_UNICODE_TRANSLATION);
      case IconvResult::Ok:
        break;
    }
    // Also set when only the length is asked for, since the whole text is converted either way.
    if (usedDefault != nullptr && replaced) *usedDefault = TRUE;
  }
  return ReportLength(bytes.size(), outSize, bytes.data(), out);
}

std::wstring Utf8ToWide(std::string_view text) {
  std::wstring out;
  // The result can be ignored: mending never returns false.
  DecodeUtf8(text, out, false);
  return out;
}

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  EncodeUtf8(text, out, false);
  return out;
}

std::wstring Utf16LeToWide(const void* bytes, std::size_t byteCount) {
  std::wstring out;
  // A null pointer gives an empty text, whatever the count.
  DecodeUtf16Le(bytes, byteCount, out, false);
  return out;
}

// Decodes straight into the caller's string, so one string can serve many calls. The bytes must
// not lie inside that string, which is cleared and resized before they are read.
void Utf16LeToWide(const void* bytes, std::size_t byteCount, std::wstring& out) {
  DecodeUtf16Le(bytes, byteCount, out, false);
}

std::u16string WideToUtf16(std::wstring_view text) {
  std::u16string out;
  EncodeUtf16(text, out, false);
  return out;
}

std::string WideToUtf16LeBytes(std::wstring_view text) { return Utf16ToLeBytes(WideToUtf16(text)); }

bool CodePageToWide(UINT codePage, std::string_view text, std::wstring& out) {
  std::wstring wide;
  const bool ok = codePage == CP_UTF16LE ? DecodeUtf16Le(text.data(), text.size(), wide, true)
                                         : MultiByteToWide(codePage, text, wide) == ConvertResult::Ok;
  // On failure the caller's string keeps its old text.
  if (ok) out.swap(wide);
  return ok;
}

bool WideToCodePage(UINT codePage, std::wstring_view text, std::string& out) {
  std::string bytes;
  bool ok = false;
  if (codePage == CP_UTF16LE) {
    std::u16string units;
    ok = EncodeUtf16(text, units, true);
    if (ok) bytes = Utf16ToLeBytes(units);
  } else {
    std::string utf8;
    ok = EncodeUtf8(text, utf8, true);
    if (ok && IsUtf8CodePage(codePage)) {
      bytes.swap(utf8);
    } else if (ok) {
      // No replacement is passed, so one character the page cannot hold fails the whole text,
      // unlike in WideCharToMultiByte.
      ok = ConvertWithIconv("UTF-8", IconvName(codePage), utf8, bytes, nullptr, nullptr) == IconvResult::Ok;
    }
  }
  if (ok) out.swap(bytes);
  return ok;
}

// Uses the same decoder as the strict path, so it accepts exactly what that path converts, the
// empty text included, without building a string.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeUtf8At(text, pos);
    if (!d.valid) return false;
    pos += d.length;
  }
  return true;
}

// FALSE for every byte, whatever legacy page is set.
BOOL IsDBCSLeadByte(BYTE) { return FALSE; }

UINT GetLegacyCodePage() { return g_legacyCodePage.load(std::memory_order_relaxed); }

void SetLegacyCodePage(UINT codePage) { g_legacyCodePage.store(codePage, std::memory_order_relaxed); }

}  // namespace plat
