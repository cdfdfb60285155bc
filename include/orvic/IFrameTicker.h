// The frame ticker (component 798): a scene's UI clock. One platform timer becomes a steady
// count of ticks; late timer messages fire the missed ticks at once, and each burst runs
// inside the scene's element host bracket so that it leads to one present. Listeners
// (IUIClockSink, orvic/IVisualElement.h) register through the clock's listener registry.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IListenerRegistry.h"

struct IElementHost;

constexpr std::uint32_t kFrameTickerId = 798;
// Milliseconds per tick of a new ticker.
constexpr int kFrameTickerDefaultInterval = 30;

struct IFrameTicker : IComponent {
  static constexpr std::uint32_t kComponentId = kFrameTickerId;

  // 9. Stores the milliseconds per tick; a running timer keeps its period until the next Start.
  virtual void SetInterval(int ms) = 0;
  // 10. The milliseconds per tick.
  virtual int GetInterval() = 0;
  // 11. Starts counting ticks from now on a new main timer; FALSE when no timer could be made.
  virtual BOOL Start() = 0;
  // 12. Kills the main timer and restarts the count from now.
  virtual void Stop() = 0;
  // 13. An extra timer of every ms milliseconds, counted from now: each elapsed period calls
  //     OnInterval(its id, cookie) once on every listener registered with a cookie; its id, 0
  //     when none could be made.
  virtual std::uint32_t SetTimer(int ms, int parameter) = 0;
  // 14. Kills an extra timer; other ids are ignored.
  virtual void KillTimer(std::uint32_t timerId) = 0;
  // 15. Fires the ticks due now.
  virtual void Update() = 0;
  // 16. The host whose BeginUpdate/EndUpdate brackets every burst (null: none); not owned.
  virtual void SetElementHost(IElementHost* host) = 0;
  // 17. Forgets the element host.
  virtual void ClearElementHost() = 0;

 protected:
  ~IFrameTicker() = default;
};

// The UI clock as a scene hands it out: the ticker first, its listener registry second.
// AddListener takes an IUIClockSink and its cookie (0: the listener gets OnUIClock).
struct IUIClock : IFrameTicker, IListenerRegistry {
 protected:
  ~IUIClock() = default;
};
