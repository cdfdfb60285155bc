// The configuration component: defaults, path setters with their refusals and listener calls,
// getters and the listener registry. Reading the file is in CUIConfigReader.cpp.
#include "config/settings/CUIConfig.h"

#include <algorithm>
#include <cwchar>

#include "config/settings/ConfigPathStamp.h"
#include "platform/Kernel.h"
#include "runtime/services/DefaultFont.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

using Orvic::kConfigPathChars;

// Level passed with each refusal of a path that is too long.
constexpr int kRefusalLevel = 0;
constexpr const wchar_t* kResRootTraceFormat = L"ZUBTrace::SetResRootPath - RootPath:%ls";
constexpr const wchar_t* kConfigFileRefusalPrefix = L"CUIConfig::SetUIConfigFile (";
constexpr const wchar_t* kConfigFileRefusalSuffix = L")len > MAX_PATH";
constexpr const wchar_t* kDefaultDelimiter = L",";


// Protects the rule table and the two path arrays from an id outside their range; entry 0 of the
// arrays counts as unknown.
bool IsKnownPathId(int pathId) { return pathId >= kFirstUIConfigPathId && pathId <= kLastUIConfigPathId; }

// Writes text with its terminator when both fit.
BOOL CopyText(std::wstring_view text, wchar_t* buffer, int count) {
  // The terminator needs a place too, so a count of 4 takes three characters and refuses four. A
  // refusal leaves the buffer as it was; no text is cut short.
  if (buffer == nullptr || count <= 0 || text.size() >= static_cast<std::size_t>(count)) return FALSE;
  text.copy(buffer, text.size());
  buffer[text.size()] = L'\0';
  return TRUE;
}

// Stores a text already known to fit into a path slot; readers that remember a failed file
// see the stamp move.
void StoreInSlot(std::wstring_view text, wchar_t* slot) {
  // The limit is the size of a path slot. A smaller destination must only be given a text that is
  // known to fit it.
  const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(kConfigPathChars - 1));
  text.copy(slot, length);
  slot[length] = L'\0';
  // Moves on every store, even when the new text equals the old one.
  Orvic::AdvanceConfigPathStamp();
}

}  // namespace

// One row for each path id serves both the constructor and StorePath, so a path's form, refusal
// line and defaults stay together. An unknown id gives null, which StorePath turns into false.
const CUIConfig::PathRule* CUIConfig::FindPathRule(int pathId) {
  // Indexed by path id - 1. The name-to-id slot starts as the folder of its file.
  static const PathRule kRules[] = {
      {PathForm::Directory, L"lpszResRootPath is longer than MAX_PATH!", L"data\\ui\\", L"data\\ui\\"},
      {PathForm::Directory, L"LayoutRootPath is longer than MAX_PATH!", L"config\\layout\\", L"config\\layout\\"},
      {PathForm::Directory, L"lpszStyleRootPath is longer than MAX_PATH!", L"config\\style\\", L"config\\style\\"},
      {PathForm::Directory, L"LibPath is longer than MAX_PATH!", L"config\\lib\\", L"config\\lib\\"},
      {PathForm::Directory, L"ScriptRootPath is longer than MAX_PATH!", L"config\\luascript\\", L"config\\luascript\\"},
      {PathForm::HostFile, L"CursorConfigFilePath is longer than MAX_PATH!", L"config\\cursor.xml", nullptr},
      {PathForm::HostFile, L"CustomEventFilePath is longer than MAX_PATH!", L"config\\customevent.xml", nullptr},
      {PathForm::File, L"Name2IDFilePath is longer than MAX_PATH!", L"config\\name2id.xml", L"config\\"},
      {PathForm::HostFile, L"RichEditMacroFilePath is longer than MAX_PATH!", L"config\\RichEditMacro.ini", nullptr},
      {PathForm::HostFile, L"LocalizationFilePath is longer than MAX_PATH!", L"config\\Localization\\SomeLanguage.xml",
       nullptr},
      {PathForm::HostFile, L"ResDirPath is longer than MAX_PATH!", L"config\\Localization\\SomeLanguage\\", nullptr},
      {PathForm::HostFile, L"AudioConfigFilePath is longer than MAX_PATH!", L"config\\UIAudioConfig.xml", nullptr},
  };
  // Catches a missing or surplus row but not two rows in the wrong order, so a new path id needs
  // its row at the matching place.
  static_assert(sizeof(kRules) / sizeof(kRules[0]) == kLastUIConfigPathId);
  return IsKnownPathId(pathId) ? &kRules[pathId - 1] : nullptr;
}

