// A reference to a service component kept for the batch of work open on this thread: the
// controls of a restore or a clear ask the same service once each, and a reference taken
// through the factory costs more than what most of them ask of it.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/component/FactoryClient.h"
#include "runtime/services/SharedLoadScope.h"

namespace Orvic {

// State kept for the batch of work open on this thread: made (value-initialised) the first time
// the batch asks for it, dropped when the batch closes. Outside a batch there is none.
template <class State>
class TBatchState final : public ISharedLoadKeeper {
 public:
  // The open batch's state, or null outside a batch.
  static State* Get() {
    const std::uint32_t batch = CurrentSharedLoadBatch();
    if (batch == 0) return nullptr;
    // One batch is open at a time in the process, on its owner's thread. Never destroyed: a
    // batch may close while the process exits.
    static auto* kept = new TBatchState;
    if (kept->m_batch != batch) {
      kept->m_state.reset();
      kept->m_state.emplace();
      kept->m_batch = batch;
      AddSharedLoadKeeper(kept);
    }
    return &*kept->m_state;
  }

  void OnSharedLoadsEnd() override {
    // Filed again by the next batch that asks: a batch that never asks closes without it.
    RemoveSharedLoadKeeper(this);
    m_batch = 0;
    m_state.reset();
  }

 private:
  std::uint32_t m_batch = 0;
  std::optional<State> m_state;
};

// T's component for the batch open on this thread (taken the first time the batch asks, given
// back when it closes, null when it cannot be had), or nullptr with *inBatch false outside a
// batch: the caller then takes a reference of its own for the call.
template <class T>
T* BatchComponent(bool* inBatch) {
  TOrvicPtr<T>* ref = TBatchState<TOrvicPtr<T>>::Get();
  *inBatch = ref != nullptr;
  return ref != nullptr ? ref->Get() : nullptr;
}

// Calls use with T's component (null when it cannot be had): the batch's reference inside a
// batch of work, else a reference taken for the call.
template <class T, class Use>
void WithBatchComponent(Use&& use) {
  bool inBatch = false;
  if (T* component = BatchComponent<T>(&inBatch); inBatch) {
    use(component);
    return;
  }
  TOrvicPtr<T> ref;
  use(ref.Get());
}

}  // namespace Orvic
