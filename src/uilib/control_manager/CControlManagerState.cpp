// The control manager's interaction state and indexes: host window, current control, focus
// history, popups, default buttons, the default tooltip, observers, custom ids, data sources,
// sets, window-position listeners, geometry, points and input-method contexts.
#include "uilib/control_manager/CControlManager.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <string_view>
#include <utility>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// Keeps the id-based bookkeeping behind the control manager and answers queries about it. Controls
// are referred to by integer id; a lookup that finds nothing gives 0, while -1 ends a walk up the
// node tree through ParentOf. FindWindowedAncestor is the shared step that ties default buttons,
// rectangle mapping and input contexts to the nearest control with its own window, with the host
// window as the fallback. Insertions into the containers catch std::bad_alloc, so low memory drops
// the new entry instead of throwing to the caller.
template <class List>
void EraseFirst(List& list, int id) {
  auto at = std::find(list.begin(), list.end(), id);
  if (at != list.end()) list.erase(at);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Host window, current control, hover
// ---------------------------------------------------------------------------------------

BOOL CControlManager::SetHostWindow(HWND window) {
  // Null clears the host window yet still returns 0, since null is not a window. A non-null handle
  // that is not a window leaves the earlier host in place.
  const BOOL isWindow = plat::IsWindow(window);
  if (isWindow != 0 || window == nullptr) m_hostWindow = window;
  return isWindow;
}

HWND CControlManager::GetHostWindow() { return m_hostWindow; }

// Returns the id that was current before, so a caller can put it back later.
int CControlManager::SetCurrentControl(int id) { return std::exchange(m_currentId, id); }
int CControlManager::GetCurrentControl() { return m_currentId; }

void CControlManager::SetHoverControlID(int id) {
  m_hoverId = id;
  Log(kManagerDebugLevel, kSetHoverFormat, id);
}

int CControlManager::GetHoverControlID() { return m_hoverId; }

// ---------------------------------------------------------------------------------------
// Focus history and popups
// ---------------------------------------------------------------------------------------

void CControlManager::PushFocusHistory(int id) {
  // Id 0 means that nothing has focus and drops the whole history.
  if (id == 0) {
    m_focusHistory.clear();
    return;
  }
  if (Find(id) == nullptr) return;
  // Removing the earlier entry first keeps each id in the list once, with the most recently
  // focused control at the back.
  EraseFirst(m_focusHistory, id);
  try {
    m_focusHistory.push_back(id);
  } catch (const std::bad_alloc&) {
  }
}

void CControlManager::RemoveFromFocusHistory(int id) {
  // The record must still exist when this is called: its control answers which entries lie below
  // it, and an unknown id leaves the history unchanged.
  ControlRecord* record = Find(id);
  if (record == nullptr) return;
  IControl* control = record->control;
  const std::size_t before = m_focusHistory.size();
  std::erase_if(m_focusHistory, [&](int entry) {
    return entry == id || (control != nullptr && control->IsAncestorOf(entry) != 0);
  });
  // Focus moves to the newest survivor, and just when something was removed. With history 3, 7, 9
  // and 9 inside 7, removing 7 also drops 9 and focuses 3.
  if (m_focusHistory.size() != before && !m_focusHistory.empty()) SetFocusControl(m_focusHistory.back());
}

void CControlManager::PushPopup(int id) {
  try {
    m_popups.push_back(id);
  } catch (const std::bad_alloc&) {
  }
}

// Takes out one entry, the oldest, if the same popup was pushed more than once.
void CControlManager::RemovePopup(int id) { EraseFirst(m_popups, id); }
int CControlManager::GetTopPopup() { return m_popups.empty() ? 0 : m_popups.back(); }

// ---------------------------------------------------------------------------------------
// Default buttons and tooltip
// ---------------------------------------------------------------------------------------

void CControlManager::SetDefaultButton(int buttonId) {
  const int parent = ParentOf(buttonId);
  int scope = 0;
  // The nearest dialog above the button; the dialog core is the one that asks the anchor
  // layout manager for its rebasing notices.
  for (int node = parent; node != -1; node = ParentOf(node)) {
    // The walk ends at the tree's top, at a node without a core, or at the first ancestor whose
    // core is anchor tracked.
    IControlCore* core = GetControlCore(node);
    if (core == nullptr) break;
    if (core->IsAnchorTracked() != 0) {
      scope = node;
      break;
    }
  }
  // Without such a dialog the scope is the nearest ancestor with its own window, or 0 if there is
  // none, so buttons directly under the host share scope 0.
  if (scope == 0) scope = FindWindowedAncestor(parent);
  try {
    // Each scope has one default button; a later call for the same scope replaces the earlier one.
    m_defaultButtons[scope] = buttonId;
  } catch (const std::bad_alloc&) {
  }
}

void CControlManager::RemoveDefaultButton(int buttonId) {
  // The map is keyed by scope, so the button has to be found by value.
  auto entry = std::find_if(m_defaultButtons.begin(), m_defaultButtons.end(),
                            [buttonId](const auto& pair) { return pair.second == buttonId; });
  if (entry != m_defaultButtons.end()) m_defaultButtons.erase(entry);
}

int CControlManager::GetDefaultButton(int scopeId) {
  // An open popup takes over from the caller's scope. With popup 12 on top and scopeId 5, the
  // lookup uses 12 and gives 0 if 12 has no default button; it does not fall back to 5.
  const int scope = m_popups.empty() ? scopeId : m_popups.back();
  auto found = m_defaultButtons.find(scope);
  return found != m_defaultButtons.end() ? found->second : 0;
}

IControl* CControlManager::GetDefaultToolTip() { return m_pDefaultTooltip; }

void CControlManager::SetDefaultToolTip(IControl* tooltip) {
  if (m_pDefaultTooltip != nullptr && m_pDefaultTooltip != tooltip) {
    // The member is cleared before the old tooltip drops its tips, so code that asks for the
    // default during that call gets null and not the outgoing one.
    IControl* old = std::exchange(m_pDefaultTooltip, nullptr);
    if (auto* oldTooltip = dynamic_cast<ITooltipControl*>(old)) oldTooltip->RemoveAllTips();
  }
  m_pDefaultTooltip = tooltip;
  if (tooltip == nullptr) return;
  // Controls without a tooltip of their own bind to the new default when asked again. A core
  // may change the records while it answers, so the ids are taken first.
  IdList ids;
  try {
    ids.reserve(m_records.size());
    for (const auto& [id, record] : m_records) ids.push_back(id);
    // Sorting makes the cores answer in ascending id order, whatever order the record container
    // has.
    std::sort(ids.begin(), ids.end());
  } catch (const std::bad_alloc&) {
    // The new default stays set even when the id list cannot be built; the controls are then not
    // asked here.
    return;
  }
  for (int id : ids) {
    // The core is looked up again for each id, so a control that went away during an earlier
    // answer is skipped.
    if (IControlCore* core = GetControlCore(id)) core->GetToolTipControl();
  }
}

// ---------------------------------------------------------------------------------------
// Observers
// ---------------------------------------------------------------------------------------

BOOL CControlManager::AddEventObserver(IControlEventSink* observer) {
  if (observer == nullptr) return 0;
  // m_highestObserver is the highest slot index used so far, which bounds the scan below the
  // array's capacity. An observer that is already present is refused with 0.
  for (int i = 0; i < m_observerCapacity && i <= m_highestObserver; ++i) {
    if (m_observers[i] == observer) return 0;
  }
  // The first empty slot is reused, so slot order need not be registration order. With A, B, C in
  // slots 0 to 2, removing B and adding D puts D in slot 1.
  int slot = 0;
  while (slot < m_observerCapacity && m_observers[slot] != nullptr) ++slot;
  if (slot == m_observerCapacity) {
    // Grown by a fixed step and zero-filled; a failed growth keeps the array as it was.
    const int capacity = m_observerCapacity + kObserverGrowth;
    auto* grown = static_cast<IControlEventSink**>(ModuleNew(sizeof(IControlEventSink*) * capacity));
    if (grown == nullptr) return 0;
    std::fill(grown, grown + capacity, nullptr);
    std::copy(m_observers, m_observers + m_observerCapacity, grown);
    // The old array is released after its pointers are copied; the observers themselves are not
    // touched.
    ModuleDelete(m_observers);
    m_observers = grown;
    m_observerCapacity = capacity;
  }
  m_observers[slot] = observer;
  // A reused slot can lie below the highest one, so the mark must not move down.
  m_highestObserver = std::max(m_highestObserver, slot);
  return 1;
}

int CControlManager::RemoveEventObserver(IControlEventSink* observer) {
  for (int i = 0; i < m_observerCapacity && i <= m_highestObserver; ++i) {
    // Empty slots hold null, so without the null test a null observer would match one and be
    // reported as removed.
    if (m_observers[i] == observer && observer != nullptr) {
      // The slot becomes a gap and the others keep their indexes; the highest mark is not lowered.
      m_observers[i] = nullptr;
      return i;
    }
  }
  // One past the highest used slot means not found: with a highest slot of 2 the result is 3.
  return m_highestObserver + 1;
}

// ---------------------------------------------------------------------------------------
// Custom ids, data sources, sets, window-position listeners
// ---------------------------------------------------------------------------------------

void CControlManager::SetCustomID(int id, int customId) {
  if (Find(id) == nullptr) return;
  const int holder = FindControlByCustomID(customId);
  // The first holder keeps a custom id. A second control is refused with a log line naming both,
  // while setting the same id again on its holder is allowed.
  if (holder != 0 && holder != id) {
    wchar_t mine[kCustomIdFullNameChars] = {};
    wchar_t theirs[kCustomIdFullNameChars] = {};
    GetControlFullName(id, mine, kCustomIdFullNameChars);
    GetControlFullName(holder, theirs, kCustomIdFullNameChars);
    Log(kManagerFailureLevel, kDuplicateCustomIdFormat, customId, mine, theirs);
    return;
  }
  try {
    m_customIds[customId] = id;
  } catch (const std::bad_alloc&) {
    return;
  }
  // The record is written after the index has accepted the id, so a failed insertion leaves the
  // record's value as it was.
  Find(id)->customId = customId;
}

BOOL CControlManager::GetCustomID(int id, int* out) {
  ControlRecord* record = Find(id);
  // The record's value counts only if the index knows it; a value that was never registered gives
  // 0 and leaves the output untouched.
  if (record == nullptr || out == nullptr || m_customIds.count(record->customId) == 0) return 0;
  *out = record->customId;
  return 1;
}

int CControlManager::FindControlByCustomID(int customId) {
  auto found = m_customIds.find(customId);
  return found != m_customIds.end() ? found->second : 0;
}

void CControlManager::SetDataSource(int id, const wchar_t* name) {
  if (id == 0 || name == nullptr || name[0] == L'\0') return;
  try {
    // One name can lead to several controls, so an existing entry is not replaced.
    m_dataSources.emplace(Name(name), id);
  } catch (const std::bad_alloc&) {
  }
}

void CControlManager::RemoveDataSource(int id, const wchar_t* name) {
  if (name == nullptr) return;
  auto [first, last] = m_dataSources.equal_range(std::wstring_view(name));
  for (auto it = first; it != last; ++it) {
    // Removes a single name and id pair, then returns at once because the erase invalidates the
    // iterator.
    if (it->second == id) {
      m_dataSources.erase(it);
      return;
    }
  }
}

// Appends the controls of a range to the caller's array, with counted carried across calls so
// several ranges can fill one array. It returns false when an entry is left over: three entries
// and room for two give two slots and false.
template <class It>
bool CControlManager::CollectControls(It first, It last, IControl** out, int count, int& counted) {
  for (It it = first; it != last; ++it) {
    if (counted == count) return false;  // more entries than room
    // An entry whose control cannot be found still uses up its slot, which keeps what the caller
    // had there; callers should clear the array first.
    if (IControl* control = GetControl(it->second)) out[counted] = control;
    ++counted;
  }
  return true;
}

int CControlManager::FindControlbyDataSource(const wchar_t* name, IControl** out, int count, BOOL prefix) {
  if (name == nullptr || out == nullptr || count <= 0) return 0;
  int counted = 0;
  const std::wstring_view query(name);
  // In exact mode a star in the name is an ordinary character.
  if (prefix == 0) {
    auto [first, last] = m_dataSources.equal_range(query);
    if (!CollectControls(first, last, out, count, counted)) Log(kManagerFailureLevel, kDataSourceArrayFormat, name);
    return counted;
  }
  // Text after the first star is ignored: "item*x" searches for the head "item" and matches "item"
  // and "item1". A lone star gives an empty head, which matches every key.
  const std::size_t star = query.find(L'*');
  const std::wstring_view head = query.substr(0, star);
  // Keys that start with the head sort together from its lower bound; without a star only the
  // whole query matches.
  for (auto key = m_dataSources.lower_bound(head); key != m_dataSources.end();) {
    const std::wstring_view text(key->first);
    const bool matches = star == std::wstring_view::npos ? text == head : text.substr(0, head.size()) == head;
    // Because matching keys are adjacent, the first mismatch ends the search.
    if (!matches) break;
    // A full array meets the next matching entry, also at the start of a key, and says so.
    auto next = m_dataSources.upper_bound(text);
    // The range covers all entries with this key, so the loop then moves on to the next distinct
    // name.
    if (!CollectControls(key, next, out, count, counted)) {
      Log(kManagerFailureLevel, kDataSourceArrayFormat, name);
      break;
    }
    key = next;
  }
  return counted;
}

void CControlManager::AddToSet(int id, int setId) {
  // Neither a control nor a set can have id 0 here, and FindControlbySetID rejects set 0 as well.
  if (id == 0 || setId == 0) return;
  try {
    m_sets.emplace(setId, id);
  } catch (const std::bad_alloc&) {
  }
}

void CControlManager::RemoveFromSet(int id, int setId) {
  auto [first, last] = m_sets.equal_range(setId);
  for (auto it = first; it != last; ++it) {
    if (it->second == id) {
      m_sets.erase(it);
      return;
    }
  }
}

int CControlManager::FindControlbySetID(int setId, IControl** out, int count) {
  if (out == nullptr || count <= 0 || setId == 0) return 0;
  int counted = 0;
  auto [first, last] = m_sets.equal_range(setId);
  if (!CollectControls(first, last, out, count, counted)) Log(kManagerFailureLevel, kSetArrayFormat, setId);
  return counted;
}

BOOL CControlManager::AddWindowPosListener(int id) {
  if (Find(id) == nullptr) return 0;
  // Returning 0 for a repeated id means that 1 reports a new registration.
  if (std::find(m_windowPosListeners.begin(), m_windowPosListeners.end(), id) != m_windowPosListeners.end()) return 0;
  try {
    m_windowPosListeners.push_back(id);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

void CControlManager::RemoveWindowPosListener(int id) { EraseFirst(m_windowPosListeners, id); }

// ---------------------------------------------------------------------------------------
// Windows and geometry
// ---------------------------------------------------------------------------------------

int CControlManager::FindWindowedAncestor(int id) {
  // The search starts at the id itself, so a control with its own window is its own answer. Nodes
  // without a record are passed over.
  for (int node = id; node != -1; node = ParentOf(node)) {
    ControlRecord* record = Find(node);
    if (record != nullptr && record->window != nullptr) return node;
    // Without a tree there are no parents to follow, so just the starting node is examined.
    if (m_pTree == nullptr) break;
  }
  return 0;
}

HWND CControlManager::GetOwningWindow(int nodeId) {
  const int owner = FindWindowedAncestor(nodeId);
  HWND window = owner != 0 ? GetControlWindow(owner) : nullptr;
  // Covers both a missing windowed ancestor and an ancestor whose window lookup gives null.
  return window != nullptr ? window : m_hostWindow;
}

RECT* CControlManager::MapRectToWindow(RECT* out, int id, const RECT* rect) {
  if (out == nullptr || rect == nullptr) return out;
  // Copied first, so out and rect may point to the same rectangle.
  const RECT given = *rect;
  // For a control with its own window only the size matters: 10, 20, 110, 70 becomes 0, 0, 100,
  // 50.
  if (GetControlWindow(id) != nullptr) {
    // A windowed control's own client frame starts at its top-left corner.
    *out = RECT{0, 0, given.right - given.left, given.bottom - given.top};
    return out;
  }
  *out = given;
  const int parent = ParentOf(id);
  // Other rectangles are taken as relative to the parent and mapped to the nearest windowed
  // ancestor above it.
  if (m_pTree != nullptr) m_pTree->MapRect(parent, FindWindowedAncestor(parent), out);
  return out;
}

RECT* CControlManager::GetControlScreenRect(int id, RECT* out) {
  if (out == nullptr) return nullptr;
  *out = RECT{};
  HWND own = GetControlWindow(id);
  // A live window reports its rectangle in screen coordinates already, so no mapping through the
  // tree is needed.
  if (own != nullptr && plat::IsWindow(own) != 0) {
    plat::GetWindowRect(own, out);
    return out;
  }
  if (m_pTree == nullptr) return out;
  // The path for a windowless control has three steps: its rectangle in the parent, then in the
  // windowed ancestor, then on the screen. Without a tree the result stays all zero.
  m_pTree->GetNodeRect(id, 0, out);
  const int parent = ParentOf(id);
  const int ancestor = FindWindowedAncestor(parent);
  m_pTree->MapRect(parent, ancestor, out);
  HWND window = ancestor != 0 ? GetControlWindow(ancestor) : nullptr;
  if (window == nullptr) window = m_hostWindow;
  // The rectangle is passed as its two corner points, and a null target window means the screen.
  if (window != nullptr) plat::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(out), 2);
  return out;
}

void CControlManager::ScreenToControl(int id, POINT* point) {
  if (id == 0 || point == nullptr) return;
  if (IControl* root = GetControl(kRootControlId)) {
    RECT screen{};
    root->GetRect(&screen, 1);
    // The root's screen corner becomes the origin: x 500 with the root's left at 120 gives 380.
    // The subtraction is done in long long so that it cannot overflow before it is clamped.
    point->x = ClampToInt(static_cast<long long>(point->x) - screen.left);
    point->y = ClampToInt(static_cast<long long>(point->y) - screen.top);
  }
  if (m_pTree != nullptr) m_pTree->MapPoint(kRootControlId, id, point);
}

int CControlManager::ControlUnderCursor() {
  POINT cursor{};
  // Without a library the point stays at 0, 0 and that position is tested.
  if (m_pLibrary != nullptr) m_pLibrary->GetCursorScreenPos(&cursor);
  return ControlFromPoint(&cursor);
}

int CControlManager::ControlFromPoint(const POINT* screen) {
  if (screen == nullptr || m_pTree == nullptr) return 0;
  HWND window = plat::WindowFromPoint(*screen);
  if (window == nullptr) return 0;
  POINT client = *screen;
  plat::ScreenToClient(window, &client);
  if (m_pLibrary != nullptr) {
    // Window pixels are divided by the display factor to get tree units: at a factor of 1.5 the
    // client point 300, 150 becomes 200, 100. Fractions are cut toward zero, and a zero factor
    // skips the division.
    const float factor = m_pLibrary->GetHeightRatio() * m_pLibrary->GetScale();
    if (factor != 0.0f) {
      client.x = static_cast<LONG>(static_cast<float>(client.x) / factor);
      client.y = static_cast<LONG>(static_cast<float>(client.y) / factor);
    }
  }
  int hit = -1;
  auto owner = m_windows.find(window);
  // A registered window other than the host is tested from its own control's node; otherwise the
  // search covers the tree as a whole.
  if (window != m_hostWindow && owner != m_windows.end())
    hit = m_pTree->HitTestNode(owner->second, client.x, client.y, 1);
  else
    hit = m_pTree->NodeFromPoint(client.x, client.y, 1);
  // The tree reports a miss as -1, which is turned into the 0 used for no control.
  return hit != -1 ? hit : 0;
}

// ---------------------------------------------------------------------------------------
// Input method
// ---------------------------------------------------------------------------------------

void CControlManager::UpdateInputMethod(int windowControlId) {
  if (m_pLibrary == nullptr) return;
  TOrvicPtr<IUIConfig> config;
  if (!config || config->GetIMEUIDoIt() == 0) return;
  HWND window = windowControlId != 0 ? GetControlWindow(windowControlId) : m_hostWindow;
  HIMC context = plat::ImmGetContext(window);
  // Each successful ImmGetContext needs its release. The handle value is kept just to know which
  // context the window has.
  if (context != nullptr) plat::ImmReleaseContext(window, context);
  IControl* focus = GetControl(m_focusId);
  const std::uint32_t type = focus != nullptr ? focus->GetTypeID() : 0;
  const bool keepsContext = type == kEditTypeId || type == kRichEdit2TypeId;
  if (!keepsContext) {
    // Nothing is attached, so there is nothing to detach, and a context saved earlier must not be
    // overwritten with null.
    if (context == nullptr) return;
    // With focus outside the two text types the window loses its context, which turns off
    // input-method composition there. The handle is saved below, so it can be attached again.
    plat::ImmAssociateContext(window, nullptr);
  }
  // A text field that detached the window's context (a password field) holds it itself: the
  // context kept before stays, so the next field can attach it again.
  if (context == nullptr) {
    const auto kept = m_savedContexts.find(windowControlId);
    if (kept != m_savedContexts.end() && kept->second != nullptr) return;
  }
  try {
    // Key 0 stands for the host window. This agrees with FindWindowedAncestor, which returns 0
    // when no ancestor has a window, so GetSavedInputContext finds the host's entry for such
    // controls.
    m_savedContexts[windowControlId] = context;
  } catch (const std::bad_alloc&) {
  }
}

HIMC CControlManager::GetSavedInputContext(int id) {
  auto found = m_savedContexts.find(FindWindowedAncestor(id));
  return found != m_savedContexts.end() ? found->second : nullptr;
}

// ---------------------------------------------------------------------------------------
// Reserved and later
// ---------------------------------------------------------------------------------------

int CControlManager::CheckScriptFunction(int id, int eventNumber, BOOL) {
  // The name is looked up and not used.
  if (IControlCore* core = GetControlCore(id)) {
    wchar_t name[kControlNameChars] = {};
    core->GetScriptFunction(eventNumber, name, kControlNameChars);
  }
  return 0;
}

BOOL CControlManager::BeginControlDrag(int id) {
  // The begin runs scripts and hooks, which may release the manager.
  const ComponentCallGuard guard(this);
  // If the guard cannot be entered, no drag begins and the result is 0. Otherwise it stays in
  // force until the call below has returned.
  if (!guard.Entered()) return 0;
  return m_dragDrop.BeginControlDrag(id);
}

}  // namespace Orvic
