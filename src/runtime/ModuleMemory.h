// Allocation for the module's own objects: components, property sets and their containers
// take their memory from the module allocator through class-level operators. Global
// operator new and delete stay untouched.
#pragma once

#include <cstddef>
#include <new>

namespace Orvic {

// A block of at least size bytes, 16-byte aligned, or null (never throws).
void* ModuleNew(std::size_t size) noexcept;
// Gives a block from ModuleNew back; null is ignored.
void ModuleDelete(void* block) noexcept;

// Base for classes whose objects live in the module allocator. The operators are
// non-throwing, so `new T` answers null instead of throwing when memory runs out.
struct ModuleAllocated {
  static void* operator new(std::size_t size) noexcept { return ModuleNew(size); }
  static void* operator new[](std::size_t size) noexcept { return ModuleNew(size); }
  static void operator delete(void* block) noexcept { ModuleDelete(block); }
  static void operator delete[](void* block) noexcept { ModuleDelete(block); }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
};

// Standard-library allocator over the module allocator, for the module's containers.
template <class T>
struct ModuleStdAllocator {
  using value_type = T;
  ModuleStdAllocator() noexcept = default;
  template <class U>
  ModuleStdAllocator(const ModuleStdAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    void* p = ModuleNew(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { ModuleDelete(p); }
  template <class U>
  bool operator==(const ModuleStdAllocator<U>&) const noexcept { return true; }
};

}  // namespace Orvic
