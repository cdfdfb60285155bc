// The timer service as its users see it: an object that wants periodic callbacks embeds a
// TimerComponent as a member and hands it an ITimerSink with each timer. All timers of the
// module run on one hidden window of the module-wide TimerManager, on the UI thread.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/WinTypes.h"

namespace Orvic {

// The timer component's id: never registered, as it lives inside its owners.
constexpr std::uint32_t kTimerComponentId = 795;

// Called when a timer falls due.
struct ITimerSink : ICallbackBase {
  // 2. Timer id is due; param is the value given to SetTimer. The sink may kill or set timers,
  //    or end the object that embeds the timer component, from inside the call.
  virtual void OnTimer(std::uint32_t timerId, DWORD_PTR param) = 0;

 protected:
  ~ITimerSink() = default;
};

struct ITimerComponent : IComponent {
  static constexpr std::uint32_t kComponentId = kTimerComponentId;

  // 9. Restarts this owner's timer with a new elapse (the period starts again now): 1, or 0
  //    when the owner has no timer of that id or the platform refuses the elapse.
  virtual int ResetTimer(std::uint32_t timerId, std::uint32_t elapse) = 0;
  // 10. Starts a timer that calls sink->OnTimer(id, param) every elapse milliseconds; answers
  //     its id (unique in the module, never reused), 0 when no timer could be started. The
  //     caller keeps the sink alive until the timer is killed.
  virtual std::uint32_t SetTimer(std::uint32_t elapse, DWORD_PTR param, ITimerSink* sink) = 0;
  // 11. Stops this owner's timer of that id; other ids are ignored.
  virtual void KillTimer(std::uint32_t timerId) = 0;
  // 12. Stops every timer of this owner.
  virtual void KillAllTimers() = 0;

 protected:
  ~ITimerComponent() = default;
};

}  // namespace Orvic
