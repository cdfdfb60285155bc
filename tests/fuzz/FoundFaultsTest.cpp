// The faults the fuzzers found, each pinned down by the behaviour that replaced it. The kept
// inputs under fuzz/regressions/ replay the original findings; these tests state the rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/layout/StyleParser.h"
#include "config/xml/XmlDocument.h"
#include "config/xml/XmlFieldReader.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/TestServices.h"
#include "targets/FuzzSupport.h"
#include "targets/LayoutFuzzSetup.h"

using namespace Orvic;

namespace {

std::string Nested(int depth, const std::string& inner = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  text += inner;
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

class FoundFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvicTest::EnsureSharedServices();
    m_doc = std::make_unique<XmlDocument>();
  }

  std::wstring DocumentText() {
    std::vector<wchar_t> buffer(1 << 16, L'\0');
    m_doc->GetDocumentTextW(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
  }

  std::unique_ptr<XmlDocument> m_doc;
};

// TinyXML steps over a UTF-8 sequence by the length its lead byte announces; a text marked
// UTF-8 by its byte-order mark that ends in a cut sequence took it past the terminator.
TEST_F(FoundFaultsTest, BrokenSequencesBehindAByteOrderMarkBecomeReplacementCharacters) {
  ASSERT_TRUE(m_doc->LoadXmlText("\xEF\xBB\xBF<a>x\xE9</a>"));
  ASSERT_TRUE(m_doc->FindSibling(L"a"));
  wchar_t text[8] = {};
  ASSERT_TRUE(m_doc->GetText(text, 8));
  EXPECT_STREQ(text, L"x\xFFFD");
  // The finding itself: the cut sequence right at the end of the text.
  EXPECT_FALSE(m_doc->LoadXmlText("\xEF\xBB\xBF<a>x\xE9>"));
}

// TinyXML reads nested elements by recursion; a deep enough text ran it out of stack.
TEST_F(FoundFaultsTest, NestingDeeperThanTheLimitIsRefused) {
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  };
  const int limit = Orvic::kMaxXmlNesting;
  const Case cases[] = {
      {"at the limit", Nested(limit), true},
      {"one past the limit", Nested(limit + 1), false},
      {"far past the limit", Nested(50000), false},
      {"empty elements do not nest", Nested(limit, "<b/><c x='/>'/>"), true},
      {"quoted '>' does not end a tag", Nested(limit - 1, "<b x='>'><c/></b>"), true},
      {"comments, CDATA and declarations hold no elements",
       "<?xml version=\"1.0\"?><!DOCTYPE a>" + Nested(limit, "<!--<b><b>--><![CDATA[<b><b>]]><?pi <b>?>"), true},
      {"an element inside the deepest one is one too many", Nested(limit, "<b></b>"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m_doc->LoadXmlText(c.text.c_str()) != FALSE, c.loads) << c.what;
    EXPECT_EQ(Orvic::ExceedsXmlNesting(c.text), !c.loads) << c.what;
  }
}

TEST_F(FoundFaultsTest, AFragmentNestedTooDeepAddsNothing) {
  ASSERT_TRUE(m_doc->LoadXmlText("<r/>"));
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  const std::wstring deep = plat::Utf8ToWide(Nested(Orvic::kMaxXmlNesting + 1));
  EXPECT_TRUE(m_doc->AddChildXml(deep.c_str()));
  EXPECT_EQ(DocumentText(), L"<r />\n");
  const std::wstring fits = plat::Utf8ToWide(Nested(2));
  EXPECT_TRUE(m_doc->AddChildXml(fits.c_str()));
  EXPECT_NE(DocumentText(), L"<r />\n");
}

class FoundIniFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { m_file = OrvicTest::FuzzTempPath(L"found-fault.ini"); }

  void WriteBytes(const std::string& bytes) { ASSERT_TRUE(plat::WriteWholeFile(m_file, bytes.data(), bytes.size())); }
  std::wstring Read(const wchar_t* section, const wchar_t* key) {
    wchar_t buffer[64] = {};
    plat::GetPrivateProfileStringW(section, key, L"<none>", buffer, 64, m_file.c_str());
    return buffer;
  }

  std::wstring m_file;
};

