// Waiting in real time for what comes from outside the test's own process: a real X server, the
// browser engine, a program the test runs. Such a test waits for the event it needs (a window
// mapped, a page loaded, a line printed), never for a fixed time: a machine whose cores all
// run other work delays them by seconds, and the sanitizer build many times more.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace OrvicTest {

// The most a test waits for one such event. Only a failure waits this long.
inline constexpr int kRealEventWaitMs = 60000;

// Checks done every few milliseconds until it holds; false when it still fails after timeoutMs.
inline bool WaitInRealTimeUntil(const std::function<bool()>& done, int timeoutMs = kRealEventWaitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

}  // namespace OrvicTest
