// The window table and the questions every file of the window layer asks about it.
#include <array>

#include "platform/kernel/HandleTable.h"
#include "platform/Kernel.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Holds the process-wide map from handle keys to window records and the list of top-level handles.
// Lookups go through TableEntry, which tries a small cache and then the map; the callers add the
// test for a live window, and the Find variants also set the last error. Parents are stored as
// handles, so walking up the tree looks each one up again, for at most kMaxWindowDepth steps. The
// cache points into the map, so it has to be emptied whenever entries may be erased.
struct WindowTableState {
  std::map<std::uintptr_t, WindowPtr> windows;
  std::vector<HWND> topLevel;
};

WindowTableState& Tables() {
  static auto* state = new WindowTableState;  // never destroyed: handles outlive statics
  return *state;
}

void ForgetRecentWindows() { g_recentWindows.fill(RecentWindow{}); }

// The table's entry for a handle, live or not, or null.
const WindowPtr* TableEntry(HWND hwnd) {
  const std::uintptr_t key = HandleKey(hwnd);
  // Each slot remembers one key, so a different key that falls in the same slot replaces it.
  RecentWindow& recent = g_recentWindows[RecentWindowSlot(key)];
  if (recent.entry != nullptr && recent.key == key) return recent.entry;
  WindowTableState& tables = Tables();
  const auto found = tables.windows.find(key);
  // A miss is not cached, so a handle added to the table later is found at once.
  if (found == tables.windows.end()) return nullptr;
  // std::map does not move its elements when others come and go, so this pointer holds until the
  // entry itself is erased.
  recent = RecentWindow{key, &found->second};
  return recent.entry;
}

}  // namespace

// Trivially destroyed and zero at start: lookups made while the process exits still find it.
std::array<RecentWindow, kRecentWindowSlots> g_recentWindows{};

BOOL UserFail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

DWORD Now() { return GetTickCount(); }

// The returned pointer is borrowed. Code that sends messages should hold a WindowPtr from
// PeekWindowRecord instead, so the record outlasts a destroyed window.
WindowRecord* LiveWindowFromTable(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  const WindowPtr* entry = TableEntry(hwnd);
  return entry != nullptr && (*entry)->alive ? entry->get() : nullptr;
}

WindowRecord* FindLiveWindowFromTable(HWND hwnd) {
  WindowRecord* window = LiveWindowFromTable(hwnd);
  if (window == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

WindowPtr PeekWindowRecord(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  const WindowPtr* entry = TableEntry(hwnd);
  if (entry == nullptr || !(*entry)->alive) return nullptr;
  return *entry;
}

WindowPtr FindWindowRecord(HWND hwnd) {
  WindowPtr window = PeekWindowRecord(hwnd);
  if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

const std::map<std::uintptr_t, WindowPtr>& WindowTable() { return Tables().windows; }
std::map<std::uintptr_t, WindowPtr>& MutableWindowTable() {
  // The cache is emptied at the moment of the call. Fetch the map afresh for each edit, since a
  // lookup made in between fills the cache again.
  ForgetRecentWindows();
  return Tables().windows;
}
std::vector<HWND>& TopLevelWindows() { return Tables().topLevel; }

// Null means the window has no place in any order: it is message-only, or its parent is no longer
// live.
std::vector<HWND>* SiblingList(const WindowRecord& window) {
  if (window.messageOnly) return nullptr;
  if (window.parent == nullptr) return &Tables().topLevel;
  WindowRecord* parent = LiveWindow(window.parent);
  return parent != nullptr ? &parent->children : nullptr;
}

WindowRecord* ParentOf(const WindowRecord& window) { return LiveWindow(window.parent); }

// A window's rectangle is relative to its parent, so the corners are added up the chain: a child
// at (10, 20) in a top-level window at (100, 200) has its origin at (110, 220).
POINT ClientOrigin(const WindowRecord& window) {
  POINT origin{window.rect.left, window.rect.top};
  const WindowRecord* parent = ParentOf(window);
  for (int depth = 0; parent != nullptr && depth < kMaxWindowDepth; ++depth) {
    origin.x = SaturatedSum(origin.x, parent->rect.left);
    origin.y = SaturatedSum(origin.y, parent->rect.top);
    parent = ParentOf(*parent);
  }
  return origin;
}

RECT ScreenRect(const WindowRecord& window) {
  const POINT origin = ClientOrigin(window);
  return RECT{origin.x, origin.y, SaturatedSum(origin.x, RectWidth(window.rect)),
              SaturatedSum(origin.y, RectHeight(window.rect))};
}

RECT ClientRect(const WindowRecord& window) {
  // A minimized window still has its parked rectangle, but its client area counts as empty.
  if ((window.style & WS_MINIMIZE) != 0) return RECT{};
  return RECT{0, 0, RectWidth(window.rect), RectHeight(window.rect)};
}

namespace {

// True when the window and every ancestor up to the top level have (or lack) the style bit.
bool ChainHas(const WindowRecord& window, DWORD bit, bool wanted) {
  if (((window.style & bit) != 0) != wanted) return false;
  const WindowRecord* current = &window;
  for (int depth = 0; current->parent != nullptr && depth < kMaxWindowDepth; ++depth) {
    const WindowRecord* parent = ParentOf(*current);
    // A parent that is no longer live fails the test whichever way the bit is wanted, so an orphan
    // is neither visible nor enabled.
    if (parent == nullptr || ((parent->style & bit) != 0) != wanted) return false;
    current = parent;
  }
  return true;
}

}  // namespace

bool IsVisibleChain(const WindowRecord& window) { return ChainHas(window, WS_VISIBLE, true); }

bool IsEnabledChain(const WindowRecord& window) { return ChainHas(window, WS_DISABLED, false); }

// A window is not its own descendant; callers that want to include it compare the handles as well.
bool IsDescendantOf(HWND window, HWND ancestor) {
  if (window == nullptr || ancestor == nullptr) return false;
  const WindowRecord* record = LiveWindow(window);
  for (int depth = 0; record != nullptr && depth < kMaxWindowDepth; ++depth) {
    if (record->parent == ancestor) return true;
    record = ParentOf(*record);
  }
  return false;
}

WNDPROC ProcOf(const WindowRecord& window) { return window.proc != nullptr ? window.proc : &DefWindowProcW; }

HANDLE NewUserHandle() { return NewHandleValue(); }

void ResetWindows() {
  WindowTableState& tables = Tables();
  // Callers may still hold a WindowPtr while the table is cleared, so the records are marked dead
  // first and their `alive` tests then stop further work.
  for (auto& entry : tables.windows) entry.second->alive = false;
  tables.windows.clear();
  ForgetRecentWindows();
  tables.topLevel.clear();
}

}  // namespace plat::detail
