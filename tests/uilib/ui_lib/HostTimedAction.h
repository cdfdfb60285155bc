// Actions a host runs from the platform's timers, inside whatever message loop is running then
// (a modal dialog's loop, most often): once after a delay, or on every tick until stopped.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "platform/User.h"

namespace OrvicTest {

struct HostTimedAction {
  std::function<void()> action;
  bool repeat = false;
};

inline std::map<UINT_PTR, HostTimedAction>& HostTimedActions() {
  static std::map<UINT_PTR, HostTimedAction> actions;
  return actions;
}

inline void RunHostTimedAction(HWND, UINT, UINT_PTR id, DWORD) {
  auto found = HostTimedActions().find(id);
  if (found == HostTimedActions().end()) {
    plat::KillTimer(nullptr, id);
    return;
  }
  if (!found->second.repeat) {
    plat::KillTimer(nullptr, id);
    auto node = HostTimedActions().extract(found);
    node.mapped().action();
    return;
  }
  // A copy runs: the action may stop its own timer.
  const std::function<void()> action = found->second.action;
  action();
}

// Runs action once, ms virtual milliseconds from now, from the message loop.
inline UINT_PTR HostAfter(UINT ms, std::function<void()> action) {
  const UINT_PTR id = plat::SetTimer(nullptr, 0, ms, &RunHostTimedAction);
  HostTimedActions()[id] = HostTimedAction{std::move(action), false};
  return id;
}

// Runs action every ms virtual milliseconds until HostStop.
inline UINT_PTR HostEvery(UINT ms, std::function<void()> action) {
  const UINT_PTR id = plat::SetTimer(nullptr, 0, ms, &RunHostTimedAction);
  HostTimedActions()[id] = HostTimedAction{std::move(action), true};
  return id;
}

inline void HostStop(UINT_PTR id) {
  plat::KillTimer(nullptr, id);
  HostTimedActions().erase(id);
}

}  // namespace OrvicTest
