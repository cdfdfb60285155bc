// The colour block layer with a 40 x 40 grid of 12 x 12 blocks 2 pixels apart, every block
// coloured: a hit test of points spread over the grid (blocks, gaps and points outside it), and
// a draw of the whole grid through 10 dirty rectangles of a 4-channel canvas (the floor fills
// the same rectangles): report the draw as a ratio to its floor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "CardStripBench.h"
#include "controls/games/color_blocks/MultiColorKeys.h"
#include "controls/games/color_blocks/MultiColorLayer.h"
#include "runtime/memory/CPropertySet.h"
#include "support/ProductModuleSetup.h"

using namespace Orvic;

namespace {

constexpr int kSide = 40;

OrvicBench::CanvasBenchServices& Ready() {
  static auto* services = new OrvicBench::CanvasBenchServices();
  return *services;
}

// The grid with every block coloured, or null when the layer cannot be made.
MultiColorLayer* MakeGrid() {
  Ready();
  auto* layer = dynamic_cast<MultiColorLayer*>(OrvicTest::ProductModuleEntries::Get().createComponent(kMultiColorLayerId, 0));
  if (layer == nullptr) return nullptr;
  CPropertySetHolder set;
  set->SetInt(kPropColorGridRows, kSide);
  set->SetInt(kPropColorGridColumns, kSide);
  set->SetInt(kPropColorBlockWidth, 12);
  set->SetInt(kPropColorBlockHeight, 12);
  set->SetInt(kPropColorVerticalGap, 2);
  set->SetInt(kPropColorHorizontalGap, 2);
  layer->LoadFromPropertySet(set.Get());
  for (int i = 0; i < kSide * kSide; ++i) layer->SetBlockColor(i, static_cast<std::uint32_t>(i * 0x010203));
  return layer;
}

void BM_HitTestBlock40x40(benchmark::State& state) {
  MultiColorLayer* layer = MakeGrid();
  if (layer == nullptr) {
    state.SkipWithError("no layer");
    return;
  }
  std::vector<POINT> points;
  for (int i = 0; i < 97; ++i) points.push_back(POINT{(i * 37) % (layer->GetWidth() + 20) - 10, (i * 53) % (layer->GetHeight() + 20) - 10});
  std::size_t next = 0;
  for (auto _ : state) {
    const POINT& p = points[next];
    next = next + 1 == points.size() ? 0 : next + 1;
    benchmark::DoNotOptimize(layer->HitTestBlock(p.x, p.y));
  }
  state.SetItemsProcessed(state.iterations());
  layer->Release(0);
}
BENCHMARK(BM_HitTestBlock40x40);

void DrawGrid(benchmark::State& state, bool floor) {
  MultiColorLayer* layer = MakeGrid();
  if (layer == nullptr) {
    state.SkipWithError("no layer");
    return;
  }
  OrvicBench::DrawThroughTenDirtyRects(state, layer, layer->GetWidth(), layer->GetHeight(), floor);
  layer->Release(0);
}

void BM_FloorFill10DirtyRects(benchmark::State& state) { DrawGrid(state, true); }
void BM_Draw40x40BlocksThrough10DirtyRects(benchmark::State& state) { DrawGrid(state, false); }
BENCHMARK(BM_FloorFill10DirtyRects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw40x40BlocksThrough10DirtyRects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
