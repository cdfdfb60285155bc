// The XML parser factory: shared documents with nested cursor positions, documents handed out
// once, where names lead, and the failure lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIConfigTestFixture.h"
#include "config/xml/XmlBlockCipher.h"
#include "config/xml/XmlDocument.h"
#include "config/xml/XmlParserFactory.h"
#include "runtime/memory/ModuleMemory.h"

using namespace Orvic;

namespace {

using OrvicTest::UIConfigTestBase;
using LogLine = std::pair<std::wstring, int>;

// Three children with different tags let a test see from the child's tag alone whose cursor
// position is in force.
constexpr const char* kSharedLayout = "<OrvicUILayout><A/><B/><C/></OrvicUILayout>";

// OpenXml hands out two kinds of document, and ReleaseXml takes back both. A shared one stays in
// the cache under its name and carries a stack of cursor positions, one entry for each user at
// work; an unshared one belongs to a single user and is destroyed on release. The tests act
// through the interface and check the counts on the implementation.
class XmlParserFactoryTest : public UIConfigTestBase {
 protected:
  void SetUp() override {
    UIConfigTestBase::SetUp();
    WriteHostFile("config/layout/shared.xml", kSharedLayout);
    // The configuration has to exist before the factory is asked for, because the factory takes it
    // when it is made.
    ASSERT_NE(Config(), nullptr);
    m_parser = ParserFactory();
    ASSERT_NE(m_parser, nullptr);
    // The stack depth and the document counts are read from the implementation class, so the tests
    // need this second pointer to the same object.
    m_impl = dynamic_cast<XmlParserFactory*>(m_parser);
    ASSERT_NE(m_impl, nullptr);
  }

  // The buffer starts zeroed, so a cursor without a main node, for which nothing is written, reads
  // as an empty string.
  static std::wstring MainTag(IXmlDocument* document) {
    wchar_t buffer[64] = {};
    document->GetTagName(buffer, 64);
    return buffer;
  }
  static std::wstring ChildTag(IXmlDocument* document) {
    wchar_t buffer[64] = {};
    document->GetChildTagName(buffer, 64);
    return buffer;
  }
  std::wstring LayoutDir() const { return HostDir() + L"config/layout/"; }