// The defaults go in before the file is read, so whatever the file leaves out still has a value.
// The name of the configuration file must be in place before LoadConfigFile, which takes it from
// the member.
CUIConfig::CUIConfig() {
  m_defaultFont = Orvic::MakeDefaultUIFont();
  // The delimiter field is far shorter than a path slot; the one-character default fits with its
  // terminator.
  StoreInSlot(kDefaultDelimiter, m_szDelimiter);

  for (int pathId = kFirstUIConfigPathId; pathId <= kLastUIConfigPathId; ++pathId) {
    const PathRule* rule = FindPathRule(pathId);
    StoreInSlot(rule->rawDefault, m_szRawPaths[pathId]);
    // These paths have a raw default but no resolved one. Until something sets the cursor file,
    // for example, GetRawPath gives "config\cursor.xml" while GetCursorConfigFile gives empty
    // text.
    if (rule->slotDefault == nullptr) continue;
    std::wstring folder;
    if (Orvic::MakeDirectoryPath(rule->slotDefault, folder)) {
      StoreInSlot(folder, m_szPaths[pathId]);
    } else {
      // The slot stays empty after this refusal, and the loop goes on with the next path.
      Orvic::LogToSharedLogger(rule->refusal, kRefusalLevel);
    }
  }

  std::wstring configFile;
  // If the joined name does not fit, the member stays empty and the load below is still tried.
  if (Orvic::JoinToHostDirectory(Orvic::kUIConfigFolder, Orvic::kUIConfigFileName, configFile)) {
    StoreInSlot(configFile, m_szConfigFile);
  }
  LoadConfigFile();
  // Whatever kept the file from naming the name-to-id file (no file, no "root", no entry),
  // a folder in that slot would leave every class name unresolved: the file default applies.
  if (!m_bName2IDFileSet) SetName2IDFilePath(FindPathRule(kName2IDFileId)->rawDefault);
}

CUIConfig::~CUIConfig() = default;

// ---------------------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------------------

bool CUIConfig::StorePath(int pathId, const wchar_t* text) {
  const PathRule* rule = FindPathRule(pathId);
  // A null text is turned down without a log line, unlike one that is too long.
  if (rule == nullptr || text == nullptr) return false;
  // The count stops at the slot size, so a result equal to that size means that no terminator was
  // found in time and the text cannot fit.
  const std::size_t length = ::wcsnlen(text, static_cast<std::size_t>(kConfigPathChars));
  if (length >= static_cast<std::size_t>(kConfigPathChars)) {
    Orvic::LogToSharedLogger(rule->refusal, kRefusalLevel);
    return false;
  }
  const std::wstring_view view(text, length);
  // Starts as the present path, so a helper that accepts an empty text without writing a result
  // leaves the path as it was.
  std::wstring resolved(m_szPaths[pathId]);
  bool fits = false;
  switch (rule->form) {
    case PathForm::Directory:
      fits = Orvic::MakeDirectoryPath(view, resolved);
      break;
    case PathForm::File:
      fits = Orvic::MakeFilePath(view, resolved);
      break;
    case PathForm::HostFile:
      if (Orvic::IsAbsolutePath(view)) {
        resolved.assign(view);
        // Nothing is put in front of an absolute text, so the length check above already covers
        // it.
        fits = true;
      } else {
        fits = Orvic::JoinToHostDirectory(std::wstring_view(), view, resolved);
      }
      break;
  }
  // A relative text can pass the first length check and still fail here, once the folder in front
  // of it makes it too long. Both cases log the same line and keep the old path.
  if (!fits) {
    Orvic::LogToSharedLogger(rule->refusal, kRefusalLevel);
    return false;
  }
  StoreInSlot(resolved, m_szPaths[pathId]);
  // An empty text is accepted but names no file. Counting it would stop the constructor from
  // replacing the starting folder with the file default.
  if (pathId == kName2IDFileId && !view.empty()) m_bName2IDFileSet = true;
  return true;
}

