// A value per address in one flat array: a lookup reads one or two cache lines of one block
// instead of a bucket, a node and its neighbour's node. Open addressing with linear probing
// over a power-of-two array kept at most half full; an erase moves the rest of its run back,
// so no slot is ever marked deleted. Not locked: its owner locks around it.
//
// Where an address lives: platform/PageWindowHash.h (a window of slots per 4 KB page, so the
// entries of neighbouring blocks share a cache line of the table).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/PageWindowHash.h"

namespace Orvic::Host {

template <class Value, std::size_t kFirstSlotCount = 64>
class FlatAddressTable {
  static_assert(kFirstSlotCount >= 2 && (kFirstSlotCount & (kFirstSlotCount - 1)) == 0);

 public:
  // The address's value, or null when the table has none for it (or the address is null).
  Value* Find(const void* key) {
    const std::size_t slot = SlotOf(key);
    return slot == m_slots.size() ? nullptr : &m_slots[slot].value;
  }
  // The address's value, value-initialised when the address is new (a null address is not kept:
  // the caller must not pass one).
  Value& FindOrAdd(const void* key) {
    if ((m_used + 1) * 2 > m_slots.size()) Grow();
    Slot* const slots = m_slots.data();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = Home(key, m_shift, mask);
    while (slots[slot].key != nullptr && slots[slot].key != key) slot = (slot + 1) & mask;
    if (slots[slot].key == nullptr) {
      slots[slot].key = key;
      ++m_used;
    }
    return slots[slot].value;
  }
  // Forgets the address; false when the table has none for it.
  bool Erase(const void* key) {
    const std::size_t slot = SlotOf(key);
    if (slot == m_slots.size()) return false;
    EraseAt(slot);
    return true;
  }
  // Forgets the entry whose value Find or FindOrAdd answered.
  void EraseFound(Value* found) {
    auto* base = reinterpret_cast<char*>(m_slots.data());
    EraseAt(static_cast<std::size_t>(reinterpret_cast<char*>(found) - base) / sizeof(Slot));
  }
  std::size_t Size() const { return m_used; }

  // How far lookups walk: the longest run of taken slots, and the mean number of slots an entry
  // lies past its home (0 when every entry sits at home). For tests and measurements.
  struct ProbeStats {
    std::size_t longestRun = 0;
    double meanDistance = 0;
  };
  ProbeStats MeasureProbes() const {
    ProbeStats stats;
    if (m_used == 0) return stats;
    const std::size_t mask = m_slots.size() - 1;
    // Start after an empty slot (there is one: the table is at most half full), so no run is cut.
    std::size_t start = 0;
    while (m_slots[start].key != nullptr) ++start;
    std::size_t run = 0;
    std::size_t distance = 0;
    for (std::size_t n = 1; n <= mask + 1; ++n) {
      const std::size_t slot = (start + n) & mask;
      if (m_slots[slot].key == nullptr) {
        run = 0;
        continue;
      }
      stats.longestRun = std::max(stats.longestRun, ++run);
      distance += (slot - Home(m_slots[slot].key, m_shift, mask)) & mask;
    }
    stats.meanDistance = static_cast<double>(distance) / static_cast<double>(m_used);
    return stats;
  }
  // Calls visit(address, value) for every entry, in no particular order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Slot& entry : m_slots)
      if (entry.key != nullptr) visit(entry.key, entry.value);
  }

 private:
  struct Slot {
    const void* key = nullptr;  // null: empty
    Value value{};
  };

  static std::size_t Home(const void* key, int shift, std::size_t mask) {
    return plat::PageWindowHome(key, shift, mask);
  }
  // The slot holding the address, or the size of the table.
  std::size_t SlotOf(const void* key) const {
    const std::size_t size = m_slots.size();
    if (m_used == 0 || key == nullptr) return size;
    const Slot* const slots = m_slots.data();
    const std::size_t mask = size - 1;
    for (std::size_t slot = Home(key, m_shift, mask);; slot = (slot + 1) & mask) {
      if (slots[slot].key == key) return slot;
      if (slots[slot].key == nullptr) return size;
    }
  }
  void Grow() {
    const std::size_t count = m_slots.empty() ? kFirstSlotCount : m_slots.size() * 2;
    const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(count));
    m_shift = plat::PageWindowShift(count);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& entry : old) {
      if (entry.key == nullptr) continue;
      std::size_t slot = Home(entry.key, m_shift, mask);
      while (m_slots[slot].key != nullptr) slot = (slot + 1) & mask;
      m_slots[slot] = entry;
    }
  }
  void EraseAt(std::size_t slot) {
    // Moves back the entries of the run after the hole that may live there, so a lookup still
    // stops at the first empty slot only past every entry of its run.
    Slot* const slots = m_slots.data();
    const std::size_t mask = m_slots.size() - 1;
    const int shift = m_shift;
    std::size_t hole = slot;
    for (std::size_t next = (hole + 1) & mask; slots[next].key != nullptr; next = (next + 1) & mask) {
      const std::size_t home = Home(slots[next].key, shift, mask);
      // The entry may fill the hole when its home is not inside (hole, next].
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        slots[hole] = slots[next];
        hole = next;
      }
    }
    slots[hole] = Slot{};
    --m_used;
  }

  std::vector<Slot> m_slots;
  std::size_t m_used = 0;
  // 64 less the number of index bits: the multiply's top bits pick the home slot.
  int m_shift = 64;
};

}  // namespace Orvic::Host
