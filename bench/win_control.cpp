// The windowed control: one present of 20 dirty rectangles on a 1280 x 800 layered window
// (scene drawn into the canvas module's layered surface rectangle by rectangle, then shown
// through the headless layered update), and ResetRegion of a window whose background is a
// 1024 x 768 image with alpha holes (its region built from the opaque runs of every row).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchServices.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IWinControl.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/CPropertySet.h"
#include "support/FakeControl.h"
#include "support/FakeControlCore.h"
#include "support/HeadlessDriver.h"
#include "support/NullControlManager.h"
#include "support/RecordingFactory.h"
#include "support/RecordingUILib.h"
#include "uilib/win_control/SceneServiceDouble.h"
#include "uilib/win_control/ShapeElement.h"
#include "uilib/win_control/WinControl.h"
#include "uilib/win_control/WinControlKeys.h"

using namespace Orvic;

namespace {

class BenchCore final : public OrvicTest::FakeControlCore {
 public:
  IVisualElement* GetBackground() override { return background; }
  IVisualElement* background = nullptr;
};

// Knows a single control, id 1; any other id yields null. SetControlWindow reports success without
// storing the window handle.
class BenchManager final : public OrvicTest::NullControlManager {
 public:
  IControl* GetControl(int id) override { return id == 1 ? &control : nullptr; }
  IControlCore* GetControlCore(int id) override { return id == 1 ? &core : nullptr; }
  BOOL SetControlWindow(int, HWND) override { return 1; }
  OrvicTest::FakeControl control{0};
  BenchCore core;
};

// One window of control 1 over the product's node tree, made through a recording factory that
// answers the scene service with real scenes and the canvases with the canvas module's.
class BenchWindow {
 public:
  // Each failed step marks the benchmark as skipped and returns early, so the window and the tree
  // may still be null afterwards. The callers and the destructor test for that.
  BenchWindow(benchmark::State& state, RECT rect, bool layered) {
    if (!OrvicBench::EnsureServices() || plat::LoadLibraryW(L"GaxFact.dll") == nullptr) {
      state.SkipWithError("no shared services or factory module");
      return;
    }
    // The route has to be in place before the tree and the window are created below. It captures
    // this, so it is tied to the lifetime of this object.
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kSceneServiceId) return &m_service;
      if (id == kNormalCanvasId || id == kChannel4CanvasId || id == kThirdCanvasId)
        return Orvic::Host::CreateCanvasModuleComponent(id);
      return OrvicTest::ProductModuleEntries::Get().createComponent(id, 0);
    });
    m_tree = dynamic_cast<IUINodeTree*>(ComponentRegistry::CreateComponent(kUINodeTreeId, 0));
    window = dynamic_cast<Orvic::WinControl*>(ComponentRegistry::CreateComponent(kWinControlId, 0));
    if (m_tree == nullptr || window == nullptr) {
      state.SkipWithError("components not made");
      return;
    }
    m_tree->EnsureStore();
    // Node 1, the manager's control and the window's control id all have to agree, since the
    // manager answers only for id 1.
    m_tree->SetRootNode(1, rect);
    m_tree->SetNodeVisible(1, TRUE);
    m_manager.control.id = 1;
    window->SetControlId(1);
    CPropertySetHolder set;
    // The set carries raw addresses as integers and takes no ownership here. The manager and the
    // library are members, so they outlive the window, which the destructor body releases first.
    set->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
    set->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
    set->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
    if (layered) set->SetInt(Orvic::kPropLayeredWindow, 1);
    if (!layered) set->SetString(Orvic::kPropRegionSet, L"FROMBGIMAGES:ff00ff");
    window->SetProperty(set.Get());
    if (!window->CreateHostWindow(0, 0, nullptr)) {
      state.SkipWithError("no window");
      return;
    }
    window->ShowWindow(plat::SW_SHOW);
  }
  // Releases the window before the tree it was given, then the registered singletons, last made
  // first. All this runs before any member is destroyed, so the doubles and the factory are still
  // there.
  ~BenchWindow() {
    if (window != nullptr) window->Release(0);
    if (m_tree != nullptr) m_tree->Release(0);
    const auto registrations = m_factory.Registry().Registrations();
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) it->second->Release(1);
  }
  BenchCore& Core() { return m_manager.core; }

  Orvic::WinControl* window = nullptr;

 private:
  // Declaration order matters: the driver is built first and destroyed last, around the factory
  // and the doubles.
  OrvicTest::HeadlessDriver m_driver;
  OrvicTest::ScopedRecordingFactory m_factory;
  OrvicTest::SceneServiceDouble m_service;
  IUINodeTree* m_tree = nullptr;
  BenchManager m_manager;
  OrvicTest::RecordingUILib m_library;
};

