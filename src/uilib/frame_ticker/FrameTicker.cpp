/*
 * Turns timer callbacks into ticks for registered listeners, firing as many as the elapsed time
 * calls for, so late callbacks are made up. The first listener added starts the main timer, and
 * removing the last one stops it. Extra timers keep their own start and count, and reach only
 * listeners with a nonzero cookie. Removed listeners leave null entries, so the list can change
 * while a tick walks it.
 */
#include "uilib/frame_ticker/FrameTicker.h"

#include <algorithm>

#include "platform/Kernel.h"

namespace Orvic {

FrameTicker::FrameTicker() : m_nStartTick(plat::GetTickCount()) {}

BOOL FrameTicker::Start() {
  m_nFired = 0;
  m_nStartTick = plat::GetTickCount();
  const int period = std::max(m_nInterval, 0);
  m_nMainTimer = m_timer.SetTimer(static_cast<std::uint32_t>(period), 0, this);
  return m_nMainTimer != 0 ? 1 : 0;
}

void FrameTicker::Stop() {
  if (m_nMainTimer != 0) m_timer.KillTimer(m_nMainTimer);
  m_nMainTimer = 0;
  m_nFired = 0;
  m_nStartTick = plat::GetTickCount();
}

std::uint32_t FrameTicker::SetTimer(int ms, int parameter) {
  const DWORD period = static_cast<DWORD>(std::max(ms, 0));
  const std::uint32_t id = m_timer.SetTimer(period, static_cast<DWORD_PTR>(parameter), this);
  if (id != 0) m_extraTimers[id] = ExtraTimer{plat::GetTickCount(), period, 0};
  return id;
}

void FrameTicker::KillTimer(std::uint32_t timerId) {
  m_timer.KillTimer(timerId);
  m_extraTimers.erase(timerId);
}

// Fires what is due without waiting for the timer; the shared count keeps the next callback from
// repeating it.
void FrameTicker::Update() { CatchUp(m_nMainTimer); }

void FrameTicker::OnTimer(std::uint32_t timerId, DWORD_PTR) {
  if (timerId != m_nMainTimer && m_extraTimers.count(timerId) != 0) CatchUpExtra(timerId);
  else CatchUp(timerId);
}

int FrameTicker::GetListenerCount() const {
  return static_cast<int>(std::count_if(m_listeners.begin(), m_listeners.end(), [](auto* l) { return l != nullptr; }));
}

void FrameTicker::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  auto* sink = dynamic_cast<IUIClockSink*>(listener);
  if (sink == nullptr) return;
  // Restarting the clock here spares the first listener the ticks of the idle time before it.
  if (GetListenerCount() == 0) Start();
  m_cookies.erase(sink);
  m_cookies.emplace(sink, cookie);
  // Adding a listener again clears its old entry, so it is called once per tick, with the new
  // cookie.
  std::replace(m_listeners.begin(), m_listeners.end(), sink, static_cast<IUIClockSink*>(nullptr));
  auto free = std::find(m_listeners.begin(), m_listeners.end(), nullptr);
  if (free != m_listeners.end()) *free = sink;
  else m_listeners.push_back(sink);
}

int FrameTicker::RemoveListener(ICallbackBase* listener) {
  auto* sink = dynamic_cast<IUIClockSink*>(listener);
  if (sink == nullptr) return 0;
  const int before = GetListenerCount();
  std::replace(m_listeners.begin(), m_listeners.end(), sink, static_cast<IUIClockSink*>(nullptr));
  const int removed = static_cast<int>(m_cookies.erase(sink));
  // The count beforehand must be 1, so removing an unknown listener from an empty list stops
  // nothing.
  if (before == 1 && GetListenerCount() == 0) Stop();
  return removed;
}

void FrameTicker::CatchUp(std::uint32_t timerId) {
  // Also keeps the division below from a zero interval.
  if (m_nInterval <= 0) return;
  ComponentCallGuard guard(this);
  // Leaving before the count changes keeps these ticks due for a later call.
  if (!guard.Entered()) return;
  if (m_pHost != nullptr) m_pHost->BeginUpdate();
  // The count wraps with the platform clock: elapsed time is the unsigned difference.
  const DWORD elapsed = plat::GetTickCount() - m_nStartTick;
  // At an interval of 40 and 130 ms elapsed, 3 ticks are due; with 1 already fired, 2 follow.
  const std::int64_t due = static_cast<std::int64_t>(elapsed / static_cast<DWORD>(m_nInterval));
  const std::int64_t missing = due - m_nFired;
  // Stored before firing, so a listener that stops the ticker has its zeroed count left alone.
  m_nFired = due;
  for (std::int64_t i = 0; i < missing; ++i) FireTick(timerId);
  if (m_pHost != nullptr) m_pHost->EndUpdate();
}

void FrameTicker::CatchUpExtra(std::uint32_t timerId) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  auto entry = m_extraTimers.find(timerId);
  if (entry == m_extraTimers.end()) return;
  // A timer with period 0 has nothing to divide by and fires once per callback.
  std::int64_t missing = 1;
  if (ExtraTimer& timer = entry->second; timer.period != 0) {
    const std::int64_t due = static_cast<std::int64_t>((plat::GetTickCount() - timer.startTick) / timer.period);
    missing = due - timer.fired;
    // Updated before any listener runs, because killing the timer erases the entry this reference
    // points into.
    timer.fired = due;
  }
  if (missing <= 0) return;
  if (m_pHost != nullptr) m_pHost->BeginUpdate();
  // A listener may kill the timer during a period: the periods left are not fired.
  for (std::int64_t i = 0; i < missing && m_extraTimers.count(timerId) != 0; ++i) FireInterval(timerId);
  if (m_pHost != nullptr) m_pHost->EndUpdate();
}

template <class TCall>
void FrameTicker::ForEachListener(TCall&& call) {
  // By index: listeners added during the walk (appended or in a free entry further on) are
  // called in this tick, removed ones leave a null entry behind.
  for (std::size_t i = 0; i < m_listeners.size(); ++i) {
    IUIClockSink* sink = m_listeners[i];
    if (sink == nullptr) continue;
    auto found = m_cookies.find(sink);
    if (found == m_cookies.end()) continue;
    call(sink, found->second);
  }
}

void FrameTicker::FireTick(std::uint32_t timerId) {
  ForEachListener([timerId](IUIClockSink* sink, std::uint32_t cookie) {
    if (cookie == 0) sink->OnUIClock();
    else sink->OnInterval(timerId, cookie);
  });
}

void FrameTicker::FireInterval(std::uint32_t timerId) {
  ForEachListener([timerId](IUIClockSink* sink, std::uint32_t cookie) {
    if (cookie != 0) sink->OnInterval(timerId, cookie);
  });
}

// Listeners stay registered, so a later AddListener starts the main timer again only if none are
// left.
void FrameTicker::Uninit() {
  Stop();
  m_timer.KillAllTimers();
  m_extraTimers.clear();
}

}  // namespace Orvic
