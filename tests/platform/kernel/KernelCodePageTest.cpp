// Code-page conversions: UTF-8, UTF-16LE and the legacy code pages through iconv.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Kernel.h"

namespace {

using namespace std::string_literals;

// Checks three layers of text conversion against the same Chinese sample in several encodings.
// WideToCodePage and CodePageToWide are strict: they refuse bad text and leave the output alone.
// MultiByteToWideChar and WideCharToMultiByte follow the Windows calling pattern of measuring,
// converting and reporting through the last error. The UTF helpers mend instead, putting U+FFFD
// where text is broken. The tests rely on a wchar_t that holds a whole code point, so an emoji
// counts as one wide character and surrogates exist only in UTF-16 data.
const std::wstring kChinese = L"中文测试";
const std::string kChineseUtf8 = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95";
const std::string kChineseUtf16Le = "\x2D\x4E\x87\x65\x4B\x6D\xD5\x8B";
const std::string kChineseGbk = "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4";

// Each row is converted to bytes, compared, and the produced bytes are converted back, so both
// directions must agree with the table and with each other.
TEST(KernelCodePage, RoundTripsThroughEveryCodePage) {
  const struct {
    const char* name;
    UINT codePage;
    std::wstring text;
    std::string bytes;
  } cases[] = {
      {"UTF-8 Chinese", plat::CP_UTF8, kChinese, kChineseUtf8},
      {"ANSI code page is UTF-8", plat::CP_ACP, kChinese, kChineseUtf8},
      {"UTF-16LE Chinese", plat::CP_UTF16LE, kChinese, kChineseUtf16Le},
      {"legacy 936 Chinese", plat::CP_GBK, kChinese, kChineseGbk},
      {"legacy 936 mixed with ASCII", plat::CP_GBK, L"a中b",
       "a\xD6\xD0"
       "b"},
      {"UTF-8 beyond the basic plane", plat::CP_UTF8, L"\U0001F600", "\xF0\x9F\x98\x80"},
      {"UTF-16LE surrogate pair", plat::CP_UTF16LE, L"\U0001F600", "\x3D\xD8\x00\xDE"s},
      {"1252 accented letter", 1252, L"caf\u00E9", "caf\xE9"},
      {"950 traditional Chinese", 950, L"中", "\xA4\xA4"},
      {"empty text", plat::CP_GBK, L"", ""},
      {"embedded null kept", plat::CP_UTF8, L"a\0b"s, "a\0b"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    ASSERT_TRUE(plat::WideToCodePage(c.codePage, c.text, bytes));
    EXPECT_EQ(bytes, c.bytes);
    // Starts with old content so that a conversion which appends, or leaves the output alone for
    // empty text, is noticed.
    std::wstring text = L"stale";
    ASSERT_TRUE(plat::CodePageToWide(c.codePage, bytes, text));
    EXPECT_EQ(text, c.text);
  }
}

// A strict conversion is all or nothing: "a\xFF" begins with a good character, yet nothing of it
// may reach the output.
TEST(KernelCodePage, StrictConversionsRefuseWhatDoesNotConvert) {
  const struct {
    const char* name;
    UINT codePage;
    std::string bytes;
  } cases[] = {
      {"broken UTF-8", plat::CP_UTF8, "a\xFF"},
      {"truncated 936 character", plat::CP_GBK, "\xD6"},
      {"odd UTF-16LE byte", plat::CP_UTF16LE, "a\0b"s},
      {"lone UTF-16 surrogate", plat::CP_UTF16LE, "\x00\xD8"s},
      {"unknown code page", 12345, "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring text = L"kept";
    EXPECT_FALSE(plat::CodePageToWide(c.codePage, c.bytes, text));
    EXPECT_EQ(text, L"kept");
  }
  // One string goes through all three refused calls, so the single check at the end covers each of
  // them.
  std::string bytes = "kept";
  EXPECT_FALSE(plat::WideToCodePage(plat::CP_GBK, L"\U0001F600", bytes));  // no such character in 936
  EXPECT_FALSE(plat::WideToCodePage(plat::CP_UTF8, std::wstring(1, static_cast<wchar_t>(0xD800)), bytes));
  EXPECT_FALSE(plat::WideToCodePage(12345, L"abc", bytes));
  EXPECT_EQ(bytes, "kept");
}

// A null output with size 0 asks only for the count. An input length of -1 means null-terminated
// text and counts the terminator, while an explicit length does not: the same four characters need
// 8 bytes in 936 with length 4, and 9 with length -1.
TEST(KernelCodePage, WindowsStyleCallsMeasureThenConvert) {
  const int needed = plat::MultiByteToWideChar(plat::CP_UTF8, 0, kChineseUtf8.c_str(), -1, nullptr, 0);
  EXPECT_EQ(needed, 5);  // four characters and the terminator
  wchar_t wide[8] = {};
  EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_UTF8, 0, kChineseUtf8.c_str(), -1, wide, 8), 5);
  EXPECT_EQ(std::wstring(wide), kChinese);

  EXPECT_EQ(plat::WideCharToMultiByte(plat::CP_GBK, 0, kChinese.c_str(), 4, nullptr, 0, nullptr, nullptr), 8);
  char narrow[16] = {};
  EXPECT_EQ(plat::WideCharToMultiByte(plat::CP_GBK, 0, kChinese.c_str(), -1, narrow, 16, nullptr, nullptr), 9);
  EXPECT_EQ(std::string(narrow), kChineseGbk);
  // Eight bytes are given without the terminator, so four characters come back and the result has
  // to be compared by length.
  EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_GBK, 0, narrow, 8, wide, 8), 4);
  EXPECT_EQ(std::wstring(wide, 4), kChinese);
}

