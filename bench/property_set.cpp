// Property-set costs: a control's typical burst of mixed setters and getters, and the
// First/Next walk whose every Next restarts from the first entry.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "runtime/memory/CPropertySet.h"
#include "share/CSharedServiceHost.h"
#include "BenchServices.h"

using namespace Orvic;

namespace {

using OrvicBench::EnsureServices;

void BM_MixedSetGet50(benchmark::State& state) {
  if (!EnsureServices()) {
    state.SkipWithError("no shared services");
    return;
  }
  for (auto _ : state) {
    // A new set is made in each iteration, so its construction and destruction are part of the
    // measured time and every burst starts with an empty set.
    CPropertySetHolder holder;
    CPropertySet& set = *holder.Get();
    for (std::uint32_t i = 0; i < 10; ++i) {
      set.SetInt(i, static_cast<int>(i));
      set.SetString(i, L"caption text");
      set.SetDWord(0x300000 + i, 0xFF00FF);
      benchmark::DoNotOptimize(set.GetInt(i, 0));
      benchmark::DoNotOptimize(set.GetDWord(0x300000 + i, 1));
    }
    benchmark::ClobberMemory();
  }
  // Ten rounds of three setters and two getters make 50 operations.
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_MixedSetGet50);

void BM_IterateInts(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  if (!EnsureServices()) {
    state.SkipWithError("no shared services");
    return;
  }
  CPropertySetHolder holder;
  // Filled once, outside the timing, with ids three apart: a count of 20 gives ids 0 to 57.
  for (std::uint32_t i = 0; i < count; ++i) holder->SetInt(i * 3, static_cast<int>(i));
  for (auto _ : state) {
    std::uint32_t id = 0;
    int value = 0;
    long sum = 0;
    // A zero result from FirstInt or NextInt ends the walk.
    for (int more = holder->FirstInt(&id, &value); more; more = holder->NextInt(&id, &value)) sum += value;
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(state.range(0));
}
// If each step rescans from the start, 200 entries take about 200 * 201 / 2 = 20,100 visits, hence
// the quadratic fit.
BENCHMARK(BM_IterateInts)->Arg(20)->Arg(50)->Arg(200)->Complexity(benchmark::oNSquared);

}  // namespace

BENCHMARK_MAIN();
