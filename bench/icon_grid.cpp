// The icon grid at the sizes a real grid reaches (an icon drawer, an emoji picker), on the real
// modules of the process with the sample skin: the cells of the sample page (40 x 40, the grid's
// three backgrounds and the disc mask) in a 1000 x 800 window, 20 to a row.
//   Restore/N       the layout of a grid of N cells restored, then the present (the page is
//                   cleared outside the timing);
//   CountChange/N   a grid restored empty given N cells through SetIconBoxCount, then the
//                   present (the cells are taken back outside the timing);
//   CellSetting/N   one cell setting of a grid of N cells ("IconSize" in turn 30,30 and 28,28)
//                   changed through the library, then the present;
//   CellMask/N      the same for the cells' mask picture (the whole disc and a part of it).
// Run with --benchmark_repetitions=3 and read the medians: the largest count whose restore and
// count change stay within a second is the most cells a grid makes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "HostSession.h"
#include "ViewerBenchSupport.h"
#include "controls/extended/icon_box/IconBoxKeys.h"
#include "orvic/IIconBoxGrid.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "runtime/memory/CPropertySet.h"

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 800;

std::string Property(const char* name, const std::string& value) {
  return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
}

// The page: a windowed container holding the grid "Icons" of count cells.
std::string Layout(int count) {
  const std::string grid =
      "<UIObject Type=\"IconBoxGrid\" Name=\"Icons\"><Properties>" + Property("Width", std::to_string(kWindowWidth)) +
      Property("Height", std::to_string(kWindowHeight)) + Property("IconboxWidth", "40") +
      Property("IconboxHeight", "40") + Property("ColSpace", "10") + Property("RowSpace", "10") +
      Property("IconboxBackground", "COLOR:RGB:200,204,212;") + Property("IconboxBGHover", "COLOR:RGB:224,228,236;") +
      Property("IconboxBGPressed", "COLOR:RGB:150,156,168;") + Property("IconboxMask", "sample\\iconbox_disc.png") +
      Property("IconboxCount", std::to_string(count)) + "</Properties></UIObject>";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<OrvicUILayout Version=\"1\">\n"
         "<UIObject Type=\"Container\" Name=\"Page\"><Properties>" +
         Property("CreateType", "win") + Property("Width", std::to_string(kWindowWidth)) +
         Property("Height", std::to_string(kWindowHeight)) + Property("Background", "COLOR:RGB:255,255,255;") +
         "</Properties><Children>" + grid + "</Children></UIObject>\n</OrvicUILayout>\n";
}

struct Rig : ViewerBench::Session {
  bool Open() {
    if (!OpenWithSampleSkin("icon-grid", {"config/uiconfig.xml", "config/name2id.xml"})) return false;
    if (!ConfigureAndAttach(L"OrvicBenchIconGridHost", kWindowWidth, kWindowHeight, [] { return true; })) return false;
    return true;
  }
  // Writes the layout of a grid of count cells and restores it; the grid, null when the
  // restore failed.
  IIconBoxGrid* Restore(int count) {
    ViewerBench::WriteFile(skin / "config/layout/bench_icon_grid.xml", Layout(count));
    if (lib->RestoreFromFile(L"bench_icon_grid.xml", 0) == 0) return nullptr;
    return dynamic_cast<IIconBoxGrid*>(lib->GetControl(lib->FindControlByName(L"Icons", 0)));
  }
  void Clear() {
    lib->clearall();
    ViewerBench::Present();
  }
  void End() {
    if (lib != nullptr) Close();
  }
};

Rig* GetRig(benchmark::State& state) { return ViewerBench::GetOpenedRig<Rig>(state); }

void BM_Restore(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    IIconBoxGrid* grid = rig->Restore(count);
    ViewerBench::Present();
    state.PauseTiming();
    if (grid == nullptr || grid->GetIconBoxCount() != count) state.SkipWithError("the grid did not make every cell");
    rig->Clear();
    state.ResumeTiming();
  }
}

void BM_CountChange(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int count = static_cast<int>(state.range(0));
  IIconBoxGrid* grid = rig->Restore(0);
  if (grid == nullptr) {
    state.SkipWithError("no grid");
    return;
  }
  ViewerBench::Present();
  for (auto _ : state) {
    const int made = grid->SetIconBoxCount(count);
    ViewerBench::Present();
    state.PauseTiming();
    if (made != count) state.SkipWithError("the grid did not make every cell");
    grid->SetIconBoxCount(0);
    ViewerBench::Present();
    state.ResumeTiming();
  }
  rig->Clear();
}

// One cell setting of every cell changed, the two texts in turn, then the present.
void CellSettingRounds(benchmark::State& state, std::uint32_t key, const wchar_t* first, const wchar_t* second) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int count = static_cast<int>(state.range(0));
  IIconBoxGrid* grid = rig->Restore(count);
  if (grid == nullptr || grid->GetIconBoxCount() != count) {
    state.SkipWithError("no grid of that count");
    rig->Clear();
    return;
  }
  ViewerBench::Present();
  const int id = static_cast<int>(grid->GetControlID());
  const wchar_t* texts[] = {first, second};
  int round = 0;
  for (auto _ : state) {
    Orvic::CPropertySetHolder bag;
    bag->SetString(key, texts[round++ % 2]);
    rig->lib->SetControlProperty(id, bag.Get());
    ViewerBench::Present();
  }
  rig->Clear();
}

void BM_CellSetting(benchmark::State& state) { CellSettingRounds(state, Orvic::kPropIconSize, L"28,28", L"30,30"); }
void BM_CellMask(benchmark::State& state) {
  CellSettingRounds(state, Orvic::kPropIconBoxMaskImage, L"sample\\iconbox_disc.png?0,0,20,20", L"sample\\iconbox_disc.png");
}

void Counts(benchmark::internal::Benchmark* bench) {
  for (int count : {256, 1024, 4096, 8192, 16384, 32768}) bench->Arg(count);
}

BENCHMARK(BM_Restore)->Apply(Counts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountChange)->Apply(Counts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellSetting)->Apply(Counts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellMask)->Apply(Counts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ViewerBench::RunThenEndRig<Rig>(argc, argv); }
