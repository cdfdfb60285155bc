// The key-frame behaviour control (component 0x1000000): placed as a child of the control it
// animates, it drives the parent's left, top, width, height and alpha along key frames on the
// scene's UI clock, looping a set number of times.
//
// Key-frame text: channel descriptions each ended by ";", a channel letter (x, y, w, h, a),
// ":", then key frames "(time ms, value, curve -100..100)"; for example
// "x:(0,10,0)(500,200,-50);a:(0,0,0)(500,255,0);".
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kBehaviorDesigner2Id = 0x1000000;

struct IBehaviorDesigner2 : IControl {
  static constexpr std::uint32_t kComponentId = kBehaviorDesigner2Id;

  // Starts playing from time 0 and applies the time-0 values; nothing without a UI clock, with
  // a loop count of 0, while running or when no channel has key frames.
  virtual void Play() = 0;
  // Stops playing (no event); nothing when not running.
  virtual void Stop() = 0;
  // Replaces every channel by the key-frame text; faulty channels are dropped and logged.
  virtual void ParseBehaviorParam(const wchar_t* text) = 0;
  // Stops, then sets the number of loops to play (0: never starts).
  virtual void SetBehaviorCount(std::uint32_t count) = 0;

 protected:
  ~IBehaviorDesigner2() = default;
};
