// Scene layers: adding and removing 10,000 layers in mixed insert modes (mode 2 walks past the
// bottom-pinned layers, so it grows with the number of mode-3 layers), and the hit test of a
// point over 2,000 layers, walked from the top. The scenes have no dirty collector (no Init), so
// removals measure the layer table and not the collector; the factory is the product module's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BenchServices.h"
#include "LayoutBenchSupport.h"
#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/ComponentRegistry.h"

namespace {

// The lightest element a scene can hold: a size, a layer index and a hit test by size.
class BenchElement final : public IVisualElement {
 public:
  BenchElement(int width, int height) : m_width(width), m_height(height) {}
  int Draw(Orvic::IPellCanvas*, int, int, const RECT*) override { return 1; }
  int DrawDirty(Orvic::IPellCanvas*, int, int) override { return 1; }
  int GetWidth() override { return m_width; }
  int GetHeight() override { return m_height; }
  BOOL HitTest(int x, int y) override { return x >= 0 && y >= 0 && x < m_width && y < m_height ? 1 : 0; }
  BYTE GetAlpha() override { return 255; }
  void SetAlpha(int) override {}
  BOOL IsShown() override { return 1; }
  void SetVisible(BOOL) override {}
  void SetEnabled(BOOL) override {}
  BOOL IsTransparentAt(int, int) override { return 0; }
  void SetOwner(ISceneBase*, IElementHost*) override {}
  void SetRect(const RECT*) override {}
  RECT* GetRect(RECT* out) override {
    if (out != nullptr) *out = RECT{0, 0, m_width, m_height};
    return out;
  }
  void SetLayerIndex(int index) override { m_index = index; }
  int GetLayerIndex() override { return m_index; }
  void Set3DMode(BOOL) override {}
  void CopyTo(IVisualElement*) override {}
  int CollectPaintRecords(Orvic::PaintRecordList*, int, int, RECT) override { return 0; }
  void SetUserData(void*) override {}

 private:
  int m_width;
  int m_height;
  int m_index = 0;
};

LayoutBench::ProductFactory& Factory() {
  static LayoutBench::ProductFactory factory;
  return factory;
}

ISceneComponent* MakeScene(benchmark::State& state) {
  return LayoutBench::MakeThroughFactory<ISceneComponent>(state, &Factory(), kNormalSceneId);
}

void BM_SceneAddRemove10000MixedModes(benchmark::State& state) {
  constexpr int kLayers = 10000;
  std::vector<BenchElement> elements(kLayers, BenchElement(10, 10));
  std::vector<int> removal(kLayers);
  for (int i = 0; i < kLayers; ++i) removal[static_cast<std::size_t>(i)] = i;
  std::shuffle(removal.begin(), removal.end(), std::mt19937(20240611));
  ISceneComponent* scene = MakeScene(state);
  if (scene == nullptr) return;
  for (auto _ : state) {
    // Modes 0, 1, 2 and 3 in turn; a quarter of the layers are pinned to the bottom.
    for (int i = 0; i < kLayers; ++i) scene->AddElementEx(&elements[static_cast<std::size_t>(i)], i % 100, i / 100, i % 4);
    for (const int i : removal) scene->RemoveElement(&elements[static_cast<std::size_t>(i)]);
  }
  scene->Release(0);
  state.SetItemsProcessed(state.iterations() * kLayers * 2);
}
BENCHMARK(BM_SceneAddRemove10000MixedModes)->Unit(benchmark::kMillisecond);

void BM_SceneElementFromPoint2000(benchmark::State& state) {
  constexpr int kLayers = 2000;
  std::vector<BenchElement> elements(kLayers, BenchElement(40, 30));
  ISceneComponent* scene = MakeScene(state);
  if (scene == nullptr) return;
  // A 50 x 40 grid of overlapping layers over 0..1000 x 0..600.
  for (int i = 0; i < kLayers; ++i) scene->AddElement(&elements[static_cast<std::size_t>(i)], (i % 50) * 20, (i / 50) * 15);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(0, 1100);
  std::uniform_int_distribution<int> y(0, 700);
  std::vector<POINT> points(256);
  for (POINT& point : points) point = POINT{x(random), y(random)};
  std::size_t next = 0;
  for (auto _ : state) {
    const POINT& point = points[next++ % points.size()];
    benchmark::DoNotOptimize(scene->ElementFromPoint(point.x, point.y));
  }
  scene->RemoveAll();
  scene->Release(0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneElementFromPoint2000);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The selector and the configuration the scenes reached end before the module's leak report.
  Factory().m_singletons.ReleaseAll();
  return 0;
}
