// Recording doubles of the factory module's two components (the component factory 361 and the
// shared-instance registry 362), the scope that installs them as the module's factory, and the
// product module's exported entries looked up by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "orvic/IComponent.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/FactoryClient.h"

namespace OrvicTest {

// Records every registration and idle notice; keeps nothing alive and releases nothing.
class RecordingSingletonRegistry : public ISingletonRegistry {
 public:
  RecordingSingletonRegistry() = default;
  virtual ~RecordingSingletonRegistry() = default;
  RecordingSingletonRegistry(const RecordingSingletonRegistry&) = delete;
  RecordingSingletonRegistry& operator=(const RecordingSingletonRegistry&) = delete;

  std::uint32_t GetComponentId() override { return kSingletonRegistryId; }
  int GetVersion() override { return 1; }
  // Counts the call; the double lives as long as the test owns it.
  void Release(int force) override { m_releases.push_back(force); }
  int GetTag() override { return m_tag; }
  void SetTag(int tag) override { m_tag = tag; }
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}
  // The first instance registered under the id, or null.
  IComponent* FindSingleton(std::uint32_t componentId) override;
  int GetSingletonCount() override { return static_cast<int>(m_registrations.size()); }
  int GetIdleNoticeCount(HMODULE module) override;
  void Reserved12() override {}
  void Reserved13() override {}
  void OnModuleIdle(HMODULE module) override { m_idleNotices.push_back(module); }
  void Reserved15() override {}
  void Reserved16() override {}
  void RegisterSingleton(std::uint32_t componentId, IComponent* instance) override {
    m_registrations.emplace_back(componentId, instance);
  }

  const std::vector<std::pair<std::uint32_t, IComponent*>>& Registrations() const { return m_registrations; }
  const std::vector<HMODULE>& IdleNotices() const { return m_idleNotices; }
  const std::vector<int>& Releases() const { return m_releases; }
  void Forget();

 private:
  std::vector<std::pair<std::uint32_t, IComponent*>> m_registrations;
  std::vector<HMODULE> m_idleNotices;
  std::vector<int> m_releases;
  int m_tag = 0;
};

// Records every creation and release. Id 362 answers the recording registry (unless switched
// off); other ids go to the route, when one is set, else answer null.
class RecordingFactory : public IComponentFactory {
 public:
  struct Creation {
    std::uint32_t componentId = 0;
    std::wstring iniFile;
    IComponent* result = nullptr;
  };
  using Route = std::function<IComponent*(std::uint32_t componentId)>;

  RecordingFactory() = default;
  virtual ~RecordingFactory() = default;
  RecordingFactory(const RecordingFactory&) = delete;
  RecordingFactory& operator=(const RecordingFactory&) = delete;

  std::uint32_t GetComponentId() override { return kComponentFactoryId; }
  int GetVersion() override { return 1; }
  void Release(int) override {}
  int GetTag() override { return m_tag; }
  void SetTag(int tag) override { m_tag = tag; }
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}
  IComponent* CreateComponent(std::uint32_t componentId, const wchar_t* iniFile) override;
  int RegisterTraceContext(const wchar_t*, std::uint32_t, void*, std::uint32_t*, TraceContextInfo**) override {
    return 0;
  }
  int AddModule(const wchar_t*) override { return 0; }
  void SetTraceMasks(std::uint32_t, std::uint32_t, std::uint32_t) override {}
  int SetLogFile(const wchar_t*) override { return 0; }
  void SetLogSizeLimit(std::uint32_t) override {}
  int ReleaseSingletons() override { return 0; }
  int GetLiveCount() override { return 0; }
  void Reserved17() override {}
  // Records the component and answers the release answer (0 at start). It never releases the
  // component itself, so a test sees whether the caller did.
  int ReleaseComponent(IComponent* component) override;
  void Reserved19() override {}
  HANDLE RenewLogFile() override { return INVALID_HANDLE_VALUE; }

  RecordingSingletonRegistry& Registry() { return m_registry; }
  // Whether id 362 answers the registry (true at start).
  void ServeRegistry(bool serve) { m_serveRegistry = serve; }
  // Where ids other than 362 are created.
  void SetRoute(Route route) { m_route = std::move(route); }
  // Routes ids to the product module's exported "CreateComponent" (creator id 0).
  void RouteToProductModule();
  void SetReleaseAnswer(int answer) { m_releaseAnswer = answer; }

  const std::vector<Creation>& Creations() const { return m_creations; }
  const std::vector<IComponent*>& ReleasedComponents() const { return m_released; }
  // How many creations asked for the id.
  int CountCreations(std::uint32_t componentId) const;
  // Forgets the creations and releases recorded so far, so a long run's record stays bounded.
  void ClearRecords() {
    m_creations.clear();
    m_released.clear();
  }

 private:
  RecordingSingletonRegistry m_registry;
  bool m_serveRegistry = true;
  Route m_route;
  int m_releaseAnswer = 0;
  int m_tag = 0;
  std::vector<Creation> m_creations;
  std::vector<IComponent*> m_released;
};

// Installs a recording factory as the product module's factory pointer for one scope, and
// leaves the pointer empty afterwards (the next creation looks for the factory again).
class ScopedRecordingFactory {
 public:
  ScopedRecordingFactory() { Orvic::test::SetComponentFactory(&m_factory); }
  ~ScopedRecordingFactory() { Orvic::test::ResetFactoryClient(); }
  ScopedRecordingFactory(const ScopedRecordingFactory&) = delete;
  ScopedRecordingFactory& operator=(const ScopedRecordingFactory&) = delete;

  RecordingFactory& Factory() { return m_factory; }
  RecordingSingletonRegistry& Registry() { return m_factory.Registry(); }

 private:
  RecordingFactory m_factory;
};

// The product module's exported entries, looked up by name in the loaded libGaxZUB.so as the
// factory module looks them up (a direct call could bind to another module's entry of the same
// name).
struct ProductModuleEntries {
  HMODULE module = nullptr;
  CreateComponentFn createComponent = nullptr;
  ListComponentIdsFn listComponentIds = nullptr;
  Orvic::CanUnloadNowFn canUnloadNow = nullptr;
  Orvic::ReleaseAllComponentsFn releaseAllComponents = nullptr;
  Orvic::ShutdownRegistryFn shutdownRegistry = nullptr;
  Orvic::SetConfigFileNameFn setConfigFileName = nullptr;
  Orvic::SetFactoryModuleFn setFactoryModule = nullptr;
  Orvic::SetModuleAliveFn setModuleAlive = nullptr;

  // The entries of the loaded product module; members stay null when it is not loaded.
  static const ProductModuleEntries& Get();
};

}  // namespace OrvicTest
