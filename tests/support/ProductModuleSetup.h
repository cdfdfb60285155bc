// Readies a test that creates the product module's components through its exported entry.
// Inline, so that only programs linking the product module see its service lookup.
#pragma once

#include "RecordingFactory.h"
#include "TestServices.h"
#include "platform/Kernel.h"
#include "runtime/services/SharedServiceLookup.h"

namespace OrvicTest {

// The default services published and looked up afresh, the factory module loaded first (log
// channels register only with a factory module the process has already loaded). False when
// either module is missing.
inline bool PrepareProductModule() {
  EnsureSharedServices();
  Orvic::ResetSharedServiceHostCache();
  return plat::LoadLibraryW(L"GaxFact.dll") != nullptr && ProductModuleEntries::Get().createComponent != nullptr;
}

}  // namespace OrvicTest
