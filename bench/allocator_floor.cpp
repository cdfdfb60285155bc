// The floor of the allocator benchmark: an allocate and a free that do no work, reached the way
// the module allocator and mimalloc are, through calls into a shared library. A pair costs what
// the calls cost; what an allocator adds shows above it.
#include <cstddef>

namespace {
alignas(16) char g_floorBlock[16];
}  // namespace

extern "C" __attribute__((visibility("default"), noinline)) void* OrvicBenchFloorAlloc(std::size_t) {
  return g_floorBlock;
}

extern "C" __attribute__((visibility("default"), noinline)) void OrvicBenchFloorFree(void*) {}
