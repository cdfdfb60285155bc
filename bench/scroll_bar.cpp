// The scroll bar's position updates on the real modules of the process (the viewer's host
// session with the sample skin's scroll bar pictures): 10,000 SetPos steps across the range of a
// seven-part horizontal bar (both jump buttons on), each laying the parts out and firing
// "OnSBThumbPosChange" to a Lua handler; against the floor of the same 10,000 steps on a bar
// without parts (the model and the event only, the layout returns at once). Compare the two
// figures of one run: their ratio is what the parts' layout adds to a step.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "HostSession.h"
#include "ViewerBenchSupport.h"
#include "orvic/IScrollBar.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"

namespace {

constexpr int kSteps = 10000;
constexpr const char* kScriptFile = "bench_scroll_bar.lua";

const char* const kLayout =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<OrvicUILayout Version=\"1\">\n"
    "<UIObject Type=\"Container\" Name=\"Root\" ScriptFile=\"bench_scroll_bar.lua\"><Properties>"
    "<Property Name=\"CreateType\" Value=\"win\"/><Property Name=\"Width\" Value=\"640\"/>"
    "<Property Name=\"Height\" Value=\"80\"/></Properties><Children>\n"
    "<UIObject Type=\"ScrollBar\" Name=\"Bar\"><Properties>"
    "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"10\"/>"
    "<Property Name=\"Width\" Value=\"600\"/><Property Name=\"Height\" Value=\"16\"/>"
    "<Property Name=\"ScrollBarImagePath\" Value=\"sample\\scrollbar\\\"/>"
    "<Property Name=\"ScrollBarImagePostfixName\" Value=\"png\"/>"
    "<Property Name=\"HaveToStartBtn\" Value=\"true\"/><Property Name=\"HaveToEndBtn\" Value=\"true\"/>"
    "<Property Name=\"OnSBThumbPosChange\" Value=\"BenchScrollBar_OnPos\"/>"
    "</Properties></UIObject>\n</Children></UIObject>\n</OrvicUILayout>\n";

// The process's modules, a copy of the sample skin with the layout and a handler, and a
// library attached to a host window; made once per process.
struct Rig : ViewerBench::Session {
  bool Open() {
    if (!OpenWithSampleSkin("scrollbar", {"config/uiconfig.xml", "config/name2id.xml"})) return false;
    ViewerBench::WriteFile(skin / "config/luascript" / kScriptFile,
                           "moves = 0\nfunction BenchScrollBar_OnPos(control, id, horizontal, info, position, maximum)\n"
                           "  moves = moves + 1\n  return true\nend\n");
    ViewerBench::WriteFile(skin / "config/layout/bench_scroll_bar.xml", kLayout);
    if (!ConfigureAndAttach(L"OrvicBenchScrollBarHost", 640, 80, [] { return true; })) return false;
    if (lib->RestoreFromFile(L"bench_scroll_bar.xml", 0) == 0) return Fail("the layout did not restore");
    ViewerBench::Present();
    bar = dynamic_cast<IScrollBar*>(lib->GetControl(lib->FindControlByName(L"Bar", 0)));
    if (bar == nullptr) return Fail("no scroll bar");
    // Range 0..kSteps with a page of 10, so every step reports.
    const SCROLLINFO info{sizeof(SCROLLINFO), kScrollInfoRange | kScrollInfoPage, 0, kSteps, 10, 0, 0};
    bar->SetScrollInfo(&info, 0);
    partlessComponent = host.Create(kScrollBarCtrlId);
    partless = dynamic_cast<IScrollBar*>(partlessComponent);
    if (partless == nullptr) return Fail("no partless scroll bar");
    partless->SetScrollInfo(&info, 0);
    return true;
  }

  // The library, the partless bar and the configuration go back before the modules end.
  void End() {
    host.Release(partlessComponent);
    if (lib != nullptr) Close();
  }

  IScrollBar* bar = nullptr;
  IComponent* partlessComponent = nullptr;
  IScrollBar* partless = nullptr;
};

Rig* GetRig(benchmark::State& state) { return ViewerBench::GetOpenedRig<Rig>(state); }

void Steps(benchmark::State& state, bool withParts) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  IScrollBar* bar = withParts ? rig->bar : rig->partless;
  for (auto _ : state) {
    for (int position = 1; position <= kSteps; ++position) bar->SetPos(position, 0);
    bar->SetPos(0, 0);
  }
  if (bar->GetPos() != 0) state.SkipWithError("the bar did not follow");
}

void BM_SetPos10000StepsOnA7PartBar(benchmark::State& state) { Steps(state, true); }
void BM_SetPos10000StepsWithoutParts(benchmark::State& state) { Steps(state, false); }
BENCHMARK(BM_SetPos10000StepsWithoutParts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPos10000StepsOnA7PartBar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ViewerBench::RunThenEndRig<Rig>(argc, argv); }
