// Rectangles, frames, clipping and hit testing of the UI node tree. Coordinates are added with
// 32-bit wrap-around, so far-off rectangles give far-off answers rather than undefined ones.
#include "uilib/node_tree/CUINodeTree.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <new>
#include <span>
#include <vector>

namespace Orvic {

namespace {

int Add(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
int Sub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }

void Offset(RECT& rect, int dx, int dy) {
  rect.left = Add(rect.left, dx);
  rect.top = Add(rect.top, dy);
  rect.right = Add(rect.right, dx);
  rect.bottom = Add(rect.bottom, dy);
}

// The common part of two rectangles; all zero when they do not overlap.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT out{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (out.left >= out.right || out.top >= out.bottom) return RECT{};
  return out;
}

// Left and top inclusive, right and bottom exclusive.
bool Holds(const RECT& rect, int x, int y) { return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom; }

}  // namespace

POINT CUINodeTree::Origin(int id) const {
  POINT origin{};
  if (Info(id) == nullptr) return origin;
  for (int node = id; node != -1; node = StoreParent(node)) {
    if (const UINodeInfo* info = Info(node)) {
      origin.x = Add(origin.x, info->rect.left);
      origin.y = Add(origin.y, info->rect.top);
    }
  }
  return origin;
}

int CUINodeTree::SetNodeRectEx(int id, int x, int y, int width, int height, BOOL fromRoot) {
  UINodeInfo* info = Info(id);
  if (info == nullptr) return 0;
  if (fromRoot != 0) {
    POINT corner{x, y};
    MapPoint(-1, StoreParent(id), &corner);
    x = corner.x;
    y = corner.y;
  }
  const RECT old = info->rect;
  info->rect = RECT{x, y, Add(x, width), Add(y, height)};
  NoteMoved(id, old);
  return 1;
}

int CUINodeTree::SetNodeRect(int id, const RECT* rect, BOOL fromRoot) {
  if (rect == nullptr) return 0;
  return SetNodeRectEx(id, rect->left, rect->top, Sub(rect->right, rect->left), Sub(rect->bottom, rect->top), fromRoot);
}

int CUINodeTree::OffsetNode(int id, int dx, int dy) {
  UINodeInfo* info = Info(id);
  if (info == nullptr) return 0;
  DropHitGrids();
  // Every stored rectangle of the subtree moves, each in its own parent's frame.
  Offset(info->rect, dx, dy);
  std::vector<int> below;
  CollectDescendants(id, below);
  for (int node : below) {
    if (UINodeInfo* child = Info(node)) Offset(child->rect, dx, dy);
  }
  return 1;
}

int CUINodeTree::GetNodeRect(int id, BOOL inRoot, RECT* out) {
  const UINodeInfo* info = Info(id);
  if (info == nullptr || out == nullptr) return 0;
  RECT rect = info->rect;
  if (inRoot != 0) {
    const POINT origin = Origin(StoreParent(id));
    Offset(rect, origin.x, origin.y);
  }
  *out = rect;
  return 1;
}

int CUINodeTree::GetNodeClipRect(int id, BOOL ownFrame, RECT* out) {
  if (Info(id) == nullptr || out == nullptr) return 0;
  // Each ancestor clips in its own frame; folded from the root down instead of recursing up.
  std::vector<int> chain;
  for (int node = id; node != -1; node = StoreParent(node)) chain.push_back(node);
  RECT clip{};
  bool clipped = false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const UINodeInfo* info = Info(*it);
    if (info == nullptr) continue;
    clip = clipped ? Intersect(info->rect, clip) : info->rect;
    clipped = true;
    if (*it != id || ownFrame != 0) Offset(clip, Sub(0, info->rect.left), Sub(0, info->rect.top));
  }
  *out = clip;
  return 1;
}

int CUINodeTree::Reserved43(int, int, int, int, int) { return 0; }

POINT CUINodeTree::OffsetBetween(int fromId, int toId) const {
  // Mostly a node is mapped to itself, to an ancestor (its window's control) or to a child
  // (its clip rectangle): the walk up from fromId stops at toId, as what lies above cancels
  // out, and a child's offset is its own rectangle's corner.
  POINT offset{};
  if (Info(fromId) != nullptr) {
    const UINodeInfo* to = Info(toId);
    const bool toKnown = to != nullptr;
    if (toKnown && toId != fromId && StoreParent(toId) == fromId) return POINT{Sub(0, to->rect.left), Sub(0, to->rect.top)};
    for (int node = fromId; node != -1; node = StoreParent(node)) {
      if (node == toId && toKnown) return offset;
      if (const UINodeInfo* info = Info(node)) {
        offset.x = Add(offset.x, info->rect.left);
        offset.y = Add(offset.y, info->rect.top);
      }
    }
  }
  const POINT to = Origin(toId);
  return POINT{Sub(offset.x, to.x), Sub(offset.y, to.y)};
}

