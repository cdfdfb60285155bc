// Queued input: what the headless backend (and later a display) feeds in, and how a queued
// press, move, wheel turn or key finds its window when the loop takes it.
#include <atomic>
#include <cstdlib>

#include "platform/user/InputState.h"
#include "platform/user/WindowBackend.h"
#include "platform/Kernel.h"

namespace plat::detail {
namespace {

// Every input (a move, a button, a wheel notch, a key, a character) marks what it queues with
// a mark of its own: a press at a new place queues its move first, and both carry the press's
// mark.
std::atomic<LPARAM> g_inputMark{0};
thread_local LPARAM t_currentMark = 0;

void BeginInput() { t_currentMark = g_inputMark.fetch_add(1, std::memory_order_relaxed) + 1; }

// Windows that answer HTTRANSPARENT pass the point to the window below; this bounds a pile
// of such windows.
constexpr int kMaxTransparentLayers = 16;

bool IsPressMessage(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
         message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN;
}

// Keeps the GetKeyState table in step with the mouse message being taken.
void NoteButtons(UINT message) {
  BYTE* keys = Input().keys;
  switch (message) {
    case WM_LBUTTONDOWN: SetKeyInTable(keys, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetKeyInTable(keys, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: SetKeyInTable(keys, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetKeyInTable(keys, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: SetKeyInTable(keys, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetKeyInTable(keys, VK_MBUTTON, false); break;
    default: break;
  }
}

// A second press of the same button on the same window, soon enough and near enough,
// becomes a double click (client area: only for CS_DBLCLKS classes).
UINT ApplyDoubleClick(const WindowRecord& target, UINT message, bool nonClient, DWORD time, POINT point) {
  if (!IsPressMessage(message)) return message;
  if (!nonClient && (target.windowClass->style & CS_DBLCLKS) == 0) return message;
  InputState::LastPress& last = Input().lastPress;
  // The rectangle's size is asked for only for a press soon enough after the last one: most
  // presses come later, and the metrics go through the screen's settings.
  const auto near = [&] {
    return std::abs(point.x - last.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(point.y - last.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  };
  if (last.valid && last.hwnd == target.handle && last.message == message &&
      ClockDistance(time, last.time) < static_cast<std::int32_t>(Input().doubleClickTime) && near()) {
    last = InputState::LastPress{};  // a third press starts over
    return message + 2;              // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK, client or not
  }
  last.valid = true;
  last.hwnd = target.handle;
  last.message = message;
  last.time = time;
  last.point = point;
  return message;
}

// Leave and hover bookkeeping for a pointer now over `under`; the caller finds `under` only
// while tracking is armed.
void TrackPointer(HWND under, POINT point, UINT message) {
  InputState::Tracking& tracking = Input().tracking;
  if (tracking.hwnd == nullptr) return;
  if (LiveWindow(tracking.hwnd) == nullptr) {
    tracking = InputState::Tracking{};
    return;
  }
  if ((tracking.flags & TME_LEAVE) != 0 && under != tracking.hwnd) {
    const HWND left = tracking.hwnd;
    tracking = InputState::Tracking{};  // one-shot: armed again by the next TrackMouseEvent
    PostMessageW(left, WM_MOUSELEAVE, 0, 0);
    return;
  }
  if ((tracking.flags & TME_HOVER) != 0 && message == WM_MOUSEMOVE &&
      (point.x != tracking.hoverPoint.x || point.y != tracking.hoverPoint.y)) {
    tracking.hoverPoint = point;
    tracking.hoverDue = Now() + tracking.hoverTime;
  }
}

// The window a mouse message goes to and the hit code, or null when it goes nowhere; `under`
// is the deepest window at the point, found by the caller when there is no capture.
HWND AddressMouse(POINT point, UINT message, HWND capture, HWND under, LRESULT* hit) {
  *hit = HTCLIENT;
  if (capture != nullptr) return capture;  // the capture takes it without hit testing
  std::vector<HWND> passed;
  for (int layer = 0; layer < kMaxTransparentLayers; ++layer) {
    // Only a transparent answer (a procedure that ran) can change what lies under the point,
    // and it adds to `passed`, so the first layer is the window the caller found.
    const HWND target = layer == 0 ? under : DeepestWindowAt(point, passed, false);
    const WindowRecord* window = LiveWindow(target);
    if (window == nullptr || !IsEnabledChain(*window)) return nullptr;  // a disabled window gets nothing
    *hit = SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    if (LiveWindow(target) == nullptr) return nullptr;
    if (*hit == HTTRANSPARENT) {
      passed.push_back(target);
      continue;
    }
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(static_cast<int>(*hit), static_cast<int>(message)));
    return LiveWindow(target) != nullptr ? target : nullptr;
  }
  return nullptr;
}

// A press in a window of an inactive top-level window activates that top-level window, as
// the window's WM_MOUSEACTIVATE answer allows; false when the answer eats the press.
bool ActivateOnPress(HWND target, LRESULT hit, UINT message) {
  const HWND top = TopLevelWindow(target);
  const WindowRecord* topWindow = LiveWindow(top);
  if (topWindow == nullptr || top == GetActiveWindow() || (topWindow->exStyle & WS_EX_NOACTIVATE) != 0) return true;
  const LRESULT answer = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                      MAKELPARAM(static_cast<int>(hit), static_cast<int>(message)));
  if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && LiveWindow(top) != nullptr) {
    ActivateTopLevel(top, WA_CLICKACTIVE);
  }
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT && LiveWindow(target) != nullptr;
}

bool CookMouse(const QueueEntry& entry, MSG* out) {
  const POINT point = entry.msg.pt;
  const UINT message = entry.inputMessage;
  NoteButtons(message);
  // One look for the window under the point serves both the tracking and the addressing;
  // nothing runs between them (a leave is posted, not sent).
  const HWND capture = GetCapture();
  const bool underNeeded = Input().tracking.hwnd != nullptr || capture == nullptr;
  const HWND under = underNeeded ? DeepestWindowAt(point, {}, false) : nullptr;
  TrackPointer(under, point, message);
  LRESULT hit = HTCLIENT;
  const HWND target = AddressMouse(point, message, capture, under, &hit);
  if (target == nullptr) return false;
  if (IsPressMessage(message) && target != GetCapture() && !ActivateOnPress(target, hit, message)) return false;
  // Nothing runs from here on: the record is only read.
  const WindowRecord* window = LiveWindow(target);
  if (window == nullptr) return false;
  *out = MSG{};
  out->hwnd = target;
  out->time = entry.msg.time;
  out->pt = point;
  if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) {
    out->message = message;
    out->wParam = entry.inputWParam;
    out->lParam = MAKELPARAM(point.x, point.y);  // the wheel carries screen coordinates
  } else if (hit == HTCLIENT) {
    const POINT origin = ClientOrigin(*window);
    out->message = ApplyDoubleClick(*window, message, false, entry.msg.time, point);
    out->wParam = entry.inputWParam;
    out->lParam = MAKELPARAM(point.x - origin.x, point.y - origin.y);
  } else {
    out->message = ApplyDoubleClick(*window, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, true, entry.msg.time, point);
    out->wParam = static_cast<WPARAM>(hit);
    out->lParam = MAKELPARAM(point.x, point.y);
  }
  return true;
}

bool CookKey(const QueueEntry& entry, MSG* out) {
  const bool down = entry.inputMessage == WM_KEYDOWN || entry.inputMessage == WM_SYSKEYDOWN;
  SetKeyInTable(Input().keys, static_cast<UINT>(entry.msg.wParam), down);
  const HWND focus = GetFocus();
  if (focus == nullptr) return false;
  *out = MSG{};
  out->hwnd = focus;
  out->message = entry.inputMessage;
  out->wParam = entry.inputWParam;
  out->lParam = entry.inputLParam;
  out->time = entry.msg.time;
  out->pt = entry.msg.pt;
  return true;
}

bool CookCharacter(const QueueEntry& entry, MSG* out) {
  const HWND focus = GetFocus();
  if (focus == nullptr) return false;
  *out = MSG{};
  out->hwnd = focus;
  out->message = WM_CHAR;
  out->wParam = entry.inputWParam;
  out->lParam = 1;
  out->time = entry.msg.time;
  out->pt = entry.msg.pt;
  return true;
}

void QueueMouse(UINT message, WPARAM wParam, POINT screen) {
  QueueEntry entry;
  entry.kind = QueueEntry::Kind::Mouse;
  entry.inputMessage = message;
  entry.inputWParam = wParam;
  entry.msg.pt = screen;
  entry.msg.time = Now();
  entry.extraInfo = t_currentMark;
  AppendToQueue(std::move(entry));
}

// Moves the cursor for input that happens at a point: a real pointer is at the point before
// its button or wheel acts there, so its windows first see the move (hover, leave, the cursor
// shape), queued with the buttons held until now. Answers the point, kept inside the clip.
POINT ArriveAt(POINT screen) {
  const POINT before = CursorPosition();
  const POINT at = MoveCursorTo(screen);
  if (at.x != before.x || at.y != before.y) QueueMouse(WM_MOUSEMOVE, MouseKeyFlags(), at);
  return at;
}

void QueueWheel(UINT message, int delta, POINT screen) {
  const POINT at = ArriveAt(screen);
  QueueMouse(message, MAKEWPARAM(static_cast<int>(MouseKeyFlags()), delta), at);
}

}  // namespace

void QueueMouseHWheel(int delta, POINT screen) {
  BeginInput();
  QueueWheel(WM_MOUSEHWHEEL, delta, screen);
}

bool CookInput(const QueueEntry& entry, MSG* out) {
  switch (entry.kind) {
    case QueueEntry::Kind::Mouse: return CookMouse(entry, out);
    case QueueEntry::Kind::Key: return CookKey(entry, out);
    case QueueEntry::Kind::Char: return CookCharacter(entry, out);
    case QueueEntry::Kind::Message: *out = entry.msg; return true;
  }
  return false;
}

void CheckHover(DWORD now) {
  InputState::Tracking& tracking = Input().tracking;
  if (tracking.hwnd == nullptr || (tracking.flags & TME_HOVER) == 0) return;
  WindowPtr window = PeekWindowRecord(tracking.hwnd);
  if (!window) {
    tracking = InputState::Tracking{};
    return;
  }
  if (ClockDistance(now, tracking.hoverDue) < 0) return;
  const POINT cursor = CursorPosition();
  if (DeepestWindowAt(cursor, {}, false) != tracking.hwnd) {
    tracking.hoverDue = now + tracking.hoverTime;  // hovering means resting inside the window
    return;
  }
  const HWND hovered = tracking.hwnd;
  tracking.flags &= ~TME_HOVER;
  if (tracking.flags == 0) tracking = InputState::Tracking{};
  const POINT origin = ClientOrigin(*window);
  PostMessageW(hovered, WM_MOUSEHOVER, MouseKeyFlags(), MAKELPARAM(cursor.x - origin.x, cursor.y - origin.y));
}

bool TimeToHover(DWORD now, DWORD* wait) {
  const InputState::Tracking& tracking = Input().tracking;
  if (tracking.hwnd == nullptr || (tracking.flags & TME_HOVER) == 0) return false;
  const std::int32_t left = ClockDistance(tracking.hoverDue, now);
  *wait = left > 0 ? static_cast<DWORD>(left) : 0;
  return true;
}

}  // namespace plat::detail

namespace plat::headless {

using namespace plat::detail;

void InjectMouseMove(POINT screen) {
  BeginInput();
  const POINT at = MoveCursorTo(screen);
  QueueMouse(WM_MOUSEMOVE, MouseKeyFlags(), at);
}

void InjectMouseButton(MouseButton button, bool down, POINT screen) {
  BeginInput();
  const POINT at = ArriveAt(screen);
  UINT virtualKey = VK_LBUTTON;
  UINT message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  if (button == MouseButton::Right) {
    virtualKey = VK_RBUTTON;
    message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  } else if (button == MouseButton::Middle) {
    virtualKey = VK_MBUTTON;
    message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  SetKeyInTable(Input().asyncKeys, virtualKey, down);
  QueueMouse(message, MouseKeyFlags(), at);
}

void InjectMouseWheel(int delta, POINT screen) {
  BeginInput();
  QueueWheel(WM_MOUSEWHEEL, delta, screen);
}

void InjectKey(UINT virtualKey, bool down) {
  BeginInput();
  virtualKey &= 0xFF;
  InputState& input = Input();
  const bool wasDown = (input.asyncKeys[virtualKey] & kKeyDownBit) != 0;
  const bool altBefore = (input.asyncKeys[VK_MENU] & kKeyDownBit) != 0;
  SetKeyInTable(input.asyncKeys, virtualKey, down);
  const bool altAfter = (input.asyncKeys[VK_MENU] & kKeyDownBit) != 0;
  const bool ctrl = (input.asyncKeys[VK_CONTROL] & kKeyDownBit) != 0;
  // Alt's own release still belongs to the Alt chord.
  const bool alt = down ? altAfter : altBefore;
  const bool system = (alt && !ctrl) || virtualKey == VK_F10;
  LPARAM lParam = 1;
  if (alt) lParam |= KF_ALTDOWN_BIT;
  if (down) {
    if (wasDown) lParam |= KF_REPEAT_BIT;
  } else {
    lParam |= KF_REPEAT_BIT | KF_UP_BIT;
  }
  QueueEntry entry;
  entry.kind = QueueEntry::Kind::Key;
  entry.inputMessage = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  entry.inputWParam = ReportedKey(virtualKey);
  entry.inputLParam = lParam;
  entry.msg.wParam = virtualKey;  // the key itself, for the key table when the message is taken
  entry.msg.pt = CursorPosition();
  entry.msg.time = Now();
  entry.extraInfo = t_currentMark;
  AppendToQueue(std::move(entry));
}

void InjectChar(wchar_t character) {
  BeginInput();
  QueueEntry entry;
  entry.extraInfo = t_currentMark;
  entry.kind = QueueEntry::Kind::Char;
  entry.inputWParam = static_cast<WPARAM>(character);
  entry.msg.pt = CursorPosition();
  entry.msg.time = Now();
  AppendToQueue(std::move(entry));
}

}  // namespace plat::headless
