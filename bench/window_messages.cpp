// Window-layer costs on the headless backend: posting and dispatching a long burst of
// messages through one procedure, and finding the window under a point in a tree of 200
// windows nested four deep.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/Kernel.h"
#include "platform/User.h"

namespace {

using namespace plat;

constexpr int kBurst = 100000;
constexpr int kChains = 50;      // top-level windows, each the root of a chain
constexpr int kChainDepth = 4;   // 50 chains x 4 levels = 200 windows
constexpr int kRootSize = 160;
constexpr int kRootsPerRow = 10;
constexpr int kNestingInset = 15;

LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    ++*reinterpret_cast<std::int64_t*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A clean headless window system on the virtual clock for one benchmark.
class HeadlessScope {
 public:
  HeadlessScope() {
    SetVirtualClock(true, 0);
    headless::ResetWindowSystem();
    WNDCLASSW wc;
    wc.lpfnWndProc = &CountingProc;
    wc.lpszClassName = L"BenchWindow";
    RegisterClassW(&wc);
  }
  ~HeadlessScope() {
    headless::ResetWindowSystem();
    SetVirtualClock(false);
  }
  HeadlessScope(const HeadlessScope&) = delete;
  HeadlessScope& operator=(const HeadlessScope&) = delete;

  static HWND Create(int x, int y, int size, HWND parent) {
    const DWORD style = WS_VISIBLE | (parent != nullptr ? WS_CHILD : WS_POPUP);
    return CreateWindowExW(0, L"BenchWindow", L"", style, x, y, size, size, parent, nullptr, nullptr, nullptr);
  }

  static void Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
};

void BM_PostAndDispatch100k(benchmark::State& state) {
  HeadlessScope scope;
  HWND window = HeadlessScope::Create(0, 0, 100, nullptr);
  std::int64_t delivered = 0;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&delivered));
  HeadlessScope::Drain();
  for (auto _ : state) {
    for (int i = 0; i < kBurst; ++i) PostMessageW(window, WM_USER, static_cast<WPARAM>(i), 0);
    HeadlessScope::Drain();
  }
  if (delivered != static_cast<std::int64_t>(state.iterations()) * kBurst) state.SkipWithError("messages lost");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBurst);
}
BENCHMARK(BM_PostAndDispatch100k)->Unit(benchmark::kMillisecond);

void BM_WindowFromPoint200Nested4Deep(benchmark::State& state) {
  HeadlessScope scope;
  for (int chain = 0; chain < kChains; ++chain) {
    HWND parent = HeadlessScope::Create((chain % kRootsPerRow) * kRootSize, (chain / kRootsPerRow) * kRootSize,
                                        kRootSize, nullptr);
    for (int level = 1; level < kChainDepth; ++level) {
      parent = HeadlessScope::Create(kNestingInset, kNestingInset, kRootSize - 2 * kNestingInset * level, parent);
    }
  }
  HeadlessScope::Drain();
  // A grid of points over the whole tree: roots, every nesting level and empty screen.
  std::vector<POINT> points;
  for (int y = 5; y < 6 * kRootSize; y += 37) {
    for (int x = 5; x < kRootsPerRow * kRootSize + 100; x += 41) points.push_back(POINT{x, y});
  }
  std::int64_t found = 0;
  for (auto _ : state) {
    for (const POINT& point : points) {
      HWND hwnd = WindowFromPoint(point);
      benchmark::DoNotOptimize(hwnd);
      found += hwnd != nullptr ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_WindowFromPoint200Nested4Deep);

}  // namespace

BENCHMARK_MAIN();
