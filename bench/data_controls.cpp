// The data controls on the real modules of the process (the viewer's host session with the
// sample skin, DejaVu Sans through the font engine), each filled through its own interface and
// driven by input injected through the platform's queue, at two sizes. Each case is meant to be
// read as the ratio of its two sizes in one run (and, where a case names one, against an
// absolute bound):
//   ListBoxFill/N     N rows appended by AddString; the figure is per row;
//   ListBoxScroll/N   one wheel notch (one row) over a list of N rows, then the present;
//   TreeExpandAll/N   N/10 top-level items of 9 children each, every one expanded in turn;
//   TreeScroll/N      one wheel notch (one row) over that tree expanded, then the present;
//   TableScroll/N     a table of N rows scrolled by one row, then the present;
//   ListViewScroll/N  the same over a list view's table;
//   EditType/N        one character typed at the end of a single-line edit of N characters,
//                     then the present;
//   EditClick/N       one click placing the caret in that edit, then the present;
//   RichEdit2Type/N   one character typed in the middle of a RichEdit2 of N KB of rows, then
//                     the present;
//   ListBoxMemory/N, TreeMemory/N  the heap a list of N rows (a tree of N items, expanded)
//                     takes, per row: the counters bytes_per_row and bytes_per_item.
// Run with --benchmark_repetitions=3 and read the medians. Between rounds the typed character
// is taken back (Backspace) outside the timing, so every round sees the same content.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CallgrindMarks.h"
#include "HostSession.h"
#include "ViewerBenchSupport.h"
#include "orvic/IControl.h"
#include "orvic/IEdit.h"
#include "orvic/IListBox.h"
#include "orvic/IRichEdit2.h"
#include "orvic/ITable.h"
#include "orvic/ITree.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 10000;
constexpr int kRowHeight = 20;
constexpr int kWheelNotch = 120;
constexpr const char* kFont = "-13;0;0;0;400;0;0;0;0;0;0;0;0;DejaVu Sans";

std::string Property(const char* name, const std::string& value) {
  return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
}

// A windowed page at (x, y) of the host holding the objects.
std::string Page(const char* name, int x, int y, int width, int height, const std::string& children) {
  return std::string("<UIObject Type=\"Container\" Name=\"") + name + "\"><Properties>" + Property("CreateType", "win") +
         Property("XOffset", std::to_string(x)) + Property("YOffset", std::to_string(y)) +
         Property("Width", std::to_string(width)) + Property("Height", std::to_string(height)) +
         Property("Background", "COLOR:RGB:255,255,255;") + "</Properties><Children>" + children + "</Children></UIObject>\n";
}

std::string Object(const char* type, const char* name, int x, int y, int width, int height, const std::string& more,
                   const std::string& children = {}) {
  return std::string("<UIObject Type=\"") + type + "\" Name=\"" + name + "\"><Properties>" +
         Property("XOffset", std::to_string(x)) + Property("YOffset", std::to_string(y)) +
         Property("Width", std::to_string(width)) + Property("Height", std::to_string(height)) + more + "</Properties>" +
         (children.empty() ? "" : "<Children>" + children + "</Children>") + "</UIObject>";
}

std::string ScrollBarImages(const char* prefix) {
  return Property((std::string(prefix) + "ImagePath").c_str(), "sample\\scrollbar\\") +
         Property("ScrollBarImagePostfixName", "png");
}

