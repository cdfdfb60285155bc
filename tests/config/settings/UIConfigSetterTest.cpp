// The configuration's setters: how texts become stored paths, the refusals and their lines,
// the listener calls and the trace line, re-reading another configuration file, and the plain
// number settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UIConfigTestFixture.h"
#include "config/settings/CUIConfig.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"

using namespace Orvic;

namespace {

using OrvicTest::UIConfigTestBase;
using LogLine = std::pair<std::wstring, int>;

// Records the events it hears into a shared journal, and runs an action on each call.
class RecordingConfigListener final : public IUIConfigListener {
 public:
  RecordingConfigListener(std::vector<std::wstring>* journal, std::wstring name)
      : m_journal(journal), m_name(std::move(name)) {}

  int IsAlive() override { return 1; }
  void OnResRootPathChanged() override { Record(L"res"); }
  void OnStyleRootPathChanged() override { Record(L"style"); }
  void OnLibPathChanged() override { Record(L"lib"); }
  void OnLocalizationFileChanged() override { Record(L"localization"); }

  std::function<void()> onCall;

 private:
  void Record(const wchar_t* event) {
    m_journal->push_back(m_name + L":" + event);
    if (onCall) onCall();
  }

  std::vector<std::wstring>* m_journal;
  std::wstring m_name;
};

// A callback object of some other kind: filed, never called.
class OtherCallback final : public ICallbackBase {
 public:
  int IsAlive() override { return 1; }
};

class UIConfigSetterTest : public UIConfigTestBase {
 protected:
  IListenerRegistry* Registry() { return dynamic_cast<IListenerRegistry*>(Config()); }
  CUIConfig* Implementation() { return dynamic_cast<CUIConfig*>(Config()); }
};

// ---------------------------------------------------------------------------------------
// Refusals
// ---------------------------------------------------------------------------------------

struct SetterCase {
  const char* name;
  std::function<void(CUIConfig*, const wchar_t*)> set;
  int pathId;
  const wchar_t* refusal;
};

std::vector<SetterCase> AllSetters() {
  return {
      {"SetResRootPath", [](CUIConfig* c, const wchar_t* t) { c->SetResRootPath(t); }, kResRootPathId,
       L"lpszResRootPath is longer than MAX_PATH!"},
      {"SetStyleRootPath", [](CUIConfig* c, const wchar_t* t) { c->SetStyleRootPath(t); }, kStyleRootPathId,
       L"lpszStyleRootPath is longer than MAX_PATH!"},
      {"SetLayoutRootPath", [](CUIConfig* c, const wchar_t* t) { c->SetLayoutRootPath(t); }, kLayoutRootPathId,
       L"LayoutRootPath is longer than MAX_PATH!"},
      {"SetScriptRootPath", [](CUIConfig* c, const wchar_t* t) { c->SetScriptRootPath(t); }, kScriptRootPathId,
       L"ScriptRootPath is longer than MAX_PATH!"},
      {"SetLibPath", [](CUIConfig* c, const wchar_t* t) { c->SetLibPath(t); }, kLibRootPathId,
       L"LibPath is longer than MAX_PATH!"},
      {"SetName2IDFilePath", [](CUIConfig* c, const wchar_t* t) { c->SetName2IDFilePath(t); }, kName2IDFileId,
       L"Name2IDFilePath is longer than MAX_PATH!"},
      {"SetCursorConfigFilePath", [](CUIConfig* c, const wchar_t* t) { c->SetCursorConfigFilePath(t); },
       kCursorConfigFileId, L"CursorConfigFilePath is longer than MAX_PATH!"},
      {"SetCustomEventFilePath", [](CUIConfig* c, const wchar_t* t) { c->SetCustomEventFilePath(t); },
       kCustomEventFileId, L"CustomEventFilePath is longer than MAX_PATH!"},
      {"SetRichEditMacroFilePath", [](CUIConfig* c, const wchar_t* t) { c->SetRichEditMacroFilePath(t); },
       kRichEditMacroFileId, L"RichEditMacroFilePath is longer than MAX_PATH!"},
      {"SetLocalizationFilePath", [](CUIConfig* c, const wchar_t* t) { c->SetLocalizationFilePath(t); },
       kLocalizationFileId, L"LocalizationFilePath is longer than MAX_PATH!"},
      {"SetResDirPath", [](CUIConfig* c, const wchar_t* t) { c->SetResDirPath(t); }, kResReDirPathId,
       L"ResDirPath is longer than MAX_PATH!"},
      {"SetAudioConfigFilePath", [](CUIConfig* c, const wchar_t* t) { c->SetAudioConfigFilePath(t); },
       kAudioConfigFileId, L"AudioConfigFilePath is longer than MAX_PATH!"},
  };
}

TEST_F(UIConfigSetterTest, ATextOf260CharactersIsRefusedWithTheSettersLine) {
  CUIConfig* config = Implementation();
  ASSERT_NE(config, nullptr);
  const std::wstring tooLong = L"/" + std::wstring(259, L'a');
  for (const SetterCase& setter : AllSetters()) {
    Logger().Clear();
    const std::wstring before = PathOf(setter.pathId);
    setter.set(config, tooLong.c_str());
    EXPECT_EQ(PathOf(setter.pathId), before) << setter.name;
    EXPECT_EQ(LogLines(), (std::vector<LogLine>{{setter.refusal, 0}})) << setter.name;
  }
}

TEST_F(UIConfigSetterTest, APathThatWouldNotFitOnceResolvedIsRefusedAlike) {
  CUIConfig* config = Implementation();
  // Relative texts that fit on their own but not below the host folder.
  const std::wstring relative = std::wstring(259 - HostDir().size(), L'r') + L"xyz";
  for (const SetterCase& setter : AllSetters()) {
    Logger().Clear();
    const std::wstring before = PathOf(setter.pathId);
    setter.set(config, relative.c_str());
    EXPECT_EQ(PathOf(setter.pathId), before) << setter.name;
    EXPECT_EQ(LogLines(), (std::vector<LogLine>{{setter.refusal, 0}})) << setter.name;
  }
  // An absolute folder of 259 characters has no room for its final separator; an absolute
  // file of 259 characters fits.
  Logger().Clear();
  const std::wstring longest = L"/" + std::wstring(258, L'b');
  config->SetLayoutRootPath(longest.c_str());
  EXPECT_EQ(PathOf(kLayoutRootPathId), HostDir() + L"config/layout/");
  config->SetCursorConfigFilePath(longest.c_str());
  EXPECT_EQ(PathOf(kCursorConfigFileId), longest);
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"LayoutRootPath is longer than MAX_PATH!", 0}}));
}

