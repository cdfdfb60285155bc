// Component 361: the one factory through which every component of the process is created.
// It answers its own ids (361 itself, 362 the shared-instance registry) and routes every other
// id to the modules that export "CreateComponent" and "ListComponentIds" and list that id.
// It also owns the log file, the lock and the masks that components' log channels register for.
//
// Release rule: ReleaseComponent answers 1 only for the factory's own objects (361, 362), which
// live as long as the factory and need nothing done. For a component of another module it
// forgets one creation and answers 0; the caller, who holds the reference, then calls
// Release(0) itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "factory/LiveComponentTable.h"
#include "orvic/IComponent.h"
#include "platform/Kernel.h"
#include "platform/WordLock.h"

namespace Orvic::Host {

class CSingletonRegistry;

class CComponentFactory final : public IComponentFactory {
 public:
  // The registry is answered for id 362 and emptied by ReleaseSingletons; it must outlive the factory.
  explicit CComponentFactory(CSingletonRegistry& registry);
  // Keeps the routed modules loaded (their components may still be alive) and closes the log files.
  ~CComponentFactory();
  CComponentFactory(const CComponentFactory&) = delete;
  CComponentFactory& operator=(const CComponentFactory&) = delete;

  // IComponent
  // Always 361.
  std::uint32_t GetComponentId() override;
  // Always 1.
  int GetVersion() override;
  // Unforced: nothing. Forced: releases the singletons and closes the log file; the object stays.
  void Release(int force) override;
  // The tag word.
  int GetTag() override;
  // Stores the tag word.
  void SetTag(int tag) override;
  // Reserved; does nothing.
  void Reserved6() override;
  // Reserved; does nothing.
  void Reserved7() override;
  // Reserved; does nothing.
  void Reserved8() override;

  // IComponentFactory
  // 361 and 362 answer the factory's own objects; another id goes to the first module (added,
  // then named by the ini file) that lists it and creates it. Null when none does. The caller
  // hands the component back through ReleaseComponent.
  IComponent* CreateComponent(std::uint32_t componentId, const wchar_t* iniFile) override;
  // Writes the masks set for the id (or the default) into the channel's first word and through
  // fileMask, and points *info at a factory-owned record. 0 when channel is null.
  int RegisterTraceContext(const wchar_t* name, std::uint32_t componentId, void* channel,
                           std::uint32_t* fileMask, TraceContextInfo** info) override;
  // Loads a module (a "X.dll" name maps to libX.so) and reads its ids once; 1 when it is (already)
  // routed to, 0 when it cannot be loaded or lacks one of the two exports. The module stays loaded.
  int AddModule(const wchar_t* path) override;
  // Sets the masks handed to channels that register later; componentId 0 is the default.
  void SetTraceMasks(std::uint32_t componentId, std::uint32_t debugMask, std::uint32_t fileMask) override;
  // Opens the log file for appending (null path: no log file); 1 on success, 0 when it cannot be opened.
  int SetLogFile(const wchar_t* path) override;
  // Sets the size limit handed to channels that register later.
  void SetLogSizeLimit(std::uint32_t bytes) override;
  // Force-releases every registered singleton, last registered first; answers how many.
  int ReleaseSingletons() override;
  // Creations of other modules' components not yet handed back through ReleaseComponent.
  int GetLiveCount() override;
  // Reserved; does nothing.
  void Reserved17() override;
  // See the release rule above: 1 for 361/362, 0 (and one creation forgotten) otherwise.
  int ReleaseComponent(IComponent* component) override;
  // Reserved; does nothing.
  void Reserved19() override;
  // Opens "<log path>.<n>" for the next n and hands it to later channels; INVALID_HANDLE_VALUE
  // when no log file was set or it cannot be opened.
  HANDLE RenewLogFile() override;

  // Host-side views, not part of the interface.
  // Number of modules the factory routes to.
  int GetModuleCount() const;
  // Number of RegisterTraceContext calls that registered a channel.
  int GetTraceRegistrationCount() const;
  // The path of the log file now handed out (empty when none).
  std::wstring GetLogFilePath() const;

 private:
  struct RoutedModule {
    HMODULE handle = nullptr;
    CreateComponentFn create = nullptr;
    std::vector<std::uint32_t> ids;
  };
  struct TraceMasks {
    std::uint32_t debugMask = 0;
    std::uint32_t fileMask = 0;
  };

  void LoadIniModules(const wchar_t* iniFile);
  // Whether the modules the named ini file lists were read already. Needs m_mutex held.
  bool IsIniReadLocked(std::wstring_view name) const;
  // The id's modules: the one module in only, or several in candidates; false when no module
  // lists the id. Needs m_mutex held.
  bool FindRoutesLocked(std::uint32_t componentId, RoutedModule*& only, std::vector<RoutedModule*>& candidates) const;
  // Counts a module's creation as live; passes null through.
  IComponent* Created(IComponent* component);
  // Opens a log file for appending; INVALID_HANDLE_VALUE when it cannot.
  static HANDLE OpenLogFile(const std::wstring& path);
  // Stops handing out the current log file; it stays open because channels that registered
  // earlier keep appending to it. Needs m_mutex held.
  void RetireLogFileLocked();

  CSingletonRegistry& m_registry;
  // Every creation and release of another module's component takes it once.
  mutable plat::WordLock m_mutex;
  // Held while the modules named by one ini file load, so that a second thread waits for them;
  // recursive because a module's load-time code may create components through the factory.
  std::recursive_mutex m_iniMutex;
  int m_tag = 0;
  std::vector<std::unique_ptr<RoutedModule>> m_modules;
  // Each id's modules in the order they were added: a creation looks its id up once instead of
  // searching every module's list.
  std::unordered_map<std::uint32_t, std::vector<RoutedModule*>> m_routes;
  std::set<std::wstring, std::less<>> m_iniNamesRead;
  // The name last added to m_iniNamesRead.
  std::wstring m_lastIniRead;
  LiveComponentTable m_live;
  std::map<std::uint32_t, TraceMasks> m_traceMasks;
  int m_traceRegistrations = 0;
  plat::CRITICAL_SECTION m_logLock{};
  TraceContextInfo m_traceInfo{};
  std::wstring m_logPath;
  int m_logGeneration = 0;
  std::vector<HANDLE> m_retiredLogFiles;
};

}  // namespace Orvic::Host
