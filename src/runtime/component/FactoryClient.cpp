// Sections: debug output; path helpers; ini resolution (shared by the module's free functions
// and ComponentModuleLocator); factory module and factory pointer; TOrvicPtr's base; the
// locator.
#include "runtime/component/FactoryClient.h"

#include <array>
#include <atomic>
#include <cstdarg>
#include <cwchar>
#include <wchar.h>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Kernel.h"
#include "runtime/component/ModuleState.h"
#include "runtime/io/TextScan.h"
#include "runtime/services/SharedLoadScope.h"

namespace Orvic {

namespace {

std::atomic<IComponentFactory*> g_factory{nullptr};
wchar_t g_hostFolder[kPathChars] = {};
bool g_hostFolderReady = false;

// One of this module's singletons: where its instance is kept, and the factory (under which
// version of the configured ini-file name, in which batch of work) that was seen to hand that
// instance out for the id.
struct OwnSingleton {
  std::uint32_t componentId = 0;
  IComponent* const* slot = nullptr;
  IComponentFactory* factory = nullptr;
  std::uint32_t iniVersion = 0;
  std::uint32_t batch = 0;
  IComponent* instance = nullptr;
};
// More than the module has singleton classes.
constexpr std::size_t kMaxOwnSingletons = 64;
std::mutex g_ownLock;
std::array<OwnSingleton, kMaxOwnSingletons> g_own{};
std::size_t g_ownCount = 0;
// A bit per id hash of the singletons filed above (bits are only ever set): most creations are
// of other components and pass by without the lock.
std::atomic<std::uint64_t> g_ownIdBits{0};

std::uint64_t OwnIdBit(std::uint32_t componentId) { return std::uint64_t{1} << ((componentId * 0x9E3779B1u) >> 26); }

bool MayBeOwnSingleton(std::uint32_t componentId) {
  return (g_ownIdBits.load(std::memory_order_acquire) & OwnIdBit(componentId)) != 0;
}

OwnSingleton* FindOwnLocked(std::uint32_t componentId) {
  for (std::size_t i = 0; i < g_ownCount; ++i)
    if (g_own[i].componentId == componentId) return &g_own[i];
  return nullptr;
}

// Another factory may route ids elsewhere: what was seen of the old one no longer holds.
void ForgetOwnSingletonRoutes() {
  std::lock_guard<std::mutex> lock(g_ownLock);
  for (std::size_t i = 0; i < g_ownCount; ++i) g_own[i].factory = nullptr;
}

// The instance a reference may borrow for the id: the singleton's live instance, when the
// factory handed it out under the current name in the batch of work open now; else null.
// Outside a batch every reference asks the factory, which may answer otherwise from one call
// to the next.
IComponent* BorrowOwnSingleton(IComponentFactory* factory, std::uint32_t componentId) {
  if (!MayBeOwnSingleton(componentId)) return nullptr;
  const std::uint32_t batch = CurrentSharedLoadBatch();
  if (batch == 0) return nullptr;
  std::lock_guard<std::mutex> lock(g_ownLock);
  const OwnSingleton* own = FindOwnLocked(componentId);
  if (own == nullptr || own->batch != batch || own->factory != factory ||
      own->iniVersion != GetConfigFileNameVersion()) {
    return nullptr;
  }
  IComponent* live = *own->slot;
  return live != nullptr && live == own->instance ? live : nullptr;
}

// After the factory answered a creation: an answer that is the singleton's live instance lets
// later references borrow it.
void NoteOwnSingletonRoute(IComponentFactory* factory, std::uint32_t componentId, std::uint32_t iniVersion,
                           IComponent* answer) {
  if (answer == nullptr || !MayBeOwnSingleton(componentId)) return;
  const std::uint32_t batch = CurrentSharedLoadBatch();
  if (answer == nullptr || batch == 0) return;
  std::lock_guard<std::mutex> lock(g_ownLock);
  OwnSingleton* own = FindOwnLocked(componentId);
  if (own == nullptr || *own->slot != answer) return;
  own->factory = factory;
  own->iniVersion = iniVersion;
  own->batch = batch;
  own->instance = answer;
}

// Formatting grows the buffer this far before giving up on a text that will be cut anyway.
constexpr std::size_t kMaxFormatChars = 64 * 1024;


// A joined ini path, cut to the 259 characters a path buffer holds.
void CopyPathCut(const std::wstring& path, wchar_t* out, int capacity) {
  std::size_t length = path.size();
  if (length > static_cast<std::size_t>(capacity - 1)) length = static_cast<std::size_t>(capacity - 1);
  path.copy(out, length);
  out[length] = L'\0';
}

std::wstring JoinCut(const wchar_t* folder, const wchar_t* name) {
  std::wstring joined;
  if (IsBlankString(folder) == 0) {
    joined = folder;
    joined += L'\\';
  }
  joined += name;
  if (joined.size() > static_cast<std::size_t>(kPathChars - 1)) joined.resize(kPathChars - 1);
  return joined;
}

std::wstring BesideFileCut(const std::wstring& filePath, const wchar_t* name) {
  int slash = FindLastSlash(filePath.c_str());
  std::wstring joined = slash < 0 ? filePath + L'\\' : filePath.substr(0, static_cast<std::size_t>(slash) + 1);
  joined += name;
  if (joined.size() > static_cast<std::size_t>(kPathChars - 1)) joined.resize(kPathChars - 1);
  return joined;
}

// Two spellings of one file compare equal whatever separators they use.
std::wstring SameFileKey(const std::wstring& path) {
  std::wstring key = path;
  for (wchar_t& c : key)
    if (c == L'\\') c = L'/';
  return key;
}

std::wstring ReadRaw(const wchar_t* iniPath, const wchar_t* section, const wchar_t* key) {
  wchar_t value[kPathChars] = {};
  plat::GetPrivateProfileStringW(section, key, L"", value, kPathChars, iniPath);
  return value;
}

// Reads a value with its default into a large buffer, trims it and keeps it only when it fits.
void ReadTrimmed(const wchar_t* iniPath, const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                 wchar_t* out, int capacity) {
  wchar_t raw[kIniValueChars] = {};
  out[0] = L'\0';
  plat::GetPrivateProfileStringW(section, key, defaultValue, raw, kIniValueChars, iniPath);
  TrimBlanks(raw, out, capacity);
}

void FillHostFolder(wchar_t* folder, int capacity) {
  wchar_t path[kPathChars] = {};
  folder[0] = L'\0';
  DWORD length = plat::GetModuleFileNameW(nullptr, path, kPathChars);
  if (length == 0) return;
  int slash = FindLastSlash(path);
  if (slash > 0) SafeCopyN(folder, capacity, path, slash);
}

int ResolveIniFileIn(const wchar_t* hostFolder, const wchar_t* iniName, wchar_t* out, int capacity) {
  if (out == nullptr || capacity <= 0) return 0;
  std::wstring iniPath;
  if (iniName == nullptr || iniName[0] == L'\0') {
    iniPath = JoinCut(hostFolder, kDefaultIniFileName);
  } else if (IsRelativePath(iniName) == 0) {
    iniPath = iniName;
    if (iniPath.size() > static_cast<std::size_t>(kPathChars - 1)) iniPath.resize(kPathChars - 1);
  } else {
    iniPath = JoinCut(hostFolder, iniName);
  }
  return ResolveRedirect(iniPath.c_str(), out, capacity);
}

HMODULE LoadModuleNamedIn(const wchar_t* hostFolder, const wchar_t* iniName) {
  wchar_t iniPath[kPathChars] = {};
  wchar_t modulePath[kPathChars] = {};
  ResolveIniFileIn(hostFolder, iniName, iniPath, kPathChars);
  if (ResolveFactoryPath(iniPath, modulePath, kPathChars) == 0) return nullptr;
  return plat::LoadLibraryW(modulePath);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Debug output
// ---------------------------------------------------------------------------------------

void DebugPrint(const wchar_t* format, ...) {
  if (format == nullptr) return;
  std::vector<wchar_t> buffer(plat::kMaxDebugLineChars + 1, L'\0');
  for (;;) {
    va_list args;
    va_start(args, format);
    int written = std::vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (written >= 0 || buffer.size() >= kMaxFormatChars) break;
    // -1 means the text did not fit (or did not convert); a larger buffer tells which.
    buffer.assign(buffer.size() * 4, L'\0');
  }
  buffer.back() = L'\0';
  if (std::wcslen(buffer.data()) > plat::kMaxDebugLineChars) buffer[plat::kMaxDebugLineChars] = L'\0';
  plat::OutputDebugStringW(buffer.data());
}

// ---------------------------------------------------------------------------------------
// Path helpers
// ---------------------------------------------------------------------------------------

int IsBlankString(const wchar_t* text) {
  if (text == nullptr) return 1;
  for (; *text != L'\0'; ++text)
    if (!Orvic::IsSpaceOrTab(*text)) return 0;
  return 1;
}

int IsRelativePath(const wchar_t* path) {
  if (path == nullptr) return 0;
  // A leading "/" is this platform's absolute form; a drive letter stays absolute too.
  if (path[0] == L'\\' || path[0] == L'/') return 0;
  return std::wcschr(path, L':') == nullptr ? 1 : 0;
}

int FindLastSlash(const wchar_t* path) {
  if (path == nullptr) return -1;
  int last = -1;
  for (int i = 0; path[i] != L'\0'; ++i)
    if (path[i] == L'\\' || path[i] == L'/') last = i;
  return last;
}

const wchar_t* GetHostFolder() {
  if (!g_hostFolderReady) {
    FillHostFolder(g_hostFolder, kPathChars);
    g_hostFolderReady = true;
  }
  return g_hostFolder;
}

int SafeCopy(wchar_t* out, int capacity, const wchar_t* text) {
  if (out == nullptr || text == nullptr || capacity <= 0) return 0;
  std::size_t length = ::wcsnlen(text, static_cast<std::size_t>(capacity));
  if (length >= static_cast<std::size_t>(capacity)) return 0;
  std::wmemcpy(out, text, length + 1);
  return 1;
}

int SafeCopyN(wchar_t* out, int capacity, const wchar_t* text, int n) {
  if (out == nullptr || text == nullptr || capacity <= 0 || n <= 0 || n >= capacity) return 0;
  std::size_t length = ::wcsnlen(text, static_cast<std::size_t>(n));
  std::wmemcpy(out, text, length);
  out[length] = L'\0';
  return 1;
}

int SafeAppend(wchar_t* out, int capacity, const wchar_t* text) {
  if (out == nullptr || text == nullptr || capacity <= 0) return 0;
  std::size_t have = ::wcsnlen(out, static_cast<std::size_t>(capacity));
  std::size_t add = ::wcsnlen(text, static_cast<std::size_t>(capacity));
  if (have + add >= static_cast<std::size_t>(capacity)) return 0;
  std::wmemcpy(out + have, text, add + 1);
  return 1;
}

int TrimBlanks(const wchar_t* text, wchar_t* out, int capacity) {
  if (text == nullptr || out == nullptr || capacity <= 0) return 0;
  const wchar_t* begin = text;
  while (Orvic::IsSpaceOrTab(*begin)) ++begin;
  const wchar_t* end = begin + std::wcslen(begin);
  while (end > begin && Orvic::IsSpaceOrTab(end[-1])) --end;
  std::size_t length = static_cast<std::size_t>(end - begin);
  if (length >= static_cast<std::size_t>(capacity)) return 0;
  std::wmemcpy(out, begin, length);
  out[length] = L'\0';
  return 1;
}

int JoinDir(const wchar_t* folder, const wchar_t* name, wchar_t* out, int capacity) {
  if (name == nullptr || out == nullptr || capacity <= 0) return 0;
  if (IsBlankString(folder) != 0) return SafeCopy(out, capacity, name);
  std::wstring joined = std::wstring(folder) + L'\\' + name;
  return SafeCopy(out, capacity, joined.c_str());
}

int PathBesideFile(const wchar_t* filePath, const wchar_t* name, wchar_t* out, int capacity) {
  if (filePath == nullptr || name == nullptr || out == nullptr || capacity <= 0) return 0;
  int slash = FindLastSlash(filePath);
  std::wstring joined =
      slash < 0 ? std::wstring(filePath) + L'\\' : std::wstring(filePath, static_cast<std::size_t>(slash) + 1);
  joined += name;
  return SafeCopy(out, capacity, joined.c_str());
}

// ---------------------------------------------------------------------------------------
// Ini resolution
// ---------------------------------------------------------------------------------------

int ResolveIniFile(const wchar_t* iniName, wchar_t* out, int capacity) {
  return ResolveIniFileIn(GetHostFolder(), iniName, out, capacity);
}

int ResolveRedirect(const wchar_t* iniPath, wchar_t* out, int capacity) {
  if (iniPath == nullptr || out == nullptr || capacity <= 0) return 0;
  std::wstring current = iniPath;
  std::vector<std::wstring> visited{SameFileKey(current)};
  for (;;) {
    std::wstring redirect = ReadRaw(current.c_str(), kIniRedirectSection, kIniRedirectKey);
    if (IsBlankString(redirect.c_str()) != 0) break;
    if (IsRelativePath(redirect.c_str()) != 0) {
      // A relative redirect ends the chain: the named file's own redirect is not read.
      current = BesideFileCut(current, redirect.c_str());
      break;
    }
    std::wstring key = SameFileKey(redirect);
    bool seen = false;
    for (const std::wstring& v : visited) seen = seen || v == key;
    if (seen) {
      if (redirect.size() > static_cast<std::size_t>(kPathChars - 1)) redirect.resize(kPathChars - 1);
      Orvic::DebugPrint(kMsgRedirectLoop, redirect.c_str());
      current = redirect;
      break;
    }
    visited.push_back(key);
    current = redirect;
  }
  CopyPathCut(current, out, capacity);
  return 1;
}

int ResolveFactoryPath(const wchar_t* iniPath, wchar_t* out, int capacity) {
  if (iniPath == nullptr || out == nullptr || capacity <= 0) return 0;
  out[0] = L'\0';
  wchar_t dll[kPathChars] = {};
  ReadTrimmed(iniPath, kIniFactorySection, kIniFactoryDllKey, L"", dll, kPathChars);
  // No usable "DLL" value: there is no built-in name to fall back on.
  if (dll[0] == L'\0') return 0;
  if (IsRelativePath(dll) == 0) return SafeCopy(out, capacity, dll);

  wchar_t notUseDefault[kFlagValueChars] = {};
  ReadTrimmed(iniPath, kIniFactorySection, kIniNotUseDefaultDllPathKey, L"0", notUseDefault, kFlagValueChars);
  if (notUseDefault[0] == L'1') return PathBesideFile(iniPath, dll, out, capacity);

  wchar_t joined[kPathChars] = {};
  std::wstring dllPath = ReadRaw(iniPath, kIniDefaultValueSection, kIniDllPathKey);
  if (IsBlankString(dllPath.c_str()) == 0) {
    SafeAppend(joined, kPathChars, dllPath.c_str());
    SafeAppend(joined, kPathChars, L"\\");
    SafeAppend(joined, kPathChars, dll);
  } else {
    SafeCopy(joined, kPathChars, dll);
  }
  if (IsRelativePath(joined) == 0) return SafeCopy(out, capacity, joined);
  return PathBesideFile(iniPath, joined, out, capacity);
}

// ---------------------------------------------------------------------------------------
// Factory module and factory pointer
// ---------------------------------------------------------------------------------------

HMODULE LoadFactoryModule(const wchar_t* iniName) {
  HMODULE preset = GetPresetFactoryModule();
  if (preset != nullptr) return preset;
  return LoadModuleNamedIn(GetHostFolder(), iniName);
}

IComponent* CallCreateComponent(HMODULE module, std::uint32_t componentId) {
  auto create = module == nullptr
                    ? nullptr
                    : reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, kCreateComponentExport));
  if (create == nullptr) {
    Orvic::DebugPrint(kMsgNoCreateExport);
    return nullptr;
  }
  IComponent* component = create(componentId, 0);
  if (component == nullptr) Orvic::DebugPrint(kMsgCreateReturnedNull, componentId);
  return component;
}

void CreateComponentFactory(const wchar_t* iniName) {
  HMODULE module = LoadFactoryModule(iniName);
  if (module == nullptr) {
    Orvic::DebugPrint(kMsgLoadFactoryFail);
    return;
  }
  IComponent* component = CallCreateComponent(module, kComponentFactoryId);
  // An object that is not a factory is never used as one; it goes back at once.
  auto* factory = dynamic_cast<IComponentFactory*>(component);
  if (factory == nullptr) {
    if (component != nullptr) component->Release(0);
    Orvic::DebugPrint(kMsgCreateFactoryFail);
    return;
  }
  ForgetOwnSingletonRoutes();
  g_factory.store(factory, std::memory_order_release);
}

IComponentFactory* GetComponentFactory() { return g_factory.load(std::memory_order_acquire); }

IComponentFactory* FindLoadedFactory() { return FindLoadedFactoryIn(kFactoryModuleName); }

IComponentFactory* FindLoadedFactoryIn(const wchar_t* moduleFileName) {
  HMODULE module = moduleFileName == nullptr ? nullptr : plat::GetModuleHandleW(moduleFileName);
  auto create = module == nullptr
                    ? nullptr
                    : reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, kCreateComponentExport));
  if (create == nullptr) {
    plat::OutputDebugStringW(kMsgLoadedFactoryMissing);
    return nullptr;
  }
  auto* factory = dynamic_cast<IComponentFactory*>(create(kComponentFactoryId, 0));
  if (factory == nullptr) plat::OutputDebugStringW(kMsgLoadedFactoryNull);
  return factory;
}

