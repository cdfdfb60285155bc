// The cost of one component's life through the exported entry: "CreateComponent" (a linear scan
// of a full 151-row creator table, then the live-map insert) and Release (live-map erase), with
// 500 other components alive so the map has its working depth.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "orvic/IComponent.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/component/ModuleState.h"
#include "share/CSharedServiceHost.h"

using namespace Orvic;

namespace {

constexpr std::uint32_t kTableRows = 151;
constexpr int kLiveComponents = 500;
constexpr std::uint32_t kFillerIdBase = 0x7F000000;
constexpr std::uint32_t kMeasuredId = 0x7F0000FF;

class CFiller : public TComponentImpl<IComponent, kFillerIdBase> {};
class CMeasured : public TComponentImpl<IComponent, kMeasuredId> {};

// Components live in the module allocator, which draws on the process's shared services; the
// host stays published until the process ends.
bool EnsureServices() {
  static const bool published = [] {
    // The idle notice after the last release goes to the linked factory module.
    Orvic::SetPresetFactoryModule(plat::GetModuleHandleW(L"GaxFact.dll"));
    if (Orvic::Host::CSharedServiceHost::FindPublished()) return true;
    return (new Orvic::Host::CSharedServiceHost())->Publish();
  }();
  return published;
}

// Fills the module's table up to 151 rows with the measured id in the last row, so every
// creation scans the whole table.
void FillCreatorTable() {
  static const bool filled = [] {
    std::uint32_t rows = ComponentRegistry::ListComponentIds(nullptr, 0);
    for (std::uint32_t id = kFillerIdBase; rows + 1 < kTableRows; ++id, ++rows)
      ComponentRegistry::RegisterComponentCreator(id, &Orvic::CreatePlainComponent<CFiller>);
    ComponentRegistry::RegisterComponentCreator(kMeasuredId, &Orvic::CreatePlainComponent<CMeasured>);
    return true;
  }();
  (void)filled;
}

CreateComponentFn ProductCreateComponent() {
  HMODULE module = plat::GetModuleHandleW(L"GaxZUB.dll");
  return module == nullptr ? nullptr
                           : reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, Orvic::kExportCreateComponent));
}

void BM_CreateReleaseRoundTrip(benchmark::State& state) {
  CreateComponentFn create = ProductCreateComponent();
  if (!EnsureServices() || create == nullptr) {
    state.SkipWithError("no shared services or no product module");
    return;
  }
  FillCreatorTable();
  std::vector<IComponent*> live;
  for (int i = 0; i < kLiveComponents; ++i) live.push_back(create(kFillerIdBase, 0));

  for (auto _ : state) {
    IComponent* component = create(kMeasuredId, 0);
    benchmark::DoNotOptimize(component);
    component->Release(0);
  }

  for (IComponent* component : live)
    if (component != nullptr) component->Release(0);
  state.counters["table_rows"] = static_cast<double>(ComponentRegistry::ListComponentIds(nullptr, 0));
}
BENCHMARK(BM_CreateReleaseRoundTrip);

}  // namespace

BENCHMARK_MAIN();
