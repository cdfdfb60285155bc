// Modules: the product names other modules as Windows does ("GaxFact.dll"); the loader maps
// the name to the shared object beside it ("libGaxFact.so") and answers Windows-style
// handles. Handles this layer handed out are remembered, so that a stale or foreign value
// passed back fails cleanly instead of reaching the dynamic loader.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/kernel/HandleTable.h"
#include "platform/kernel/KernelDetail.h"

namespace plat {
namespace {

constexpr std::wstring_view kWindowsModuleSuffix = L".dll";
constexpr std::wstring_view kSharedObjectPrefix = L"lib";
constexpr std::wstring_view kSharedObjectSuffix = L".so";
constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL;
constexpr DWORD kPlatformLayerVersion = 1;

struct LoadRecord {
  unsigned count = 0;
  std::string path;
};

struct SystemModule {
  std::wstring name;  // "USER32.dll"
  detail::SystemSymbolResolver resolver = nullptr;
  HMODULE handle = nullptr;
};

struct ModuleState {
  std::mutex mutex;
  std::map<void*, LoadRecord> loads;  // loads made by LoadLibraryW and not yet freed
  std::set<void*> known;              // every handle this layer answered
  std::vector<SystemModule> system;   // modules the system provides, never loaded from files
};

ModuleState& State() { return detail::Immortal<ModuleState>(); }

std::atomic<std::uint64_t> g_freeCount{0};

// The system module a path names, or null. The folder is ignored and ".dll" may be left out.
const SystemModule* FindSystemModuleLocked(ModuleState& state, std::wstring_view path) {
  std::wstring name(path.substr(detail::FileNameStart(path)));
  if (name.find(L'.') == std::wstring::npos) name.append(kWindowsModuleSuffix);
  for (const SystemModule& module : state.system) {
    if (detail::EqualsIgnoreAsciiCase(module.name, name)) return &module;
  }
  return nullptr;
}

HMODULE SystemModuleHandle(std::wstring_view path) {
  ModuleState& state = State();
  std::lock_guard lock(state.mutex);
  const SystemModule* module = FindSystemModuleLocked(state, path);
  return module != nullptr ? module->handle : nullptr;
}

// The system module behind a handle; false for any other handle.
bool FindSystemModuleByHandle(HMODULE handle, SystemModule* out) {
  ModuleState& state = State();
  std::lock_guard lock(state.mutex);
  for (const SystemModule& module : state.system) {
    if (module.handle == handle) {
      *out = module;
      return true;
    }
  }
  return false;
}

HMODULE Remember(void* handle) {
  if (handle == nullptr) return nullptr;
  ModuleState& state = State();
  std::lock_guard lock(state.mutex);
  state.known.insert(handle);
  return static_cast<HMODULE>(handle);
}

bool IsKnown(HMODULE module) {
  ModuleState& state = State();
  std::lock_guard lock(state.mutex);
  return state.known.count(module) != 0;
}

HMODULE MainProgram() {
  static void* const program = ::dlopen(nullptr, RTLD_NOW);
  return Remember(program);
}

// The handle of a module that is already loaded, without adding a load of our own.
HMODULE HandleOfLoaded(const char* path) {
  void* handle = ::dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  ::dlclose(handle);  // the module stays: someone else's load holds it
  return Remember(handle);
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool SameFileName(std::string_view a, std::string_view b) {
  return detail::EqualsIgnoreAsciiCase(Utf8ToWide(a), Utf8ToWide(b));
}

struct LoadedSearch {
  std::string fileName;
  std::string mainProgramPath;
  bool isMainProgram = false;
  std::string found;
};

int MatchLoaded(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<LoadedSearch*>(data);
  const bool isMain = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
  const std::string_view path = isMain ? std::string_view(search->mainProgramPath) : info->dlpi_name;
  if (path.empty() || !SameFileName(FileNameOf(path), search->fileName)) return 0;
  search->isMainProgram = isMain;
  search->found = path;
  return 1;
}

link_map* LinkMapOf(void* handle) {
  link_map* map = nullptr;
  return ::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

link_map* LinkMapAt(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  return ::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0 ? map : nullptr;
}

void ReportLoadFailure(const std::string& path, const char* reason) {
  const std::wstring line = L"LoadLibraryW failed: " + Utf8ToWide(path) + L": " +
                            Utf8ToWide(reason != nullptr ? reason : "unknown reason") + L"\n";
  OutputDebugStringW(line.c_str());
  SetLastError(ERROR_MOD_NOT_FOUND);
}

// The dynamic loader keeps the path it was given; an absolute one lets GetModuleFileNameW
// answer a full path after the working directory has changed.
std::string AbsoluteLoadPath(const std::string& mapped) {
  if (mapped.empty() || mapped.front() == '/' || mapped.find('/') == std::string::npos) return mapped;
  char cwd[PATH_MAX];
  return ::getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) + "/" + mapped : mapped;
}

}  // namespace

namespace detail {

void RegisterSystemModule(std::wstring_view name, SystemSymbolResolver resolver) {
  ModuleState& state = State();
  std::lock_guard lock(state.mutex);
  for (SystemModule& module : state.system) {
    if (EqualsIgnoreAsciiCase(module.name, name)) {
      module.resolver = resolver;
      return;
    }
  }
  // Handle values of the handle tables are never 4-byte aligned, so they cannot collide with
  // a handle of the dynamic loader.
  state.system.push_back(SystemModule{std::wstring(name), resolver, static_cast<HMODULE>(NewHandleValue())});
}

}  // namespace detail

std::string MapModulePath(std::wstring_view path) {
  const std::size_t nameStart = detail::FileNameStart(path);
  const std::wstring_view name = path.substr(nameStart);
  if (name.size() < kWindowsModuleSuffix.size() ||
      !detail::EqualsIgnoreAsciiCase(name.substr(name.size() - kWindowsModuleSuffix.size()), kWindowsModuleSuffix)) {
    return ToNativePath(path);
  }
  std::wstring mapped = nameStart > 0 ? std::wstring(path.substr(0, nameStart)) : GetHostExecutableFolder() + L"/";
  mapped.append(kSharedObjectPrefix);
  mapped.append(name.substr(0, name.size() - kWindowsModuleSuffix.size()));
  mapped.append(kSharedObjectSuffix);
  return ToNativePath(mapped);
}

HMODULE LoadLibraryW(const wchar_t* path) {
  if (path == nullptr) {
    detail::FailWith(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (HMODULE system = SystemModuleHandle(path)) return system;
  const std::string mapped = AbsoluteLoadPath(MapModulePath(path));
  if (mapped.empty() || detail::HasDriveLetter(path)) {
    ReportLoadFailure(mapped, "no such module on this system");
    return nullptr;
  }
  ::dlerror();
  void* handle = ::dlopen(mapped.c_str(), kLoadFlags);  // runs the module's constructors: no lock held
  if (handle == nullptr) {
    ReportLoadFailure(mapped, ::dlerror());
    return nullptr;
  }
  ModuleState& state = State();
  std::lock_guard lock(state.mutex);
  LoadRecord& record = state.loads[handle];
  ++record.count;
  record.path = mapped;
  state.known.insert(handle);
  return static_cast<HMODULE>(handle);
}

HMODULE GetModuleHandleW(const wchar_t* name) {
  if (name == nullptr) return MainProgram();
  if (HMODULE system = SystemModuleHandle(name)) return system;
  LoadedSearch search;
  search.fileName = std::string(FileNameOf(MapModulePath(name)));
  search.mainProgramPath = ToNativePath(detail::GetHostExecutablePath());
  if (!search.fileName.empty()) ::dl_iterate_phdr(&MatchLoaded, &search);
  // dlopen takes the loader's lock, so it runs only after the walk above has ended.
  HMODULE module = nullptr;
  if (search.isMainProgram) {
    module = MainProgram();
  } else if (!search.found.empty()) {
    module = HandleOfLoaded(search.found.c_str());
  }
  if (module == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

HMODULE GetModuleHandleFromAddress(const void* address) {
  link_map* map = address != nullptr ? LinkMapAt(address) : nullptr;
  HMODULE module = nullptr;
  if (map != nullptr)
    module = (map->l_name == nullptr || map->l_name[0] == '\0') ? MainProgram() : HandleOfLoaded(map->l_name);
  if (module == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (name == nullptr) {
    detail::FailWith(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  SystemModule system;
  if (module != nullptr && FindSystemModuleByHandle(module, &system)) {
    void* symbol = system.resolver != nullptr ? system.resolver(name) : nullptr;
    if (symbol == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
    return symbol;
  }
  if (module == nullptr || !IsKnown(module)) {
    detail::FailWith(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ::dlerror();
  void* symbol = ::dlsym(module, name);
  // dlsym also searches the module's dependencies; Windows answers only the module's own
  // exports, and a caller that looks up "CreateComponent" must not get a neighbour's.
  link_map* own = LinkMapOf(module);
  if (symbol != nullptr && own != nullptr && LinkMapAt(symbol) != own) symbol = nullptr;
  if (symbol == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
  return symbol;
}

BOOL FreeLibrary(HMODULE module) {
  SystemModule system;
  if (module != nullptr && FindSystemModuleByHandle(module, &system)) return TRUE;  // the system's modules stay
  ModuleState& state = State();
  std::string unloadedPath;
  {
    std::lock_guard lock(state.mutex);
    const auto found = state.loads.find(module);
    if (module == nullptr || found == state.loads.end()) return detail::FailWith(ERROR_INVALID_HANDLE);
    if (--found->second.count == 0) {
      unloadedPath = found->second.path;
      state.loads.erase(found);
    }
  }
  ::dlclose(module);  // runs the module's terminators: no lock held
  g_freeCount.fetch_add(1, std::memory_order_acq_rel);
  if (!unloadedPath.empty()) {
    void* still = ::dlopen(unloadedPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (still != nullptr) {
      ::dlclose(still);
    } else {
      std::lock_guard lock(state.mutex);
      state.known.erase(module);
    }
  }
  return TRUE;
}

std::uint64_t ModuleFreeCount() { return g_freeCount.load(std::memory_order_acquire); }

DWORD GetModuleFileNameW(HMODULE module, wchar_t* out, DWORD size) {
  if (out == nullptr || size == 0) return detail::FailWith(ERROR_INSUFFICIENT_BUFFER);
  std::wstring path;
  SystemModule system;
  if (module != nullptr && FindSystemModuleByHandle(module, &system)) {
    path = system.name;
  } else if (module != nullptr && module != MainProgram()) {
    link_map* map = IsKnown(module) ? LinkMapOf(module) : nullptr;
    if (map == nullptr) return detail::FailWith(ERROR_MOD_NOT_FOUND);
    if (map->l_name != nullptr && map->l_name[0] != '\0') path = Utf8ToWide(map->l_name);
  }
  if (path.empty()) path = detail::GetHostExecutablePath();
  if (path.empty()) return detail::FailWith(ERROR_MOD_NOT_FOUND);
  const DWORD copied = detail::CopyToBuffer(path, out, size);
  SetLastError(copied < path.size() ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS);
  return copied;
}

}  // namespace plat

extern "C" DWORD PlatformLayerVersion() { return plat::kPlatformLayerVersion; }