// ---------------------------------------------------------------------------------------
// TOrvicPtr's base
// ---------------------------------------------------------------------------------------

OrvicPtrBase::~OrvicPtrBase() {
  if (m_component != nullptr && !m_borrowed) ReleaseThroughFactory(m_component);
  m_component = nullptr;
}

IComponent* OrvicPtrBase::Create(const wchar_t* iniName, std::uint32_t componentId, bool reportIdZero) {
  const bool configuredName = iniName == nullptr || iniName[0] == L'\0';
  IComponentFactory* factory = GetComponentFactory();
  if (configuredName && factory != nullptr && componentId != 0) {
    if (IComponent* own = BorrowOwnSingleton(factory, componentId)) {
      m_borrowed = true;
      return own;
    }
  }
  // Only the name's characters and its end are written: clearing the whole buffer would cost
  // more than the rest of a creation's road through this side.
  wchar_t name[kConfigFileNameChars];
  name[0] = L'\0';
  const std::uint32_t iniVersion = GetConfigFileNameVersion();
  if (configuredName) {
    CopyConfigFileName(name, kConfigFileNameChars);
  } else {
    SafeCopyN(name, kConfigFileNameChars, iniName, kConfigFileNameChars - 1);
  }
  if (componentId == 0 && reportIdZero) Orvic::DebugPrint(kMsgOrvicPtrIdZero);
  if (factory == nullptr) {
    CreateComponentFactory(name);
    factory = GetComponentFactory();
    if (factory == nullptr) return nullptr;
  }
  IComponent* answer = factory->CreateComponent(componentId, name);
  if (configuredName) NoteOwnSingletonRoute(factory, componentId, iniVersion, answer);
  return answer;
}

