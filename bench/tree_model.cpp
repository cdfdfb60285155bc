// The drawn tree's searches over 10,000 items: FindItemAtRow for a row no item is on,
// FindItemByKey for the last item's key and FindItemByData for the last item's data, each a walk
// over every record in id order, against the floor of the same walk over a plain map of ids to
// integers. Compare the figures of one run: their ratio is what the records and the comparison
// add to the walk. The tree's children are counted stand-ins, so only the model is measured.
//
// The layout: 5,000 InsertItem each with refresh (a layout pass of the whole tree after each)
// against its floor, 5,000 InsertItem without refresh and one RefreshItems; and Expand of an
// item with 5,000 children (one pass that places them, plus the events and the offset
// correction) against its floor, one RefreshItems of the same expanded tree.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

#include "ProductModuleBench.h"
#include "controls/lists/tree/ZUBTree.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/ILabel.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/NullControl.h"
#include "support/NullUILib.h"

namespace {

constexpr int kItems = 10000;
constexpr int kLayoutItems = 5000;

// Gives every child a new id and one shared stand-in control.
class BenchTreeLibrary final : public OrvicTest::NullUILib {
 public:
  int CreateControl(IPropertySet*, const wchar_t*, int) override { return ++m_nextId; }
  IControl* GetControl(int id) override { return id != 0 ? &m_child : nullptr; }

 private:
  int m_nextId = 100;
  OrvicTest::TNullControl<> m_child{kLabelCtrlId};
};

// A created tree of 200 x 400 whose children come from the library, not yet holding items.
Orvic::ZUBTree* MakeBenchTree(BenchTreeLibrary& library) {
  if (!OrvicBench::EnsureProductFactory()) return nullptr;
  auto* tree = new Orvic::ZUBTree();
  Orvic::CPropertySetHolder set;
  set->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&library));
  set->SetInt(Orvic::kPropWidth, 200);
  set->SetInt(Orvic::kPropHeight, 400);
  tree->SetProperty(set.Get());
  set->Clear();
  Orvic::ControlMessage::Write(set.Get(), plat::WM_CREATE, 0, 0, 0);
  tree->HandleControlMessage(set.Get());
  return tree;
}

// Ended as its wrapper ends it: the core never enters the live map.
void ReleaseBenchTree(Orvic::ZUBTree* tree) {
  if (tree == nullptr) return;
  tree->Uninit();
  tree->Clear();
  delete tree;
}

struct TreeRig {
  bool Open() {
    tree = MakeBenchTree(library);
    if (tree == nullptr) return false;
    for (int i = 0; i < kItems; ++i) {
      const std::uint32_t item = tree->InsertItem(0, L"item", -1, -1, static_cast<std::uint32_t>(i), kTreeRootHandle,
                                                  kTreeInsertLast, 0);
      if (item == 0) return false;
      tree->SetItemKey(item, (L"key" + std::to_wstring(i)).c_str());
    }
    return tree->GetItemCount() == static_cast<std::size_t>(kItems);
  }

  BenchTreeLibrary library;
  Orvic::ZUBTree* tree = nullptr;
};

// The process's one rig of a kind, opened on first use; null when it cannot be opened.
template <class Rig>
Rig* TheOpenedRig() {
  static Rig* rig = [] {
    auto* made = new Rig();
    return made->Open() ? made : nullptr;
  }();
  return rig;
}

TreeRig* TheRig() { return TheOpenedRig<TreeRig>(); }

void BM_FindItemAtRow(benchmark::State& state) {
  TreeRig* rig = TheRig();
  if (rig == nullptr) return state.SkipWithError("the tree could not be made");
  for (auto _ : state) benchmark::DoNotOptimize(rig->tree->FindItemAtRow(kItems));
}
BENCHMARK(BM_FindItemAtRow);

void BM_FindItemByKey(benchmark::State& state) {
  TreeRig* rig = TheRig();
  if (rig == nullptr) return state.SkipWithError("the tree could not be made");
  const std::wstring key = L"key" + std::to_wstring(kItems - 1);
  for (auto _ : state) benchmark::DoNotOptimize(rig->tree->FindItemByKey(key.c_str()));
}
BENCHMARK(BM_FindItemByKey);

