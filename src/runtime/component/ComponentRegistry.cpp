// Sections: state; creator table; registry operations.
#include "runtime/component/ComponentRegistry.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>
#include <new>
#include <type_traits>

#include "platform/Kernel.h"
#include "platform/PageWindowHash.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/component/ModuleState.h"


namespace Orvic {

namespace {

using LiveRecord = ComponentRegistry::LiveComponentRecord;

// The live components by pointer. Every component made and released passes through here, so
// a lookup is a probe or two into one flat array instead of a walk down a tree of scattered
// nodes: open addressing with linear probing over a power-of-two table kept at most half full;
// an erase moves the rest of its run back, so no slot is ever marked deleted. The order by
// pointer that the leak report and the release of everything use is made when they ask.
//
// A component's home: platform/PageWindowHash.h (a window of slots per 4 KB page, so the
// records of components made and released one after another share a cache line of the table).
class LiveTable {
 public:
  std::size_t size() const { return m_count.load(std::memory_order_relaxed); }
  bool empty() const { return size() == 0; }

  LiveRecord* Find(IComponent* component) {
    if (m_slots.empty() || component == nullptr) return nullptr;
    LiveRecord* const slots = m_slots.data();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = Home(component, m_shift, mask);; slot = (slot + 1) & mask) {
      if (slots[slot].component == component) return &slots[slot];
      if (slots[slot].component == nullptr) return nullptr;
    }
  }

  // Records the component, or replaces its record; throws std::bad_alloc when the table
  // cannot grow (it is then unchanged).
  void InsertOrAssign(const LiveRecord& record) {
    // One walk finds the record or the free slot that ends its run; only a table that must
    // grow first is walked again.
    if (!m_slots.empty()) {
      LiveRecord* const slots = m_slots.data();
      const std::size_t mask = m_slots.size() - 1;
      std::size_t slot = Home(record.component, m_shift, mask);
      while (slots[slot].component != nullptr && slots[slot].component != record.component) slot = (slot + 1) & mask;
      if (slots[slot].component != nullptr) {
        slots[slot] = record;
        return;
      }
      if ((size() + 1) * 2 <= m_slots.size()) {
        slots[slot] = record;
        m_count.store(size() + 1, std::memory_order_relaxed);
        return;
      }
    }
    Grow();
    Place(record);
    m_count.store(size() + 1, std::memory_order_relaxed);
  }

  bool Erase(IComponent* component) {
    LiveRecord* found = Find(component);
    if (found == nullptr) return false;
    LiveRecord* const slots = m_slots.data();
    const std::size_t mask = m_slots.size() - 1;
    const int shift = m_shift;
    std::size_t hole = static_cast<std::size_t>(found - slots);
    // Each later record of the run whose home does not lie in (hole, slot] moves into the
    // hole, so every record stays reachable from its home.
    for (std::size_t slot = (hole + 1) & mask; slots[slot].component != nullptr; slot = (slot + 1) & mask) {
      const std::size_t home = Home(slots[slot].component, shift, mask);
      if (((slot - home) & mask) < ((slot - hole) & mask)) continue;
      slots[hole] = slots[slot];
      hole = slot;
    }
    slots[hole] = LiveRecord{};
    // An idle module keeps no memory: the table goes with its last record.
    m_count.store(size() - 1, std::memory_order_relaxed);
    if (empty()) Clear();
    return true;
  }

  // The records, lowest pointer first.
  std::vector<LiveRecord> Sorted() const {
    std::vector<LiveRecord> records;
    records.reserve(size());
    for (const LiveRecord& record : m_slots) {
      if (record.component != nullptr) records.push_back(record);
    }
    std::sort(records.begin(), records.end(), [](const LiveRecord& a, const LiveRecord& b) {
      return std::less<IComponent*>()(a.component, b.component);
    });
    return records;
  }

  // Forgets every record and gives the table's memory back.
  void Clear() {
    Slots().swap(m_slots);
    m_count.store(0, std::memory_order_relaxed);
  }

