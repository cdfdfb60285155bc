// The UI configuration component.
//
// Sources: CUIConfig.cpp (construction, setters, getters, listeners), CUIConfigReader.cpp
// (reading "uiconfig.xml"); the path rules are runtime/io/PathRules.h.
//
// Every stored path is at most 259 characters. Folders end with "\"; relative texts are put
// under the host folder (the host executable's folder followed by "\"), so stored paths mix
// the host folder's "/" with the configured "\" until the platform converts them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "orvic/IUIConfig.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/io/PathRules.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class XmlDocument;

// Where the configuration file lies below the host folder, and its name.
constexpr const wchar_t* kUIConfigFolder = L"config\\";
constexpr const wchar_t* kUIConfigFileName = L"uiconfig.xml";
// Characters of the item delimiter, terminator included.
constexpr int kDelimiterChars = 5;

class CUIConfig final : public TComponentImpl<IUIConfig, kUIConfigId>, public IListenerRegistry {
 public:
  // Applies the defaults, names host folder + "config\uiconfig.xml" and reads it; the
  // name-to-id file default applies whenever nothing in the file set that file.
  CUIConfig();
  ~CUIConfig() override;
  CUIConfig(const CUIConfig&) = delete;
  CUIConfig& operator=(const CUIConfig&) = delete;

  // Path setters
  void SetResRootPath(const wchar_t* path) override;
  void SetStyleRootPath(const wchar_t* path) override;
  void SetLayoutRootPath(const wchar_t* path) override;
  void SetScriptRootPath(const wchar_t* path) override;
  void SetName2IDFilePath(const wchar_t* path) override;
  void SetLibPath(const wchar_t* path) override;
  void SetCursorConfigFilePath(const wchar_t* path) override;

  // Path getters
  BOOL GetResRootPath(wchar_t* buffer, int count) override;
  BOOL GetStyleRootPath(wchar_t* buffer, int count) override;
  BOOL GetLayoutRootPath(wchar_t* buffer, int count) override;
  BOOL GetScriptRootPath(wchar_t* buffer, int count) override;
  BOOL GetName2IDFilePath(wchar_t* buffer, int count) override;
  BOOL GetLibPath(wchar_t* buffer, int count) override;
  BOOL GetCursorConfigFile(wchar_t* buffer, int count) override;
  BOOL GetCustomEventFilePath(wchar_t* buffer, int count) override;

  // Rendering choices
  int SetUpdateUIMode(int mode) override;
  int GetUpdateUIMode() override;
  int SetChannel4CanvasID(int id) override;
  int GetChannel4CanvasID() override;
  int SetNormalCanvasID(int id) override;
  int GetNormalCanvasID() override;
  int SetImgEngine(int engine) override;
  int GetImgEngine() override;
  int SetImg3DEngine(int engine) override;
  int GetImg3DEngine() override;
  int SetFontEngine(int engine) override;
  int GetFontEngine() override;
  int SetFont3DEngine(int engine) override;
  int GetFont3DEngine() override;
  int SetDirtyRegion(int enabled) override;
  int GetDirtyRegion() override;

  void SetUIConfigFile(const wchar_t* path) override;
  UIDragConfig* GetDragConfig(UIDragConfig* out) override;
  void GetDefaultFont(LOGFONTW* out) override;
  void GetVfsConfig(UIVfsConfig* out) override;
  BOOL GetRawPath(int pathId, wchar_t* buffer, int count) override;
  BOOL GetPath(int pathId, wchar_t* buffer, int count) override;
  int GetDelimiter(wchar_t* buffer, int count) override;
  BOOL GetFT2FontFile(wchar_t* buffer, int count, const wchar_t* fontName) override;
  BOOL GetRichEditMacroFilePath(wchar_t* buffer, int count) override;
  int GetIMEUIDoIt() override;
  int GetShortcutDisabled() override;
  void SetLocalizationFilePath(const wchar_t* path) override;
  BOOL GetLocalizationFilePath(wchar_t* buffer, int count) override;
  void SetResDirPath(const wchar_t* path) override;
  BOOL GetResDirPath(wchar_t* buffer, int count) override;
  int SetReadBinaryLayoutFile(int enabled) override;
  int GetReadBinaryLayoutFile() override;

