// The module's timer service: one hidden window, made through a WindowHost on first need,
// carries a platform timer per timer id; its WM_TIMER messages go to the sink that asked for
// the timer. Timers are filed under their owner (a TimerComponent's address), so an owner can
// drop all of them at once. UI thread only; nothing is locked.
//
// Life of the module's manager: built when the module loads, idle (no host, no window) until
// the first SetTimer, running until an owner's Uninit or end finds no owner left (then idle
// again), and shut down when the module unloads: timers stopped, host and window destroyed.
// The object itself stays valid after that, so an owner that ends later finds nothing to do.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "orvic/IWindowHost.h"
#include "runtime/services/ITimerComponent.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class WindowHost;

class TimerManager final : public IWindowMessageHandler {
 public:
  // The key under which an owner's timers are filed: its TimerComponent's address.
  using TimerOwner = const void*;

  TimerManager() = default;
  // Stops every timer and destroys the host and its window.
  ~TimerManager();
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  // The module's one manager.
  static TimerManager& Module();

  // Starts a timer for the owner on the hidden window, making the window first when there is
  // none. Answers the new id, or 0 when there is no live hidden window, the platform refuses
  // the elapse (the id is used up all the same) or the manager has shut down.
  std::uint32_t SetTimer(TimerOwner owner, std::uint32_t elapse, DWORD_PTR param, ITimerSink* sink);
  // Re-arms the owner's timer with a new elapse: 1, or 0 when the owner has no such id or the
  // platform refuses.
  int ResetTimer(TimerOwner owner, std::uint32_t timerId, std::uint32_t elapse);
  // Stops the owner's timer; the owner stays filed even without timers. Unknown ids: nothing.
  void KillTimer(TimerOwner owner, std::uint32_t timerId);
  // Stops every timer of the owner and forgets the owner.
  void KillAllTimers(TimerOwner owner);
  // Makes the window host and its hidden window; answers CreateMessageWindow's result, or 0
  // when a host exists already (a failed host is not retried) or cannot be allocated.
  int EnsureWindow();
  // Ends the window host (and so the hidden window) when no owner is filed any more.
  void ReleaseHostIfIdle();
  // The module's unload: everything stops and goes, and no window is made afterwards.
  void Shutdown();

  // IWindowMessageHandler: the hidden window's WM_TIMER goes to the sink of the first owner
  // (in owner order) that has the id. Always answers 0, so the window host passes every
  // message on to the default window procedure.
  int IsAlive() override { return 1; }
  int OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Inspection.
  HWND GetHiddenWindow() const { return m_hWnd; }
  WindowHost* GetWindowHost() const { return m_pWindowHost; }
  std::uint32_t GetNextTimerId() const { return m_nNextTimerId; }
  std::size_t GetOwnerCount() const { return m_owners.size(); }
  // The owner's timers; 0 for an owner that is not filed.
  std::size_t GetTimerCount(TimerOwner owner) const;
  bool IsOwnerFiled(TimerOwner owner) const { return m_owners.count(owner) != 0; }

 private:
  struct TimerEntry {
    DWORD_PTR param = 0;
    ITimerSink* sink = nullptr;
  };
  using TimerMap = std::map<std::uint32_t, TimerEntry, std::less<>,
                            Orvic::ModuleStdAllocator<std::pair<const std::uint32_t, TimerEntry>>>;
  using OwnerMap = std::map<TimerOwner, TimerMap, std::less<>,
                            Orvic::ModuleStdAllocator<std::pair<const TimerOwner, TimerMap>>>;

  // The next id, used up whatever happens to it; 0 is skipped, as it means failure.
  std::uint32_t TakeTimerId();
  // Stops every platform timer, forgets every owner and ends the host and its window.
  void ReleaseAll();

  HWND m_hWnd = nullptr;
  std::uint32_t m_nNextTimerId = 1;
  WindowHost* m_pWindowHost = nullptr;
  OwnerMap m_owners;
  // Made with the first window host: a channel made while the module loads would find no
  // factory and stay silent for good.
  std::optional<TraceContext> m_trace;
  bool m_bShutDown = false;
};

}  // namespace Orvic
