// The grid-line element: collecting the paint records of a grid of 1,000 rows and 50 columns
// (rows 20 pixels apart, columns 40 apart) over a small clip of 200 x 100 in its middle, as a
// scene does for one dirty rectangle of a large table. No line drawer module is loaded: the
// pairs name none, which costs the same.
#include <benchmark/benchmark.h>

#include "ProductModuleBench.h"
#include "orvic/IGridLineElement.h"
#include "scene/grid/CGridLineElement.h"
#include "scene/painting/PaintRecordList.h"

using namespace Orvic;

namespace {

void BM_CollectGrid1000x50OverASmallClip(benchmark::State& state) {
  auto* grid = OrvicBench::EnsureProductFactory()
                   ? OrvicBench::MakeProductComponent<CGridLineElement>(kGridLineElementId)
                   : nullptr;
  if (grid == nullptr) {
    state.SkipWithError("no grid-line element");
    return;
  }
  for (int row = 0; row < 1000; ++row) grid->AddLine(row * 20, kGridLineRow);
  for (int column = 0; column < 50; ++column) grid->AddLine(column * 40, kGridLineColumn);
  grid->SetSize(20000, 2000);
  Orvic::PaintRecordList list;
  const RECT clip{900, 10000, 1100, 10100};
  for (auto _ : state) {
    list.Clear();
    benchmark::DoNotOptimize(grid->CollectPaintRecords(&list, 0, 0, clip));
  }
  state.counters["lines"] = list.GetPairCount();
  grid->Release(0);
}
BENCHMARK(BM_CollectGrid1000x50OverASmallClip);

}  // namespace

BENCHMARK_MAIN();
