// The root interface of every component, the component factory of the process and the
// shared-instance registry. Other modules of the process implement the factory and the
// registry; this module and the hosts reach them only through these interfaces.
#pragma once

#include "orvic/WinTypes.h"

// Component ids that several modules name.
constexpr std::uint32_t kComponentFactoryId = 361;     // the factory of GaxFact.dll
constexpr std::uint32_t kSingletonRegistryId = 362;    // the shared-instance registry of GaxFact.dll

// The first eight operations of every component, in this fixed order. Interfaces carry no
// virtual destructor: a component ends only through Release.
struct IComponent {
  // The class's component id, a constant of the class.
  virtual std::uint32_t GetComponentId() = 0;
  // Always 1.
  virtual int GetVersion() = 0;
  // Ends the component's life; force 0 leaves persistent (singleton) components alone.
  virtual void Release(int force) = 0;
  // The tag word; 0 for components the module holds itself.
  virtual int GetTag() = 0;
  // Stores the tag word.
  virtual void SetTag(int tag) = 0;
  // Reserved; does nothing.
  virtual void Reserved6() = 0;
  // Reserved; does nothing.
  virtual void Reserved7() = 0;
  // Reserved; does nothing.
  virtual void Reserved8() = 0;

 protected:
  ~IComponent() = default;
};

// What the factory hands back when a log channel registers: the channel copies the values.
struct TraceContextInfo {
  void* lock = nullptr;            // a CRITICAL_SECTION owned by the factory, or null
  HANDLE file = INVALID_HANDLE_VALUE;  // the log file to append to
  std::uint32_t sizeLimit = 0x2800000;  // bytes the module may write before renewing the file
};

// Component 361, the factory through which every component of the process is created.
// A log channel's first 32-bit word is its debug mask; RegisterTraceContext writes the debug
// mask through the channel address and the file mask through fileMask.
struct IComponentFactory : IComponent {
  // 9. Creates a component of any module by id; null when no module knows it. The caller
  //    releases it through ReleaseComponent.
  virtual IComponent* CreateComponent(std::uint32_t componentId, const wchar_t* iniFile) = 0;
  // 10. Sets a log channel's masks and hands out its lock, file and size limit (info may stay
  //     null). Answers 1 when the channel was registered, else 0.
  virtual int RegisterTraceContext(const wchar_t* name, std::uint32_t componentId, void* channel,
                                   std::uint32_t* fileMask, TraceContextInfo** info) = 0;
  // 11. Adds a module that exports "CreateComponent" to the modules the factory routes to;
  //     answers 1 when the module is (already) known, 0 when it cannot be loaded.
  virtual int AddModule(const wchar_t* path) = 0;
  // 12. Sets the masks given to channels that register later (0 = silent); componentId 0 is
  //     the default for every id without its own setting.
  virtual void SetTraceMasks(std::uint32_t componentId, std::uint32_t debugMask, std::uint32_t fileMask) = 0;
  // 13. Opens (appends to) the log file handed to channels; null path closes it. 1 on success.
  virtual int SetLogFile(const wchar_t* path) = 0;
  // 14. Sets the size limit handed to channels that register later.
  virtual void SetLogSizeLimit(std::uint32_t bytes) = 0;
  // 15. Force-releases every registered singleton (a clean shutdown calls it before the
  //     modules' leak reports); answers how many were released.
  virtual int ReleaseSingletons() = 0;
  // 16. Number of live components created through this factory and not yet released.
  virtual int GetLiveCount() = 0;
  // 17. Reserved; does nothing.
  virtual void Reserved17() = 0;
  // 18. Disposes of a component created through CreateComponent; non-zero when the factory
  //     released it itself, 0 when the caller must call Release(0).
  virtual int ReleaseComponent(IComponent* component) = 0;
  // 19. Reserved; does nothing.
  virtual void Reserved19() = 0;
  // 20. Closes the current log file and opens the next one; answers its handle or
  //     INVALID_HANDLE_VALUE.
  virtual HANDLE RenewLogFile() = 0;

 protected:
  ~IComponentFactory() = default;
};

// The shared-instance registry (component 362 of the factory module).
struct ISingletonRegistry : IComponent {
  // 9. The instance registered under the id, or null.
  virtual IComponent* FindSingleton(std::uint32_t componentId) = 0;
  // 10. Number of registered singletons.
  virtual int GetSingletonCount() = 0;
  // 11. How many idle notices the module has sent.
  virtual int GetIdleNoticeCount(HMODULE module) = 0;
  // 12. Reserved; does nothing.
  virtual void Reserved12() = 0;
  // 13. Reserved; does nothing.
  virtual void Reserved13() = 0;
  // 14. A module tells that it holds no live component any more.
  virtual void OnModuleIdle(HMODULE module) = 0;
  // 15. Reserved; does nothing.
  virtual void Reserved15() = 0;
  // 16. Reserved; does nothing.
  virtual void Reserved16() = 0;
  // 17. Records the one shared instance of a component id (a later registration of the id
  //     replaces the earlier one, which its module has destroyed).
  virtual void RegisterSingleton(std::uint32_t componentId, IComponent* instance) = 0;

 protected:
  ~ISingletonRegistry() = default;
};

// Shape of the exported "CreateComponent" entry of every module.
using CreateComponentFn = IComponent* (*)(std::uint32_t componentId, std::uint32_t creatorId);
// Shape of the exported "ListComponentIds" entry: copies at most capacity ids, answers the count.
using ListComponentIdsFn = std::uint32_t (*)(std::uint32_t* ids, int capacity);
