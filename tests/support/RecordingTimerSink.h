// A timer sink that records every call and can act from inside it (kill timers, end its
// owner), as real sinks do.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/services/ITimerComponent.h"

namespace OrvicTest {

class RecordingTimerSink final : public Orvic::ITimerSink {
 public:
  using Call = std::pair<std::uint32_t, DWORD_PTR>;

  int IsAlive() override { return 1; }
  void OnTimer(std::uint32_t timerId, DWORD_PTR param) override {
    calls.emplace_back(timerId, param);
    if (onTimer) onTimer(timerId, param);
  }

  // The calls so far as (timer id, param), oldest first.
  std::vector<Call> calls;
  // Run after the call is recorded (it may end the timer component that called).
  std::function<void(std::uint32_t, DWORD_PTR)> onTimer;
};

}  // namespace OrvicTest