// Writing one key rewrote the whole file and changed what other lines read as.
TEST_F(FoundIniFaultsTest, WritingOneKeyLeavesEveryOtherLineReadingAsBefore) {
  struct Case {
    const char* what;
    std::string file;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* before;  // the value the write must not change
  };
  const Case cases[] = {
      // The line "k=v\r\r" reads as "v\r"; written back as "k=v\r\n", it read as "v".
      {"a value ending in CR", "[S]\nk=v\r\r\nj=w\n", L"S", L"k", L"v\r"},
      // The text after the mark starts with U+FEFF; written back without a mark, the next read
      // took that character for the mark and found a section in the first line.
      {"a text starting with U+FEFF", "\xEF\xBB\xBF\xEF\xBB\xBF[S]\n[S]\nk=1\n", L"S", L"k", L"1"},
      {"the same in UTF-16", "\xFF\xFE" + plat::WideToUtf16LeBytes(L"\xFEFF[S]\n[S]\nk=1\n"), L"S", L"k", L"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(c.file);
    ASSERT_EQ(Read(c.section, c.key), c.before);
    ASSERT_TRUE(plat::WritePrivateProfileStringW(L"Other", L"x", L"1", m_file.c_str()));
    EXPECT_EQ(Read(c.section, c.key), c.before);
    EXPECT_EQ(Read(L"Other", L"x"), L"1");
  }
}

TEST_F(FoundIniFaultsTest, AWrittenKeyReadsBackInAFileStartingWithUFeff) {
  WriteBytes("\xEF\xBB\xBF\xEF\xBB\xBF[S]\n[S]\nk=1\n");
  ASSERT_TRUE(plat::WritePrivateProfileStringW(L"S", L"k", L"2", m_file.c_str()));
  EXPECT_EQ(Read(L"S", L"k"), L"2");
}

// The layout reader told a value that did not fit its buffer from one that did by the first
// character alone; a value beginning with U+0001 (the fill character) looked unwritten, so
// the buffer doubled until its size reached 2^30 characters and the value then read as empty.
TEST_F(FoundFaultsTest, AnAttributeBeginningWithTheFillCharacterReadsWhole) {
  struct Case {
    const char* what;
    const char* xml;
    int chars;
    const wchar_t* read;
  };
  const Case cases[] = {
      {"begins with U+0001", "<a n='\x01x'/>", 64, L"\x01x"},
      {"only U+0001", "<a n='\x01'/>", 64, L"\x01"},
      {"cut to its field", "<a n='\x01xyz'/>", 3, L"\x01x"},
      {"empty", "<a n=''/>", 64, L""},
      {"longer than the first probe", "<a n='abcdefgh'/>", 2, L"a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(m_doc->LoadXmlText(c.xml));
    ASSERT_TRUE(m_doc->FindSibling(L"a"));
    std::wstring out = L"stale";
    EXPECT_TRUE(Orvic::ReadAttributeField(*m_doc, L"n", c.chars, out));
    EXPECT_EQ(out, c.read);
  }
}

// The style parser had its own copy of that reader: a name or value beginning with U+0001
// read as empty (after probing up to 2^24 characters).
TEST_F(FoundFaultsTest, StyleNamesAndValuesBeginningWithTheFillCharacterReadWhole) {
  // The parser makes the name-to-id table, which reads its file once: the fuzz folder's.
  OrvicTest::PrepareLayoutFolder();
  IComponent* component = ComponentRegistry::CreateComponent(kStyleParserId, 0);
  auto* parser = dynamic_cast<IStyleParser*>(component);
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->NewDocument(), 1);
  ASSERT_EQ(parser->AddControl(L"\x01" L"Button"), 1);
  ASSERT_EQ(parser->AddStyle(L"S"), 1);
  ASSERT_EQ(parser->AddProperty(L"\x01" L"Width", L"\x01" L"80"), 1);
  wchar_t control[64] = {};
  ASSERT_EQ(parser->GetFirstControlName(control, 64), 1);
  EXPECT_STREQ(control, L"\x01" L"Button");
  ASSERT_EQ(parser->SelectControl(L"\x01" L"Button"), 1);
  ASSERT_EQ(parser->SelectStyle(L"S"), 1);
  wchar_t name[64] = {};
  wchar_t value[64] = {};
  ASSERT_EQ(parser->NextProperty(name, 64, value, 64), 1);
  EXPECT_STREQ(name, L"\x01" L"Width");
  EXPECT_STREQ(value, L"\x01" L"80");
  component->Release(0);
}

}  // namespace
