// The card column's layer with a 21-frame strip (30 x 40, decoded by the imaging module, drawn
// by the canvas module): a 14-card hand replaced by the same hand with one card changed (what
// every card played or drawn runs; the floor is the replacement by the identical hand, which
// finds nothing to change), and a draw of 20 hand columns through 10 dirty rectangles (the
// floor is a fill of the same rectangles): report each as a ratio to its floor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "CardStripBench.h"
#include "controls/games/card_column/CardColumnLayer.h"
#include "runtime/memory/CPropertySet.h"
#include "support/ProductModuleSetup.h"

using namespace Orvic;

namespace {

OrvicBench::CardStripServices& Ready() {
  static auto* services = new OrvicBench::CardStripServices("orvic_bench_card_column", 30, 40, 21);
  return *services;
}

// A hand layer with the strip loaded, or null when it does not load.
CardColumnLayer* MakeColumnLayer() {
  Ready();
  auto* layer =
      dynamic_cast<CardColumnLayer*>(OrvicTest::ProductModuleEntries::Get().createComponent(kCardColumnLayerId, 0));
  if (layer == nullptr) return nullptr;
  if (layer->SetCardsImage(plat::Utf8ToWide(Ready().strip).c_str()) == 0) {
    layer->Release(0);
    return nullptr;
  }
  return layer;
}

std::vector<CardColumnRecord> HandOf(std::initializer_list<int> values) {
  std::vector<CardColumnRecord> cards;
  for (int v : values) cards.push_back(CardColumnRecord{static_cast<std::int8_t>(v), 0, 0});
  return cards;
}

void ReplaceHand(benchmark::State& state, bool change) {
  CardColumnLayer* layer = MakeColumnLayer();
  if (layer == nullptr) {
    state.SkipWithError("no layer or strip");
    return;
  }
  const auto first = HandOf({1, 1, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9, 11, 12});
  const auto second = HandOf({1, 1, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9, 11, 13});
  layer->ApendData(first.data(), static_cast<int>(first.size()));
  bool flip = false;
  for (auto _ : state) {
    const auto& hand = change && (flip = !flip) ? second : first;
    benchmark::DoNotOptimize(layer->ApendData(hand.data(), static_cast<int>(hand.size())));
  }
  state.SetItemsProcessed(state.iterations());
  layer->Release(0);
}

void BM_FloorApendDataSameHand(benchmark::State& state) { ReplaceHand(state, false); }
void BM_ApendDataOneCardChanged(benchmark::State& state) { ReplaceHand(state, true); }
BENCHMARK(BM_FloorApendDataSameHand);
BENCHMARK(BM_ApendDataOneCardChanged);

// 20 columns of 1 to 4 cards drawn (or, for the floor, filled) through 10 dirty rectangles.
void DrawThroughDirtyRects(benchmark::State& state, bool floor) {
  CardColumnLayer* layer = MakeColumnLayer();
  if (layer == nullptr) {
    state.SkipWithError("no layer or strip");
    return;
  }
  for (int c = 0; c < 20; ++c) {
    const auto column = HandOf({1 + c % 9, 2 + c % 9, 3 + c % 9, 4 + c % 9});
    layer->AppendColumn(column.data(), 1 + c % 4);
  }
  layer->SetMouseHover(3, 1);
  OrvicBench::DrawThroughTenDirtyRects(state, layer, layer->GetWidth(), layer->GetHeight(), floor);
  layer->Release(0);
}

void BM_FloorFill10DirtyRects(benchmark::State& state) { DrawThroughDirtyRects(state, true); }
void BM_Draw20ColumnsThrough10DirtyRects(benchmark::State& state) { DrawThroughDirtyRects(state, false); }
BENCHMARK(BM_FloorFill10DirtyRects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw20ColumnsThrough10DirtyRects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
