// The drawn tree's searches over 10,000 items: FindItemAtRow for a row no item is on,
// FindItemByKey for the last item's key and FindItemByData for the last item's data, each a walk
// over every record in id order, against the floor of the same walk over a plain map of ids to
// integers. Compare the figures of one run: their ratio is what the records and the comparison
// add to the walk. The tree's children are counted stand-ins, so only the model is measured.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

#include "ProductModuleBench.h"
#include "controls/lists/tree/ZUBTree.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/ILabel.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/NullControl.h"
#include "support/NullUILib.h"

namespace {

constexpr int kItems = 10000;

// Gives every child a new id and one shared stand-in control.
class BenchTreeLibrary final : public OrvicTest::NullUILib {
 public:
  int CreateControl(IPropertySet*, const wchar_t*, int) override { return ++m_nextId; }
  IControl* GetControl(int id) override { return id != 0 ? &m_child : nullptr; }

 private:
  int m_nextId = 100;
  OrvicTest::TNullControl<> m_child{kLabelCtrlId};
};

struct TreeRig {
  bool Open() {
    if (!OrvicBench::EnsureProductFactory()) return false;
    tree = new Orvic::ZUBTree();
    Orvic::CPropertySetHolder set;
    set->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&library));
    tree->SetProperty(set.Get());
    set->Clear();
    Orvic::ControlMessage::Write(set.Get(), plat::WM_CREATE, 0, 0, 0);
    tree->HandleControlMessage(set.Get());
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

TreeRig* TheRig() {
  static TreeRig* rig = [] {
    auto* made = new TreeRig();
    return made->Open() ? made : nullptr;
  }();
  return rig;
}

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

}  // namespace

// The tree is given back after the runs, so the module reports no live component at exit.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Ended as its wrapper ends it: the core never enters the live map.
  if (TreeRig* rig = TheRig()) {
    rig->tree->Uninit();
    rig->tree->Clear();
    delete rig->tree;
  }
  return 0;
}
