/*
 * Passes each timer call to the module's one TimerManager with this as the owner key, so a
 * component cannot reset or kill another's timers.
 */
#include "runtime/services/TimerComponent.h"

#include "runtime/services/TimerManager.h"

namespace Orvic {

TimerComponent::~TimerComponent() {
  // Ended with its owner, which is a proper end: the component base raises no trap.
  PrepareEmbeddedDestruction();
  Uninit();
}

int TimerComponent::ResetTimer(std::uint32_t timerId, std::uint32_t elapse) {
  return TimerManager::Module().ResetTimer(this, timerId, elapse);
}

std::uint32_t TimerComponent::SetTimer(std::uint32_t elapse, DWORD_PTR param, ITimerSink* sink) {
  return TimerManager::Module().SetTimer(this, elapse, param, sink);
}

void TimerComponent::KillTimer(std::uint32_t timerId) { TimerManager::Module().KillTimer(this, timerId); }

void TimerComponent::KillAllTimers() { TimerManager::Module().KillAllTimers(this); }

void TimerComponent::Release(int) { Uninit(); }

void TimerComponent::Uninit() {
  TimerManager& manager = TimerManager::Module();
  // Killing first also unfiles this owner: ReleaseHostIfIdle keeps the window while any owner is
  // filed, so the reverse order would leave it standing.
  manager.KillAllTimers(this);
  manager.ReleaseHostIfIdle();
}

}  // namespace Orvic
