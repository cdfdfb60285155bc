// Window and thread timers. A timer falls due every elapse milliseconds of the platform
// clock; due timers are marked pending (one WM_TIMER at most per timer) and the next one is
// counted from the moment a WM_TIMER is taken.
#include <algorithm>
#include <vector>

#include "platform/Kernel.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Keeps window and thread timers in one process-wide list and turns them into WM_TIMER messages on
// demand. SetTimer adds or restarts a record, MarkTimersDue sets the pending flag on records whose
// time has come, and FindTimerMessage builds a message from the earliest pending one.
// FindTimerMessage reads only the flag, so MarkTimersDue has to run first with the current clock.
// TimeToNextTimer tells a waiting caller how long it may sleep. Nothing here takes a lock.
struct TimerRecord {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  DWORD interval = 0;
  // A clock value that may wrap past the DWORD range, so it is compared through the sign of
  // ClockDistance, not with <.
  DWORD due = 0;
  bool pending = false;
  TIMERPROC proc = nullptr;
  // Breaks ties between equal due times in creation order; a restart through SetTimer keeps it.
  std::uint64_t serial = 0;
};

struct TimerState {
  std::vector<TimerRecord> timers;
  UINT_PTR nextThreadTimerId = 1;
  std::uint64_t nextSerial = 1;
};

TimerState& Timers() {
  static auto* state = new TimerState;  // never destroyed
  return *state;
}

std::vector<TimerRecord>::iterator FindTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = Timers().timers;
  return std::find_if(timers.begin(), timers.end(),
                      [&](const TimerRecord& timer) { return timer.hwnd == hwnd && timer.id == id; });
}

bool Usable(const TimerRecord& timer) { return timer.hwnd == nullptr || PeekWindowRecord(timer.hwnd); }

}  // namespace

void MarkTimersDue(DWORD now) {
  for (TimerRecord& timer : Timers().timers) {
    if (!timer.pending && ClockDistance(now, timer.due) >= 0) timer.pending = true;
  }
}

bool FindTimerMessage(HWND filter, bool remove, DWORD now, MSG* out) {
  TimerRecord* first = nullptr;
  for (TimerRecord& timer : Timers().timers) {
    if (!timer.pending || !Usable(timer) || !WindowPassesFilter(filter, timer.hwnd)) continue;
    if (first == nullptr || ClockDistance(timer.due, first->due) < 0 ||
        (timer.due == first->due && timer.serial < first->serial)) {
      first = &timer;
    }
  }
  if (first == nullptr) return false;
  *out = MSG{};
  out->hwnd = first->hwnd;
  out->message = WM_TIMER;
  out->wParam = first->id;
  out->lParam = reinterpret_cast<LPARAM>(first->proc);
  out->time = now;
  out->pt = CursorPosition();
  if (remove) {
    first->pending = false;
    // Counting from now drops missed periods: due 1000, interval 100, taken at 1350 gives 1450,
    // not four messages in a row.
    first->due = now + first->interval;
  }
  return true;
}

bool TimeToNextTimer(DWORD now, HWND filter, DWORD* wait) {
  bool any = false;
  DWORD shortest = 0;
  for (const TimerRecord& timer : Timers().timers) {
    if (!Usable(timer) || !WindowPassesFilter(filter, timer.hwnd)) continue;
    // An overdue timer not yet marked gives a negative distance; without the clamp to 0 the cast
    // to DWORD would make it a huge wait.
    const std::int32_t left = timer.pending ? 0 : std::max<std::int32_t>(ClockDistance(timer.due, now), 0);
    if (!any || static_cast<DWORD>(left) < shortest) shortest = static_cast<DWORD>(left);
    any = true;
  }
  // With no matching timer, *wait is left untouched, so callers must check the result first.
  if (any) *wait = shortest;
  return any;
}

TIMERPROC TimerProcFor(HWND hwnd, UINT_PTR id) {
  const auto found = FindTimer(hwnd, id);
  return found != Timers().timers.end() ? found->proc : nullptr;
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = Timers().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [hwnd](const TimerRecord& timer) { return timer.hwnd == hwnd; }),
               timers.end());
}

void ResetTimers() {
  TimerState& state = Timers();
  state.timers.clear();
  state.nextThreadTimerId = 1;
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd != nullptr && !FindWindowRecord(hwnd)) return 0;
  if (elapse > USER_TIMER_MAXIMUM) return UserFail(ERROR_INVALID_PARAMETER);
  elapse = std::max(elapse, USER_TIMER_MINIMUM);
  TimerState& state = Timers();
  if (hwnd == nullptr && (id == 0 || FindTimer(nullptr, id) == state.timers.end())) {
    // A thread timer gets a new id unless it names one of the thread's timers.
    do {
      // The loop passes over 0 after a wrap and ids still in use, for instance after ResetTimers
      // set the counter back to 1.
      id = state.nextThreadTimerId++;
    } while (id == 0 || FindTimer(nullptr, id) != state.timers.end());
  }
  const DWORD now = Now();
  auto existing = FindTimer(hwnd, id);
  if (existing != state.timers.end()) {
    existing->interval = elapse;
    existing->due = now + elapse;
    // A restart discards a tick that was marked but not yet taken.
    existing->pending = false;
    existing->proc = proc;
  } else {
    TimerRecord timer;
    timer.hwnd = hwnd;
    timer.id = id;
    timer.interval = elapse;
    timer.due = now + elapse;
    timer.proc = proc;
    timer.serial = state.nextSerial++;
    state.timers.push_back(timer);
  }
  // A window timer may have id 0, but 0 means failure here, so 1 is returned. The record keeps id
  // 0, and KillTimer finds it under 0.
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (hwnd != nullptr && !FindWindowRecord(hwnd)) return FALSE;
  auto found = FindTimer(hwnd, id);
  if (found == Timers().timers.end()) return UserFail(ERROR_INVALID_PARAMETER);
  Timers().timers.erase(found);
  return TRUE;
}

}  // namespace plat
