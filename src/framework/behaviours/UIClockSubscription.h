// UIClockSubscription: one listener's place on the UI clock of a scene. It keeps the clock and
// whether the listener is registered, so that the listener is added once, taken off once, and
// never left behind on a clock that its owner has switched away from.
#pragma once

#include "orvic/IFrameTicker.h"
#include "orvic/IVisualElement.h"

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

}  // namespace Orvic
