/*
 * Brings the drawing elements of a subtree to the current node rectangles by walking the node tree
 * downwards, and also inserts nodes below the always-on-top ones. Placement visits every
 * descendant down to the depth bound, while the clip update follows a branch only as long as the
 * rectangles keep changing.
 */
#include "framework/cores/SubtreePlacement.h"

#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IUINodeTree.h"

namespace Orvic {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void PlaceOne(IUINodeTree* tree, IControlManager* manager, int id, IControlCore* core) {
  RECT node{};
  // A control without a node rectangle keeps its elements where they are.
  if (tree->GetNodeRect(id, 0, &node) == 0) return;
  RECT window{};
  manager->MapRectToWindow(&window, id, &node);
  core->PlaceElements(&window);
}

// A child's clip rectangle depends only on its parent's, so the recomputation stops on a branch
// as soon as one level comes out unchanged.
void PlaceChildren(IUINodeTree* tree, IControlManager* manager, int parentId, bool clipFollows, int depth) {
  // The node tree refuses cycles; the bound keeps a faulty tree from recursing without end.
  if (depth > 4096) return;
  for (int child = tree->GetFirstChildNode(parentId); child != -1; child = tree->GetNextSiblingNode(child)) {
    IControlCore* core = manager->GetControlCore(child);
    bool changed = false;
    if (core != nullptr) {
      PlaceOne(tree, manager, child, core);
      if (clipFollows) {
        // Copied before UpdateClipRect, as the old value is needed for the comparison afterwards.
        RECT before{};
        core->GetClipRect(&before);
        const RECT* after = core->UpdateClipRect();
        changed = after != nullptr && !SameRect(before, *after);
      }
    }
    // Recurses even when nothing changed or the core is null, because the descendants still need
    // placing; only their clip update is dropped.
    PlaceChildren(tree, manager, child, changed, depth + 1);
  }
}

}  // namespace

void PlaceSubtreeElements(IUINodeTree* tree, IControlManager* manager, int controlId) {
  if (tree == nullptr || manager == nullptr || controlId == 0 || controlId == -1) return;
  if (IControlCore* core = manager->GetControlCore(controlId)) PlaceOne(tree, manager, controlId, core);
  // The direct children's clip rectangles are always recomputed; the control's own is not touched
  // here.
  PlaceChildren(tree, manager, controlId, true, 0);
}

void InsertNodeInNormalBand(IUINodeTree* tree, IControlManager* manager, int parentId, int id, const RECT& rect) {
  const int first = tree->GetFirstChildNode(parentId);
  if (first == -1) {
    tree->AddTopUINode(parentId, id, rect);
    return;
  }
  for (int child = first; child != -1; child = tree->GetNextSiblingNode(child)) {
    if (child == id) continue;
    // Without a manager no child counts as normal, so the node ends up at the bottom. The tree
    // itself must not be null.
    IControlCore* core = manager != nullptr ? manager->GetControlCore(child) : nullptr;
    if (core != nullptr && core->IsAlwaysOnTop() == 0 && core->IsCursorPeakLayer() == 0) {
      tree->InsertUINode(parentId, child, id, rect);
      return;
    }
  }
  tree->AddBottomUINode(parentId, id, rect);
}

}  // namespace Orvic