void BM_LayeredPresentOf20DirtyRects(benchmark::State& state) {
  BenchWindow bench(state, RECT{0, 0, 1280, 800}, true);
  Orvic::WinControl* window = bench.window;
  if (window == nullptr || window->GetScene() == nullptr) return;
  OrvicTest::ShapeElement backdrop(1280, 800, 0x404040, 255);
  OrvicTest::ShapeElement glass(1280, 800, 0x00C0FF, 128);
  window->GetScene()->AddElement(&backdrop, 0, 0);
  window->GetScene()->AddElement(&glass, 0, 0);
  // These ticks run outside the timed loop, so work left over from showing the window and adding
  // the elements can be handled before measuring.
  for (int i = 0; i < 8; ++i) window->OnUIClock();
  IElementHost* host = window->GetElementHost();
  for (auto _ : state) {
    host->BeginUpdate();
    // A 5 x 4 grid of 120 x 90 rectangles spread over the window.
    for (int r = 0; r < 20; ++r) {
      // For r = 7 the column is 2 and the row 1, giving 510,210 to 630,300. The rectangles never
      // touch, and the last one ends at 1130,680, inside the window.
      const RECT rect{(r % 5) * 250 + 10, (r / 5) * 190 + 20, (r % 5) * 250 + 130, (r / 5) * 190 + 110};
      host->InvalidateRect(&rect);
    }
    host->EndUpdate();
    for (int tick = 0; tick < 4; ++tick) window->OnUIClock();
  }
  // The elements are locals destroyed before the window, so the scene must drop them first.
  window->GetScene()->RemoveAll();
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_LayeredPresentOf20DirtyRects)->Unit(benchmark::kMicrosecond);

// The opaque runs of a 1024 x 768 image with a 12 x 8 grid of round holes of radius 24.
std::vector<RECT> OpaqueRunsWithHoles() {
  constexpr int kWidth = 1024;
  constexpr int kHeight = 768;
  std::vector<RECT> runs;
  for (int y = 0; y < kHeight; ++y) {
    int start = -1;
    // The extra step at x == kWidth counts as not opaque, which closes a run reaching the right
    // edge.
    for (int x = 0; x <= kWidth; ++x) {
      bool opaque = x < kWidth;
      if (opaque) {
        // Twelve cells of 85 cover 1020 columns. The last four fall into a thirteenth cell centred
        // at 1062, at least 39 away, and so stay opaque.
        const int cx = (x / 85) * 85 + 42;
        const int cy = (y / 96) * 96 + 48;
        opaque = (x - cx) * (x - cx) + (y - cy) * (y - cy) > 24 * 24;
      }
      if (opaque && start < 0) start = x;
      if (!opaque && start >= 0) {
        // Right and bottom are exclusive. Row 48 starts with 0 to 18, then 67 to 103, and has 13
        // runs; row 0 misses every hole and gives one run of 1024.
        runs.push_back(RECT{start, y, x, y + 1});
        start = -1;
      }
    }
  }
  return runs;
}

void BM_ResetRegionFrom1024x768ImageWithAlphaHoles(benchmark::State& state) {
  BenchWindow bench(state, RECT{0, 0, 1024, 768}, false);
  Orvic::WinControl* window = bench.window;
  if (window == nullptr) return;
  OrvicTest::ShapeElement background(1024, 768, 0xFFFFFF, 255);
  background.opaque = OpaqueRunsWithHoles();
  bench.Core().background = &background;
  for (auto _ : state) window->ResetRegion();
  // With this hole pattern the count is 5472: 392 rows of 13 runs and 376 rows of one.
  state.counters["runs"] = static_cast<double>(background.opaque.size());
}
BENCHMARK(BM_ResetRegionFrom1024x768ImageWithAlphaHoles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
