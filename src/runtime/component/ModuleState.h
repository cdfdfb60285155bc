// The module's few shared words: its own handle, the registry lock with its ready flag, the
// alive flag, the preset factory-module handle and the configured ini-file name. They live in
// storage that no static destructor touches, so the unload work can still read them whatever
// order the loader tears the module's objects down in.
#pragma once

#include <cstdint>

#include "orvic/WinTypes.h"

namespace Orvic {

// Characters of the configured ini-file name, terminator included.
constexpr int kConfigFileNameChars = MAX_PATH;

// The handle of this module, stored when the module is attached; null before.
HMODULE GetModuleInstance();
// Stores the handle of this module.
void SetModuleInstance(HMODULE module);

// Creates the registry lock when it does not exist yet; creating it sets the lock-ready and
// alive flags to 1.
void EnsureRegistryLock();
// Deletes the registry lock and clears the lock-ready flag; nothing when there is no lock.
void DeleteRegistryLock();
// 1 while the registry lock exists, else 0.
int IsRegistryLockReady();
// Enters the registry lock (recursive for the holding thread), creating it first when needed.
void EnterRegistryLock();
// Leaves the registry lock entered by EnterRegistryLock.
void LeaveRegistryLock();

// Holds the registry lock for one scope.
class RegistryLockGuard {
 public:
  RegistryLockGuard() { EnterRegistryLock(); }
  ~RegistryLockGuard() { LeaveRegistryLock(); }
  RegistryLockGuard(const RegistryLockGuard&) = delete;
  RegistryLockGuard& operator=(const RegistryLockGuard&) = delete;
};

// The alive flag; while it is 0 every component Release does nothing.
int GetModuleAlive();
// Stores the alive flag; answers the value stored.
int SetModuleAliveFlag(int alive);

// The factory-module handle preset by the host, or null.
HMODULE GetPresetFactoryModule();
// Stores the preset factory-module handle; answers it.
HMODULE SetPresetFactoryModule(HMODULE module);

// Stores the configured ini-file name under the registry lock: a null name or one of 260
// characters or more empties it. Always answers 0.
int StoreConfigFileName(const wchar_t* name);
// Copies the configured ini-file name into out (cut to count - 1 characters and terminated);
// nothing when out is null or count is 0 or less.
void CopyConfigFileName(wchar_t* out, int count);
// Changes each time the configured ini-file name is stored.
std::uint32_t GetConfigFileNameVersion();

}  // namespace Orvic
