// The configuration as it comes out of construction: its defaults without a file, and what
// each section of "uiconfig.xml" sets, in the reader's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "UIConfigTestFixture.h"
#include "config/xml/XmlBlockCipher.h"
#include "runtime/component/ComponentRegistry.h"

using namespace Orvic;

namespace {

using OrvicTest::UIConfigTestBase;

std::string Root(const std::string& sections) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n" + sections + "</root>\n";
}

std::u16string FaceOf(const LOGFONTW& font) { return std::u16string(font.lfFaceName); }

struct PathDefault {
  int pathId;
  std::wstring underHost;  // the resolved path below the host folder; empty: the slot is empty
  std::wstring raw;
};

std::vector<PathDefault> DefaultPaths() {
  return {
      {kResRootPathId, L"data/ui/", L"data\\ui\\"},
      {kLayoutRootPathId, L"config/layout/", L"config\\layout\\"},
      {kStyleRootPathId, L"config/style/", L"config\\style\\"},
      {kLibRootPathId, L"config/lib/", L"config\\lib\\"},
      {kScriptRootPathId, L"config/luascript/", L"config\\luascript\\"},
      {kCursorConfigFileId, L"", L"config\\cursor.xml"},
      {kCustomEventFileId, L"", L"config\\customevent.xml"},
      {kName2IDFileId, L"config/name2id.xml", L"config\\name2id.xml"},
      {kRichEditMacroFileId, L"", L"config\\RichEditMacro.ini"},
      {kLocalizationFileId, L"", L"config\\Localization\\SomeLanguage.xml"},
      {kResReDirPathId, L"", L"config\\Localization\\SomeLanguage\\"},
      {kAudioConfigFileId, L"", L"config\\UIAudioConfig.xml"},
  };
}

// ---------------------------------------------------------------------------------------
// Defaults
// ---------------------------------------------------------------------------------------

class UIConfigTest : public UIConfigTestBase {
 protected:
  void ExpectDefaultPaths() {
    const std::wstring host = HostDir();
    for (const PathDefault& expected : DefaultPaths()) {
      const std::wstring path = expected.underHost.empty() ? L"" : host + expected.underHost;
      EXPECT_EQ(PathOf(expected.pathId), path) << "path id " << expected.pathId;
      EXPECT_EQ(RawPathOf(expected.pathId), expected.raw) << "path id " << expected.pathId;
    }
  }

  // A fresh configuration read from the given file text.
  IUIConfig* Reload(const std::string& xml) {
    ReleaseSingletons();
    WriteConfig(xml);
    return Config();
  }
};

