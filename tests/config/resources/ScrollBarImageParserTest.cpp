// The scroll-bar image configuration: made by id, where its file is looked for (file loader
// below the resource root, then the document's own load with the encrypted form and the "z"
// retry), what a parse reads (image file name, state rectangles and their rules) and what a
// second load keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UIConfigTestFixture.h"
#include "config/resources/ScrollBarImageParser.h"
#include "config/xml/XmlBlockCipher.h"
#include "orvic/IScrollBarImageParser.h"

using namespace Orvic;

namespace {

using OrvicTest::UIConfigTestBase;
using LogLine = std::pair<std::wstring, int>;

// A rectangle no file gives, to show what a refused call leaves alone.
constexpr RECT kUntouchedRect{-7, -7, -7, -7};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Image(const std::string& attributes) { return "<Image " + attributes + "/>"; }

// A whole file: the image file element (omitted when empty) and the images.
std::string ConfigText(const std::string& imageFile, const std::vector<std::string>& images) {
  std::string text = "<ScrollBarImage>";
  if (!imageFile.empty()) text += imageFile;
  text += "<Images>";
  for (const std::string& image : images) text += image;
  return text + "</Images></ScrollBarImage>";
}

// Encrypted with a fixed prefix, so that the bytes (which the file loader's parse must refuse)
// are the same in every run.
std::string Encrypt(const std::string& text) {
  const Orvic::TeaRandomSource previous = Orvic::SetTeaRandomSource([] { return std::uint8_t{0x5A}; });
  TeaCipher cipher;
  const Orvic::TeaKey key = Orvic::GetXmlFileKey();
  std::string stream(static_cast<std::size_t>(cipher.GetEncryptedLength(static_cast<int>(text.size()))), '\0');
  int length = 0;
  cipher.Encrypt(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()), key.data(),
                 reinterpret_cast<std::uint8_t*>(stream.data()), &length);
  Orvic::SetTeaRandomSource(previous);
  return stream;
}

class ScrollBarImageParserTest : public UIConfigTestBase {
 protected:
  void SetUp() override {
    UIConfigTestBase::SetUp();
    ASSERT_NE(Config(), nullptr);
    m_parser = MakeParser();
    ASSERT_NE(m_parser, nullptr);
  }

  void TearDown() override {
    for (IScrollBarImageParser* parser : m_made) parser->Release(0);
    m_made.clear();
    UIConfigTestBase::TearDown();
  }

  IScrollBarImageParser* MakeParser() {
    IComponent* component = OrvicTest::ProductModuleEntries::Get().createComponent(kScrollBarImageParserId, 0);
    auto* parser = dynamic_cast<IScrollBarImageParser*>(component);
    if (parser != nullptr) m_made.push_back(parser);
    return parser;
  }

  // The resource root as the file loader puts it in front of a relative path.
  std::wstring ResourceRoot() { return PathOf(kResRootPathId); }
  // Places a file where the file loader finds name: in the virtual file system below the
  // resource root.
  void AddResourceFile(const std::wstring& name, const std::string& text) {
    FileSystem().AddFile(ResourceRoot() + name, text);
  }
  // Loads name (a resource file of this text) and parses it.
  void LoadAndParse(const std::string& text, BOOL expectedParse = TRUE) {
    AddResourceFile(L"sb.xml", text);
    ASSERT_TRUE(m_parser->LoadConfigFile(L"sb.xml"));
    EXPECT_EQ(m_parser->Parse() != 0, expectedParse != 0);
  }

  RECT StateRect(const wchar_t* state) {
    RECT rect = kUntouchedRect;
    if (!m_parser->GetStateRect(state, &rect)) {
      EXPECT_TRUE(SameRect(rect, kUntouchedRect)) << "refused but wrote";
    }
    return rect;
  }
  bool HasState(const wchar_t* state) {
    RECT rect = kUntouchedRect;
    return m_parser->GetStateRect(state, &rect) != 0;
  }
  std::wstring ImageFile() {
    wchar_t buffer[kScrollBarImageNameChars] = L"<none>";
    if (!m_parser->GetImageFile(buffer, kScrollBarImageNameChars)) return L"<refused>";
    return buffer;
  }

  IScrollBarImageParser* m_parser = nullptr;

 private:
  std::vector<IScrollBarImageParser*> m_made;
};

TEST_F(ScrollBarImageParserTest, EveryScrollBarGetsItsOwnEmptyParser) {
  IScrollBarImageParser* second = MakeParser();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, m_parser);
  EXPECT_EQ(m_parser->GetComponentId(), kScrollBarImageParserId);
  EXPECT_EQ(m_parser->GetVersion(), 1);
  EXPECT_EQ(m_parser->GetStateCount(), 0);
  EXPECT_EQ(ImageFile(), L"");
  EXPECT_FALSE(HasState(L""));
}

