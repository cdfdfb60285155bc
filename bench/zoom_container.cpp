// The zoom container on the real modules of the process (the viewer's host session with the
// sample skin). Three figures, each against its floor in the same run:
//   - a paint after a one-pixel pan of a 400 x 400 view that shows 3,600 x 3,600 pixels of a
//     4,000 x 4,000 picture, stretched, against the same with a 440 x 440 picture shown 1:1:
//     stretched drawing reads the source part of the picture on every draw, so the ratio is the
//     cost of a large source;
//   - 1,000 pan steps (500 right, 500 back) and 1,000 alternating relative zooms (in by 2, out
//     by 2) of a container with its 64 pooled children and 200 placed ones, against the same
//     steps of a container with only its pool: the ratio is what the 200 children add.
// The setup checks that the fractions the children carry do not drift: after the steps every
// child is within one pixel of where it started, and half-way through the pans the children
// have moved by the exact distance to within one pixel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostSession.h"
#include "PngWriter.h"
#include "ViewerBenchSupport.h"
#include "orvic/IStaticText.h"
#include "orvic/IUILib.h"
#include "orvic/IZoomContainer.h"

namespace {

constexpr int kPlacedChildren = 200;
constexpr int kSteps = 1000;

std::string ZoomProps(int x, int y, int width, int height, const char* background) {
  auto prop = [](const char* name, const std::string& value) {
    return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
  };
  return prop("XOffset", std::to_string(x)) + prop("YOffset", std::to_string(y)) + prop("Width", std::to_string(width)) +
         prop("Height", std::to_string(height)) + prop("Background", background);
}

std::string Layout() {
  auto zoom = [](const char* name, const std::string& properties) {
    return std::string("<UIObject Type=\"ZoomContainer\" Name=\"") + name + "\"><Properties>" + properties +
           "</Properties></UIObject>\n";
  };
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<OrvicUILayout Version=\"1\">\n"
         "<UIObject Type=\"Container\" Name=\"Root\"><Properties>"
         "<Property Name=\"CreateType\" Value=\"win\"/><Property Name=\"Width\" Value=\"860\"/>"
         "<Property Name=\"Height\" Value=\"740\"/></Properties><Children>\n" +
         zoom("Large", ZoomProps(10, 10, 400, 400, "ONEIMAGE:sample\\bench_zoom_large.png?0,0,3600,3600;Stretch")) +
         zoom("Small", ZoomProps(420, 10, 400, 400, "ONEIMAGE:sample\\bench_zoom_small.png?0,0,400,400;Stretch")) +
         zoom("Crowd", ZoomProps(10, 420, 400, 300, "ONEIMAGE:sample\\bench_zoom_large.png?0,0,600,450;Stretch")) +
         zoom("Bare", ZoomProps(420, 420, 400, 300, "ONEIMAGE:sample\\bench_zoom_large.png?0,0,600,450;Stretch")) +
         "</Children></UIObject>\n</OrvicUILayout>\n";
}

// A picture of stripes and a grid, in premultiplied BGRA, written as PNG.
bool WritePicture(const std::filesystem::path& path, int size) {
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = &bits[(static_cast<std::size_t>(y) * size + x) * 4];
      const bool line = x % 50 == 0 || y % 50 == 0;
      p[0] = line ? 240 : static_cast<std::uint8_t>(x * 255 / size);
      p[1] = line ? 240 : static_cast<std::uint8_t>(y * 255 / size);
      p[2] = line ? 240 : static_cast<std::uint8_t>(((x + y) / 40 % 2) * 160);
      p[3] = 255;
    }
  }
  std::string error;
  return Orvic::Viewer::WritePng(path.string(), Orvic::Viewer::PixelView{size, size, size * 4, bits.data()}, error);
}

RECT RectOf(IControl* control) {
  RECT rect{};
  control->GetRect(&rect, 0);
  return rect;
}

// The process's modules, a copy of the sample skin with the layout and the pictures, and a
// library attached to a host window; made once per process.
struct Rig : ViewerBench::Session {
  bool Open() {
    if (!OpenWithSampleSkin("zoom", {"config/uiconfig.xml", "config/name2id.xml"})) return false;
    if (!WritePicture(skin / "data/ui/sample/bench_zoom_large.png", 4000) ||
        !WritePicture(skin / "data/ui/sample/bench_zoom_small.png", 440))
      return Fail("the pictures could not be written");
    ViewerBench::WriteFile(skin / "config/layout/bench_zoom.xml", Layout());
    if (!ConfigureAndAttach(L"OrvicBenchZoomHost", 860, 740, [] { return true; })) return false;
    if (lib->RestoreFromFile(L"bench_zoom.xml", 0) == 0) return Fail("the layout did not restore");
    ViewerBench::Present();
    large = Find(L"Large");
    small = Find(L"Small");
    crowd = Find(L"Crowd");
    bare = Find(L"Bare");
    if (large == nullptr || small == nullptr || crowd == nullptr || bare == nullptr) return Fail("no zoom container");
    // 200 children of another kind than the pool's, 12 x 12, scattered over the view.
    for (int i = 0; i < kPlacedChildren; ++i) {
      const int id = crowd->AcquireChild(0, 0, static_cast<int>(kStaticTextCtrlId), 0);
      IControl* child = id != 0 ? lib->GetControl(id) : nullptr;
      if (child == nullptr) return Fail("a child was not made");
      const RECT place{(i * 37) % 388, (i * 53) % 288, (i * 37) % 388 + 12, (i * 53) % 288 + 12};
      child->SetRect(&place);
      placed.push_back(child);
    }
    return CheckNoDrift();
  }

