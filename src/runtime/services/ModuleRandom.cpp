#include "runtime/services/ModuleRandom.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>
#include <utility>

namespace Orvic {

namespace {

constexpr std::uint64_t kModuleRandomGamma = 0x9E3779B97F4A7C15ull;

std::mutex g_moduleRandomLock;
ModuleRandomSource g_moduleRandomSource;
// Read without the lock on every draw: the common case has no source installed.
std::atomic<bool> g_moduleRandomInstalled{false};

// The process generator: a 64-bit counter stepped by the golden gamma and mixed on the way out
// (splitmix64). Process-wide, not per thread: the module's thread-local block stays as small
// as it is, and one seed serves every thread.
std::once_flag g_moduleRandomSeedOnce;
std::atomic<std::uint64_t> g_moduleRandomState{0};
std::atomic<int> g_moduleRandomSeedCount{0};

void SeedModuleRandom() {
  std::random_device device;
  const std::uint64_t seed = static_cast<std::uint64_t>(device()) << 32 | device();
  g_moduleRandomState.store(seed, std::memory_order_relaxed);
  g_moduleRandomSeedCount.fetch_add(1, std::memory_order_relaxed);
}

int DrawFromModuleGenerator() {
  std::call_once(g_moduleRandomSeedOnce, SeedModuleRandom);
  std::uint64_t mixed = g_moduleRandomState.fetch_add(kModuleRandomGamma, std::memory_order_relaxed);
  mixed += kModuleRandomGamma;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 31;
  // The top 15 bits.
  return static_cast<int>(mixed >> 49);
}

}  // namespace

int DrawModuleRandom() {
  if (g_moduleRandomInstalled.load(std::memory_order_acquire)) {
    ModuleRandomSource source;
    {
      std::lock_guard<std::mutex> lock(g_moduleRandomLock);
      source = g_moduleRandomSource;
    }
    // Called outside the lock, which guards only the installed function.
    if (source) return static_cast<int>(static_cast<unsigned>(source()) & static_cast<unsigned>(kModuleRandomMax));
  }
  return DrawFromModuleGenerator();
}

ModuleRandomSource SetModuleRandomSource(ModuleRandomSource source) {
  std::lock_guard<std::mutex> lock(g_moduleRandomLock);
  ModuleRandomSource previous = std::move(g_moduleRandomSource);
  g_moduleRandomSource = std::move(source);
  g_moduleRandomInstalled.store(static_cast<bool>(g_moduleRandomSource), std::memory_order_release);
  return previous;
}

int GetModuleRandomSeedCount() { return g_moduleRandomSeedCount.load(std::memory_order_relaxed); }

}  // namespace Orvic
