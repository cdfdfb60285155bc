/*
 * Keeps tables of standard and custom cursors, each entry holding a path, a hot spot and a handle
 * loaded on first use, and puts the chosen cursor on screen. The entries come from an XML
 * configuration that most operations read on demand through LoadConfig; the plain getters for
 * paths, handles and hide time do not, so they show only what an earlier call left. Showing a
 * cursor goes from the index or id to its entry, then to the cached or newly loaded handle, and on
 * to the shared cursor host or, without one, the platform. A standard cursor that cannot be loaded
 * gives way to a system cursor, a custom one does not.
 */
#include "config/resources/CursorFactory.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "config/settings/ConfigPathStamp.h"
#include "config/xml/XmlDocument.h"
#include "orvic/IUIConfig.h"
#include "orvic/SharedServices.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/PathRules.h"
#include "runtime/io/TextScan.h"
#include "runtime/io/ZUBFile.h"
#include "runtime/services/SharedServiceLookup.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

constexpr int kFailureLevel = 0;

// Element and attribute names of the configuration file.
constexpr const wchar_t* kRootElement = L"CursorConfig";
constexpr const wchar_t* kStandardListElement = L"StandardCursor";
constexpr const wchar_t* kCustomListElement = L"CustomCursor";
constexpr const wchar_t* kOtherListElement = L"OtherConfig";
constexpr const wchar_t* kCursorElement = L"Cursor";
constexpr const wchar_t* kNameAttribute = L"Name";
constexpr const wchar_t* kIdAttribute = L"ID";
constexpr const wchar_t* kPathAttribute = L"Path";
constexpr const wchar_t* kHotSpotXAttribute = L"HotSpotX";
constexpr const wchar_t* kHotSpotYAttribute = L"HotSpotY";
constexpr const wchar_t* kHideTimeAttribute = L"HideTime";

// Attribute buffers, terminator included: a longer value does not fit and reads as absent.
constexpr int kKeyChars = 64;
// Room for 15 characters and the terminator; the longest 32-bit decimal, -2147483648, takes 11.
constexpr int kNumberChars = 16;

// The kinds' names in the file, by index.
constexpr const wchar_t* kStandardNames[kStandardCursorCount] = {
    L"Normal", L"Edit", L"Link", L"Horizon", L"Vertical", L"Click", L"Forbid", L"Hand", L"Drag",
};
// The system cursor each kind falls back to, by index.
constexpr WORD kSystemFallbacks[kStandardCursorCount] = {
    plat::kCursorIdArrow, plat::kCursorIdIBeam, plat::kCursorIdWait, plat::kCursorIdSizeWe, plat::kCursorIdSizeNs,
    plat::kCursorIdArrow, plat::kCursorIdNo,    plat::kCursorIdHand, plat::kCursorIdArrow,
};
// What an index outside the table shows: the default cursor.
constexpr WORD kDefaultSystemCursor = plat::kCursorIdArrow;


