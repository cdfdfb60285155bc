#include "runtime/services/SharedLoadScope.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <vector>

#include "platform/Kernel.h"
#include "platform/WordLock.h"

namespace Orvic {

namespace {

struct BatchState {
  // The thread of the open batch and how deep it is nested; other threads only read them.
  std::atomic<DWORD> owner{0};
  std::atomic<int> depth{0};
  std::atomic<std::uint32_t> batch{0};
  std::uint32_t lastBatch = 0;
  // Every message a window handles closes a batch: the keepers' list is passed through under a
  // lock of one word, and a count of its changes tells a closing batch whether the keepers it
  // copied are still the filed ones without looking each one up again.
  plat::WordLock keepersLock;
  std::atomic<std::uint32_t> keepersChanged{0};
  std::vector<ISharedLoadKeeper*> keepers;
};

// Never destroyed: singletons the factory releases while the process exits still take their
// keepers out of it after the module's static objects are gone.
BatchState& State() {
  static auto* state = new BatchState;
  return *state;
}

bool IsFiled(BatchState& state, ISharedLoadKeeper* keeper) {
  std::lock_guard<plat::WordLock> lock(state.keepersLock);
  return std::find(state.keepers.begin(), state.keepers.end(), keeper) != state.keepers.end();
}

}  // namespace

SharedLoadScope::SharedLoadScope() {
  BatchState& state = State();
  const DWORD thread = plat::GetCurrentThreadId();
  if (state.depth.load() != 0 && state.owner.load() != thread) return;
  state.owner.store(thread);
  if (state.depth.fetch_add(1) == 0) {
    if (++state.lastBatch == 0) ++state.lastBatch;
    state.batch.store(state.lastBatch);
  }
  m_opened = true;
}

SharedLoadScope::~SharedLoadScope() {
  if (!m_opened) return;
  BatchState& state = State();
  if (state.depth.fetch_sub(1) != 1) return;
  state.batch.store(0);
  // A keeper may file or take out keepers while it lets go: each one still filed is told once.
  // Few keepers are ever filed: they are copied without asking for memory.
  constexpr std::size_t kFewKeepers = 8;
  std::array<ISharedLoadKeeper*, kFewKeepers> few{};
  std::vector<ISharedLoadKeeper*> many;
  std::size_t count = 0;
  std::uint32_t copied = 0;
  {
    std::lock_guard<plat::WordLock> lock(state.keepersLock);
    copied = state.keepersChanged.load(std::memory_order_relaxed);
    count = state.keepers.size();
    if (count <= kFewKeepers) {
      std::copy(state.keepers.begin(), state.keepers.end(), few.begin());
    } else {
      try {
        many = state.keepers;
      } catch (const std::bad_alloc&) {
        // No memory to copy them: the keepers let go at the end of the next batch instead.
        count = 0;
      }
    }
  }
  ISharedLoadKeeper* const* keepers = count <= kFewKeepers ? few.data() : many.data();
  for (std::size_t i = 0; i < count; ++i) {
    const bool unchanged = state.keepersChanged.load(std::memory_order_acquire) == copied;
    if (unchanged || IsFiled(state, keepers[i])) keepers[i]->OnSharedLoadsEnd();
  }
}

bool IsSharedLoadScopeOpen() {
  BatchState& state = State();
  return state.depth.load() != 0 && state.owner.load() == plat::GetCurrentThreadId();
}

std::uint32_t CurrentSharedLoadBatch() { return IsSharedLoadScopeOpen() ? State().batch.load() : 0; }

void AddSharedLoadKeeper(ISharedLoadKeeper* keeper) {
  if (keeper == nullptr) return;
  BatchState& state = State();
  std::lock_guard<plat::WordLock> lock(state.keepersLock);
  if (std::find(state.keepers.begin(), state.keepers.end(), keeper) != state.keepers.end()) return;
  state.keepers.push_back(keeper);
  state.keepersChanged.fetch_add(1, std::memory_order_release);
}

void RemoveSharedLoadKeeper(ISharedLoadKeeper* keeper) {
  BatchState& state = State();
  std::lock_guard<plat::WordLock> lock(state.keepersLock);
  const auto gone = std::remove(state.keepers.begin(), state.keepers.end(), keeper);
  if (gone == state.keepers.end()) return;
  state.keepers.erase(gone, state.keepers.end());
  state.keepersChanged.fetch_add(1, std::memory_order_release);
}

}  // namespace Orvic
