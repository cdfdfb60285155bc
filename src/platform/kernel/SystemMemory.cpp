// The memory the system can still give the process. The platform's memory status reports the
// commit the system still allows, past which an allocation fails; Linux lets allocations pass
// that figure and ends a process once the memory is touched, so the same figure is taken from
// what the kernel can hand out without taking memory from others: the memory it has available
// (free memory and the caches it can drop) and its free swap. A process in a control group with
// a memory limit (a container, a service's slice) is ended when its group passes the limit,
// whatever the machine has left, so the figure is also held to what the process's groups, and
// the groups above them, still allow.
#include <fcntl.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/Kernel.h"

namespace plat {
namespace {

constexpr std::uint64_t kBytesPerKilobyte = 1024;
// No test figure set.
constexpr std::uint64_t kNoFigure = UINT64_MAX;

constexpr const char* kCgroupRoot = "/sys/fs/cgroup";
constexpr const char* kCgroupMembership = "/proc/self/cgroup";
// A limit or usage file holds one number; a longer text is none.
constexpr std::size_t kCgroupNumberBytes = 64;
// The kernel names a process's few groups in far less; a longer text is not its.
constexpr std::size_t kCgroupMembershipBytes = 64 * 1024;

std::atomic<std::uint64_t> g_figure{kNoFigure};

std::mutex g_placesLock;
// Empty: the system's places.
std::string g_cgroupRoot;
std::string g_cgroupMembership;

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

// ---------------------------------------------------------------------------------------
// Control groups. Whatever cannot be read, or does not read as the kernel writes it, sets no
// limit: a figure taken from a file is never smaller than what the group really allows.
// ---------------------------------------------------------------------------------------

// The whole text of a small file; none when it cannot be read or holds more than most bytes.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t most) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  bool whole = false;
  while (text.size() <= most) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      whole = got == 0;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!whole || text.size() > most) return std::nullopt;
  return text;
}

// The one unsigned decimal number a limit or usage file holds (with its line end); none for
// anything else, v2's "max" (no limit) among them.
std::optional<std::uint64_t> ReadCgroupNumber(const std::string& path) {
  const std::optional<std::string> text = ReadSmallFile(path, kCgroupNumberBytes);
  if (!text) return std::nullopt;
  std::string_view digits = *text;
  if (!digits.empty() && digits.back() == '\n') digits.remove_suffix(1);
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// A group's path as the kernel names it: "/" and names below it, none of them empty, "." or "..".
bool IsGroupPath(std::string_view path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos) return false;
  if (path == "/") return true;
  for (std::size_t start = 1; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    start = end + 1;
  }
  return true;
}

bool NamesController(std::string_view controllers, std::string_view wanted) {
  while (!controllers.empty()) {
    const std::size_t comma = controllers.find(',');
    if (controllers.substr(0, comma) == wanted) return true;
    if (comma == std::string_view::npos) break;
    controllers.remove_prefix(comma + 1);
  }
  return false;
}

// Takes into least what the group at path under mount, and each group above it, still allows:
// its limit less its usage, where both read.
void TakeGroupAllowance(const std::string& mount, std::string_view path, const char* limitFile, const char* usageFile,
                        std::optional<std::uint64_t>& least) {
  for (;;) {
    const std::string folder = mount + std::string(path) + "/";
    if (const std::optional<std::uint64_t> limit = ReadCgroupNumber(folder + limitFile)) {
      if (const std::optional<std::uint64_t> usage = ReadCgroupNumber(folder + usageFile)) {
        const std::uint64_t left = *limit > *usage ? *limit - *usage : 0;
        least = std::min(least.value_or(left), left);
      }
    }
    if (path.empty() || path == "/") return;
    path = path.substr(0, path.rfind('/'));
  }
}

// What the process's groups still allow it; none when no group sets a limit that reads.
std::optional<std::uint64_t> CgroupAllowance() {
  std::string root;
  std::string membership;
  {
    const std::lock_guard<std::mutex> hold(g_placesLock);
    root = g_cgroupRoot.empty() ? kCgroupRoot : g_cgroupRoot;
    membership = g_cgroupMembership.empty() ? kCgroupMembership : g_cgroupMembership;
  }
  const std::optional<std::string> text = ReadSmallFile(membership, kCgroupMembershipBytes);
  if (!text) return std::nullopt;
  std::optional<std::uint64_t> least;
  std::string_view lines = *text;
  while (!lines.empty()) {
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(std::min(end + 1, lines.size()));
    // "id:controllers:path"; the path may hold further colons.
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    const std::string_view id = line.substr(0, first);
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string_view path = line.substr(second + 1);
    if (!IsGroupPath(path)) continue;
    if (id == "0" && controllers.empty())
      TakeGroupAllowance(root, path, "memory.max", "memory.current", least);
    else if (NamesController(controllers, "memory"))
      TakeGroupAllowance(root + "/memory", path, "memory.limit_in_bytes", "memory.usage_in_bytes", least);
  }
  return least;
}

}  // namespace

std::uint64_t GetAvailableMemory() {
  const std::uint64_t figure = g_figure.load();
  if (figure != kNoFigure) return figure;
  const std::uint64_t machine = SystemAvailableMemory();
  const std::optional<std::uint64_t> group = CgroupAllowance();
  return group ? std::min(machine, *group) : machine;
}

void SetMemoryCgroupPlaces(std::string root, std::string membershipFile) {
  const std::lock_guard<std::mutex> hold(g_placesLock);
  g_cgroupRoot = std::move(root);
  g_cgroupMembership = std::move(membershipFile);
}

namespace test {
void SetAvailableMemory(std::optional<std::uint64_t> bytes) { g_figure.store(bytes.value_or(kNoFigure)); }
}  // namespace test

}  // namespace plat
