// The two layout managers on their long paths: ApplyDependents along a chain of 500 controls,
// each anchored to the one before (moving the first places all of them, one notice at a time),
// and LayoutChildren over 200 docked children nested three deep.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ProductModuleBench.h"
#include "orvic/ILayoutManagers.h"
#include "support/LayoutControlDoubles.h"

namespace {

using OrvicTest::LayoutControl;
using OrvicTest::LayoutControlManager;
using OrvicTest::RecordingNodeTree;

struct World {
  RecordingNodeTree tree;
  LayoutControlManager manager;
  std::vector<std::unique_ptr<LayoutControl>> controls;

  LayoutControl& Add(int id, int parentId, RECT rect) {
    auto control = std::make_unique<LayoutControl>();
    control->id = id;
    control->tree = &tree;
    if (parentId == 0)
      tree.SetRootNode(id, rect);
    else
      tree.AddBottomUINode(parentId, id, rect);
    manager.controls[id] = control.get();
    controls.push_back(std::move(control));
    return *controls.back();
  }
};

void BM_ApplyDependentsChain(benchmark::State& state) {
  if (!OrvicBench::EnsureProductFactory()) {
    state.SkipWithError("no product module");
    return;
  }
  constexpr int kChain = 500;
  auto* anchor = OrvicBench::MakeProductComponent<IAnchorLayoutManager>(kAnchorLayoutManagerId);
  World world;
  anchor->Init(&world.tree, &world.manager);
  world.Add(1, 0, RECT{0, 0, 4000, 4000});
  for (int i = 0; i <= kChain; ++i) {
    const int id = 2 + i;
    world.Add(id, 1, RECT{0, 0, 1, 1}).anchor = anchor;
    world.manager.customIds[id] = 100 + i;
    if (i > 0) {
      anchor->SetAnchor(id, 0, 100 + i - 1, 10, 0, 1.0f, 1.0f);
      anchor->SetControlSize(id, 0, 4, 4);
    }
  }
  int step = 0;
  for (auto _ : state) {
    const RECT moved{step % 7, step % 5, step % 7 + 4, step % 5 + 4};
    ++step;
    world.controls[1]->SetRect(&moved);
  }
  state.SetItemsProcessed(state.iterations() * kChain);
  anchor->Release(0);
}
BENCHMARK(BM_ApplyDependentsChain);

void BM_LayoutChildrenNested(benchmark::State& state) {
  if (!OrvicBench::EnsureProductFactory()) {
    state.SkipWithError("no product module");
    return;
  }
  auto* percent = OrvicBench::MakeProductComponent<IPercentLayoutManager>(kPercentLayoutManagerId);
  World world;
  percent->Init(&world.tree, &world.manager);
  world.Add(1, 0, RECT{0, 0, 4000, 3000});
  world.Add(2, 1, RECT{0, 0, 4000, 3000});
  // 200 children: 8 under the top parent, 5 under each of those, 4 under each of those.
  int next = 3;
  auto addChildren = [&](int parent, int count, int level) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
      const int id = next++;
      world.Add(id, parent, RECT{0, 0, 10 + i, 10 + i});
      world.controls.back()->percent = percent;
      percent->SetLayoutMode(id, i + 1 == count ? 5 : 1 + (i + level) % 4);
      percent->SetOuterMargins(id, 1, 1, 1, 1);
      ids.push_back(id);
    }
    percent->SetInnerMargins(parent, 2, 2, 2, 2);
    return ids;
  };
  for (int a : addChildren(2, 8, 0))
    for (int b : addChildren(a, 5, 1)) addChildren(b, 4, 2);
  int step = 0;
  for (auto _ : state) {
    // A new size each round, so that every child changes and lays out its own children.
    const int grow = ++step % 2;
    const RECT size{0, 0, 4000 + grow, 3000 + grow};
    world.tree.SetNodeRect(2, &size, 0);
    percent->LayoutChildren(2);
  }
  state.SetItemsProcessed(state.iterations() * (next - 3));
  percent->Release(0);
}
BENCHMARK(BM_LayoutChildrenNested);

}  // namespace

BENCHMARK_MAIN();
