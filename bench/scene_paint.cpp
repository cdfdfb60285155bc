// Scene painting: Draw of 500 layers through 20 dirty rectangles (each layer clipped against
// each rectangle); the same with one animated layer inside a registered dirty area, whose
// unchanging layers are cached in a bind (one blit per rectangle); and the frame ticker's
// catch-up of 10 missed ticks over 200 listeners. The window canvas is a recording canvas
// whose element draws do nothing, so the figures are the scene's own walk; the components are
// the product module's, the bind surfaces the canvas module's format-2 canvases.
#include <benchmark/benchmark.h>

#include <vector>

#include "LayoutBenchSupport.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"
#include "platform/Kernel.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingVisualElement.h"

namespace {

LayoutBench::ProductFactory& Factory() {
  static LayoutBench::ProductFactory factory;
  // The bind surfaces come from the canvas module, as in a process that loads it.
  factory.m_otherModules = [](std::uint32_t id) -> IComponent* {
    return id == kChannel4CanvasId ? Orvic::Host::CreateCanvasModuleComponent(id) : nullptr;
  };
  return factory;
}

template <class T>
T* Make(benchmark::State& state, std::uint32_t id) {
  return LayoutBench::MakeThroughFactory<T>(state, &Factory(), id);
}

// Adds the elements as a grid of 48 x 36 layers, 25 a row (500 of them cover 1200 x 720).
void AddGrid(ISceneComponent* scene, std::vector<OrvicTest::RecordingVisualElement>& elements) {
  for (std::size_t i = 0; i < elements.size(); ++i) {
    auto& e = elements[i];
    e.width = 48;
    e.height = 36;
    e.ownerShow = 1;
    e.clip = RECT{0, 0, 48, 36};
    const int index = static_cast<int>(i);
    scene->AddElement(&e, (index % 25) * 48, (index / 25) * 36);
  }
}

void BM_SceneDraw500LayersThrough20DirtyRects(benchmark::State& state) {
  constexpr int kLayers = 500;
  std::vector<OrvicTest::RecordingVisualElement> elements(kLayers);
  ISceneComponent* scene = Make<ISceneComponent>(state, kNormalSceneId);
  if (scene == nullptr) return;
  scene->Init(0, 0);
  AddGrid(scene, elements);
  OrvicTest::RecordingCanvas canvas(1);
  for (int r = 0; r < 20; ++r) canvas.dirtyRegion.rects.push_back(RECT{r * 55, r * 33, r * 55 + 80, r * 33 + 60});
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene->Draw(&canvas));
    state.PauseTiming();
    for (auto& e : elements) e.drawClips.clear(), e.drawCanvases.clear();
    state.ResumeTiming();
  }
  scene->RemoveAll();
  scene->Release(0);
  state.SetItemsProcessed(state.iterations() * kLayers * 20);
}
BENCHMARK(BM_SceneDraw500LayersThrough20DirtyRects)->Unit(benchmark::kMicrosecond);

void BM_SceneDraw500LayersOneAnimatedInsideABoundArea(benchmark::State& state) {
  constexpr int kLayers = 500;
  std::vector<OrvicTest::RecordingVisualElement> elements(kLayers);
  ISceneComponent* scene = Make<ISceneComponent>(state, kNormalSceneId);
  if (scene == nullptr) return;
  scene->Init(0, 0);
  AddGrid(scene, elements);
  // The animated layer is the top one: below it one bind caches the other 499 layers.
  auto& animated = elements.back();
  animated.width = 240;
  animated.height = 180;
  animated.clip = RECT{0, 0, 240, 180};
  scene->SetElementPos(&animated, 300, 200, 0, 0);
  const RECT area{300, 200, 540, 380};
  scene->AddDirtyArea(&area, animated.layerIndex, animated.layerIndex);
  OrvicTest::RecordingCanvas canvas(1);
  // The first repaint of exactly the area caches the bind.
  canvas.dirtyRegion.rects = {area};
  scene->Draw(&canvas);
  canvas.dirtyRegion.rects.clear();
  for (int r = 0; r < 20; ++r) {
    const int x = area.left + (r % 5) * 44;
    const int y = area.top + (r / 5) * 40;
    canvas.dirtyRegion.rects.push_back(RECT{x, y, x + 40, y + 36});
  }
  std::size_t blits = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene->Draw(&canvas));
    state.PauseTiming();
    blits += canvas.blits.size();
    canvas.blits.clear();
    for (auto& e : elements) e.drawClips.clear(), e.drawCanvases.clear();
    state.ResumeTiming();
  }
  state.counters["blits_per_rect"] =
      benchmark::Counter(static_cast<double>(blits) / 20.0 / static_cast<double>(state.iterations()));
  scene->RemoveAll();
  scene->Release(0);
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_SceneDraw500LayersOneAnimatedInsideABoundArea)->Unit(benchmark::kMicrosecond);

struct BenchSink final : IUIClockSink {
  int IsAlive() override { return 1; }
  void OnUIClock() override { ++ticks; }
  void OnInterval(std::uint32_t, std::uint32_t) override { ++ticks; }
  int ticks = 0;
};

void BM_FrameTickerCatchUp10TicksOver200Listeners(benchmark::State& state) {
  constexpr int kListeners = 200;
  const bool wasVirtual = plat::IsVirtualClock();
  plat::SetVirtualClock(true, 0);
  IUIClock* ticker = Make<IUIClock>(state, kFrameTickerId);
  if (ticker == nullptr) return;
  std::vector<BenchSink> sinks(kListeners);
  for (int i = 0; i < kListeners; ++i) ticker->AddListener(&sinks[static_cast<std::size_t>(i)], i % 2 == 0 ? 0u : 7u);
  for (auto _ : state) {
    plat::AdvanceVirtualClock(300);
    ticker->Update();
  }
  for (auto& sink : sinks) ticker->RemoveListener(&sink);
  ticker->Release(0);
  if (!wasVirtual) plat::SetVirtualClock(false, 0);
  state.SetItemsProcessed(state.iterations() * kListeners * 10);
}
BENCHMARK(BM_FrameTickerCatchUp10TicksOver200Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Factory().m_singletons.ReleaseAll();
  return 0;
}
