// Loading documents from files (plain and encrypted, absolute and beside the host executable)
// and saving them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/TestServices.h"
#include "config/xml/XmlBlockCipher.h"
#include "config/xml/XmlDocument.h"
#include "platform/Kernel.h"

using namespace Orvic;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Readers make documents directly and delete them; the component path is tested on its own.
using DocumentPtr = std::unique_ptr<XmlDocument>;

constexpr int kFileBufferChars = 1024;

// Each test works in a temporary folder of its own, with a new document that holds no tree yet.
class XmlDocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvicTest::EnsureSharedServices();
    // mkdtemp replaces the six X in place with a unique ending, so the string must be writable and
    // holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "orvic-xml-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_doc.reset(new XmlDocument);
  }

  void TearDown() override {
    // The host path and the file key belong to the whole process, not to one document. Without
    // these resets, a test that sets them would change the tests that run after it.
    plat::test::SetHostExecutablePath(L"");
    Orvic::ResetXmlFileKey();
    std::error_code ignored;
    // The overload with an error code doesn't throw, so a folder that can't be removed doesn't
    // fail the test.
    fs::remove_all(m_dir, ignored);
  }

  // An empty name gives the folder with its closing slash, which the length test uses to measure
  // the part in front.
  std::wstring PathOf(const std::string& name) const { return plat::Utf8ToWide((m_dir / name).string()); }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    const fs::path path = m_dir / name;
    // Lets a name contain folders, such as "bin/sub/r.xml", without the test creating them first.
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(path.string()), bytes.data(), bytes.size()));
  }

  // Uses the key that is set at the moment of the call, so a test with a key of its own must set
  // it before encrypting.
  static std::string Encrypt(const std::string& text) {
    TeaCipher cipher;
    const Orvic::TeaKey key = Orvic::GetXmlFileKey();
    std::string stream(static_cast<std::size_t>(cipher.GetEncryptedLength(static_cast<int>(text.size()))), '\0');
    int length = 0;
    cipher.Encrypt(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()), key.data(),
                   reinterpret_cast<std::uint8_t*>(stream.data()), &length);
    return stream;
  }

  std::string ReadFile(const std::string& name) const {
    Bytes bytes;
    EXPECT_TRUE(plat::ReadWholeFile(PathOf(name), bytes));
    return std::string(bytes.begin(), bytes.end());
  }

  // The text of the first top-level element named name, or "(none)".
  std::wstring TopText(const wchar_t* name) {
    // The search goes forward from the cursor, so without the reset a second call could miss an
    // element that lies behind it. The result is an empty string when the element exists without
    // text, unlike "(none)".
    m_doc->ResetCursor();
    if (!m_doc->FindSibling(name)) return L"(none)";
    wchar_t buffer[kFileBufferChars] = {};
    m_doc->GetText(buffer, kFileBufferChars);
    return buffer;
  }

  std::wstring DocumentText() {
    wchar_t buffer[kFileBufferChars] = {};
    m_doc->GetDocumentTextW(buffer, kFileBufferChars);
    return buffer;
  }

  fs::path m_dir;
  DocumentPtr m_doc;
};

// Which file a load reads: the plain one as asked, an encrypted one by its extension in any
// case (decrypted, a byte-order mark making it UTF-8), the encrypted twin of a missing plain
// file; a plain file goes before its encrypted twin.
TEST_F(XmlDocumentFileTest, ALoadReadsThePlainOrTheEncryptedFile) {
  // The text is given readable in every case, and the flag decides whether it is encrypted before
  // it is written.
  struct File {
    const char* name;
    std::string text;
    bool encrypted;
  };
  struct Case {
    const char* rule;
    std::vector<File> files;
    const char* asked;
    const wchar_t* element;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"a plain file", {{"a.xml", "<a>\r\n  plain\r\n</a>\r\n", false}}, "a.xml", L"a", L"plain"},
      {"upper-case extension, asked with a blank after it", {{"x.XMLZ", "<e>x.XMLZ</e>", true}}, "x.XMLZ ", L"e",
       L"x.XMLZ"},
      {"lower-case extension", {{"y.xmlz", "<e>y.xmlz</e>", true}}, "y.xmlz", L"e", L"y.xmlz"},
      {"mixed-case extension", {{"z.XmLz", "<e>z.XmLz</e>", true}}, "z.XmLz", L"e", L"z.XmLz"},
      {"encrypted text with a byte-order mark reads as UTF-8",
       {{"bom.xmlz", "\xEF\xBB\xBF<e>\xE4\xBD\xA0</e>", true}}, "bom.xmlz", L"e", L"你"},
      {"a missing plain file is read from the encrypted one", {{"a.xmlz", "<a>secret</a>", true}}, "a.xml", L"a",
       L"secret"},
      {"the plain file goes before the encrypted one",
       {{"a.xml", "<a>plain</a>", false}, {"a.xmlz", "<a>secret</a>", true}}, "a.xml", L"a", L"plain"},
  };
  // Cases share file names: one needs a.xml to be missing while others write it. In a common
  // folder, the plain file of an earlier case would be read instead of the encrypted twin.
  int folder = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case in a folder of its own, read by a document of its own.
    const std::string prefix = "case" + std::to_string(folder++) + "/";
    for (const File& file : c.files) WriteFile(prefix + file.name, file.encrypted ? Encrypt(file.text) : file.text);
    m_doc.reset(new XmlDocument);
    ASSERT_TRUE(m_doc->Load(PathOf(prefix + c.asked).c_str()));
    EXPECT_TRUE(m_doc->IsUtf8());
    EXPECT_EQ(TopText(c.element), c.text);
  }
}

