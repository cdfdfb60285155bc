// The scene's layer table: one entry per layer index (index 0 is never handed out, so 0 means
// "in no scene"), the z-order as a list threaded through the entries (bottom first), the stack
// of indices given back for reuse, and the order and visible arrays that painting reads. The
// table grows by half its capacity, at least kGrowthStep entries; indices and positions survive
// growth. Every array lives in the module allocator; a growth that cannot be had changes nothing.
#pragma once

#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

namespace Orvic {

struct LayerEntry {
  IVisualElement* element = nullptr;  // null: the entry is free
  int x = 0;                          // layer position (the element's top-left), scene coordinates
  int y = 0;
  int shown = 0;                      // last known IsShown of the element
  RECT bounds{};                      // element bounds moved to (x, y)
  int insertMode = 0;                 // 0..3 as given at insertion
  int orderPosition = 0;              // position in the order array at the last rebuild
  int below = 0;                      // z-order neighbours, 0 = none
  int above = 0;
  int linked = 0;                     // 1 while the index is in the z-order list
  int paintDirty = 0;                 // the element's paint records are out of date
  int cookie = 0;                     // names the layer's records to a paint-record consumer
  int group = 0;                      // layer group id, 0 = none
};

class LayerTable {
 public:
  // Entries of a new or emptied table, and the least step by which it grows.
  static constexpr int kGrowthStep = 500;

  LayerTable();
  ~LayerTable();
  LayerTable(const LayerTable&) = delete;
  LayerTable& operator=(const LayerTable&) = delete;

  // Entries allocated (0 when even the first allocation failed).
  int GetCapacity() const { return m_nCapacity; }
  // The entry of an index below the capacity and above 0, else null.
  LayerEntry* Entry(int index);
  const LayerEntry* Entry(int index) const;
  // The element's layer index when its entry here holds it, else 0 (null, no layer, or a layer
  // index that names another element's entry, as for an element of another scene).
  int IndexOf(IVisualElement* element) const;

  // An index for a new layer: the last one given back, else the next never-used one, growing
  // the table when it is full (*grew set). -1 when the table cannot grow. The entry is zeroed.
  int TakeIndex(bool* grew);
  // Zeroes the entry and keeps its index for reuse; the index must be unlinked.
  void GiveBack(int index);
  // Back to kGrowthStep zeroed entries and nothing handed out. When the new arrays cannot be
  // had the current ones are zeroed and kept.
  void Reset();

  // The z-order list. Link* take an unlinked index; the reference of LinkAbove/LinkBelow must
  // be linked.
  void LinkTop(int index);
  void LinkBottom(int index);
  void LinkAbove(int reference, int index);
  void LinkBelow(int reference, int index);
  void Unlink(int index);
  int Bottom() const { return m_nBottom; }
  int Top() const { return m_nTop; }
  int Above(int index) const { return m_pEntries[index].above; }
  int Below(int index) const { return m_pEntries[index].below; }
  int LinkedCount() const { return m_nLinked; }

  // Writes the z-order into the order array (bottom first) and each entry's order position.
  void RebuildOrder();
  const int* Order() const { return m_pOrder; }
  int OrderedCount() const { return m_nOrdered; }
  // The visible list painting fills (room for every index).
  int* VisibleList() { return m_pVisible; }

  // Inspection: indices waiting for reuse and the next never-used index.
  int FreeCount() const { return m_nFree; }
  int NextFreshIndex() const { return m_nNextFresh; }

 private:
  struct Arrays {
    LayerEntry* entries = nullptr;
    int* order = nullptr;
    int* visible = nullptr;
    int* free = nullptr;
  };
  // Four zeroed arrays of capacity entries, or none at all.
  // Arrays of capacity entries: the first keptCount entries of kept's entries, order and free
  // arrays copied, everything else zeroed (visible is always zeroed).
  static bool Allocate(int capacity, Arrays* out, const Arrays& kept, int keptCount);
  static void Free(Arrays* arrays);
  // Frees the current arrays and takes these of capacity entries.
  void Adopt(const Arrays& arrays, int capacity);
  bool Grow();
  // Links an unlinked index between two neighbours (0: none on that side).
  void LinkBetween(int index, int below, int above);

  LayerEntry* m_pEntries = nullptr;
  int* m_pOrder = nullptr;
  int* m_pVisible = nullptr;
  int* m_pFree = nullptr;
  int m_nCapacity = 0;
  int m_nNextFresh = 1;
  int m_nFree = 0;
  int m_nBottom = 0;
  int m_nTop = 0;
  int m_nLinked = 0;
  int m_nOrdered = 0;
};

namespace test {
// Lets growth fail beyond maxCapacity entries as if memory had run out; 0 lifts the limit.
void SetLayerTableCapacityLimit(int maxCapacity);
}  // namespace test

}  // namespace Orvic
