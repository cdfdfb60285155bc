#include "SampleTree.h"

#include <cstdint>

#include "orvic/ITree.h"
#include "orvic/IUILib.h"

namespace Orvic::Viewer {

namespace {

constexpr const wchar_t* kSampleTreeName = L"SampleTree";

struct SampleItem {
  const wchar_t* text;
  // The index of the parent among the items before it; -1 for a top-level item.
  int parent;
};

constexpr SampleItem kSampleItems[] = {
    {L"Fruit", -1}, {L"Vegetables", -1}, {L"Nuts", -1}, {L"Apple", 0}, {L"Cherry", 0},
};

}  // namespace

int FillSampleTree(Orvic::IUILib& library, const std::function<bool()>& ours) {
  const int id = library.FindControlByName(kSampleTreeName, 0);
  IControl* control = id != 0 ? library.GetControl(id) : nullptr;
  auto* tree = dynamic_cast<ITree*>(control);
  if (tree == nullptr) return 0;
  std::uint32_t items[sizeof kSampleItems / sizeof kSampleItems[0]] = {};
  int inserted = 0;
  for (const SampleItem& sample : kSampleItems) {
    const std::uint32_t parent = sample.parent < 0 ? kTreeRootHandle : items[sample.parent];
    // The item's place in the list is its data, as the page's handlers print it.
    items[inserted] = tree->InsertTextItem(sample.text, -1, -1, static_cast<std::uint32_t>(inserted), parent,
                                           kTreeInsertLast, 1);
    if (items[inserted] == 0) break;
    ++inserted;
    // On the page the host still holds an id names one control: the tree stands while the
    // library still has it under its id.
    if (!ours() || library.GetControl(id) != control) break;
  }
  return inserted;
}

}  // namespace Orvic::Viewer
