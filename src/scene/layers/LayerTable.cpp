/*
 * Stores layers in four parallel arrays that are allocated, replaced and freed together, so one
 * capacity bounds them all. An index is taken first, then linked into the z-order; it is unlinked
 * before it is given back. Linking changes only the neighbour fields, and the order array follows
 * when RebuildOrder walks the list. Growth and a successful reset move the entries, so entry
 * pointers must not be held across them, while indices survive growth.
 */
#include "scene/layers/LayerTable.h"

#include <cstring>
#include <limits>

#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

namespace {

int g_capacityLimit = 0;
// A capacity that stays an int however the table grows.
constexpr int kMaxCapacity = std::numeric_limits<int>::max();

// An array of count entries whose first kept entries are copied from kept and the rest zeroed,
// so no entry is written twice.
template <class T>
T* NewArray(int count, const T* kept, int keptCount) {
  // Raw copying and zeroing suit the entry type because its defaults are all null or 0, so a
  // zeroed entry equals a fresh one.
  const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(count);
  const std::size_t keptBytes = kept != nullptr ? sizeof(T) * static_cast<std::size_t>(keptCount) : 0;
  void* block = ModuleNew(bytes);
  if (block == nullptr) return nullptr;
  if (keptBytes > 0) std::memcpy(block, static_cast<const void*>(kept), keptBytes);
  std::memset(static_cast<char*>(block) + keptBytes, 0, bytes - keptBytes);
  return static_cast<T*>(block);
}

}  // namespace

namespace test {
void SetLayerTableCapacityLimit(int maxCapacity) { g_capacityLimit = maxCapacity; }
}  // namespace test

// On failure the output is untouched and whatever was obtained is freed, so the caller's current
// arrays remain usable.
bool LayerTable::Allocate(int capacity, Arrays* out, const Arrays& kept, int keptCount) {
  if (g_capacityLimit > 0 && capacity > g_capacityLimit) return false;
  Arrays arrays;
  arrays.entries = NewArray<LayerEntry>(capacity, kept.entries, keptCount);
  arrays.order = NewArray<int>(capacity, kept.order, keptCount);
  arrays.visible = NewArray<int>(capacity, nullptr, 0);
  arrays.free = NewArray<int>(capacity, kept.free, keptCount);
  if (arrays.entries == nullptr || arrays.order == nullptr || arrays.visible == nullptr || arrays.free == nullptr) {
    Free(&arrays);
    return false;
  }
  *out = arrays;
  return true;
}

void LayerTable::Free(Arrays* arrays) {
  ModuleDelete(arrays->entries);
  ModuleDelete(arrays->order);
  ModuleDelete(arrays->visible);
  ModuleDelete(arrays->free);
  *arrays = Arrays{};
}

LayerTable::LayerTable() {
  Arrays arrays;
  // If this fails the capacity stays 0, Entry answers null for every index, and the first
  // TakeIndex tries to grow again.
  if (Allocate(kGrowthStep, &arrays, Arrays{}, 0)) Adopt(arrays, kGrowthStep);
}

LayerTable::~LayerTable() {
  Arrays arrays{m_pEntries, m_pOrder, m_pVisible, m_pFree};
  Free(&arrays);
}

LayerEntry* LayerTable::Entry(int index) {
  return index > 0 && index < m_nCapacity ? &m_pEntries[index] : nullptr;
}

const LayerEntry* LayerTable::Entry(int index) const {
  return index > 0 && index < m_nCapacity ? &m_pEntries[index] : nullptr;
}

// The index the element reports is accepted only if the entry there points back to the same
// element.
int LayerTable::IndexOf(IVisualElement* element) const {
  if (element == nullptr) return 0;
  const int index = element->GetLayerIndex();
  const LayerEntry* entry = Entry(index);
  return entry != nullptr && entry->element == element ? index : 0;
}

bool LayerTable::Grow() {
  // By half the capacity (at least a step): a scene of many elements grows a few times, not
  // once per step with every entry copied again.
  const int step = m_nCapacity / 2 > kGrowthStep ? m_nCapacity / 2 : kGrowthStep;
  // Compared by subtraction, since adding the step first could overflow int.
  if (m_nCapacity > kMaxCapacity - step) return false;
  // From 500 the capacity goes to 1000, then 1500, then 2250: half of it exceeds the least step
  // only above 1000.
  const int capacity = m_nCapacity + step;
  Arrays arrays;
  if (!Allocate(capacity, &arrays, Arrays{m_pEntries, m_pOrder, m_pVisible, m_pFree}, m_nCapacity)) return false;
  Adopt(arrays, capacity);
  return true;
}