bool CUIConfig::ApplyPath(int pathId, const wchar_t* text) {
  // The id is used as an index before StorePath looks it up, so callers must pass a known one. The
  // copy is needed because StorePath overwrites the slot.
  const std::wstring before(m_szPaths[pathId]);
  if (!StorePath(pathId, text)) return false;
  // Compares resolved paths, so another spelling that resolves to the same path does not count as
  // a change.
  const bool changed = before != m_szPaths[pathId];
  switch (pathId) {
    case kResRootPathId: {
      // Taken before the listeners run, so the trace line shows the path stored by this call even
      // if a listener changes the slot.
      const std::wstring stored(m_szPaths[pathId]);
      if (changed) NotifyListeners(&IUIConfigListener::OnResRootPathChanged);
      // Written for each accepted text, also when the path did not change and no listener was
      // called.
      m_trace.Trace(kResRootTraceFormat, stored.c_str());
      break;
    }
    case kStyleRootPathId:
      if (changed) NotifyListeners(&IUIConfigListener::OnStyleRootPathChanged);
      break;
    case kLibRootPathId:
      if (changed) NotifyListeners(&IUIConfigListener::OnLibPathChanged);
      break;
    case kLocalizationFileId:
      // Has no test for a change, unlike the three cases above: naming the same file again still
      // reaches the listeners.
      NotifyListeners(&IUIConfigListener::OnLocalizationFileChanged);
      break;
    // The remaining paths are only stored; their users have to read them again or watch the path
    // stamp.
    default:
      break;
  }
  return true;
}

void CUIConfig::NotifyListeners(void (IUIConfigListener::*event)()) {
  // A listener may add or remove listeners while it is called: walk a copy, and skip the
  // ones removed by the time their turn comes.
  const ListenerMap snapshot = m_listeners;
  // Runs in the order of the map's pointer keys, not in the order in which listeners were added.
  // One added during the round is not in the copy and waits for the next event.
  for (const auto& entry : snapshot) {
    // Has to come before the cast: dynamic_cast reads the object, and a listener that was removed
    // may already be destroyed.
    if (m_listeners.find(entry.first) == m_listeners.end()) continue;
    if (auto* listener = dynamic_cast<IUIConfigListener*>(entry.first)) (listener->*event)();
  }
}

// The path must end with a terminator, since its length is measured from the text itself.
BOOL CUIConfig::CopyPath(const wchar_t* path, wchar_t* buffer, int count) const {
  return CopyText(path, buffer, count);
}

// ApplyPath runs only if the guard lets the call in. Otherwise the path stays as it is, and the
// caller is not told, because the setter returns nothing. The path setters below follow the same
// pattern.
void CUIConfig::SetResRootPath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kResRootPathId, path);
}

void CUIConfig::SetStyleRootPath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kStyleRootPathId, path);
}

// Calls no listener, so components that already read the layout folder are not told about a new
// one.
void CUIConfig::SetLayoutRootPath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kLayoutRootPathId, path);
}

void CUIConfig::SetScriptRootPath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kScriptRootPathId, path);
}

// Also used while loading: ReadPathCfg and the constructor call it to put the file default in
// place. An accepted text that is not empty marks the name-to-id file as set.
void CUIConfig::SetName2IDFilePath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kName2IDFileId, path);
}

void CUIConfig::SetLibPath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kLibRootPathId, path);
}

void CUIConfig::SetCursorConfigFilePath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kCursorConfigFileId, path);
}

