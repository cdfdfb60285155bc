/*
 * Nodes are kept in a map by id, and each link is stored twice: as the parent id in the child and
 * as an entry in the parent's child list. Insert and the move methods must keep both sides in
 * agreement, with Detach taking an id out of its old list first. Inherited visibility, disabling,
 * ancestry and coordinates are not stored but worked out by climbing the parent ids until Find
 * answers null. Most changing calls log their line before checking their arguments, so failed
 * attempts appear in the log as well.
 */
#include "RecordingNodeTree.h"

#include <algorithm>

namespace OrvicTest {

namespace {

std::string Line(const char* name, int a) { return std::string(name) + "(" + std::to_string(a) + ")"; }
std::string Line(const char* name, int a, int b) {
  return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
}

}  // namespace

// Pointers into a std::map stay valid while other nodes are inserted, so callers may hold them
// across changes to the child lists.
RecordingNodeTree::Node* RecordingNodeTree::Find(int id) {
  auto found = m_nodes.find(id);
  return found == m_nodes.end() ? nullptr : &found->second;
}

const RecordingNodeTree::Node* RecordingNodeTree::Find(int id) const {
  auto found = m_nodes.find(id);
  return found == m_nodes.end() ? nullptr : &found->second;
}

int RecordingNodeTree::SetRootNode(int id, RECT rect) {
  // -1 stands for "no node" in parents and answers, so it cannot be an id; 0 is refused too.
  if (Has(id) || id == 0 || id == -1) return 0;
  Node node;
  node.rect = rect;
  m_nodes[id] = node;
  // Only the first parentless node becomes the root; later ones are stored without replacing it.
  if (m_root == -1) m_root = id;
  // Logged only on success, unlike the adding and moving calls.
  Change(Line("SetRootNode", id));
  return 1;
}

// Shared end of the three adding calls; it changes nothing unless the parent exists and the id is
// new and usable.
int RecordingNodeTree::Insert(int parentId, int id, const RECT& rect, std::size_t position) {
  Node* parent = Find(parentId);
  if (parent == nullptr || Has(id) || id == 0 || id == -1) return 0;
  // Clamping keeps the iterator below within the list and lets a caller pass an oversized position
  // to mean the end.
  position = std::min(position, parent->children.size());
  // With children {4, 5}, position 1 and id 9 the list becomes {4, 9, 5}.
  parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(position), id);
  Node node;
  node.parent = parentId;
  node.rect = rect;
  m_nodes[id] = node;
  return 1;
}

int RecordingNodeTree::AddTopUINode(int parentId, int id, RECT rect) {
  Change(Line("AddTopUINode", parentId, id));
  return Insert(parentId, id, rect, 0);
}

int RecordingNodeTree::AddBottomUINode(int parentId, int id, RECT rect) {
  Change(Line("AddBottomUINode", parentId, id));
  // The cast gives the largest size_t, which Insert cuts down to the child count, so the node
  // lands last.
  return Insert(parentId, id, rect, static_cast<std::size_t>(-1));
}

// The log line names the parent and the new node but not the sibling.
int RecordingNodeTree::InsertUINode(int parentId, int siblingId, int id, RECT rect) {
  Change(Line("InsertUINode", parentId, id));
  const Node* parent = Find(parentId);
  if (parent == nullptr) return 0;
  auto at = std::find(parent->children.begin(), parent->children.end(), siblingId);
  if (at == parent->children.end()) return 0;
  // Taking the sibling's own index puts the new node directly above it: before 5 in {4, 5} is
  // index 1.
  return Insert(parentId, id, rect, static_cast<std::size_t>(at - parent->children.begin()));
}

// Removes the id from its parent's list only. The node keeps its parent id, so the caller must put
// it into a list again and set a new parent if that changes. A parentless node is left alone.
void RecordingNodeTree::Detach(int id) {
  Node* node = Find(id);
  if (node == nullptr) return;
  if (Node* parent = Find(node->parent)) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
  }
}

int RecordingNodeTree::MoveNodeToTopOf(int id, int parentId) {
  Change(Line("MoveNodeToTopOf", id, parentId));
  Node* node = Find(id);
  Node* parent = Find(parentId);
  // Moving a node under itself or one of its descendants would close a loop of parent ids, and the
  // climbing loops would never end.
  if (node == nullptr || parent == nullptr || id == parentId || IsAncestorOf(id, parentId)) return 0;
  // Detaching first keeps the id from being listed twice, also when the new parent is the old one.
  Detach(id);
  parent->children.insert(parent->children.begin(), id);
  node->parent = parentId;
  return 1;
}

