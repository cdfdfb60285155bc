// What every registered component class is built on: TComponentImpl (the IComponent
// operations, Release and the life-cycle words), ComponentOwnedObjects (components and objects
// a component owns), ComponentCallGuard (keeps a component alive through one of its own calls)
// and the plain and singleton creators that the catalogue registers.
//
// Life of a component: constructed (initialised 1, active calls 0, tag 0) -> handed out by
// CreateComponent -> used, possibly inside guarded calls -> Release: Uninit and owned objects
// cleared (initialised 0) -> destroyed and removed from the live map, at once or, while calls
// run, when the last guarded call ends. Singletons ignore an unforced Release.
#pragma once

#include <cstdint>
#include <cwchar>
#include <wchar.h>
#include <functional>
#include <map>
#include <vector>

#include "orvic/IComponent.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/DeferredRelease.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/component/ModuleState.h"

namespace Orvic {

// An object a component owns besides components: deleted with the component.
struct IOwnedObject {
  virtual ~IOwnedObject() = default;
};

// The components (one TOrvicPtr per component id) and further objects a component owns.
class ComponentOwnedObjects {
 public:
  ComponentOwnedObjects() = default;
  ComponentOwnedObjects(const ComponentOwnedObjects&) = delete;
  ComponentOwnedObjects& operator=(const ComponentOwnedObjects&) = delete;
  // Deletes the owned objects, then the owned references (each releases its component).
  virtual ~ComponentOwnedObjects();

  // Writes the component of T's component id to out, creating it through the factory with
  // moduleName (null or empty: the configured ini-file name) the first time. Answers 1, or 0
  // when out is null or the creation gave nothing (no entry is kept then). The component stays
  // owned here; the caller does not release it.
  template <class T>
  int GetComponent(T** out, const wchar_t* moduleName = nullptr);
  // Releases every owned component and forgets them.
  void Clear();
  // Takes ownership of an object; answers 1, or 0 (the caller keeps it) when object is null or
  // there is no memory to record it.
  int AddOwnedObject(Orvic::IOwnedObject* object);

 private:
  struct OwnedReference {
    std::uint32_t componentId;
    Orvic::OrvicPtrBase* reference;
  };
  using ReferenceList = std::vector<OwnedReference, Orvic::ModuleStdAllocator<OwnedReference>>;
  using ObjectList = std::vector<Orvic::IOwnedObject*, Orvic::ModuleStdAllocator<Orvic::IOwnedObject*>>;
  // What a component owns, in id order, made with the first thing it owns: most components
  // own nothing, and their release then reads this one pointer beside their other words.
  struct Holdings : Orvic::ModuleAllocated {
    ReferenceList components;
    ObjectList objects;
  };

  // The holdings, made when missing; null when there is no memory for them.
  Holdings* Hold() noexcept;
  // Records a new reference under the id; 0 when there is no memory for it.
  int Keep(std::uint32_t componentId, Orvic::OrvicPtrBase* reference);
  // The reference held under the id, or null.
  Orvic::OrvicPtrBase* Find(std::uint32_t componentId) const;

  Holdings* m_held = nullptr;
};

template <class T>
int ComponentOwnedObjects::GetComponent(T** out, const wchar_t* moduleName) {
  if (out == nullptr) return 0;
  constexpr std::uint32_t componentId = Orvic::TComponentIdOf<T>::value;
  if (Orvic::OrvicPtrBase* held = Find(componentId)) {
    T* target = Orvic::CachedDynamicCast<T>(held->GetComponent());
    if (target == nullptr) return 0;
    *out = target;
    return 1;
  }
  auto* reference = new TOrvicPtr<T>(moduleName, componentId);
  if (reference == nullptr) return 0;
  T* target = reference->Get();
  if (target == nullptr || Keep(componentId, reference) == 0) {
    delete reference;
    return 0;
  }
  *out = target;
  return 1;
}

// The words a component's call guard counts, reached by dynamic_cast from any of its
// interfaces: lets a caller that holds the component only by interface keep it alive through a
// call it makes into it (see ComponentCallGuard).
class ComponentGuardWords {
 public:
  // The initialised word (1 until Release has run Uninit).
  virtual int* InitialisedWord() = 0;
  // The count of guarded calls now running.
  virtual int* ActiveCallsWord() = 0;