// The load reports failure, but the document then has a tree without nodes, so elements can be
// added at once.
TEST_F(XmlDocumentFileTest, NeitherFileLeavesAnEmptyTreeForBuilding) {
  EXPECT_FALSE(m_doc->Load(PathOf("none.xml").c_str()));
  EXPECT_TRUE(m_doc->IsLoaded());
  EXPECT_FALSE(m_doc->FindSibling(nullptr));
  EXPECT_EQ(DocumentText(), L"");
  // Null and empty paths are missing files as well.
  DocumentPtr other(new XmlDocument);
  EXPECT_FALSE(other->Load(nullptr));
  EXPECT_TRUE(other->IsLoaded());
  DocumentPtr third(new XmlDocument);
  EXPECT_FALSE(third->Load(L""));
  EXPECT_TRUE(third->IsLoaded());
}

// The empty tree is made only when there is none. A document that already has one keeps its
// content when neither file exists.
TEST_F(XmlDocumentFileTest, FailedRetryKeepsAnExistingTree) {
  ASSERT_TRUE(m_doc->LoadXmlText("<kept/>"));
  EXPECT_FALSE(m_doc->Load(PathOf("none.xml").c_str()));
  EXPECT_TRUE(m_doc->IsLoaded());
  EXPECT_TRUE(m_doc->FindSibling(L"kept"));
}