std::string Layout() {
  const std::string list = Object("ListBox", "List", 10, 10, 160, 200,
                                  Property("ItemHeight", std::to_string(kRowHeight)) + Property("LogFont", kFont) +
                                      ScrollBarImages("ScrollBar"));
  const std::string tree =
      Object("FileImageList", "TreeArrows", 0, 0, 0, 0,
             Property("Images", "sample\\tree_arrows.png?0,0,10,10;sample\\tree_arrows.png?10,0,20,10")) +
      Object("ScrollView", "TreeView", 10, 10, 200, 200,
             ScrollBarImages("HScroll") + ScrollBarImages("VScroll") + Property("HScrollHeight", "16") +
                 Property("VScrollWidth", "16") + Property("VScrollStep", std::to_string(kRowHeight)) +
                 Property("HScrollStep", std::to_string(kRowHeight)),
             Object("Tree", "Tree", 0, 0, 200, 200,
                    Property("ImageList", "TreeArrows") + Property("CollapsingImageID", "0") +
                        Property("ExpandingImageID", "1") + Property("ItemHeight", std::to_string(kRowHeight)) +
                        Property("LogFont", kFont)));
  const std::string table = Object("Table", "Table", 10, 10, 300, 200,
                                   Property("TableRowHeight", std::to_string(kRowHeight)) + Property("LogFont", kFont) +
                                       Property("TextColor", "RGB:0,0,0"));
  const std::string listView = Object(
      "ListView", "Files", 10, 10, 328, 200, Property("ToTableMargin", "1,2"),
      Object("ScrollView", "FilesScroll", 0, 0, 328, 200,
             ScrollBarImages("HScroll") + ScrollBarImages("VScroll") + Property("HScrollHeight", "16") +
                 Property("VScrollWidth", "16")) +
          Object("Header", "FilesHeader", 0, 0, 312, 26,
                 Property("ItemMargin", "6") + Property("LogFont", kFont) +
                     Property("HeaderInitParam", "Name, ,0,140,Left,60,0, ,Size, ,0,70,Right,40,0, ,Type, ,0,90,Left,40,0, ")) +
          Object("Table", "FilesTable", 0, 26, 312, 174,
                 Property("TableRowHeight", std::to_string(kRowHeight)) + Property("LogFont", kFont) +
                     Property("TextColor", "RGB:0,0,0")));
  const std::string edit = Object("Edit", "Edit", 10, 10, 300, 24,
                                  Property("LogFont", kFont) + Property("TextColor", "RGB:0,0,0") +
                                      Property("EditMargin", "4,3,4,0"));
  const std::string rich = Object("RichEdit2", "Rich", 10, 10, 400, 200,
                                  Property("LogFont", kFont) + Property("TextColor", "RGB:0,0,0") +
                                      Property("DefaultRowHeight", "17") + Property("UseTextCaption", "false"));
  // Every page is a window of its own, so that one control's children do not weigh on another's
  // presents.
  const std::string pages = Page("ListPage", 0, 0, 180, 220, list) + Page("TreePage", 200, 0, 220, 220, tree) +
                            Page("TablePage", 440, 0, 320, 220, table) +
                            Page("ListViewPage", 780, 0, 348, 220, listView) + Page("EditPage", 0, 240, 320, 44, edit) +
                            Page("RichPage", 340, 240, 420, 220, rich);
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<OrvicUILayout Version=\"1\">\n" +
         Page("Root", 0, 0, 1200, 500, pages) + "</OrvicUILayout>\n";
}

// A text of n characters: words of the alphabet and spaces.
std::wstring Characters(std::size_t n) {
  static const std::wstring words = L"lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod ";
  std::wstring text;
  text.reserve(n);
  while (text.size() < n) text += words;
  text.resize(n);
  return text;
}

// The process's modules, a copy of the sample skin with one page per control, and a library
// attached to a host window; made once per process. Each control keeps the content of the last
// size it was filled for.
struct Rig : ViewerBench::Session {
  bool Open() {
    if (!OpenWithSampleSkin("data-controls", {"config/uiconfig.xml", "config/name2id.xml"})) return false;
    ViewerBench::WriteFile(skin / "config/layout/bench_data_controls.xml", Layout());
    if (!ConfigureAndAttach(L"OrvicBenchDataControlsHost", 1200, 500, [] { return true; })) return false;
    if (lib->RestoreFromFile(L"bench_data_controls.xml", 0) == 0) return Fail("the layout did not restore");
    list = Find<IListBox>(L"List");
    tree = Find<ITree>(L"Tree");
    table = Find<ITable>(L"Table");
    viewTable = Find<ITable>(L"FilesTable");
    edit = Find<IEdit>(L"Edit");
    rich = Find<IRichEdit2>(L"Rich");
    if (list == nullptr) return Fail("no list box");
    if (tree == nullptr) return Fail("no tree");
    if (table == nullptr || viewTable == nullptr) return Fail("no table");
    if (edit == nullptr) return Fail("no edit");
    if (rich == nullptr) return Fail("no RichEdit2");
    for (ITable* each : {table, viewTable}) {
      each->SetAutoRefresh(0);
      for (int i = 0; i < 3; ++i) each->AppendColumnSimple(90, 0);
    }
    ViewerBench::Present();
    return true;
  }
  template <class T>
  T* Find(const wchar_t* name) {
    return dynamic_cast<T*>(lib->GetControl(lib->FindControlByName(name, 0)));
  }

  void End() {
    if (lib != nullptr) Close();
  }

  IListBox* list = nullptr;
  ITree* tree = nullptr;
  ITable* table = nullptr;
  ITable* viewTable = nullptr;
  IEdit* edit = nullptr;
  IRichEdit2* rich = nullptr;
  int treeSize = -1;
  bool treeExpanded = false;
  std::vector<std::uint32_t> treeParents;
};

Rig* GetRig(benchmark::State& state) { return ViewerBench::GetOpenedRig<Rig>(state); }

