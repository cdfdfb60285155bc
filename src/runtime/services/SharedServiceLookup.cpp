#include "runtime/services/SharedServiceLookup.h"

#include <atomic>
#include <cwchar>

#include "platform/Kernel.h"

namespace Orvic {

namespace {

// Room for the name: up to ten digits of the process id and the suffix.
constexpr std::size_t kSharedServiceNameChars = 32;

// Not locked: two threads that race at first use only repeat the lookup.
std::atomic<ISharedServiceHost*> g_sharedServiceHost{nullptr};

}  // namespace

ISharedServiceHost* GetSharedServiceHost() {
  if (ISharedServiceHost* kept = g_sharedServiceHost.load(std::memory_order_acquire)) return kept;
  wchar_t name[kSharedServiceNameChars] = {};
  std::swprintf(name, kSharedServiceNameChars, L"%lu%ls", static_cast<unsigned long>(plat::GetCurrentProcessId()),
                kSharedServiceNameSuffix);
  auto* host = static_cast<ISharedServiceHost*>(plat::FindNamedObject(name));
  if (host != nullptr) g_sharedServiceHost.store(host, std::memory_order_release);
  return host;
}

void ResetSharedServiceHostCache() { g_sharedServiceHost.store(nullptr, std::memory_order_release); }

}  // namespace Orvic
