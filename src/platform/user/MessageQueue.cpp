// The UI thread's message queue and the message loop calls.
//
// Retrieval order: queued messages and input (first in, first out), the quit request,
// WM_PAINT, then WM_TIMER. Input is addressed when it is taken, so it follows the capture
// and focus of that moment. On the virtual clock an idle GetMessageW moves the clock to the
// next timer instead of sleeping, and reports a stall instead of waiting forever.
#include <algorithm>
#include <atomic>
#include <cwchar>
#include <mutex>

#include "platform/Kernel.h"
#include "platform/WordLock.h"
#include "platform/user/ForeignEventSource.h"
#include "platform/user/WindowBackend.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

constexpr DWORD kDefaultStallCap = 60000;
constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;

struct QueueState {
  // Taken a few times for every message a loop takes or a window posts, and held only to touch
  // the entries: one word is enough.
  WordLock mutex;
  std::list<QueueEntry> entries;
  std::uint64_t nextSerial = 1;
  bool quitPosted = false;
  int quitCode = 0;
  std::atomic<DWORD> uiThread{0};
  // UI thread only.
  DWORD lastTime = 0;
  POINT lastPosition;
  LPARAM lastExtraInfo = 0;
  headless::StallHandler stallHandler;
  DWORD stallCap = kDefaultStallCap;
  DWORD idleAdvanced = 0;  // virtual ms GetMessageW moved the clock since the last real message
};

QueueState& Queue() {
  static auto* state = new QueueState;  // never destroyed: other threads may still post
  return *state;
}

bool OnUiThread() {
  const DWORD ui = Queue().uiThread.load(std::memory_order_acquire);
  return ui == 0 || ui == GetCurrentThreadId();
}

// Takes or looks at the first queued message the filter lets through, addressing queued
// input on the way. Procedures may run while input is addressed, so the scan starts over.
bool TakeQueued(HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out, LPARAM* extraInfo) {
  QueueState& queue = Queue();
  for (;;) {
    std::unique_lock lock(queue.mutex);
    bool rescan = false;
    for (auto it = queue.entries.begin(); it != queue.entries.end();) {
      if (it->cooking) {
        ++it;
        continue;
      }
      if (it->kind != QueueEntry::Kind::Message) {
        const QueueEntry raw = *it;
        it->cooking = true;
        lock.unlock();
        MSG cooked;
        // What the cooking sends (the cursor the pointer asks for on its way) is of the input.
        const LPARAM taken = queue.lastExtraInfo;
        queue.lastExtraInfo = raw.extraInfo;
        const bool delivered = CookInput(raw, &cooked);
        queue.lastExtraInfo = taken;
        lock.lock();
        const auto again = std::find_if(queue.entries.begin(), queue.entries.end(),
                                        [&](const QueueEntry& entry) { return entry.serial == raw.serial; });
        if (again != queue.entries.end()) {
          if (delivered) {
            again->kind = QueueEntry::Kind::Message;
            again->msg = cooked;
            again->cooking = false;
          } else {
            queue.entries.erase(again);
          }
        }
        rescan = true;
        break;
      }
      if (it->msg.hwnd != nullptr && LiveWindow(it->msg.hwnd) == nullptr) {
        it = queue.entries.erase(it);  // its window went away: never dispatched
        continue;
      }
      if (!WindowPassesFilter(filter, it->msg.hwnd) || !MessagePassesFilter(filterMin, filterMax, it->msg.message)) {
        ++it;
        continue;
      }
      *out = it->msg;
      *extraInfo = it->extraInfo;
      if (remove) queue.entries.erase(it);
      return true;
    }
    if (!rescan) return false;
  }
}

bool TakeQuit(bool remove, MSG* out) {
  QueueState& queue = Queue();
  std::lock_guard lock(queue.mutex);
  if (!queue.quitPosted) return false;
  *out = MSG{};
  out->message = WM_QUIT;
  out->wParam = static_cast<WPARAM>(queue.quitCode);
  out->time = Now();
  if (remove) queue.quitPosted = false;
  return true;
}