TEST_F(UIConfigTest, WithoutAFileEveryDefaultHolds) {
  IUIConfig* config = Config();
  ASSERT_NE(config, nullptr);
  ExpectDefaultPaths();

  EXPECT_EQ(config->GetChannel4CanvasID(), 2);
  EXPECT_EQ(config->GetNormalCanvasID(), 1);
  EXPECT_EQ(config->GetImgEngine(), 0);
  EXPECT_EQ(config->GetImg3DEngine(), 2);
  EXPECT_EQ(config->GetFontEngine(), 0);
  EXPECT_EQ(config->GetFont3DEngine(), 2);
  EXPECT_EQ(config->GetUpdateUIMode(), 0);
  EXPECT_EQ(config->GetDirtyRegion(), 1);
  EXPECT_EQ(config->GetIMEUIDoIt(), 0);
  EXPECT_EQ(config->GetShortcutDisabled(), 1);
  EXPECT_EQ(config->GetReadBinaryLayoutFile(), 1);

  UIDragConfig drag;
  drag.delayTime = -1;
  EXPECT_EQ(config->GetDragConfig(&drag), &drag);
  EXPECT_EQ(drag.size, static_cast<std::int32_t>(sizeof(UIDragConfig)));
  EXPECT_EQ(drag.dragMode, 0);
  EXPECT_EQ(drag.startMode, 2);
  EXPECT_EQ(drag.delayTime, 300);
  EXPECT_EQ(drag.pixelNumber, 5);
  EXPECT_EQ(drag.dragObjPos, 0);
  EXPECT_EQ(config->GetDragConfig(nullptr), nullptr);

  LOGFONTW font;
  config->GetDefaultFont(&font);
  EXPECT_EQ(font.lfHeight, 12);
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_EQ(font.lfEscapement, 0);
  EXPECT_EQ(font.lfOrientation, 0);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfItalic, 0);
  EXPECT_EQ(font.lfUnderline, 0);
  EXPECT_EQ(font.lfStrikeOut, 0);
  EXPECT_EQ(font.lfCharSet, 1);
  EXPECT_EQ(font.lfOutPrecision, 3);
  EXPECT_EQ(font.lfClipPrecision, 2);
  EXPECT_EQ(font.lfQuality, 1);
  EXPECT_EQ(font.lfPitchAndFamily, 2);
  EXPECT_EQ(FaceOf(font), u"宋体");

  UIVfsConfig vfs;
  vfs.useVfs = 7;
  config->GetVfsConfig(&vfs);
  EXPECT_EQ(vfs.size, sizeof(UIVfsConfig));
  EXPECT_EQ(vfs.useVfs, 0);
  EXPECT_EQ(vfs.resRootUsesVfs, 0);
  EXPECT_EQ(vfs.scriptRootUsesVfs, 0);
  EXPECT_STREQ(vfs.file, L"");

  wchar_t delimiter[8] = L"xxxxxxx";
  EXPECT_EQ(config->GetDelimiter(delimiter, 8), 0);
  EXPECT_STREQ(delimiter, L",");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UIConfigTest, NamedGettersAnswerTheirPathIds) {
  IUIConfig* config = Config();
  using Getter = BOOL (IUIConfig::*)(wchar_t*, int);
  const struct {
    Getter getter;
    int pathId;
  } cases[] = {
      {&IUIConfig::GetResRootPath, kResRootPathId},
      {&IUIConfig::GetStyleRootPath, kStyleRootPathId},
      {&IUIConfig::GetLayoutRootPath, kLayoutRootPathId},
      {&IUIConfig::GetScriptRootPath, kScriptRootPathId},
      {&IUIConfig::GetName2IDFilePath, kName2IDFileId},
      {&IUIConfig::GetLibPath, kLibRootPathId},
      {&IUIConfig::GetCursorConfigFile, kCursorConfigFileId},
      {&IUIConfig::GetCustomEventFilePath, kCustomEventFileId},
      {&IUIConfig::GetRichEditMacroFilePath, kRichEditMacroFileId},
      {&IUIConfig::GetLocalizationFilePath, kLocalizationFileId},
      {&IUIConfig::GetResDirPath, kResReDirPathId},
  };
  config->SetCursorConfigFilePath(L"/etc/cursor.xml");
  config->SetLocalizationFilePath(L"lang.xml");
  for (const auto& c : cases) {
    const std::wstring named = Text([&](wchar_t* buffer, int count) { return (config->*c.getter)(buffer, count); });
    EXPECT_EQ(named, PathOf(c.pathId)) << "path id " << c.pathId;
  }
}

TEST_F(UIConfigTest, OtherPathIdsCopyEmptyTextAndBuffersMustFit) {
  IUIConfig* config = Config();
  for (const int pathId : {0, 13, -1, INT_MAX}) {
    wchar_t buffer[4] = L"abc";
    EXPECT_EQ(config->GetPath(pathId, buffer, 4), 1) << pathId;
    EXPECT_STREQ(buffer, L"") << pathId;
    wcscpy(buffer, L"abc");
    EXPECT_EQ(config->GetRawPath(pathId, buffer, 4), 1) << pathId;
    EXPECT_STREQ(buffer, L"") << pathId;
  }
  // "data\ui\" has eight characters: nine with its terminator.
  wchar_t small[9] = L"unchange";
  EXPECT_EQ(config->GetRawPath(kResRootPathId, small, 8), 0);
  EXPECT_STREQ(small, L"unchange");
  EXPECT_EQ(config->GetRawPath(kResRootPathId, small, 9), 1);
  EXPECT_STREQ(small, L"data\\ui\\");
  EXPECT_EQ(config->GetPath(kResRootPathId, nullptr, 100), 0);
  EXPECT_EQ(config->GetResRootPath(small, 0), 0);
}

