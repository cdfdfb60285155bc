// The table's rows on the real modules of the process (the viewer's host session with the
// sample skin), six label columns each. Two pairs, each against a floor of the same run:
//   - SetVScrollPos in 20-pixel steps down a table of 10,000 rows (every row is placed again or
//     hidden at each step) against the same steps down a table of 100 rows: their ratio is what
//     the rows outside the view cost;
//   - 1,000 rows appended from the labels the table keeps of deleted rows (recycled) against
//     1,000 rows appended with new labels (made through the UI library): their ratio is what
//     recycling saves. The rows are deleted between rounds, outside the timing.
// And a log or data viewer's sizes, 2^20 and 2^22 rows of one label column (a log) and of six (a
// data viewer), read as the ratio of the two sizes (run with --benchmark_repetitions=3 and read
// the medians):
//   - Fill: the rows appended at once, then a log line's text given to the first cell of each;
//     the counters are the heap the rows hold (mallinfo2) in all and per row, and the pages the
//     fill touched for the first time (each a page fault);
//   - Scroll: one row down and back in the middle of the full table, each followed by the present;
//   - Trim: the first row deleted and one appended, as a viewer keeping its last N lines does;
//   - Teardown: DeleteAllRow of the full table.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cwchar>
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
constexpr int kRowHeight = 20;
constexpr int kHugeRows = 1 << 20;
constexpr int kHugerRows = 1 << 22;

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
        "<Property Name=\"CreateType\" Value=\"win\"/><Property Name=\"Width\" Value=\"1500\"/>"
        "<Property Name=\"Height\" Value=\"200\"/></Properties><Children>\n" +
        TableObject("Big", 0) + TableObject("Small", 300) + TableObject("Rows", 600) + TableObject("Log", 900) +
        TableObject("Data", 1200) +
        "</Children></UIObject>\n</OrvicUILayout>\n";
    ViewerBench::WriteFile(skin / "config/layout/bench_table.xml", layout.c_str());
    if (!ConfigureAndAttach(L"OrvicBenchTableHost", 1500, 200, [] { return true; })) return false;
    if (lib->RestoreFromFile(L"bench_table.xml", 0) == 0) return Fail("the layout did not restore");
    big = Find(L"Big");
    small = Find(L"Small");
    rows = Find(L"Rows");
    log = Find(L"Log");
    data = Find(L"Data");
    if (big == nullptr || small == nullptr || rows == nullptr || log == nullptr || data == nullptr)
      return Fail("no table");
    for (ITable* table : {big, small, rows, data}) {
      table->SetAutoRefresh(0);
      for (int i = 0; i < kColumns; ++i) table->AppendColumnSimple(50, 0);
    }
    log->SetAutoRefresh(0);
    log->AppendColumnSimple(300, 0);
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
  ITable* log = nullptr;
  ITable* data = nullptr;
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

// ---------------------------------------------------------------------------------------
// A viewer's sizes
// ---------------------------------------------------------------------------------------

// Bytes the process holds from its heap now.
double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// The pages the process has touched for the first time so far (minor page faults).
double PagesTouched() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt);
}

// The table for the case's column count (the log table has one column, the data table six);
// the other one is emptied, so that only the case's rows hold memory. Null without the rig.
ITable* CaseTable(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return nullptr;
  const bool log = state.range(1) == 1;
  (log ? rig->data : rig->log)->DeleteAllRow();
  return log ? rig->log : rig->data;
}

// The table emptied, then filled with rows rows, each with a log line in its first cell; false
// when the table refused the rows.
bool FillLog(ITable* table, int rows) {
  table->DeleteAllRow();
  if (table->AppendRows(rows, 0) != 0) return false;
  wchar_t line[64];
  for (int row = 0; row < rows; ++row) {
    std::swprintf(line, std::size(line), L"12:00:%02d.%03d INFO request %d served", row / 1000 % 60, row % 1000, row);
    table->SetItem(line, nullptr, row, 0);
  }
  return table->GetRowCount() == rows;
}

// The table holds rows rows (filled when it holds another count); false when it cannot.
bool HoldRows(benchmark::State& state, ITable* table, int rows) {
  if (table->GetRowCount() == rows) return true;
  if (FillLog(table, rows)) return true;
  state.SkipWithError("the table refused the rows");
  return false;
}

// The case's table holding the case's rows; null without it.
ITable* FullCaseTable(benchmark::State& state) {
  ITable* table = CaseTable(state);
  return table != nullptr && HoldRows(state, table, static_cast<int>(state.range(0))) ? table : nullptr;
}

void BM_Fill(benchmark::State& state) {
  ITable* table = CaseTable(state);
  if (table == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  double bytes = 0;
  double touched = 0;
  for (auto _ : state) {
    state.PauseTiming();
    table->DeleteAllRow();
    ViewerBench::Present();
    const double before = HeapInUse();
    const double touchedBefore = PagesTouched();
    state.ResumeTiming();
    const bool filled = FillLog(table, rows);
    state.PauseTiming();
    touched = PagesTouched() - touchedBefore;
    if (!filled) {
      state.SkipWithError("the table refused the rows");
      break;
    }
    ViewerBench::Present();
    bytes = HeapInUse() - before;
    state.ResumeTiming();
  }
  state.counters["heap_MB"] = bytes / (1 << 20);
  state.counters["bytes_per_row"] = bytes / rows;
  state.counters["new_pages"] = touched;
}

void BM_Scroll(benchmark::State& state) {
  ITable* table = FullCaseTable(state);
  if (table == nullptr) return;
  const int middle = static_cast<int>(state.range(0)) / 2 * kRowHeight;
  table->SetVScrollPos(middle);
  ViewerBench::Present();
  int step = kRowHeight;
  for (auto _ : state) {
    table->SetVScrollPos(middle + step);
    ViewerBench::Present();
    step = step == 0 ? kRowHeight : 0;
  }
}

void BM_Trim(benchmark::State& state) {
  ITable* table = FullCaseTable(state);
  if (table == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  table->SetVScrollPos(rows * kRowHeight);
  ViewerBench::Present();
  for (auto _ : state) {
    table->DeleteRow(0, 0);
    const int row = table->AppendRow(0, 0);
    table->SetItem(L"12:00:00.000 INFO request served", nullptr, row, 0);
  }
  if (table->GetRowCount() != rows) state.SkipWithError("the row count moved");
}

void BM_Teardown(benchmark::State& state) {
  ITable* table = CaseTable(state);
  if (table == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const bool held = HoldRows(state, table, rows);
    state.ResumeTiming();
    if (!held) break;
    table->DeleteAllRow();
  }
}

// {rows, columns}: each size with one column (a log) and with six (a data viewer).
void ViewerSizes(benchmark::internal::Benchmark* bench) {
  for (int columns : {1, kColumns})
    for (int rows : {kHugeRows, kHugerRows}) bench->Args({rows, columns});
}

BENCHMARK(BM_Fill)->Apply(ViewerSizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll)->Apply(ViewerSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trim)->Apply(ViewerSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teardown)->Apply(ViewerSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ViewerBench::RunThenEndRig<Rig>(argc, argv); }
