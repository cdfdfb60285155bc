// The faults the fuzzers found, each pinned down by the behaviour that replaced it. The kept
// inputs under fuzz/regressions/ replay the original findings; these tests state the rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/XmlDocument.h"
#include "platform/Kernel.h"
#include "support/TestServices.h"
#include "targets/FuzzSupport.h"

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

}  // namespace
