// The readers' shared field rule: attributes read into fixed-size fields.
#include <gtest/gtest.h>

#include <string>

#include "config/xml/XmlDocument.h"
#include "config/xml/XmlFieldReader.h"
#include "platform/Kernel.h"

using namespace Orvic;

namespace {

// The rule under test cuts a value to its field and answers whether the attribute was there. The
// same rule is reached by two routes, with a fixed XmlName straight from the nodes or with a wide
// name through the interface, and the tests hold the two against each other for UTF-8 and legacy
// documents.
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
  // The size of a field includes its closing zero: 5 keeps four characters, so "abcdefgh" becomes
  // "abcd". A size of 1 leaves no room for text but still answers that the attribute is there,
  // while 0 answers false even for one that exists.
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
    // The target starts with text in it because a reader uses one string for many elements: a
    // missing attribute must empty it, or the value of the element before would show through.
    std::wstring out = L"previous element's text";
    EXPECT_EQ(Orvic::ReadAttributeField(document, c.name, c.chars, out), c.present);
    EXPECT_EQ(out, c.text);
  }
}

// The module's own readers take values straight from the nodes; any document of another
// make is read through the interface. Both must give the same fields.
TEST_F(XmlFieldReaderTest, FixedNamesReadTheSameStraightFromTheNodesAsThroughTheInterface) {
  // The last literal is split in two because a hex escape takes in every hex digit that follows
  // it, and the letters "abcdef" would become part of the escape.
  const std::string legacy = "<e fits='\xB0\xB4\xC5\xA5' edge='abcd' long='\xB0\xB4" "abcdefgh'/>";
  const std::string documents[] = {
      "<e fits='abc' edge='abcd' long='abcdefgh' empty='' wide='\xE7\xA1\xAE\xE5\xAE\x9A ok' amp='a&amp;b&#x4E2D;'/>",
      "\xEF\xBB\xBF<e fits='\xE7\xA1\xAE' long='\xE7\xA1\xAE\xE5\xAE\x9A\xE7\xA1\xAE\xE5\xAE\x9A'/>",
      legacy,
  };
  // "Fits" differs from an existing attribute only in case and "missing" is in none of the
  // documents, so both routes are also compared where nothing is found.
  const Orvic::XmlName names[] = {Orvic::MakeXmlName<"fits">(), Orvic::MakeXmlName<"edge">(),
                                  Orvic::MakeXmlName<"long">(),  Orvic::MakeXmlName<"empty">(),
                                  Orvic::MakeXmlName<"wide">(),  Orvic::MakeXmlName<"amp">(),
                                  Orvic::MakeXmlName<"Fits">(),  Orvic::MakeXmlName<"missing">()};
  for (const std::string& text : documents) {
    XmlDocument document;
    ASSERT_TRUE(document.LoadXmlText(text.c_str()));
    ASSERT_EQ(document.IsUtf8(), text != legacy);
    ASSERT_TRUE(document.FindSibling(L"e"));
    for (const Orvic::XmlName& name : names) {
      // The sizes run from no field at all, through one that holds only the closing zero and ones
      // that cut the longer values, to one that holds each value whole.
      for (int chars : {0, 1, 3, 5, 64}) {
        SCOPED_TRACE(plat::WideToUtf8(name.Wide()) + " " + std::to_string(chars) + " in " + text);
        std::wstring direct = L"earlier";
        std::wstring throughInterface = L"earlier";
        const bool read = Orvic::ReadAttributeField(document, name, chars, direct);
        EXPECT_EQ(read, Orvic::ReadAttributeField(document, name.Wide(), chars, throughInterface));
        EXPECT_EQ(direct, throughInterface);
      }
    }
  }
}

TEST_F(XmlFieldReaderTest, FixedNamesFindChildrenAsTheInterfaceDoes) {
  // The second text adds an attribute whose bytes are not valid UTF-8, so the same search also
  // runs on a document read in the legacy code page.
  for (const char* text : {"<r><a/><B/><b/><c/><b/></r>", "<r><a/><B/><b x='\xB0\xB4'/><c/><b/></r>"}) {
    // A search moves the cursor of the document it runs on, so each route has its own document and
    // both make the same number of steps.
    XmlDocument direct;
    XmlDocument throughInterface;
    ASSERT_TRUE(direct.LoadXmlText(text));
    ASSERT_TRUE(throughInterface.LoadXmlText(text));
    const Orvic::XmlName b = Orvic::MakeXmlName<"b">();
    // There are three matches, B, b and b, so the fourth step fails on both sides; the tags read
    // after it show that both cursors then stand on the same child.
    for (int step = 0; step < 4; ++step) {
      SCOPED_TRACE(std::string(text) + " step " + std::to_string(step));
      EXPECT_EQ(Orvic::FindChildElement(direct, &direct, b), throughInterface.FindChild(L"b") != FALSE);
      wchar_t directTag[16] = L"-";
      wchar_t interfaceTag[16] = L"-";
      direct.GetChildTagName(directTag, 16);
      throughInterface.GetChildTagName(interfaceTag, 16);
      EXPECT_STREQ(directTag, interfaceTag);
    }
  }
}

}  // namespace
