// UIClockSubscription: one listener's place on the UI clock of a scene. It keeps the clock and
// whether the listener is registered, so that the listener is added once, taken off once, and
// never left behind on a clock that its owner has switched away from.
#pragma once

#include "orvic/IFrameTicker.h"
#include "orvic/IVisualElement.h"

struct IScene;

namespace Orvic {

class UIClockSubscription {
 public:
  explicit UIClockSubscription(IUIClockSink* sink) : m_pSink(sink) {}
  // Takes the listener off the clock when it is still registered.
  ~UIClockSubscription() { Leave(); }
  UIClockSubscription(const UIClockSubscription&) = delete;
  UIClockSubscription& operator=(const UIClockSubscription&) = delete;

  // The clock, null when there is none; the scene owns it.
  IUIClock* GetClock() const { return m_pClock; }
  // Leaves the current clock when registered (also when the new clock is the same one), then
  // keeps the new clock (null: none) without registering.
  void SetClock(IUIClock* clock);
  // Registers the listener with the clock unless it is registered; false without a clock.
  bool Listen();
  // Takes the listener off the clock when it is registered.
  void Leave();
  bool IsListening() const { return m_bListening; }
  // The clock's interval in milliseconds; 0 without a clock.
  int GetInterval() const { return m_pClock != nullptr ? m_pClock->GetInterval() : 0; }

 private:
  IUIClockSink* m_pSink = nullptr;
  IUIClock* m_pClock = nullptr;
  bool m_bListening = false;
};

// The clock side of a control that steps on its scene's UI clock: alive while it exists, deaf
// to intervals, placed on the clock through its own subscription.
class SceneClockSink : public IUIClockSink {
 public:
  // Always 1.
  int IsAlive() override { return 1; }
  // Does nothing.
  void OnInterval(std::uint32_t, std::uint32_t) override {}

 protected:
  SceneClockSink() = default;
  ~SceneClockSink() = default;
  SceneClockSink(const SceneClockSink&) = delete;
  SceneClockSink& operator=(const SceneClockSink&) = delete;

  // Leaves the old clock and keeps the scene's (none for a null scene), not yet listening.
  void FollowSceneClock(IScene* scene);
  UIClockSubscription& Clock() { return m_clock; }
  const UIClockSubscription& Clock() const { return m_clock; }

 private:
  UIClockSubscription m_clock{this};
};

}  // namespace Orvic