void CUIConfig::SetCustomEventFilePath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kCustomEventFileId, path);
}

void CUIConfig::SetRichEditMacroFilePath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kRichEditMacroFileId, path);
}

// This path has no getter of its own; it is read back through GetPath with its id.
void CUIConfig::SetAudioConfigFilePath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kAudioConfigFileId, path);
}

// Reaches the listeners on each accepted call, even with the path already in force.
void CUIConfig::SetLocalizationFilePath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kLocalizationFileId, path);
}

// Although it names a folder, this path follows the HostFile form: an absolute text is stored
// exactly as given, with no closing "\" added.
void CUIConfig::SetResDirPath(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) ApplyPath(kResReDirPathId, path);
}

// TRUE means that the text was copied, not that a path is configured: an empty slot copies as
// empty text. The path getters below behave alike.
BOOL CUIConfig::GetResRootPath(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kResRootPathId], buffer, count);
}
BOOL CUIConfig::GetStyleRootPath(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kStyleRootPathId], buffer, count);
}
BOOL CUIConfig::GetLayoutRootPath(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kLayoutRootPathId], buffer, count);
}
BOOL CUIConfig::GetScriptRootPath(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kScriptRootPathId], buffer, count);
}
BOOL CUIConfig::GetName2IDFilePath(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kName2IDFileId], buffer, count);
}
BOOL CUIConfig::GetLibPath(wchar_t* buffer, int count) { return CopyPath(m_szPaths[kLibRootPathId], buffer, count); }
BOOL CUIConfig::GetCursorConfigFile(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kCursorConfigFileId], buffer, count);
}
BOOL CUIConfig::GetCustomEventFilePath(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kCustomEventFileId], buffer, count);
}
BOOL CUIConfig::GetRichEditMacroFilePath(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kRichEditMacroFileId], buffer, count);
}
BOOL CUIConfig::GetLocalizationFilePath(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kLocalizationFileId], buffer, count);
}
BOOL CUIConfig::GetResDirPath(wchar_t* buffer, int count) {
  return CopyPath(m_szPaths[kResReDirPathId], buffer, count);
}

// Gives the text as the file or the default spelled it, before it was resolved. The public setters
// do not touch it, so after such a call it can differ from what GetPath gives. An unknown id reads
// as empty text.
BOOL CUIConfig::GetRawPath(int pathId, wchar_t* buffer, int count) {
  return CopyPath(IsKnownPathId(pathId) ? m_szRawPaths[pathId] : L"", buffer, count);
}

BOOL CUIConfig::GetPath(int pathId, wchar_t* buffer, int count) {
  return CopyPath(IsKnownPathId(pathId) ? m_szPaths[pathId] : L"", buffer, count);
}

void CUIConfig::SetUIConfigFile(const wchar_t* path) {
  // Null leaves everything alone and does not read the current file again.
  if (path == nullptr) return;
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  const std::wstring_view text(path);
  std::wstring file;
  bool fits = false;
  if (Orvic::IsAbsolutePath(text)) {
    fits = text.size() < static_cast<std::size_t>(kConfigPathChars);
    if (fits) file.assign(text);
  } else {
    // The empty folder puts a relative text directly under the host folder, so a file in the usual
    // place must be named with its "config\" part.
    fits = Orvic::JoinToHostDirectory(std::wstring_view(), text, file);
  }
  if (fits) {
    StoreInSlot(file, m_szConfigFile);
  } else {
    Orvic::LogToSharedLogger(std::wstring(kConfigFileRefusalPrefix) + path + kConfigFileRefusalSuffix, kRefusalLevel);
  }
  // Also runs after a refusal, and then reads the file named before once more. Settings are not
  // reset first, so values from an earlier file remain where the new one has no entry.
  LoadConfigFile();
}

// ---------------------------------------------------------------------------------------
// Rendering choices and the smaller settings
// ---------------------------------------------------------------------------------------

