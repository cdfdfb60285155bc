// The shared services every benchmark of the module's own objects needs: the module allocator
// draws on the process allocator of the shared service host. The host is published once and
// stays until the process ends.
#pragma once

#include "share/CSharedServiceHost.h"

namespace OrvicBench {

// Publishes a stand-in host when none is published; false when publishing failed.
inline bool EnsureServices() {
  static const bool published = [] {
    if (Orvic::Host::CSharedServiceHost::FindPublished()) return true;
    return (new Orvic::Host::CSharedServiceHost())->Publish();
  }();
  return published;
}

}  // namespace OrvicBench