TEST(KernelCodePage, WindowsStyleCallsFailWithTheirReason) {
  // Two elements on purpose: enough for the short inputs, too few for the three characters of
  // "abc" in the row that expects ERROR_INSUFFICIENT_BUFFER.
  wchar_t wide[2];
  char narrow[2];
  // A low surrogate with no high one before it, which UTF-8 cannot represent.
  const wchar_t lone[] = {static_cast<wchar_t>(0xDC00), 0};
  const struct {
    const char* name;
    std::function<int()> call;
    DWORD error;
  } cases[] = {
      {"invalid UTF-8", [&] { return plat::MultiByteToWideChar(plat::CP_UTF8, 0, "a\xC3", 2, wide, 2); },
       plat::ERROR_NO_UNICODE_TRANSLATION},
      {"invalid 936", [&] { return plat::MultiByteToWideChar(plat::CP_GBK, 0, "\xD6", 1, wide, 2); },
       plat::ERROR_NO_UNICODE_TRANSLATION},
      {"lone surrogate to UTF-8",
       [&] { return plat::WideCharToMultiByte(plat::CP_UTF8, 0, lone, 1, narrow, 2, nullptr, nullptr); },
       plat::ERROR_NO_UNICODE_TRANSLATION},
      {"output too small", [&] { return plat::MultiByteToWideChar(plat::CP_UTF8, 0, "abc", 3, wide, 2); },
       plat::ERROR_INSUFFICIENT_BUFFER},
      {"zero input length", [&] { return plat::MultiByteToWideChar(plat::CP_UTF8, 0, "abc", 0, wide, 2); },
       plat::ERROR_INVALID_PARAMETER},
      {"null input", [&] { return plat::MultiByteToWideChar(plat::CP_UTF8, 0, nullptr, 3, wide, 2); },
       plat::ERROR_INVALID_PARAMETER},
      {"null output with a size", [&] { return plat::MultiByteToWideChar(plat::CP_UTF8, 0, "a", 1, nullptr, 2); },
       plat::ERROR_INVALID_PARAMETER},
      {"unknown code page", [&] { return plat::MultiByteToWideChar(12345, 0, "a", 1, wide, 2); },
       plat::ERROR_INVALID_PARAMETER},
      {"UTF-16 is not a multibyte code page",
       [&] { return plat::MultiByteToWideChar(plat::CP_UTF16LE, 0, "ab", 2, wide, 2); }, plat::ERROR_INVALID_PARAMETER},
      {"default character with UTF-8",
       [&] { return plat::WideCharToMultiByte(plat::CP_UTF8, 0, L"a", 1, narrow, 2, "?", nullptr); },
       plat::ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, so an error left by the previous one cannot pass for this one's.
    plat::SetLastError(0);
    // Zero is the failure result here, and only the last error tells the reasons apart.
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(plat::GetLastError(), c.error);
  }
}

TEST(KernelCodePage, LegacyTargetReplacesWhatItCannotHold) {
  char narrow[16] = {};
  BOOL usedDefault = FALSE;
  // Three wide characters go in and four bytes come out: one for 'a', one '?' for the emoji and
  // two for the Chinese character.
  const int written =
      plat::WideCharToMultiByte(plat::CP_GBK, 0, L"a\U0001F600中", 3, narrow, 16, nullptr, &usedDefault);
  EXPECT_EQ(std::string(narrow, static_cast<std::size_t>(written)), "a?\xD6\xD0");
  EXPECT_TRUE(usedDefault);
  // The caller's own default character takes the place of '?'.
  EXPECT_EQ(plat::WideCharToMultiByte(1252, 0, L"\u4E2D", 1, narrow, 16, "#", &usedDefault), 1);
  EXPECT_EQ(narrow[0], '#');
  // The flag is still TRUE from before, so this shows that a call without replacements writes
  // FALSE rather than leaving it alone.
  EXPECT_EQ(plat::WideCharToMultiByte(1252, 0, L"e", 1, narrow, 16, "#", &usedDefault), 1);
  EXPECT_FALSE(usedDefault);
}

// The number of U+FFFD marks matters. A cut-off but so far valid sequence such as E4 B8 becomes
// one mark, while bytes that can never start or continue a valid sequence get one each: C0 AF
// gives two and ED A0 80 gives three.
TEST(KernelCodePage, MendingHelpersReplaceBrokenText) {
  const struct {
    const char* name;
    std::string bytes;
    std::wstring expected;
  } cases[] = {
      {"valid text", kChineseUtf8, kChinese},
      {"stray byte",
       "a\xFF"
       "b",
       L"a\uFFFDb"},
      {"truncated sequence at the end", "a\xE4\xB8", L"a\uFFFD"},
      {"overlong encoding", "\xC0\xAF", L"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"broken sequence then text",
       "\xE4"
       "a",
       L"\uFFFDa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::Utf8ToWide(c.bytes), c.expected);
    // No row holds a genuine U+FFFD in its input, so a mark in the expected text means the bytes
    // were invalid.
    EXPECT_EQ(plat::IsValidUtf8(c.bytes), c.expected.find(L'\uFFFD') == std::wstring::npos);
  }
  // A surrogate and a value just past U+10FFFF; neither is a character, and each becomes one
  // U+FFFD, which is EF BF BD in UTF-8.
  const std::wstring invalid = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)};
  EXPECT_EQ(plat::WideToUtf8(invalid), "a\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(plat::WideToUtf16(invalid), u"a\uFFFD\uFFFD");
}

// Forty "a" units, longer than any vector step, then the given bytes.
std::string LongUtf16Le(const std::string& tail) {
  std::string bytes;
  // The s suffix keeps the zero high byte; a plain literal would end at it and add one byte
  // instead of two.
  for (int i = 0; i < 40; ++i) bytes += "a\0"s;
  return bytes + tail;
}

// The low byte comes first, so D8 00 is the unit 0x00D8, a plain letter, and only D800 to DFFF
// count as surrogates. The long rows place the special unit after 80 plain bytes, where a
// conversion that works in blocks has to change over correctly.
TEST(KernelCodePage, Utf16LeJoinsPairsAndMendsLoneSurrogates) {
  const struct {
    const char* name;
    std::string bytes;
    std::wstring expected;
  } cases[] = {
      {"pair joined", "\x3D\xD8\x00\xDE"s, L"\U0001F600"},
      {"lone high surrogate",
       "\x3D\xD8"
       "a\0"s,
       L"\uFFFDa"},
      {"lone low surrogate", "\x00\xDE"s, L"\uFFFD"},
      {"high surrogate at the end", "a\0\x3D\xD8"s, L"a\uFFFD"},
      {"odd trailing byte dropped", "a\0b"s, L"a"},
      {"Chinese", kChineseUtf16Le, kChinese},
      {"low bytes that look like surrogates", "\xD8\x00\xDC\x00"s, L"\u00D8\u00DC"},
      {"the neighbours of the surrogate range", "\xFF\xD7\x00\xE0"s, L"\uD7FF\uE000"},
      {"long text", LongUtf16Le(""), std::wstring(40, L'a')},
      {"long text with a pair at its end", LongUtf16Le("\x3D\xD8\x00\xDE"s), std::wstring(40, L'a') + L"\U0001F600"},
      {"long text with a lone surrogate at its end", LongUtf16Le("\x00\xDE"s), std::wstring(40, L'a') + L"\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::Utf16LeToWide(c.bytes.data(), c.bytes.size()), c.expected);
  }
  // Null data gives empty text even when the size is not zero.
  EXPECT_EQ(plat::Utf16LeToWide(nullptr, 4), L"");
  EXPECT_EQ(plat::WideToUtf16LeBytes(kChinese), kChineseUtf16Le);
}

TEST(KernelCodePage, LegacyCodePageIsASetting) {
  EXPECT_EQ(plat::GetLegacyCodePage(), plat::CP_GBK);
  plat::SetLegacyCodePage(950);
  EXPECT_EQ(plat::GetLegacyCodePage(), 950u);
  // The setting is process-wide, so it is put back for the tests that follow.
  plat::SetLegacyCodePage(plat::CP_GBK);
}

}  // namespace
