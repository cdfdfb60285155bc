// The table's rows on the real modules of the process (the viewer's host session with the
// sample skin), six label columns each. Two pairs, each against a floor of the same run:
//   - SetVScrollPos in 20-pixel steps down a table of 10,000 rows (every row is placed again or
//     hidden at each step) against the same steps down a table of 100 rows: their ratio is what
//     the rows outside the view cost;
//   - 1,000 rows appended from the labels the table keeps of deleted rows (recycled) against
//     1,000 rows appended with new labels (made through the UI library): their ratio is what
//     recycling saves. The rows are deleted between rounds, outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "HostSession.h"
#include "ViewerBenchSupport.h"
#include "orvic/ITable.h"
#include "orvic/IUILib.h"
#include "platform/User.h"

namespace {

constexpr int kColumns = 6;
constexpr int kBigRows = 10000;
constexpr int kSmallRows = 100;
constexpr int kInsertedRows = 1000;
constexpr int kStep = 20;

std::string TableObject(const char* name, int x) {
  return std::string("<UIObject Type=\"Table\" Name=\"") + name + "\"><Properties>"
         "<Property Name=\"XOffset\" Value=\"" + std::to_string(x) + "\"/><Property Name=\"YOffset\" Value=\"0\"/>"
         "<Property Name=\"Width\" Value=\"300\"/><Property Name=\"Height\" Value=\"200\"/>"
         "</Properties></UIObject>\n";
}

// The process's modules, a copy of the sample skin with three tables in one window and a
// library attached to a host window; made once per process.
struct Rig : ViewerBench::Session {
  bool Open() {
    if (!OpenWithSampleSkin("table", {"config/uiconfig.xml", "config/name2id.xml"})) return false;
    const std::string layout =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<OrvicUILayout Version=\"1\">\n"
        "<UIObject Type=\"Container\" Name=\"Root\"><Properties>"
        "<Property Name=\"CreateType\" Value=\"win\"/><Property Name=\"Width\" Value=\"900\"/>"
        "<Property Name=\"Height\" Value=\"200\"/></Properties><Children>\n" +
        TableObject("Big", 0) + TableObject("Small", 300) + TableObject("Rows", 600) +
        "</Children></UIObject>\n</OrvicUILayout>\n";
    ViewerBench::WriteFile(skin / "config/layout/bench_table.xml", layout.c_str());
    if (!ConfigureAndAttach(L"OrvicBenchTableHost", 900, 200, [] { return true; })) return false;
    if (lib->RestoreFromFile(L"bench_table.xml", 0) == 0) return Fail("the layout did not restore");
    big = Find(L"Big");
    small = Find(L"Small");
    rows = Find(L"Rows");
    if (big == nullptr || small == nullptr || rows == nullptr) return Fail("no table");
    for (ITable* table : {big, small, rows}) {
      table->SetAutoRefresh(0);
      for (int i = 0; i < kColumns; ++i) table->AppendColumnSimple(50, 0);
    }
    // The pointer away from the window: rows shown under it would ask for a new hover control.
    plat::headless::InjectMouseMove(POINT{5000, 5000});
    big->AppendRows(kBigRows, 0);
    small->AppendRows(kSmallRows, 0);
    ViewerBench::Present();
    return true;
  }
  ITable* Find(const wchar_t* name) { return dynamic_cast<ITable*>(lib->GetControl(lib->FindControlByName(name, 0))); }

  void End() {
    if (lib != nullptr) Close();
  }

  ITable* big = nullptr;
  ITable* small = nullptr;
  ITable* rows = nullptr;
};

Rig* GetRig(benchmark::State& state) { return ViewerBench::GetOpenedRig<Rig>(state); }

// One pass of 20-pixel steps from the top to the end of the first 100 rows' worth of content.
void Scroll(benchmark::State& state, bool bigTable) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  ITable* table = bigTable ? rig->big : rig->small;
  const int end = kSmallRows * kStep;
  for (auto _ : state) {
    for (int y = 0; y <= end; y += kStep) table->SetVScrollPos(y);
  }
  state.SetItemsProcessed(state.iterations() * (end / kStep + 1));
}

void BM_ScrollDown100RowsOf100(benchmark::State& state) { Scroll(state, false); }
void BM_ScrollDown100RowsOf10000(benchmark::State& state) { Scroll(state, true); }
BENCHMARK(BM_ScrollDown100RowsOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollDown100RowsOf10000)->Unit(benchmark::kMillisecond);

// 1,000 rows appended; between rounds the rows go (their labels into the cache), and for fresh
// labels the columns go first (a deleted column destroys its labels), so that the cache stays
// empty and the next round makes new ones.
void Append(benchmark::State& state, bool recycled) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  ITable* table = rig->rows;
  if (recycled) {
    // The labels of one round wait in the table's cache before the first timed round.
    table->AppendRows(kInsertedRows, 0);
    table->DeleteAllRow();
  }
  for (auto _ : state) {
    table->AppendRows(kInsertedRows, 0);
    state.PauseTiming();
    if (table->GetRowCount() != kInsertedRows) state.SkipWithError("the rows were not all added");
    if (recycled) {
      table->DeleteAllRow();
    } else {
      for (int i = 0; i < kColumns; ++i) table->DeleteColumn(0, 0);
      table->DeleteAllRow();
      for (int i = 0; i < kColumns; ++i) table->AppendColumnSimple(50, 0);
    }
    state.ResumeTiming();
  }
}

void BM_Append1000RowsNewLabels(benchmark::State& state) { Append(state, false); }
void BM_Append1000RowsRecycledLabels(benchmark::State& state) { Append(state, true); }
BENCHMARK(BM_Append1000RowsNewLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append1000RowsRecycledLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ViewerBench::RunThenEndRig<Rig>(argc, argv); }