// Copies a path that fits an entry; false (entry unchanged) for one that does not.
bool CopyPath(wchar_t (&out)[Orvic::kCursorPathChars], const wchar_t* path) {
  // The count stops at the capacity, so a result equal to it means there is no room for the
  // terminator. The longest path taken is kCursorPathChars - 1 characters.
  const std::size_t length = ::wcsnlen(path, Orvic::kCursorPathChars);
  if (length >= static_cast<std::size_t>(Orvic::kCursorPathChars)) return false;
  std::wmemcpy(out, path, length);
  out[length] = L'\0';
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Configuration
// ---------------------------------------------------------------------------------------

void CursorFactory::LoadConfig() {
  // A successful load is final until Uninit, so later changes to the file or its configured path
  // are not picked up before then.
  if (m_bLoaded) return;
  // The cursor is set on every pointer move: while no configuration path has been stored
  // since a named file failed, the configuration still names that file.
  const std::uint64_t stamp = Orvic::ConfigPathStamp();
  if (!m_failedConfigFile.empty() && stamp == m_failedStamp) return;
  wchar_t configFile[Orvic::kConfigPathChars] = {};
  {
    TOrvicPtr<IUIConfig> config;
    if (config) config->GetCursorConfigFile(configFile, Orvic::kConfigPathChars);
  }
  // A file that is missing is not looked for again.
  if (configFile[0] != L'\0' && m_failedConfigFile == configFile) {
    // Some configuration path was stored, but the cursor file's name is still the failed one.
    // Taking over the new stamp lets the next call return at the first check, without asking the
    // configuration service again.
    m_failedStamp = stamp;
    return;
  }

  XmlDocument document;
  BOOL loaded = FALSE;
  {
    ZUBFile file(configFile, kResRootPathId);
    if (file.GetData() != nullptr) loaded = document.LoadXmlText(reinterpret_cast<const char*>(file.GetData()));
  }
  if (!loaded) {
    std::wstring line(Orvic::kCursorConfigFailedPrefix);
    line += configFile;
    line += Orvic::kCursorConfigFailedSuffix;
    line += std::to_wstring(plat::GetLastError());
    Orvic::LogToSharedLogger(line, kFailureLevel);
    // The document's own load also takes the encrypted form of the file.
    loaded = document.Load(configFile);
  }
  if (!loaded) {
    m_failedConfigFile = configFile;
    m_failedStamp = stamp;
    return;
  }
  m_failedConfigFile.clear();

  document.ResetCursor();
  if (document.FindSibling(kRootElement) && document.EnterChild()) {
    if (document.FindSibling(kStandardListElement)) ReadCursorList(document, true);
    if (document.FindSibling(kCustomListElement)) ReadCursorList(document, false);
    if (document.FindSibling(kOtherListElement)) {
      // The hide time is an attribute of the list's first Cursor element; further ones are not
      // looked at. The flag is set only when the attribute was read, so a hide time of 0 can be
      // told from none.
      document.ResetChildCursor();
      wchar_t hideTime[kNumberChars] = {};
      if (document.FindChild(kCursorElement) && document.GetChildAttribute(kHideTimeAttribute, hideTime, kNumberChars)) {
        m_nHideTime = Orvic::ParseDecimalInt32(hideTime);
        m_bHideTimeSet = TRUE;
      }
    }
  }
  // Set for any document that parsed, even one without the expected root or lists: the entries
  // then stay as they were and the file is not read again.
  m_bLoaded = TRUE;
}

// Reads the Cursor children of the list element the document stands on. Standard entries are keyed
// by name, custom ones by numeric id; an element without a path, or whose key matches no entry, is
// passed over. When a key occurs twice, the later element replaces the earlier one.
void CursorFactory::ReadCursorList(XmlDocument& document, bool standard) {
  document.ResetChildCursor();
  while (document.FindChild(kCursorElement)) {
    // Fresh buffers per element: an attribute the element lacks reads as empty, never as the
    // previous element's value.
    wchar_t key[kKeyChars] = {};
    wchar_t path[Orvic::kCursorPathChars] = {};
    wchar_t hotSpotX[kNumberChars] = {};
    wchar_t hotSpotY[kNumberChars] = {};
    document.GetChildAttribute(standard ? kNameAttribute : kIdAttribute, key, kKeyChars);
    document.GetChildAttribute(kPathAttribute, path, Orvic::kCursorPathChars);
    document.GetChildAttribute(kHotSpotXAttribute, hotSpotX, kNumberChars);
    document.GetChildAttribute(kHotSpotYAttribute, hotSpotY, kNumberChars);
    if (path[0] == L'\0') continue;
    const std::int32_t x = Orvic::ParseDecimalInt32(hotSpotX);
    const std::int32_t y = Orvic::ParseDecimalInt32(hotSpotY);
    if (standard) {
      StoreStandardCursor(key, path, x, y);
      continue;
    }
    CursorEntry* entry = FindEntry(Orvic::ParseDecimalInt32(key), false);
    if (entry == nullptr) continue;
    CopyPath(entry->path, path);
    entry->hotSpotX = x;
    entry->hotSpotY = y;
    // ApplyCursor and EntryHandle load only when the handle is null, so a handle left here would
    // go on showing the previous path's cursor.
    entry->cursor = nullptr;
  }
}

// The name must match a kStandardNames text exactly, case included; any other name changes
// nothing. Since storing Normal also writes the Drag entry, the order of elements in the file
// matters.
void CursorFactory::StoreStandardCursor(const wchar_t* name, const wchar_t* path, std::int32_t x, std::int32_t y) {
  for (int index = 0; index < kStandardCursorCount; ++index) {
    if (std::wcscmp(name, kStandardNames[index]) != 0) continue;
    CursorEntry& entry = m_standard[index];
    CopyPath(entry.path, path);
    entry.hotSpotX = x;
    entry.hotSpotY = y;
    entry.cursor = nullptr;
    // Drag looks like Normal unless a later Drag entry says otherwise.
    if (index == kCursorNormal) m_standard[kCursorDrag] = entry;
    return;
  }
}

// Clears the entries and the loaded state, so the next call that needs the configuration reads it
// anew, even from a file that failed before. The hide time, the change switch and the cursor
// window keep their values.
void CursorFactory::Uninit() {
  for (CursorEntry& entry : m_standard) entry = CursorEntry{};
  for (CursorEntry& entry : m_custom) entry = CursorEntry{};
  m_bLoaded = FALSE;
  m_failedConfigFile.clear();
}

// ---------------------------------------------------------------------------------------
// Entries and cursors
// ---------------------------------------------------------------------------------------

CursorFactory::CursorEntry* CursorFactory::FindEntry(int indexOrId, bool standard) {
  // Standard indexes count from 0, custom ids from 1: custom id 1 is m_custom[0], and id 0 has no
  // entry.
  if (standard) return indexOrId >= 0 && indexOrId < kStandardCursorCount ? &m_standard[indexOrId] : nullptr;
  return indexOrId >= 1 && indexOrId <= kCustomCursorCount ? &m_custom[indexOrId - 1] : nullptr;
}

// Finds a standard entry by a number that counts from 1, unlike FindEntry's index. Number 3 is
// m_standard[2], Link, while index 3 is Horizon. SetStandardCursorPath and GetStandardCursorHandle
// take this number; SetStandardCursor, GetStandardHotSpot and GetStandardPath take the index.
CursorFactory::CursorEntry* CursorFactory::NumberedStandardEntry(int number) {
  return number >= 1 && number <= kStandardCursorCount ? &m_standard[number - 1] : nullptr;
}

const CursorFactory::CursorEntry* CursorFactory::FindEntry(int indexOrId, bool standard) const {
  return const_cast<CursorFactory*>(this)->FindEntry(indexOrId, standard);
}

// The returned pointer leads into the entry itself, so its text changes when the path is set
// again, when a failed load empties it, or on Uninit. An unknown index gives an empty text, not
// null.
const wchar_t* CursorFactory::GetStandardPath(int index) const {
  const CursorEntry* entry = FindEntry(index, true);
  return entry != nullptr ? entry->path : L"";
}

const wchar_t* CursorFactory::GetCustomPath(int id) const {
  const CursorEntry* entry = FindEntry(id, false);
  return entry != nullptr ? entry->path : L"";
}

// Shows a configured cursor, loading its file on first use and keeping the handle for later calls.
// FALSE covers several cases alike: changes disabled, unknown entry, no path, or a file that did
// not load.
BOOL CursorFactory::ApplyCursor(int indexOrId, bool standard) {
  if (m_bChangesDisabled) return FALSE;
  CursorEntry* entry = FindEntry(indexOrId, standard);
  if (entry == nullptr || entry->path[0] == L'\0') return FALSE;
  if (entry->cursor == nullptr) {
    entry->cursor = LoadCursorFile(entry->path);
    if (entry->cursor == nullptr) {
      // Not tried again: the entry falls back as if it had never been configured.
      entry->path[0] = L'\0';
      return FALSE;
    }
  }
  ShowCursorHandle(entry->cursor);
  return TRUE;
}

HCURSOR CursorFactory::LoadCursorFile(const wchar_t* path) {
  // The first attempt looks under the host directory through ZUBFile; the fallback below hands the
  // path to the platform as it was configured, without that directory.
  const std::wstring fullPath = Orvic::GetHostDirectory() + path;
  HCURSOR cursor = nullptr;
  {
    ZUBFile file(fullPath.c_str(), kResRootPathId);
    if (file.GetData() != nullptr) cursor = CursorFromBytes(file.GetData(), file.GetSize());
  }
  if (cursor == nullptr) cursor = plat::LoadCursorFromFileW(path);
  return cursor;
}

HCURSOR CursorFactory::CursorFromBytes(const std::uint8_t* bytes, std::uint32_t count) {
  // Decoded in memory: no file is written anywhere for it.
  if (bytes == nullptr || count == 0) return nullptr;
  return plat::CreateCursorFromFileBytes(bytes, count);
}

void CursorFactory::ShowCursorHandle(HCURSOR cursor) const {
  ISharedServiceHost* host = GetSharedServiceHost();
  ICursorHost* cursorHost = host != nullptr ? host->GetCursorHost() : nullptr;
  if (cursorHost != nullptr) {
    cursorHost->SetCursor(cursor, m_hCursorWindow);
  } else {
    plat::SetCursor(cursor);
  }
}

// Shares the cached handle with ApplyCursor, so whichever runs first decides how the file is
// loaded. Here only the platform's file loader is used, and a failure leaves the path in place, so
// the next call tries again.
HCURSOR CursorFactory::EntryHandle(CursorEntry* entry) {
  if (entry == nullptr || entry->path[0] == L'\0') return nullptr;
  if (entry->cursor == nullptr) entry->cursor = plat::LoadCursorFromFileW(entry->path);
  return entry->cursor;
}

// ---------------------------------------------------------------------------------------
// ICursorFactory
// ---------------------------------------------------------------------------------------

HCURSOR CursorFactory::LoadSystemCursor(int systemCursorId) {
  // A resource id has 16 bits. Without the upper bound the cast would turn 0x10001 into 1 and ask
  // for a different cursor.
  if (systemCursorId <= 0 || systemCursorId > 0xFFFF) return nullptr;
  return plat::LoadCursorW(nullptr, plat::MAKEINTRESOURCEW(static_cast<WORD>(systemCursorId)));
}

// TRUE means the configured cursor is shown; FALSE is also returned after a system cursor was put
// up in its place.
BOOL CursorFactory::SetStandardCursor(int index) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return FALSE;
  LoadConfig();
  // ApplyCursor returns FALSE for disabled changes too, and without this check that would lead on
  // to the system cursor and change the pointer after all.
  if (m_bChangesDisabled) return FALSE;
  if (ApplyCursor(index, true)) return TRUE;
  // Index 1, Edit, falls back to the I-beam; an index outside the table, such as -1, gets the
  // arrow.
  const bool known = index >= 0 && index < kStandardCursorCount;
  ShowCursorHandle(LoadSystemCursor(known ? kSystemFallbacks[index] : kDefaultSystemCursor));
  return FALSE;
}

