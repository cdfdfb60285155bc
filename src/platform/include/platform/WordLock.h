// A lock of one word, for state that many short calls pass through (every component's creation
// and release, say): a free lock is taken with one compare-exchange and left with one exchange,
// where a mutex of the thread library spends several times that on its kinds and checks. Only
// a thread that finds the lock held sleeps on the word; the holder's leave wakes one sleeper
// only when the word says some may sleep. Not recursive. Meets the standard's lockable
// requirements, so std::lock_guard holds it. Header-only: every module that includes it gets
// the same few inline instructions, none a call into the platform.
#pragma once

#include <atomic>

namespace plat {

class WordLock {
 public:
  void lock() {
    int seen = kFree;
    if (!m_state.compare_exchange_strong(seen, kHeld, std::memory_order_acquire, std::memory_order_relaxed))
      LockContended(seen);
  }
  bool try_lock() {
    int seen = kFree;
    return m_state.compare_exchange_strong(seen, kHeld, std::memory_order_acquire, std::memory_order_relaxed);
  }
  void unlock() {
    if (m_state.exchange(kFree, std::memory_order_release) == kContended) m_state.notify_one();
  }

 private:
  static constexpr int kFree = 0;
  static constexpr int kHeld = 1;
  static constexpr int kContended = 2;

  // Apart, so the free lock's road stays a few instructions without the sleeper's frame.
  [[gnu::noinline]] void LockContended(int seen) {
    // Whoever takes the lock from here on marks it contended, so its leave wakes the next sleeper.
    if (seen != kContended) seen = m_state.exchange(kContended, std::memory_order_acquire);
    while (seen != kFree) {
      m_state.wait(kContended, std::memory_order_relaxed);
      seen = m_state.exchange(kContended, std::memory_order_acquire);
    }
  }

  std::atomic<int> m_state{kFree};
};

}  // namespace plat
