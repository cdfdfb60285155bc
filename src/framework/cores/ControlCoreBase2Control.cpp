// ControlCoreBase2: the control-level operations the second-generation controls forward to:
// rectangles and moves, show and enabling without events, input state, z-order, neighbours,
// names, and the elements the controls place through their core.
#include <cstdint>

#include "framework/cores/ControlCoreBase2.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/RelativePlacement.h"
#include "framework/cores/SubtreeLayerSearch.h"
#include "framework/cores/SubtreePlacement.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IControlManager.h"
#include "orvic/IMessageSink.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IVisualElement.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace Orvic {

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Going through 16 bits keeps a negative coordinate from spilling into the other half: x = -1 and
// y = 2 pack to 0x0002FFFF, where a plain widening of x would overwrite y with ones.
DWORD PackClientPoint(const POINT& point) {
  return (static_cast<DWORD>(static_cast<std::uint16_t>(point.y)) << 16) |
         static_cast<DWORD>(static_cast<std::uint16_t>(point.x));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Place and state in the node tree
// ---------------------------------------------------------------------------------------

IControl* ControlCoreBase2::GetParent() {
  // A parent id of 0 stands for no parent, so the manager is asked only for a real id.
  IControlManager* manager = ControlManager();
  const int parentId = GetParentId();
  return parentId != 0 && manager != nullptr ? manager->GetControl(parentId) : nullptr;
}

// With `screen` set the rectangle comes from the manager in screen coordinates, otherwise from the
// node tree in the parent's. When the id is 0 or the service is missing, `out` is returned as it
// came in, so callers that go on to use it clear it first, as GetClientRect and RefreshHoverState
// do.
RECT* ControlCoreBase2::GetRect(RECT* out, BOOL screen) {
  if (out == nullptr || m_nControlId == 0) return out;
  if (screen != 0) {
    if (IControlManager* manager = ControlManager()) manager->GetControlScreenRect(m_nControlId, out);
  } else if (IUINodeTree* tree = NodeTree()) {
    tree->GetNodeRect(m_nControlId, 0, out);
  }
  return out;
}

RECT* ControlCoreBase2::GetClientRect(RECT* out) {
  if (out == nullptr) return out;
  RECT rc{};
  // Only the size survives: a node at {10, 20, 110, 70} gives {0, 0, 100, 50}. If GetRect could
  // fill nothing, the cleared `rc` gives an empty rectangle.
  GetRect(&rc, 0);
  *out = RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top};
  return out;
}

BOOL ControlCoreBase2::IsVisible() {
  IUINodeTree* tree = NodeTree();
  return m_nControlId != 0 && tree != nullptr && tree->IsNodeVisible(m_nControlId) != 0 ? 1 : 0;
}

BOOL ControlCoreBase2::IsDisabled() {
  IUINodeTree* tree = NodeTree();
  return m_nControlId != 0 && tree != nullptr && tree->IsNodeDisabled(m_nControlId) != 0 ? 1 : 0;
}

BOOL ControlCoreBase2::IsAncestorOf(int controlId) {
  IUINodeTree* tree = NodeTree();
  return m_nControlId != 0 && tree != nullptr && tree->IsAncestorOf(m_nControlId, controlId) != 0 ? 1 : 0;
}

// 0 and -1 both mean "no control" here and are turned away first, so an absent capture, focus or
// hover is not taken for something inside this control. The control counts as inside itself, which
// IsAncestorOf alone is not asked to decide.
BOOL ControlCoreBase2::IsSelfOrInside(int controlId) const {
  if (controlId == 0 || controlId == -1 || m_nControlId == 0) return 0;
  if (controlId == m_nControlId) return 1;
  IUINodeTree* tree = NodeTree();
  return tree != nullptr && tree->IsAncestorOf(m_nControlId, controlId) != 0 ? 1 : 0;
}

