// Log-channel costs: a category whose mask bits are clear (nothing may be formatted) and one
// full file line appended to an open log file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"

using namespace Orvic;

namespace {

constexpr std::uint32_t kMaskedId = 0x7B01;
constexpr std::uint32_t kFileId = 0x7B02;

IComponentFactory* Factory() {
  // The lambda runs once per process, on the first call, and its result is kept even when null, so
  // both benchmarks then skip with an error. The load comes first because the lookup after it
  // expects a loaded factory.
  static IComponentFactory* factory = [] {
    plat::LoadLibraryW(Orvic::kFactoryModuleName);
    return Orvic::FindLoadedFactory();
  }();
  return factory;
}

void BM_MaskedCategory(benchmark::State& state) {
  IComponentFactory* factory = Factory();
  if (!factory) {
    state.SkipWithError("the factory module is not loaded");
    return;
  }
  factory->SetTraceMasks(kMaskedId, 0, 0);
  TraceContext channel(kMaskedId);
  int i = 0;
  for (auto _ : state) {
    // The arguments are still evaluated on each pass, so the counter's increment is part of the
    // measured cost.
    channel.Trace(L"masked line %d with %ls", ++i, L"text");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MaskedCategory);

void BM_FileLine(benchmark::State& state) {
  IComponentFactory* factory = Factory();
  if (!factory) {
    state.SkipWithError("the factory module is not loaded");
    return;
  }
  // The process id in the folder name keeps benchmark processes running at the same time out of
  // each other's log.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orvic-bench-trace-" + std::to_string(plat::GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  factory->SetTraceMasks(kFileId, 0, TraceContext::kTraceBit);
  if (factory->SetLogFile((folder / "bench.log").wstring().c_str()) != 1) {
    state.SkipWithError("cannot open the log file");
    return;
  }
  {
    // The inner scope destroys the channel before the log file and the masks are reset below.
    TraceContext channel(kFileId);
    int i = 0;
    for (auto _ : state) channel.Trace(L"file line %d with %ls", ++i, L"text");
  }
  factory->SetLogFile(nullptr);
  factory->SetTraceMasks(kFileId, 0, 0);
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing, so a leftover folder does
  // not end the run.
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_FileLine);

}  // namespace

BENCHMARK_MAIN();
