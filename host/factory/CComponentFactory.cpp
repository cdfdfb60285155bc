/*
 * Routes component creation by id to loaded modules and counts what they created. CreateComponent
 * reads the named ini file on first use, which feeds AddModule and fills m_routes; after that a
 * creation is one lookup under m_mutex, followed by the module's creator with that lock dropped.
 * Where both locks are needed, m_iniMutex is taken before m_mutex, and that order must be kept.
 * ReleaseSingletons empties the registry and force-releases what it held. Log file, log lock and
 * masks are kept alongside and reach channels through RegisterTraceContext.
 */
#include "factory/CComponentFactory.h"

#include <algorithm>
#include <cstring>

#include "factory/CSingletonRegistry.h"
#include "factory/FactoryIni.h"
#include "factory/GaxFactModule.h"

namespace Orvic::Host {

namespace {

// A module that claims more ids than this is taken as broken.
constexpr std::uint32_t kMaxModuleIds = 65536;

// The first call, without a buffer, asks for the count; the second fills the buffer. Its answer is
// capped: with 5 announced and 7 reported, 5 ids are kept; with 3 reported, the two unfilled zeros
// are cut off.
std::vector<std::uint32_t> ReadModuleIds(ListComponentIdsFn list) {
  std::uint32_t count = list(nullptr, 0);
  if (count == 0 || count > kMaxModuleIds) return {};
  std::vector<std::uint32_t> ids(count, 0);
  std::uint32_t copied = list(ids.data(), static_cast<int>(count));
  ids.resize(std::min(copied, count));
  return ids;
}

void DebugLine(const std::wstring& text) { plat::OutputDebugStringW(text.c_str()); }

}  // namespace

CComponentFactory::CComponentFactory(CSingletonRegistry& registry) : m_registry(registry) {
  plat::InitializeCriticalSection(&m_logLock);
  m_traceInfo.lock = &m_logLock;
}

CComponentFactory::~CComponentFactory() {
  std::lock_guard lock(m_mutex);
  // Retiring the current file puts it in the same list as the earlier ones, so one loop closes
  // them all. Registered channels were given m_traceInfo, which points at m_logLock, so none may
  // use it from here on.
  RetireLogFileLocked();
  for (HANDLE h : m_retiredLogFiles) plat::CloseHandle(h);
  m_retiredLogFiles.clear();
  plat::DeleteCriticalSection(&m_logLock);
}

std::uint32_t CComponentFactory::GetComponentId() { return kComponentFactoryId; }
int CComponentFactory::GetVersion() { return 1; }

void CComponentFactory::Release(int force) {
  if (!force) return;
  // Singletons go first, so the log file stays in place while their Release code runs.
  ReleaseSingletons();
  SetLogFile(nullptr);
}

int CComponentFactory::GetTag() {
  std::lock_guard lock(m_mutex);
  return m_tag;
}

void CComponentFactory::SetTag(int tag) {
  std::lock_guard lock(m_mutex);
  m_tag = tag;
}

void CComponentFactory::Reserved6() {}
void CComponentFactory::Reserved7() {}
void CComponentFactory::Reserved8() {}

IComponent* CComponentFactory::CreateComponent(std::uint32_t componentId, const wchar_t* iniFile) {
  // The factory's own objects bypass Created and so are not counted in m_live; ReleaseComponent
  // leaves them out in the same way.
  if (componentId == kComponentFactoryId) return this;
  if (componentId == kSingletonRegistryId) return &m_registry;
  if (componentId == 0) return nullptr;

  const std::wstring_view name = iniFile ? std::wstring_view(iniFile) : std::wstring_view();
  // Modules are never removed, so the pointers stay valid while no lock is held; a module's
  // creator may call back into the factory. Most ids have one module: it is taken without a
  // copy, and a name already read is checked under the same lock as the route.
  RoutedModule* only = nullptr;
  std::vector<RoutedModule*> candidates;
  bool iniRead = false;
  {
    std::lock_guard lock(m_mutex);
    iniRead = IsIniReadLocked(name);
    if (iniRead && !FindRoutesLocked(componentId, only, candidates)) return nullptr;
  }
  if (!iniRead) {
    LoadIniModules(iniFile);
    std::lock_guard lock(m_mutex);
    if (!FindRoutesLocked(componentId, only, candidates)) return nullptr;
  }
  if (only != nullptr) return Created(only->create(componentId, 0));
  // Modules are asked in the order they were added. A null answer passes the id on, so an id
  // listed by A and then B reaches B only when A declines.
  for (RoutedModule* m : candidates) {
    if (IComponent* component = Created(m->create(componentId, 0))) return component;
  }
  return nullptr;
}

bool CComponentFactory::IsIniReadLocked(std::wstring_view name) const {
  // The last name is empty until one is read, and an empty name may be read too.
  if (m_iniNamesRead.empty()) return false;
  // Names are compared as text, before any path is resolved. Two spellings of one file are both
  // read, and AddModule then finds the modules already routed.
  return name == m_lastIniRead || m_iniNamesRead.find(name) != m_iniNamesRead.end();
}

bool CComponentFactory::FindRoutesLocked(std::uint32_t componentId, RoutedModule*& only,
                                         std::vector<RoutedModule*>& candidates) const {
  const auto routed = m_routes.find(componentId);
  if (routed == m_routes.end()) return false;
  // An entry in m_routes gets its first module as soon as it is made, so the other branch means
  // two or more. That list is copied because AddModule may grow it once the lock is dropped.
  if (routed->second.size() == 1) {
    only = routed->second.front();
  } else {
    candidates = routed->second;
  }
  return true;
}

IComponent* CComponentFactory::Created(IComponent* component) {
  if (component == nullptr) return nullptr;
  std::lock_guard lock(m_mutex);
  m_live.Add(component);
  return component;
}

void CComponentFactory::LoadIniModules(const wchar_t* iniFile) {
  const std::wstring_view name = iniFile ? std::wstring_view(iniFile) : std::wstring_view();
  {
    std::lock_guard lock(m_mutex);
    if (IsIniReadLocked(name)) return;
  }
  const std::wstring key(name);
  std::lock_guard iniLock(m_iniMutex);
  {
    // The name is marked before its modules load, so load-time code that creates a component under
    // the same name does not start reading the file again.
    std::lock_guard lock(m_mutex);
    // Read once per name: a module that failed to load is reported once, not on every creation.
    if (!m_iniNamesRead.insert(key).second) return;
    // Creations mostly name the same file: it is compared first, before the set is searched.
    m_lastIniRead = key;
  }
  std::wstring iniPath = ResolveIniFile(iniFile);
  // A module that fails to load does not stop the rest, and the order in the file becomes the
  // order in which modules are asked.
  for (const std::wstring& module : ReadFactoryModules(iniPath)) AddModule(module.c_str());
}

int CComponentFactory::RegisterTraceContext(const wchar_t* /*name*/, std::uint32_t componentId, void* channel,
                                            std::uint32_t* fileMask, TraceContextInfo** info) {
  if (!channel) return 0;
  std::lock_guard lock(m_mutex);
  TraceMasks masks;
  auto it = m_traceMasks.find(componentId);
  // An id without masks of its own falls back to entry 0, then to zeros. The two are not merged:
  // with default {3, 1} and {8, 0} set for an id, that id gets 8 and 0.
  if (it == m_traceMasks.end()) it = m_traceMasks.find(0);
  if (it != m_traceMasks.end()) masks = it->second;

  // The channel's first 32-bit word is its debug mask; it need not be aligned for us.
  std::memcpy(channel, &masks.debugMask, sizeof masks.debugMask);
  if (fileMask) *fileMask = masks.fileMask;
  if (info) *info = &m_traceInfo;
  ++m_traceRegistrations;
  return 1;
}

int CComponentFactory::AddModule(const wchar_t* path) {
  if (!path || !*path) return 0;
  HMODULE handle = plat::LoadLibraryW(path);
  if (!handle) return 0;  // the loader has written its debug line

  // Reads m_modules, so m_mutex must be held. Comparing handles rather than paths catches one
  // module named in two ways.
  auto alreadyRouted = [this, handle] {
    return std::any_of(m_modules.begin(), m_modules.end(),
                       [handle](const auto& m) { return m->handle == handle; });
  };
  {
    std::lock_guard lock(m_mutex);
    if (alreadyRouted()) {
      plat::FreeLibrary(handle);  // drop the extra load only
      return 1;
    }
  }

  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(handle, "CreateComponent"));
  auto list = reinterpret_cast<ListComponentIdsFn>(plat::GetProcAddress(handle, "ListComponentIds"));
  if (!create || !list) {
    DebugLine(L"[GaxFact] " + std::wstring(path) + L" exports no CreateComponent or ListComponentIds.\n");
    plat::FreeLibrary(handle);
    return 0;
  }

