// Drives the platform clock for a test: virtual from construction (at a chosen start, so a
// test can sit just before the 32-bit wrap) and real again when the driver ends.
#pragma once

#include "platform/Kernel.h"

namespace OrvicTest {

class VirtualClock {
 public:
  explicit VirtualClock(DWORD start = 0);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  // Moves the clock forward by ms milliseconds (wrapping at 2^32).
  void Advance(DWORD ms);
  // The current tick count.
  DWORD Now() const;
};

}  // namespace OrvicTest
