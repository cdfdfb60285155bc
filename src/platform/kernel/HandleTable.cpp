// The closers of every handle kind and the one CloseHandle that asks them.
#include "platform/kernel/HandleTable.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/kernel/KernelDetail.h"

namespace plat {
namespace detail {
namespace {

// Lets CloseHandle serve several kinds of handle by offering the value to registered closers until
// one claims it. Registration and closing share this list under its mutex, while handle values
// come from a separate atomic counter.
struct CloserList {
  std::mutex mutex;
  std::vector<HandleCloser> closers;
};

CloserList& Closers() { return Immortal<CloserList>(); }

constexpr std::uintptr_t kHandleStep = 4;
constexpr std::uintptr_t kHandleOffset = 2;
constexpr std::uintptr_t kFirstHandleIndex = 1;

}  // namespace

void RegisterHandleCloser(HandleCloser closer) {
  if (closer == nullptr) return;
  CloserList& list = Closers();
  std::lock_guard lock(list.mutex);
  if (std::find(list.closers.begin(), list.closers.end(), closer) == list.closers.end()) {
    list.closers.push_back(closer);
  }
}

bool CloseRegisteredHandle(HANDLE handle) {
  std::vector<HandleCloser> closers;
  {
    CloserList& list = Closers();
    std::lock_guard lock(list.mutex);
    // The closers run on a copy, outside the lock, so one that registers another closer or closes
    // a further handle does not deadlock.
    closers = list.closers;
  }
  return std::any_of(closers.begin(), closers.end(), [handle](HandleCloser closer) { return closer(handle); });
}

HANDLE NewHandleValue() {
  static std::atomic<std::uintptr_t> next{kFirstHandleIndex};
  const std::uintptr_t index = next.fetch_add(1, std::memory_order_relaxed);
  // Indexes 1, 2 and 3 give 6, 10 and 14, each leaving remainder 2 when divided by 4.
  return reinterpret_cast<HANDLE>(index * kHandleStep + kHandleOffset);
}

}  // namespace detail

BOOL CloseHandle(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !detail::CloseRegisteredHandle(handle)) {
    return detail::FailWith(ERROR_INVALID_HANDLE);
  }
  return TRUE;
}

}  // namespace plat
