// The frame drawing layer with real images (decoded by the imaging module, drawn by the canvas
// module): bodies "n.mif" of 22 x 30, a 42-face strip of 14 x 16 and a 12-piece shadow strip of
// 24 x 32. A "PlayTile" row of 144 standing tiles seen from the bottom, with shadows, drawn
// through 10 dirty rectangles (the floor is a fill of the same rectangles): report it as a ratio
// to its floor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CardStripBench.h"
#include "controls/games/frame_draw/FrameDrawLayer.h"
#include "runtime/memory/CPropertySet.h"
#include "support/ProductModuleSetup.h"

using namespace Orvic;

namespace {

// The face strip comes from the card strip services; the bodies and the shadows lie beside it.
struct TileImages {
  TileImages() : strip("orvic_bench_frame_draw", 14, 16, 42) {
    folder = std::filesystem::path(strip.strip).replace_extension("").string() + "_tiles/";
    std::filesystem::create_directories(folder);
    const auto write = [](const std::string& path, const std::string& bytes) {
      plat::WriteWholeFile(plat::Utf8ToWide(path), bytes.data(), bytes.size());
    };
    for (int n = 1; n <= 8; ++n) write(folder + std::to_string(n) + ".mif", OrvicTest::EncodeFrameCodedStrip(22, 30, 1));
    write(folder + "shadows.gif", OrvicTest::EncodeFrameCodedStrip(24, 32, 12));
  }
  ~TileImages() { std::filesystem::remove_all(folder); }
  TileImages(const TileImages&) = delete;
  TileImages& operator=(const TileImages&) = delete;

  OrvicBench::CardStripServices strip;
  std::string folder;
};

TileImages& Ready() {
  static auto* images = new TileImages();
  return *images;
}

FrameDrawLayer* MakeTileLayer() {
  Ready();
  auto* layer =
      dynamic_cast<FrameDrawLayer*>(OrvicTest::ProductModuleEntries::Get().createComponent(kFrameDrawLayerId, 0));
  if (layer == nullptr) return nullptr;
  CPropertySetHolder set;
  set->SetString(kPropFrameResPath, plat::Utf8ToWide(Ready().folder).c_str());
  set->SetString(kPropFrameColorImage, plat::Utf8ToWide(Ready().strip.strip).c_str());
  set->SetString(kPropFrameShadowImage, plat::Utf8ToWide(Ready().folder + "shadows.gif").c_str());
  set->SetInt(kPropFrameDrawMode, kFrameDrawPlayTile);
  set->SetInt(kPropFrameDrawDir, kFrameDirBottom);
  layer->LoadFromPropertySet(set.Get());
  if (layer->GetColorImage() == nullptr || layer->GetShadowImage() == nullptr) {
    layer->Release(0);
    return nullptr;
  }
  return layer;
}

// 144 standing tiles drawn (or, for the floor, the rectangles filled) through 10 dirty
// rectangles.
void DrawThroughDirtyRects(benchmark::State& state, bool floor) {
  FrameDrawLayer* layer = MakeTileLayer();
  if (layer == nullptr) {
    state.SkipWithError("no layer or images");
    return;
  }
  std::vector<FrameScriptRecord> records;
  for (int i = 0; i < kMaxFrameScriptRecords; ++i)
    records.push_back(MakeFrameScriptRecord(i % 9 + 1, kFramePartStanding, 0, i % 7 == 0 ? 1 : 0));
  layer->SetFrameScript(records.data(), kMaxFrameScriptRecords);
  const int width = kMaxFrameScriptRecords * 22 + 40;
  const int height = 60;
  layer->SetSize(width, height);
  OrvicBench::DrawThroughTenDirtyRects(state, layer, width, height, floor);
  layer->Release(0);
}

void BM_FloorFill10DirtyRects(benchmark::State& state) { DrawThroughDirtyRects(state, true); }
void BM_Draw144PlayTilesThrough10DirtyRects(benchmark::State& state) { DrawThroughDirtyRects(state, false); }
BENCHMARK(BM_FloorFill10DirtyRects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw144PlayTilesThrough10DirtyRects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