int CUINodeTree::MapRect(int fromId, int toId, RECT* rect) {
  if (rect == nullptr || m_pStore == nullptr) return 0;
  const POINT offset = OffsetBetween(fromId, toId);
  Offset(*rect, offset.x, offset.y);
  return 1;
}

int CUINodeTree::MapPoint(int fromId, int toId, POINT* point) {
  if (point == nullptr || m_pStore == nullptr) return 0;
  const POINT offset = OffsetBetween(fromId, toId);
  point->x = Add(point->x, offset.x);
  point->y = Add(point->y, offset.y);
  return 1;
}

// ---------------------------------------------------------------------------------------
// Hit testing
// ---------------------------------------------------------------------------------------

bool CUINodeTree::CanEnter(int id, int x, int y) const {
  const UINodeInfo* info = Info(id);
  return info != nullptr && Enterable(*info, x, y);
}

bool CUINodeTree::Enterable(const UINodeInfo& info, int x, int y) {
  constexpr std::uint8_t kShown = kNodeInheritedVisible | kNodeOwnVisible;
  if ((info.flags & kShown) != kShown) return false;
  const RECT& rect = info.rect;
  // The rectangle moved to (0, 0); widths are taken wide so that no subtraction overflows.
  const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
  const std::int64_t height = static_cast<std::int64_t>(rect.bottom) - rect.top;
  return x >= 0 && y >= 0 && x < width && y < height;
}

bool CUINodeTree::TakesPoint(int id, int x, int y, BOOL honourTransparent) {
  // A transparent node lets the search go on with its lower siblings.
  if (honourTransparent != 0 && TestFlag(id, kNodeHitTransparent) != 0) return false;
  if (TestFlag(id, kNodeHitRegionTest) != 0 && ListenersReject(id, x, y)) return false;
  return true;
}

int CUINodeTree::HitTestNode(int id, int x, int y, BOOL honourTransparent) {
  ComponentCallGuard guard(this);
  if (!guard.Entered() || !CanEnter(id, x, y)) return -1;
  struct Depth {
    explicit Depth(CUINodeTree& tree) : owner(tree) { ++owner.m_hitTestDepth; }
    ~Depth() {
      if (--owner.m_hitTestDepth != 0 || !owner.m_hitGridsRetired) return;
      owner.m_hitGridsRetired = false;
      owner.m_hitGrids.clear();
    }
    CUINodeTree& owner;
  } depth(*this);
  // Depth first, children from the topmost down; the first node that takes the point is the
  // answer. Each frame remembers the child to try next and the point in its node's frame; a
  // node with a grid offers only the children of the point's cell, in the same order.
  struct Frame {
    int node;
    int x;
    int y;
    int nextChild;
    std::span<const NodeHitGrid::Child> cell;
    std::uint32_t generation;
  };
  auto enter = [this](int node, const UINodeInfo& info, int nodeX, int nodeY) {
    if (const NodeHitGrid* grid = HitGridOf(node, info))
      return Frame{node, nodeX, nodeY, -1, grid->At(nodeX, nodeY), m_hitGridGeneration};
    return Frame{node, nodeX, nodeY, StoreFirstChild(node), {}, m_hitGridGeneration};
  };
  // A walk goes a few levels deep: its frames stay on the stack unless it goes far deeper.
  constexpr std::size_t kUsualDepth = 16;
  alignas(Frame) std::array<std::byte, kUsualDepth * sizeof(Frame)> frameRoom;
  std::pmr::monotonic_buffer_resource frameArena(frameRoom.data(), frameRoom.size());
  std::pmr::vector<Frame> frames(&frameArena);
  frames.reserve(kUsualDepth);
  frames.push_back(enter(id, *Info(id), x, y));
  while (!frames.empty()) {
    Frame& top = frames.back();
    int child = -1;
    const UINodeInfo* info = nullptr;
    if (!top.cell.empty()) {
      child = top.cell.back().id;
      info = top.generation == m_hitGridGeneration ? top.cell.back().info : Info(child);
      top.cell = top.cell.first(top.cell.size() - 1);
    } else if (top.nextChild != -1) {
      child = top.nextChild;
      top.nextChild = StoreNextSibling(child);
      ++m_childrenWalked;
      info = Info(child);
    }
    if (child != -1) {
      if (info == nullptr) continue;
      const int childX = Sub(top.x, info->rect.left);
      const int childY = Sub(top.y, info->rect.top);
      if (Enterable(*info, childX, childY)) frames.push_back(enter(child, *info, childX, childY));
      continue;
    }
    const Frame done = top;
    frames.pop_back();
    if (TakesPoint(done.node, done.x, done.y, honourTransparent)) return done.node;
    // A listener may have released the tree during its call.
    if (IsInitialised() == 0) return -1;
  }
  return -1;
}

