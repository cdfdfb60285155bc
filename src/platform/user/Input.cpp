// Focus, capture, key state and mouse tracking.
#include <algorithm>
#include <cstring>

#include "platform/user/InputState.h"
#include "platform/user/WindowBackend.h"
#include "platform/Kernel.h"

namespace plat::detail {
namespace {

// Tracks the active, focused and capturing windows, the key tables and one mouse-tracking request,
// all in a single InputState. Changes of activation, focus and capture store the new window first
// and then send messages. Window procedures run inside those sends and may move the state again or
// destroy windows, so multi-step changes check both before going on. Stored handles can outlive
// their windows, which is why the getters filter them through LiveOrNull.
struct ModifierPair {
  UINT shared;
  UINT left;
  UINT right;
};

// No key stands in two rows, so the searches below may stop at the first match.
constexpr ModifierPair kModifiers[] = {
    {VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
    {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
    {VK_MENU, VK_LMENU, VK_RMENU},
};

// The toggle bit flips only when a key goes from up to down, so auto-repeat leaves it alone: press
// sets it, repeat and release keep it, and the next press clears it.
void SetOne(BYTE* table, UINT virtualKey, bool down) {
  BYTE& state = table[virtualKey & 0xFF];
  if (down && (state & kKeyDownBit) == 0) state ^= kKeyToggledBit;
  state = down ? static_cast<BYTE>(state | kKeyDownBit) : static_cast<BYTE>(state & ~kKeyDownBit);
}

bool Held(const BYTE* table, UINT virtualKey) { return (table[virtualKey & 0xFF] & kKeyDownBit) != 0; }

HWND LiveOrNull(HWND hwnd) { return LiveWindow(hwnd) != nullptr ? hwnd : nullptr; }

// Down is the top bit, which makes the result negative, and toggled is the lowest: a key both held
// and toggled gives 0x8001.
SHORT KeyStateWord(BYTE state) {
  const std::uint16_t word = ((state & kKeyDownBit) != 0 ? 0x8000 : 0) | ((state & kKeyToggledBit) != 0 ? 1 : 0);
  return static_cast<SHORT>(word);
}

}  // namespace

InputState& Input() {
  static auto* state = new InputState;  // never destroyed
  return *state;
}

// Keeps a modifier's three entries in step: the shared one is down while either side is. With both
// shift keys held, releasing VK_LSHIFT leaves VK_SHIFT down because the right one still is.
void SetKeyInTable(BYTE* table, UINT virtualKey, bool down) {
  virtualKey &= 0xFF;
  for (const ModifierPair& pair : kModifiers) {
    if (virtualKey != pair.shared && virtualKey != pair.left && virtualKey != pair.right) continue;
    // The shared code does not tell the side, so a press counts as the left key and a release
    // lifts both.
    if (virtualKey == pair.shared) {
      SetOne(table, pair.left, down);
      if (!down) SetOne(table, pair.right, false);
    } else {
      SetOne(table, virtualKey, down);
    }
    SetOne(table, pair.shared, Held(table, pair.left) || Held(table, pair.right));
    return;
  }
  SetOne(table, virtualKey, down);
}

UINT ReportedKey(UINT virtualKey) {
  for (const ModifierPair& pair : kModifiers) {
    if (virtualKey == pair.left || virtualKey == pair.right) return pair.shared;
  }
  return virtualKey;
}

// Takes capture and focus away from hwnd and its descendants while messages can still be sent.
// Focus passes to the parent, or to no window if the parent is missing or being destroyed itself.
void ReleaseInputFrom(HWND hwnd) {
  InputState& input = Input();
  if (input.capture == hwnd || IsDescendantOf(input.capture, hwnd)) ReleaseCapture();
  if (input.focus == hwnd || IsDescendantOf(input.focus, hwnd)) {
    WindowPtr window = PeekWindowRecord(hwnd);
    WindowPtr parent = window ? PeekWindowRecord(window->parent) : nullptr;
    SetFocus(parent && !parent->destroying ? parent->handle : nullptr);
  }
}

// Clears what still names exactly this window, without sending messages.
void ForgetWindowInput(HWND hwnd) {
  InputState& input = Input();
  if (input.active == hwnd) input.active = nullptr;
  if (input.focus == hwnd) input.focus = nullptr;
  if (input.capture == hwnd) input.capture = nullptr;
  if (input.tracking.hwnd == hwnd) input.tracking = InputState::Tracking{};
  if (input.lastPress.hwnd == hwnd) input.lastPress = InputState::LastPress{};
}

WPARAM MouseKeyFlags() {
  const BYTE* keys = Input().asyncKeys;
  WPARAM flags = 0;
  if (Held(keys, VK_LBUTTON)) flags |= MK_LBUTTON;
  if (Held(keys, VK_RBUTTON)) flags |= MK_RBUTTON;
  if (Held(keys, VK_MBUTTON)) flags |= MK_MBUTTON;
  // The shared entries cover both sides, so a right shift counts as well.
  if (Held(keys, VK_SHIFT)) flags |= MK_SHIFT;
  if (Held(keys, VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

bool IsKeyHeld(UINT virtualKey) { return Held(Input().keys, virtualKey); }

void ResetInput() { Input() = InputState{}; }

HWND TopLevelWindow(HWND hwnd) { return hwnd != nullptr ? GetAncestor(hwnd, GA_ROOT) : nullptr; }

// Returns the window that was active before, whether or not top ends up active.
HWND ActivateTopLevel(HWND top, WPARAM state) {
  InputState& input = Input();
  const HWND previous = LiveOrNull(input.active);
  if (previous == top) return previous;
  input.active = top;
  if (previous != nullptr) {
    SendMessageW(previous, WM_NCACTIVATE, FALSE, 0);
    // WM_NCACTIVATE may have destroyed the old window, so it is looked up again before the second
    // message.
    if (PeekWindowRecord(previous)) {
      SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(static_cast<int>(WA_INACTIVE), 0), reinterpret_cast<LPARAM>(top));
    }
  }
  if (input.active != top) return previous;  // a procedure activated another window meanwhile
  WindowPtr window = PeekWindowRecord(top);
  if (!window) return previous;
  SendMessageW(top, WM_NCACTIVATE, TRUE, 0);
  if (!PeekWindowRecord(top)) return previous;
  const int minimized = (window->style & WS_MINIMIZE) != 0 ? 1 : 0;
  // The low word says how the window was activated, the high word whether it is minimized. The old
  // window is checked again because its own procedure has run since.
  SendMessageW(top, WM_ACTIVATE, MAKEWPARAM(static_cast<int>(state), minimized),
               reinterpret_cast<LPARAM>(LiveOrNull(previous)));
  // The backend hears of the activation only if top survived its messages and is still the active
  // window.
  if (input.active == top && PeekWindowRecord(top)) Backend().OnWindowActivated(top);
  return previous;
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

// Returns the focus window found on entry; null can also mean that hwnd was refused. A null hwnd
// skips the checks and activation and just takes the focus away.
HWND SetFocus(HWND hwnd) {
  InputState& input = Input();
  const HWND previous = LiveOrNull(input.focus);
  if (hwnd != nullptr) {
    WindowPtr window = FindWindowRecord(hwnd);
    if (!window || !IsEnabledChain(*window)) return nullptr;
    if (previous == hwnd) return previous;
    // The focus lives in the active window: focusing a window of another top-level window
    // activates that one first (its activation may focus the top-level window itself).
    const HWND top = TopLevelWindow(hwnd);
    if (top != LiveOrNull(input.active)) {
      ActivateTopLevel(top, WA_ACTIVE);
      // Activation ran window procedures, and one of them may have destroyed hwnd.
      if (!PeekWindowRecord(hwnd)) return previous;
    }
  }
  // Read again, because activation may have moved the focus: this window gets WM_KILLFOCUS, while
  // previous stays the return value.
  const HWND current = LiveOrNull(input.focus);
  if (current == hwnd) return previous;
  // The focus moves first, so GetFocus already answers the new window during WM_KILLFOCUS.
  input.focus = hwnd;
  if (current != nullptr) SendMessageW(current, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (input.focus != hwnd) return previous;  // a procedure moved it elsewhere meanwhile
  if (hwnd != nullptr && PeekWindowRecord(hwnd)) {
    // The old focus window may have been destroyed during WM_KILLFOCUS, so its handle is checked
    // once more.
    SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(LiveOrNull(current)), 0);
  }
  return previous;
}

HWND GetFocus() { return LiveOrNull(Input().focus); }

HWND SetActiveWindow(HWND hwnd) {
  if (hwnd != nullptr && !FindWindowRecord(hwnd)) return nullptr;
  // A child window stands for its top-level window here.
  return ActivateTopLevel(TopLevelWindow(hwnd), WA_ACTIVE);
}

HWND GetActiveWindow() { return LiveOrNull(Input().active); }

HWND SetCapture(HWND hwnd) {
  InputState& input = Input();
  if (hwnd != nullptr && !FindWindowRecord(hwnd)) return nullptr;
  const HWND previous = LiveOrNull(input.capture);
  // Stored before the message, so GetCapture names the new window while the old one handles its
  // loss. Capturing the same window again sends nothing.
  input.capture = hwnd;
  if (previous != nullptr && previous != hwnd) {
    SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  }
  return previous;
}

HWND GetCapture() { return LiveOrNull(Input().capture); }

BOOL ReleaseCapture() {
  InputState& input = Input();
  const HWND previous = LiveOrNull(input.capture);
  // Cleared first, so the window losing the capture already sees none and a nested call sends no
  // second message.
  input.capture = nullptr;
  if (previous != nullptr) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

SHORT GetKeyState(int virtualKey) { return KeyStateWord(Input().keys[static_cast<UINT>(virtualKey) & 0xFF]); }

SHORT GetAsyncKeyState(int virtualKey) {
  return KeyStateWord(Input().asyncKeys[static_cast<UINT>(virtualKey) & 0xFF]);
}

BOOL GetKeyboardState(BYTE* state) {
  if (state == nullptr) return UserFail(ERROR_INVALID_PARAMETER);
  std::memcpy(state, Input().keys, kKeyCount);
  return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) return UserFail(ERROR_INVALID_PARAMETER);
  InputState::Tracking& tracking = Input().tracking;
  // A query only fills the caller's structure; a request whose window is gone reads as none.
  if ((track->dwFlags & TME_QUERY) != 0) {
    const bool armed = tracking.hwnd != nullptr && PeekWindowRecord(tracking.hwnd);
    track->dwFlags = armed ? tracking.flags : 0;
    track->hwndTrack = armed ? tracking.hwnd : nullptr;
    track->dwHoverTime = armed ? tracking.hoverTime : 0;
    return TRUE;
  }
  const HWND hwnd = track->hwndTrack;
  if (!FindWindowRecord(hwnd)) return FALSE;
  const DWORD requested = track->dwFlags & (TME_HOVER | TME_LEAVE);
  if ((track->dwFlags & TME_CANCEL) != 0) {
    // Cancelling for a window that is not tracked succeeds without effect. Otherwise only the
    // named flags go: cancelling hover leaves a leave request armed.
    if (tracking.hwnd == hwnd) {
      tracking.flags &= ~requested;
      if (tracking.flags == 0) tracking = InputState::Tracking{};
    }
    return TRUE;
  }
  // There is one request at a time: another window replaces it, while the same window adds to its
  // flags.
  if (tracking.hwnd != hwnd) tracking = InputState::Tracking{};
  tracking.hwnd = hwnd;
  tracking.flags |= requested;
  const POINT cursor = CursorPosition();
  if ((requested & TME_HOVER) != 0) {
    // A hover time of 0 is raised to 1.
    tracking.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverTime : std::max<DWORD>(track->dwHoverTime, 1);
    tracking.hoverDue = Now() + tracking.hoverTime;
    tracking.hoverPoint = cursor;
  }
  // Armed for leaving while the pointer is already elsewhere: the leave is due at once.
  if ((requested & TME_LEAVE) != 0 && DeepestWindowAt(cursor, {}, false) != hwnd) {
    // This also drops a hover armed by the same call. The message is posted, so it arrives after
    // this call has returned.
    tracking = InputState::Tracking{};
    PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
  }
  // A request for neither hover nor leave can end up without flags; the reset then drops the
  // window stored above.
  if (tracking.flags == 0) tracking = InputState::Tracking{};
  return TRUE;
}

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* track) { return TrackMouseEvent(track); }

UINT GetDoubleClickTime() { return Input().doubleClickTime; }

BOOL SetDoubleClickTime(UINT ms) {
  // Zero restores the default time.
  Input().doubleClickTime = ms != 0 ? ms : kDefaultDoubleClickTime;
  return TRUE;
}

namespace headless {

void SetKeyHeld(UINT virtualKey, bool held) {
  InputState& input = Input();
  // Both tables change together, so GetKeyState and GetAsyncKeyState agree on the key being held;
  // no key message is sent.
  SetKeyInTable(input.keys, virtualKey, held);
  SetKeyInTable(input.asyncKeys, virtualKey, held);
}

}  // namespace headless

}  // namespace plat
