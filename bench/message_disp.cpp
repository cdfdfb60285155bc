// The message dispatcher's full WM_MOUSEMOVE path over 1,000 controls in a 40 x 25 grid under
// the root: routing, the node tree's hit test, the hover bookkeeping (a move to another control
// each time) and the delivery to the control manager.
#include <benchmark/benchmark.h>

#include <vector>

#include "ProductModuleBench.h"
#include "orvic/IUINodeTree.h"
#include "platform/WindowConstants.h"
#include "support/NullControlManager.h"
#include "uilib/message_disp/MessageDisp.h"

namespace {

class CountingManager final : public OrvicTest::NullControlManager {
 public:
  LRESULT DispatchControlMessage(UINT, WPARAM, LPARAM, LRESULT*, int) override {
    ++delivered;
    return 1;
  }
  void SetHoverControlID(int id) override { hover = id; }
  int GetHoverControlID() override { return hover; }
  int delivered = 0;
  int hover = 0;
};

void BM_MouseMoveAcrossControls(benchmark::State& state) {
  if (!OrvicBench::EnsureProductFactory()) {
    state.SkipWithError("no product module");
    return;
  }
  auto* tree = OrvicBench::MakeProductComponent<IUINodeTree>(kUINodeTreeId);
  tree->EnsureStore();
  constexpr int kColumns = 40;
  constexpr int kRows = 25;
  constexpr int kCell = 20;
  tree->SetRootNode(1, RECT{0, 0, kColumns * kCell, kRows * kCell});
  tree->SetNodeVisible(1, 1);
  for (int i = 0; i < kColumns * kRows - 1; ++i) {
    const int x = (i % kColumns) * kCell;
    const int y = (i / kColumns) * kCell;
    tree->AddTopUINode(1, i + 2, RECT{x, y, x + kCell, y + kCell});
    tree->SetNodeVisible(i + 2, 1);
  }
  CountingManager manager;
  Orvic::MessageDisp disp;
  disp.Attach(nullptr, nullptr, nullptr, tree, &manager);
  std::vector<LPARAM> points;
  for (int i = 0; i < kColumns * kRows; i += 7)
    points.push_back(plat::MAKELPARAM((i % kColumns) * kCell + 5, (i / kColumns) * kCell + 5));
  std::size_t at = 0;
  for (auto _ : state) {
    LRESULT result = 0;
    benchmark::DoNotOptimize(disp.Dispatch(0, plat::WM_MOUSEMOVE, 0, points[at], &result));
    at = (at + 1) % points.size();
  }
  disp.Detach();
  tree->Release(0);
}
BENCHMARK(BM_MouseMoveAcrossControls);

}  // namespace

BENCHMARK_MAIN();
