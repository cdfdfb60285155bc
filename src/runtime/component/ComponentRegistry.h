// The spine of the module: the creator table filled from the catalogue at load, the map of
// live components, the leak report, the module entry (load-time constructor and unload
// destructor) and the exported entries through which the factory reaches this module.
//
// Exported entries (extern "C", looked up by name; nothing inside the module calls them):
//   "CreateComponent"      CreateComponentFn     create one component by id
//   "ListComponentIds"     ListComponentIdsFn    copy the registered ids, answer their count
//   "CanUnloadNow"         CanUnloadNowFn        1 when no component is alive
//   "ReleaseAllComponents" ReleaseAllComponentsFn release every live component with a tag
//   "ShutdownRegistry"     ShutdownRegistryFn    leak report, then the lock goes
//   "SetConfigFileName"    SetConfigFileNameFn   the ini-file name used with the factory
//   "SetFactoryModule"     SetFactoryModuleFn    a factory module that skips the ini lookup
//   "SetModuleAlive"       SetModuleAliveFn      0 makes every Release do nothing
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "orvic/IComponent.h"
#include "runtime/component/ComponentCatalogue.h"

namespace Orvic {

using CanUnloadNowFn = int (*)();
using ReleaseAllComponentsFn = void (*)();
using ShutdownRegistryFn = void (*)();
using SetConfigFileNameFn = int (*)(const wchar_t* name);
using SetFactoryModuleFn = HMODULE (*)(HMODULE module);
using SetModuleAliveFn = int (*)(int alive);

constexpr std::uint32_t kMaxComponentCreators = 512;

constexpr const char* kExportCreateComponent = "CreateComponent";
constexpr const char* kExportListComponentIds = "ListComponentIds";
constexpr const char* kExportCanUnloadNow = "CanUnloadNow";
constexpr const char* kExportReleaseAllComponents = "ReleaseAllComponents";
constexpr const char* kExportShutdownRegistry = "ShutdownRegistry";
constexpr const char* kExportSetConfigFileName = "SetConfigFileName";
constexpr const char* kExportSetFactoryModule = "SetFactoryModule";
constexpr const char* kExportSetModuleAlive = "SetModuleAlive";

constexpr const wchar_t* kMsgNoCreator = L"Orvic[Error]: Can't find the factory method of Component\n";
constexpr const wchar_t* kMsgCreatorReturnedNull = L"Orvic[Error]:CreateComponent method return NULL.\n";
constexpr const wchar_t* kMsgCreateIds = L"Orvic[Error]: ComponentID=%d CreatorID=%u";
// Our own line for a component that was made but could not be recorded (out of memory).
constexpr const wchar_t* kMsgRecordFailed = L"Orvic[Error]: Can't record the component, it is not tracked\n";
constexpr const wchar_t* kMsgRemoveMissing = L"Orvic[Error]: To remove a component not exist\n";
// The pointer is printed at its full width, as the platform's "%p" would on a 64-bit build.
constexpr const wchar_t* kMsgRemovePointer = L"Orvic[Error]: IComponent* = 0x%016llX\n";
constexpr const wchar_t* kMsgLeakRule =
    L"Orvic[Error]:=================================================================\n";
constexpr const wchar_t* kMsgLeakCount = L"Orvic[Error]:Found leak Orvic components. Count:%d\n";
constexpr const wchar_t* kMsgLeakEntry = L"Orvic[Error]:ComponentID:0x%08x CreatorID:0x%08x Pointer:0x%016llx\n";

class ComponentRegistry {
 public:
  struct CreatorEntry {
    std::uint32_t componentId = 0;
    Orvic::ComponentCreator creator = nullptr;
  };

  struct LiveComponentRecord {
    std::uint32_t componentId = 0;
    std::uint32_t creatorId = 0;  // recorded as the caller passed it, used for nothing else
    IComponent* component = nullptr;
  };

