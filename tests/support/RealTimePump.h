// Pumping the message loop in real time, for tests whose windows meet a real X server or a
// browser engine: what they wait for comes from outside the virtual clock.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "HeadlessDriver.h"
#include "RealTimeWait.h"

namespace OrvicTest {

// Pumps until done holds, resting 5 ms between passes; false when it still fails after timeoutMs.
inline bool PumpInRealTimeUntil(HeadlessDriver& driver, const std::function<bool()>& done,
                                int timeoutMs = kRealEventWaitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < until) {
    driver.pump_until_idle();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  driver.pump_until_idle();
  return done();
}

// Pumps for ms, for things that must NOT happen.
inline void PumpInRealTimeFor(HeadlessDriver& driver, int ms) {
  PumpInRealTimeUntil(driver, [] { return false; }, ms);
}

}  // namespace OrvicTest