// Takes a rectangle in one of three coordinate systems, turns it into the parent's, and does the
// costly work only if the stored rectangle changes. Mode 1 means screen coordinates, mode 2 those
// of the root node, and any other mode means the rectangle is already relative to the parent.
void ControlCoreBase2::SetRect(const RECT* rect, int mode) {
  IUINodeTree* tree = NodeTree();
  IControlManager* manager = ControlManager();
  if (rect == nullptr || m_nControlId == 0 || tree == nullptr || manager == nullptr) return;
  RECT result = *rect;
  const int parentId = GetParentId();
  if (mode == 1) {
    // With the parent's screen corner at (100, 50), a wanted corner at (130, 70) becomes (30, 20).
    // If the manager has no screen rectangle for the parent, the rectangle stays as given.
    RECT parentScreen{};
    if (parentId != 0 && manager->GetControlScreenRect(parentId, &parentScreen) != nullptr)
      plat::OffsetRect(&result, -parentScreen.left, -parentScreen.top);
  } else if (mode == 2) {
    // A parent that is the root needs no mapping, since root coordinates are then already the
    // parent's.
    const int root = tree->GetRootNode();
    if (parentId != 0 && parentId != root) tree->MapRect(root, parentId, &result);
  }
  // Whatever a host hands over is held as a layout's rectangle would be.
  result = HeldRect(result);
  // The old rectangle has to be read before the node is written, as OnRectChanged gets both. The
  // comparison uses the held result, so an input that differs from the stored one only until
  // HeldRect has treated it causes no work.
  RECT old{};
  tree->GetNodeRect(m_nControlId, 0, &old);
  if (SameRect(old, result)) return;
  // Created only once a change is certain, and alive until the method ends, so it spans the node,
  // clip and element changes and the OnRectChanged call.
  ElementHostUpdate update(m_pElementHost);
  tree->SetNodeRect(m_nControlId, &result, 0);
  // The own clip rectangle first, so that the children's are computed from the new one.
  UpdateClipRect();
  PlaceSubtreeElements(tree, manager, m_nControlId);
  OnRectChanged(&old, &result);
}

// The tree is asked before and after the flag is written, and its answer, not the argument,
// decides whether anything follows. A call that leaves the answer the same touches neither input
// state nor window nor drawing.
void ControlCoreBase2::Show(BOOL show) {
  IUINodeTree* tree = NodeTree();
  if (m_nControlId == 0 || tree == nullptr) return;
  const BOOL before = tree->IsNodeVisible(m_nControlId) != 0 ? 1 : 0;
  tree->SetNodeVisible(m_nControlId, show != 0 ? 1 : 0);
  const BOOL after = tree->IsNodeVisible(m_nControlId) != 0 ? 1 : 0;
  if (before == after) return;
  // A control that appears under a resting cursor gets no mouse movement of its own, so the hover
  // is rechecked. One that disappears must not keep capture, focus or hover, for itself or for
  // anything inside it.
  if (after != 0)
    RefreshHoverState();
  else
    ReleaseInputState();
  ElementHostUpdate update(m_pElementHost);
  SyncWindowVisibility(0);
  Redraw();
}

// Keeps two states apart: the node's own flag and the state the tree reports for it. WM_ENABLE
// goes out when the own flag changes; input state is touched only when the reported state flips.
// If the own flag is cleared but the tree still reports the node disabled, WM_ENABLE is dispatched
// with 1 and the method returns before the hover is refreshed.
void ControlCoreBase2::Enable(BOOL enable) {
  IUINodeTree* tree = NodeTree();
  if (m_nControlId == 0 || tree == nullptr) return;
  const bool wanted = enable != 0;
  const bool ownEnabled = tree->GetNodeOwnDisabled(m_nControlId) == 0;
  const bool wasEnabled = tree->IsNodeDisabled(m_nControlId) == 0;
  if (ownEnabled != wanted) {
    tree->SetNodeDisabled(m_nControlId, wanted ? 0 : 1);
    if (IControlManager* manager = ControlManager()) {
      LRESULT result = 0;
      manager->DispatchControlMessage(plat::WM_ENABLE, wanted ? 1 : 0, 0, &result, m_nControlId);
      // Its handlers may have ended the page: the input state is no longer this control's.
      if (Ended()) return;
    }
  }
  const bool nowEnabled = tree->IsNodeDisabled(m_nControlId) == 0;
  if (nowEnabled == wasEnabled) return;
  if (nowEnabled)
    RefreshHoverState();
  else
    ReleaseInputState();
}

