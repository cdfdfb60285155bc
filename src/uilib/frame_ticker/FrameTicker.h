// The frame ticker (component 798), one per scene: the scene's UI clock. One platform timer
// becomes a steady count of ticks from the start tick; a late timer message fires every
// missed tick at once, and each burst runs inside the element host's update bracket so that
// the burst's invalidations lead to one present. An extra timer (SetTimer) counts its own
// periods from the moment it was set: each elapsed period calls OnInterval with the timer's id
// once on every listener registered with a cookie, whatever the main ticks do.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "orvic/IFrameTicker.h"
#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/services/TimerComponent.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class FrameTicker final : public TComponentImpl<IUIClock, kFrameTickerId>, public ITimerSink {
 public:
  // The start tick is taken now, so Update on a ticker never started counts from here.
  FrameTicker();
  ~FrameTicker() override = default;
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  // IFrameTicker
  void SetInterval(int ms) override { m_nInterval = ms; }
  int GetInterval() override { return m_nInterval; }
  BOOL Start() override;
  void Stop() override;
  std::uint32_t SetTimer(int ms, int parameter) override;
  void KillTimer(std::uint32_t timerId) override;
  void Update() override;
  void SetElementHost(IElementHost* host) override { m_pHost = host; }
  void ClearElementHost() override { m_pHost = nullptr; }

  // IListenerRegistry: listeners are IUIClockSink objects; others are ignored.
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  int RemoveListener(ICallbackBase* listener) override;

  // ITimerSink
  int IsAlive() override { return IsInitialised(); }
  void OnTimer(std::uint32_t timerId, DWORD_PTR param) override;

  // The final-release step: the ticker stops and every timer goes.
  void Uninit() override;

  // Inspection for tests.
  std::uint32_t GetMainTimerId() const { return m_nMainTimer; }
  int GetListenerCount() const;
  std::int64_t GetFiredCount() const { return m_nFired; }
  int GetExtraTimerCount() const { return static_cast<int>(m_extraTimers.size()); }

 private:
  // An extra timer's own count: periods since it was set.
  struct ExtraTimer {
    DWORD startTick = 0;
    DWORD period = 0;
    std::int64_t fired = 0;
  };

  // Fires the main ticks due now; the element host brackets the burst.
  void CatchUp(std::uint32_t timerId);
  // Fires the periods of an extra timer that elapsed since its last expiry, bracketed as well.
  void CatchUpExtra(std::uint32_t timerId);
  void FireTick(std::uint32_t timerId);
  // One period of an extra timer: OnInterval on every listener with a cookie.
  void FireInterval(std::uint32_t timerId);
  // Walks the listeners as FireTick does; call runs for each with its cookie.
  template <class TCall>
  void ForEachListener(TCall&& call);

  using SinkVector = std::vector<IUIClockSink*, Orvic::ModuleStdAllocator<IUIClockSink*>>;
  using CookieMap = std::map<IUIClockSink*, std::uint32_t, std::less<IUIClockSink*>,
                             Orvic::ModuleStdAllocator<std::pair<IUIClockSink* const, std::uint32_t>>>;

  TraceContext m_trace{kFrameTickerId};
  TimerComponent m_timer;
  int m_nInterval = kFrameTickerDefaultInterval;
  std::uint32_t m_nMainTimer = 0;
  IElementHost* m_pHost = nullptr;
  DWORD m_nStartTick = 0;
  std::int64_t m_nFired = 0;
  using ExtraTimerMap = std::map<std::uint32_t, ExtraTimer, std::less<std::uint32_t>,
                                 Orvic::ModuleStdAllocator<std::pair<const std::uint32_t, ExtraTimer>>>;

  CookieMap m_cookies;
  SinkVector m_listeners;
  ExtraTimerMap m_extraTimers;
};

}  // namespace Orvic
