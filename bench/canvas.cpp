// The canvas module's hot paths on window-sized canvases: a half-transparent fill, a stretched
// image, a tiled image and a surface blit, each composited OVER the whole area once per
// iteration.
#include <benchmark/benchmark.h>

#include <memory>

#include "canvas/CPellCanvas.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/IDrawers.h"
#include "support/ImageObjectDouble.h"

namespace {

template <class T>
T* Make(std::uint32_t id) {
  // Gives null when nothing was created or when the component does not implement T. The benchmarks
  // end their use of a component with Release(0), not delete.
  return dynamic_cast<T*>(Orvic::Host::CreateCanvasModuleComponent(id));
}

Orvic::IPellCanvas* MakeCanvas(int width, int height) {
  auto* canvas = Make<Orvic::IPellCanvas>(kChannel4CanvasId);
  if (canvas != nullptr) canvas->SetSize(width, height);
  return canvas;
}

// A picture with some variety in colour and alpha, so no path sees a single colour.
std::unique_ptr<OrvicTest::ImageObjectDouble> MakePicture(int width, int height) {
  auto image = std::make_unique<OrvicTest::ImageObjectDouble>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts wrap at 256, so x = 86 gives 258, stored as 2. The last value runs from 128 to
      // 255 and then starts again, so no pixel is fully transparent.
      image->SetPixel(x, y, static_cast<BYTE>(x * 3), static_cast<BYTE>(y * 5), static_cast<BYTE>(x ^ y),
                      static_cast<BYTE>(128 + (x + y) % 128));
    }
  }
  return image;
}

void BM_FillRectAlpha128_1280x800(benchmark::State& state) {
  Orvic::IPellCanvas* canvas = MakeCanvas(1280, 800);
  const RECT all{0, 0, 1280, 800};
  // The canvas is not cleared between rounds: each fill blends over the result of the one before.
  // Items are pixels, 1,024,000 per round.
  for (auto _ : state) canvas->FillRect(&all, 0x3366CC, 128);
  state.SetItemsProcessed(state.iterations() * 1280 * 800);
  canvas->Release(0);
}
BENCHMARK(BM_FillRectAlpha128_1280x800);

// Draws the whole square picture over the whole canvas; only the picture's side and the operation
// differ between the two callers.
void DrawImage(benchmark::State& state, int sourceSide, int operation) {
  Orvic::IPellCanvas* canvas = MakeCanvas(1920, 1080);
  auto* drawer = Make<IImageDrawer>(kImageDrawerChannel4Id);
  auto image = MakePicture(sourceSide, sourceSide);
  ImageDrawParams p;
  p.mixEffect = kImageMixPlain;
  p.operation = operation;
  p.destWidth = 1920;
  p.destHeight = 1080;
  p.srcWidth = sourceSide;
  p.srcHeight = sourceSide;
  p.alpha = 255;
  p.color = kImageNoColor;
  for (auto _ : state) {
    // A call that draws nothing would otherwise pass for a very fast one. The loop must be left
    // after SkipWithError, and break rather than return lets the releases below still run.
    if (drawer->DrawImage(canvas, image.get(), &p) != 1) {
      state.SkipWithError("nothing drawn");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
  drawer->Release(0);
  canvas->Release(0);
}

// The enlargement is uneven: 1920 / 512 = 3.75 times across and about 2.1 times down.
void BM_ImageStretch512To1920x1080(benchmark::State& state) { DrawImage(state, 512, kImageOpStretch); }
BENCHMARK(BM_ImageStretch512To1920x1080)->Unit(benchmark::kMillisecond);

// The canvas takes 60 tiles across and 33.75 down, so the bottom row is cut to 24 of its 32
// pixels.
void BM_ImageTile32Over1920x1080(benchmark::State& state) { DrawImage(state, 32, kImageOpTile); }
BENCHMARK(BM_ImageTile32Over1920x1080)->Unit(benchmark::kMillisecond);

void BM_BlitSurface1280x800(benchmark::State& state) {
  Orvic::IPellCanvas* canvas = MakeCanvas(1280, 800);
  Orvic::IPellCanvas* bind = MakeCanvas(1280, 800);
  const RECT all{0, 0, 1280, 800};
  // The source is filled once, before timing, with a partial alpha, so the loop measures the blit
  // alone and the blit has something to blend.
  bind->FillRect(&all, 0x00AA00, 160);
  for (auto _ : state) canvas->BlitSurface(bind, 0, 0, 0, 0, 1280, 800);
  state.SetItemsProcessed(state.iterations() * 1280 * 800);
  bind->Release(0);
  canvas->Release(0);
}
BENCHMARK(BM_BlitSurface1280x800);

}  // namespace

BENCHMARK_MAIN();