// The argument has no effect; each call is a Redraw.
void ControlCoreBase2::Invalidate(int) { Redraw(); }

// ---------------------------------------------------------------------------------------
// Input state
// ---------------------------------------------------------------------------------------

void ControlCoreBase2::SetFocus() {
  // The id test matters because 0 is the value that clears the focus: a control without an id
  // would otherwise take the focus from whichever control has it. SetCapture tests for the same
  // reason.
  if (IControlManager* manager = ControlManager(); manager != nullptr && m_nControlId != 0)
    manager->SetFocusControl(m_nControlId);
}

void ControlCoreBase2::SetCapture() {
  if (IControlManager* manager = ControlManager(); manager != nullptr && m_nControlId != 0)
    manager->SetCaptureControl(m_nControlId);
}

void ControlCoreBase2::ReleaseCapture() {
  if (IControlManager* manager = ControlManager()) manager->SetCaptureControl(0);
}

BOOL ControlCoreBase2::IsHovered() {
  IControlManager* manager = ControlManager();
  // Without the id test, a control whose id is 0 would count as hovered whenever the manager
  // answers 0.
  return m_nControlId != 0 && manager != nullptr && manager->GetHoverControlID() == m_nControlId ? 1 : 0;
}

void ControlCoreBase2::ReleaseInputState() {
  // A control that left the library (its id forgotten) holds no input state, and its library
  // may be gone: its services are not asked.
  if (m_nControlId == 0) return;
  IControlManager* manager = ControlManager();
  if (manager == nullptr) return;
  // The holder may be a descendant. It is asked through its own ReleaseCapture so that its
  // handling of the loss runs; the manager is cleared directly only when the id no longer leads to
  // a control.
  const int capture = manager->GetCaptureControl();
  if (IsSelfOrInside(capture) != 0) {
    if (IControl* holder = manager->GetControl(capture))
      holder->ReleaseCapture();
    else
      manager->SetCaptureControl(0);
  }
  // The focus is asked for only now, after the holder's ReleaseCapture has run, so the test sees
  // any change made there.
  if (IsSelfOrInside(manager->GetFocusControl()) != 0) manager->SetFocusControl(0);
  // Hover is not cleared here. A recheck is sent for the hovered node, which may be a descendant,
  // so the point is worked out for the window that node's parent belongs to.
  const int hover = manager->GetHoverControlID();
  if (IsSelfOrInside(hover) != 0) RecheckHoverFor(hover);
}

void ControlCoreBase2::RefreshHoverState() {
  IControlManager* manager = ControlManager();
  Orvic::IUILib* library = UILib();
  if (m_nControlId == 0 || manager == nullptr || library == nullptr) return;
  POINT cursor{};
  library->GetCursorScreenPos(&cursor);
  // PtInRect leaves out the right and bottom edges: in a rectangle from 0 to 100, 99 is inside and
  // 100 is not. The cleared rectangle therefore holds no point, and if GetRect fills nothing no
  // recheck is sent.
  RECT screen{};
  GetRect(&screen, 1);
  if (plat::PtInRect(&screen, cursor) != 0) RecheckHoverFor(m_nControlId);
}

