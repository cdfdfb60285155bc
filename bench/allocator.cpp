// Allocate/free pairs through the module allocator, glibc's malloc/free and mimalloc, at 16,
// 128 and 1,000 bytes on 1, 4 and 8 threads, with a table of throughput ratios at the end.
//
// glibc is called through its own entry points (__libc_malloc/__libc_free): linking mimalloc
// replaces malloc and free for the whole process, so plain malloc would measure mimalloc twice.
// The module allocator's chunks come from the stand-in host's heap allocator; one module block
// stays in use during the run, as live components keep it in a real process, so the pool does
// not hand its chunks back after every pair.
#include <benchmark/benchmark.h>
#include <mimalloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "runtime/memory/ModuleMemory.h"
#include "runtime/services/SharedServiceLookup.h"
#include "share/SharedServiceHost.h"

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void __libc_free(void* block);

namespace {

enum Family { kModule, kGlibc, kMimalloc };
const char* const kFamilyNames[] = {"module", "glibc", "mimalloc"};

struct ModuleAllocatorSetup {
  OrvicHost::CSharedServiceHost host;
  void* keepAlive = nullptr;
  ModuleAllocatorSetup() {
    host.Publish();
    ResetSharedServiceHostCache();
    keepAlive = Orvic::ModuleNew(16);
  }
  ~ModuleAllocatorSetup() { Orvic::ModuleDelete(keepAlive); }
};

void EnsureModuleAllocator() {
  static ModuleAllocatorSetup* setup = new ModuleAllocatorSetup();
  benchmark::DoNotOptimize(setup);
}

template <Family kFamily>
void PairBenchmark(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  if (state.thread_index() == 0) EnsureModuleAllocator();
  for (auto _ : state) {
    void* block = nullptr;
    if constexpr (kFamily == kModule) {
      block = Orvic::ModuleNew(size);
      benchmark::DoNotOptimize(block);
      Orvic::ModuleDelete(block);
    } else if constexpr (kFamily == kGlibc) {
      block = __libc_malloc(size);
      benchmark::DoNotOptimize(block);
      __libc_free(block);
    } else {
      block = mi_malloc(size);
      benchmark::DoNotOptimize(block);
      mi_free(block);
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void PairArguments(benchmark::internal::Benchmark* benchmark) {
  for (int size : {16, 128, 1000}) benchmark->Arg(size);
  benchmark->ArgName("bytes")->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
}

BENCHMARK(PairBenchmark<kModule>)->Name("pair/module")->Apply(PairArguments);
BENCHMARK(PairBenchmark<kGlibc>)->Name("pair/glibc")->Apply(PairArguments);
BENCHMARK(PairBenchmark<kMimalloc>)->Name("pair/mimalloc")->Apply(PairArguments);

// Prints the usual console lines and keeps every run's pairs per second for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.benchmark_name();
      int family = -1;
      for (int f = 0; f < 3; ++f) {
        if (name.find(std::string("pair/") + kFamilyNames[f] + "/") == 0) family = f;
      }
      auto items = run.counters.find("items_per_second");
      if (family < 0 || items == run.counters.end()) continue;
      long bytes = 0;
      std::sscanf(name.c_str() + name.find("bytes:") + 6, "%ld", &bytes);
      m_pairsPerSecond[{bytes, static_cast<long>(run.threads), family}] = items->second.value;
    }
  }

  void PrintRatios() const {
    std::printf("\nPairs per second (all threads together) and ratios; the aim is module/mimalloc >= 1 and "
                "module/glibc >= 3.\n");
    std::printf("%6s %7s %14s %14s %14s %16s %13s\n", "bytes", "threads", "module", "glibc", "mimalloc",
                "module/mimalloc", "module/glibc");
    for (const auto& [key, module] : m_pairsPerSecond) {
      auto [bytes, threads, family] = key;
      if (family != kModule) continue;
      auto glibc = m_pairsPerSecond.find({bytes, threads, kGlibc});
      auto mimalloc = m_pairsPerSecond.find({bytes, threads, kMimalloc});
      if (glibc == m_pairsPerSecond.end() || mimalloc == m_pairsPerSecond.end()) continue;
      std::printf("%6ld %7ld %14.0f %14.0f %14.0f %16.3f %13.3f\n", bytes, threads, module, glibc->second,
                  mimalloc->second, module / mimalloc->second, module / glibc->second);
    }
  }

 private:
  std::map<std::tuple<long, long, int>, double> m_pairsPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
