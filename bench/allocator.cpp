// Allocate/free pairs through the module allocator, glibc's malloc/free and mimalloc: fixed
// sizes of 16, 64, 256 and 1,008 bytes (1,008 plus the module's 16-byte head fills its largest
// class, 1,024 bytes) and a mixed pattern, on 1, 4 and 8 threads each working on its own
// blocks; then a producer that allocates and a consumer thread that frees 10,000,000 blocks.
// A table at the end gives each case's median over the repetitions (run with
// --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true: interleaved
// repetitions keep a slow spell of the machine from falling on one allocator) and the ratios.
//
// The floor is a pair of calls into a shared library that do nothing: the module allocator and
// mimalloc are reached the same way, so at small sizes most of a pair is the floor. The table
// gives what each adds above it, in nanoseconds per pair.
//
// glibc's malloc and free are looked up in the C library itself: linking mimalloc replaces
// malloc and free for the whole process, and mimalloc exports __libc_malloc and __libc_free
// as well, so neither plain malloc nor those names would reach glibc.
// The module allocator's chunks come from the stand-in host's heap allocator. No module block
// stays in use during the run: an idle pool keeps its chunks until it is trimmed.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <mimalloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "runtime/memory/ModuleMemory.h"
#include "runtime/services/SharedServiceLookup.h"
#include "share/SharedServiceHost.h"

extern "C" void* OrvicBenchFloorAlloc(std::size_t size);
extern "C" void OrvicBenchFloorFree(void* block);