int RecordingNodeTree::MoveToFront(int id) {
  Change(Line("MoveToFront", id));
  Node* node = Find(id);
  Node* parent = node != nullptr ? Find(node->parent) : nullptr;
  // A parentless node has no list to be reordered in, so it gets 0 just as an unknown id does.
  if (parent == nullptr) return 0;
  Detach(id);
  parent->children.insert(parent->children.begin(), id);
  return 1;
}

int RecordingNodeTree::MoveToBack(int id) {
  Change(Line("MoveToBack", id));
  Node* node = Find(id);
  Node* parent = node != nullptr ? Find(node->parent) : nullptr;
  if (parent == nullptr) return 0;
  Detach(id);
  parent->children.push_back(id);
  return 1;
}

int RecordingNodeTree::MoveNodeAbove(int id, int siblingId) {
  Change(Line("MoveNodeAbove", id, siblingId));
  Node* node = Find(id);
  Node* parent = node != nullptr ? Find(node->parent) : nullptr;
  if (parent == nullptr || id == siblingId) return 0;
  // Checked before Detach, so a failed call leaves the order as it was.
  if (std::find(parent->children.begin(), parent->children.end(), siblingId) == parent->children.end()) return 0;
  Detach(id);
  // Searched again because the erase in Detach invalidates earlier iterators. Moving 1 above 3 in
  // {1, 2, 3} goes through {2, 3} to {2, 1, 3}.
  auto at = std::find(parent->children.begin(), parent->children.end(), siblingId);
  parent->children.insert(at, id);
  return 1;
}

int RecordingNodeTree::GetRootNode() { return m_root; }

// -1 means either an unknown id or a node without a parent.
int RecordingNodeTree::GetParentNode(int id) {
  const Node* node = Find(id);
  return node != nullptr ? node->parent : -1;
}

int RecordingNodeTree::GetFirstChildNode(int id) {
  const Node* node = Find(id);
  return node != nullptr && !node->children.empty() ? node->children.front() : -1;
}

int RecordingNodeTree::GetLastChildNode(int id) {
  const Node* node = Find(id);
  return node != nullptr && !node->children.empty() ? node->children.back() : -1;
}

// A step of -1 goes towards the topmost child, 1 towards the bottom one.
int RecordingNodeTree::Sibling(int id, int step) const {
  const Node* node = Find(id);
  const Node* parent = node != nullptr ? Find(node->parent) : nullptr;
  if (parent == nullptr) return -1;
  auto at = std::find(parent->children.begin(), parent->children.end(), id);
  // The index is signed so that stepping before the first child gives -1 and is caught; in a list
  // of three, stepping past the last gives 3 and is caught as well.
  const std::ptrdiff_t index = (at - parent->children.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(parent->children.size())) return -1;
  return parent->children[static_cast<std::size_t>(index)];
}

int RecordingNodeTree::GetPrevSiblingNode(int id) { return Sibling(id, -1); }

int RecordingNodeTree::GetNextSiblingNode(int id) { return Sibling(id, 1); }

// Climbs from otherId and compares parents only, so a node does not count as its own ancestor.
int RecordingNodeTree::IsAncestorOf(int id, int otherId) {
  const Node* node = Find(otherId);
  while (node != nullptr && node->parent != -1) {
    if (node->parent == id) return 1;
    node = Find(node->parent);
  }
  return 0;
}

int RecordingNodeTree::IsNodeVisible(int id) {
  const Node* node = Find(id);
  // An unknown id needs its own test, because the loop below would not run and the answer would be
  // 1.
  if (node == nullptr) return 0;
  for (; node != nullptr; node = Find(node->parent)) {
    // One hidden node on the way up hides everything under it, whatever the own flags below say.
    if (!node->visible) return 0;
  }
  return 1;
}

int RecordingNodeTree::GetNodeOwnVisible(int id) {
  const Node* node = Find(id);
  return node != nullptr && node->visible ? 1 : 0;
}

int RecordingNodeTree::SetNodeVisible(int id, BOOL visible) {
  // The flag is logged as 0 or 1, so any nonzero value gives the same line.
  Change(Line("SetNodeVisible", id, visible != 0 ? 1 : 0));
  Node* node = Find(id);
  if (node == nullptr) return 0;
  node->visible = visible != 0;
  return 1;
}

