// A lookup by small positive id beside a map whose values stay where they are (a node-based
// map or hash): the map keeps the values, the index answers "where is the value of id" with one
// array read instead of a search of the map. Ids from kIdPointerIndexLimit on are left to
// the map; below it, an id the index does not hold is not in the map either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

constexpr std::uint64_t kIdPointerIndexLimit = 1u << 20;

template <class T>
class TIdPointerIndex {
 public:
  // Whether the index answers for the id.
  static bool Covers(std::int64_t id) { return id > 0 && static_cast<std::uint64_t>(id) < kIdPointerIndexLimit; }

  // The value filed under a covered id, null when none is.
  T* Get(std::int64_t id) const {
    const auto slot = static_cast<std::size_t>(id);
    return slot < m_slots.size() ? m_slots[slot] : nullptr;
  }

  // Files the value under a covered id (others are ignored); throws std::bad_alloc when the
  // index cannot grow, leaving it as it was.
  void Set(std::int64_t id, T* value) {
    if (!Covers(id)) return;
    const auto slot = static_cast<std::size_t>(id);
    if (slot >= m_slots.size()) {
      std::size_t size = m_slots.empty() ? 64 : m_slots.size();
      while (size <= slot) size *= 2;
      m_slots.resize(size, nullptr);
    }
    m_slots[slot] = value;
  }

  void Drop(std::int64_t id) {
    const auto slot = static_cast<std::size_t>(id);
    if (Covers(id) && slot < m_slots.size()) m_slots[slot] = nullptr;
  }

  void Clear() { m_slots.assign(m_slots.size(), nullptr); }

 private:
  std::vector<T*, ModuleStdAllocator<T*>> m_slots;
};

}  // namespace Orvic
