// The image file element: building the window region of a 512 x 512 image with 1,000 clear
// runs; drawing a 512 x 512 image stretched to 1920 x 1080 and a 32 x 32 image tiled over
// 1920 x 1080 on the canvas module's four-channel canvas and image drawer. The images are test
// stand-ins made through the image creator.
#include <benchmark/benchmark.h>

#include <vector>

#include "CanvasBenchServices.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"
#include "platform/Kernel.h"
#include "scene/images/CImageFile.h"
#include "support/ImageObjectDouble.h"
#include "support/RecordingFactory.h"
#include "support/StandInComponents.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

OrvicBench::CanvasBenchServices& Ready() {
  static auto* services = new OrvicBench::CanvasBenchServices();
  return *services;
}

// A new element holding an image of width x height made from pixels; null when unavailable.
CImageFile* MakeElement(int width, int height) {
  Ready();
  auto* element = dynamic_cast<CImageFile*>(
      OrvicTest::ProductModuleEntries::Get().createComponent(kImageFileElementId, 0));
  if (element == nullptr) return nullptr;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (element->CreateImage(pixels.data(), width, height, 32, width * 4, 1) == 0) {
    element->Release(0);
    return nullptr;
  }
  return element;
}

// Clears 1,000 runs of 8 pixels spread over the rows of a 512 x 512 image.
void ClearRuns(OrvicTest::ImageObjectDouble* image) {
  for (int run = 0; run < 1000; ++run) {
    const int y = (run * 37) % 512;
    const int x0 = (run % 20) * 24;
    for (int x = x0; x < x0 + 8; ++x) image->SetPixel(x, y, 0, 0, 0, 0);
  }
}

void BM_RegionOf512x512With1000ClearRuns(benchmark::State& state) {
  for (auto _ : state) {
    // The region is cached per element, so every round takes a new one.
    state.PauseTiming();
    CImageFile* element = MakeElement(512, 512);
    if (element == nullptr) {
      state.SkipWithError("no element");
      return;
    }
    ClearRuns(dynamic_cast<OrvicTest::ImageObjectDouble*>(element->GetImage()));
    state.ResumeTiming();
    benchmark::DoNotOptimize(element->GetRegion());
    state.PauseTiming();
    element->Release(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RegionOf512x512With1000ClearRuns)->Unit(benchmark::kMillisecond);

void DrawRounds(benchmark::State& state, int imageSize, int mode, int drawWidth, int drawHeight) {
  CImageFile* element = MakeElement(imageSize, imageSize);
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
  if (element == nullptr || canvas == nullptr) {
    state.SkipWithError("no element or canvas");
    return;
  }
  canvas->SetSize(1920, 1080);
  element->SetDrawMode(mode, drawWidth, drawHeight);
  const RECT clip{0, 0, 1920, 1080};
  for (auto _ : state) benchmark::DoNotOptimize(element->Draw(canvas, 0, 0, &clip));
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
  element->Release(0);
  canvas->Release(0);
}

void BM_DrawStretch512To1920x1080(benchmark::State& state) { DrawRounds(state, 512, kPictureDrawStretch, 1920, 1080); }
BENCHMARK(BM_DrawStretch512To1920x1080)->Unit(benchmark::kMillisecond);

void BM_DrawTile32Over1920x1080(benchmark::State& state) { DrawRounds(state, 32, kPictureDrawTile, 0, 0); }
BENCHMARK(BM_DrawTile32Over1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