TEST_F(UIConfigTest, IsASingletonComponentRegisteredOnce) {
  IUIConfig* config = Config();
  EXPECT_EQ(config->GetComponentId(), kUIConfigId);
  EXPECT_EQ(config->GetVersion(), 1);
  config->Release(0);
  EXPECT_EQ(config->GetNormalCanvasID(), 1);
  IComponent* again = OrvicTest::ProductModuleEntries::Get().createComponent(kUIConfigId, 0);
  EXPECT_EQ(again, static_cast<IComponent*>(config));
  ASSERT_EQ(m_factory.Registry().Registrations().size(), 1u);
  EXPECT_EQ(m_factory.Registry().Registrations()[0].first, kUIConfigId);
  EXPECT_NE(dynamic_cast<IListenerRegistry*>(config), nullptr);
  EXPECT_NE(ComponentRegistry::FindComponentCreator(kUIConfigId), nullptr);
}

// ---------------------------------------------------------------------------------------
// A file without "root", or without the name-to-id entry
// ---------------------------------------------------------------------------------------

TEST_F(UIConfigTest, AFileWithoutRootLeavesEveryDefaultWithTheNameToIdFile) {
  WriteConfig(
      "<config><RenderCfg><NormalCanvasID value=\"9\"/></RenderCfg>"
      "<PathCfg><Name2IDFileRootPath value=\"elsewhere.xml\"/></PathCfg></config>");
  IUIConfig* config = Config();
  ExpectDefaultPaths();
  EXPECT_EQ(config->GetNormalCanvasID(), 1);
}

TEST_F(UIConfigTest, TheNameToIdFileDefaultAppliesWhenTheFileNamesNone) {
  const std::string files[] = {
      Root("<RenderCfg/>"),                                                                       // no PathCfg at all
      Root("<PathCfg><LayoutRootPath value=\"lay\"/></PathCfg>"),                                 // no entry
      Root("<PathCfg><Name2IDFileRootPath value=\"\"/></PathCfg>"),                               // an empty entry
      Root("<PathCfg><Name2IDFileRootPath value=\"" + std::string(300, 'n') + "\"/></PathCfg>"),  // refused
      "this is not XML",
  };
  for (const std::string& file : files) {
    Reload(file);
    EXPECT_EQ(PathOf(kName2IDFileId), HostDir() + L"config/name2id.xml") << file;
  }
}

TEST_F(UIConfigTest, TheNameToIdEntryNamesTheFile) {
  Reload(Root("<PathCfg><Name2IDFileRootPath value=\"res\\ids.xml\"/></PathCfg>"));
  EXPECT_EQ(PathOf(kName2IDFileId), HostDir() + L"res/ids.xml");
  EXPECT_EQ(RawPathOf(kName2IDFileId), L"res\\ids.xml");
}

// ---------------------------------------------------------------------------------------
// Reading every section
// ---------------------------------------------------------------------------------------

