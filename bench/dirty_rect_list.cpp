// Dirty-rectangle list insertion: every AddRect compares the new rectangle with every stored
// one, so a burst of n invalidations costs up to n^2 comparisons. Measured for 1,000 random
// rectangles, scattered (few covered, the list grows) and clustered (most covered, it stays
// small).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "BenchServices.h"
#include "orvic/IDirtyRectCollector.h"
#include "runtime/component/ComponentRegistry.h"

using namespace Orvic;

namespace {

// count rectangles with corners in 0..extent and sides of 1..maxSide, the same for every run.
std::vector<RECT> RandomRects(int count, int extent, int maxSide) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> corner(0, extent);
  std::uniform_int_distribution<int> side(1, maxSide);
  std::vector<RECT> rects;
  rects.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int left = corner(random);
    const int top = corner(random);
    rects.push_back(RECT{left, top, left + side(random), top + side(random)});
  }
  return rects;
}

void AddAll(benchmark::State& state, const std::vector<RECT>& rects) {
  if (!OrvicBench::EnsureServices()) {
    state.SkipWithError("no shared services");
    return;
  }
  int kept = 0;
  for (auto _ : state) {
    IComponent* component = ComponentRegistry::CreateComponent(kDirtyRectListId, 0);
    auto* list = dynamic_cast<IDirtyRectCollector*>(component);
    if (list == nullptr) {
      state.SkipWithError("no dirty-rectangle list");
      break;
    }
    for (const RECT& rect : rects) list->AddRect(&rect);
    kept = list->GetRects(nullptr, 0);
    benchmark::DoNotOptimize(kept);
    component->Release(0);
  }
  state.counters["kept"] = kept;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rects.size()));
}

void BM_DirtyRectListAdd1000Scattered(benchmark::State& state) {
  static const std::vector<RECT> rects = RandomRects(1000, 1600, 40);
  AddAll(state, rects);
}
BENCHMARK(BM_DirtyRectListAdd1000Scattered);

void BM_DirtyRectListAdd1000Clustered(benchmark::State& state) {
  static const std::vector<RECT> rects = RandomRects(1000, 200, 200);
  AddAll(state, rects);
}
BENCHMARK(BM_DirtyRectListAdd1000Clustered);

}  // namespace

BENCHMARK_MAIN();