// Builds a recheck message at the current cursor position and hands it to the message sink.
// `nodeId` is not part of the message; it only selects the window whose client coordinates the
// point is given in.
void ControlCoreBase2::RecheckHoverFor(int nodeId) {
  IControlManager* manager = ControlManager();
  IUINodeTree* tree = NodeTree();
  Orvic::IUILib* library = UILib();
  if (manager == nullptr || tree == nullptr || m_pMessageSink == nullptr) return;
  int parent = tree->GetParentNode(nodeId);
  // The tree's -1 for "no parent" becomes 0, the form in which GetOwningWindow is asked about a
  // node at the top.
  if (parent == -1) parent = 0;
  HWND window = manager->GetOwningWindow(parent);
  if (window == nullptr) return;
  POINT point{};
  if (library != nullptr) library->GetCursorScreenPos(&point);
  plat::ScreenToClient(window, &point);
  CPropertySetHolder message;
  // If no property set could be obtained, the recheck is dropped.
  if (!message) return;
  message->SetInt(kSetKeyMessage, static_cast<int>(kRecheckHoverMessage));
  message->SetDWord(kSetKeyWParam, 0);
  message->SetDWord(kSetKeyLParam, PackClientPoint(point));
  message->SetDWord(kSetKeyResult, 0);
  message->SetInt(kSetKeyMessageFlag, 1);
  m_pMessageSink->OnMessage(message.Get());
}

// ---------------------------------------------------------------------------------------
// Updates, z-order and neighbours
// ---------------------------------------------------------------------------------------

int ControlCoreBase2::BeginUpdate() { return m_pElementHost != nullptr ? m_pElementHost->BeginUpdate() : 0; }

// Counterpart of BeginUpdate. Without an element host both do nothing, and BeginUpdate answers 0.
void ControlCoreBase2::EndUpdate() {
  if (m_pElementHost != nullptr) m_pElementHost->EndUpdate();
}

// Moves the control above the first sibling, in the tree's child order, whose core is not always
// on top, so siblings that are always on top and come earlier keep their place. Siblings without a
// core are passed over.
void ControlCoreBase2::BringToTop() {
  IUINodeTree* tree = NodeTree();
  if (m_nControlId == 0 || tree == nullptr) return;
  const int parentId = tree->GetParentNode(m_nControlId);
  if (parentId == 0 || parentId == -1) return;
  int target = 0;
  for (int sibling = tree->GetFirstChildNode(parentId); sibling != -1; sibling = tree->GetNextSiblingNode(sibling)) {
    IControlCore* core = GetCoreOf(sibling);
    if (core != nullptr && core->IsAlwaysOnTop() == 0) {
      target = sibling;
      break;
    }
  }
  // If the search stops at this control it already leads the ordinary siblings and nothing moves.
  // If no sibling qualifies, `target` is still 0, which SetZOrder takes as "to the front".
  if (target != m_nControlId) SetZOrder(target);
}

// Reorders the node tree first, then brings the scene's layers in line with it. `siblingId` names
// the sibling to go above, and 0 asks for the front.
void ControlCoreBase2::SetZOrder(int siblingId) {
  IUINodeTree* tree = NodeTree();
  if (m_nControlId == 0 || tree == nullptr || siblingId == m_nControlId) return;
  if (siblingId != 0)
    tree->MoveNodeAbove(m_nControlId, siblingId);
  else
    tree->MoveToFront(m_nControlId);
  if (m_pScene == nullptr) return;
  // The search must follow the tree move, since what lies below the control is looked up from the
  // new order. `lowest` and `count` describe the subtree's own run of layers; `below` is where
  // that run has to land.
  const SubtreeLayerSearch search(tree, ControlManager());
  IVisualElement* lowest = search.Lowest(m_nControlId);
  IVisualElement* below = search.HighestBelow(m_nControlId);
  const int count = search.Count(m_nControlId);
  if (lowest != nullptr && below != nullptr && count > 0) {
    // Layers of a group move with their group: from its first layer, above the last layer of
    // the group found below.
    IVisualElement* first = lowest;
    // Group 0 means the layer is in no group. If a group's first or last element cannot be found,
    // the layer itself stays the one used.
    if (const int group = m_pScene->GetLayerGroup(lowest); group != 0) {
      if (IVisualElement* groupFirst = m_pScene->GetGroupFirstElement(group)) first = groupFirst;
    }
    IVisualElement* reference = below;
    if (const int group = m_pScene->GetLayerGroup(below); group != 0) {
      if (IVisualElement* groupLast = m_pScene->FindGroupElement(group, 1)) reference = groupLast;
    }
    m_pScene->MoveLayer(first, count, reference);
  }
  // Reached even when no layers were moved, for instance when the subtree has none.
  if (m_pOwner != nullptr) m_pOwner->Invalidate(0);
}