  auto module = std::make_unique<RoutedModule>();
  module->handle = handle;
  module->create = create;
  module->ids = ReadModuleIds(list);
  {
    std::lock_guard lock(m_mutex);
    // The lock was dropped while the module's exports were looked up and its ids read, so another
    // thread may have routed the same module meanwhile.
    if (alreadyRouted()) {
      plat::FreeLibrary(handle);
      return 1;
    }
    for (const std::uint32_t id : module->ids) {
      // Only the last route needs checking, since this module is the newest in any list it has
      // joined: for ids 7, 9, 7 the second 7 finds it at the back.
      std::vector<RoutedModule*>& routes = m_routes[id];
      // A module that lists an id twice is still asked once.
      if (routes.empty() || routes.back() != module.get()) routes.push_back(module.get());
    }
    // Moving the unique_ptr leaves the RoutedModule where it is, so the raw pointers just stored
    // in m_routes stay good.
    m_modules.push_back(std::move(module));
  }
  ScheduleSingletonReleaseAtExit(handle);
  return 1;
}

void CComponentFactory::SetTraceMasks(std::uint32_t componentId, std::uint32_t debugMask, std::uint32_t fileMask) {
  std::lock_guard lock(m_mutex);
  m_traceMasks[componentId] = TraceMasks{debugMask, fileMask};
}

