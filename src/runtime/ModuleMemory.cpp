// Interim allocation until the module allocator lands: plain aligned heap blocks.
#include "runtime/ModuleMemory.h"

#include <cstdlib>

namespace Orvic {

void* ModuleNew(std::size_t size) noexcept {
  std::size_t rounded = (size + 15) / 16 * 16;
  return std::aligned_alloc(16, rounded == 0 ? 16 : rounded);
}

void ModuleDelete(void* block) noexcept { std::free(block); }

}  // namespace Orvic
