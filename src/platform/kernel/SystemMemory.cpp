// The memory the system can still give the process. The platform's memory status reports the
// commit the system still allows, past which an allocation fails; Linux lets allocations pass
// that figure and ends a process once the memory is touched, so the same figure is taken from
// what the kernel can hand out without taking memory from others: the memory it has available
// (free memory and the caches it can drop) and its free swap.
#include <sys/sysinfo.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "platform/Kernel.h"

namespace plat {
namespace {

constexpr std::uint64_t kBytesPerKilobyte = 1024;
// No test figure set.
constexpr std::uint64_t kNoFigure = UINT64_MAX;

std::atomic<std::uint64_t> g_figure{kNoFigure};

std::uint64_t SystemAvailableMemory() {
  // Lines of "Name:   value kB"; some have no unit.
  std::ifstream file("/proc/meminfo");
  std::optional<std::uint64_t> available;
  std::optional<std::uint64_t> swap;
  std::string name;
  std::uint64_t kilobytes = 0;
  while (file >> name >> kilobytes) {
    if (name == "MemAvailable:") available = kilobytes;
    if (name == "SwapFree:") swap = kilobytes;
    file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  if (available && swap) return (*available + *swap) * kBytesPerKilobyte;
  // Without the kernel's estimate: the free memory, its buffers and the free swap.
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) return 0;
  return (static_cast<std::uint64_t>(info.freeram) + info.bufferram + info.freeswap) * info.mem_unit;
}

}  // namespace

std::uint64_t GetAvailableMemory() {
  const std::uint64_t figure = g_figure.load();
  return figure != kNoFigure ? figure : SystemAvailableMemory();
}

namespace test {
void SetAvailableMemory(std::optional<std::uint64_t> bytes) { g_figure.store(bytes.value_or(kNoFigure)); }
}  // namespace test

}  // namespace plat