TEST_F(UIConfigSetterTest, NullChangesNothingAndLogsNothing) {
  CUIConfig* config = Implementation();
  for (const SetterCase& setter : AllSetters()) {
    const std::wstring before = PathOf(setter.pathId);
    setter.set(config, nullptr);
    EXPECT_EQ(PathOf(setter.pathId), before) << setter.name;
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UIConfigSetterTest, WithoutALoggerARefusalIsDropped) {
  OrvicTest::DefaultSharedServices().SetLogger(nullptr);
  Config()->SetStyleRootPath((L"/" + std::wstring(300, L's')).c_str());
  EXPECT_EQ(PathOf(kStyleRootPathId), HostDir() + L"config/style/");
  EXPECT_TRUE(LogLines().empty());
}

// ---------------------------------------------------------------------------------------
// How texts are stored
// ---------------------------------------------------------------------------------------

TEST_F(UIConfigSetterTest, FolderSettersEndWithASeparator) {
  IUIConfig* config = Config();
  const std::wstring host = HostDir();
  const struct {
    const wchar_t* text;
    std::wstring stored;
  } cases[] = {
      {L"/srv/styles", L"/srv/styles/"},
      {L"/srv/styles/", L"/srv/styles/"},
      {L"C:\\skin", L"C:/skin/"},
      {L"\\\\server\\share", L"//server/share/"},
      {L"skin\\blue", host + L"skin/blue/"},
      {L"skin\\green\\", host + L"skin/green/"},
      {L"C:", host + L"C:/"},  // two characters: not absolute
  };
  for (const auto& c : cases) {
    config->SetStyleRootPath(c.text);
    EXPECT_EQ(PathOf(kStyleRootPathId), c.stored) << c.text;
  }
  config->SetStyleRootPath(L"");
  EXPECT_EQ(PathOf(kStyleRootPathId), host + L"C:/");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UIConfigSetterTest, FileSettersResolveUnderTheHostFolder) {
  IUIConfig* config = Config();
  const std::wstring host = HostDir();
  config->SetCursorConfigFilePath(L"");
  EXPECT_EQ(PathOf(kCursorConfigFileId), host);
  config->SetCursorConfigFilePath(L"skin\\cursor.xml");
  EXPECT_EQ(PathOf(kCursorConfigFileId), host + L"skin/cursor.xml");
  config->SetCursorConfigFilePath(L"/etc/cursor.xml");
  EXPECT_EQ(PathOf(kCursorConfigFileId), L"/etc/cursor.xml");

  // The name-to-id file keeps its value for an empty text.
  config->SetName2IDFilePath(L"");
  EXPECT_EQ(PathOf(kName2IDFileId), host + L"config/name2id.xml");
  config->SetName2IDFilePath(L"ids.xml");
  EXPECT_EQ(PathOf(kName2IDFileId), host + L"ids.xml");

  config->SetResDirPath(L"");
  EXPECT_EQ(PathOf(kResReDirPathId), host);
  // Setters leave the raw values (the texts of the file) alone.
  EXPECT_EQ(RawPathOf(kCursorConfigFileId), L"config\\cursor.xml");
}

// ---------------------------------------------------------------------------------------
// Listeners and the trace line
// ---------------------------------------------------------------------------------------

TEST_F(UIConfigSetterTest, ListenersHearChangesOfTheirPaths) {
  IUIConfig* config = Config();
  std::vector<std::wstring> journal;
  RecordingConfigListener listener(&journal, L"L");
  Registry()->AddListener(&listener, 0);
  const std::wstring host = HostDir();

  config->SetResRootPath(L"data\\ui\\");  // the same path: no call
  config->SetResRootPath(L"res\\");
  config->SetStyleRootPath(L"config\\style");  // resolves to the same path
  config->SetStyleRootPath(L"sty");
  config->SetLibPath(L"lib2");
  config->SetLayoutRootPath(L"lay");  // never told
  config->SetLocalizationFilePath(L"a.xml");
  config->SetLocalizationFilePath(L"a.xml");                     // always told
  config->SetLibPath((L"/" + std::wstring(300, L'x')).c_str());  // refused: no call
  EXPECT_EQ(journal, (std::vector<std::wstring>{L"L:res", L"L:style", L"L:lib", L"L:localization", L"L:localization"}));
  Registry()->RemoveListener(&listener);
}

TEST_F(UIConfigSetterTest, AListenerRemovedDuringANotificationIsNotCalled) {
  IUIConfig* config = Config();
  std::vector<std::wstring> journal;
  RecordingConfigListener first(&journal, L"first");
  RecordingConfigListener second(&journal, L"second");
  // Whichever is called first removes the other.
  first.onCall = [&] { Registry()->RemoveListener(&second); };
  second.onCall = [&] { Registry()->RemoveListener(&first); };
  Registry()->AddListener(&first, 1);
  Registry()->AddListener(&second, 2);
  config->SetLocalizationFilePath(L"x.xml");
  ASSERT_EQ(journal.size(), 1u);
  Registry()->RemoveListener(&first);
  Registry()->RemoveListener(&second);
}

TEST_F(UIConfigSetterTest, TheRegistryFilesEachListenerOnce) {
  IUIConfig* config = Config();
  std::vector<std::wstring> journal;
  RecordingConfigListener listener(&journal, L"L");
  OtherCallback other;
  IListenerRegistry* registry = Registry();
  registry->AddListener(nullptr, 3);
  registry->AddListener(&listener, 1);
  registry->AddListener(&listener, 2);
  registry->AddListener(&other, 4);
  config->SetLocalizationFilePath(L"x.xml");
  EXPECT_EQ(journal, std::vector<std::wstring>{L"L:localization"});
  EXPECT_EQ(registry->RemoveListener(&listener), 1);
  EXPECT_EQ(registry->RemoveListener(&listener), 0);
  EXPECT_EQ(registry->RemoveListener(&other), 1);
  config->SetLocalizationFilePath(L"x.xml");
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(UIConfigSetterTest, SetResRootPathTracesEveryStoredPath) {
  IComponentFactory* factory = Orvic::FindLoadedFactory();
  ASSERT_NE(factory, nullptr);
  factory->SetTraceMasks(kUIConfigId, TraceContext::kTraceBit, 0);
  OrvicTest::DebugCapture capture;
  IUIConfig* config = Config();  // its channel takes the masks now
  factory->SetTraceMasks(kUIConfigId, 0, 0);
  capture.clear();

  config->SetResRootPath(L"data\\ui\\");
  config->SetResRootPath((L"/" + std::wstring(300, L'x')).c_str());
  const std::wstring prefix =
      L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M" + std::to_wstring(kUIConfigId) + L"][Trace]";
  EXPECT_EQ(capture.lines(),
            std::vector<std::wstring>{prefix + L"ZUBTrace::SetResRootPath - RootPath:" + HostDir() + L"data/ui/\n"});
}

// ---------------------------------------------------------------------------------------
// Another configuration file
// ---------------------------------------------------------------------------------------

std::string CanvasConfig(int normalCanvas) {
  return "<root><RenderCfg><NormalCanvasID value=\"" + std::to_string(normalCanvas) + "\"/></RenderCfg></root>";
}

TEST_F(UIConfigSetterTest, SetUIConfigFileReadsTheNamedFileOnTopOfTheSettings) {
  IUIConfig* config = Config();
  CUIConfig* implementation = Implementation();
  config->SetImgEngine(9);
  WriteHostFile("skins/blue.xml", CanvasConfig(21));
  config->SetUIConfigFile(L"skins\\blue.xml");
  EXPECT_EQ(std::wstring(implementation->GetConfigFile()), HostDir() + L"skins/blue.xml");
  EXPECT_EQ(config->GetNormalCanvasID(), 21);
  EXPECT_EQ(config->GetImgEngine(), 9);

  // Every call reads the file again.
  WriteHostFile("skins/blue.xml", CanvasConfig(22));
  config->SetUIConfigFile(implementation->GetConfigFile());
  EXPECT_EQ(config->GetNormalCanvasID(), 22);

  config->SetUIConfigFile(nullptr);
  EXPECT_EQ(std::wstring(implementation->GetConfigFile()), HostDir() + L"skins/blue.xml");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UIConfigSetterTest, ARefusedConfigurationFileKeepsTheOldNameAndReadsItAgain) {
  IUIConfig* config = Config();
  CUIConfig* implementation = Implementation();
  const std::wstring original = implementation->GetConfigFile();
  WriteConfig(CanvasConfig(31));

  const std::wstring tooLong = L"/" + std::wstring(259, L'u');
  config->SetUIConfigFile(tooLong.c_str());
  EXPECT_EQ(std::wstring(implementation->GetConfigFile()), original);
  EXPECT_EQ(config->GetNormalCanvasID(), 31);
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"CUIConfig::SetUIConfigFile (" + tooLong + L")len > MAX_PATH", 0}}));

  // A relative name that does not fit below the host folder is refused the same way.
  Logger().Clear();
  const std::wstring relative(300, L'v');
  config->SetUIConfigFile(relative.c_str());
  EXPECT_EQ(std::wstring(implementation->GetConfigFile()), original);
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"CUIConfig::SetUIConfigFile (" + relative + L")len > MAX_PATH", 0}}));
}

