// The UI node tree's two walks that run on every mouse message and every Tab key: finding the
// node under a point (NodeFromPoint, with transparency honoured, on 2,000 shown nodes eight
// levels deep whose rectangles tile their parents), and a full round of the tab order
// (GetNextNode over 5,000 shown nodes until it comes back to the root).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "orvic/IUINodeTree.h"
#include "ProductModuleBench.h"

namespace {

IUINodeTree* MakeTree() {
  auto* tree = OrvicBench::MakeProductComponent<IUINodeTree>(kUINodeTreeId);
  if (tree != nullptr) tree->EnsureStore();
  return tree;
}

// Fills levels breadth first, `branching` children per node, until `count` nodes or `levels`
// levels exist. Children split their parent's rectangle into equal strips, across on even
// levels and down on odd ones, so every point of the root lies on a path to a deepest node.
void BuildTree(IUINodeTree* tree, int count, int branching, int levels, int size) {
  struct Pending {
    int id;
    int width;
    int height;
    int level;
  };
  tree->SetRootNode(1, RECT{0, 0, size, size});
  tree->SetNodeVisible(1, 1);
  std::vector<Pending> queue{{1, size, size, 0}};
  int next = 2;
  for (std::size_t at = 0; at < queue.size() && next <= count; ++at) {
    const Pending parent = queue[at];
    if (parent.level + 1 >= levels) continue;
    const bool across = parent.level % 2 == 0;
    const int stripW = across ? parent.width / branching : parent.width;
    const int stripH = across ? parent.height : parent.height / branching;
    for (int i = 0; i < branching && next <= count; ++i, ++next) {
      const int x = across ? i * stripW : 0;
      const int y = across ? 0 : i * stripH;
      tree->AddBottomUINode(parent.id, next, RECT{x, y, x + stripW, y + stripH});
      tree->SetNodeVisible(next, 1);
      queue.push_back({next, stripW, stripH, parent.level + 1});
    }
  }
}

void BM_NodeFromPoint(benchmark::State& state) {
  if (!OrvicBench::EnsureProductFactory()) {
    state.SkipWithError("no product module");
    return;
  }
  constexpr int kSize = 6561;  // 3^8: every strip keeps a whole width
  IUINodeTree* tree = MakeTree();
  BuildTree(tree, 2000, 3, 8, kSize);
  // A fixed spread of points over the root.
  std::vector<POINT> points;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 256; ++i) {
    seed = seed * 1664525u + 1013904223u;
    points.push_back(POINT{static_cast<LONG>((seed >> 8) % kSize), static_cast<LONG>((seed >> 20) % kSize)});
  }
  std::size_t at = 0;
  for (auto _ : state) {
    const POINT& point = points[at++ % points.size()];
    benchmark::DoNotOptimize(tree->NodeFromPoint(point.x, point.y, 1));
  }
  state.SetItemsProcessed(state.iterations());
  tree->Release(0);
}
BENCHMARK(BM_NodeFromPoint);

void BM_GetNextNodeRoundTrip(benchmark::State& state) {
  if (!OrvicBench::EnsureProductFactory()) {
    state.SkipWithError("no product module");
    return;
  }
  constexpr int kNodes = 5000;
  IUINodeTree* tree = MakeTree();
  BuildTree(tree, kNodes, 4, 8, 1 << 20);
  int visited = 0;
  for (auto _ : state) {
    visited = 0;
    int node = 1;
    do {
      node = tree->GetNextNode(node, 1);
      ++visited;
    } while (node != 1 && node != -1);
    benchmark::DoNotOptimize(visited);
  }
  state.counters["nodes"] = visited;
  state.SetItemsProcessed(state.iterations() * visited);
  tree->Release(0);
}
BENCHMARK(BM_GetNextNodeRoundTrip);

}  // namespace

BENCHMARK_MAIN();