TEST_F(UIConfigTest, ReadsEverySectionInTheReadersOrder) {
  IUIConfig* config = Reload(
      Root("<RenderCfg>"
           "<Channel4CanvasID value=\"12\"/><NormalCanvasID value=\"11\"/><UpdateUIMode value=\"1\"/>"
           "<DirtyRegion value=\"false\"/><ImgEngine value=\"3\"/><FontEngine value=\"4\"/>"
           "<Img3DEngine value=\"5\"/><Font3DEngine value=\"6\"/>"
           "</RenderCfg>"
           "<PathCfg>"
           "<vfs use=\"1\" file=\"pack\\ui.vfs\"/>"
           "<ResRootPath usevfs=\"1\" value=\"/srv/res\"/>"
           "<StyleRootPath value=\"skin\\style\"/>"
           "<LayoutRootPath value=\"skin\\layout\\\"/>"
           "<LibRootPath value=\"skin\\lib\\\"/>"
           "<ScriptRootPath usevfs=\"yes\" value=\"skin\\lua\\\"/>"
           "<Name2IDFileRootPath value=\"skin\\n2i.xml\"/>"
           "<CursorConfigFile value=\"skin\\cursor.xml\"/>"
           "<CustomEventFile value=\"skin\\events.xml\"/>"
           "<RichEditMacroFile value=\"/etc/macro.ini\"/>"
           "<LocalizationFile value=\"skin\\lang.xml\"/>"
           "<ResReDirPath value=\"skin\\lang\\\"/>"
           "<AudioConfigFile value=\"skin\\audio.xml\"/>"
           "<ReadBinaryLayoutFile value=\"false\"/>"
           "</PathCfg>"
           "<Default><Font value=\"-16;1;2;3;700;1;1;1;134;4;5;6;7;Sans\"/></Default>"
           "<OtherCfg>"
           "<Drag DragMode=\"1\" StartMode=\"3\" DelayTime=\"150\" PixelNumber=\"8\" DragObjPos=\"2\"/>"
           "<Delimiter Value=\"|\"/><IME UIDoIt=\"1\"/><Shortcut Enable=\"1\"/>"
           "</OtherCfg>"
           "<Freetype2Cfg><FT2Path value=\"fonts\\\"/><FT2File font=\"Sans\" file=\"sans.ttf\"/></Freetype2Cfg>"));
  const std::wstring host = HostDir();

  EXPECT_EQ(config->GetChannel4CanvasID(), 12);
  EXPECT_EQ(config->GetNormalCanvasID(), 11);
  EXPECT_EQ(config->GetUpdateUIMode(), 1);
  EXPECT_EQ(config->GetDirtyRegion(), 0);
  EXPECT_EQ(config->GetImgEngine(), 3);
  EXPECT_EQ(config->GetFontEngine(), 4);
  EXPECT_EQ(config->GetImg3DEngine(), 5);
  EXPECT_EQ(config->GetFont3DEngine(), 6);

  UIVfsConfig vfs;
  config->GetVfsConfig(&vfs);
  EXPECT_EQ(vfs.useVfs, 1);
  EXPECT_EQ(vfs.resRootUsesVfs, 1);
  EXPECT_EQ(vfs.scriptRootUsesVfs, 0);
  EXPECT_EQ(std::wstring(vfs.file), host + L"pack/ui.vfs");

  const struct {
    int pathId;
    std::wstring path;
    std::wstring raw;
  } paths[] = {
      {kResRootPathId, L"/srv/res/", L"/srv/res"},
      {kStyleRootPathId, host + L"skin/style/", L"skin\\style"},
      {kLayoutRootPathId, host + L"skin/layout/", L"skin\\layout\\"},
      {kLibRootPathId, host + L"skin/lib/", L"skin\\lib\\"},
      {kScriptRootPathId, host + L"skin/lua/", L"skin\\lua\\"},
      {kName2IDFileId, host + L"skin/n2i.xml", L"skin\\n2i.xml"},
      {kCursorConfigFileId, host + L"skin/cursor.xml", L"skin\\cursor.xml"},
      {kCustomEventFileId, host + L"skin/events.xml", L"skin\\events.xml"},
      {kRichEditMacroFileId, L"/etc/macro.ini", L"/etc/macro.ini"},
      {kLocalizationFileId, host + L"skin/lang.xml", L"skin\\lang.xml"},
      {kResReDirPathId, host + L"skin/lang/", L"skin\\lang\\"},
      {kAudioConfigFileId, host + L"skin/audio.xml", L"skin\\audio.xml"},
  };
  for (const auto& expected : paths) {
    EXPECT_EQ(PathOf(expected.pathId), expected.path) << "path id " << expected.pathId;
    EXPECT_EQ(RawPathOf(expected.pathId), expected.raw) << "path id " << expected.pathId;
  }
  EXPECT_EQ(config->GetReadBinaryLayoutFile(), 0);

  LOGFONTW font;
  config->GetDefaultFont(&font);
  EXPECT_EQ(font.lfHeight, -16);
  EXPECT_EQ(font.lfWidth, 1);
  EXPECT_EQ(font.lfEscapement, 2);
  EXPECT_EQ(font.lfOrientation, 3);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfStrikeOut, 1);
  EXPECT_EQ(font.lfCharSet, 134);
  EXPECT_EQ(font.lfOutPrecision, 4);
  EXPECT_EQ(font.lfClipPrecision, 5);
  EXPECT_EQ(font.lfQuality, 6);
  EXPECT_EQ(font.lfPitchAndFamily, 7);
  EXPECT_EQ(FaceOf(font), u"Sans");

  UIDragConfig drag;
  config->GetDragConfig(&drag);
  EXPECT_EQ(drag.size, static_cast<std::int32_t>(sizeof(UIDragConfig)));
  EXPECT_EQ(drag.dragMode, 1);
  EXPECT_EQ(drag.startMode, 3);
  EXPECT_EQ(drag.delayTime, 150);
  EXPECT_EQ(drag.pixelNumber, 8);
  EXPECT_EQ(drag.dragObjPos, 2);
  wchar_t delimiter[5] = {};
  EXPECT_EQ(config->GetDelimiter(delimiter, 5), 0);
  EXPECT_STREQ(delimiter, L"|");
  EXPECT_EQ(config->GetIMEUIDoIt(), 1);
  EXPECT_EQ(config->GetShortcutDisabled(), 0);
  EXPECT_EQ(Text([&](wchar_t* b, int n) { return config->GetFT2FontFile(b, n, L"Sans"); }), host + L"fonts/sans.ttf");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UIConfigTest, AKeyBeforeOneAlreadyReadIsNotSeen) {
  Reload(Root("<PathCfg><LayoutRootPath value=\"lay\\\"/><StyleRootPath value=\"sty\\\"/></PathCfg>"));
  EXPECT_EQ(PathOf(kStyleRootPathId), HostDir() + L"sty/");
  EXPECT_EQ(PathOf(kLayoutRootPathId), HostDir() + L"config/layout/");
}