  // Both pointers name one object that the fixture does not own. They are of no use once the
  // singletons are released, so a test that does so fetches the factory again.
  IXmlParserFactory* m_parser = nullptr;
  XmlParserFactory* m_impl = nullptr;
};

// ---------------------------------------------------------------------------------------
// Shared documents
// ---------------------------------------------------------------------------------------

TEST_F(XmlParserFactoryTest, NestedSharedUsersGetTheirCursorsBack) {
  IXmlDocument* first = m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", TRUE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(m_impl->GetCursorStackDepth(first), 1);
  ASSERT_TRUE(first->FindSibling(L"OrvicUILayout"));
  ASSERT_TRUE(first->FindChild(L"B"));

  // The second open returns the same document, saves the first user's position under "0" and puts
  // the cursor back to the start. Users therefore have to release in the reverse order of opening.
  IXmlDocument* second = m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", TRUE);
  ASSERT_EQ(second, first);
  EXPECT_EQ(m_impl->GetCursorStackDepth(first), 2);
  EXPECT_EQ(MainTag(second), L"");  // the second user starts before the first element
  ASSERT_TRUE(second->FindSibling(L"OrvicUILayout"));
  ASSERT_TRUE(second->FindChild(L"C"));

  m_parser->ReleaseXml(second);
  EXPECT_EQ(m_impl->GetCursorStackDepth(first), 1);
  EXPECT_EQ(ChildTag(first), L"B");  // the position saved as "0"

  // The last release empties the stack but keeps the document: it stays cached for the next open.
  m_parser->ReleaseXml(first);
  EXPECT_EQ(m_impl->GetCursorStackDepth(first), 0);
  EXPECT_EQ(m_impl->GetCachedCount(), 1u);
  EXPECT_EQ(m_impl->GetUnsharedCount(), 0u);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(XmlParserFactoryTest, ReleasingMoreOftenThanOpenedChangesNothing) {
  IXmlDocument* document = m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", TRUE);
  m_parser->ReleaseXml(document);
  // The second release finds no entry to take off, so the depth stays at 0 instead of going below
  // it.
  m_parser->ReleaseXml(document);
  EXPECT_EQ(m_impl->GetCursorStackDepth(document), 0);
  ASSERT_TRUE(document->FindSibling(L"OrvicUILayout"));

  // The next opener starts a fresh entry without saving the position left behind; the one
  // after it saves under the next number.
  EXPECT_EQ(m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", TRUE), document);
  EXPECT_EQ(m_impl->GetCursorStackDepth(document), 1);
  EXPECT_FALSE(document->RestoreBookmark(L"0"));
  // The main node was left on this very element, and there is no second one. That the search
  // succeeds shows that the open put the cursor back to the start.
  ASSERT_TRUE(document->FindSibling(L"OrvicUILayout"));
  ASSERT_TRUE(document->FindChild(L"A"));
  EXPECT_EQ(m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", TRUE), document);
  m_parser->ReleaseXml(document);
  EXPECT_EQ(ChildTag(document), L"A");
  // Going back to a saved position does not delete the bookmark: "0" can still be restored after
  // the release that used it.
  EXPECT_TRUE(document->RestoreBookmark(L"0"));
  m_parser->ReleaseXml(document);
}

TEST_F(XmlParserFactoryTest, TheCacheIsKeyedByTheNameAsGiven) {
  IXmlDocument* layout = m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", TRUE);
  ASSERT_NE(layout, nullptr);
  // The style folder has no such file; the name alone finds the cached document.
  EXPECT_EQ(m_parser->OpenXml(kStyleRootPathId, L"shared.xml", TRUE), layout);
  // Names compare exactly.
  WriteHostFile("config/layout/Shared.xml", kSharedLayout);
  // A name that differs only in case is another key, so it gets a document of its own even though
  // the content is the same.
  IXmlDocument* other = m_parser->OpenXml(kLayoutRootPathId, L"Shared.xml", TRUE);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, layout);
  EXPECT_EQ(m_impl->GetCachedCount(), 2u);
}

// ---------------------------------------------------------------------------------------
// Documents handed out once
// ---------------------------------------------------------------------------------------

TEST_F(XmlParserFactoryTest, UnsharedOpensGiveADocumentEachThatReleaseDestroys) {
  // Taken before the first open, this is the figure that the memory in use must return to exactly
  // once both documents are released.
  const std::uint32_t smallBytes = Orvic::GetModuleMemoryFigures().smallBytes;
  EXPECT_EQ(m_parser->SetCacheDisabled(1), 1);
  // The shared flag is TRUE here, but with the cache disabled it has no effect: every open gives a
  // new document and nothing enters the cache.
  IXmlDocument* first = m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", TRUE);
  IXmlDocument* second = m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", TRUE);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(m_impl->GetUnsharedCount(), 2u);
  EXPECT_EQ(m_impl->GetCachedCount(), 0u);
  // A depth of -1 marks a document that is not in the cache; 0 would mean one that is cached but
  // has no user at the moment.
  EXPECT_EQ(m_impl->GetCursorStackDepth(first), -1);
  EXPECT_GT(Orvic::GetModuleMemoryFigures().smallBytes, smallBytes);

  // This destroys the document at once, so the pointer must not be used again.
  m_parser->ReleaseXml(first);
  EXPECT_EQ(m_impl->GetUnsharedCount(), 1u);
  m_parser->ReleaseXml(second);
  EXPECT_EQ(m_impl->GetUnsharedCount(), 0u);
  EXPECT_EQ(Orvic::GetModuleMemoryFigures().smallBytes, smallBytes);

  // A shared flag of 0 hands out a document of its own with the cache on as well.
  EXPECT_EQ(m_parser->SetCacheDisabled(0), 0);
  IXmlDocument* own = m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", FALSE);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(m_impl->GetCachedCount(), 0u);
  ASSERT_TRUE(own->FindSibling(L"OrvicUILayout"));
  m_parser->ReleaseXml(own);
  EXPECT_EQ(m_impl->GetUnsharedCount(), 0u);
}

TEST_F(XmlParserFactoryTest, DocumentsNotGivenBackGoWithTheFactory) {
  // The force-release at the end of the test destroys both; the sanitizer build would report
  // either one left behind.
  ASSERT_NE(m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", FALSE), nullptr);
  ASSERT_NE(m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", TRUE), nullptr);
  m_parser->Release(0);  // a singleton outlives an unforced release
  EXPECT_EQ(m_impl->GetUnsharedCount(), 1u);
  EXPECT_EQ(m_impl->GetCachedCount(), 1u);
}

TEST_F(XmlParserFactoryTest, ReleasingAForeignDocumentDoesNothing) {
  XmlDocument foreign;
  ASSERT_TRUE(foreign.LoadXmlText("<a><b/></a>"));
  ASSERT_TRUE(foreign.FindSibling(L"a"));
  ASSERT_TRUE(foreign.FindChild(L"b"));
  // The factory acts only on documents it handed out. This one lives on the test's stack, so
  // destroying it as an unshared document would be fatal; its cursor is left alone as well.
  m_parser->ReleaseXml(&foreign);
  m_parser->ReleaseXml(nullptr);
  EXPECT_EQ(ChildTag(&foreign), L"b");
  EXPECT_TRUE(foreign.IsLoaded());
}

// ---------------------------------------------------------------------------------------
// Where names lead
// ---------------------------------------------------------------------------------------

TEST_F(XmlParserFactoryTest, FileIdsWithAnEmptyNameOpenTheConfiguredFile) {
  // SetUp has already made the factory with the earlier configuration, so both must go before a
  // new one can take effect. From here on only the local parser pointer is valid.
  ReleaseSingletons();
  // The configuration names only the audio file. The Name2ID file is still found at
  // config/name2id.xml, so its place does not depend on an entry here.
  WriteConfig("<root><PathCfg><AudioConfigFile value=\"config\\audio.xml\"/></PathCfg></root>");
  WriteHostFile("config/name2id.xml", "<Name2ID/>");
  WriteHostFile("config/audio.xml", "<UIAudio/>");
  IXmlParserFactory* parser = ParserFactory();
  // The readers of these files open them unshared: the cache would key both by the empty name.
  for (const auto& [pathId, tag] :
       {std::pair{int{kName2IDFileId}, L"Name2ID"}, std::pair{int{kAudioConfigFileId}, L"UIAudio"}}) {
    IXmlDocument* document = parser->OpenXml(pathId, L"", FALSE);
    ASSERT_NE(document, nullptr) << pathId;
    ASSERT_TRUE(document->FindSibling(nullptr));
    EXPECT_EQ(MainTag(document), tag);
    parser->ReleaseXml(document);
  }
}

TEST_F(XmlParserFactoryTest, AnAbsoluteNameIgnoresTheRoot) {
  WriteHostFile("other/abs.xml", "<Abs/>");
  const std::wstring path = plat::Utf8ToWide((m_dir / "other/abs.xml").string());
  // The style root is passed, but the file lies outside it: a full path is used as it stands.
  IXmlDocument* document = m_parser->OpenXml(kStyleRootPathId, path.c_str(), FALSE);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->FindSibling(L"Abs"));
  m_parser->ReleaseXml(document);
}

TEST_F(XmlParserFactoryTest, DocumentsComeFromTheVirtualFileSystemFirst) {
  // SetUp wrote a file of the same path to disk. The different main tag shows which of the two was
  // read.
  FileSystem().AddFile(LayoutDir() + L"shared.xml", std::string("<Virtual/>"));
  IXmlDocument* document = m_parser->OpenXml(kLayoutRootPathId, L"shared.xml", FALSE);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->FindSibling(L"Virtual"));
  m_parser->ReleaseXml(document);
}

// ---------------------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------------------

TEST_F(XmlParserFactoryTest, BytesThatDoNotParseAreLoggedAndNotCached) {
  FileSystem().AddFile(LayoutDir() + L"broken.xml", std::string("<a><b></a>"));
  EXPECT_EQ(m_parser->OpenXml(kLayoutRootPathId, L"broken.xml", TRUE), nullptr);
  // The last error is read straight after the open, before another platform call can replace the
  // value that the log lines carry.
  const std::wstring error = std::to_wstring(plat::GetLastError());
  const std::wstring full = LayoutDir() + L"broken.xml";
  // Two lines are expected because the bytes were found but did not parse: one tells of the load
  // from the virtual file system, the other of the open as a whole.
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{
                            {L"xmlparserfactory Load FileSys xml(" + full + L") failed! lasterror=" + error, 0},
                            {L"xmlparserfactory Load xml(" + full + L") failed! lasterror=" + error, 0},
                        }));
  EXPECT_EQ(m_impl->GetCachedCount(), 0u);

  // The next open tries again.
  FileSystem().AddFile(LayoutDir() + L"broken.xml", std::string("<a><b/></a>"));
  IXmlDocument* document = m_parser->OpenXml(kLayoutRootPathId, L"broken.xml", TRUE);
  ASSERT_NE(document, nullptr);
  // A depth of 1 shows that this is a first open: the failed attempt left no entry behind under
  // the name.
  EXPECT_EQ(m_impl->GetCursorStackDepth(document), 1);
  m_parser->ReleaseXml(document);
}

TEST_F(XmlParserFactoryTest, AMissingFileLogsTheLoaderLineThenItsOwn) {
  EXPECT_EQ(m_parser->OpenXml(kLayoutRootPathId, L"none.xml", FALSE), nullptr);
  const std::wstring full = LayoutDir() + L"none.xml";
  const std::vector<LogLine> lines = LogLines();
  // The count is asserted, not merely expected, because the next lines index into the list.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (LogLine{L"ZUBFile Load file " + full + L" failed!", 0}));
  EXPECT_EQ(lines[1], (LogLine{L"xmlparserfactory Load xml(" + full + L") failed! lasterror=" +
                                   std::to_wstring(plat::GetLastError()),
                               0}));
  EXPECT_EQ(m_impl->GetUnsharedCount(), 0u);
}

TEST_F(XmlParserFactoryTest, TheEncryptedFormIsNeitherDecryptedNorLookedFor) {
  const std::string text = "<Secret/>";
  // The cipher pads with random bytes; pinned, the encrypted stream is the same on every run
  // (now and then random bytes happen to read as a document of their own).
  const Orvic::TeaRandomSource previous = Orvic::SetTeaRandomSource([] { return std::uint8_t{0x5A}; });
  TeaCipher cipher;
  const Orvic::TeaKey key = Orvic::GetXmlFileKey();
  // The buffer is made as large as the cipher says the stream can be and is then cut to the length
  // that Encrypt reports.
  std::string stream(static_cast<std::size_t>(cipher.GetEncryptedLength(static_cast<int>(text.size()))), '\0');
  int length = 0;
  cipher.Encrypt(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()), key.data(),
                 reinterpret_cast<std::uint8_t*>(stream.data()), &length);
  stream.resize(static_cast<std::size_t>(length));
  // The random source is shared by the whole process, so the earlier one is put back before
  // anything else runs.
  Orvic::SetTeaRandomSource(previous);
  WriteHostFile("config/layout/secret.xmlz", stream);