  // A fixed table of creator entries in registration order; entries are never removed and
  // duplicates stay. Writers hold the registry lock; Find takes none: an entry is complete
  // before the slot that indexes it is published, and neither ever changes afterwards, so a
  // creation that is asked for many times finds its creator without the lock.
  class CreatorTable {
   public:
    // Appends {id, creator}; a full table, id 0 and a null creator are ignored silently.
    void Register(std::uint32_t componentId, Orvic::ComponentCreator creator);
    // The creator of the first entry with the id, or null.
    Orvic::ComponentCreator Find(std::uint32_t componentId) const;
    // Copies the ids of the first min(count, capacity) entries (none for a null array or a
    // capacity of 0 or less); answers the count.
    std::uint32_t List(std::uint32_t* ids, int capacity) const;
    // The number of entries.
    std::uint32_t GetCount() const { return m_count; }

   private:
    // Open addressing over twice the table's size: a slot holds an entry's index plus one (0 is
    // empty), and only the first entry of an id is indexed, so a lookup is a probe or two.
    static constexpr std::uint32_t kSlotCount = 2 * Orvic::kMaxComponentCreators;
    static_assert((kSlotCount & (kSlotCount - 1)) == 0 && Orvic::kMaxComponentCreators < 65536);
    static std::uint32_t FirstSlot(std::uint32_t componentId) {
      return (componentId * 2654435761u) & (kSlotCount - 1);
    }

    CreatorEntry m_entries[Orvic::kMaxComponentCreators] = {};
    std::atomic<std::uint16_t> m_slots[kSlotCount] = {};
    std::uint32_t m_count = 0;
  };

  // Appends a creator to the module's table under the registry lock (see CreatorTable::Register).
  static void RegisterComponentCreator(std::uint32_t componentId, Orvic::ComponentCreator creator);
  // Registers the catalogue rows in their order.
  static void RegisterCatalogue(std::span<const Orvic::CatalogueRow> rows);
  // The first creator registered under the id, or null.
  static Orvic::ComponentCreator FindComponentCreator(std::uint32_t componentId);
  // Creates one component and records it as live; null (with two debug lines) when the id has
  // no creator or the creator answers null. The caller releases the component.
  static IComponent* CreateComponent(std::uint32_t componentId, std::uint32_t creatorId);
  // Copies registered ids in registration order; answers the number of entries.
  static std::uint32_t ListComponentIds(std::uint32_t* ids, int capacity);
  // 1 when no component is alive, else 0.
  static int CanUnloadNow();
  // Releases (force 0) every live component whose tag is not 0.
  static void ReleaseAllComponents();
  // When the lock exists: the leak report, then the lock is deleted. Otherwise nothing.
  static void ShutdownRegistry();
  // Stores the configured ini-file name (null or 260 characters and more: empty). Answers 0.
  static int SetConfigFileName(const wchar_t* name);
  // Forgets a destroyed component; when that leaves no live component and notify is not 0,
  // the shared-instance registry hears OnModuleIdle. An unknown pointer writes two lines.
  static void RemoveComponent(IComponent* component, int notify);
  // The two halves of a component's release around the return of its memory. ForgetComponent
  // drops the record (an unknown pointer writes the two lines of RemoveComponent) while the
  // memory is still the component's, so no other thread can be handed the same address and
  // have its fresh record taken away by a late erase. FinishRelease follows once the memory is
  // back: the last of the components then leaving sends the idle notice (notify not 0) when
  // none is alive, as RemoveComponent does.
  static void ForgetComponent(IComponent* component);
  static void FinishRelease(int notify);
  // Writes the live components, lowest pointer first, between two rule lines; nothing when
  // none is alive. Releases nothing.
  static void ReportLeakedComponents();

  // Process attach: keeps the module handle and makes sure the lock exists.
  static void OnProcessAttach(HMODULE module);
  // Process detach: when the lock exists, the leak report, then the lock is deleted.
  static void OnProcessDetach();
  // Frees the live map's nodes without releasing any component (last step of unload).
  static void FreeLiveMap();

  // The number of live components.
  static std::size_t GetLiveCount();
  // Copies the live record of a component into out; 0 when it is not live or out is null.
  static int FindLiveRecord(IComponent* component, LiveComponentRecord* out);
};

}  // namespace Orvic
