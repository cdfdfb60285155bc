#include "runtime/component/ModuleState.h"

#include <atomic>
#include <cstdint>
#include <cwchar>
#include <thread>
#include <type_traits>
#include <wchar.h>

#include "platform/Kernel.h"
#include "platform/WordLock.h"

namespace Orvic {

namespace {

// Every object here is constant-initialised and trivially destructible: none of them is
// registered for destruction at exit, so the unload destructor finds them intact.
std::atomic<HMODULE> g_moduleInstance{nullptr};
std::atomic<HMODULE> g_presetFactoryModule{nullptr};
std::atomic<int> g_alive{0};
std::atomic<int> g_lockReady{0};

// A thread is known by the address of its own copy of this mark: no two live threads share it,
// and taking it costs no call into the platform.
thread_local constinit char t_threadMark = 0;

// The registry lock: recursive for its holder, and refusing a leave by a thread that does not
// hold it. Every component's release takes it, several times per control in a teardown, so it
// is a one-word lock with its holder and depth beside it rather than a platform section, whose
// enter and leave each ask the platform for the thread's id and go through a recursive mutex.
// The word never goes away: "deleting" the lock only clears the ready flag, so a holder that
// outlives a shutdown still leaves it cleanly.
class RegistryLock {
 public:
  void Enter() {
    const char* self = &t_threadMark;
    // Only this thread ever stores its own mark here, so reading it without the lock tells
    // whether this thread holds the lock already.
    if (m_holder.load(std::memory_order_relaxed) == self) {
      ++m_depth;
      return;
    }
    m_word.lock();
    m_holder.store(self, std::memory_order_relaxed);
    m_depth = 1;
  }
  void Leave() {
    if (m_holder.load(std::memory_order_relaxed) != &t_threadMark || m_depth == 0) {
      plat::OutputDebugStringW(L"LeaveRegistryLock: the calling thread does not hold the lock\n");
      return;
    }
    if (--m_depth != 0) return;
    m_holder.store(nullptr, std::memory_order_relaxed);
    m_word.unlock();
  }

 private:
  plat::WordLock m_word;
  std::atomic<const char*> m_holder{nullptr};
  unsigned m_depth = 0;  // changed only by the holder
};
static_assert(std::is_trivially_destructible_v<RegistryLock>, "the registry lock must survive the module's static destructors");
constinit RegistryLock g_registryLock;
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
  g_alive.store(1, std::memory_order_release);
  g_lockReady.store(1, std::memory_order_release);
}

void DeleteRegistryLock() {
  LockCreationGuard creation;
  if (g_lockReady.load(std::memory_order_relaxed) == 0) return;
  g_lockReady.store(0, std::memory_order_release);
}

int IsRegistryLockReady() { return g_lockReady.load(std::memory_order_acquire); }

void EnterRegistryLock() {
  EnsureRegistryLock();
  g_registryLock.Enter();
}

void LeaveRegistryLock() { g_registryLock.Leave(); }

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
