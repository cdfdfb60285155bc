// Window life: creation with its message sequence, destruction of a window with what it
// owns and contains, window fields and text.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/Kernel.h"
#include "platform/user/WindowBackend.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// The size a top-level window gets when its creator leaves it to the system.
constexpr int kDefaultWindowWidth = 640;
constexpr int kDefaultWindowHeight = 480;
// Bounds the sweep that destroys children a procedure keeps creating during destruction.
constexpr int kMaxChildSweeps = 64;

// Climbs parent links, not owner links, to the top-level window around hwnd. An unknown handle
// gives null; a parent without a record ends the climb at the last window found, and the depth
// bound ends it even if the links form a ring. CreateWindowExW uses it to turn any window into a
// usable owner.
HWND RootOf(HWND hwnd) {
  WindowPtr window = PeekWindowRecord(hwnd);
  for (int depth = 0; window && window->parent != nullptr && depth < kMaxWindowDepth; ++depth) {
    WindowPtr up = PeekWindowRecord(window->parent);
    if (!up) break;
    window = up;
  }
  return window ? window->handle : nullptr;
}

// Takes a window out of every table, without messages.
void RemoveWindow(const WindowPtr& window) {
  // Makes a second call for the same record harmless. DestroyWindow relies on this when a nested
  // call has already removed the window, and the class's window count would otherwise drop twice.
  if (!window->alive) return;
  const HWND hwnd = window->handle;
  KillWindowTimers(hwnd);
  PurgeWindowMessages(hwnd);
  ForgetPaint(hwnd);
  ForgetWindowInput(hwnd);
  ClipboardForgetWindow(hwnd);
  ForgetWindowContexts(hwnd);
  ForgetWindowGdi(hwnd);
  window->shape = nullptr;
  window->screenImage.reset();
  RemoveFromZOrder(*window);
  // Code further up the stack may still hold this record after the table lets go of it. It tests
  // this flag after each message it sends, so the flag must be cleared here.
  window->alive = false;
  window->children.clear();
  // Balances the increment in CreateWindowExW. UnregisterClassW refuses a class while this count
  // is above zero.
  if (window->windowClass) --window->windowClass->windowCount;
  MutableWindowTable().erase(HandleKey(hwnd));
  Backend().OnWindowDestroyed(hwnd);
}

// Gathers the handles first because DestroyWindow erases entries from the table, which must not
// happen while it is being walked. If destroying one owned window also removes a later one in the
// list, DestroyWindow finds no record for it and returns FALSE.
std::vector<HWND> OwnedWindows(HWND owner) {
  std::vector<HWND> owned;
  for (const auto& entry : WindowTable()) {
    if (entry.second->owner == owner && entry.second->parent == nullptr) owned.push_back(entry.second->handle);
  }
  return owned;
}

// Changes one style word between two messages. WM_STYLECHANGING gets a pointer to the change, so
// the procedure can rewrite styleNew, and what it leaves there is stored.
void SendStyleChange(const WindowPtr& window, int index, DWORD newStyle) {
  STYLESTRUCT change{index == GWL_STYLE ? window->style : window->exStyle, newStyle};
  SendMessageW(window->handle, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  // The procedure may have destroyed the window while handling the message.
  if (!window->alive) return;
  // Read after WM_STYLECHANGING, so a window the handler has already shown does not count as newly
  // shown below. An extended style change leaves WS_VISIBLE alone and so does not invalidate here.
  const bool wasVisible = (window->style & WS_VISIBLE) != 0;
  if (index == GWL_STYLE) {
    window->style = change.styleNew;
  } else {
    window->exStyle = change.styleNew;
  }
  if (!wasVisible && (window->style & WS_VISIBLE) != 0) InvalidateWholeWindow(window->handle);
  Backend().OnWindowChanged(window->handle);
  SendMessageW(window->handle, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  // A child made layered keeps its pixels whole from now on: it is held as a layered window is.
  if (window->alive) HoldIfHeld(window);
}

}  // namespace
}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

