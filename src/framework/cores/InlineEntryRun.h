// A short ordered run of plain entries that lives inside its owner while it holds at most
// kInline of them and moves to one block of the module allocator beyond that. A control keeps
// its elements so: it mostly has one or two, every hide, move and removal walks them, and a
// page's teardown walks them for every control; inside the control they are read where the
// control already is, instead of one list node per element scattered over the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

template <class T, std::size_t kInline>
class TInlineEntryRun {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(kInline > 0);

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  TInlineEntryRun() noexcept = default;
  ~TInlineEntryRun() {
    if (m_data != m_inline) ModuleDelete(m_data);
  }
  // Entries point into their owner: a run is neither copied nor moved, its entries are taken.
  TInlineEntryRun(const TInlineEntryRun&) = delete;
  TInlineEntryRun& operator=(const TInlineEntryRun&) = delete;

  iterator begin() noexcept { return m_data; }
  iterator end() noexcept { return m_data + m_size; }
  const_iterator begin() const noexcept { return m_data; }
  const_iterator end() const noexcept { return m_data + m_size; }
  std::size_t size() const noexcept { return m_size; }
  bool empty() const noexcept { return m_size == 0; }
  T& front() noexcept { return m_data[0]; }
  T& back() noexcept { return m_data[m_size - 1]; }

  // Throws std::bad_alloc when the run must grow and there is no memory (the run is unchanged).
  void push_back(const T& entry) {
    if (m_size == m_capacity) Grow(m_capacity * 2);
    m_data[m_size++] = entry;
  }
  // Removes one entry, keeping the order of the others; answers the entry that took its place.
  iterator erase(iterator at) noexcept {
    const std::size_t index = static_cast<std::size_t>(at - m_data);
    std::memmove(static_cast<void*>(m_data + index), m_data + index + 1, (m_size - index - 1) * sizeof(T));
    --m_size;
    return m_data + index;
  }
  // Forgets every entry; room taken for more stays for the next ones.
  void clear() noexcept { m_size = 0; }
  // Appends every entry of from, in order, and leaves from empty. Throws std::bad_alloc when
  // there is no room for them (both runs unchanged); an empty run taking from one never does.
  void TakeAll(TInlineEntryRun& from) {
    if (&from == this || from.m_size == 0) return;
    if (m_size == 0 && from.m_data != from.m_inline) {
      // An empty run takes the other's block whole: moving a control's elements out and back
      // needs no memory.
      if (m_data != m_inline) ModuleDelete(m_data);
      m_data = from.m_data;
      m_size = from.m_size;
      m_capacity = from.m_capacity;
      from.m_data = from.m_inline;
      from.m_size = 0;
      from.m_capacity = kInline;
      return;
    }
    if (m_size + from.m_size > m_capacity) Grow(m_size + from.m_size);
    std::memcpy(static_cast<void*>(m_data + m_size), from.m_data, from.m_size * sizeof(T));
    m_size += from.m_size;
    from.m_size = 0;
  }

 private:
  void Grow(std::size_t capacity) {
    void* block = ModuleNew(capacity * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    T* data = static_cast<T*>(block);
    std::memcpy(static_cast<void*>(data), m_data, m_size * sizeof(T));
    if (m_data != m_inline) ModuleDelete(m_data);
    m_data = data;
    m_capacity = static_cast<std::uint32_t>(capacity);
  }

  T* m_data = m_inline;
  std::uint32_t m_size = 0;
  std::uint32_t m_capacity = kInline;
  T m_inline[kInline];
};

}  // namespace Orvic
