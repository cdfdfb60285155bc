// The one clock of the process. Programs read the monotonic clock; tests switch to a virtual
// counter that moves only when told, so that timing code runs the same on every machine.
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <mutex>
#include <optional>

#include "platform/kernel/KernelDetail.h"

namespace plat {
namespace {

constexpr std::uint64_t kMillisPerSecond = 1000;
constexpr std::uint64_t kNanosPerMilli = 1000000;

std::atomic<bool> g_virtual{false};
std::atomic<DWORD> g_virtualNow{0};

struct FixedTimeState {
  std::mutex mutex;
  std::optional<SYSTEMTIME> time;
};

FixedTimeState& FixedTime() { return detail::Immortal<FixedTimeState>(); }

DWORD RealTickCount() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * kMillisPerSecond +
                           static_cast<std::uint64_t>(now.tv_nsec) / kNanosPerMilli;
  return static_cast<DWORD>(ms);  // wraps at 2^32 like the tick count it stands for
}

void SleepReal(DWORD ms) {
  if (ms == 0) {
    ::sched_yield();
    return;
  }
  timespec wait{};
  wait.tv_sec = static_cast<time_t>(ms / kMillisPerSecond);
  wait.tv_nsec = static_cast<long>((ms % kMillisPerSecond) * kNanosPerMilli);
  timespec rest{};
  while (::nanosleep(&wait, &rest) != 0) wait = rest;
}

}  // namespace

DWORD GetTickCount() {
  return g_virtual.load(std::memory_order_acquire) ? g_virtualNow.load(std::memory_order_acquire) : RealTickCount();
}

void GetLocalTime(SYSTEMTIME* time) {
  if (time == nullptr) return;
  {
    FixedTimeState& fixed = FixedTime();
    std::lock_guard lock(fixed.mutex);
    if (fixed.time) {
      *time = *fixed.time;
      return;
    }
  }
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  time->wYear = static_cast<WORD>(local.tm_year + 1900);
  time->wMonth = static_cast<WORD>(local.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  time->wDay = static_cast<WORD>(local.tm_mday);
  time->wHour = static_cast<WORD>(local.tm_hour);
  time->wMinute = static_cast<WORD>(local.tm_min);
  time->wSecond = static_cast<WORD>(local.tm_sec);
  time->wMilliseconds = static_cast<WORD>(static_cast<std::uint64_t>(now.tv_nsec) / kNanosPerMilli);
}

DWORD GetCurrentProcessId() {
  // Every lookup of a shared object by name asks for the id (a system call each time): keep it,
  // and forget it in the child of a fork.
  static std::atomic<DWORD> kept{0};
  static const bool forgetsInChild = ::pthread_atfork(nullptr, nullptr, [] { kept.store(0); }) == 0;
  (void)forgetsInChild;
  DWORD id = kept.load(std::memory_order_relaxed);
  if (id == 0) {
    id = static_cast<DWORD>(::getpid());
    kept.store(id, std::memory_order_relaxed);
  }
  return id;
}

DWORD GetCurrentThreadId() {
  // Locks ask for the thread id on every enter and leave: keep it per thread.
  thread_local const DWORD id = static_cast<DWORD>(::gettid());
  return id;
}

void Sleep(DWORD ms) {
  if (g_virtual.load(std::memory_order_acquire)) {
    AdvanceVirtualClock(ms);
  } else {
    SleepReal(ms);
  }
}

void SetVirtualClock(bool enabled, DWORD start) {
  if (enabled) g_virtualNow.store(start, std::memory_order_release);
  g_virtual.store(enabled, std::memory_order_release);
}

bool IsVirtualClock() { return g_virtual.load(std::memory_order_acquire); }

void AdvanceVirtualClock(DWORD ms) {
  if (!g_virtual.load(std::memory_order_acquire)) return;
  g_virtualNow.fetch_add(ms, std::memory_order_acq_rel);  // unsigned: wraps at 2^32
}

void SetFixedLocalTime(const SYSTEMTIME* time) {
  FixedTimeState& fixed = FixedTime();
  std::lock_guard lock(fixed.mutex);
  if (time != nullptr) {
    fixed.time = *time;
  } else {
    fixed.time.reset();
  }
}

}  // namespace plat
