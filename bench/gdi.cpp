// Drawing-layer costs: cutting one-pixel-high runs out of a 512 x 512 rectangle (the window
// region an image element builds from its transparent pixels), with the run count swept to
// show the cost grows linearly, and a 1280 x 800 BitBlt between memory contexts and onto a
// window's screen image.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/User.h"

namespace {

using namespace plat;

constexpr int kShapeSide = 512;
constexpr int kBlitWidth = 1280;
constexpr int kBlitHeight = 800;

// A region of `count` one-pixel-high runs spread over the rectangle, a few per row, in the
// order a row-by-row scan finds them.
HRGN CollectRuns(int count) {
  const HRGN runs = CreateRectRgn(0, 0, 0, 0);
  const int perRow = count / kShapeSide + 1;
  const int pitch = kShapeSide / perRow;
  for (int i = 0; i < count; ++i) {
    const int y = i / perRow;
    const int left = (i % perRow) * pitch + (y * 7) % (pitch / 2 + 1);
    const HRGN run = CreateRectRgn(left, y, left + pitch / 3 + 1, y + 1);
    CombineRgn(runs, runs, run, RGN_OR);
    DeleteObject(run);
  }
  return runs;
}

void BM_CombineRgnDiffRuns(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const HRGN runs = CollectRuns(count);
  const HRGN whole = CreateRectRgn(0, 0, kShapeSide, kShapeSide);
  const HRGN shape = CreateRectRgn(0, 0, 0, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CombineRgn(shape, whole, runs, RGN_DIFF));
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
  for (HRGN region : {runs, whole, shape}) DeleteObject(region);
}
// 1,000 runs is the case named; the sweep around it shows the growth.
BENCHMARK(BM_CombineRgnDiffRuns)->Arg(1000)->RangeMultiplier(4)->Range(125, 32000)->Complexity();

// The whole build as the image element does it: one OR per run, then the difference.
void BM_CollectAndCutRuns(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const HRGN whole = CreateRectRgn(0, 0, kShapeSide, kShapeSide);
  const HRGN shape = CreateRectRgn(0, 0, 0, 0);
  for (auto _ : state) {
    const HRGN runs = CollectRuns(count);
    benchmark::DoNotOptimize(CombineRgn(shape, whole, runs, RGN_DIFF));
    DeleteObject(runs);
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
  DeleteObject(whole);
  DeleteObject(shape);
}
BENCHMARK(BM_CollectAndCutRuns)->Arg(1000)->RangeMultiplier(4)->Range(125, 32000)->Complexity();

// A memory context with a bitmap of the blit size selected.
struct MemorySurface {
  MemorySurface() { previous = SelectObject(dc, bitmap); }
  ~MemorySurface() {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;

  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, kBlitWidth, kBlitHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = nullptr;
};

void SetBlitCounters(benchmark::State& state) {
  const std::int64_t bytes = static_cast<std::int64_t>(kBlitWidth) * kBlitHeight * kBytesPerPixel;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

void BM_BitBlt1280x800MemoryToMemory(benchmark::State& state) {
  MemorySurface source;
  MemorySurface destination;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BitBlt(destination.dc, 0, 0, kBlitWidth, kBlitHeight, source.dc, 0, 0, SRCCOPY));
  }
  SetBlitCounters(state);
}
BENCHMARK(BM_BitBlt1280x800MemoryToMemory)->Unit(benchmark::kMicrosecond);

void BM_BitBlt1280x800MemoryToWindow(benchmark::State& state) {
  SetVirtualClock(true, 0);
  headless::ResetWindowSystem();
  WNDCLASSW wc;
  wc.lpfnWndProc = &DefWindowProcW;
  wc.lpszClassName = L"BenchGdiWindow";
  RegisterClassW(&wc);
  const HWND window = CreateWindowExW(0, L"BenchGdiWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, kBlitWidth,
                                      kBlitHeight, nullptr, nullptr, nullptr, nullptr);
  {
    MemorySurface source;
    const HDC dc = GetDC(window);
    for (auto _ : state) {
      benchmark::DoNotOptimize(BitBlt(dc, 0, 0, kBlitWidth, kBlitHeight, source.dc, 0, 0, SRCCOPY));
    }
    ReleaseDC(window, dc);
  }
  SetBlitCounters(state);
  headless::ResetWindowSystem();
  SetVirtualClock(false);
}
BENCHMARK(BM_BitBlt1280x800MemoryToWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