// A node counts as disabled when it or any ancestor is; an unknown id gives 0.
int RecordingNodeTree::IsNodeDisabled(int id) {
  for (const Node* node = Find(id); node != nullptr; node = Find(node->parent)) {
    if (node->disabled) return 1;
  }
  return 0;
}

int RecordingNodeTree::GetNodeOwnDisabled(int id) {
  const Node* node = Find(id);
  return node != nullptr && node->disabled ? 1 : 0;
}

int RecordingNodeTree::SetNodeDisabled(int id, BOOL disabled) {
  Change(Line("SetNodeDisabled", id, disabled != 0 ? 1 : 0));
  Node* node = Find(id);
  if (node == nullptr) return 0;
  node->disabled = disabled != 0;
  return 1;
}

int RecordingNodeTree::GetNodeHitTransparent(int id) {
  const Node* node = Find(id);
  return node != nullptr && node->hitTransparent ? 1 : 0;
}

// The two hit-test setters write no line to the log.
int RecordingNodeTree::SetNodeHitTransparent(int id, BOOL transparent) {
  Node* node = Find(id);
  if (node == nullptr) return 0;
  node->hitTransparent = transparent != 0;
  return 1;
}

int RecordingNodeTree::GetNodeHitRegionTest(int id) {
  const Node* node = Find(id);
  return node != nullptr && node->regionTest ? 1 : 0;
}

int RecordingNodeTree::SetNodeHitRegionTest(int id, BOOL regionTest) {
  Node* node = Find(id);
  if (node == nullptr) return 0;
  node->regionTest = regionTest != 0;
  return 1;
}

int RecordingNodeTree::SetNodeRect(int id, const RECT* rect, BOOL) {
  Change(Line("SetNodeRect", id));
  Node* node = Find(id);
  if (node == nullptr || rect == nullptr) return 0;
  // The rectangle is stored as given, without shifting it.
  node->rect = *rect;
  return 1;
}

int RecordingNodeTree::GetNodeRect(int id, BOOL inRoot, RECT* out) {
  const Node* node = Find(id);
  if (node == nullptr || out == nullptr) return 0;
  *out = node->rect;
  if (inRoot != 0) {
    // The parent's origin is used because the stored rectangle already holds the node's own
    // offset. With the parent at left 10, a node from 5 to 25 becomes 15 to 35.
    const POINT origin = Origin(node->parent);
    out->left += origin.x;
    out->right += origin.x;
    out->top += origin.y;
    out->bottom += origin.y;
  }
  return 1;
}

// Adds up the left-top corners from the node to its topmost ancestor, that one's own corner
// included.
POINT RecordingNodeTree::Origin(int id) const {
  POINT origin{};
  for (const Node* node = Find(id); node != nullptr; node = Find(node->parent)) {
    origin.x += node->rect.left;
    origin.y += node->rect.top;
  }
  return origin;
}

BOOL RecordingNodeTree::ScreenRect(int id, RECT* out) const {
  const Node* node = Find(id);
  if (node == nullptr || out == nullptr) return 0;
  const POINT origin = Origin(id);
  out->left = origin.x + m_screenOrigin.x;
  out->top = origin.y + m_screenOrigin.y;
  // Right and bottom are built on the left and top just set, so the size stays the node's own.
  out->right = out->left + (node->rect.right - node->rect.left);
  out->bottom = out->top + (node->rect.bottom - node->rect.top);
  return 1;
}

// Goes through the common frame: from origin (30,20) to origin (10,5), the point (1,1) becomes
// (21,16). An id without a node counts as (0,0), so -1 can stand for that frame itself.
int RecordingNodeTree::MapPoint(int fromId, int toId, POINT* point) {
  if (point == nullptr) return 0;
  const POINT from = Origin(fromId);
  const POINT to = Origin(toId);
  point->x += from.x - to.x;
  point->y += from.y - to.y;
  return 1;
}

int RecordingNodeTree::MapRect(int fromId, int toId, RECT* rect) {
  if (rect == nullptr) return 0;
  const POINT from = Origin(fromId);
  const POINT to = Origin(toId);
  // Opposite edges move by the same amount, which keeps the size.
  rect->left += from.x - to.x;
  rect->right += from.x - to.x;
  rect->top += from.y - to.y;
  rect->bottom += from.y - to.y;
  return 1;
}

// Returns a copy, so a list taken earlier does not follow later moves.
std::vector<int> RecordingNodeTree::Children(int id) const {
  const Node* node = Find(id);
  return node != nullptr ? node->children : std::vector<int>{};
}

}  // namespace OrvicTest
