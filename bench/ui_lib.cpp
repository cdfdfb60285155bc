// The UI library's RestoreFromFile of a 500-control XML layout (a root with 20 groups of 24
// simple controls: 501 controls): the layout parser's walk and every CreateControl with its
// creation keys, WM_CREATE and "OnInit", then restore end. Emptying the library between
// iterations is not timed.
// The controls register themselves with the library's control manager and node tree and draw
// nothing, so the library's own work is what is measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ProductModuleBench.h"
#include "orvic/IUILib.h"
#include "support/RecordingSceneService.h"
#include "support/SelfRegisteringControl.h"

namespace {

// The component id of the benchmark's simple control (layout type "Simple").
constexpr std::uint32_t kSimpleTypeId = 0x7E00C186;
constexpr int kGroups = 20;
constexpr int kPerGroup = 24;

struct Rig {
  OrvicTest::RecordingSceneService service;
  std::deque<std::unique_ptr<OrvicTest::SelfRegisteringControl>> controls;
  OrvicTest::ScopedRecordingFactory factory;
};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The host folder with the name-to-id file and the layout; made once per process.
Rig* Prepare() {
  static Rig* rig = []() -> Rig* {
    OrvicTest::EnsureSharedServices();
    plat::LoadLibraryW(L"GaxFact.dll");
    if (OrvicTest::ProductModuleEntries::Get().createComponent == nullptr) return nullptr;
    std::string pattern = (std::filesystem::temp_directory_path() / "orvic-bench-uilib-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return nullptr;
    const std::filesystem::path dir = pattern;
    plat::test::SetHostExecutablePath(plat::Utf8ToWide((dir / "host").string()));
    WriteFile(dir / "config/name2id.xml",
              "<UIComponentID><UIClass Name='Simple' ID='" + std::to_string(kSimpleTypeId) + "'/></UIComponentID>");
    std::string layout = "<OrvicUILayout><UIObject Type='Simple' Name='Root'><Children>";
    for (int g = 0; g < kGroups; ++g) {
      layout += "<UIObject Type='Simple' Name='G" + std::to_string(g) + "'><Children>";
      for (int c = 0; c < kPerGroup; ++c) {
        layout += "<UIObject Type='Simple' Name='C" + std::to_string(c) +
                  "'><Properties><Property Name='Width' Value='40'/></Properties></UIObject>";
      }
      layout += "</Children></UIObject>";
    }
    WriteFile(dir / "config/layout/bench.xml", layout + "</Children></UIObject></OrvicUILayout>");
    auto* made = new Rig();
    made->factory.Factory().SetRoute([made](std::uint32_t componentId) -> IComponent* {
      if (componentId == kSceneServiceId) return &made->service;
      if (componentId == kSimpleTypeId) {
        made->controls.push_back(std::make_unique<OrvicTest::SelfRegisteringControl>(componentId));
        return made->controls.back().get();
      }
      return OrvicTest::ProductModuleEntries::Get().createComponent(componentId, 0);
    });
    return made;
  }();
  return rig;
}

void BM_RestoreFromFile(benchmark::State& state) {
  Rig* rig = Prepare();
  if (rig == nullptr) {
    state.SkipWithError("no product module or host folder");
    return;
  }
  auto* lib = dynamic_cast<Orvic::IUILib*>(OrvicTest::ProductModuleEntries::Get().createComponent(kUILibId, 0));
  if (lib == nullptr) {
    state.SkipWithError("no UI library");
    return;
  }
  for (auto _ : state) {
    if (lib->RestoreFromFile(L"bench.xml", 0) == 0) {
      state.SkipWithError("the layout did not restore");
      break;
    }
    state.PauseTiming();
    lib->clearall();
    rig->controls.clear();
    state.ResumeTiming();
  }
  lib->Release(0);
  rig->controls.clear();
  // The singletons made on the way end with the run, the last made first, as at a shutdown.
  const auto registrations = rig->factory.Registry().Registrations();
  for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) it->second->Release(1);
  rig->factory.Registry().Forget();
  state.SetItemsProcessed(state.iterations() * (1 + kGroups * (1 + kPerGroup)));
}
BENCHMARK(BM_RestoreFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