// The centre of a control on the screen, moved by (dx, dy).
POINT ScreenPoint(IControl* control, int dx = 0, int dy = 0) {
  RECT rect{};
  control->GetRect(&rect, 1);
  return POINT{(rect.left + rect.right) / 2 + dx, (rect.top + rect.bottom) / 2 + dy};
}

void Click(POINT at) {
  plat::headless::InjectMouseMove(at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at);
}

void KeyPress(UINT key) {
  plat::headless::InjectKey(key, true);
  plat::headless::InjectKey(key, false);
}

// Gives the window of a control the keyboard and the control the library's focus by a click.
void FocusByClick(IControl* control, POINT at) {
  plat::SetFocus(control->GetHostWindow());
  Click(at);
  ViewerBench::Present();
}

// One wheel notch at a point, alternating its direction so that the content stays in the
// middle; then the present.
void WheelRounds(benchmark::State& state, POINT at) {
  int direction = -1;
  plat::headless::InjectMouseMove(at);
  ViewerBench::Present();
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    plat::headless::InjectMouseWheel(direction * kWheelNotch, at);
    ViewerBench::Present();
    direction = -direction;
  }
  CALLGRIND_DUMP_STATS_AT("wheel");
}

// One character typed into the control with the keyboard, then the present; Backspace takes it
// back outside the timing.
void TypeRounds(benchmark::State& state) {
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    plat::headless::InjectChar(L'x');
    ViewerBench::Present();
    state.PauseTiming();
    KeyPress(plat::VK_BACK);
    ViewerBench::Present();
    state.ResumeTiming();
  }
  CALLGRIND_DUMP_STATS_AT("type");
}

// ---------------------------------------------------------------------------------------
// List box
// ---------------------------------------------------------------------------------------

void FillList(IListBox* list, int rows) {
  for (int i = 0; i < rows; ++i) list->AddString((L"row " + std::to_wstring(i)).c_str());
}

void BM_ListBoxFill(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    rig->list->DeleteAllItems();
    ViewerBench::Present();
    state.ResumeTiming();
    FillList(rig->list, rows);
  }
  if (rig->list->GetCount() != rows) state.SkipWithError("the rows were not all added");
  state.counters["per_row"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate |
                                                                                benchmark::Counter::kInvert);
}

void BM_ListBoxScroll(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  if (rig->list->GetCount() != rows) {
    rig->list->DeleteAllItems();
    FillList(rig->list, rows);
  }
  rig->list->EnsureVisible(rows / 2);
  WheelRounds(state, ScreenPoint(rig->list, -20));
}

// ---------------------------------------------------------------------------------------
// Tree
// ---------------------------------------------------------------------------------------

// rows / 10 top-level items, each with 9 children, all collapsed; the top-level ids in order.
std::vector<std::uint32_t> FillTree(ITree* tree, int rows) {
  tree->DeleteAllItems();
  std::vector<std::uint32_t> parents;
  for (int i = 0; i < rows / 10; ++i) {
    const std::uint32_t parent =
        tree->InsertTextItem((L"item " + std::to_wstring(i)).c_str(), -1, -1, static_cast<std::uint32_t>(i),
                             kTreeRootHandle, kTreeInsertLast, 0);
    parents.push_back(parent);
    for (int j = 0; j < 9; ++j)
      tree->InsertTextItem((L"child " + std::to_wstring(j)).c_str(), -1, -1, 0, parent, kTreeInsertLast, 0);
  }
  tree->RefreshItems();
  return parents;
}

void BM_TreeExpandAll(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::uint32_t> parents = FillTree(rig->tree, rows);
    ViewerBench::Present();
    state.ResumeTiming();
    CALLGRIND_ZERO_STATS;
    for (std::uint32_t parent : parents) rig->tree->Expand(parent, 1);
    ViewerBench::Present();
    CALLGRIND_DUMP_STATS_AT("expand");
    state.PauseTiming();
    rig->treeParents = parents;
    state.ResumeTiming();
  }
  rig->treeSize = rows;
  rig->treeExpanded = true;
}

void BM_TreeScroll(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  if (rig->treeSize != rows || !rig->treeExpanded) {
    rig->treeParents = FillTree(rig->tree, rows);
    for (std::uint32_t parent : rig->treeParents) rig->tree->Expand(parent, 1);
    rig->treeSize = rows;
    rig->treeExpanded = true;
  }
  rig->tree->EnsureVisible(rig->treeParents[rig->treeParents.size() / 2]);
  WheelRounds(state, ScreenPoint(rig->tree));
}

// ---------------------------------------------------------------------------------------
// Table and list view
// ---------------------------------------------------------------------------------------