int CUIConfig::SetUpdateUIMode(int mode) { return m_nUpdateUIMode = mode; }
int CUIConfig::GetUpdateUIMode() { return m_nUpdateUIMode; }
// The number setters in this group store what they are given without a range check and return it.
int CUIConfig::SetChannel4CanvasID(int id) { return m_nChannel4CanvasID = id; }
int CUIConfig::GetChannel4CanvasID() { return m_nChannel4CanvasID; }
int CUIConfig::SetNormalCanvasID(int id) { return m_nNormalCanvasID = id; }
int CUIConfig::GetNormalCanvasID() { return m_nNormalCanvasID; }
int CUIConfig::SetImgEngine(int engine) { return m_nImgEngine = engine; }
int CUIConfig::GetImgEngine() { return m_nImgEngine; }
int CUIConfig::SetImg3DEngine(int engine) { return m_nImg3DEngine = engine; }
int CUIConfig::GetImg3DEngine() { return m_nImg3DEngine; }
int CUIConfig::SetFontEngine(int engine) { return m_nFontEngine = engine; }
int CUIConfig::GetFontEngine() { return m_nFontEngine; }
int CUIConfig::SetFont3DEngine(int engine) { return m_nFont3DEngine = engine; }
int CUIConfig::GetFont3DEngine() { return m_nFont3DEngine; }
// Keeps the number as passed, whereas the file reader stores only 0 or 1.
int CUIConfig::SetDirtyRegion(int enabled) { return m_bDirtyRegion = enabled; }
int CUIConfig::GetDirtyRegion() { return m_bDirtyRegion; }
int CUIConfig::SetReadBinaryLayoutFile(int enabled) { return m_bReadBinaryLayoutFile = enabled; }
int CUIConfig::GetReadBinaryLayoutFile() { return m_bReadBinaryLayoutFile; }
int CUIConfig::GetIMEUIDoIt() { return m_nIMEUIDoIt; }
int CUIConfig::GetShortcutDisabled() { return m_nShortcutDisabled; }

// Returns the caller's own pointer, so null comes back as null.
UIDragConfig* CUIConfig::GetDragConfig(UIDragConfig* out) {
  if (out != nullptr) *out = m_dragConfig;
  return out;
}

void CUIConfig::GetDefaultFont(LOGFONTW* out) {
  if (out != nullptr) *out = m_defaultFont;
}

void CUIConfig::GetVfsConfig(UIVfsConfig* out) {
  if (out != nullptr) *out = m_vfsConfig;
}

// Reports 0 for success and 1 for failure, the reverse of the BOOL getters. A buffer of
// kDelimiterChars characters takes the longest delimiter.
int CUIConfig::GetDelimiter(wchar_t* buffer, int count) { return CopyText(m_szDelimiter, buffer, count) ? 0 : 1; }

BOOL CUIConfig::GetFT2FontFile(wchar_t* buffer, int count, const wchar_t* fontName) {
  if (buffer == nullptr || fontName == nullptr) return FALSE;
  // The font name has to match the configured one exactly, including its case.
  const auto found = m_ft2Fonts.find(ConfigWString(fontName));
  if (found == m_ft2Fonts.end()) return FALSE;
  // No separator is added between the two parts, so "fonts\" and "a.ttf" give "fonts\a.ttf", while
  // "fonts" would give "fontsa.ttf".
  const ConfigWString path = m_ft2Path + found->second;
  return CopyText(std::wstring_view(path.data(), path.size()), buffer, count);
}

// ---------------------------------------------------------------------------------------
// Listener registry
// ---------------------------------------------------------------------------------------

void CUIConfig::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  if (listener == nullptr) return;
  // Adding a listener again replaces its cookie, so it is still called once for each event. Only
  // the pointer is kept and the registry does not own it, so a listener must be removed before it
  // is destroyed.
  m_listeners.insert_or_assign(listener, cookie);
}

// Gives 1 when the listener was filed and 0 when it was not.
int CUIConfig::RemoveListener(ICallbackBase* listener) { return static_cast<int>(m_listeners.erase(listener)); }

}  // namespace Orvic
