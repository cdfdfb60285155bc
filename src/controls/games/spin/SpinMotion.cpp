/*
 * Turns the settings of a spin into a motion plan and samples that plan by time. ComputeProfile
 * has to succeed before Step is called, because Step uses the rates, distances and turn time
 * stored there. Step works from the absolute time t, so skipped frames add no drift. While a stop
 * is requested it also shortens avTime, and later steps build on the shorter value.
 */
#include "controls/games/spin/SpinMotion.h"

#include <cmath>
#include <initializer_list>

namespace Orvic {
namespace {

bool SpinFinite(float value) { return std::isfinite(value); }

}  // namespace

bool SpinMotion::ComputeProfile() {
  // The form !(x > 0) refuses NaN as well, since a comparison with NaN is false.
  if (!(addTime > 0.0f) || !(subTime > 0.0f) || !(maxV > 0.0f) || !SpinFinite(addTime) || !SpinFinite(subTime) ||
      !SpinFinite(maxV) || !SpinFinite(avTime) || !SpinFinite(targetS) || !SpinFinite(startSpeed) || !SpinFinite(endSpeed))
    return false;
  const float accel = (maxV - startSpeed) / addTime;
  const float decel = (maxV - endSpeed) / subTime;
  const float accelDist = accel * addTime * addTime / 2.0f + startSpeed * addTime;
  const float decelDist = maxV * subTime - decel * subTime * subTime / 2.0f;
  const float planned = maxV * avTime + accelDist + decelDist;
  // The extra turn puts the target past a planned distance of 0 or more when targetS is not
  // negative, so avTime can only grow. The defaults plan 6480 degrees, which gives 19 turns, a
  // target of 7020 and an avTime of 6.75 s.
  const float turns = std::trunc(planned / kSpinFullCircle) + 1.0f;
  const float target = turns * kSpinFullCircle + targetS;
  const float adjusted = (target - accelDist - decelDist) / maxV;
  const float turn = kSpinFullCircle / maxV;
  for (float value : {accel, decel, accelDist, decelDist, target, adjusted, turn}) {
    if (!SpinFinite(value)) return false;
  }
  // A turn too short to count against the full-speed time could never shorten it.
  if (!(turn > 0.0f)) return false;
  acceleration = accel;
  deceleration = decel;
  accelDistance = accelDist;
  decelDistance = decelDist;
  avTime = adjusted;
  turnTime = turn;
  speed = 0.0f;
  position = 0.0f;
  return true;
}

SpinStep SpinMotion::Step(float t) {
  SpinStep step;
  if (t < addTime) {
    position = startSpeed * t + acceleration * t * t / 2.0f;
    speed = startSpeed + acceleration * t;
  } else if (t < addTime + avTime) {
    position = accelDistance + maxV * (t - addTime);
    speed = maxV;
    if (stopRequested != 0) {
      // Whole turns come off the full-speed time until less than one turn is left: the
      // slowing down then starts at the same angle as planned.
      const double left = static_cast<double>(avTime) - (t - addTime);
      // With the defaults at t = 3, 6.75 s are left and a turn takes 0.5 s: 13 turns (6.5 s) come
      // off and 0.25 s remains.
      if (turnTime < left) avTime -= static_cast<float>(std::ceil((left - turnTime) / turnTime) * turnTime);
    }
  } else {
    if (slowDownAnnounced == 0) {
      step.slowDownBegins = true;
      slowDownAnnounced = 1;
    }
    const float l = t - addTime - avTime;
    position = accelDistance + maxV * avTime + maxV * l - deceleration * l * l / 2.0f;
    speed = maxV - deceleration * l;
  }
  if (addTime + avTime + subTime <= t && speed <= 0.0f) {
    // The whole turns are dropped here: 7020 becomes 180.
    position = targetS;
    step.ended = true;
  }
  return step;
}

}  // namespace Orvic
