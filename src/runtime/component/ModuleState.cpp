#include "runtime/component/ModuleState.h"

#include <atomic>
#include <cstdint>
#include <cwchar>
#include <wchar.h>
#include <thread>

#include "platform/Kernel.h"

namespace Orvic {

namespace {

// Every object here is constant-initialised and trivially destructible: none of them is
// registered for destruction at exit, so the unload destructor finds them intact.
std::atomic<HMODULE> g_moduleInstance{nullptr};
std::atomic<HMODULE> g_presetFactoryModule{nullptr};
std::atomic<int> g_alive{0};
std::atomic<int> g_lockReady{0};
plat::CRITICAL_SECTION g_registryLock;
// Serialises creating and deleting the registry lock; held only for those few steps.
std::atomic_flag g_lockCreation = ATOMIC_FLAG_INIT;
wchar_t g_configFileName[kConfigFileNameChars] = {};
// Moves on after every store of the name, under the lock: a thread's copy of an older version
// is read again. Every component creation reads the name, so a thread keeps its own copy
// instead of taking the lock each time.
std::atomic<std::uint32_t> g_configFileNameVersion{1};

class LockCreationGuard {
 public:
  LockCreationGuard() {
    while (g_lockCreation.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~LockCreationGuard() { g_lockCreation.clear(std::memory_order_release); }
  LockCreationGuard(const LockCreationGuard&) = delete;
  LockCreationGuard& operator=(const LockCreationGuard&) = delete;
};

void CopyCut(wchar_t* out, int count, const wchar_t* text) {
  std::size_t length = ::wcsnlen(text, static_cast<std::size_t>(count - 1));
  std::wmemcpy(out, text, length);
  out[length] = L'\0';
}

}  // namespace

HMODULE GetModuleInstance() { return g_moduleInstance.load(std::memory_order_acquire); }

void SetModuleInstance(HMODULE module) { g_moduleInstance.store(module, std::memory_order_release); }

void EnsureRegistryLock() {
  if (g_lockReady.load(std::memory_order_acquire) != 0) return;
  LockCreationGuard creation;
  if (g_lockReady.load(std::memory_order_relaxed) != 0) return;
  plat::InitializeCriticalSection(&g_registryLock);
  g_alive.store(1, std::memory_order_release);
  g_lockReady.store(1, std::memory_order_release);
}

void DeleteRegistryLock() {
  LockCreationGuard creation;
  if (g_lockReady.load(std::memory_order_relaxed) == 0) return;
  g_lockReady.store(0, std::memory_order_release);
  plat::DeleteCriticalSection(&g_registryLock);
}

int IsRegistryLockReady() { return g_lockReady.load(std::memory_order_acquire); }

void EnterRegistryLock() {
  EnsureRegistryLock();
  plat::EnterCriticalSection(&g_registryLock);
}

void LeaveRegistryLock() { plat::LeaveCriticalSection(&g_registryLock); }

int GetModuleAlive() { return g_alive.load(std::memory_order_acquire); }

int SetModuleAliveFlag(int alive) {
  g_alive.store(alive, std::memory_order_release);
  return alive;
}

HMODULE GetPresetFactoryModule() { return g_presetFactoryModule.load(std::memory_order_acquire); }

HMODULE SetPresetFactoryModule(HMODULE module) {
  g_presetFactoryModule.store(module, std::memory_order_release);
  return module;
}

int StoreConfigFileName(const wchar_t* name) {
  RegistryLockGuard lock;
  // wcsnlen keeps an unterminated or huge argument from being read past the limit.
  if (name == nullptr || ::wcsnlen(name, kConfigFileNameChars) >= static_cast<std::size_t>(kConfigFileNameChars)) {
    g_configFileName[0] = L'\0';
  } else {
    CopyCut(g_configFileName, kConfigFileNameChars, name);
  }
  g_configFileNameVersion.fetch_add(1, std::memory_order_release);
  return 0;
}

std::uint32_t GetConfigFileNameVersion() { return g_configFileNameVersion.load(std::memory_order_acquire); }

void CopyConfigFileName(wchar_t* out, int count) {
  if (out == nullptr || count <= 0) return;
  // Reading the name must not bring back a lock that the shutdown deleted.
  if (IsRegistryLockReady() == 0) {
    CopyCut(out, count, g_configFileName);
    return;
  }
  struct KeptName {
    std::uint32_t version = 0;
    wchar_t text[kConfigFileNameChars] = {};
  };
  thread_local KeptName kept;
  const std::uint32_t version = g_configFileNameVersion.load(std::memory_order_acquire);
  if (kept.version != version) {
    // A store that lands after the version was read is copied here and found again next time.
    RegistryLockGuard lock;
    CopyCut(kept.text, kConfigFileNameChars, g_configFileName);
    kept.version = version;
  }
  CopyCut(out, count, kept.text);
}

}  // namespace Orvic
