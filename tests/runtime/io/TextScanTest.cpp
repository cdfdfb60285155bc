// The one home of blank and number scanning and ASCII case folding: the decimal and
// hexadecimal conversions of a 32-bit C library, and the two blank sets.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/io/TextScan.h"

namespace {

TEST(TextScan, BlankSetsAndAsciiCaseFolding) {
  struct Case {
    wchar_t c;
    bool spaceOrTab;
    bool cSpace;
  };
  const Case cases[] = {
      {L' ', true, true},   {L'\t', true, true},  {L'\n', false, true}, {L'\v', false, true},
      {L'\f', false, true}, {L'\r', false, true}, {L'x', false, false}, {L'\0', false, false},
      {0x3000, false, false},  // an ideographic space is text, not a separator
  };
  for (const Case& c : cases) {
    // The character's code is printed on failure, as most of these characters would be invisible
    // in the message.
    EXPECT_EQ(Orvic::IsSpaceOrTab(c.c), c.spaceOrTab) << static_cast<int>(c.c);
    EXPECT_EQ(Orvic::IsCSpace(c.c), c.cSpace) << static_cast<int>(c.c);
  }
  EXPECT_TRUE(Orvic::EqualsIgnoreAsciiCase(L"Config.XMLZ", L"config.xmlz"));
  // A common beginning is not enough; the lengths must agree as well.
  EXPECT_FALSE(Orvic::EqualsIgnoreAsciiCase(L"config", L"configs"));
  EXPECT_FALSE(Orvic::EqualsIgnoreAsciiCase(L"\u00C4", L"\u00E4"));  // only ASCII letters fold
  EXPECT_TRUE(Orvic::EqualsIgnoreAsciiCase(std::string_view("TinyXml"), std::string_view("tinyxml")));
  // "[" and "{" are 0x20 apart, exactly like "A" and "a". Folding by that bit alone would wrongly
  // make these texts equal.
  EXPECT_FALSE(Orvic::EqualsIgnoreAsciiCase(std::string_view("a["), std::string_view("A{")));
}

// Leading blanks and one sign are accepted, then digits up to the first other character. "12abc"
// gives 12, "0x20" stops at the x and gives 0, and "- 5" has no digit right behind its sign and
// gives 0. Values outside 32 bits are clamped: 2147483648 becomes INT32_MAX even where long has 64
// bits.
TEST(TextScan, DecimalTextsConvertAsA32BitStrtol) {
  struct Case {
    const wchar_t* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {L"42", 42},           {L" \t\n42", 42},       {L"+7", 7},          {L"-7", -7},
      {L"12abc", 12},        {L"abc", 0},            {L"0x20", 0},        {L"", 0},
      {L"-", 0},             {L"- 5", 0},            {L"2147483647", INT32_MAX},
      {L"2147483648", INT32_MAX}, {L"-2147483648", INT32_MIN}, {L"-2147483649", INT32_MIN},
      {L"99999999999999999999999", INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(Orvic::ParseDecimalInt32(c.text), c.value) << std::wstring(c.text).size();
}

// The 0x prefix is optional, and "0xg" yields just its leading zero. A minus negates modulo 2^32,
// so "-1" gives 0xFFFFFFFF, the same value to which the too large "100000000" is clamped. Overflow
// depends on the value and not on the digit count: sixteen digits with leading zeros still give
// 0xFF.
TEST(TextScan, HexadecimalTextsConvertAsA32BitStrtoulInBase16) {
  struct Case {
    const wchar_t* text;
    std::uint32_t value;
  };
  const Case cases[] = {
      {L"ff", 0xFF},           {L"FF00ff", 0xFF00FF},  {L"0x1A", 0x1A},       {L"0X1a", 0x1A},
      {L"  abc", 0xABC},       {L"12zz", 0x12},        {L"zz", 0},            {L"0x", 0},
      {L"0xg", 0},             {L"", 0},               {L"ffffffff", 0xFFFFFFFF},
      {L"100000000", 0xFFFFFFFF}, {L"-1", 0xFFFFFFFF}, {L"+10", 0x10},
      {L"00000000000000ff", 0xFF},
  };
  for (const Case& c : cases) EXPECT_EQ(Orvic::ParseHexUInt32(c.text), c.value) << std::wstring(c.text).size();
}

}  // namespace
