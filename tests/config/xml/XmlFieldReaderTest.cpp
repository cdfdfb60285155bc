// The readers' shared field rules: attributes read into fixed-size fields, and the decimal
// and hexadecimal conversions of a 32-bit C library.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "config/xml/XmlDocument.h"
#include "config/xml/XmlFieldReader.h"
#include "platform/Kernel.h"

namespace {

class XmlFieldReaderTest : public ::testing::Test {
 protected:
  // Documents register their log channel with the factory module when it is loaded.
  void SetUp() override { ASSERT_NE(plat::LoadLibraryW(L"GaxFact.dll"), nullptr); }
};

TEST_F(XmlFieldReaderTest, AttributesAreCutToTheirFieldAndMissingOnesReadEmpty) {
  const std::string huge(100000, 'h');
  XmlDocument document;
  ASSERT_TRUE(document.LoadXmlText(("<e fits='abc' edge='abcd' long='abcdefgh' empty='' huge='" + huge + "'/>").c_str()));
  ASSERT_TRUE(document.FindSibling(L"e"));
  struct Case {
    const wchar_t* name;
    int chars;
    bool present;
    std::wstring text;
  };
  const Case cases[] = {
      {L"fits", 5, true, L"abc"},
      {L"edge", 5, true, L"abcd"},
      {L"long", 5, true, L"abcd"},
      {L"empty", 5, true, L""},
      {L"huge", 4096, true, std::wstring(4095, L'h')},
      {L"missing", 5, false, L""},
      {L"Fits", 5, false, L""},  // attribute names compare exactly
      {L"fits", 1, true, L""},
      {L"fits", 0, false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.name).size() * 100 + c.chars);
    std::wstring out = L"previous element's text";
    EXPECT_EQ(Orvic::ReadAttributeField(document, c.name, c.chars, out), c.present);
    EXPECT_EQ(out, c.text);
  }
}

TEST_F(XmlFieldReaderTest, DecimalTextsConvertAsA32BitStrtol) {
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

TEST_F(XmlFieldReaderTest, HexadecimalTextsConvertAsA32BitStrtoulInBase16) {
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
