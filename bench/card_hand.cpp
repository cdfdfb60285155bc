// The card hand's layer with 54 cards of a 55-frame strip (71 x 96, decoded by the imaging
// module, drawn by the canvas module): the drag preview over the whole layer (what every mouse
// move of a drag runs), and a draw of all cards clipped to 1 and to 20 dirty rectangles,
// unscaled and after Scale(1.5) (a stretched draw scales through the whole strip). The floor is
// a fill of the same area in the same rectangles: report each draw as a ratio to it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "CardStripBench.h"
#include "controls/games/cards/CardHandLayer.h"
#include "orvic/IPellCanvas.h"
#include "runtime/memory/CPropertySet.h"
#include "support/ProductModuleSetup.h"

using namespace Orvic;

namespace {

OrvicBench::CardStripServices& Ready() {
  static auto* services = new OrvicBench::CardStripServices("orvic_bench_cards", 71, 96, 55);
  return *services;
}

// A layer of 54 cards in one row, or null when the strip does not load.
SpecialCardLayer* MakeHand(float scale) {
  Ready();
  auto* layer = dynamic_cast<SpecialCardLayer*>(
      OrvicTest::ProductModuleEntries::Get().createComponent(kSpecialCardLayerId, 0));
  if (layer == nullptr) return nullptr;
  CPropertySetHolder set;
  set->SetString(kPropCardImage, plat::Utf8ToWide(Ready().strip).c_str());
  set->SetInt(kPropWidth, 4000);
  layer->LoadFromPropertySet(set.Get());
  CardRecord cards[kMaxCards];
  for (int i = 0; i < kMaxCards; ++i) {
    cards[i].suit = static_cast<std::int8_t>(1 + i / 13 % 4);
    cards[i].rank = static_cast<std::int8_t>(1 + i % 13);
  }
  layer->SetCards(cards, kMaxCards);
  if (scale != 1.0f) layer->Scale(scale);
  layer->UpdateLayout();
  if (layer->GetCardImage() == nullptr || layer->GetCardImage()->GetFrameCount() != 55) {
    layer->Release(0);
    return nullptr;
  }
  return layer;
}

void BM_PreviewSelectRect54Cards(benchmark::State& state) {
  SpecialCardLayer* layer = MakeHand(1.0f);
  if (layer == nullptr) {
    state.SkipWithError("no layer or strip");
    return;
  }
  for (auto _ : state) layer->PreviewSelectRect(0, 0, layer->GetWidth() - 1, layer->GetHeight() - 1, nullptr);
  state.SetItemsProcessed(state.iterations() * kMaxCards);
  layer->Release(0);
}
BENCHMARK(BM_PreviewSelectRect54Cards);

// Draws (or, for the floor, fills) the layer's area in state.range(0) horizontal bands.
void DrawInBands(benchmark::State& state, float scale, bool floor) {
  SpecialCardLayer* layer = MakeHand(scale);
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
  if (layer == nullptr || canvas == nullptr) {
    state.SkipWithError("no layer, strip or canvas");
    return;
  }
  const int width = layer->GetWidth();
  const int height = layer->GetHeight();
  canvas->SetSize(width, height);
  const int bands = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < bands; ++i) {
      const RECT clip{0, height * i / bands, width, height * (i + 1) / bands};
      if (floor)
        canvas->FillRect(&clip, 0x00336699, 255);
      else
        benchmark::DoNotOptimize(layer->Draw(canvas, 0, 0, &clip));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(width) * height);
  layer->Release(0);
  canvas->Release(0);
}

void BM_Draw54Cards(benchmark::State& state) { DrawInBands(state, 1.0f, false); }
void BM_Draw54CardsScaled15(benchmark::State& state) { DrawInBands(state, 1.5f, false); }
void BM_FloorFillLayerArea(benchmark::State& state) { DrawInBands(state, 1.0f, true); }
void BM_FloorFillLayerAreaScaled15(benchmark::State& state) { DrawInBands(state, 1.5f, true); }
BENCHMARK(BM_FloorFillLayerArea)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw54Cards)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorFillLayerAreaScaled15)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw54CardsScaled15)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
