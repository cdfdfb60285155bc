// UIRefresh: the countdown's clock adapter, a plain object its countdown owns while it listens
// to a UI clock. Made with a clock it registers for a tick on every frame, and it leaves the
// clock when it is deleted (also from inside its own tick: the clock allows that). Each tick
// goes to the owner's clock step.
#pragma once

#include <cstdint>

#include "orvic/IFrameTicker.h"
#include "orvic/IVisualElement.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

class TimeKeeperCore;

class UIRefresh final : public IUIClockSink, public ModuleAllocated {
 public:
  // Registers with clock (cookie 0: every tick) unless it is null.
  UIRefresh(TimeKeeperCore* owner, IUIClock* clock);
  // Leaves the clock it registered with.
  ~UIRefresh();
  UIRefresh(const UIRefresh&) = delete;
  UIRefresh& operator=(const UIRefresh&) = delete;

  int IsAlive() override { return 1; }
  void OnUIClock() override;
  void OnInterval(std::uint32_t, std::uint32_t) override {}

  IUIClock* GetClock() const { return m_pClock; }

 private:
  TimeKeeperCore* m_pOwner = nullptr;
  IUIClock* m_pClock = nullptr;
};

}  // namespace Orvic
