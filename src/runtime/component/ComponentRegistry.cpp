// Sections: state; creator table; registry operations.
#include "runtime/component/ComponentRegistry.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <type_traits>

#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/component/ModuleState.h"


namespace Orvic {

namespace {

using LiveMap = std::map<IComponent*, ComponentRegistry::LiveComponentRecord, std::less<IComponent*>,
                         Orvic::ModuleStdAllocator<std::pair<IComponent* const, ComponentRegistry::LiveComponentRecord>>>;

// Constant-initialised: ready before any load-time code runs, and never destroyed at exit.
constinit ComponentRegistry::CreatorTable g_creators;

// The live map sits in storage without a registered destructor, so the leak report at unload
// reads it whatever order the loader runs the module's static destructors in; FreeLiveMap
// frees its nodes as the very last step.
LiveMap& Live() {
  alignas(LiveMap) static unsigned char storage[sizeof(LiveMap)];
  static LiveMap* live = new (storage) LiveMap();
  return *live;
}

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
    if (m_slots[slot] == 0) {
      m_slots[slot] = static_cast<std::uint16_t>(m_count);
      return;
    }
    // A later entry of an id already indexed is listed but never found first.
    if (m_entries[m_slots[slot] - 1].componentId == componentId) return;
  }
}

Orvic::ComponentCreator ComponentRegistry::CreatorTable::Find(std::uint32_t componentId) const {
  for (std::uint32_t slot = FirstSlot(componentId); m_slots[slot] != 0; slot = (slot + 1) & (kSlotCount - 1)) {
    const CreatorEntry& entry = m_entries[m_slots[slot] - 1];
    if (entry.componentId == componentId) return entry.creator;
  }
  return nullptr;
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
  Orvic::RegistryLockGuard lock;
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
    Live().insert_or_assign(component, LiveComponentRecord{componentId, creatorId, component});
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
    answer = Live().empty() ? 1 : 0;
  } else {
    // Other threads insert and erase under the lock, so the size is read under it too.
    Orvic::RegistryLockGuard lock;
    answer = Live().empty() ? 1 : 0;
  }
  // A module that may be unloaded keeps no chunk it does not use.
  if (answer == 1) Orvic::TrimModuleMemory();
  return answer;
}

void ComponentRegistry::ReleaseAllComponents() {
  // The lock stays held while components release; their RemoveComponent re-enters it.
  Orvic::RegistryLockGuard lock;
  LiveMap& live = Live();
  auto it = live.begin();
  while (it != live.end()) {
    IComponent* component = it->first;
    if (component->GetTag() != 0) {
      component->Release(0);
      it = live.find(component);
      if (it == live.end()) {
        // The release may have taken other entries with it: start again from the lowest.
        it = live.begin();
        continue;
      }
    }
    ++it;
  }
}

void ComponentRegistry::ShutdownRegistry() {
  if (Orvic::IsRegistryLockReady() == 0) return;
  ReportLeakedComponents();
  Orvic::DeleteRegistryLock();
}

int ComponentRegistry::SetConfigFileName(const wchar_t* name) { return Orvic::StoreConfigFileName(name); }

void ComponentRegistry::RemoveComponent(IComponent* component, int notify) {
  Orvic::RegistryLockGuard lock;
  LiveMap& live = Live();
  auto it = live.find(component);
  if (it != live.end()) {
    live.erase(it);
  } else {
    Orvic::DebugPrint(Orvic::kMsgRemoveMissing);
    Orvic::DebugPrint(Orvic::kMsgRemovePointer, PointerValue(component));
  }
  if (live.empty() && notify != 0) {
    SendIdleNotice();
    // After the notice, so whatever the shared-instance registry let go of is collected too.
    Orvic::TrimModuleMemory();
  }
}

void ComponentRegistry::ReportLeakedComponents() {
  Orvic::RegistryLockGuard lock;
  const LiveMap& live = Live();
  if (live.empty()) return;
  Orvic::DebugPrint(Orvic::kMsgLeakRule);
  Orvic::DebugPrint(Orvic::kMsgLeakCount, static_cast<int>(live.size()));
  for (const auto& [pointer, record] : live)
    Orvic::DebugPrint(Orvic::kMsgLeakEntry, record.componentId, record.creatorId, PointerValue(pointer));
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
  // Leaves a valid empty map behind, should anything still ask after unload.
  Live().clear();
}

std::size_t ComponentRegistry::GetLiveCount() {
  Orvic::RegistryLockGuard lock;
  return Live().size();
}

int ComponentRegistry::FindLiveRecord(IComponent* component, LiveComponentRecord* out) {
  if (out == nullptr) return 0;
  Orvic::RegistryLockGuard lock;
  const LiveMap& live = Live();
  auto it = live.find(component);
  if (it == live.end()) return 0;
  *out = it->second;
  return 1;
}

}  // namespace Orvic