 private:
  using Slots = std::vector<LiveRecord, Orvic::ModuleStdAllocator<LiveRecord>>;
  static constexpr std::size_t kFirstSize = 256;

  static std::size_t Home(IComponent* component, int shift, std::size_t mask) {
    return plat::PageWindowHome(component, shift, mask);
  }

  void Place(const LiveRecord& record) {
    LiveRecord* const slots = m_slots.data();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = Home(record.component, m_shift, mask);
    while (slots[slot].component != nullptr) slot = (slot + 1) & mask;
    slots[slot] = record;
  }

  void Grow() {
    Slots larger(m_slots.empty() ? kFirstSize : m_slots.size() * 2);
    larger.swap(m_slots);
    m_shift = plat::PageWindowShift(m_slots.size());
    for (const LiveRecord& record : larger) {
      if (record.component != nullptr) Place(record);
    }
  }

  Slots m_slots;
  // 64 less the number of index bits: the multiply's top bits pick the window.
  int m_shift = 64;
  // Written only under the registry lock; read without it where an answer that is at once
  // out of date is only a hint, checked again under the lock.
  std::atomic<std::size_t> m_count{0};
};

// Constant-initialised: ready before any load-time code runs, and never destroyed at exit.
constinit ComponentRegistry::CreatorTable g_creators;

// The live table sits in storage without a registered destructor, so the leak report at
// unload reads it whatever order the loader runs the module's static destructors in;
// FreeLiveMap frees its memory as the very last step.
LiveTable& Live() {
  alignas(LiveTable) static unsigned char storage[sizeof(LiveTable)];
  static LiveTable* live = new (storage) LiveTable();
  return *live;
}

// Components whose record is gone but whose destruction has not finished yet (a parent's
// destructor releases its parts in between). The module is idle only when this is 0 too, so
// the idle notice and an unload still come after the last destruction, as when the record went
// last. Raised under the registry lock, lowered without it.
std::atomic<int> g_leaving{0};

unsigned long long PointerValue(const void* pointer) {
  return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The idle notice goes to the shared-instance registry, taken as a TOrvicPtr takes it; the
// reference is kept (tag 1), as the registry lives for the whole process.
void SendIdleNotice() {
  TOrvicPtr<ISingletonRegistry> registry;
  if (!registry) return;
  ISingletonRegistry* target = registry.Detach();
  target->SetTag(1);
  target->OnModuleIdle(Orvic::GetModuleInstance());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Creator table
// ---------------------------------------------------------------------------------------

void ComponentRegistry::CreatorTable::Register(std::uint32_t componentId, Orvic::ComponentCreator creator) {
  if (m_count >= Orvic::kMaxComponentCreators || componentId == 0 || creator == nullptr) return;
  m_entries[m_count] = CreatorEntry{componentId, creator};
  ++m_count;
  // The table holds at most half as many entries as there are slots: a free slot is always found.
  for (std::uint32_t slot = FirstSlot(componentId);; slot = (slot + 1) & (kSlotCount - 1)) {
    const std::uint16_t indexed = m_slots[slot].load(std::memory_order_relaxed);
    if (indexed == 0) {
      // Published after the entry it names, for readers without the lock.
      m_slots[slot].store(static_cast<std::uint16_t>(m_count), std::memory_order_release);
      return;
    }
    // A later entry of an id already indexed is listed but never found first.
    if (m_entries[indexed - 1].componentId == componentId) return;
  }
}

Orvic::ComponentCreator ComponentRegistry::CreatorTable::Find(std::uint32_t componentId) const {
  for (std::uint32_t slot = FirstSlot(componentId);; slot = (slot + 1) & (kSlotCount - 1)) {
    const std::uint16_t indexed = m_slots[slot].load(std::memory_order_acquire);
    if (indexed == 0) return nullptr;
    const CreatorEntry& entry = m_entries[indexed - 1];
    if (entry.componentId == componentId) return entry.creator;
  }
}

std::uint32_t ComponentRegistry::CreatorTable::List(std::uint32_t* ids, int capacity) const {
  if (ids != nullptr && capacity > 0) {
    std::uint32_t copied = std::min(m_count, static_cast<std::uint32_t>(capacity));
    for (std::uint32_t i = 0; i < copied; ++i) ids[i] = m_entries[i].componentId;
  }
  return m_count;
}

// ---------------------------------------------------------------------------------------
// Registry operations
// ---------------------------------------------------------------------------------------

void ComponentRegistry::RegisterComponentCreator(std::uint32_t componentId, Orvic::ComponentCreator creator) {
  Orvic::RegistryLockGuard lock;
  g_creators.Register(componentId, creator);
}

void ComponentRegistry::RegisterCatalogue(std::span<const Orvic::CatalogueRow> rows) {
  for (const Orvic::CatalogueRow& row : rows) RegisterComponentCreator(row.componentId, row.creator);
}

Orvic::ComponentCreator ComponentRegistry::FindComponentCreator(std::uint32_t componentId) {
  // No lock: the table is read-safe while it grows (see CreatorTable), and a creation then takes
  // the lock once, to record what it made.
  return g_creators.Find(componentId);
}

IComponent* ComponentRegistry::CreateComponent(std::uint32_t componentId, std::uint32_t creatorId) {
  Orvic::ComponentCreator creator = FindComponentCreator(componentId);
  if (creator == nullptr) {
    Orvic::DebugPrint(Orvic::kMsgNoCreator);
    Orvic::DebugPrint(Orvic::kMsgCreateIds, static_cast<int>(componentId), creatorId);
    return nullptr;
  }
  // The creator runs outside the lock: it may create further components through the factory.
  IComponent* component = creator();
  if (component == nullptr) {
    Orvic::DebugPrint(Orvic::kMsgCreatorReturnedNull);
    Orvic::DebugPrint(Orvic::kMsgCreateIds, static_cast<int>(componentId), creatorId);
    return nullptr;
  }
  Orvic::RegistryLockGuard lock;
  try {
    Live().InsertOrAssign(LiveComponentRecord{componentId, creatorId, component});
  } catch (const std::bad_alloc&) {
    // The component still works; it only escapes the leak report.
    Orvic::DebugPrint(Orvic::kMsgRecordFailed);
    Orvic::DebugPrint(Orvic::kMsgCreateIds, static_cast<int>(componentId), creatorId);
  }
  return component;
}

std::uint32_t ComponentRegistry::ListComponentIds(std::uint32_t* ids, int capacity) {
  Orvic::RegistryLockGuard lock;
  return g_creators.List(ids, capacity);
}

int ComponentRegistry::CanUnloadNow() {
  int answer = 0;
  if (Orvic::IsRegistryLockReady() == 0) {
    // After ShutdownRegistry the registry is closed: answer from the map without bringing
    // the lock (and with it the alive flag and a second leak report at unload) back.
    answer = Live().empty() && g_leaving.load(std::memory_order_acquire) == 0 ? 1 : 0;
  } else {
    // Other threads insert and erase under the lock, so the size is read under it too.
    Orvic::RegistryLockGuard lock;
    answer = Live().empty() && g_leaving.load(std::memory_order_acquire) == 0 ? 1 : 0;
  }
  // A module that may be unloaded keeps no chunk it does not use.
  if (answer == 1) Orvic::TrimModuleMemory();
  return answer;
}

void ComponentRegistry::ReleaseAllComponents() {
  // The lock stays held while components release; their RemoveComponent re-enters it. Lowest
  // pointer first; a release that took its component away starts again from the lowest, one
  // that left it alive goes on with the next higher pointer alive then.
  Orvic::RegistryLockGuard lock;
  LiveTable& live = Live();
  std::vector<LiveRecord> order = live.Sorted();
  std::size_t next = 0;
  while (next < order.size()) {
    IComponent* component = order[next].component;
    if (live.Find(component) == nullptr || component->GetTag() == 0) {
      ++next;
      continue;
    }
    component->Release(0);
    const bool gone = live.Find(component) == nullptr;
    order = live.Sorted();
    next = 0;
    if (!gone) {
      while (next < order.size() && !std::less<IComponent*>()(component, order[next].component)) ++next;
    }
  }
}

void ComponentRegistry::ShutdownRegistry() {
  if (Orvic::IsRegistryLockReady() == 0) return;
  ReportLeakedComponents();
  Orvic::DeleteRegistryLock();
}

int ComponentRegistry::SetConfigFileName(const wchar_t* name) { return Orvic::StoreConfigFileName(name); }

namespace {

void EraseRecord(LiveTable& live, IComponent* component) {
  if (live.Erase(component)) return;
  Orvic::DebugPrint(Orvic::kMsgRemoveMissing);
  Orvic::DebugPrint(Orvic::kMsgRemovePointer, PointerValue(component));
}

void NoticeIdle() {
  SendIdleNotice();
  // After the notice, so whatever the shared-instance registry let go of is collected too.
  Orvic::TrimModuleMemory();
}

}  // namespace

void ComponentRegistry::RemoveComponent(IComponent* component, int notify) {
  Orvic::RegistryLockGuard lock;
  LiveTable& live = Live();
  EraseRecord(live, component);
  if (live.empty() && notify != 0 && g_leaving.load(std::memory_order_relaxed) == 0) NoticeIdle();
}

void ComponentRegistry::ForgetComponent(IComponent* component) {
  Orvic::RegistryLockGuard lock;
  EraseRecord(Live(), component);
  g_leaving.fetch_add(1, std::memory_order_relaxed);
}

void ComponentRegistry::FinishRelease(int notify) {
  // Only the last component leaving looks, and only when no component seems alive; while others
  // are still on their way out, the last of them does.
  if (g_leaving.fetch_sub(1, std::memory_order_acq_rel) != 1 || notify == 0 || !Live().empty()) return;
  Orvic::RegistryLockGuard lock;
  if (Live().empty() && g_leaving.load(std::memory_order_relaxed) == 0) NoticeIdle();
}

void ComponentRegistry::ReportLeakedComponents() {
  Orvic::RegistryLockGuard lock;
  LiveTable& live = Live();
  if (live.empty()) return;
  Orvic::DebugPrint(Orvic::kMsgLeakRule);
  Orvic::DebugPrint(Orvic::kMsgLeakCount, static_cast<int>(live.size()));
  for (const LiveRecord& record : live.Sorted())
    Orvic::DebugPrint(Orvic::kMsgLeakEntry, record.componentId, record.creatorId, PointerValue(record.component));
  Orvic::DebugPrint(Orvic::kMsgLeakRule);
}

void ComponentRegistry::OnProcessAttach(HMODULE module) {
  Orvic::SetModuleInstance(module);
  Orvic::EnsureRegistryLock();
  // ActiveX control hosting has nothing to start on this platform.
}

void ComponentRegistry::OnProcessDetach() {
  if (Orvic::IsRegistryLockReady() != 0) {
    ReportLeakedComponents();
    Orvic::DeleteRegistryLock();
  }
}

void ComponentRegistry::FreeLiveMap() {
  // Leaves a valid empty table behind, should anything still ask after unload.
  Live().Clear();
}

std::size_t ComponentRegistry::GetLiveCount() {
  Orvic::RegistryLockGuard lock;
  return Live().size();
}

int ComponentRegistry::FindLiveRecord(IComponent* component, LiveComponentRecord* out) {
  if (out == nullptr) return 0;
  Orvic::RegistryLockGuard lock;
  const LiveRecord* found = Live().Find(component);
  if (found == nullptr) return 0;
  *out = *found;
  return 1;
}

}  // namespace Orvic