void NoteOwnSingleton(std::uint32_t componentId, IComponent* const* slot) {
  if (slot == nullptr) return;
  std::lock_guard<std::mutex> lock(g_ownLock);
  if (FindOwnLocked(componentId) != nullptr || g_ownCount == kMaxOwnSingletons) return;
  g_own[g_ownCount++] = OwnSingleton{componentId, slot, nullptr, 0, 0, nullptr};
  g_ownIdBits.fetch_or(OwnIdBit(componentId), std::memory_order_release);
}

void OrvicPtrBase::ReleaseThroughFactory(IComponent* component) { Orvic::ReleaseThroughFactory(component); }

void ReleaseThroughFactory(IComponent* component) {
  if (component == nullptr) return;
  IComponentFactory* factory = GetComponentFactory();
  if (factory == nullptr || factory->ReleaseComponent(component) == 0) component->Release(0);
}

namespace test {

void ResetFactoryClient() {
  ForgetOwnSingletonRoutes();
  g_factory.store(nullptr, std::memory_order_release);
  g_hostFolder[0] = L'\0';
  g_hostFolderReady = false;
}

void SetComponentFactory(IComponentFactory* factory) {
  ForgetOwnSingletonRoutes();
  g_factory.store(factory, std::memory_order_release);
}

}  // namespace test

}  // namespace Orvic