 protected:
  ~ComponentGuardWords() = default;
};

// Keeps a component alive through one of its own operations. Built at the top of a guarded
// operation; a Release during the call finishes when the last guard ends. Entering a component
// that Release has already uninitialised counts nothing and fires the debug break, unless the
// library holds it after ending it (HoldAndRelease, kHeldCalls): that is its own code going on
// after the event that ended it. Each guard is
// also a scope of calls (DeferredRelease.h): a control removed during the call is torn down at
// once, and its memory is held until the outermost call on the thread returns (or a modal loop
// rests between two messages), before the guarded component's own pending release.
class ComponentCallGuard {
 public:
  template <class TComponent>
  explicit ComponentCallGuard(TComponent* component)
      : ComponentCallGuard(&component->m_initialised, &component->m_activeCalls, component) {}
  // Inline: every component operation builds one.
  ComponentCallGuard(int* initialised, int* activeCalls, IComponent* component) {
    if (*initialised != 1) {
      // Called after Release: the component's words are left alone.
      EnteredAfterRelease(*activeCalls);
      return;
    }
    m_initialised = initialised;
    m_activeCalls = activeCalls;
    m_component = component;
    ++*m_activeCalls;
  }
  ~ComponentCallGuard() {
    if (m_component == nullptr) return;
    // What waited for the calls to end goes first, while this call still counts: it may point at
    // this component (a control at its manager) or be what releases it (a window its control
    // ends), whose own release then waits for the count below.
    m_releases.Leave();
    --*m_activeCalls;
    if (*m_activeCalls == 0 && *m_initialised == 0) m_component->Release(0);
  }
  ComponentCallGuard(const ComponentCallGuard&) = delete;
  ComponentCallGuard& operator=(const ComponentCallGuard&) = delete;

  // false when the component was no longer initialised at entry; the operation should return.
  bool Entered() const { return m_component != nullptr; }

 private:
  // A call entered a component after its Release: flagged with the debug break, unless the
  // library holds the component after ending it (HoldAndRelease): that is its own code going on
  // after the event that ended it, and the call does nothing without a flag.
  static void EnteredAfterRelease(int activeCalls);