  // Only secret.xmlz exists. The name is not tried with another ending, so the open fails like
  // that of any missing file.
  EXPECT_EQ(m_parser->OpenXml(kLayoutRootPathId, L"secret.xml", FALSE), nullptr);
  EXPECT_EQ(LogLines().front(), (LogLine{L"ZUBFile Load file " + LayoutDir() + L"secret.xml failed!", 0}));
  IXmlDocument* raw = m_parser->OpenXml(kLayoutRootPathId, L"secret.xmlz", FALSE);
  // Asked for by its own name, the file is found, but its bytes are taken as plain text and do not
  // parse.
  EXPECT_EQ(raw, nullptr);
  if (raw != nullptr) m_parser->ReleaseXml(raw);
}

TEST_F(XmlParserFactoryTest, ANameThatWouldNotFitFails) {
  // Folder and name together come to exactly 260 characters: a folder of 40 would get a name of
  // 220. The file does exist in the virtual file system, so only the length can make the open
  // fail.
  const std::wstring name(260 - LayoutDir().size(), L'n');
  FileSystem().AddFile(LayoutDir() + name, std::string("<Never/>"));
  EXPECT_EQ(m_parser->OpenXml(kLayoutRootPathId, name.c_str(), TRUE), nullptr);
  // There is a single line and none from the loader: the length is checked before any attempt to
  // read.
  EXPECT_EQ(LogLines(),
            (std::vector<LogLine>{{L"xmlparserfactory Load xml(" + LayoutDir() + name + L") failed! lasterror=" +
                                       std::to_wstring(plat::ERROR_FILENAME_EXCED_RANGE),
                                   0}}));
  EXPECT_EQ(m_impl->GetCachedCount(), 0u);
  EXPECT_EQ(m_parser->OpenXml(kLayoutRootPathId, nullptr, TRUE), nullptr);
}

TEST_F(XmlParserFactoryTest, IsASingletonComponent) {
  EXPECT_EQ(m_parser->GetComponentId(), kXmlParserFactoryId);
  EXPECT_EQ(m_parser->GetVersion(), 1);
  m_parser->Reserved12(5);
  // Asking the module for the component again gives the same object, not a second factory.
  EXPECT_EQ(OrvicTest::ProductModuleEntries::Get().createComponent(kXmlParserFactoryId, 0),
            static_cast<IComponent*>(m_parser));
  // The configuration registered first: the factory takes it when it is made.
  const auto& registrations = m_factory.Registry().Registrations();
  // The order of registration matters here: were the factory first, it would have been made before
  // the configuration it takes.
  ASSERT_EQ(registrations.size(), 2u);
  EXPECT_EQ(registrations[0].first, kUIConfigId);
  EXPECT_EQ(registrations[1].first, kXmlParserFactoryId);
}

}  // namespace