  IZoomContainer* Find(const wchar_t* name) {
    return dynamic_cast<IZoomContainer*>(lib->GetControl(lib->FindControlByName(name, 0)));
  }

  // The pan and zoom rounds once, with the children's places checked after each.
  bool CheckNoDrift() {
    std::vector<RECT> start = Places();
    for (int i = 0; i < kSteps / 2; ++i) crowd->Pan(1, 0);
    // Each step moves the view one image pixel, 400 / 600 of a client pixel.
    const double exact = kSteps / 2 * 400.0 / 600.0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      if (std::fabs(start[i].left - RectOf(placed[i]).left - exact) >= 1.0) return Fail("the pans drifted");
    }
    PanRound(crowd, kSteps / 2);
    for (int i = 0; i < kSteps / 2; ++i) crowd->Pan(-1, 0);
    if (Farthest(start) > 1) return Fail("the pans moved the children from their places");
    start = Places();
    ZoomRound(crowd);
    if (Farthest(start) > 1) {
      drift = "the zooms moved the children up to " + std::to_string(Farthest(start)) + " pixels from their places";
      return Fail(drift.c_str());
    }
    return true;
  }

  std::vector<RECT> Places() const {
    std::vector<RECT> places;
    for (IControl* child : placed) places.push_back(RectOf(child));
    return places;
  }
  // The farthest any placed child stands from its place in before (its size must be kept).
  long Farthest(const std::vector<RECT>& before) const {
    long farthest = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const RECT now = RectOf(placed[i]);
      if (now.right - now.left != 12 || now.bottom - now.top != 12) return 1000000;
      farthest = std::max<long>(farthest, std::max(std::labs(now.left - before[i].left), std::labs(now.top - before[i].top)));
    }
    return farthest;
  }

  // Steps pans of one pixel: half to the right, half back.
  static void PanRound(IZoomContainer* zoom, int steps) {
    for (int i = 0; i < steps / 2; ++i) zoom->Pan(1, 0);
    for (int i = 0; i < steps / 2; ++i) zoom->Pan(-1, 0);
  }
  // 1,000 relative zooms, in and out by turns.
  static void ZoomRound(IZoomContainer* zoom) {
    for (int i = 0; i < kSteps; ++i) zoom->Zoom(i % 2 == 0 ? 2.0F : 0.5F, 1);
  }

  void End() {
    if (lib != nullptr) Close();
  }

  IZoomContainer* large = nullptr;
  IZoomContainer* small = nullptr;
  IZoomContainer* crowd = nullptr;
  IZoomContainer* bare = nullptr;
  std::vector<IControl*> placed;
  std::string drift;
};

Rig* GetRig(benchmark::State& state) { return ViewerBench::GetOpenedRig<Rig>(state); }

void PaintAfterPan(benchmark::State& state, bool largePicture) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  IZoomContainer* zoom = largePicture ? rig->large : rig->small;
  int step = 1;
  for (auto _ : state) {
    zoom->Pan(step, 0);
    step = -step;
    ViewerBench::Present();
  }
}

void BM_PaintAfterPanOf440Picture(benchmark::State& state) { PaintAfterPan(state, false); }
void BM_PaintAfterPanOf4000Picture(benchmark::State& state) { PaintAfterPan(state, true); }
BENCHMARK(BM_PaintAfterPanOf440Picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAfterPanOf4000Picture)->Unit(benchmark::kMillisecond);

void BM_1000PansOfThePoolOnly(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  for (auto _ : state) Rig::PanRound(rig->bare, kSteps);
}
void BM_1000PansWith200Children(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  for (auto _ : state) Rig::PanRound(rig->crowd, kSteps);
}
void BM_1000ZoomsOfThePoolOnly(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  for (auto _ : state) Rig::ZoomRound(rig->bare);
}
void BM_1000ZoomsWith200Children(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  for (auto _ : state) Rig::ZoomRound(rig->crowd);
}
BENCHMARK(BM_1000PansOfThePoolOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000PansWith200Children)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000ZoomsOfThePoolOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_1000ZoomsWith200Children)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ViewerBench::RunThenEndRig<Rig>(argc, argv); }
