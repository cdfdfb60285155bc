// What the layout benchmarks share: a shared-instance registry that keeps the module's
// singletons so they can be ended before its leak report, a UI library that creates nothing,
// and a file writer.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "BenchServices.h"
#include "orvic/IUILayoutParser.h"
#include "support/NullUILib.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/FactoryClient.h"
#include "share/CSharedServiceHost.h"

namespace LayoutBench {

// Keeps the singletons the module registers, so that they can be ended before the module's
// leak report.
class SingletonList final : public OrvicTest::TStandInComponentFor<ISingletonRegistry, kSingletonRegistryId> {
 public:
  IComponent* FindSingleton(std::uint32_t) override { return nullptr; }
  int GetSingletonCount() override { return static_cast<int>(m_instances.size()); }
  int GetIdleNoticeCount(HMODULE) override { return 0; }
  void Reserved12() override {}
  void Reserved13() override {}
  void OnModuleIdle(HMODULE) override {}
  void Reserved15() override {}
  void Reserved16() override {}
  void RegisterSingleton(std::uint32_t, IComponent* instance) override { m_instances.push_back(instance); }
  // Force-releases the singletons, the last registered first.
  void ReleaseAll() {
    for (auto it = m_instances.rbegin(); it != m_instances.rend(); ++it) (*it)->Release(1);
    m_instances.clear();
  }

 private:
  std::vector<IComponent*> m_instances;
};

// Creates every id through the product module's exported entry; id 362 is the singleton list.
class ProductFactory final : public OrvicTest::TStandInComponentFor<IComponentFactory, kComponentFactoryId> {
 public:
  IComponent* CreateComponent(std::uint32_t componentId, const wchar_t*) override {
    if (componentId == kSingletonRegistryId) return &m_singletons;
    if (m_otherModules) {
      if (IComponent* made = m_otherModules(componentId)) return made;
    }
    static const auto create = reinterpret_cast<CreateComponentFn>(
        plat::GetProcAddress(plat::GetModuleHandleW(L"GaxZUB.dll"), Orvic::kExportCreateComponent));
    return create != nullptr ? create(componentId, 0) : nullptr;
  }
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
  // Leaves the release to the caller.
  int ReleaseComponent(IComponent*) override { return 0; }
  void Reserved19() override {}
  HANDLE RenewLogFile() override { return INVALID_HANDLE_VALUE; }

  SingletonList m_singletons;
  // Components of another module a benchmark links (null: the product module makes the id).
  std::function<IComponent*(std::uint32_t)> m_otherModules;
};

// A new component of the product module made through factory, in its interface T; null (and
// the benchmark skipped with the reason) without shared services, the factory module or a
// component of that type. What the component makes for itself comes through the loaded factory
// module, which ends its singletons at exit.
template <class T>
T* MakeThroughFactory(benchmark::State& state, IComponentFactory* factory, std::uint32_t componentId) {
  if (!OrvicBench::EnsureServices() || plat::LoadLibraryW(L"GaxFact.dll") == nullptr) {
    state.SkipWithError("no shared services or factory module");
    return nullptr;
  }
  Orvic::test::SetComponentFactory(factory);
  auto* made = dynamic_cast<T*>(Orvic::ComponentRegistry::CreateComponent(componentId, 0));
  if (made == nullptr) state.SkipWithError("component not made");
  return made;
}

// A UI library that hands out ids and does nothing else.
class NoOpUILib final : public OrvicTest::NullUILib {
 public:
  NoOpUILib() { SetTag(0); }
  int CreateControl(IPropertySet*, const wchar_t*, int) override { return ++m_lastId; }
  BOOL SetControlProperty(int, IPropertySet*) override { return 1; }

  int m_lastId = 1;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace LayoutBench
