// A UI clock for tests: a frame ticker with a fixed interval whose ticks the test drives, one
// per interval of virtual time. Listeners with cookie 0 get OnUIClock, others OnInterval(0,
// cookie); the ticker operations only record what they were given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "StandInComponent.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IVisualElement.h"

namespace OrvicTest {

class RecordingUIClock final : public TStandInComponentFor<IUIClock, kFrameTickerId> {
 public:
  void SetInterval(int ms) override { interval = ms; }
  int GetInterval() override { return interval; }
  BOOL Start() override { return 1; }
  void Stop() override {}
  std::uint32_t SetTimer(int, int) override { return 0; }
  void KillTimer(std::uint32_t) override {}
  void Update() override { Tick(); }
  void SetElementHost(IElementHost* value) override { host = value; }
  void ClearElementHost() override { host = nullptr; }

  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override {
    auto* sink = dynamic_cast<IUIClockSink*>(listener);
    if (sink == nullptr) return;
    RemoveListener(listener);
    listeners.push_back(sink);
    cookies.emplace_back(sink, cookie);
  }
  int RemoveListener(ICallbackBase* listener) override {
    auto* sink = dynamic_cast<IUIClockSink*>(listener);
    const auto before = listeners.size();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), sink), listeners.end());
    std::erase_if(cookies, [sink](const auto& entry) { return entry.first == sink; });
    return static_cast<int>(before - listeners.size());
  }

  // One tick to every listener registered when it starts.
  void Tick() {
    const auto now = cookies;
    for (const auto& [sink, cookie] : now) {
      if (std::find(listeners.begin(), listeners.end(), sink) == listeners.end() || sink->IsAlive() == 0) continue;
      if (cookie == 0) sink->OnUIClock();
      else sink->OnInterval(0, cookie);
    }
  }
  // The ticks that fall into ms milliseconds of virtual time.
  void RunFor(int ms) {
    for (int elapsed = interval; elapsed <= ms; elapsed += interval) Tick();
  }

  int interval = 30;
  IElementHost* host = nullptr;
  std::vector<IUIClockSink*> listeners;
  std::vector<std::pair<IUIClockSink*, std::uint32_t>> cookies;
};

}  // namespace OrvicTest
