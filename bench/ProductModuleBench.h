// For benchmarks that create the product module's components through its exported entry: a
// recording factory routed to the product module, installed once for the whole process.
#pragma once

#include <cstdint>

#include "platform/Kernel.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"

namespace OrvicBench {

// Installs the factory on first use (it stays until the process ends); false when the product
// module is missing.
inline bool EnsureProductFactory() {
  static const bool ready = [] {
    OrvicTest::EnsureSharedServices();
    plat::LoadLibraryW(L"GaxFact.dll");
    auto* scope = new OrvicTest::ScopedRecordingFactory();
    scope->Factory().RouteToProductModule();
    return OrvicTest::ProductModuleEntries::Get().createComponent != nullptr;
  }();
  return ready;
}

// A new component of the product module, or null when it is not of type T.
template <class T>
T* MakeProductComponent(std::uint32_t componentId) {
  return dynamic_cast<T*>(OrvicTest::ProductModuleEntries::Get().createComponent(componentId, 0));
}

}  // namespace OrvicBench