HANDLE CComponentFactory::OpenLogFile(const std::wstring& path) {
  // Append access puts each write at the end, and OPEN_ALWAYS keeps the content of an existing
  // file. Shared writing lets a path be opened again while its retired handle is still open.
  return plat::CreateFileW(path.c_str(), plat::FILE_APPEND_DATA, plat::FILE_SHARE_READ | plat::FILE_SHARE_WRITE,
                           nullptr, plat::OPEN_ALWAYS, plat::FILE_ATTRIBUTE_NORMAL, nullptr);
}

void CComponentFactory::RetireLogFileLocked() {
  if (m_traceInfo.file != INVALID_HANDLE_VALUE) m_retiredLogFiles.push_back(m_traceInfo.file);
  m_traceInfo.file = INVALID_HANDLE_VALUE;
}

int CComponentFactory::SetLogFile(const wchar_t* path) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (path && *path) {
    // Opened before anything changes, so a failure leaves the previous log file in use.
    file = OpenLogFile(path);
    if (file == INVALID_HANDLE_VALUE) return 0;
  }
  std::lock_guard lock(m_mutex);
  RetireLogFileLocked();
  m_traceInfo.file = file;
  m_logPath = (path && *path) ? path : L"";
  m_logGeneration = 0;
  return 1;
}

void CComponentFactory::SetLogSizeLimit(std::uint32_t bytes) {
  std::lock_guard lock(m_mutex);
  m_traceInfo.sizeLimit = bytes;
}

int CComponentFactory::ReleaseSingletons() {
  std::vector<CSingletonRegistry::Entry> singletons = m_registry.TakeSingletons();
  std::vector<IComponent*> released;
  // With (10, A), (20, B), (30, A) registered, A is released first, then B; the entry for 10 is
  // skipped and the answer is 2.
  for (auto it = singletons.rbegin(); it != singletons.rend(); ++it) {
    IComponent* instance = it->second;
    // One instance registered under two ids must not be released twice.
    if (std::find(released.begin(), released.end(), instance) != released.end()) continue;
    released.push_back(instance);
    {
      // Dropped from m_live before Release, which may destroy the object. The lock ends with this
      // block, so Release code can call the factory.
      std::lock_guard lock(m_mutex);
      m_live.Erase(instance);
    }
    instance->Release(1);
  }
  return static_cast<int>(released.size());
}

int CComponentFactory::GetLiveCount() {
  std::lock_guard lock(m_mutex);
  return m_live.TotalCount();
}

void CComponentFactory::Reserved17() {}

int CComponentFactory::ReleaseComponent(IComponent* component) {
  if (!component) return 0;
  if (component == this || component == &m_registry) return 1;
  std::lock_guard lock(m_mutex);
  m_live.Release(component);
  return 0;
}

void CComponentFactory::Reserved19() {}

HANDLE CComponentFactory::RenewLogFile() {
  std::wstring next;
  {
    std::lock_guard lock(m_mutex);
    if (m_logPath.empty()) return INVALID_HANDLE_VALUE;
    // The number is taken under the lock, so two callers get different names: "a.log" is followed
    // by "a.log.1", then "a.log.2". A failed open uses up its number too.
    next = m_logPath + L"." + std::to_wstring(++m_logGeneration);
  }
  HANDLE file = OpenLogFile(next);
  std::lock_guard lock(m_mutex);
  // The old file is retired even when the new one could not be opened; m_logPath stays, so a later
  // call can try the next number.
  RetireLogFileLocked();
  m_traceInfo.file = file;
  return file;
}

int CComponentFactory::GetModuleCount() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_modules.size());
}

int CComponentFactory::GetTraceRegistrationCount() const {
  std::lock_guard lock(m_mutex);
  return m_traceRegistrations;
}

std::wstring CComponentFactory::GetLogFilePath() const {
  std::lock_guard lock(m_mutex);
  if (m_logPath.empty() || m_traceInfo.file == INVALID_HANDLE_VALUE) return {};
  return m_logGeneration == 0 ? m_logPath : m_logPath + L"." + std::to_wstring(m_logGeneration);
}

}  // namespace Orvic::Host