TEST_F(UIConfigTest, ASectionBeforeOneAlreadyReadIsNotSeen) {
  IUIConfig* config =
      Reload(Root("<PathCfg><StyleRootPath value=\"sty\\\"/></PathCfg>"
                  "<RenderCfg><NormalCanvasID value=\"7\"/></RenderCfg>"));
  EXPECT_EQ(config->GetNormalCanvasID(), 7);
  EXPECT_EQ(PathOf(kStyleRootPathId), HostDir() + L"config/style/");
}

TEST_F(UIConfigTest, SwitchTextsCompareAsEachKeySays) {
  const struct {
    const char* text;
    int dirtyRegion;       // "true" in any letter case
    int readBinaryLayout;  // exactly "true"
  } cases[] = {
      {"true", 1, 1}, {"TRUE", 1, 0}, {"True", 1, 0}, {"1", 0, 0}, {"", 0, 0}, {" true", 0, 0},
  };
  for (const auto& c : cases) {
    const std::string value = c.text;
    IUIConfig* config = Reload(Root("<RenderCfg><DirtyRegion value=\"" + value + "\"/></RenderCfg><PathCfg>" +
                                    "<ReadBinaryLayoutFile value=\"" + value + "\"/></PathCfg>"));
    EXPECT_EQ(config->GetDirtyRegion(), c.dirtyRegion) << '"' << c.text << '"';
    EXPECT_EQ(config->GetReadBinaryLayoutFile(), c.readBinaryLayout) << '"' << c.text << '"';
  }
}

TEST_F(UIConfigTest, ShortcutsAreOnOnlyForANonZeroNumber) {
  const struct {
    const char* element;
    int disabled;
  } cases[] = {
      {"<Shortcut Enable=\"1\"/>", 0},  {"<Shortcut Enable=\"7\"/>", 0},  {"<Shortcut Enable=\" -2\"/>", 0},
      {"<Shortcut Enable=\"0\"/>", 1},  {"<Shortcut Enable=\"+0\"/>", 1}, {"<Shortcut/>", 1},
      {"<Shortcut Enable=\"on\"/>", 1}, {"<Shortcut Enable=\"\"/>", 1},
  };
  for (const auto& c : cases) {
    IUIConfig* config = Reload(Root(std::string("<OtherCfg>") + c.element + "</OtherCfg>"));
    EXPECT_EQ(config->GetShortcutDisabled(), c.disabled) << c.element;
  }
}