TEST_F(ScrollBarImageParserTest, ParseReadsTheImageFileAndEveryStateRectangle) {
  LoadAndParse(ConfigText("<ImageFile Name=\"skin\\scroll.png\"/>",
                          {Image("State=\"UpNormal\" left=\"0\" top=\"0\" right=\"16\" bottom=\"17\""),
                           Image("State=\"UpHover\" left=\"16\" top=\"-2\" right=\"32\" bottom=\"17\"")}));
  EXPECT_EQ(ImageFile(), L"skin\\scroll.png");
  EXPECT_EQ(m_parser->GetStateCount(), 2);
  EXPECT_TRUE(SameRect(StateRect(L"UpNormal"), RECT{0, 0, 16, 17}));
  EXPECT_TRUE(SameRect(StateRect(L"UpHover"), RECT{16, -2, 32, 17}));
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ScrollBarImageParserTest, StateNamesFollowTheirEntryRules) {
  LoadAndParse(ConfigText("<ImageFile Name=\"a.png\"/>",
                          {Image("State=\"Thumb\" left=\"1\" top=\"1\" right=\"1\" bottom=\"1\""),
                           Image("State=\"thumb\" left=\"2\" top=\"2\" right=\"2\" bottom=\"2\""),
                           Image("left=\"3\" top=\"3\" right=\"3\" bottom=\"3\""),
                           Image("State=\"Thumb\" left=\"4\" top=\"4\" right=\"4\" bottom=\"4\""),
                           Image("State=\"\" left=\"5\" top=\"5\" right=\"5\" bottom=\"5\"")}));
  // Letter case makes a different name; a state-less Image is entered under ""; the first
  // rectangle of a name stays.
  EXPECT_EQ(m_parser->GetStateCount(), 3);
  EXPECT_TRUE(SameRect(StateRect(L"Thumb"), RECT{1, 1, 1, 1}));
  EXPECT_TRUE(SameRect(StateRect(L"thumb"), RECT{2, 2, 2, 2}));
  EXPECT_TRUE(SameRect(StateRect(L""), RECT{3, 3, 3, 3}));
  EXPECT_FALSE(HasState(L"THUMB"));
  EXPECT_FALSE(HasState(L"Thumb "));
  RECT rect = kUntouchedRect;
  EXPECT_FALSE(m_parser->GetStateRect(nullptr, &rect));
  EXPECT_TRUE(SameRect(rect, kUntouchedRect));
  EXPECT_FALSE(m_parser->GetStateRect(L"Thumb", nullptr));
}

TEST_F(ScrollBarImageParserTest, CoordinatesReadAsDecimalIntegersAndOtherwiseZero) {
  // Longer than the buffer a coordinate is read into.
  const std::string oversized = std::string(69, '0') + "7";
  struct Case {
    const char* text;  // null: the attribute is absent
    LONG value;
  } cases[] = {
      {nullptr, 0},          {"", 0},       {"abc", 0},        {"12", 12},        {"-5", -5},
      {" +8", 8},            {"12px", 12},  {"x12", 0},        {"2147483647", 2147483647},
      {"99999999999", 2147483647},          {"-99999999999", -2147483647 - 1},
      {oversized.c_str(), 0},
  };
  std::vector<std::string> images;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Every Image before a case carries numbers, so a value left over would show.
    images.push_back(Image("State=\"before" + std::to_string(i) + "\" left=\"41\" top=\"42\" right=\"43\" bottom=\"44\""));
    const std::string value = cases[i].text == nullptr ? "" : std::string(" right=\"") + cases[i].text + "\"";
    images.push_back(Image("State=\"case" + std::to_string(i) + "\"" + value));
  }
  LoadAndParse(ConfigText("<ImageFile Name=\"a.png\"/>", images));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::wstring state = L"case" + std::to_wstring(i);
    const RECT rect = StateRect(state.c_str());
    EXPECT_TRUE(SameRect(rect, RECT{0, 0, cases[i].value, 0}))
        << (cases[i].text ? cases[i].text : "(absent)") << " read " << rect.right;
  }
}