// Enters the window in the tables, then sends WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE and
// WM_MOVE, and shows it last if asked. Any of these messages can destroy the window, so alive is
// tested before going on, and the result is null once it is gone.
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  std::shared_ptr<WindowClassRecord> windowClass = FindClassForWindow(className, instance);
  if (!windowClass) {
    UserFail(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // CREATESTRUCTW reports the parent as the caller gave it, even HWND_MESSAGE, which the next
  // lines replace by null because it has no window record.
  const HWND parentArgument = parent;
  const bool messageOnly = parent == HWND_MESSAGE;
  if (messageOnly) parent = nullptr;
  if (parent != nullptr && !FindWindowRecord(parent)) return nullptr;
  // WS_CHILD does not count for a message-only window, so it passes the parent check below without
  // having a parent.
  const bool child = (style & WS_CHILD) != 0 && !messageOnly;
  if (child && parent == nullptr) {
    UserFail(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  if (x == CW_USEDEFAULT) x = y = 0;
  // A default width discards the height too: CW_USEDEFAULT with a height of 200 gives a top-level
  // window 640 by 480 and a child 0 by 0.
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : kDefaultWindowWidth;
    height = child ? 0 : kDefaultWindowHeight;
  }
  // The adjusted size replaces the requested one before anything uses it, so the rectangle,
  // CREATESTRUCTW and WM_SIZE agree. The flag is true for top-level windows and for layered
  // children.
  const SIZE held = HeldWindowSize(width, height, !child || (exStyle & WS_EX_LAYERED) != 0);
  width = held.cx;
  height = held.cy;

  NoteUiThread();
  auto window = std::make_shared<WindowRecord>();
  window->handle = static_cast<HWND>(NewUserHandle());
  window->windowClass = windowClass;
  // The window gets its own copy of the procedure. Changing the class's procedure later affects
  // new windows, while SetWindowLongPtrW can replace this one alone.
  window->proc = windowClass->proc;
  // Visibility and the minimized or maximized state come last, through ShowWindow.
  window->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  window->exStyle = exStyle;
  window->instance = instance;
  window->messageOnly = messageOnly;
  window->extraBytes.assign(static_cast<std::size_t>(windowClass->windowExtraBytes), 0);
  // The menu argument has two meanings: for a child it is the control's id. For other windows it
  // is passed on in CREATESTRUCTW.
  if (child) {
    window->parent = parent;
    window->id = reinterpret_cast<LONG_PTR>(menu);
  } else {
    // Naming a control as parent makes the top-level window around it the owner.
    window->owner = RootOf(parent);
  }
  // A position near the int range plus a large size must not overflow.
  window->rect = RECT{x, y, SaturatedSum(x, width), SaturatedSum(y, height)};
  window->normalRect = window->rect;
  const HWND hwnd = window->handle;
  // Must come before the first message: the procedure may call functions with hwnd, and they look
  // it up in this table.
  MutableWindowTable().emplace(HandleKey(hwnd), window);
  ++windowClass->windowCount;
  if (!messageOnly) PlaceInZOrder(*window, HWND_TOP);
  CreateWindowContext(hwnd);
  Backend().OnWindowCreated(hwnd);

  CREATESTRUCTW create;
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parentArgument;
  create.cy = height;
  create.cx = width;
  create.y = y;
  create.x = x;
  // The procedure sees the requested style, including WS_VISIBLE, while the record still lacks
  // that bit until ShowWindow.
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;

  // A refusal here removes the window without WM_DESTROY or WM_NCDESTROY. A -1 from WM_CREATE goes
  // through DestroyWindow instead, so the procedure can release what it set up.
  if (SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
    RemoveWindow(window);
    return nullptr;
  }
  if (!window->alive) return nullptr;
  RECT proposed = window->rect;
  SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&proposed));
  if (!window->alive) return nullptr;
  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!window->alive) return nullptr;
  // MAKELPARAM keeps the low 16 bits of each value: in the WM_MOVE below, an x of -5 travels as
  // 0xFFFB and the receiver must sign-extend it.
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  if (window->alive) SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
  if (window->alive && (style & WS_VISIBLE) != 0) {
    // The minimized test comes last, so it wins when both state bits are set.
    int command = SW_SHOW;
    if ((style & WS_MAXIMIZE) != 0) command = SW_SHOWMAXIMIZED;
    if ((style & WS_MINIMIZE) != 0) command = SW_SHOWMINIMIZED;
    ShowWindow(hwnd, command);
  }
  return window->alive ? hwnd : nullptr;
}