// ---------------------------------------------------------------------------------------
// ComponentModuleLocator
// ---------------------------------------------------------------------------------------

namespace Orvic {

const wchar_t* ComponentModuleLocator::GetHostFolder() {
  if (!m_hostFolderReady) {
    Orvic::FillHostFolder(m_hostFolder, Orvic::kPathChars);
    m_hostFolderReady = true;
  }
  return m_hostFolder;
}

int ComponentModuleLocator::ResolveIniFile(const wchar_t* iniName, wchar_t* out, int capacity) {
  return Orvic::ResolveIniFileIn(GetHostFolder(), iniName, out, capacity);
}

int ComponentModuleLocator::ResolveRedirect(const wchar_t* iniPath, wchar_t* out, int capacity) {
  return Orvic::ResolveRedirect(iniPath, out, capacity);
}

int ComponentModuleLocator::ResolveFactoryPath(const wchar_t* iniPath, wchar_t* out, int capacity) {
  return Orvic::ResolveFactoryPath(iniPath, out, capacity);
}

HMODULE ComponentModuleLocator::LoadFactoryModule(const wchar_t* iniName) {
  HMODULE loaded = plat::GetModuleHandleW(Orvic::kFactoryModuleName);
  if (loaded != nullptr) return loaded;
  return Orvic::LoadModuleNamedIn(GetHostFolder(), iniName);
}

}  // namespace Orvic