TEST_F(ScrollBarImageParserTest, GetImageFileNeedsRoomForTheLongestName) {
  const std::string longest(MAX_PATH - 1, 'n');
  LoadAndParse(ConfigText("<ImageFile Name=\"" + longest + "\"/>", {}));
  std::vector<wchar_t> buffer(MAX_PATH + 1, L'#');
  EXPECT_FALSE(m_parser->GetImageFile(buffer.data(), MAX_PATH - 1));
  EXPECT_EQ(buffer[0], L'#');
  EXPECT_FALSE(m_parser->GetImageFile(nullptr, MAX_PATH));
  ASSERT_TRUE(m_parser->GetImageFile(buffer.data(), MAX_PATH));
  EXPECT_EQ(std::wstring(buffer.data()), std::wstring(longest.begin(), longest.end()));
  EXPECT_EQ(buffer[MAX_PATH], L'#');
}

TEST_F(ScrollBarImageParserTest, ANameTooLongForItsBufferIsNotTaken) {
  const std::string tooLong(MAX_PATH, 's');
  const std::string longestState(MAX_PATH - 1, 's');
  LoadAndParse(ConfigText("<ImageFile Name=\"first.png\"/>", {}));
  LoadAndParse(ConfigText("<ImageFile Name=\"" + tooLong + "\"/>",
                          {Image("State=\"" + tooLong + "\" left=\"1\""),
                           Image("State=\"" + longestState + "\" left=\"2\""), Image("left=\"3\"")}));
  // The image file keeps the name it had; an over-long state is left out rather than filed
  // under the empty name, where the state-less Image after it belongs.
  EXPECT_EQ(ImageFile(), L"first.png");
  EXPECT_EQ(m_parser->GetStateCount(), 2);
  const std::wstring wideLongest(longestState.begin(), longestState.end());
  EXPECT_EQ(StateRect(wideLongest.c_str()).left, 2);
  EXPECT_EQ(StateRect(L"").left, 3);
}

TEST_F(ScrollBarImageParserTest, SectionsAreReadInTheirFixedOrder) {
  struct Case {
    const char* text;
    BOOL parsed;
    int states;
    const wchar_t* imageFile;
  } cases[] = {
      // No ImageFile: nothing is read, though Images is there.
      {"<ScrollBarImage><Images><Image State=\"a\"/></Images></ScrollBarImage>", TRUE, 0, L""},
      // Images before ImageFile is not seen.
      {"<ScrollBarImage><Images><Image State=\"a\"/></Images><ImageFile Name=\"b.png\"/></ScrollBarImage>", TRUE, 0,
       L"b.png"},
      // ImageFile without Name, then the images.
      {"<ScrollBarImage><ImageFile/><Images><Image State=\"a\"/></Images></ScrollBarImage>", TRUE, 1, L""},
      // No Images at all.
      {"<ScrollBarImage><ImageFile Name=\"c.png\"/></ScrollBarImage>", TRUE, 0, L"c.png"},
      // Not a scroll-bar image file.
      {"<Other><ImageFile Name=\"d.png\"/></Other>", FALSE, 0, L""},
      // The root element only counts at the top level.
      {"<Other><ScrollBarImage><ImageFile Name=\"e.png\"/></ScrollBarImage></Other>", FALSE, 0, L""},
  };
  for (const Case& c : cases) {
    IScrollBarImageParser* parser = MakeParser();
    ASSERT_NE(parser, nullptr);
    m_parser = parser;
    LoadAndParse(c.text, c.parsed);
    EXPECT_EQ(parser->GetStateCount(), c.states) << c.text;
    EXPECT_EQ(ImageFile(), c.imageFile) << c.text;
  }
}