IControl* ControlCoreBase2::GetLastChild() {
  IUINodeTree* tree = NodeTree();
  IControlManager* manager = ControlManager();
  if (m_nControlId == 0 || tree == nullptr || manager == nullptr) return nullptr;
  // The tree answers -1 for no such node, and that must not reach the manager as an id. The other
  // three neighbour lookups follow the same steps.
  const int id = tree->GetLastChildNode(m_nControlId);
  return id != -1 ? manager->GetControl(id) : nullptr;
}

IControl* ControlCoreBase2::GetFirstChild() {
  IUINodeTree* tree = NodeTree();
  IControlManager* manager = ControlManager();
  if (m_nControlId == 0 || tree == nullptr || manager == nullptr) return nullptr;
  const int id = tree->GetFirstChildNode(m_nControlId);
  return id != -1 ? manager->GetControl(id) : nullptr;
}

IControl* ControlCoreBase2::GetPrevSibling() {
  IUINodeTree* tree = NodeTree();
  IControlManager* manager = ControlManager();
  if (m_nControlId == 0 || tree == nullptr || manager == nullptr) return nullptr;
  // Siblings come in the tree's order, the one SetZOrder rearranges, so the answer can change
  // after a z-order call.
  const int id = tree->GetPrevSiblingNode(m_nControlId);
  return id != -1 ? manager->GetControl(id) : nullptr;
}

IControl* ControlCoreBase2::GetNextSibling() {
  IUINodeTree* tree = NodeTree();
  IControlManager* manager = ControlManager();
  if (m_nControlId == 0 || tree == nullptr || manager == nullptr) return nullptr;
  const int id = tree->GetNextSiblingNode(m_nControlId);
  return id != -1 ? manager->GetControl(id) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Messages, names and windows
// ---------------------------------------------------------------------------------------

LRESULT ControlCoreBase2::SendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  IControlManager* manager = ControlManager();
  if (m_nControlId == 0 || manager == nullptr) return 0;
  // Stands in when the caller passes no result, so the dispatch gets a place to write to. The
  // return value is the dispatch's own answer, separate from `result`; for a control without an id
  // it is 0 and `result` is not written.
  LRESULT local = 0;
  return manager->DispatchControlMessage(message, wParam, lParam, result != nullptr ? result : &local, m_nControlId);
}

void ControlCoreBase2::MapPointToControl(int controlId, POINT* point) {
  IUINodeTree* tree = NodeTree();
  // Only -1 is refused as a target; 0 goes through to the tree. The point is converted in place.
  if (controlId == -1 || point == nullptr || m_nControlId == 0 || tree == nullptr) return;
  tree->MapPoint(m_nControlId, controlId, point);
}

BOOL ControlCoreBase2::GetName(wchar_t* buffer, int count) {
  IControlManager* manager = ControlManager();
  return manager != nullptr ? manager->GetControlName(m_nControlId, buffer, count) : 0;
}

BOOL ControlCoreBase2::GetFullName(wchar_t* buffer, int count) {
  IControlManager* manager = ControlManager();
  return manager != nullptr ? manager->GetControlFullName(m_nControlId, buffer, count) : 0;
}

int ControlCoreBase2::GetCustomID() {
  IControlManager* manager = ControlManager();
  int customId = 0;
  if (m_nControlId == 0 || manager == nullptr || manager->GetCustomID(m_nControlId, &customId) == 0) return 0;
  return customId;
}

