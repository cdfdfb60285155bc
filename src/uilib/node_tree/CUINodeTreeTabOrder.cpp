// Tab order of the UI node tree: depth first, a node before its children, the children from
// the bottommost up, so that controls each created on top of the others come oldest first.
// The walk wraps from the last node to the root; nothing comes before the root.
#include "uilib/node_tree/CUINodeTree.h"

namespace Orvic {

int CUINodeTree::NextInTabOrder(int id, BOOL visibleOnly) const {
  // A hidden node's children are passed over when only shown nodes count.
  if (visibleOnly == 0 || IsShown(id)) {
    if (const int child = StoreLastChild(id); child != -1) return child;
  }
  for (int node = id; node != -1; node = StoreParent(node)) {
    if (const int above = StorePrevSibling(node); above != -1) return above;
  }
  return -1;
}

int CUINodeTree::GetNextNode(int id, BOOL visibleOnly) {
  if (!StoreContains(id)) return -1;
  // Each step moves forward through the order, so the walk ends at the latest at the wrap.
  for (int node = id;;) {
    const int next = NextInTabOrder(node, visibleOnly);
    if (next == -1) return GetRootNode();
    if (visibleOnly == 0 || IsShown(next)) return next;
    node = next;
  }
}

int CUINodeTree::PreviousInTabOrder(int id) const {
  const int below = StoreNextSibling(id);
  if (below == -1) return StoreParent(id);
  // The last node of the lower sibling's subtree: topmost children all the way down.
  int node = below;
  for (int child = StoreFirstChild(node); child != -1; child = StoreFirstChild(node)) node = child;
  return node;
}

int CUINodeTree::GetPreviousNode(int id, BOOL visibleOnly) {
  if (!StoreContains(id)) return -1;
  for (int node = id;;) {
    const int previous = PreviousInTabOrder(node);
    if (previous == -1 || visibleOnly == 0 || IsShown(previous)) return previous;
    node = previous;
  }
}

}  // namespace Orvic
