// A copy of a short list taken before its entries are called, for the walks over listeners,
// hooks and observers: a call may add or remove entries, so the walk goes over what was there
// when it began. Every event walks such a list, and few hold more than a handful of entries:
// up to N stay on the stack, a longer list is copied to the module's heap.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

template <class T, std::size_t N>
class SmallSnapshot {
 public:
  SmallSnapshot() = default;
  // A copy of every entry of the range.
  template <class Range>
  explicit SmallSnapshot(const Range& range) {
    for (const auto& entry : range) push_back(entry);
  }
  SmallSnapshot(const SmallSnapshot&) = delete;
  SmallSnapshot& operator=(const SmallSnapshot&) = delete;

  // Throws std::bad_alloc when a long list cannot be copied.
  void push_back(const T& entry) {
    if (m_size < N) {
      m_few[m_size] = entry;
    } else {
      if (m_many.empty()) m_many.assign(m_few.begin(), m_few.end());
      m_many.push_back(entry);
    }
    ++m_size;
  }

  const T* begin() const { return m_size <= N ? m_few.data() : m_many.data(); }
  const T* end() const { return begin() + m_size; }
  std::size_t size() const { return m_size; }

 private:
  std::array<T, N> m_few{};
  std::vector<T, ModuleStdAllocator<T>> m_many;
  std::size_t m_size = 0;
};

}  // namespace Orvic