  // IListenerRegistry: listeners of the four path events (other callback kinds are filed but
  // never called).
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  int RemoveListener(ICallbackBase* listener) override;

  // Setters that only the file reader uses; refusals as the interface's setters.
  void SetCustomEventFilePath(const wchar_t* path);
  void SetRichEditMacroFilePath(const wchar_t* path);
  void SetAudioConfigFilePath(const wchar_t* path);

  // Reads the configuration file on top of the current settings. TRUE when the file loaded,
  // also when it has no "root" element (then nothing is read).
  BOOL LoadConfigFile();
  // The configuration file now named.
  const wchar_t* GetConfigFile() const { return m_szConfigFile; }

 private:
  using ConfigWString = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using FontFileMap = std::map<ConfigWString, ConfigWString, std::less<>,
                               Orvic::ModuleStdAllocator<std::pair<const ConfigWString, ConfigWString>>>;
  using ListenerMap = std::map<ICallbackBase*, std::uint32_t, std::less<>,
                               Orvic::ModuleStdAllocator<std::pair<ICallbackBase* const, std::uint32_t>>>;
  using PathBuffer = wchar_t[Orvic::kConfigPathChars];

  // How a setter turns its text into the stored path.
  enum class PathForm {
    Directory,  // MakeDirectoryPath
    File,       // MakeFilePath
    HostFile,   // absolute: copied; else JoinToHostDirectory("", text), so empty is the host folder
  };
  struct PathRule {
    PathForm form;
    const wchar_t* refusal;      // the setter's line for a text that does not fit
    const wchar_t* rawDefault;   // the raw value before the file is read
    const wchar_t* slotDefault;  // the resolved slot's folder default, or null (slot empty)
  };
  static const PathRule* FindPathRule(int pathId);

  // Stores text in the slot of pathId as its rule says. false when text is null or it was
  // refused (logged, slot kept); true also when an empty text changed nothing.
  bool StorePath(int pathId, const wchar_t* text);
  // StorePath followed by the listener calls and the trace line that the path id carries.
  bool ApplyPath(int pathId, const wchar_t* text);
  // Calls one event of every IUIConfigListener filed now and still filed at its turn.
  void NotifyListeners(void (IUIConfigListener::*event)());
  BOOL CopyPath(const wchar_t* path, wchar_t* buffer, int count) const;

  // The sections of the file, in the reader's order (CUIConfigReader.cpp).
  void ReadRenderCfg(XmlDocument& document);
  void ReadPathCfg(XmlDocument& document);
  void ReadDefault(XmlDocument& document);
  void ReadOtherCfg(XmlDocument& document);
  void ReadFreetype2Cfg(XmlDocument& document);
  // ApplyPath for a text read from the file; the raw value follows a text that was accepted.
  void ReadPathSetting(int pathId, const std::wstring& text);
  // Applies a 14-field font text; any other field count leaves the font as it is.
  void ApplyFontText(std::wstring_view text);

  TraceContext m_trace{kUIConfigId};
  wchar_t m_szConfigFile[Orvic::kConfigPathChars] = {};
  // Indexed by UIConfigPathId; entry 0 stays empty.
  PathBuffer m_szPaths[kLastUIConfigPathId + 1] = {};
  PathBuffer m_szRawPaths[kLastUIConfigPathId + 1] = {};
  int m_nUpdateUIMode = 0;
  int m_bDirtyRegion = 1;
  int m_nChannel4CanvasID = 2;
  int m_nNormalCanvasID = 1;
  int m_nImgEngine = 0;
  int m_nImg3DEngine = 2;
  int m_nFontEngine = 0;
  int m_nFont3DEngine = 2;
  UIDragConfig m_dragConfig{};
  LOGFONTW m_defaultFont{};
  UIVfsConfig m_vfsConfig{};
  wchar_t m_szDelimiter[Orvic::kDelimiterChars] = L",";
  FontFileMap m_ft2Fonts;
  ConfigWString m_ft2Path;
  int m_nIMEUIDoIt = 0;
  int m_nShortcutDisabled = 1;
  int m_bReadBinaryLayoutFile = 1;
  ListenerMap m_listeners;
  // Set once the name-to-id slot holds a file, so that the file default can replace the
  // folder the slot starts with.
  bool m_bName2IDFileSet = false;
};

}  // namespace Orvic