void BM_FindItemByData(benchmark::State& state) {
  TreeRig* rig = TheRig();
  if (rig == nullptr) return state.SkipWithError("the tree could not be made");
  for (auto _ : state) benchmark::DoNotOptimize(rig->tree->FindItemByData(kItems - 1));
}
BENCHMARK(BM_FindItemByData);

// The floor: the same walk in id order over a map of ids to integers.
void BM_MapWalkFloor(benchmark::State& state) {
  std::map<std::uint32_t, int> items;
  for (int i = 0; i < kItems; ++i) items.emplace(static_cast<std::uint32_t>(i + 2), i);
  for (auto _ : state) {
    std::uint32_t found = 0;
    for (const auto& [id, value] : items) {
      if (value == kItems) {
        found = id;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_MapWalkFloor);

// 5,000 top-level items into a fresh tree (made and released outside the timing), each insertion
// with the refresh given; with refresh 0 one RefreshItems follows.
void InsertLayoutItems(benchmark::State& state, BOOL refresh) {
  for (auto _ : state) {
    state.PauseTiming();
    BenchTreeLibrary library;
    Orvic::ZUBTree* tree = MakeBenchTree(library);
    if (tree == nullptr) return state.SkipWithError("the tree could not be made");
    state.ResumeTiming();
    for (int i = 0; i < kLayoutItems; ++i)
      tree->InsertItem(0, L"item", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, refresh);
    if (refresh == 0) tree->RefreshItems();
    state.PauseTiming();
    if (tree->GetItemCount() != static_cast<std::size_t>(kLayoutItems)) state.SkipWithError("an insertion failed");
    ReleaseBenchTree(tree);
    state.ResumeTiming();
  }
}

void BM_InsertEachWithRefresh(benchmark::State& state) { InsertLayoutItems(state, 1); }
BENCHMARK(BM_InsertEachWithRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_InsertThenRefreshOnceFloor(benchmark::State& state) { InsertLayoutItems(state, 0); }
BENCHMARK(BM_InsertThenRefreshOnceFloor)->Unit(benchmark::kMillisecond);

// One top-level item with 5,000 children, collapsed.
struct ExpandRig {
  bool Open() {
    tree = MakeBenchTree(library);
    if (tree == nullptr) return false;
    top = tree->InsertItem(0, L"top", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 0);
    for (int i = 0; i < kLayoutItems; ++i)
      if (tree->InsertItem(0, L"child", -1, -1, 0, top, kTreeInsertLast, 0) == 0) return false;
    return top != 0;
  }
  BenchTreeLibrary library;
  Orvic::ZUBTree* tree = nullptr;
  std::uint32_t top = 0;
};

ExpandRig* TheExpandRig() { return TheOpenedRig<ExpandRig>(); }

void BM_ExpandFiveThousandChildren(benchmark::State& state) {
  ExpandRig* rig = TheExpandRig();
  if (rig == nullptr) return state.SkipWithError("the tree could not be made");
  for (auto _ : state) {
    rig->tree->Expand(rig->top, 1);
    state.PauseTiming();
    rig->tree->Expand(rig->top, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExpandFiveThousandChildren)->Unit(benchmark::kMicrosecond);

// The floor: one layout pass over the same 5,001 shown rows.
void BM_RefreshExpandedFloor(benchmark::State& state) {
  ExpandRig* rig = TheExpandRig();
  if (rig == nullptr) return state.SkipWithError("the tree could not be made");
  rig->tree->Expand(rig->top, 1);
  for (auto _ : state) rig->tree->RefreshItems();
  rig->tree->Expand(rig->top, 0);
}
BENCHMARK(BM_RefreshExpandedFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

// The trees are given back after the runs, so the module reports no live component at exit.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (TreeRig* rig = TheRig()) ReleaseBenchTree(rig->tree);
  if (ExpandRig* rig = TheExpandRig()) ReleaseBenchTree(rig->tree);
  return 0;
}
