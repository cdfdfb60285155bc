// A value per address in one flat array: a lookup reads one or two cache lines of one block
// instead of a bucket, a node and its neighbour's node. Open addressing with linear probing
// over a power-of-two array kept at most half full; an erase moves the rest of its run back,
// so no slot is ever marked deleted. Not locked: its owner locks around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = Home(key);
    while (m_slots[slot].key != nullptr && m_slots[slot].key != key) slot = (slot + 1) & mask;
    if (m_slots[slot].key == nullptr) {
      m_slots[slot].key = key;
      ++m_used;
    }
    return m_slots[slot].value;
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

  std::size_t Home(const void* key) const {
    // Blocks are at least 16 bytes apart: their low bits say nothing, the multiply spreads the rest.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> m_shift);
  }
  // The slot holding the address, or the size of the table.
  std::size_t SlotOf(const void* key) const {
    const std::size_t size = m_slots.size();
    if (m_used == 0 || key == nullptr) return size;
    const std::size_t mask = size - 1;
    for (std::size_t slot = Home(key);; slot = (slot + 1) & mask) {
      if (m_slots[slot].key == key) return slot;
      if (m_slots[slot].key == nullptr) return size;
    }
  }
  void Grow() {
    const std::size_t count = m_slots.empty() ? kFirstSlotCount : m_slots.size() * 2;
    const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(count));
    m_shift = 64;
    for (std::size_t n = count; n > 1; n >>= 1) --m_shift;
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& entry : old) {
      if (entry.key == nullptr) continue;
      std::size_t slot = Home(entry.key);
      while (m_slots[slot].key != nullptr) slot = (slot + 1) & mask;
      m_slots[slot] = entry;
    }
  }
  void EraseAt(std::size_t slot) {
    // Moves back the entries of the run after the hole that may live there, so a lookup still
    // stops at the first empty slot only past every entry of its run.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = slot;
    for (std::size_t next = (hole + 1) & mask; m_slots[next].key != nullptr; next = (next + 1) & mask) {
      const std::size_t home = Home(m_slots[next].key);
      // The entry may fill the hole when its home is not inside (hole, next].
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        m_slots[hole] = m_slots[next];
        hole = next;
      }
    }
    m_slots[hole] = Slot{};
    --m_used;
  }

  std::vector<Slot> m_slots;
  std::size_t m_used = 0;
  // 64 less the number of index bits: the multiply's top bits pick the home slot.
  int m_shift = 64;
};

}  // namespace Orvic::Host