TEST_F(ScrollBarImageParserTest, ARelativePathIsReadBelowTheResourceRoot) {
  // From the virtual file system first, then from the disk, both below the resource root.
  AddResourceFile(L"vfs\\sb.xml", ConfigText("<ImageFile Name=\"vfs.png\"/>", {}));
  WriteHostFile("data/ui/disk/sb.xml", ConfigText("<ImageFile Name=\"disk.png\"/>", {}));
  ASSERT_TRUE(m_parser->LoadConfigFile(L"vfs\\sb.xml"));
  ASSERT_TRUE(m_parser->Parse());
  EXPECT_EQ(ImageFile(), L"vfs.png");
  ASSERT_TRUE(m_parser->LoadConfigFile(L"disk/sb.xml"));
  ASSERT_TRUE(m_parser->Parse());
  EXPECT_EQ(ImageFile(), L"disk.png");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ScrollBarImageParserTest, TheDocumentsOwnLoadFollowsWithTheEncryptedFormAndTheZRetry) {
  struct Case {
    const wchar_t* path;  // relative to the host folder, not found below the resource root
    const char* file;
    bool encrypted;
    const wchar_t* imageFile;
  } cases[] = {
      {L"config\\plain.xml", "config/plain.xml", false, L"plain.png"},
      {L"config\\secret.xmlz", "config/secret.xmlz", true, L"secret.png"},
      {L"config\\retry.xml", "config/retry.xmlz", true, L"retry.png"},
  };
  for (const Case& c : cases) {
    const std::string text = ConfigText(std::string("<ImageFile Name=\"") + plat::WideToUtf8(c.imageFile) + "\"/>", {});
    WriteHostFile(c.file, c.encrypted ? Encrypt(text) : text);
    Logger().Clear();
    ASSERT_TRUE(m_parser->LoadConfigFile(c.path)) << c.file;
    ASSERT_TRUE(m_parser->Parse());
    EXPECT_EQ(ImageFile(), c.imageFile);
    // The file loader looked below the resource root first and said so, with "/" between the
    // parts of the path.
    std::wstring looked = ResourceRoot() + c.path;
    std::replace(looked.begin(), looked.end(), L'\\', L'/');
    EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"ZUBFile Load file " + looked + L" failed!", 0}}));
  }
  // An encrypted file that the loader reads but cannot parse is decrypted by the second way.
  WriteHostFile("data/ui/both.xmlz", Encrypt(ConfigText("<ImageFile Name=\"both.png\"/>", {})));
  Logger().Clear();
  ASSERT_TRUE(m_parser->LoadConfigFile((ResourceRoot() + L"both.xmlz").c_str()));
  ASSERT_TRUE(m_parser->Parse());
  EXPECT_EQ(ImageFile(), L"both.png");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ScrollBarImageParserTest, AFileThatNeitherWayLoadsIsLogged) {
  EXPECT_FALSE(m_parser->LoadConfigFile(L"missing.xml"));
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"ZUBFile Load file " + ResourceRoot() + L"missing.xml failed!", 0},
                                              {L"Load the XML config file missing.xml failure!", 0}}));
  Logger().Clear();
  WriteHostFile("broken.xml", "<ScrollBarImage><ImageFile></ScrollBarImage>");
  AddResourceFile(L"broken.xml", "<ScrollBarImage><Images>");
  EXPECT_FALSE(m_parser->LoadConfigFile(L"broken.xml"));
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"Load the XML config file broken.xml failure!", 0}}));
  Logger().Clear();
  EXPECT_FALSE(m_parser->LoadConfigFile(nullptr));
  EXPECT_TRUE(LogLines().empty());
  EXPECT_FALSE(m_parser->Parse());
  EXPECT_EQ(m_parser->GetStateCount(), 0);
}

TEST_F(ScrollBarImageParserTest, ASecondFileClearsTheRectanglesButNotTheImageFileUntilParsed) {
  LoadAndParse(ConfigText("<ImageFile Name=\"first.png\"/>", {Image("State=\"a\" left=\"1\"")}));
  ASSERT_EQ(m_parser->GetStateCount(), 1);
  AddResourceFile(L"second.xml", ConfigText("<ImageFile Name=\"second.png\"/>", {}));
  ASSERT_TRUE(m_parser->LoadConfigFile(L"second.xml"));
  EXPECT_EQ(m_parser->GetStateCount(), 0);
  EXPECT_EQ(ImageFile(), L"first.png");
  ASSERT_TRUE(m_parser->Parse());
  EXPECT_EQ(ImageFile(), L"second.png");

  // A file that fails to load clears the rectangles too, and leaves nothing for Parse to read
  // again from the file before.
  LoadAndParse(ConfigText("<ImageFile Name=\"third.png\"/>", {Image("State=\"a\"")}));
  ASSERT_EQ(m_parser->GetStateCount(), 1);
  EXPECT_FALSE(m_parser->LoadConfigFile(L"gone.xml"));
  EXPECT_EQ(m_parser->GetStateCount(), 0);
  EXPECT_FALSE(m_parser->Parse());
  EXPECT_EQ(m_parser->GetStateCount(), 0);
  EXPECT_EQ(ImageFile(), L"third.png");
  // So does a null path.
  LoadAndParse(ConfigText("<ImageFile Name=\"fourth.png\"/>", {Image("State=\"a\"")}));
  EXPECT_FALSE(m_parser->LoadConfigFile(nullptr));
  EXPECT_EQ(m_parser->GetStateCount(), 0);
  EXPECT_FALSE(m_parser->Parse());
}

TEST_F(ScrollBarImageParserTest, ParsingAgainRebuildsTheSameRectangles) {
  LoadAndParse(ConfigText("<ImageFile Name=\"a.png\"/>",
                          {Image("State=\"a\" left=\"1\""), Image("State=\"b\" left=\"2\"")}));
  ASSERT_TRUE(m_parser->Parse());
  EXPECT_EQ(m_parser->GetStateCount(), 2);
  EXPECT_EQ(StateRect(L"b").left, 2);
}

}  // namespace