const NodeHitGrid* CUINodeTree::HitGridOf(int id, const UINodeInfo& info) {
  if (m_hitGridsRetired) return nullptr;
  const auto known = m_hitGrids.find(id);
  if (known != m_hitGrids.end()) return known->second.Usable() ? &known->second : nullptr;
  if (m_childrenWalked < kWalksBeforeGrids * m_nodeInfo.size()) return nullptr;
  try {
    std::vector<NodeHitGrid::Child> children;
    for (int child = StoreFirstChild(id); child != -1; child = StoreNextSibling(child)) {
      UINodeInfo* childInfo = Info(child);
      if (childInfo != nullptr) childInfo->hitOrder = static_cast<std::int32_t>(children.size());
      children.push_back(NodeHitGrid::Child{child, childInfo});
    }
    NodeHitGrid& grid = m_hitGrids[id];
    grid.Build(children, static_cast<std::int64_t>(info.rect.right) - info.rect.left,
               static_cast<std::int64_t>(info.rect.bottom) - info.rect.top);
    return grid.Usable() ? &grid : nullptr;
  } catch (const std::bad_alloc&) {
    // Without memory for the grid the walk serves.
    m_hitGrids.erase(id);
    return nullptr;
  }
}

void CUINodeTree::DropHitGrids() {
  m_childrenWalked = 0;
  if (m_hitGrids.empty()) return;
  ++m_hitGridGeneration;
  if (m_hitTestDepth > 0) {
    m_hitGridsRetired = true;
    return;
  }
  m_hitGrids.clear();
}

void CUINodeTree::NoteAdded(int parentId, int id, int siblingId, Placed placed) {
  if (m_hitGrids.empty()) return;
  if (!GridsTakeChanges()) {
    DropHitGrids();
    return;
  }
  const auto known = m_hitGrids.find(parentId);
  UINodeInfo* info = Info(id);
  if (known == m_hitGrids.end() || info == nullptr) return;
  // A page's controls go in at the top or the bottom of their siblings; anywhere else the
  // grid would have to renumber them.
  NodeHitGrid& grid = known->second;
  const bool above = placed == Placed::kTop || (placed == Placed::kBeforeSibling && siblingId == grid.TopId());
  if (!above && placed != Placed::kBottom) {
    DropHitGrids();
    return;
  }
  info->hitOrder = above ? grid.OrderAbove() : grid.OrderBelow();
  try {
    if (!grid.Add(NodeHitGrid::Child{id, info}, above)) {
      DropHitGrids();
      return;
    }
  } catch (const std::bad_alloc&) {
    DropHitGrids();
    return;
  }
  // Laid out anew, for as many children again, by the next hit test that enters the node.
  if (grid.Outgrown()) m_hitGrids.erase(known);
}

void CUINodeTree::NoteMoved(int id, const RECT& old) {
  if (m_hitGrids.empty()) return;
  const UINodeInfo* info = Info(id);
  if (!GridsTakeChanges() || info == nullptr) {
    DropHitGrids();
    return;
  }
  // The node's own grid is cut to its extent; a move alone leaves its children where they lie.
  const bool resized = static_cast<std::int64_t>(old.right) - old.left !=
                           static_cast<std::int64_t>(info->rect.right) - info->rect.left ||
                       static_cast<std::int64_t>(old.bottom) - old.top !=
                           static_cast<std::int64_t>(info->rect.bottom) - info->rect.top;
  if (resized && m_hitGrids.find(id) != m_hitGrids.end()) {
    DropHitGrids();
    return;
  }
  const auto parent = m_hitGrids.find(StoreParent(id));
  if (parent == m_hitGrids.end()) return;
  try {
    if (parent->second.Move(NodeHitGrid::Child{id, info}, old)) return;
  } catch (const std::bad_alloc&) {
  }
  DropHitGrids();
}

int CUINodeTree::NodeFromPoint(int x, int y, BOOL honourTransparent) {
  const int root = GetRootNode();
  const UINodeInfo* info = Info(root);
  if (root == -1 || info == nullptr) return -1;
  return HitTestNode(root, Sub(x, info->rect.left), Sub(y, info->rect.top), honourTransparent);
}

int CUINodeTree::RootRectHolds(int id, int x, int y) {
  RECT rect{};
  if (GetNodeRect(id, 1, &rect) == 0) return -1;
  return Holds(rect, x, y) ? 1 : 0;
}

int CUINodeTree::NextNodeFromPoint(int id, int x, int y) {
  if (id == -1 || !StoreContains(id)) return NodeFromPoint(x, y, 0);
  // The walk comes back to id after every node; the bound only stops a walk that cannot.
  std::size_t steps = m_nodeInfo.size() + 1;
  for (int node = GetNextNode(id, 0); node != id && node != -1 && steps-- > 0; node = GetNextNode(node, 0)) {
    const int holds = RootRectHolds(node, x, y);
    if (holds != 0) return holds > 0 ? node : -1;
  }
  return RootRectHolds(id, x, y) > 0 ? id : -1;
}

}  // namespace Orvic