std::wstring DescribeWindow(HWND hwnd) {
  WindowPtr window = PeekWindowRecord(hwnd);
  if (!window) return L"none";
  wchar_t head[64];
  std::swprintf(head, sizeof(head) / sizeof(head[0]), L"0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(hwnd)));
  return std::wstring(head) + L" \"" + window->text + L"\" of class \"" + window->windowClass->name + L"\"";
}

// The window a stalled loop most likely waits for: the filter's, the focus, the top window.
HWND StalledWindow(HWND filter) {
  if (PeekWindowRecord(filter)) return filter;
  if (HWND focus = GetFocus()) return focus;
  for (HWND hwnd : TopLevelWindows()) {
    WindowPtr window = PeekWindowRecord(hwnd);
    if (window && (window->style & WS_VISIBLE) != 0) return hwnd;
  }
  return TopLevelWindows().empty() ? nullptr : TopLevelWindows().front();
}

void ReportStall(HWND filter) {
  QueueState& queue = Queue();
  wchar_t line[160];
  std::swprintf(line, sizeof(line) / sizeof(line[0]),
                L"GetMessageW stalled: nothing queued and no timer due within %lu virtual ms; virtual time %lu ms; "
                L"window ",
                static_cast<unsigned long>(queue.stallCap), static_cast<unsigned long>(Now()));
  const std::wstring report = line + DescribeWindow(StalledWindow(filter));
  if (queue.stallHandler) {
    queue.stallHandler(report);
  } else {
    OutputDebugStringW((report + L"\n").c_str());
  }
}

// Waits until something may have arrived. False when the virtual clock ran into the stall cap.
bool WaitWhileIdle(HWND filter, UINT filterMin, UINT filterMax) {
  const DWORD now = Now();
  DWORD wait = IWindowBackend::kInfinite;
  DWORD until = 0;
  if (MessagePassesFilter(filterMin, filterMax, WM_TIMER) && TimeToNextTimer(now, filter, &until)) {
    wait = std::min(wait, until);
  }
  if (TimeToHover(now, &until)) wait = std::min(wait, until);
  if (!IsVirtualClock()) {
    Backend().WaitForEvents(LimitWaitForForeignEventSource(wait));
    return true;
  }
  // Something due right now would have been taken; a zero wait must still move the clock.
  if (wait == 0) wait = 1;
  QueueState& queue = Queue();
  const DWORD budget = queue.stallCap > queue.idleAdvanced ? queue.stallCap - queue.idleAdvanced : 0;
  if (wait != IWindowBackend::kInfinite && wait <= budget) {
    AdvanceVirtualClock(wait);
    queue.idleAdvanced += wait;
    return true;
  }
  AdvanceVirtualClock(budget);
  queue.idleAdvanced = 0;
  ReportStall(filter);
  return false;
}

// PeekMessageW once the loop's taking has begun: what input and the backends brought is
// queued, and the first message the filter lets through is looked at or taken.
BOOL TakeNextMessage(HWND hwnd, UINT filterMin, UINT filterMax, bool remove, MSG* msg) {
  QueueState& queue = Queue();
  Backend().PumpEvents();
  PollForeignEventSource();
  const DWORD now = Now();
  MarkTimersDue(now);
  CheckHover(now);
  MSG found;
  LPARAM extraInfo = 0;
  if (TakeQueued(hwnd, filterMin, filterMax, remove, &found, &extraInfo) || TakeQuit(remove, &found)) {
    if (remove) {
      queue.idleAdvanced = 0;
      queue.lastTime = found.time;
      queue.lastPosition = found.pt;
      queue.lastExtraInfo = extraInfo;
    }
    *msg = found;
    return TRUE;
  }
  if ((MessagePassesFilter(filterMin, filterMax, WM_PAINT) && FindPaintMessage(hwnd, &found)) ||
      (MessagePassesFilter(filterMin, filterMax, WM_TIMER) && FindTimerMessage(hwnd, remove, now, &found))) {
    if (remove) {
      queue.lastTime = found.time;
      queue.lastPosition = found.pt;
      queue.lastExtraInfo = 0;
    }
    *msg = found;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void NoteUiThread() { Queue().uiThread.store(GetCurrentThreadId(), std::memory_order_release); }

void AppendToQueue(QueueEntry entry) {
  QueueState& queue = Queue();
  {
    std::lock_guard lock(queue.mutex);
    entry.serial = queue.nextSerial++;
    entry.cooking = false;
    queue.entries.push_back(std::move(entry));
  }
  // Only the UI thread waits for the queue, and it looks at the queue before it waits: what it
  // queues itself (every injected or fed input, its own posts) needs no wake-up. Read after the
  // entry went in, so a thread that has just become the UI thread and may wait is woken.
  if (!OnUiThread()) Backend().Wake();
}

void PrependToQueue(const MSG& msg, LPARAM extraInfo) {
  QueueState& queue = Queue();
  std::lock_guard lock(queue.mutex);
  QueueEntry entry;
  entry.serial = queue.nextSerial++;
  entry.msg = msg;
  entry.extraInfo = extraInfo;
  queue.entries.push_front(std::move(entry));
}

void PurgeWindowMessages(HWND hwnd) {
  QueueState& queue = Queue();
  std::lock_guard lock(queue.mutex);
  queue.entries.remove_if([hwnd](const QueueEntry& entry) {
    return entry.kind == QueueEntry::Kind::Message && entry.msg.hwnd == hwnd;
  });
}

bool WindowPassesFilter(HWND filter, HWND hwnd) {
  if (filter == nullptr) return true;
  if (filter == HWND_THREAD_ONLY) return hwnd == nullptr;
  return hwnd == filter || IsDescendantOf(hwnd, filter);
}

bool MessagePassesFilter(UINT filterMin, UINT filterMax, UINT message) {
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

void ResetQueue() {
  QueueState& queue = Queue();
  {
    std::lock_guard lock(queue.mutex);
    queue.entries.clear();
    queue.quitPosted = false;
    queue.quitCode = 0;
  }
  queue.lastTime = 0;
  queue.lastExtraInfo = 0;
  queue.lastPosition = POINT{};
  queue.stallCap = kDefaultStallCap;
  queue.idleAdvanced = 0;
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The procedure is read before it runs: nothing needs the record while it does.
  const WindowRecord* window = FindLiveWindow(hwnd);
  if (window == nullptr) return 0;
  const MessageHandlingScope handling;
  return ProcOf(*window)(hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool uiThread = OnUiThread();
  // The window table belongs to the UI thread; a post from elsewhere is checked when taken.
  if (hwnd != nullptr && uiThread && !FindWindowRecord(hwnd)) return FALSE;
  QueueEntry entry;
  entry.msg.hwnd = hwnd;
  entry.msg.message = msg;
  entry.msg.wParam = wParam;
  entry.msg.lParam = lParam;
  entry.msg.time = Now();
  if (uiThread) entry.msg.pt = CursorPosition();
  AppendToQueue(std::move(entry));
  return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  const DWORD ui = Queue().uiThread.load(std::memory_order_acquire);
  if (threadId != ui && !(ui == 0 && threadId == GetCurrentThreadId())) return UserFail(ERROR_INVALID_THREAD_ID);
  QueueEntry entry;
  entry.msg.message = msg;
  entry.msg.wParam = wParam;
  entry.msg.lParam = lParam;
  entry.msg.time = Now();
  AppendToQueue(std::move(entry));
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  QueueState& queue = Queue();
  {
    std::lock_guard lock(queue.mutex);
    queue.quitPosted = true;
    queue.quitCode = exitCode;
  }
  Backend().Wake();
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return UserFail(ERROR_INVALID_PARAMETER);
  if (hwnd != nullptr && hwnd != HWND_THREAD_ONLY && FindLiveWindow(hwnd) == nullptr) return FALSE;
  NoteUiThread();
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  // Taking the next message ends the handling of the last one: its cursor is the one to show.
  BeginTakingMessage(remove);
  const BOOL taken = TakeNextMessage(hwnd, filterMin, filterMax, remove, msg);
  // The quit request ends a loop: nothing handles it, and what the host sets after its loop
  // shows at once.
  EndTakingMessage(remove, taken != FALSE && msg->message != WM_QUIT);
  return taken;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (msg == nullptr) return -1;
  if (hwnd != nullptr && hwnd != HWND_THREAD_ONLY && !FindWindowRecord(hwnd)) return -1;
  for (;;) {
    if (PeekMessageW(msg, hwnd, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (!WaitWhileIdle(hwnd, filterMin, filterMax)) {
      // A stalled loop ends as if quit with code 0 had been posted; nothing is queued.
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->time = Now();
      return FALSE;
    }
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  const UINT message = msg->message;
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_KEYUP && message != WM_SYSKEYUP) {
    return FALSE;
  }
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    const wchar_t character = CharacterForKey(static_cast<UINT>(msg->wParam));
    if (character != 0) {
      MSG typed = *msg;
      typed.message = message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
      typed.wParam = static_cast<WPARAM>(character);
      // The character is of the key's input.
      PrependToQueue(typed, Queue().lastExtraInfo);
    }
  }
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    // Only a procedure a live timer was set with is called, never an address taken from a
    // message; any other WM_TIMER goes to its window like a plain message.
    TIMERPROC proc = TimerProcFor(msg->hwnd, static_cast<UINT_PTR>(msg->wParam));
    if (proc != nullptr && reinterpret_cast<LPARAM>(proc) == msg->lParam) {
      const MessageHandlingScope handling;
      proc(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), Now());
      return 0;
    }
  }
  if (msg->hwnd == nullptr) return 0;
  const WindowRecord* window = FindLiveWindow(msg->hwnd);
  if (window == nullptr) return 0;
  const MessageHandlingScope handling;
  return ProcOf(*window)(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LONG GetMessageTime() { return static_cast<LONG>(Queue().lastTime); }
LPARAM GetMessageExtraInfo() { return Queue().lastExtraInfo; }

DWORD GetMessagePos() {
  const POINT& position = Queue().lastPosition;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(position.x), static_cast<WORD>(position.y)));
}

namespace headless {

StallHandler SetStallHandler(StallHandler handler) {
  StallHandler previous = std::move(Queue().stallHandler);
  Queue().stallHandler = std::move(handler);
  return previous;
}

void SetStallCap(DWORD ms) { Queue().stallCap = ms; }

}  // namespace headless

}  // namespace plat
