// The tree view window class: items, the messages that read and change them, the hit test, and
// the presses that select, open and close items and tell the parent.
#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>

#include "platform/Gdi.h"
#include "platform/user/TreeViewState.h"

namespace plat::detail {
namespace {

constexpr TreeKey kRootKey = 0xFFFF0000u;
constexpr TreeKey kFirstKey = 0xFFFF0001u;
constexpr TreeKey kLastKey = 0xFFFF0002u;
// Handles stay below the special values, so that every handle fits in 32 bits.
constexpr TreeKey kFirstSpecialKey = 0xFFFF0000u;
// A text that the owner would supply on request; this layer keeps none.
wchar_t* const kTextCallback = reinterpret_cast<wchar_t*>(static_cast<std::intptr_t>(-1));
// Parent chains are walked at most this far.
constexpr int kMaxTreeDepth = 1 << 20;

struct TreeViewTable {
  std::map<HWND, std::unique_ptr<TreeViewState>> views;
  TreeKey nextKey = 1;  // shared by every tree view: a handle names one item in the process
};

TreeViewTable& TreeViews() {
  static auto* table = new TreeViewTable;  // never destroyed: windows may outlive statics
  return *table;
}

TreeViewState* StateOf(HWND hwnd) {
  auto& views = TreeViews().views;
  const auto found = views.find(hwnd);
  return found != views.end() ? found->second.get() : nullptr;
}

// Drops the states of windows the window layer forgot without destroying them.
void ForgetDeadTreeViews() {
  auto& views = TreeViews().views;
  for (auto it = views.begin(); it != views.end();) it = IsWindow(it->first) ? std::next(it) : views.erase(it);
}

// A handle as a key; the sign-extended special values count as the 32-bit ones.
TreeKey KeyOf(const void* handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  if constexpr (sizeof(std::uintptr_t) > 4) {
    if ((value >> 32) == 0xFFFFFFFFu) return value & 0xFFFFFFFFu;
  }
  return value;
}
TreeKey KeyOf(LPARAM value) { return KeyOf(reinterpret_cast<const void*>(value)); }
LRESULT AsResult(TreeKey key) { return static_cast<LRESULT>(key); }

TreeNode* Find(TreeViewState& state, TreeKey key) {
  const auto found = state.items.find(key);
  return found != state.items.end() ? &found->second : nullptr;
}

// The children list of a parent (0 and TVI_ROOT: the top level); null for an unknown item.
std::vector<TreeKey>* ChildrenOf(TreeViewState& state, TreeKey parent) {
  if (parent == 0 || parent == kRootKey) return &state.roots;
  TreeNode* node = Find(state, parent);
  return node != nullptr ? &node->children : nullptr;
}

bool IsBelow(const TreeViewState& state, TreeKey item, TreeKey ancestor) {
  int depth = 0;
  for (auto it = state.items.find(item); it != state.items.end() && depth < kMaxTreeDepth; ++depth) {
    if (it->second.parent == ancestor) return true;
    it = state.items.find(it->second.parent);
  }
  return false;
}

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// ---- Items ----

void ApplyItem(TreeNode& node, const TVITEMW& item) {
  if ((item.mask & TVIF_TEXT) != 0)
    node.text = item.pszText != nullptr && item.pszText != kTextCallback ? item.pszText : L"";
  if ((item.mask & TVIF_IMAGE) != 0) node.image = item.iImage;
  if ((item.mask & TVIF_SELECTEDIMAGE) != 0) node.selectedImage = item.iSelectedImage;
  if ((item.mask & TVIF_PARAM) != 0) node.lParam = item.lParam;
}

TreeKey Insert(TreeViewState& state, const TVINSERTSTRUCTW* insert) {
  if (insert == nullptr) return 0;
  const TreeKey parent = KeyOf(insert->hParent) == kRootKey ? 0 : KeyOf(insert->hParent);
  std::vector<TreeKey>* siblings = ChildrenOf(state, parent);
  if (siblings == nullptr) return 0;
  const TreeKey after = KeyOf(insert->hInsertAfter);
  std::vector<TreeKey>::iterator at;
  if (after == kFirstKey || after == kRootKey) {
    at = siblings->begin();
  } else if (after == kLastKey) {
    at = siblings->end();
  } else {
    at = std::find(siblings->begin(), siblings->end(), after);
    if (after == 0 || at == siblings->end()) return 0;
    ++at;
  }
  TreeKey& next = TreeViews().nextKey;
  if (next >= kFirstSpecialKey) return 0;
  const TreeKey key = next++;
  TreeNode node;
  node.parent = parent;
  ApplyItem(node, insert->item);
  siblings->insert(at, key);
  state.items.emplace(key, std::move(node));
  return key;
}

void EraseSubtree(TreeViewState& state, TreeKey key) {
  std::vector<TreeKey> pending{key};
  while (!pending.empty()) {
    const TreeKey current = pending.back();
    pending.pop_back();
    const auto found = state.items.find(current);
    if (found == state.items.end()) continue;
    pending.insert(pending.end(), found->second.children.begin(), found->second.children.end());
    state.items.erase(found);
  }
}

// Removes an item with its subtree (TVI_ROOT and null: everything). The caret goes with its
// item; the first visible item that goes is replaced by the row that takes its place.
BOOL Delete(TreeViewState& state, TreeKey key) {
  const std::vector<TreeRow> before = VisibleTreeRows(state);
  const std::size_t firstRow = FirstVisibleRow(state, before);
  if (key == 0 || key == kRootKey) {
    state.items.clear();
    state.roots.clear();
  } else {
    TreeNode* node = Find(state, key);
    if (node == nullptr) return FALSE;
    if (std::vector<TreeKey>* siblings = ChildrenOf(state, node->parent))
      siblings->erase(std::remove(siblings->begin(), siblings->end(), key), siblings->end());
    EraseSubtree(state, key);
  }
  if (Find(state, state.caret) == nullptr) state.caret = 0;
  if (state.firstVisible != 0 && Find(state, state.firstVisible) == nullptr) {
    const std::vector<TreeRow> after = VisibleTreeRows(state);
    state.firstVisible = after.empty() ? 0 : after[std::min(firstRow, after.size() - 1)].item;
  }
  return TRUE;
}

void ExpandAncestors(TreeViewState& state, TreeKey key) {
  int depth = 0;
  for (TreeNode* node = Find(state, key); node != nullptr && depth < kMaxTreeDepth; ++depth) {
    node = Find(state, node->parent);
    if (node != nullptr) node->expanded = true;
  }
}

// Opens or closes an item; a caret or first visible item that the closing hides moves up to it.
void Toggle(TreeViewState& state, TreeKey key) {
  TreeNode* node = Find(state, key);
  if (node == nullptr || node->children.empty()) return;
  node->expanded = !node->expanded;
  if (node->expanded) return;
  if (IsBelow(state, state.caret, key)) state.caret = key;
  if (IsBelow(state, state.firstVisible, key)) state.firstVisible = key;
}

// ---- Messages ----

LRESULT NextItem(TreeViewState& state, WPARAM code, TreeKey key) {
  switch (code) {
    case TVGN_ROOT: return state.roots.empty() ? 0 : AsResult(state.roots.front());
    case TVGN_CARET: return AsResult(state.caret);
    case TVGN_FIRSTVISIBLE: {
      const std::vector<TreeRow> rows = VisibleTreeRows(state);
      return rows.empty() ? 0 : AsResult(rows[FirstVisibleRow(state, rows)].item);
    }
    case TVGN_CHILD: {
      const std::vector<TreeKey>* children = ChildrenOf(state, key);
      return children == nullptr || children->empty() ? 0 : AsResult(children->front());
    }
    default: break;
  }
  TreeNode* node = Find(state, key);
  if (node == nullptr) return 0;
  if (code == TVGN_PARENT) return AsResult(node->parent);
  if (code != TVGN_NEXT && code != TVGN_PREVIOUS) return 0;
  const std::vector<TreeKey>* siblings = ChildrenOf(state, node->parent);
  if (siblings == nullptr) return 0;
  const auto at = std::find(siblings->begin(), siblings->end(), key);
  if (at == siblings->end()) return 0;
  if (code == TVGN_NEXT) return std::next(at) != siblings->end() ? AsResult(*std::next(at)) : 0;
  return at != siblings->begin() ? AsResult(*std::prev(at)) : 0;
}

// Scrolls the least that shows the row of key whole, when the client area holds a row.
void ScrollIntoView(HWND hwnd, TreeViewState& state, TreeKey key) {
  const std::vector<TreeRow> rows = VisibleTreeRows(state);
  const auto at = std::find_if(rows.begin(), rows.end(), [key](const TreeRow& row) { return row.item == key; });
  if (at == rows.end()) return;
  const auto index = static_cast<std::size_t>(at - rows.begin());
  const std::size_t top = FirstVisibleRow(state, rows);
  RECT client{};
  GetClientRect(hwnd, &client);
  const auto page = static_cast<std::size_t>(std::max(1, (client.bottom - client.top) / TreeRowHeight(state)));
  if (index < top) state.firstVisible = key;
  else if (index >= top + page) state.firstVisible = rows[index + 1 - page].item;
}

LRESULT Select(HWND hwnd, TreeViewState& state, WPARAM code, TreeKey key) {
  if (code != TVGN_CARET && code != TVGN_FIRSTVISIBLE) return FALSE;
  if (code == TVGN_CARET && key == 0) {
    state.caret = 0;
    Repaint(hwnd);
    return TRUE;
  }
  if (Find(state, key) == nullptr) return FALSE;
  ExpandAncestors(state, key);
  if (code == TVGN_CARET) {
    state.caret = key;
    ScrollIntoView(hwnd, state, key);
  } else {
    state.firstVisible = key;
  }
  Repaint(hwnd);
  return TRUE;
}

LRESULT GetItem(TreeViewState& state, TVITEMW* item) {
  if (item == nullptr) return FALSE;
  const TreeNode* node = Find(state, KeyOf(item->hItem));
  if (node == nullptr) return FALSE;
  if ((item->mask & TVIF_TEXT) != 0 && item->pszText != nullptr && item->pszText != kTextCallback &&
      item->cchTextMax > 0) {
    const std::size_t count = std::min(node->text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
    std::wmemcpy(item->pszText, node->text.data(), count);
    item->pszText[count] = L'\0';
  }
  if ((item->mask & TVIF_IMAGE) != 0) item->iImage = node->image;
  if ((item->mask & TVIF_SELECTEDIMAGE) != 0) item->iSelectedImage = node->selectedImage;
  if ((item->mask & TVIF_PARAM) != 0) item->lParam = node->lParam;
  return TRUE;
}

LRESULT SetColor(HWND hwnd, COLORREF& slot, LPARAM value) {
  const COLORREF previous = slot;
  slot = static_cast<COLORREF>(value);
  Repaint(hwnd);
  return previous == kTreeViewDefaultColor ? -1 : static_cast<LRESULT>(previous);
}

TreeKey HitTest(HWND hwnd, const TreeViewState& state, POINT point, UINT* flags) {
  *flags = TVHT_NOWHERE;
  RECT client{};
  GetClientRect(hwnd, &client);
  if (PtInRect(&client, point) == FALSE) return 0;
  const std::vector<TreeRow> rows = VisibleTreeRows(state);
  const std::size_t index = FirstVisibleRow(state, rows) + static_cast<std::size_t>(point.y / TreeRowHeight(state));
  if (index >= rows.size()) return 0;
  const TreeRowLayout layout = LayOutTreeRow(hwnd, state, rows[index]);
  if (point.x < layout.buttonLeft) *flags = TVHT_ONITEMINDENT;
  else if (point.x < layout.buttonRight) *flags = TVHT_ONITEMBUTTON;
  else if (point.x < layout.iconRight) *flags = TVHT_ONITEMICON;
  else if (point.x < layout.labelRight) *flags = TVHT_ONITEMLABEL;
  else *flags = TVHT_ONITEMRIGHT;
  return rows[index].item;
}

// Tells the parent of a click with a notice of code.
void NotifyParent(HWND hwnd, UINT code) {
  const HWND parent = GetParent(hwnd);
  if (parent == nullptr) return;
  NMHDR header;
  header.hwndFrom = hwnd;
  header.idFrom = static_cast<UINT_PTR>(GetWindowLongPtrW(hwnd, GWLP_ID));
  header.code = code;
  SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// A press: the caret moves to an item's label or icon, an item's button opens or closes it;
// then the parent is told (the state may be gone once it was).
void OnPress(HWND hwnd, TreeViewState& state, LPARAM lParam, UINT code) {
  SetFocus(hwnd);
  if (StateOf(hwnd) != &state) return;  // the focus change ended the window
  UINT flags = 0;
  const TreeKey key = HitTest(hwnd, state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &flags);
  if (key != 0 && (flags & TVHT_ONITEMBUTTON) != 0) {
    Toggle(state, key);
    Repaint(hwnd);
  } else if (key != 0 && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) != 0) {
    state.caret = key;
    Repaint(hwnd);
  }
  NotifyParent(hwnd, code);
}

// A key moves the caret among the shown rows: Up and Down by a row, Page Up and Page Down by a
// page, Home and End to the first and last row. Right opens a closed item or steps into an
// open one; Left closes an open item or steps out to the parent. Without a caret any of these
// keys gives it to the first row (End to the last).
void OnKey(HWND hwnd, TreeViewState& state, WPARAM key) {
  static constexpr WPARAM kMoves[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_LEFT, VK_RIGHT};
  const std::vector<TreeRow> rows = VisibleTreeRows(state);
  if (rows.empty() || std::find(std::begin(kMoves), std::end(kMoves), key) == std::end(kMoves)) return;
  const auto at =
      std::find_if(rows.begin(), rows.end(), [&state](const TreeRow& row) { return row.item == state.caret; });
  const auto index = static_cast<std::size_t>(at - rows.begin());
  RECT client{};
  GetClientRect(hwnd, &client);
  const auto page = static_cast<std::size_t>(std::max(1, (client.bottom - client.top) / TreeRowHeight(state)));
  TreeNode* node = Find(state, state.caret);
  TreeKey target = 0;
  if (at == rows.end()) {
    target = key == VK_END ? rows.back().item : rows.front().item;
  } else if (key == VK_UP || key == VK_PRIOR) {
    const std::size_t step = key == VK_UP ? 1 : page;
    target = rows[index > step ? index - step : 0].item;
  } else if (key == VK_DOWN || key == VK_NEXT) {
    target = rows[std::min(index + (key == VK_DOWN ? 1 : page), rows.size() - 1)].item;
  } else if (key == VK_HOME || key == VK_END) {
    target = key == VK_HOME ? rows.front().item : rows.back().item;
  } else if (key == VK_RIGHT && node != nullptr && !node->children.empty()) {
    if (node->expanded) target = node->children.front();
    node->expanded = true;
  } else if (key == VK_LEFT && node != nullptr) {
    if (node->expanded && !node->children.empty()) Toggle(state, state.caret);
    else target = node->parent;
  }
  if (target != 0) {
    state.caret = target;
    ScrollIntoView(hwnd, state, target);
  }
  Repaint(hwnd);
}

LRESULT TreeMessage(HWND hwnd, TreeViewState& state, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case TVM_INSERTITEMW: {
      const TreeKey key = Insert(state, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam));
      if (key != 0) Repaint(hwnd);
      return AsResult(key);
    }
    case TVM_DELETEITEM: {
      const BOOL deleted = Delete(state, KeyOf(lParam));
      if (deleted != FALSE) Repaint(hwnd);
      return deleted;
    }
    case TVM_GETNEXTITEM: return NextItem(state, wParam, KeyOf(lParam));
    case TVM_SELECTITEM: return Select(hwnd, state, wParam, KeyOf(lParam));
    case TVM_GETITEMW: return GetItem(state, reinterpret_cast<TVITEMW*>(lParam));
    case TVM_SETITEMW: {
      const auto* item = reinterpret_cast<const TVITEMW*>(lParam);
      TreeNode* node = item != nullptr ? Find(state, KeyOf(item->hItem)) : nullptr;
      if (node == nullptr) return FALSE;
      ApplyItem(*node, *item);
      Repaint(hwnd);
      return TRUE;
    }
    case TVM_SETIMAGELIST: {
      if (wParam != TVSIL_NORMAL) return 0;
      const HIMAGELIST previous = state.images;
      state.images = reinterpret_cast<HIMAGELIST>(lParam);
      Repaint(hwnd);
      return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_SETBKCOLOR: return SetColor(hwnd, state.background, lParam);
    case TVM_SETTEXTCOLOR: return SetColor(hwnd, state.text, lParam);
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (info == nullptr) return 0;
      const TreeKey key = HitTest(hwnd, state, info->pt, &info->flags);
      info->hItem = reinterpret_cast<HTREEITEM>(key);
      return AsResult(key);
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

std::vector<TreeRow> VisibleTreeRows(const TreeViewState& state) {
  std::vector<TreeRow> rows;
  // Children are pushed last-first so that they come off the stack in order.
  std::vector<TreeRow> pending;
  for (auto it = state.roots.rbegin(); it != state.roots.rend(); ++it) pending.push_back(TreeRow{*it, 0});
  while (!pending.empty()) {
    const TreeRow row = pending.back();
    pending.pop_back();
    const auto found = state.items.find(row.item);
    if (found == state.items.end()) continue;
    rows.push_back(row);
    if (!found->second.expanded || row.depth >= kMaxTreeDepth) continue;
    const std::vector<TreeKey>& children = found->second.children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(TreeRow{*it, row.depth + 1});
  }
  return rows;
}

std::size_t FirstVisibleRow(const TreeViewState& state, const std::vector<TreeRow>& rows) {
  if (state.firstVisible == 0) return 0;
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [&state](const TreeRow& row) { return row.item == state.firstVisible; });
  return at != rows.end() ? static_cast<std::size_t>(at - rows.begin()) : 0;
}

int TreeRowHeight(const TreeViewState& state) {
  int height = kTreeViewTextHeight;
  if (state.labels != nullptr) height = std::max(height, state.labels->GetLineHeight());
  int cx = 0;
  int cy = 0;
  if (state.images == nullptr || ImageList_GetIconSize(state.images, &cx, &cy) == FALSE) return height;
  return std::max(height, cy);
}

int TreeLabelTextWidth(const TreeViewState& state, const std::wstring& text) {
  // Labels stay far below this; the bound keeps the sums of a layout in range.
  constexpr int kMaxLabelWidth = 1 << 20;
  if (state.labels != nullptr) return std::clamp(state.labels->GetTextWidth(text), 0, kMaxLabelWidth);
  return static_cast<int>(std::min<std::size_t>(text.size(), kMaxLabelWidth / kTreeViewCharAdvance)) *
         kTreeViewCharAdvance;
}

int TreeIconWidth(const TreeViewState& state) {
  int cx = 0;
  int cy = 0;
  if (state.images == nullptr || ImageList_GetIconSize(state.images, &cx, &cy) == FALSE) return 0;
  return cx;
}

TreeRowLayout LayOutTreeRow(HWND hwnd, const TreeViewState& state, const TreeRow& row) {
  const bool atRoot = (static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & TVS_LINESATROOT) != 0;
  const int columns = std::min(row.depth, kMaxTreeDepth) + (atRoot ? 1 : 0);
  TreeRowLayout layout;
  layout.buttonRight = columns * kTreeViewIndent;
  layout.buttonLeft = columns > 0 ? layout.buttonRight - kTreeViewIndent : 0;
  layout.iconLeft = layout.buttonRight;
  layout.iconRight = layout.iconLeft + TreeIconWidth(state);
  layout.labelLeft = layout.iconRight;
  const auto found = state.items.find(row.item);
  const int width = found != state.items.end() ? TreeLabelTextWidth(state, found->second.text) : 0;
  layout.labelRight = layout.labelLeft + 2 * kTreeViewLabelPadding + width;
  return layout;
}

LRESULT TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    ForgetDeadTreeViews();
    TreeViews().views[hwnd] = std::make_unique<TreeViewState>();
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  if (msg == WM_NCDESTROY) {
    TreeViews().views.erase(hwnd);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  TreeViewState* state = StateOf(hwnd);
  if (state == nullptr) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      PaintTreeView(hwnd, *state);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
      Repaint(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      OnPress(hwnd, *state, lParam, NM_CLICK);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnPress(hwnd, *state, lParam, NM_DBLCLK);
      return 0;
    case WM_RBUTTONDOWN:
      // A right press takes the focus and tells the parent; the caret stays where it is.
      SetFocus(hwnd);
      if (StateOf(hwnd) == state) NotifyParent(hwnd, NM_RCLICK);
      return 0;
    case WM_KEYDOWN:
      OnKey(hwnd, *state, wParam);
      return 0;
    default: break;
  }
  if (msg >= TVM_DELETEITEM && msg <= TVM_SETITEMW) return TreeMessage(hwnd, *state, msg, wParam, lParam);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace plat::detail

namespace plat {

BOOL SetTreeViewLabelDrawer(HWND tree, std::shared_ptr<ILabelDrawer> drawer) {
  detail::TreeViewState* state = IsWindow(tree) ? detail::StateOf(tree) : nullptr;
  if (state == nullptr) return FALSE;
  state->labels = std::move(drawer);
  detail::Repaint(tree);
  return TRUE;
}

}  // namespace plat
