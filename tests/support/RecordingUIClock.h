// A UI clock for tests: a frame ticker with a fixed interval whose ticks the test drives, one
// per interval of virtual time.
#pragma once

#include <algorithm>
#include <vector>

#include "orvic/IVisualElement.h"

namespace OrvicTest {

class RecordingUIClock final : public IUIClock {
 public:
  int GetInterval() override { return interval; }
  void AddListener(IUIClockSink* sink) override { listeners.push_back(sink); }
  void RemoveListener(IUIClockSink* sink) override {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), sink), listeners.end());
  }

  // One tick to every listener registered when it starts.
  void Tick() {
    const std::vector<IUIClockSink*> now = listeners;
    for (IUIClockSink* sink : now) {
      if (std::find(listeners.begin(), listeners.end(), sink) != listeners.end() && sink->IsAlive() != 0)
        sink->OnUIClock();
    }
  }
  // The ticks that fall into ms milliseconds of virtual time.
  void RunFor(int ms) {
    for (int elapsed = interval; elapsed <= ms; elapsed += interval) Tick();
  }

  int interval = 30;
  std::vector<IUIClockSink*> listeners;
};

}  // namespace OrvicTest
