// The window table and the questions every file of the window layer asks about it.
#include "platform/kernel/HandleTable.h"
#include "platform/Kernel.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

struct WindowTableState {
  std::map<std::uintptr_t, WindowPtr> windows;
  std::vector<HWND> topLevel;
};

WindowTableState& Tables() {
  static auto* state = new WindowTableState;  // never destroyed: handles outlive statics
  return *state;
}

}  // namespace

BOOL UserFail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

DWORD Now() { return GetTickCount(); }

WindowPtr PeekWindowRecord(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  const auto& windows = Tables().windows;
  const auto found = windows.find(HandleKey(hwnd));
  if (found == windows.end() || !found->second->alive) return nullptr;
  return found->second;
}

WindowPtr FindWindowRecord(HWND hwnd) {
  WindowPtr window = PeekWindowRecord(hwnd);
  if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

const std::map<std::uintptr_t, WindowPtr>& WindowTable() { return Tables().windows; }
std::map<std::uintptr_t, WindowPtr>& MutableWindowTable() { return Tables().windows; }
std::vector<HWND>& TopLevelWindows() { return Tables().topLevel; }

std::vector<HWND>* SiblingList(const WindowRecord& window) {
  if (window.messageOnly) return nullptr;
  if (window.parent == nullptr) return &Tables().topLevel;
  WindowPtr parent = PeekWindowRecord(window.parent);
  return parent ? &parent->children : nullptr;
}

WindowPtr ParentOf(const WindowRecord& window) { return PeekWindowRecord(window.parent); }

POINT ClientOrigin(const WindowRecord& window) {
  POINT origin{window.rect.left, window.rect.top};
  WindowPtr parent = ParentOf(window);
  for (int depth = 0; parent && depth < kMaxWindowDepth; ++depth) {
    origin.x += parent->rect.left;
    origin.y += parent->rect.top;
    parent = ParentOf(*parent);
  }
  return origin;
}

RECT ScreenRect(const WindowRecord& window) {
  const POINT origin = ClientOrigin(window);
  return RECT{origin.x, origin.y, origin.x + (window.rect.right - window.rect.left),
              origin.y + (window.rect.bottom - window.rect.top)};
}

RECT ClientRect(const WindowRecord& window) {
  if ((window.style & WS_MINIMIZE) != 0) return RECT{};
  return RECT{0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
}

namespace {

// True when the window and every ancestor up to the top level have (or lack) the style bit.
bool ChainHas(const WindowRecord& window, DWORD bit, bool wanted) {
  if (((window.style & bit) != 0) != wanted) return false;
  const WindowRecord* current = &window;
  WindowPtr parent;
  for (int depth = 0; current->parent != nullptr && depth < kMaxWindowDepth; ++depth) {
    parent = ParentOf(*current);
    if (!parent || ((parent->style & bit) != 0) != wanted) return false;
    current = parent.get();
  }
  return true;
}

}  // namespace

bool IsVisibleChain(const WindowRecord& window) { return ChainHas(window, WS_VISIBLE, true); }

bool IsEnabledChain(const WindowRecord& window) { return ChainHas(window, WS_DISABLED, false); }

bool IsDescendantOf(HWND window, HWND ancestor) {
  if (window == nullptr || ancestor == nullptr) return false;
  WindowPtr record = PeekWindowRecord(window);
  for (int depth = 0; record && depth < kMaxWindowDepth; ++depth) {
    if (record->parent == ancestor) return true;
    record = ParentOf(*record);
  }
  return false;
}

WNDPROC ProcOf(const WindowRecord& window) { return window.proc != nullptr ? window.proc : &DefWindowProcW; }

HANDLE NewUserHandle() { return NewHandleValue(); }

void ResetWindows() {
  WindowTableState& tables = Tables();
  for (auto& entry : tables.windows) entry.second->alive = false;
  tables.windows.clear();
  tables.topLevel.clear();
}

}  // namespace plat::detail
