// The two functions libFuzzer calls, for a fuzz program made of one entry:
//   #include "targets/FuzzTargetMain.h"
//   ORVIC_FUZZ_TARGET(OrvicTest::FuzzIniReader)
#pragma once

#include <cstddef>
#include <cstdint>

#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"

// Expands to the pair of C-linkage functions that libFuzzer looks up by name. The initializer
// prepares the process before any input arrives, and each input then goes straight to the entry.
// Expand it once per program, at global scope with a qualified entry, or the symbols clash.
#define ORVIC_FUZZ_TARGET(entry)                                                   \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                             \
    OrvicTest::PrepareFuzzProcess();                                               \
    return 0;                                                                      \
  }                                                                                \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    entry(data, size);                                                             \
    return 0;                                                                      \
  }