  DeferredReleaseScope m_releases;
  int* m_initialised = nullptr;
  int* m_activeCalls = nullptr;
  IComponent* m_component = nullptr;
};

// The per-class implementation level of a component of id kId over interface TInterface.
// The final class adds its own operations and, when it has something to clean up, Uninit.
template <class TInterface, std::uint32_t kId>
class TComponentImpl : public TInterface,
                       public ComponentOwnedObjects,
                       public Orvic::ModuleAllocated,
                       public ComponentGuardWords {
 public:
  static constexpr std::uint32_t kComponentId = kId;

  // The class's component id.
  std::uint32_t GetComponentId() override { return kId; }
  // Always 1.
  int GetVersion() override { return 1; }
  // Ends the component's life: nothing while the module is not alive or, unforced, for a
  // singleton; otherwise Uninit and owned objects go, and the object is destroyed and leaves
  // the live map now or when the last guarded call ends.
  void Release(int force) override;
  // The tag word; 0 for components the module holds itself.
  int GetTag() override { return m_tag; }
  // Stores the tag word.
  void SetTag(int tag) override { m_tag = tag; }
  // Reserved; does nothing.
  void Reserved6() override {}
  // Reserved; does nothing.
  void Reserved7() override {}
  // Reserved; does nothing.
  void Reserved8() override {}

  // The final class's clean-up, run once by Release while the component is initialised.
  virtual void Uninit() {}
  // Copies name, or the configured ini-file name when name is null or empty, into buffer (cut
  // to count - 1 characters); nothing when buffer is null or count is 0 or less.
  // An interface may name this operation as one of its own slots (the UI library's does), so
  // for that interface it is an override; for the others it is a new virtual function.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
  virtual void GetConfigFileName(const wchar_t* name, wchar_t* buffer, int count);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

  // A component destroyed while still initialised or inside one of its calls was never
  // released properly: the debug break fires.
  ~TComponentImpl() override;

  int* InitialisedWord() final { return &m_initialised; }
  int* ActiveCallsWord() final { return &m_activeCalls; }

  // 1 from construction until Release has run Uninit.
  int IsInitialised() const { return m_initialised; }
  // The number of guarded calls now running.
  int GetActiveCalls() const { return m_activeCalls; }
  // 1 for singletons: an unforced Release leaves them alone.
  int IsPersistent() const { return m_persistent; }

  // Makes the object the persistent instance behind a singleton slot; the slot is cleared when
  // the object is destroyed, so a destroyed instance is never handed out again.
  void BecomeSingleton(IComponent** slot) {
    m_persistent = 1;
    m_singletonSlot = slot;
  }

 protected:
  TComponentImpl() = default;
  // A component that lives inside another object ends with its owner, not through Release.
  void PrepareEmbeddedDestruction() { m_initialised = 0; }

 private:
  friend class ComponentCallGuard;

  int m_initialised = 1;
  int m_activeCalls = 0;
  int m_persistent = 0;
  int m_tag = 0;
  IComponent** m_singletonSlot = nullptr;
};

template <class TInterface, std::uint32_t kId>
void TComponentImpl<TInterface, kId>::Release(int force) {
  if (Orvic::GetModuleAlive() == 0) return;
  // A singleton that a forced Release already uninitialised during one of its calls is
  // finished by the unforced Release of the last guard, not left half-released.
  if (m_persistent != 0 && force == 0 && m_initialised != 0) return;
  if (m_initialised != 0) {
    Uninit();
    Clear();
    m_initialised = 0;
  }
  if (m_activeCalls != 0) return;
  IComponent* former = static_cast<IComponent*>(this);
  int notify = GetComponentId() != kComponentFactoryId ? 1 : 0;
  ComponentRegistry::ForgetComponent(former);
  delete this;
  ComponentRegistry::FinishRelease(notify);
}

template <class TInterface, std::uint32_t kId>
void TComponentImpl<TInterface, kId>::GetConfigFileName(const wchar_t* name, wchar_t* buffer, int count) {
  if (buffer == nullptr || count <= 0) return;
  if (name == nullptr || name[0] == L'\0') {
    Orvic::CopyConfigFileName(buffer, count);
    return;
  }
  std::size_t length = ::wcsnlen(name, static_cast<std::size_t>(count - 1));
  std::wmemcpy(buffer, name, length);
  buffer[length] = L'\0';
}

template <class TInterface, std::uint32_t kId>
TComponentImpl<TInterface, kId>::~TComponentImpl() {
  if (m_initialised != 0 || m_activeCalls != 0) plat::DebugBreak();
  if (m_singletonSlot != nullptr && *m_singletonSlot == static_cast<IComponent*>(this)) *m_singletonSlot = nullptr;
}

// The plain creator: a new object on every call, null when memory runs out.
template <class T>
IComponent* CreatePlainComponent() {
  return new T();
}

// Where a singleton class keeps its one instance.
template <class T>
struct TSingletonSlot {
  static inline IComponent* instance = nullptr;
};

// The singleton creator: builds the instance once, makes it persistent and registers it at the
// shared-instance registry (skipped when the registry cannot be had, and for the factory
// itself). A failed construction leaves the slot empty, so the next call tries again.
template <class T>
IComponent* CreateSingletonComponent() {
  IComponent*& slot = TSingletonSlot<T>::instance;
  if (slot != nullptr) return slot;
  T* object = new T();
  if (object == nullptr) return nullptr;
  object->BecomeSingleton(&slot);
  slot = object;
  std::uint32_t componentId = object->GetComponentId();
  NoteOwnSingleton(componentId, &slot);
  if (componentId != kComponentFactoryId) {
    TOrvicPtr<ISingletonRegistry> registry;
    if (registry) registry->RegisterSingleton(componentId, object);
  }
  return slot;
}

}  // namespace Orvic
