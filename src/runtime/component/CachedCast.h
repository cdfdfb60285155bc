// A dynamic_cast that remembers the last layout it resolved. Components cross module
// boundaries, so a plain dynamic_cast compares type names along the whole class graph (about a
// thousand instructions per cast); the same call site mostly sees objects of one class, whose
// target lies at the same distance from the source every time.
//
// The remembered key is the source object's virtual-table pointer: equal pointers mean the same
// most-derived class and the same subobject in it, so the same answer. Each calling thread
// keeps a few entries per pair of types; a class beyond them simply casts again.
//
// Only for fully constructed objects (the virtual-table pointers of an object under
// construction or destruction are those of a base class). A module unloaded since the entry
// was made may have had its tables' addresses reused by another module, so the entry is kept
// only while no module has been unloaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/Kernel.h"

namespace Orvic {

// dynamic_cast<T*>(source), answered from the calling thread's recent casts of the same pair
// of types when source has the same class and subobject as one of them. Null for null.
template <class T, class S>
T* CachedDynamicCast(S* source) {
  static_assert(std::is_polymorphic_v<S> && std::is_polymorphic_v<T>);
  static_assert(!std::is_const_v<S> && !std::is_volatile_v<S>);
  if constexpr (std::is_base_of_v<T, S>) {
    return source;
  } else {
    if (source == nullptr) return nullptr;
    // A few classes per call site: a site that alternates between two or three classes
    // keeps each of them.
    struct LastCast {
      const void* table = nullptr;
      std::uint64_t frees = 0;
      std::ptrdiff_t offset = 0;
      bool found = false;
    };
    constexpr std::size_t kKept = 4;
    thread_local LastCast last[kKept];
    thread_local std::size_t replace = 0;
    const void* table = nullptr;
    std::memcpy(&table, static_cast<const void*>(source), sizeof table);
    char* const from = reinterpret_cast<char*>(source);
    const std::uint64_t frees = plat::ModuleFreeCount();
    for (const LastCast& kept : last) {
      if (table == kept.table && frees == kept.frees)
        return kept.found ? reinterpret_cast<T*>(from + kept.offset) : nullptr;
    }
    T* target = dynamic_cast<T*>(source);
    LastCast& entry = last[replace];
    replace = (replace + 1) % kKept;
    entry.table = table;
    entry.frees = frees;
    entry.found = target != nullptr;
    entry.offset = target != nullptr ? reinterpret_cast<char*>(target) - from : 0;
    return target;
  }
}

}  // namespace Orvic