TEST_F(XmlDocumentFileTest, RelativePathsLieBesideTheHostExecutable) {
  // The file need not exist, since only its folder counts: relative paths start in "bin".
  plat::test::SetHostExecutablePath(PathOf("bin/host"));
  WriteFile("bin/sub/r.xml", "<r>beside</r>");
  WriteFile("bin/sub/e.xmlz", Encrypt("<r>hidden</r>"));
  // Both separators work. "sub\\e.xml" has no plain file, so the encrypted e.xmlz beside it is
  // read, which gives "hidden".
  const struct {
    const wchar_t* path;
    const wchar_t* text;
  } cases[] = {
      {L"sub/r.xml", L"beside"}, {L"sub\\r.xml", L"beside"}, {L"sub\\e.xml", L"hidden"}, {L"sub/e.xmlz", L"hidden"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(m_doc->Load(c.path)) << c.path;
    EXPECT_EQ(TopText(L"r"), c.text) << c.path;
  }
  // Neither r.xml nor r.xmlz lies in "bin" itself, and the folder "sub" is not searched.
  EXPECT_FALSE(m_doc->Load(L"r.xml"));
  // Only the folder of the host is put in front, and the backslash inside the path stays as
  // written. Blanks at the end are cut off, and a leading backslash makes a path absolute just
  // like a slash.
  EXPECT_EQ(Orvic::ResolveXmlPath(L"sub\\r.xml"), PathOf("bin") + L"/sub\\r.xml");
  EXPECT_EQ(Orvic::ResolveXmlPath(L"/abs/a.xml  "), L"/abs/a.xml");
  EXPECT_EQ(Orvic::ResolveXmlPath(L"\\abs\\a.xml"), L"\\abs\\a.xml");
}

TEST_F(XmlDocumentFileTest, EncryptedRetryStopsAtTheLengthLimit) {
  // A folder long enough that "<folder>/f.xml" has exactly 258 or 259 characters.
  const std::size_t base = PathOf("").size();
  // Fills up to 259 characters in total: with 22 characters for the folder and its slash, and 6
  // for "/f.xml", 231 are left for the name made of d's.
  const std::size_t fill = 259 - base - std::string("/f.xml").size();
  const std::string atLimit = std::string(fill, 'd') + "/f.xml";
  const std::string belowLimit = std::string(fill - 1, 'd') + "/f.xml";
  ASSERT_EQ(PathOf(atLimit).size(), 259u);
  WriteFile(atLimit + "z", Encrypt("<f>far</f>"));
  WriteFile(belowLimit + "z", Encrypt("<f>near</f>"));

  // The encrypted twin has one character more than the path asked for. 259 becomes 260 and is not
  // tried, although the file exists, while 258 becomes 259 and is read.
  EXPECT_FALSE(m_doc->Load(PathOf(atLimit).c_str()));
  EXPECT_EQ(TopText(L"f"), L"(none)");
  ASSERT_TRUE(m_doc->Load(PathOf(belowLimit).c_str()));
  EXPECT_EQ(TopText(L"f"), L"near");
  // A path that reaches the limit itself is not opened either.
  WriteFile(atLimit + "z.xml", "<f>plain</f>");
  EXPECT_FALSE(m_doc->Load(PathOf(atLimit + "z.xml").c_str()));
}

// An encrypted file that exists but can't be decrypted drops the tree the document had, unlike a
// missing file, which leaves it. One changed bit in the last byte is enough for that.
TEST_F(XmlDocumentFileTest, DamagedOrEmptyEncryptedFilesAreRefused) {
  std::string damaged = Encrypt("<a>readable text</a>");
  damaged.back() = static_cast<char>(damaged.back() ^ 0x10);
  WriteFile("damaged.xmlz", damaged);
  WriteFile("short.xmlz", Encrypt("<a/>").substr(0, 8));
  WriteFile("odd.xmlz", Encrypt("<a/>") + "x");
  WriteFile("garbage.xmlz", std::string(64, '\x5A'));
  for (const char* name : {"damaged.xmlz", "short.xmlz", "odd.xmlz", "garbage.xmlz"}) {
    // Gives the document a tree again in each round, so that the missing tree afterwards comes
    // from this load and not from the one before.
    ASSERT_TRUE(m_doc->LoadXmlText("<old/>"));
    EXPECT_FALSE(m_doc->Load(PathOf(name).c_str())) << name;
    EXPECT_FALSE(m_doc->IsLoaded()) << name;
  }
  // An empty file leaves the tree as it was.
  WriteFile("empty.xmlz", "");
  ASSERT_TRUE(m_doc->LoadXmlText("<old/>"));
  EXPECT_FALSE(m_doc->Load(PathOf("empty.xmlz").c_str()));
  // The empty string means that <old> is still there without a text. A lost tree would give
  // "(none)".
  EXPECT_EQ(TopText(L"old"), L"");
}

// Asked for as d.xml, the damaged file is only the second attempt, so the document ends with an
// empty tree. Asking for a damaged .xmlz directly leaves no tree at all.
TEST_F(XmlDocumentFileTest, DamagedRetryFileStillLeavesATreeForBuilding) {
  std::string damaged = Encrypt("<a/>");
  damaged.back() = static_cast<char>(damaged.back() ^ 1);
  WriteFile("d.xmlz", damaged);
  EXPECT_FALSE(m_doc->Load(PathOf("d.xml").c_str()));
  EXPECT_TRUE(m_doc->IsLoaded());
  EXPECT_FALSE(m_doc->FindSibling(nullptr));
}

// The document was made before the key was set, so the key is read when a file is loaded. The same
// file fails with the default key and loads once its own key is set again.
TEST_F(XmlDocumentFileTest, FileKeyComesFromTheSetting) {
  ASSERT_TRUE(Orvic::SetXmlFileKey("another key"));
  WriteFile("k.xmlz", Encrypt("<k>other</k>"));
  Orvic::ResetXmlFileKey();
  EXPECT_FALSE(m_doc->Load(PathOf("k.xmlz").c_str()));
  ASSERT_TRUE(Orvic::SetXmlFileKey("another key"));
  ASSERT_TRUE(m_doc->Load(PathOf("k.xmlz").c_str()));
  EXPECT_EQ(TopText(L"k"), L"other");
}

// The encrypted twin is tried only when nothing of the asked name exists. A folder counts as
// existing, so the valid dir.xmlz is not read, and no empty tree is made either.
TEST_F(XmlDocumentFileTest, ADirectoryOfThatNameIsNoFileAndNoRetry) {
  fs::create_directories(m_dir / "dir.xml");
  WriteFile("dir.xmlz", Encrypt("<a/>"));
  EXPECT_FALSE(m_doc->Load(PathOf("dir.xml").c_str()));
  EXPECT_FALSE(m_doc->IsLoaded());
}

// C4 E3 BA C3 is 你好 in GBK, but E3 can't follow C4 in UTF-8, so that file is read as legacy text.
// Valid UTF-8 is recognised with or without the mark, and one document reads all three in turn.
TEST_F(XmlDocumentFileTest, PlainFileEncodingFollowsItsBytes) {
  WriteFile("legacy.xml", "<a>\xC4\xE3\xBA\xC3</a>");
  WriteFile("utf8.xml", "<a>\xE4\xBD\xA0\xE5\xA5\xBD</a>");
  WriteFile("bom.xml", "\xEF\xBB\xBF<a>\xE4\xBD\xA0\xE5\xA5\xBD</a>");
  for (const char* name : {"legacy.xml", "utf8.xml", "bom.xml"}) {
    ASSERT_TRUE(m_doc->Load(PathOf(name).c_str())) << name;
    EXPECT_EQ(m_doc->IsUtf8(), std::string(name) != "legacy.xml") << name;
    EXPECT_EQ(TopText(L"a"), L"你好") << name;
  }
}

// The text in memory uses plain line feeds and has no mark. Only the saved file gets the UTF-8
// mark and CR LF line ends.
TEST_F(XmlDocumentFileTest, SaveFileWritesMarkIndentationAndCrLf) {
  ASSERT_TRUE(m_doc->LoadXmlText("<r><a>x</a><b k=\"1\"/></r>"));
  EXPECT_EQ(DocumentText(), L"<r>\n    <a>x</a>\n    <b k=\"1\" />\n</r>\n");
  ASSERT_TRUE(m_doc->SaveFile(PathOf("out.xml").c_str()));
  EXPECT_EQ(ReadFile("out.xml"), "\xEF\xBB\xBF<r>\r\n    <a>x</a>\r\n    <b k=\"1\" />\r\n</r>\r\n");

  DocumentPtr again(new XmlDocument);
  ASSERT_TRUE(again->Load(PathOf("out.xml").c_str()));
  wchar_t buffer[kFileBufferChars] = {};
  again->GetDocumentTextW(buffer, kFileBufferChars);
  // Reading the saved file back gives the same text, so neither the mark nor the carriage returns
  // end up in the tree.
  EXPECT_EQ(std::wstring(buffer), DocumentText());
}

// Saving converts the characters: 你 is C4 E3 in memory and E4 BD A0 in the file, so a document
// loaded from that file counts as UTF-8.
TEST_F(XmlDocumentFileTest, LegacyDocumentIsSavedAsUtf8) {
  ASSERT_TRUE(m_doc->LoadXmlText("<a>\xC4\xE3\xBA\xC3</a>"));
  ASSERT_FALSE(m_doc->IsUtf8());
  ASSERT_TRUE(m_doc->SaveFile(PathOf("legacy-out.xml").c_str()));
  EXPECT_EQ(ReadFile("legacy-out.xml"), "\xEF\xBB\xBF<a>\xE4\xBD\xA0\xE5\xA5\xBD</a>\r\n");
  DocumentPtr again(new XmlDocument);
  ASSERT_TRUE(again->Load(PathOf("legacy-out.xml").c_str()));
  EXPECT_TRUE(again->IsUtf8());
}

TEST_F(XmlDocumentFileTest, SaveFileBesideTheHostAndItsFailures) {
  // Makes the test folder the folder of the host, so the relative name "saved.xml" is written
  // there.
  plat::test::SetHostExecutablePath(PathOf("host"));
  ASSERT_TRUE(m_doc->LoadXmlText("<a/>"));
  ASSERT_TRUE(m_doc->SaveFile(L"saved.xml"));
  EXPECT_EQ(ReadFile("saved.xml"), "\xEF\xBB\xBF<a />\r\n");

  EXPECT_FALSE(m_doc->SaveFile(nullptr));
  // Saving doesn't create missing folders.
  EXPECT_FALSE(m_doc->SaveFile(PathOf("no/such/folder/x.xml").c_str()));
  DocumentPtr empty(new XmlDocument);
  // Without a tree the call fails before a file is created, so no empty file is left behind.
  EXPECT_FALSE(empty->SaveFile(PathOf("never.xml").c_str()));
  EXPECT_FALSE(fs::exists(m_dir / "never.xml"));
}

}  // namespace
