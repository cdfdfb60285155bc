#include "factory/LiveComponentTable.h"

#include <bit>
#include <utility>

namespace Orvic::Host {

namespace {

constexpr std::size_t kFirstSlotCount = 64;

}  // namespace

std::size_t LiveComponentTable::Home(const IComponent* component) const {
  // Blocks are at least 16 bytes apart: their low bits say nothing, the multiply spreads the rest.
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(component) >> 4);
  const int shift = 64 - std::countr_zero(m_slots.size());
  return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> shift);
}

std::size_t LiveComponentTable::Find(const IComponent* component) const {
  const std::size_t size = m_slots.size();
  if (m_used == 0 || component == nullptr) return size;
  const std::size_t mask = size - 1;
  for (std::size_t slot = Home(component);; slot = (slot + 1) & mask) {
    if (m_slots[slot].component == component) return slot;
    if (m_slots[slot].component == nullptr) return size;
  }
}

void LiveComponentTable::Grow() {
  const std::size_t count = m_slots.empty() ? kFirstSlotCount : m_slots.size() * 2;
  const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(count));
  const std::size_t mask = m_slots.size() - 1;
  for (const Slot& entry : old) {
    if (entry.component == nullptr) continue;
    std::size_t slot = Home(entry.component);
    while (m_slots[slot].component != nullptr) slot = (slot + 1) & mask;
    m_slots[slot] = entry;
  }
}

void LiveComponentTable::Add(IComponent* component) {
  if (component == nullptr) return;
  if ((m_used + 1) * 2 > m_slots.size()) Grow();
  const std::size_t mask = m_slots.size() - 1;
  std::size_t slot = Home(component);
  while (m_slots[slot].component != nullptr && m_slots[slot].component != component) slot = (slot + 1) & mask;
  if (m_slots[slot].component == nullptr) {
    m_slots[slot].component = component;
    ++m_used;
  }
  ++m_slots[slot].count;
}

void LiveComponentTable::Release(IComponent* component) {
  const std::size_t slot = Find(component);
  if (slot == m_slots.size()) return;
  if (--m_slots[slot].count <= 0) EraseAt(slot);
}

void LiveComponentTable::Erase(IComponent* component) {
  const std::size_t slot = Find(component);
  if (slot != m_slots.size()) EraseAt(slot);
}

void LiveComponentTable::EraseAt(std::size_t slot) {
  // Moves back the entries of the run after the hole that may live there, so a lookup still
  // stops at the first empty slot only past every entry of its run.
  const std::size_t mask = m_slots.size() - 1;
  std::size_t hole = slot;
  for (std::size_t next = (hole + 1) & mask; m_slots[next].component != nullptr; next = (next + 1) & mask) {
    const std::size_t home = Home(m_slots[next].component);
    // The entry may fill the hole when its home is not inside (hole, next].
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      m_slots[hole] = m_slots[next];
      hole = next;
    }
  }
  m_slots[hole] = Slot{};
  --m_used;
}

int LiveComponentTable::TotalCount() const {
  int count = 0;
  for (const Slot& entry : m_slots) count += entry.count;
  return count;
}

}  // namespace Orvic::Host
