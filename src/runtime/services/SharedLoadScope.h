// A batch of work on many controls, such as one layout restore or emptying the library, inside
// which a loader may hand everyone who asks for the same resource the one object it loaded
// first, and a reference to one of the module's own singletons needs the factory only once,
// instead of once per control. Batches nest; what was kept for a batch goes when the outermost
// one closes. A batch belongs to the thread that opened it: other threads work as if none were
// open.
#pragma once

#include <cstdint>

namespace Orvic {

// What a loader keeps for the open batch; told once when the batch closes.
struct ISharedLoadKeeper {
  virtual void OnSharedLoadsEnd() = 0;

 protected:
  ~ISharedLoadKeeper() = default;
};

// Opens a batch for its lifetime (or joins the one open on this thread).
class SharedLoadScope {
 public:
  SharedLoadScope();
  ~SharedLoadScope();
  SharedLoadScope(const SharedLoadScope&) = delete;
  SharedLoadScope& operator=(const SharedLoadScope&) = delete;

 private:
  bool m_opened = false;
};

// True on the thread that holds an open batch.
bool IsSharedLoadScopeOpen();
// A number for the batch open on this thread, different for every batch; 0 when none is open.
std::uint32_t CurrentSharedLoadBatch();
// A keeper is told when the open batch closes; filing one twice files it once. Keepers are
// filed by the objects that keep loads and taken out before they go.
void AddSharedLoadKeeper(ISharedLoadKeeper* keeper);
void RemoveSharedLoadKeeper(ISharedLoadKeeper* keeper);

}  // namespace Orvic
