// The readers' shared field rule: attributes read into fixed-size fields.
#include <gtest/gtest.h>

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

}  // namespace