TEST_F(UIConfigTest, NumbersAreReadAsDecimalIntegers) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"42", 42},
      {"  42", 42},
      {"-3", -3},
      {"+8", 8},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"0x10", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const auto& c : cases) {
    IUIConfig* config =
        Reload(Root(std::string("<RenderCfg><Channel4CanvasID value=\"") + c.text + "\"/></RenderCfg>"));
    EXPECT_EQ(config->GetChannel4CanvasID(), c.value) << '"' << c.text << '"';
  }
  // An element without the attribute reads as empty text, that is 0.
  EXPECT_EQ(Reload(Root("<RenderCfg><Img3DEngine/></RenderCfg>"))->GetImg3DEngine(), 0);
}

TEST_F(UIConfigTest, AFontTextNeedsExactlyFourteenFields) {
  const struct {
    std::string text;
    bool applied;
    LONG height;
    BYTE charSet;
    std::u16string face;
  } cases[] = {
      {"20;0;0;0;400;0;0;0;1;3;2;1;2;Serif", true, 20, 1, u"Serif"},
      {"20;0;0;0;400;0;0;0;1;3;2;1;2", false, 12, 1, u"宋体"},             // 13 fields
      {"20;0;0;0;400;0;0;0;1;3;2;1;2;Serif;x", false, 12, 1, u"宋体"},     // 15 fields
      {";;20;;0;0;0;400;0;0;0;1;3;2;1;2;;Serif;", true, 20, 1, u"Serif"},  // runs of separators
      {"20;0;0;0;400;0;0;0;300;3;2;1;2;Serif", true, 20, 44, u"Serif"},    // kept in 8 bits
      {"20;0;0;0;400;0;0;0;1;3;2;1;2;" + std::string(40, 'F'), true, 20, 1, std::u16string(31, u'F')},
      {"", false, 12, 1, u"宋体"},
  };
  for (const auto& c : cases) {
    IUIConfig* config = Reload(Root("<Default><Font value=\"" + c.text + "\"/></Default>"));
    LOGFONTW font;
    config->GetDefaultFont(&font);
    EXPECT_EQ(font.lfHeight, c.height) << c.text;
    EXPECT_EQ(font.lfCharSet, c.charSet) << c.text;
    EXPECT_EQ(FaceOf(font), c.face) << c.text;
    EXPECT_EQ(font.lfFaceName[LF_FACESIZE - 1], u'\0') << c.text;
  }
}

TEST_F(UIConfigTest, TheDelimiterKeepsAtMostFourCharacters) {
  const struct {
    const char* element;
    const wchar_t* delimiter;
  } cases[] = {
      {"<Delimiter Value=\"|;\"/>", L"|;"},
      {"<Delimiter Value=\"abcdef\"/>", L"abcd"},
      {"<Delimiter/>", L","},  // kept when the attribute is absent
      {"<Delimiter Value=\"\"/>", L""},
  };
  for (const auto& c : cases) {
    IUIConfig* config = Reload(Root(std::string("<OtherCfg>") + c.element + "</OtherCfg>"));
    wchar_t buffer[8] = L"-------";
    EXPECT_EQ(config->GetDelimiter(buffer, 8), 0) << c.element;
    EXPECT_STREQ(buffer, c.delimiter) << c.element;
  }
}

TEST_F(UIConfigTest, GetDelimiterWritesOnlyWhenTheBufferHoldsIt) {
  IUIConfig* config = Reload(Root("<OtherCfg><Delimiter Value=\"abcd\"/></OtherCfg>"));
  wchar_t buffer[5] = L"....";
  EXPECT_NE(config->GetDelimiter(buffer, 4), 0);
  EXPECT_STREQ(buffer, L"....");
  EXPECT_NE(config->GetDelimiter(nullptr, 5), 0);
  EXPECT_EQ(config->GetDelimiter(buffer, 5), 0);
  EXPECT_STREQ(buffer, L"abcd");
}

