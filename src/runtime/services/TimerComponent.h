// The timer component (795) that an object embeds as a member to get timers. It holds no
// timer data: every operation goes to the module's TimerManager with the component's own
// address as the owner, and the owner's timers end with the component. It is never made
// through the factory and never enters the live-component map.
#pragma once

#include <cstdint>

#include "runtime/component/ComponentBase.h"
#include "runtime/services/ITimerComponent.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class TimerComponent final : public TComponentImpl<ITimerComponent, kTimerComponentId> {
 public:
  TimerComponent() = default;
  // Drops the component's timers, then the manager's window when no owner is left.
  ~TimerComponent() override;
  TimerComponent(const TimerComponent&) = delete;
  TimerComponent& operator=(const TimerComponent&) = delete;

  int ResetTimer(std::uint32_t timerId, std::uint32_t elapse) override;
  std::uint32_t SetTimer(std::uint32_t elapse, DWORD_PTR param, ITimerSink* sink) override;
  void KillTimer(std::uint32_t timerId) override;
  void KillAllTimers() override;

  // An embedded component is ended by its owner, never deleted through Release: Release only
  // does Uninit's work and the component stays usable.
  void Release(int force) override;
  // Drops the component's timers, then the manager's window when no owner is left.
  void Uninit() override;

 private:
  TraceContext m_trace{kTimerComponentId};
};

}  // namespace Orvic
