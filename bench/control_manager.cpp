// The control manager's name lookups as a restored layout uses them: FindControlByName over a
// library of 5,000 controls (a name the search meets last, and one that is absent, so the whole
// tree is walked), and FindControlByPath eight levels deep with eight siblings at every level;
// DispatchControlEvent for a control whose ten ancestor levels hold five hooks each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvic/IControlEventSink.h"
#include "orvic/IControlManager.h"
#include "orvic/IUINodeTree.h"
#include "ProductModuleBench.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace {

// A manager over its own node tree; controls are registered without control objects.
struct Library {
  Library() {
    tree = OrvicBench::MakeProductComponent<IUINodeTree>(kUINodeTreeId);
    manager = OrvicBench::MakeProductComponent<IControlManager>(kControlManagerId);
    tree->EnsureStore();
    manager->Init(nullptr, tree);
  }
  ~Library() {
    manager->Release(0);
    tree->Release(0);
  }
  int Add(const std::wstring& name, int parent) {
    const int id = manager->AddControl(name.c_str(), parent, nullptr, nullptr);
    const RECT box{0, 0, 10, 10};
    if (parent == 0)
      tree->SetRootNode(id, box);
    else
      tree->AddBottomUINode(parent, id, box);
    return id;
  }

  IUINodeTree* tree = nullptr;
  IControlManager* manager = nullptr;
};

// 5,000 controls, ten children per node breadth first: C1..C10 under the root, C11..C110 below
// them, and so on. The search takes the bottom-most child's subtree first, so the children of
// C111 (C1111..C1120, in the topmost branch at the deepest level) are among the last it meets.
void BuildWide(Library& library) {
  std::vector<int> queue{library.Add(L"Root", 0)};
  int count = 1;
  for (std::size_t at = 0; at < queue.size() && count < 5000; ++at) {
    for (int i = 0; i < 10 && count < 5000; ++i, ++count)
      queue.push_back(library.Add(L"C" + std::to_wstring(count), queue[at]));
  }
}

void BM_FindControlByName(benchmark::State& state) {
  if (!OrvicBench::EnsureProductFactory()) {
    state.SkipWithError("no product module");
    return;
  }
  Library library;
  BuildWide(library);
  const std::wstring name = state.range(0) == 0 ? L"C1111" : L"Absent";
  for (auto _ : state) benchmark::DoNotOptimize(library.manager->FindControlByName(name.c_str(), 0));
  state.SetLabel(state.range(0) == 0 ? "deep hit" : "absent");
}
BENCHMARK(BM_FindControlByName)->Arg(0)->Arg(1);

void BM_FindControlByPath(benchmark::State& state) {
  if (!OrvicBench::EnsureProductFactory()) {
    state.SkipWithError("no product module");
    return;
  }
  Library library;
  int parent = library.Add(L"Root", 0);
  std::wstring path = L"Root";
  for (int level = 1; level <= 8; ++level) {
    int chosen = 0;
    for (int sibling = 0; sibling < 8; ++sibling) {
      const int id = library.Add(L"Level" + std::to_wstring(level) + L"_" + std::to_wstring(sibling), parent);
      if (sibling == 5) chosen = id;
    }
    path += L"\\Level" + std::to_wstring(level) + L"_5";
    parent = chosen;
  }
  for (auto _ : state) benchmark::DoNotOptimize(library.manager->FindControlByPath(path.c_str(), 0));
}
BENCHMARK(BM_FindControlByPath);

// A hook that only counts what it hears.
struct CountingHook final : IControlEventSink {
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet*) override { ++heard; }
  long heard = 0;
};

void BM_DispatchControlEvent(benchmark::State& state) {
  if (!OrvicBench::EnsureProductFactory()) {
    state.SkipWithError("no product module");
    return;
  }
  Library library;
  std::vector<int> chain{library.Add(L"Root", 0)};
  for (int level = 1; level <= 10; ++level)
    chain.push_back(library.Add(L"Level" + std::to_wstring(level), chain.back()));
  std::vector<CountingHook> hooks(50);
  for (int level = 0; level < 10; ++level) {
    for (int i = 0; i < 5; ++i) library.manager->AddControlHook(chain[level], &hooks[level * 5 + i], 0);
  }
  CPropertySetHolder event;
  event->SetInt(4, 0x300012);
  for (auto _ : state) library.manager->DispatchControlEvent(chain.back(), event.Get());
  benchmark::DoNotOptimize(hooks.front().heard);
}
BENCHMARK(BM_DispatchControlEvent);

}  // namespace

BENCHMARK_MAIN();
