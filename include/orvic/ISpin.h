// The spin motion control (component 1127): turns one image like a wheel on the UI clock of the
// scene that draws control 1. Play speeds it up at a constant rate for "AddTime" seconds, runs
// it at "MaxV" degrees per second and slows it down for "SubTime" seconds so that it stops
// exactly at "TargetS" degrees after whole turns (the full-speed time is stretched to fit). A
// single-frame image is rotated about its centre; an image of several frames shows one frame per
// equal slice of the circle instead. Stop shortens the full-speed phase to less than one turn:
// the wheel still stops at "TargetS".
//
// Hooks of the control hear SpinSlowDown when the slowing down begins and SpinStopped when the
// wheel has stopped (no script function is called). The mouse passes through the control.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kSpinCtrlId = 1127;

// Events, in the bag's key 4.
constexpr std::uint32_t kSpinSlowDownEvent = 0x4300706;  // "SpinSlowDown"
constexpr std::uint32_t kSpinStoppedEvent = 0x4300705;   // "SpinStopped"

struct ISpin : IControl {
  // 65. Plans a spin from now and starts it; a running spin starts again from speed 0. Nothing
  //     happens (a running spin goes on) when "AddTime", "SubTime" or "MaxV" is 0 or below, or
  //     a time or speed is not a finite number.
  virtual void Play() = 0;
  // 66. Asks the wheel to stop at its target within one more turn at full speed.
  virtual void Stop() = 0;
};