// There is no system fallback for custom cursors: on FALSE the pointer stays as it was.
BOOL CursorFactory::SetCustomCursor(int id) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return FALSE;
  LoadConfig();
  return ApplyCursor(id, false);
}

// An unknown id still returns out, set to (0, 0), so the caller cannot tell it from an entry whose
// hot spot is there. Null comes back only for a null out or when the guard did not enter.
POINT* CursorFactory::GetCustomHotSpot(POINT* out, int id) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || out == nullptr) return nullptr;
  LoadConfig();
  *out = POINT{};
  if (const CursorEntry* entry = FindEntry(id, false)) *out = POINT{entry->hotSpotX, entry->hotSpotY};
  return out;
}

POINT* CursorFactory::GetStandardHotSpot(POINT* out, int index) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || out == nullptr) return nullptr;
  LoadConfig();
  *out = POINT{};
  if (const CursorEntry* entry = FindEntry(index, true)) *out = POINT{entry->hotSpotX, entry->hotSpotY};
  return out;
}

BOOL CursorFactory::SetStandardCursorPath(int index, const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return FALSE;
  // Once the configuration has been read, later calls do not read it again over the path set here.
  LoadConfig();
  CursorEntry* entry = NumberedStandardEntry(index);
  if (entry == nullptr || path == nullptr || path[0] == L'\0') return FALSE;
  // Only the path and handle change: the hot spot stays, and a new Normal path is not passed on to
  // Drag as it is when the configuration is read.
  if (!CopyPath(entry->path, path)) return FALSE;
  // The next use loads the new file; the old handle is kept by whoever still shows it.
  entry->cursor = nullptr;
  return TRUE;
}

BOOL CursorFactory::IsHideTimeSet() { return m_bHideTimeSet; }

std::int32_t CursorFactory::GetHideTime() { return m_nHideTime; }

// A flag, not a count: one EnableCursorChange undoes any number of these calls. Paths can still be
// set and handles fetched meanwhile.
void CursorFactory::DisableCursorChange() { m_bChangesDisabled = TRUE; }

void CursorFactory::EnableCursorChange() { m_bChangesDisabled = FALSE; }

void CursorFactory::Reserved19(int) {}

HCURSOR CursorFactory::GetStandardCursorHandle(int index) { return EntryHandle(NumberedStandardEntry(index)); }

HCURSOR CursorFactory::GetCustomCursorHandle(int id) { return EntryHandle(FindEntry(id, false)); }

// Returns the window just given, not the previous one. It is used only when a cursor host shows
// the cursor.
HWND CursorFactory::SetCursorWindow(HWND window) {
  m_hCursorWindow = window;
  return window;
}

}  // namespace Orvic