// Destroys owned windows first, then sends WM_DESTROY, destroys the children, sends WM_NCDESTROY
// and removes the record. A parent therefore hears WM_DESTROY before its children go and
// WM_NCDESTROY after them.
BOOL DestroyWindow(HWND hwnd) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  if (window->destroying) return TRUE;  // already on its way out, further up the stack
  // Set before any message goes out, so a procedure that calls DestroyWindow on the same window
  // from its handler returns at the test above instead of recursing.
  window->destroying = true;

  for (HWND owned : OwnedWindows(hwnd)) DestroyWindow(owned);
  if (!window->alive) return TRUE;
  // Has to run while the window still counts as visible and its rectangle is known; the parent
  // must repaint the area it covered.
  if (window->parent != nullptr && IsVisibleChain(*window)) InvalidateParentArea(window->parent, window->rect);
  ReleaseInputFrom(hwnd);
  if (window->alive) SendMessageW(hwnd, WM_DESTROY, 0, 0);
  // Children a procedure creates meanwhile are destroyed too, up to a bound.
  for (int sweep = 0; sweep < kMaxChildSweeps && window->alive; ++sweep) {
    // Works on a copy because destroying a child runs procedures that can change the children
    // list. If one of them creates a new child, the next sweep finds it; a sweep that finds none
    // ends the loop.
    std::vector<HWND> pending;
    for (HWND child : window->children) {
      WindowPtr record = PeekWindowRecord(child);
      if (record && !record->destroying) pending.push_back(child);
    }
    if (pending.empty()) break;
    for (HWND child : pending) DestroyWindow(child);
  }
  if (window->alive) SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  // Children that still exist now (created by WM_NCDESTROY, or beyond the bound) go silently.
  if (window->alive) {
    const std::vector<HWND> left = window->children;
    for (HWND child : left) {
      WindowPtr record = PeekWindowRecord(child);
      // A child already being destroyed is left to its own DestroyWindow call further up the
      // stack.
      if (record && !record->destroying) RemoveWindow(record);
    }
  }
  RemoveWindow(window);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return LiveWindow(hwnd) != nullptr ? TRUE : FALSE; }

BOOL IsChild(HWND parent, HWND child) {
  if (!PeekWindowRecord(parent) || !PeekWindowRecord(child)) return FALSE;
  return IsDescendantOf(child, parent) ? TRUE : FALSE;
}

// Named indices are negative and select a field; others are byte offsets into the window's extra
// bytes. A result of 0 can be a stored zero or a failure.
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  const WindowRecord* window = FindLiveWindow(hwnd);
  if (window == nullptr) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(window->parent != nullptr ? window->parent : window->owner);
    case GWLP_ID: return window->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_USERDATA: return window->userData;
    default: break;
  }
  // The sign is tested first because the cast would wrap: with 8-byte values, -1 would become
  // offset 7 after the addition and could pass. With 16 extra bytes, offsets 0 to 8 are accepted
  // and 9 is refused.
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= window->extraBytes.size()) {
    LONG_PTR value = 0;
    // Copied bytewise since the offset need not be aligned for a LONG_PTR.
    std::memcpy(&value, window->extraBytes.data() + index, sizeof(value));
    return value;
  }
  return UserFail(ERROR_INVALID_INDEX);
}

// Returns the value that was there before, so a caller can restore it or, for a procedure, chain
// to it through CallWindowProcW.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return 0;
  LONG_PTR previous = 0;
  switch (index) {
    case GWLP_WNDPROC:
      previous = reinterpret_cast<LONG_PTR>(window->proc);
      window->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_HINSTANCE:
      previous = reinterpret_cast<LONG_PTR>(window->instance);
      window->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWLP_HWNDPARENT:
      // A child's parent is reported but not changed here; the code below sets the owner of a
      // window without a parent, and 0 clears it.
      if (window->parent != nullptr) return reinterpret_cast<LONG_PTR>(window->parent);
      previous = reinterpret_cast<LONG_PTR>(window->owner);
      if (value != 0 && !PeekWindowRecord(reinterpret_cast<HWND>(value))) return UserFail(ERROR_INVALID_WINDOW_HANDLE);
      window->owner = reinterpret_cast<HWND>(value);
      return previous;
    case GWLP_ID:
      previous = window->id;
      window->id = value;
      return previous;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      // Taken before the change, since the messages and the store inside SendStyleChange overwrite
      // the field.
      previous = static_cast<LONG_PTR>(index == GWL_STYLE ? window->style : window->exStyle);
      SendStyleChange(window, index, static_cast<DWORD>(value));
      return previous;
    case GWLP_USERDATA:
      previous = window->userData;
      window->userData = value;
      return previous;
    default: break;
  }
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= window->extraBytes.size()) {
    std::memcpy(&previous, window->extraBytes.data() + index, sizeof(previous));
    std::memcpy(window->extraBytes.data() + index, &value, sizeof(value));
    return previous;
  }
  return UserFail(ERROR_INVALID_INDEX);
}

// Keeps the low 32 bits, so on a 64-bit build pointers need the LONG_PTR form.
LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hwnd, index)); }

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, static_cast<LONG_PTR>(value)));
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  return proc(hwnd, msg, wParam, lParam);
}

// The text goes through the window's procedure, so a subclass can see or replace it.
BOOL SetWindowTextW(HWND hwnd, const wchar_t* text) {
  if (!FindWindowRecord(hwnd)) return FALSE;
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, wchar_t* out, int size) {
  if (out == nullptr || size <= 0) return 0;
  // Leaves an empty string for the caller when the handle turns out to be unknown.
  out[0] = L'\0';
  if (!FindWindowRecord(hwnd)) return 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
}

int GetWindowTextLengthW(HWND hwnd) {
  if (!FindWindowRecord(hwnd)) return 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

}  // namespace plat