namespace {

// glibc's own entry points, from the C library's handle (its symbol scope holds no mimalloc).
struct GlibcEntries {
  void* (*malloc)(std::size_t) = nullptr;
  void (*free)(void*) = nullptr;
  GlibcEntries() {
    void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (libc == nullptr) {
      std::fprintf(stderr, "libc.so.6 not found: %s\n", dlerror());
      std::abort();
    }
    malloc = reinterpret_cast<void* (*)(std::size_t)>(dlsym(libc, "malloc"));
    free = reinterpret_cast<void (*)(void*)>(dlsym(libc, "free"));
    if (malloc == nullptr || free == nullptr || reinterpret_cast<void*>(malloc) == reinterpret_cast<void*>(&mi_malloc)) {
      std::fprintf(stderr, "glibc's malloc not found\n");
      std::abort();
    }
  }
};
const GlibcEntries g_glibc;

enum Family { kModule, kGlibc, kMimalloc, kFloor };
const char* const kFamilyNames[] = {"module", "glibc", "mimalloc", "floor"};
constexpr int kFamilyCount = 4;

// The size argument that stands for the mixed pattern.
constexpr int kMixed = 0;
// One round of the mixed pattern: allocated in this order, freed in kMixedFreeOrder.
constexpr std::size_t kMixedSizes[] = {24, 40, 72, 136, 264, 520, 16, 1000};
constexpr int kMixedCount = 8;
constexpr int kMixedFreeOrder[kMixedCount] = {3, 0, 6, 1, 7, 4, 2, 5};

constexpr long kProducedBlocks = 10000000;
constexpr std::size_t kProducedBytes = 64;

struct ModuleAllocatorSetup {
  Orvic::Host::CSharedServiceHost host;
  ModuleAllocatorSetup() {
    host.Publish();
    Orvic::ResetSharedServiceHostCache();
  }
};

void EnsureModuleAllocator() {
  static ModuleAllocatorSetup* setup = new ModuleAllocatorSetup();
  benchmark::DoNotOptimize(setup);
}

template <Family kFamily>
inline void* Allocate(std::size_t size) {
  if constexpr (kFamily == kModule) return Orvic::ModuleNew(size);
  if constexpr (kFamily == kGlibc) return g_glibc.malloc(size);
  if constexpr (kFamily == kFloor) return OrvicBenchFloorAlloc(size);
  return mi_malloc(size);
}

template <Family kFamily>
inline void Release(void* block) {
  if constexpr (kFamily == kModule) {
    Orvic::ModuleDelete(block);
  } else if constexpr (kFamily == kGlibc) {
    g_glibc.free(block);
  } else if constexpr (kFamily == kFloor) {
    OrvicBenchFloorFree(block);
  } else {
    mi_free(block);
  }
}

template <Family kFamily>
void PairBenchmark(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  EnsureModuleAllocator();
  if (size == kMixed) {
    void* blocks[kMixedCount];
    for (auto _ : state) {
      for (int i = 0; i < kMixedCount; ++i) {
        blocks[i] = Allocate<kFamily>(kMixedSizes[i]);
        benchmark::DoNotOptimize(blocks[i]);
      }
      for (int i : kMixedFreeOrder) Release<kFamily>(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kMixedCount);
    return;
  }
  for (auto _ : state) {
    void* block = Allocate<kFamily>(size);
    benchmark::DoNotOptimize(block);
    Release<kFamily>(block);
  }
  state.SetItemsProcessed(state.iterations());
}

void PairArguments(benchmark::internal::Benchmark* benchmark) {
  for (int size : {16, 64, 256, 1008, kMixed}) benchmark->Arg(size);
  benchmark->ArgName("bytes")->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
}

BENCHMARK(PairBenchmark<kModule>)->Name("pair/module")->Apply(PairArguments);
BENCHMARK(PairBenchmark<kGlibc>)->Name("pair/glibc")->Apply(PairArguments);
BENCHMARK(PairBenchmark<kMimalloc>)->Name("pair/mimalloc")->Apply(PairArguments);
BENCHMARK(PairBenchmark<kFloor>)->Name("pair/floor")->Apply(PairArguments);

// A single-producer, single-consumer ring of block pointers.
class PointerRing {
 public:
  bool Push(void* block) {
    std::uint64_t tail = m_tail.load(std::memory_order_relaxed);
    if (tail - m_head.load(std::memory_order_acquire) == kCapacity) return false;
    m_entries[tail % kCapacity] = block;
    m_tail.store(tail + 1, std::memory_order_release);
    return true;
  }
  void* Pop() {
    std::uint64_t head = m_head.load(std::memory_order_relaxed);
    if (head == m_tail.load(std::memory_order_acquire)) return nullptr;
    void* block = m_entries[head % kCapacity];
    m_head.store(head + 1, std::memory_order_release);
    return block;
  }

 private:
  static constexpr std::uint64_t kCapacity = 1024;
  void* m_entries[kCapacity] = {};
  alignas(64) std::atomic<std::uint64_t> m_head{0};
  alignas(64) std::atomic<std::uint64_t> m_tail{0};
};

// The benchmark's thread produces; a thread of its own consumes. One iteration moves
// kProducedBlocks blocks.
template <Family kFamily>
void ProducerConsumerBenchmark(benchmark::State& state) {
  EnsureModuleAllocator();
  for (auto _ : state) {
    auto ring = std::make_unique<PointerRing>();
    std::thread consumer([&ring] {
      for (long done = 0; done < kProducedBlocks;) {
        void* block = ring->Pop();
        if (block == nullptr) continue;
        Release<kFamily>(block);
        ++done;
      }
    });
    for (long i = 0; i < kProducedBlocks; ++i) {
      void* block = Allocate<kFamily>(kProducedBytes);
      benchmark::DoNotOptimize(block);
      while (!ring->Push(block)) {
      }
    }
    consumer.join();
  }
  state.SetItemsProcessed(state.iterations() * kProducedBlocks);
}

BENCHMARK(ProducerConsumerBenchmark<kModule>)->Name("producer_consumer/module")->Iterations(1)->UseRealTime();
BENCHMARK(ProducerConsumerBenchmark<kGlibc>)->Name("producer_consumer/glibc")->Iterations(1)->UseRealTime();
BENCHMARK(ProducerConsumerBenchmark<kMimalloc>)->Name("producer_consumer/mimalloc")->Iterations(1)->UseRealTime();

// Prints the usual console lines and keeps every run's pairs per second for the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With --benchmark_report_aggregates_only only the aggregates arrive: take the median.
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
      auto items = run.counters.find("items_per_second");
      if (items == run.counters.end()) continue;
      int family = 0;
      std::string caseName;
      if (!Parse(run.benchmark_name(), family, caseName)) continue;
      (median ? m_medians : m_pairsPerSecond)[{caseName, run.threads, family}].push_back(items->second.value);
    }
  }

  void PrintRatios() const {
    std::printf("\nMillion pairs per second (all threads together; median of the repetitions); module-floor\n"
                "and mimalloc-floor: nanoseconds per pair and thread above the floor.\n");
    std::printf("%-20s %7s %9s %9s %9s %16s %13s %14s %9s %13s %15s\n", "case", "threads", "module", "glibc",
                "mimalloc", "module/mimalloc", "module/glibc", "scaling", "floor", "module-floor",
                "mimalloc-floor");
    std::map<Key, std::vector<double>> cases = m_pairsPerSecond;
    cases.insert(m_medians.begin(), m_medians.end());
    for (const auto& [key, values] : cases) {
      const auto& [caseName, threads, family] = key;
      if (family != kModule) continue;
      double module = Find(caseName, threads, kModule);
      double glibc = Find(caseName, threads, kGlibc);
      double mimalloc = Find(caseName, threads, kMimalloc);
      double floor = Find(caseName, threads, kFloor);
      double single = Find(caseName, 1, kModule);
      // Aggregate over threads x the one-thread figure; 1 is perfect scaling.
      double scaling = single > 0 ? module / (static_cast<double>(threads) * single) : 0;
      std::printf("%-20s %7lld %9.1f %9.1f %9.1f %16.2f %13.2f %14.2f", caseName.c_str(),
                  static_cast<long long>(threads), module / 1e6, glibc / 1e6, mimalloc / 1e6,
                  mimalloc > 0 ? module / mimalloc : 0, glibc > 0 ? module / glibc : 0, scaling);
      if (floor > 0) {
        std::printf(" %9.1f %13.2f %15.2f", floor / 1e6, AboveFloor(module, floor, threads),
                    AboveFloor(mimalloc, floor, threads));
      }
      std::printf("\n");
    }
  }

 private:
  using Key = std::tuple<std::string, long long, int>;

  // "pair/module/bytes:64/real_time/threads:4" -> module, "pair 64"; false for other names.
  static bool Parse(const std::string& name, int& family, std::string& caseName) {
    std::vector<std::string> parts;
    for (std::size_t begin = 0; begin <= name.size();) {
      std::size_t end = std::min(name.find('/', begin), name.size());
      parts.push_back(name.substr(begin, end - begin));
      begin = end + 1;
    }
    if (parts.size() < 2) return false;
    family = static_cast<int>(std::find(kFamilyNames, kFamilyNames + kFamilyCount, parts[1]) - kFamilyNames);
    if (family == kFamilyCount) return false;
    caseName = parts[0];
    for (const std::string& part : parts) {
      if (part.rfind("bytes:", 0) != 0) continue;
      caseName += ' ';
      caseName += part == "bytes:0" ? std::string("mixed") : part.substr(6);
    }
    return true;
  }

  // Nanoseconds per pair on one thread above the floor's, from pairs per second of all threads.
  static double AboveFloor(double pairsPerSecond, double floorPairsPerSecond, long long threads) {
    if (pairsPerSecond <= 0) return 0;
    return static_cast<double>(threads) * 1e9 * (1 / pairsPerSecond - 1 / floorPairsPerSecond);
  }

  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
  }

  double Find(const std::string& caseName, long long threads, int family) const {
    auto median = m_medians.find({caseName, threads, family});
    if (median != m_medians.end()) return median->second.front();
    auto it = m_pairsPerSecond.find({caseName, threads, family});
    return it == m_pairsPerSecond.end() ? 0 : Median(it->second);
  }

  std::map<Key, std::vector<double>> m_pairsPerSecond;
  std::map<Key, std::vector<double>> m_medians;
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