TEST_F(UIConfigTest, FreeTypeFilesKeepTheFirstEntryAndJoinWithoutSeparator) {
  IUIConfig* config =
      Reload(Root("<Freetype2Cfg><FT2Path value=\"fonts\"/>"
                  "<FT2File font=\"A\" file=\"a.ttf\"/><FT2File font=\"B\" file=\"b.ttf\"/>"
                  "<FT2File font=\"A\" file=\"other.ttf\"/></Freetype2Cfg>"));
  const auto fontFile = [&](const wchar_t* name, int count = MAX_PATH) {
    return Text([&](wchar_t* b, int n) { return config->GetFT2FontFile(b, n, name); }, count);
  };
  EXPECT_EQ(fontFile(L"A"), HostDir() + L"fontsa.ttf");
  EXPECT_EQ(fontFile(L"B"), HostDir() + L"fontsb.ttf");
  EXPECT_EQ(fontFile(L"a"), L"<refused>");
  EXPECT_EQ(fontFile(L"A", 5), L"<refused>");
  wchar_t buffer[8] = {};
  EXPECT_EQ(config->GetFT2FontFile(buffer, 8, nullptr), 0);
  EXPECT_EQ(config->GetFT2FontFile(nullptr, 8, L"A"), 0);

  config = Reload(Root("<Freetype2Cfg><FT2Path value=\"\"/><FT2File font=\"A\" file=\"/f/a.ttf\"/></Freetype2Cfg>"));
  EXPECT_EQ(Text([&](wchar_t* b, int n) { return config->GetFT2FontFile(b, n, L"A"); }), L"/f/a.ttf");
}

TEST_F(UIConfigTest, TheEncryptedFileIsReadWhenThePlainOneIsMissing) {
  const std::string text = Root("<RenderCfg><NormalCanvasID value=\"5\"/></RenderCfg>");
  TeaCipher cipher;
  const Orvic::TeaKey key = Orvic::GetXmlFileKey();
  std::string stream(static_cast<std::size_t>(cipher.GetEncryptedLength(static_cast<int>(text.size()))), '\0');
  int length = 0;
  cipher.Encrypt(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()), key.data(),
                 reinterpret_cast<std::uint8_t*>(stream.data()), &length);
  stream.resize(static_cast<std::size_t>(length));
  WriteHostFile("config/uiconfig.xmlz", stream);
  EXPECT_EQ(Config()->GetNormalCanvasID(), 5);
}

TEST_F(UIConfigTest, TheSampleConfigurationReads) {
  std::vector<std::uint8_t> sample;
  ASSERT_TRUE(
      plat::ReadWholeFile(plat::Utf8ToWide(ORVIC_SOURCE_DIR "/examples/resources/config/uiconfig.xml"), sample));
  WriteConfig(std::string(sample.begin(), sample.end()));
  IUIConfig* config = Config();
  const std::wstring host = HostDir();
  // The sample names every path it uses with its default text, so each resolves under the host
  // folder with "/" between its parts; the two it does not use stay empty.
  for (const PathDefault& expected : DefaultPaths()) {
    std::wstring resolved = host + expected.raw;
    std::replace(resolved.begin(), resolved.end(), L'\\', L'/');
    if (expected.pathId == kRichEditMacroFileId || expected.pathId == kResReDirPathId) resolved.clear();
    EXPECT_EQ(PathOf(expected.pathId), resolved) << "path id " << expected.pathId;
  }
  EXPECT_EQ(config->GetShortcutDisabled(), 0);
  EXPECT_EQ(config->GetDirtyRegion(), 1);
  UIVfsConfig vfs;
  config->GetVfsConfig(&vfs);
  EXPECT_EQ(std::wstring(vfs.file), host + L"data/ui.pack");
  LOGFONTW font;
  config->GetDefaultFont(&font);
  EXPECT_EQ(FaceOf(font), u"宋体");
  // The sample maps no face to a font file of its own (fontconfig finds its faces) and reads
  // its layouts as XML only.
  wchar_t fontFile[MAX_PATH] = {};
  EXPECT_EQ(config->GetFT2FontFile(fontFile, MAX_PATH, L"DejaVu Sans"), 0);
  EXPECT_EQ(config->GetReadBinaryLayoutFile(), 0);
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
