// The frame elements: laying out and drawing a nine-part frame of 4-pixel tiled edges at
// 1280 x 800 on the canvas module's four-channel canvas, and building the window region of a
// three-part bar 4,000 pixels wide whose middle is one pixel wide. The part images are test
// stand-ins served through the image creator.
#include <benchmark/benchmark.h>

#include <vector>

#include "CanvasBenchServices.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/frames/CNinePartImage.h"
#include "scene/frames/CThreePartImage.h"
#include "support/RecordingFactory.h"
#include "support/RecordingImageEngine.h"
#include "support/StandInComponents.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

// The canvas module's services with the part images the benchmarks name.
struct Services {
  Services() {
    // The image creator makes the 2-D image factory stand-in on its first request.
    TOrvicPtr<IComponent> creator(nullptr, 1030);
    const auto made = base.standIns.Made(331);
    factory = made.empty() ? nullptr : dynamic_cast<OrvicTest::RecordingImageFactory*>(made.front());
    if (factory == nullptr) return;
    factory->AddFile(L"tile4.png", 4, 4);
    factory->AddFile(L"end.png", 12, 20);
    factory->AddFile(L"middle1.png", 1, 20);
  }
  OrvicBench::CanvasBenchServices base;
  OrvicTest::RecordingImageFactory* factory = nullptr;
};

Services& Ready() {
  static Services* services = new Services();
  return *services;
}

template <class T>
T* Make(std::uint32_t componentId) {
  Ready();
  return dynamic_cast<T*>(OrvicTest::ProductModuleEntries::Get().createComponent(componentId, 0));
}

void BM_NinePartSetSizeAndDraw1280x800(benchmark::State& state) {
  auto* frame = Make<CNinePartImage>(kNinePartImageId);
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
  if (frame == nullptr || canvas == nullptr || Ready().factory == nullptr) {
    state.SkipWithError("no frame, canvas or images");
    return;
  }
  {
    CPropertySetHolder set;
    for (std::uint32_t i = 0; i < 9; ++i) set->SetString(0x200001 + i, L"tile4.png");
    frame->LoadFromPropertySet(set.Get());
  }
  canvas->SetSize(1280, 800);
  const RECT clip{0, 0, 1280, 800};
  for (auto _ : state) {
    frame->SetSize(1280, 800);
    benchmark::DoNotOptimize(frame->Draw(canvas, 0, 0, &clip));
  }
  state.SetItemsProcessed(state.iterations() * 1280 * 800);
  frame->Release(0);
  canvas->Release(0);
}
BENCHMARK(BM_NinePartSetSizeAndDraw1280x800)->Unit(benchmark::kMillisecond);

void BM_ThreePartRegion4000WithOnePixelMiddle(benchmark::State& state) {
  auto* bar = Make<CThreePartImageH>(kThreePartImageHId);
  if (bar == nullptr || Ready().factory == nullptr) {
    state.SkipWithError("no bar or images");
    return;
  }
  {
    CPropertySetHolder set;
    set->SetString(0x200004, L"end.png");
    set->SetString(0x200005, L"middle1.png");
    set->SetString(0x200006, L"end.png");
    bar->LoadFromPropertySet(set.Get());
  }
  bar->SetSize(4000, 0);
  for (auto _ : state) {
    HRGN region = bar->CreateRegion();
    benchmark::DoNotOptimize(region);
    plat::DeleteObject(region);
  }
  bar->Release(0);
}
BENCHMARK(BM_ThreePartRegion4000WithOnePixelMiddle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The singletons the rounds made end before the module's leak report, the last made first,
  // as the factory module ends them at a clean shutdown.
  const auto registrations = Ready().base.scope.Registry().Registrations();
  for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) it->second->Release(1);
  Ready().base.scope.Registry().Forget();
  return 0;
}
