// What the card benchmarks share: the canvas bench services with the imaging and canvas modules
// answering their ids, and a frame-coded strip written to a temporary file for the process.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "CanvasBenchServices.h"
#include "canvas/GaxCanvasModule.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IDirtyRectCollector.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IVisualElement.h"
#include "platform/Kernel.h"
#include "support/GifStrip.h"

namespace OrvicBench {

struct CardStripServices {
  CardStripServices(const char* name, int width, int height, int frames) {
    base.scope.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      const auto among = [id](std::span<const std::uint32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
      if (among(Orvic::Host::ImagingModuleIds())) return Orvic::Host::CreateImagingModuleComponent(id);
      if (among(Orvic::Host::CanvasModuleIds())) return Orvic::Host::CreateCanvasModuleComponent(id);
      return base.standIns.Create(id);
    });
    strip = (std::filesystem::temp_directory_path() /
             (std::string(name) + "_" + std::to_string(plat::GetCurrentProcessId()) + ".gif")).string();
    const std::string bytes = OrvicTest::EncodeFrameCodedStrip(width, height, frames);
    plat::WriteWholeFile(plat::Utf8ToWide(strip), bytes.data(), bytes.size());
  }
  ~CardStripServices() { std::filesystem::remove(strip); }
  CardStripServices(const CardStripServices&) = delete;
  CardStripServices& operator=(const CardStripServices&) = delete;

  CanvasBenchServices base;
  std::string strip;
};

// Draws the layer (its corner at 0, 0, placed over width x height) through 10 dirty rectangles of
// a 4-channel canvas of that size, or, for the floor, fills the same rectangles; one item per
// rectangle. Skips the benchmark without a canvas.
inline void DrawThroughTenDirtyRects(benchmark::State& state, IVisualElement* layer, int width, int height, bool floor) {
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
  if (canvas == nullptr || canvas->GetDirtyRegion() == nullptr) {
    state.SkipWithError("no canvas");
    return;
  }
  const RECT everywhere{0, 0, width, height};
  layer->SetRect(&everywhere);
  canvas->SetSize(width, height);
  std::vector<RECT> rects;
  for (int i = 0; i < 10; ++i) rects.push_back(RECT{width * i / 10, (i % 3) * height / 4, width * (i + 1) / 10 + 8, height});
  for (const RECT& rect : rects) canvas->GetDirtyRegion()->AddRect(&rect);
  for (auto _ : state) {
    if (floor) {
      for (const RECT& rect : rects) canvas->FillRect(&rect, 0x00336699, 255);
    } else {
      benchmark::DoNotOptimize(layer->DrawDirty(canvas, 0, 0));
    }
  }
  state.SetItemsProcessed(state.iterations() * 10);
  canvas->Release(0);
}

}  // namespace OrvicBench