// Frees the current arrays first, so anything to be kept must already have been copied into the
// new ones.
void LayerTable::Adopt(const Arrays& arrays, int capacity) {
  Arrays old{m_pEntries, m_pOrder, m_pVisible, m_pFree};
  Free(&old);
  m_pEntries = arrays.entries;
  m_pOrder = arrays.order;
  m_pVisible = arrays.visible;
  m_pFree = arrays.free;
  m_nCapacity = capacity;
}

int LayerTable::TakeIndex(bool* grew) {
  if (grew != nullptr) *grew = false;
  int index = -1;
  while (m_nFree > 0 && index < 0) {
    // Last in, first out; a popped value outside the table is discarded and the next one tried.
    const int popped = m_pFree[--m_nFree];
    if (popped > 0 && popped < m_nCapacity) index = popped;
  }
  if (index < 0) {
    // Fresh indices start at 1, so a table of 500 hands out 1 to 499 before it grows.
    if (m_nNextFresh >= m_nCapacity) {
      if (!Grow()) return -1;
      if (grew != nullptr) *grew = true;
    }
    index = m_nNextFresh++;
  }
  m_pEntries[index] = LayerEntry{};
  return index;
}

void LayerTable::GiveBack(int index) {
  LayerEntry* entry = Entry(index);
  if (entry == nullptr) return;
  *entry = LayerEntry{};
  // The bound keeps the stack inside its array. Give an index back once only, as a second copy on
  // the stack would hand it to two layers.
  if (m_nFree < m_nCapacity) m_pFree[m_nFree++] = index;
}

void LayerTable::Reset() {
  Arrays arrays;
  // New arrays are obtained before the old ones go. If that fails, the old capacity stays, perhaps
  // above the growth step, and the counters below restart either way.
  if (Allocate(kGrowthStep, &arrays, Arrays{}, 0)) {
    Adopt(arrays, kGrowthStep);
  } else if (m_nCapacity > 0) {
    const std::size_t count = static_cast<std::size_t>(m_nCapacity);
    std::memset(static_cast<void*>(m_pEntries), 0, sizeof(LayerEntry) * count);
    std::memset(m_pOrder, 0, sizeof(int) * count);
    std::memset(m_pVisible, 0, sizeof(int) * count);
    std::memset(m_pFree, 0, sizeof(int) * count);
  }
  m_nNextFresh = 1;
  m_nFree = 0;
  m_nBottom = 0;
  m_nTop = 0;
  m_nLinked = 0;
  m_nOrdered = 0;
}

// A 0 neighbour makes the index that end of the list; in an empty list it becomes both bottom and
// top. With 3 below 7, linking 5 above 3 sets 3's above and 7's below to 5.
void LayerTable::LinkBetween(int index, int below, int above) {
  LayerEntry& entry = m_pEntries[index];
  entry.below = below;
  entry.above = above;
  entry.linked = 1;
  if (below != 0) m_pEntries[below].above = index;
  else m_nBottom = index;
  if (above != 0) m_pEntries[above].below = index;
  else m_nTop = index;
  ++m_nLinked;
}

void LayerTable::LinkTop(int index) { LinkBetween(index, m_nTop, 0); }

void LayerTable::LinkBottom(int index) { LinkBetween(index, 0, m_nBottom); }

void LayerTable::LinkAbove(int reference, int index) { LinkBetween(index, reference, m_pEntries[reference].above); }

void LayerTable::LinkBelow(int reference, int index) { LinkBetween(index, m_pEntries[reference].below, reference); }

void LayerTable::Unlink(int index) {
  LayerEntry& entry = m_pEntries[index];
  // A repeated unlink returns here, so the ends and the linked count stay right.
  if (entry.linked == 0) return;
  if (entry.below != 0) m_pEntries[entry.below].above = entry.above;
  else m_nBottom = entry.above;
  if (entry.above != 0) m_pEntries[entry.above].below = entry.below;
  else m_nTop = entry.below;
  entry.below = 0;
  entry.above = 0;
  entry.linked = 0;
  --m_nLinked;
}

void LayerTable::RebuildOrder() {
  int position = 0;
  // The capacity bound keeps the writes inside the order array. Unlinked entries are not visited
  // and keep their old position, so check linked before relying on it.
  for (int index = m_nBottom; index != 0 && position < m_nCapacity; index = m_pEntries[index].above) {
    m_pOrder[position] = index;
    m_pEntries[index].orderPosition = position;
    ++position;
  }
  m_nOrdered = position;
}

}  // namespace Orvic
