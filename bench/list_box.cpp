// The list box's rows on the real modules of the process (the viewer's host session with the
// sample skin): 1,000 rows inserted at index 0, each moving every row label after it, against
// the floor of 1,000 rows appended to the end (a label made and placed, the bar updated, nothing
// moved). Compare the two figures of one run: their ratio is what re-placing the later rows
// adds. The rows are deleted between rounds, outside the timing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "HostSession.h"
#include "ViewerBenchSupport.h"
#include "orvic/IListBox.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"

namespace {

constexpr int kRows = 1000;

const char* const kLayout =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<OrvicUILayout Version=\"1\">\n"
    "<UIObject Type=\"Container\" Name=\"Root\"><Properties>"
    "<Property Name=\"CreateType\" Value=\"win\"/><Property Name=\"Width\" Value=\"200\"/>"
    "<Property Name=\"Height\" Value=\"220\"/></Properties><Children>\n"
    "<UIObject Type=\"ListBox\" Name=\"List\"><Properties>"
    "<Property Name=\"XOffset\" Value=\"10\"/><Property Name=\"YOffset\" Value=\"10\"/>"
    "<Property Name=\"Width\" Value=\"160\"/><Property Name=\"Height\" Value=\"200\"/>"
    "<Property Name=\"ItemHeight\" Value=\"20\"/>"
    "<Property Name=\"ScrollBarImagePath\" Value=\"sample\\scrollbar\\\"/>"
    "<Property Name=\"ScrollBarImagePostfixName\" Value=\"png\"/>"
    "</Properties></UIObject>\n</Children></UIObject>\n</OrvicUILayout>\n";

// The process's modules, a copy of the sample skin with the layout and a library attached to a
// host window; made once per process.
struct Rig : ViewerBench::Session {
  bool Open() {
    if (!OpenWithSampleSkin("listbox", {"config/uiconfig.xml", "config/name2id.xml"})) return false;
    ViewerBench::WriteFile(skin / "config/layout/bench_list_box.xml", kLayout);
    if (!ConfigureAndAttach(L"OrvicBenchListBoxHost", 200, 220, [] { return true; })) return false;
    if (lib->RestoreFromFile(L"bench_list_box.xml", 0) == 0) return Fail("the layout did not restore");
    ViewerBench::Present();
    list = dynamic_cast<IListBox*>(lib->GetControl(lib->FindControlByName(L"List", 0)));
    if (list == nullptr) return Fail("no list box");
    return true;
  }

  void End() {
    if (lib != nullptr) Close();
  }

  IListBox* list = nullptr;
};

Rig* GetRig(benchmark::State& state) { return ViewerBench::GetOpenedRig<Rig>(state); }

void Rows(benchmark::State& state, bool atFront) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  IListBox* list = rig->list;
  const std::wstring texts[] = {L"Apple", L"Banana", L"Cherry", L"Damson"};
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      const wchar_t* text = texts[i % 4].c_str();
      if (atFront)
        list->InsertString(text, 0);
      else
        list->AddString(text);
    }
    state.PauseTiming();
    if (list->GetCount() != kRows) state.SkipWithError("the rows were not all added");
    list->DeleteAllItems();
    state.ResumeTiming();
  }
}

void BM_Append1000Rows(benchmark::State& state) { Rows(state, false); }
void BM_Insert1000RowsAtTheFront(benchmark::State& state) { Rows(state, true); }
BENCHMARK(BM_Append1000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert1000RowsAtTheFront)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ViewerBench::RunThenEndRig<Rig>(argc, argv); }
