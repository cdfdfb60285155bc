// Critical sections: recursive locks. The lock remembers its owning thread so that a Leave
// by a thread that does not hold it is refused instead of corrupting the lock.
#include <atomic>
#include <mutex>

#include "platform/Kernel.h"

namespace plat {
namespace {

struct OwnedRecursiveMutex : std::recursive_mutex {
  std::atomic<DWORD> owner{0};
  unsigned depth = 0;  // changed only by the owner
};

OwnedRecursiveMutex* Lock(CRITICAL_SECTION* section) {
  // Every impl is made by InitializeCriticalSection below, so the downcast is exact.
  return section != nullptr ? static_cast<OwnedRecursiveMutex*>(section->impl) : nullptr;
}

void TakeOwnership(OwnedRecursiveMutex& lock) {
  lock.owner.store(GetCurrentThreadId(), std::memory_order_relaxed);
  ++lock.depth;
}

}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION* section) {
  if (section == nullptr || section->impl != nullptr) return;
  section->impl = new OwnedRecursiveMutex;
}

void DeleteCriticalSection(CRITICAL_SECTION* section) {
  OwnedRecursiveMutex* lock = Lock(section);
  if (lock == nullptr) return;
  delete lock;
  section->impl = nullptr;
}

void EnterCriticalSection(CRITICAL_SECTION* section) {
  OwnedRecursiveMutex* lock = Lock(section);
  if (lock == nullptr) return;
  lock->lock();
  TakeOwnership(*lock);
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
  OwnedRecursiveMutex* lock = Lock(section);
  if (lock == nullptr) return;
  if (lock->owner.load(std::memory_order_relaxed) != GetCurrentThreadId() || lock->depth == 0) {
    OutputDebugStringW(L"LeaveCriticalSection: the calling thread does not hold the section\n");
    return;
  }
  if (--lock->depth == 0) lock->owner.store(0, std::memory_order_relaxed);
  lock->unlock();
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) {
  OwnedRecursiveMutex* lock = Lock(section);
  if (lock == nullptr || !lock->try_lock()) return FALSE;
  TakeOwnership(*lock);
  return TRUE;
}

}  // namespace plat
