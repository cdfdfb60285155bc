// ControlCoreBase: sizing by the children, the auto-size listener, z-order, the searches for
// the layers of a subtree in the scene, and placement against a reference.
#include <algorithm>

#include "framework/cores/CAutoSizeListener.h"
#include "framework/cores/ControlCoreBase.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/RelativePlacement.h"
#include "framework/cores/SubtreeLayerSearch.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"

namespace Orvic {

namespace {

// Derives a control's rectangle from its children or from a reference, and keeps its layers in the
// scene in step with its place in the node tree. A resize unites the children's rectangles, shifts
// the children to the inner margins and hands the resulting rectangle to the owner, with the
// auto-size hook taken off while the children move. A z-order change goes to the node tree first;
// the layer searches then run on the tree in its new order. Nearly everything here depends on the
// control id and the node tree, so most methods do nothing before creation or after the id is
// forgotten.
struct Margins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Without a percent layout the margins stay zero, so the resize needs no separate case for it.
Margins InnerMarginsOf(IPercentLayoutManager* layout, int id) {
  Margins margins;
  if (layout != nullptr) layout->GetInnerMargins(id, &margins.left, &margins.top, &margins.right, &margins.bottom);
  return margins;
}

Margins OuterMarginsOf(IPercentLayoutManager* layout, int id) {
  Margins margins;
  if (layout != nullptr) layout->GetOuterMargins(id, &margins.left, &margins.top, &margins.right, &margins.bottom);
  return margins;
}

// Where a rectangle of the new size goes inside the old one: its offset from the old left-top
// corner for a post type (1..8: middle or far edge horizontally, then vertically).
POINT PostOffset(int postType, int widthDifference, int heightDifference) {
  // Example: old size 200x100 and new size 120x60 give differences of 80 and 40; type 4 answers
  // {40, 20} and type 8 {80, 40}. When the control grows the differences are negative, so the same
  // types move its corner left and up. Any other type, 0 included, keeps the left-top corner.
  switch (postType) {
    case 1: return {widthDifference / 2, 0};
    case 2: return {widthDifference, 0};
    case 3: return {0, heightDifference / 2};
    case 4: return {widthDifference / 2, heightDifference / 2};
    case 5: return {widthDifference, heightDifference / 2};
    case 6: return {0, heightDifference};
    case 7: return {widthDifference / 2, heightDifference};
    case 8: return {widthDifference, heightDifference};
    default: return {0, 0};
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Sizing by the children
// ---------------------------------------------------------------------------------------
void ControlCoreBase::ResizeByChildren(int postType, BOOL includeHidden) {
  if (m_nControlId == 0 || NodeTree() == nullptr) return;
  // The children's moves below must not call back into this resize.
  if (m_pAutoSizeListener != nullptr && UILib() != nullptr) UILib()->RemoveHook(m_nControlId, m_pAutoSizeListener);

  // The first counted child replaces the bounds instead of being united with them; otherwise the
  // point 0,0 would always be part of the result. If no child counts, the bounds stay empty and
  // the control shrinks to the sum of its inner margins.
  RECT bounds{};
  bool any = false;
  for (int child = NodeTree()->GetFirstChildNode(m_nControlId); child != -1 && child != 0;
       child = NodeTree()->GetNextSiblingNode(child)) {
    IControl* control = ControlManager() != nullptr ? ControlManager()->GetControl(child) : nullptr;
    if (control == nullptr || (includeHidden == 0 && control->IsVisible() == 0)) continue;
    RECT rect{};
    NodeTree()->GetNodeRect(child, 0, &rect);
    // Outer margins count as part of the child: one that spans 10 to 50 with a left margin of 4 is
    // measured from 6.
    const Margins outer = OuterMarginsOf(PercentLayout(), child);
    rect.left -= outer.left;
    rect.top -= outer.top;
    rect.right += outer.right;
    rect.bottom += outer.bottom;
    if (!any) {
      bounds = rect;
      any = true;
      continue;
    }
    bounds.left = std::min(bounds.left, rect.left);
    bounds.top = std::min(bounds.top, rect.top);
    bounds.right = std::max(bounds.right, rect.right);
    bounds.bottom = std::max(bounds.bottom, rect.bottom);
  }

  const Margins inner = InnerMarginsOf(PercentLayout(), m_nControlId);
  // Example: with a left inner margin of 8 and bounds that start at 20, dx is -12 and each child
  // moves 12 to the left. Children skipped as hidden above are shifted too, so they keep their
  // place relative to the visible ones.
  const int dx = inner.left - bounds.left;
  const int dy = inner.top - bounds.top;
  if ((dx != 0 || dy != 0) && ControlManager() != nullptr) {
    for (int child = NodeTree()->GetFirstChildNode(m_nControlId); child != -1 && child != 0;
         child = NodeTree()->GetNextSiblingNode(child)) {
      IControl* control = ControlManager()->GetControl(child);
      if (control == nullptr) continue;
      RECT rect{};
      NodeTree()->GetNodeRect(child, 0, &rect);
      rect.left += dx;
      rect.right += dx;
      rect.top += dy;
      rect.bottom += dy;
      // A child's new place may reach handlers that end this control with its page: the
      // children's ids are then the next page's.
      control->SetRect(&rect);
      if (Ended()) return;
    }
  }

  // Hooked again only after the last child has moved, but before the owner gets its new rectangle.
  if (m_pAutoSizeListener != nullptr && UILib() != nullptr) HookControl(m_nControlId, m_pAutoSizeListener);

  // The bounds still hold the coordinates from before the shift, which is harmless because a shift
  // keeps the extent. Bounds from 20 to 120 with inner margins of 8 and 8 give a width of 116.
  const int width = bounds.right - bounds.left + inner.left + inner.right;
  const int height = bounds.bottom - bounds.top + inner.top + inner.bottom;
  RECT old{};
  NodeTree()->GetNodeRect(m_nControlId, 0, &old);
  const POINT offset = PostOffset(postType, (old.right - old.left) - width, (old.bottom - old.top) - height);
  RECT placed{};
  placed.left = old.left + offset.x;
  placed.top = old.top + offset.y;
  placed.right = placed.left + width;
  placed.bottom = placed.top + height;
  if (m_pOwner != nullptr) m_pOwner->SetRect(&placed);
}

// Needs a control id, so a call before creation changes nothing. A nonzero hookLibrary also hooks
// the listener under the library's id and leaves it unmarked; with zero it is marked ready at
// once.
void ControlCoreBase::SetAutoSizeByChildren(BOOL enable, BOOL hookLibrary) {
  if (m_nControlId == 0) return;
  if (enable == 0) {
    DropAutoSizeListener();
    return;
  }
  // Made once: hooking it again would make every child move resize twice.
  if (m_pAutoSizeListener != nullptr) return;
  m_pAutoSizeListener = new CAutoSizeListener(&m_childChangeListener, m_pOwner);
  if (m_pAutoSizeListener == nullptr) return;
  if (hookLibrary != 0) {
    if (UILib() != nullptr) HookControl(Orvic::kLibraryHookId, m_pAutoSizeListener);
  } else {
    m_pAutoSizeListener->MarkReady();
  }
  if (UILib() != nullptr) HookControl(m_nControlId, m_pAutoSizeListener);
}

// The hooks go before the delete, because the library was given the listener's bare pointer. The
// member is cleared at the end, so a second call returns at once.
void ControlCoreBase::DropAutoSizeListener() {
  if (m_pAutoSizeListener == nullptr) return;
  if (UILib() != nullptr) {
    // The hook on the control's own id went with its registration once the control was taken
    // out (its id forgotten); the library's hook is the listener's alone.
    if (m_nControlId != 0) UILib()->RemoveHook(m_nControlId, m_pAutoSizeListener);
    UILib()->RemoveHook(Orvic::kLibraryHookId, m_pAutoSizeListener);
  }
  m_pAutoSizeListener->DetachTarget();
  delete m_pAutoSizeListener;
  m_pAutoSizeListener = nullptr;
}

// The control's own id is ignored because a resize ends by setting the control's own rectangle
// with the hook back in place; reacting to that would start another resize. Hidden children count
// here, unlike in a call with includeHidden 0.
void ControlCoreBase::OnChildChanged(int controlId) {
  if (m_stateBits[kStateAutoSizeByChildren] == 0 || controlId == 0 || controlId == m_nControlId) return;
  ResizeByChildren(m_nAutoSizePostType, 1);
}

// ---------------------------------------------------------------------------------------
// Z-order and layers
// ---------------------------------------------------------------------------------------
void ControlCoreBase::SetZOrder(int siblingId) {
  // A siblingId of 0 means the front; any other value places the node above that sibling.
  if (m_nControlId == 0 || NodeTree() == nullptr) return;
  if (siblingId != 0)
    NodeTree()->MoveNodeAbove(m_nControlId, siblingId);
  else
    NodeTree()->MoveToFront(m_nControlId);
  // Without a scene there are no layers to reorder, so the change ends with the node tree and the
  // owner is not invalidated.
  if (m_pScene == nullptr) return;

  // All three searches must follow the node move above: they read the tree, and the layer below is
  // the one below the new place.
  IVisualElement* lowest = FindLowestSubtreeLayer();
  IVisualElement* below = FindHighestLayerBelow();
  const int count = CountSubtreeLayers();
  if (lowest != nullptr && below != nullptr && count > 0) {
    const int lowestGroup = m_pScene->GetLayerGroup(lowest);
    const int belowGroup = m_pScene->GetLayerGroup(below);
    // Layers of one group stay together where the group puts them.
    if (lowestGroup == 0 || lowestGroup != belowGroup) {
      // A grouped layer is not moved out of its group: the move starts from the group's first
      // element, and the reference becomes an element of the lower layer's group. Where a group
      // lookup finds nothing, the layer itself is used.
      IVisualElement* first = lowest;
      if (lowestGroup != 0) {
        if (IVisualElement* groupFirst = m_pScene->GetGroupFirstElement(lowestGroup)) first = groupFirst;
      }
      IVisualElement* reference = below;
      if (belowGroup != 0) {
        if (IVisualElement* groupLast = m_pScene->FindGroupElement(belowGroup, 1)) reference = groupLast;
      }
      m_pScene->MoveLayer(first, count, reference);
    }
  }
  if (m_pOwner != nullptr) m_pOwner->Invalidate(0);
}

// Each search is built anew and keeps nothing between calls, so a result has to be asked for again
// after nodes or layers have moved.
IVisualElement* ControlCoreBase::FindLowestSubtreeLayer() {
  if (m_nControlId == 0 || NodeTree() == nullptr) return nullptr;
  return Orvic::SubtreeLayerSearch(NodeTree(), ControlManager()).Lowest(m_nControlId, this);
}

IVisualElement* ControlCoreBase::FindHighestSubtreeLayer() {
  if (m_nControlId == 0 || NodeTree() == nullptr) return nullptr;
  return Orvic::SubtreeLayerSearch(NodeTree(), ControlManager()).Highest(m_nControlId, this);
}

// A control with a window object of its own gets null here, which makes SetZOrder leave the
// scene's layers where they are.
IVisualElement* ControlCoreBase::FindHighestLayerBelow() {
  if (m_nControlId == 0 || NodeTree() == nullptr || m_pWindowObject != nullptr) return nullptr;
  return Orvic::SubtreeLayerSearch(NodeTree(), ControlManager()).HighestBelow(m_nControlId);
}

// SetZOrder passes this count to MoveLayer as the number of layers to move; 0 keeps it from moving
// any.
int ControlCoreBase::CountSubtreeLayers() {
  if (m_nControlId == 0 || NodeTree() == nullptr) return 0;
  return Orvic::SubtreeLayerSearch(NodeTree(), ControlManager()).Count(m_nControlId, this);
}

// ---------------------------------------------------------------------------------------
// Placement against a reference
// ---------------------------------------------------------------------------------------
void ControlCoreBase::Move3(const RECT* reference, UINT flags, int dx, int dy) {
  // The reference must be in the same coordinates as the control's node rectangle; Move2 converts
  // a screen rectangle before calling this.
  if (flags == 0 || reference == nullptr || m_nControlId == 0 || NodeTree() == nullptr) return;
  RECT rc{};
  NodeTree()->GetNodeRect(m_nControlId, 0, &rc);
  Orvic::PlaceAgainst(rc, *reference, flags, dx, dy);
  if (m_pOwner != nullptr) m_pOwner->SetRect(&rc);
}

void ControlCoreBase::Move2(IControl* reference, UINT flags, int dx, int dy) {
  if (flags == 0 || reference == nullptr || m_nControlId == 0) return;
  RECT refScreen{};
  reference->GetRect(&refScreen, 1);
  RECT own{};
  RECT ownScreen{};
  GetRect(&own, 0);
  GetRect(&ownScreen, 1);
  // The gap between the control's local and screen position turns screen coordinates into local
  // ones. A control at 10 locally and 110 on screen gives -100, so a reference at 300 on screen
  // becomes 200.
  plat::OffsetRect(&refScreen, own.left - ownScreen.left, own.top - ownScreen.top);
  Move3(&refScreen, flags, dx, dy);
}

// ---------------------------------------------------------------------------------------
// Visibility in the node tree and the layouts
// ---------------------------------------------------------------------------------------
ControlCoreBase::VisibilityChange ControlCoreBase::SetOwnVisibility(BOOL show) {
  // The caller must have checked the node tree and the id, as ControlCoreVariant::Show does. The
  // own flag and the effective visibility are kept apart because one can change without the other,
  // for instance under a hidden parent. All values are reduced to 0 or 1 so that they can be
  // compared directly.
  IUINodeTree* tree = NodeTree();
  VisibilityChange change;
  change.ownBefore = tree->GetNodeOwnVisible(m_nControlId) != 0 ? 1 : 0;
  change.effectiveBefore = tree->IsNodeVisible(m_nControlId) != 0 ? 1 : 0;
  tree->SetNodeVisible(m_nControlId, show);
  change.effectiveAfter = tree->IsNodeVisible(m_nControlId) != 0 ? 1 : 0;
  return change;
}

// Expects a valid control id. ControlCoreVariant::Show calls it when the own flag changed, even if
// the effective visibility did not.
void ControlCoreBase::NotifyLayoutsOfVisibility() {
  if (AnchorLayout() != nullptr) AnchorLayout()->ApplyControlAnchors(m_nControlId);
  if (PercentLayout() != nullptr) PercentLayout()->OnChildChanged(m_nControlId);
}

}  // namespace Orvic