void FillTable(ITable* table, int rows) {
  if (table->GetRowCount() == rows) return;
  table->DeleteAllRow();
  table->AppendRows(rows, 0);
  for (int row = 0; row < rows; ++row) {
    const std::wstring name = L"file " + std::to_wstring(row);
    table->SetItem(name.c_str(), nullptr, row, 0);
    table->SetItem(std::to_wstring(row * 7 % 1000).c_str(), nullptr, row, 1);
    table->SetItem(L"Text", nullptr, row, 2);
  }
  table->EnsureRowVisible(rows / 2);
}

// The table alone takes no wheel: it is scrolled one row through its interface, as a host or
// a scroll view around it scrolls it.
void BM_TableScroll(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  FillTable(rig->table, rows);
  const int middle = rows / 2 * kRowHeight;
  rig->table->SetVScrollPos(middle);
  ViewerBench::Present();
  int step = kRowHeight;
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    rig->table->SetVScrollPos(middle + step);
    ViewerBench::Present();
    step = step == 0 ? kRowHeight : 0;
  }
  CALLGRIND_DUMP_STATS_AT("scroll");
}

void BM_ListViewScroll(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  FillTable(rig->viewTable, static_cast<int>(state.range(0)));
  WheelRounds(state, ScreenPoint(rig->viewTable));
}

// ---------------------------------------------------------------------------------------
// Edit
// ---------------------------------------------------------------------------------------

void SetEditText(Rig* rig, int characters) {
  rig->edit->SetText(Characters(static_cast<std::size_t>(characters)).c_str());
  FocusByClick(rig->edit, ScreenPoint(rig->edit));
  KeyPress(plat::VK_END);
  ViewerBench::Present();
}

void BM_EditType(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  SetEditText(rig, static_cast<int>(state.range(0)));
  TypeRounds(state);
}

void BM_EditClick(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  SetEditText(rig, static_cast<int>(state.range(0)));
  int dx = -40;
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) {
    Click(ScreenPoint(rig->edit, dx));
    ViewerBench::Present();
    dx = -dx;
  }
  CALLGRIND_DUMP_STATS_AT("click");
}

// ---------------------------------------------------------------------------------------
// RichEdit2
// ---------------------------------------------------------------------------------------

void BM_RichEdit2Type(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 1024;
  // Rows of about 60 characters, each ended by a hard break.
  std::wstring markup;
  int rows = 0;
  for (std::size_t length = 0; length < bytes; ++rows) {
    const std::wstring row = Characters(60);
    markup += row + L"<br>";
    length += row.size() + 1;
  }
  rig->rich->Clear();
  rig->rich->AppendHtmlString(markup.c_str());
  IControl* control = rig->rich;
  FocusByClick(control, ScreenPoint(control));
  // Ctrl goes through the queue with Home: a key state set beside the queue would be undone
  // before the queued Home is read.
  plat::headless::InjectKey(plat::VK_CONTROL, true);
  KeyPress(plat::VK_HOME);
  plat::headless::InjectKey(plat::VK_CONTROL, false);
  for (int i = 0; i < rows / 2; ++i) KeyPress(plat::VK_DOWN);
  ViewerBench::Present();
  TypeRounds(state);
}

// ---------------------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------------------

// Bytes the process holds from its heap now.
double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_ListBoxMemory(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  double bytes = 0;
  for (auto _ : state) {
    rig->list->DeleteAllItems();
    ViewerBench::Present();
    const double before = HeapInUse();
    FillList(rig->list, rows);
    ViewerBench::Present();
    bytes = HeapInUse() - before;
  }
  state.counters["bytes_per_row"] = bytes / rows;
}

void BM_TreeMemory(benchmark::State& state) {
  Rig* rig = GetRig(state);
  if (rig == nullptr) return;
  const int rows = static_cast<int>(state.range(0));
  double bytes = 0;
  for (auto _ : state) {
    rig->tree->DeleteAllItems();
    ViewerBench::Present();
    const double before = HeapInUse();
    rig->treeParents = FillTree(rig->tree, rows);
    for (std::uint32_t parent : rig->treeParents) rig->tree->Expand(parent, 1);
    ViewerBench::Present();
    bytes = HeapInUse() - before;
  }
  rig->treeSize = rows;
  rig->treeExpanded = true;
  state.counters["bytes_per_item"] = bytes / rows;
}

// The memory first, on a heap the other cases have not grown yet.
BENCHMARK(BM_ListBoxMemory)->Arg(kLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeMemory)->Arg(kLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBoxFill)->Arg(kSmall)->Arg(kLarge)->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListBoxScroll)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeExpandAll)->Arg(kSmall)->Arg(kLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeScroll)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableScroll)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListViewScroll)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditType)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditClick)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RichEdit2Type)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return ViewerBench::RunThenEndRig<Rig>(argc, argv); }