// ---------------------------------------------------------------------------------------
// Number settings
// ---------------------------------------------------------------------------------------

TEST_F(UIConfigSetterTest, NumberSettersStoreWithoutARangeTest) {
  IUIConfig* config = Config();
  using Setter = int (IUIConfig::*)(int);
  using Getter = int (IUIConfig::*)();
  const struct {
    const char* name;
    Setter set;
    Getter get;
  } cases[] = {
      {"UpdateUIMode", &IUIConfig::SetUpdateUIMode, &IUIConfig::GetUpdateUIMode},
      {"Channel4CanvasID", &IUIConfig::SetChannel4CanvasID, &IUIConfig::GetChannel4CanvasID},
      {"NormalCanvasID", &IUIConfig::SetNormalCanvasID, &IUIConfig::GetNormalCanvasID},
      {"ImgEngine", &IUIConfig::SetImgEngine, &IUIConfig::GetImgEngine},
      {"Img3DEngine", &IUIConfig::SetImg3DEngine, &IUIConfig::GetImg3DEngine},
      {"FontEngine", &IUIConfig::SetFontEngine, &IUIConfig::GetFontEngine},
      {"Font3DEngine", &IUIConfig::SetFont3DEngine, &IUIConfig::GetFont3DEngine},
      {"DirtyRegion", &IUIConfig::SetDirtyRegion, &IUIConfig::GetDirtyRegion},
      {"ReadBinaryLayoutFile", &IUIConfig::SetReadBinaryLayoutFile, &IUIConfig::GetReadBinaryLayoutFile},
  };
  for (const auto& c : cases) {
    for (const int value : {-5, 0, 77}) {
      EXPECT_EQ((config->*c.set)(value), value) << c.name;
      EXPECT_EQ((config->*c.get)(), value) << c.name;
    }
  }
}

}  // namespace
