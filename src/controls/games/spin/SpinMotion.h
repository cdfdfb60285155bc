// SpinMotion: the plan and the state of one spin, apart from any control, so that the profile
// can be computed and stepped on its own. A spin speeds up at a constant rate for addTime
// seconds, runs at maxV for avTime seconds and slows down at a constant rate for subTime
// seconds; ComputeProfile stretches avTime so that the whole motion covers whole turns plus
// targetS degrees. Angles in degrees, speeds in degrees per second, times in seconds.
#pragma once

namespace Orvic {

// Degrees of one turn.
inline constexpr float kSpinFullCircle = 360.0f;

// What one step of the motion passed.
struct SpinStep {
  // The first step of this spin (or since Stop) that fell into the slowing down.
  bool slowDownBegins = false;
  // The motion ended: the position is targetS.
  bool ended = false;
};

struct SpinMotion {
  // Plans the spin from speed 0 at position 0 and replaces avTime with the adjusted full-speed
  // time. false, changing nothing, when addTime, subTime or maxV is 0 or below or any time,
  // speed or result is not a finite number (a plan that would never end).
  bool ComputeProfile();
  // The position and speed t seconds after the start; asks the full-speed phase to end within
  // one turn while a stop is requested.
  SpinStep Step(float t);

  float addTime = 3.0f;
  float subTime = 3.0f;
  float avTime = 6.0f;
  float maxV = 720.0f;
  float targetS = 180.0f;
  float startSpeed = 0.0f;
  float endSpeed = 0.0f;
  float acceleration = 0.0f;
  float deceleration = 0.0f;
  float accelDistance = 0.0f;
  float decelDistance = 0.0f;
  float speed = 0.0f;
  float position = 0.0f;
  float turnTime = 0.0f;
  int stopRequested = 1;
  int slowDownAnnounced = 0;
};

}  // namespace Orvic
