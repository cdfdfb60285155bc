// The behaviour animator control (component 402): a control that draws nothing and animates
// another control of its library (its target) on the scene's UI clock - a straight line, an
// inflation, a throb, children shown one by one, or a walk along a ".pth" point path.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kBehaviorDesignerId = 402;

struct IBehaviorDesigner : IControl {
  static constexpr std::uint32_t kComponentId = kBehaviorDesignerId;

  // Starts a run (backwards non-zero: from the end point to the start point); ignored while a
  // run is in progress unless the mutex is off and the direction differs (then the run turns
  // round in place). Nothing beyond resetting the run count when the target is unknown.
  virtual void Play(int backwards) = 0;
  // Ends the run in progress and fires the terminate event; nothing when none runs.
  virtual void Stop() = 0;

 protected:
  ~IBehaviorDesigner() = default;
};
