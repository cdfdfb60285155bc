#include "runtime/services/SharedLoadScope.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/Kernel.h"

namespace Orvic {

namespace {

struct BatchState {
  // The thread of the open batch and how deep it is nested; other threads only read them.
  std::atomic<DWORD> owner{0};
  std::atomic<int> depth{0};
  std::atomic<std::uint32_t> batch{0};
  std::uint32_t lastBatch = 0;
  std::mutex keepersLock;
  std::vector<ISharedLoadKeeper*> keepers;
};

BatchState& State() {
  static BatchState state;
  return state;
}

bool IsFiled(BatchState& state, ISharedLoadKeeper* keeper) {
  std::lock_guard<std::mutex> lock(state.keepersLock);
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
  std::vector<ISharedLoadKeeper*> keepers;
  {
    std::lock_guard<std::mutex> lock(state.keepersLock);
    keepers = state.keepers;
  }
  // A keeper may file or take out keepers while it lets go: each one still filed is told once.
  for (ISharedLoadKeeper* keeper : keepers) {
    if (IsFiled(state, keeper)) keeper->OnSharedLoadsEnd();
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
  std::lock_guard<std::mutex> lock(state.keepersLock);
  if (std::find(state.keepers.begin(), state.keepers.end(), keeper) == state.keepers.end()) state.keepers.push_back(keeper);
}

void RemoveSharedLoadKeeper(ISharedLoadKeeper* keeper) {
  BatchState& state = State();
  std::lock_guard<std::mutex> lock(state.keepersLock);
  state.keepers.erase(std::remove(state.keepers.begin(), state.keepers.end(), keeper), state.keepers.end());
}

}  // namespace Orvic