HWND ControlCoreBase2::GetHostWindow() {
  IControlManager* manager = ControlManager();
  if (m_nControlId == 0 || manager == nullptr) return nullptr;
  // A control with a window of its own answers that one; any other answers the window its parent
  // lives in.
  if (HWND own = manager->GetControlWindow(m_nControlId)) return own;
  return manager->GetOwningWindow(GetParentId());
}

// Climbs parent by parent until a sub-root or the root control answers with its own id. With
// control 7 inside 5 and 5 inside sub-root 3, asking 7 gives 3. A chain that breaks before that
// gives 0. Nothing is remembered here, so each call climbs again.
int ControlCoreBase2::GetTopLevelId() {
  if (m_nControlId == 0) return 0;
  if (m_bSubRoot != 0 || m_nControlId == kRootControlId) return m_nControlId;
  IControl* parent = GetParent();
  return parent != nullptr ? parent->GetTopLevelId() : 0;
}

void ControlCoreBase2::ApplyCursor(int cursorId) {
  if (m_pContext != nullptr && m_pContext->cursorFactory != nullptr) m_pContext->cursorFactory->SetCustomCursor(cursorId);
}

// ---------------------------------------------------------------------------------------
// Elements placed through the core
// ---------------------------------------------------------------------------------------

BOOL ControlCoreBase2::GetWindowOrigin(RECT* out) {
  // Gives the node's rectangle in window coordinates; InsertElement and MoveElement use its left
  // and top as the origin for their offsets. When it returns 0, `out` has not been written.
  IUINodeTree* tree = NodeTree();
  IControlManager* manager = ControlManager();
  if (m_nControlId == 0 || tree == nullptr || manager == nullptr) return 0;
  RECT node{};
  tree->GetNodeRect(m_nControlId, 0, &node);
  manager->MapRectToWindow(out, m_nControlId, &node);
  return 1;
}

// `x` and `y` are offsets from the control's corner: with the corner at 40 in the window, x = 5
// puts the element at 45. Without a reference the element goes above the highest element below
// this control, and only if there is none is it added to the scene without a neighbour.
void ControlCoreBase2::InsertElement(IVisualElement* reference, IVisualElement* element, int x, int y) {
  RECT origin{};
  if (element == nullptr || m_pScene == nullptr || GetWindowOrigin(&origin) == 0) return;
  const int ex = origin.left + x;
  const int ey = origin.top + y;
  if (reference == nullptr) reference = SubtreeLayerSearch(NodeTree(), ControlManager()).HighestBelow(m_nControlId);
  if (reference != nullptr)
    m_pScene->InsertAbove(reference, element, ex, ey);
  else
    m_pScene->AddElementEx(element, ex, ey, 2);
  // A new element takes over the control's present visibility, so one inserted into a hidden
  // control does not show.
  element->SetEnabled(IsVisible());
  // The clip rectangle is kept relative to the control, while the element needs it relative to
  // itself. A clip of {0, 0, 100, 50} for an element at (10, 5) becomes {-10, -5, 90, 45}. The
  // shift is made on a copy, so m_rcClip stays valid for the other elements.
  RECT clip = m_rcClip;
  plat::OffsetRect(&clip, -x, -y);
  element->SetRect(&clip);
  element->SetUserData(this);
}

void ControlCoreBase2::MoveElement(IVisualElement* element, int x, int y) {
  RECT origin{};
  if (element == nullptr || m_pScene == nullptr || GetWindowOrigin(&origin) == 0) return;
  m_pScene->SetElementPos(element, origin.left + x, origin.top + y, 1, 1);
  // The element's clip depends on its offset, so it has to be worked out again with each move.
  // Layer order and enabled state stay as they were.
  RECT clip = m_rcClip;
  plat::OffsetRect(&clip, -x, -y);
  element->SetRect(&clip);
}

void ControlCoreBase2::InvalidateElement(IVisualElement* element) {
  if (element != nullptr && m_pElementHost != nullptr) m_pElementHost->InvalidateElement(element);
}

}  // namespace Orvic
