// ControlCoreVariant: creation among the parent's children, the variant reading chain, moves
// that re-place the subtree, show without events, and the rectangle texts.
#include "framework/cores/ControlCoreVariant.h"

#include "framework/cores/RelativePlacement.h"

#include <cstdio>
#include <cwchar>
#include <iterator>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/PropertyKeyCopy.h"
#include "framework/cores/SubtreePlacement.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace Orvic {

namespace {

// Runs a control that draws nothing itself but has a place in the node tree, properties and
// children. Before Create, values that need an id wait in the pending set and the position in the
// initial rectangle; Create obtains the id, inserts the node and completes the creation, and from
// then on SetProperty applies values at once. Moves pass through SetRect, which updates the tree,
// the clip rectangle and the subtree before reporting the change. Scene, element host and message
// sink are taken from the parent's core. An observer flag shared by Create, Destroy and the
// destructor pairs adding the event observer with removing it.
bool SameVariantRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Keys that need the control id; before Create they wait in the pending set.
constexpr std::uint32_t kIdKeys[] = {kPropVisible, kPropDisable, kPropTransparent, kPropTransRegionEventTransparent};

}  // namespace

ControlCoreVariant::ControlCoreVariant() = default;

ControlCoreVariant::~ControlCoreVariant() {
  // A control released without Destroy must not stay in the manager's observer list.
  if (m_bObserverAdded && ControlManager() != nullptr) ControlManager()->RemoveEventObserver(&m_observer);
  m_bObserverAdded = false;
}

// ---------------------------------------------------------------------------------------
// What a control without drawing answers
// ---------------------------------------------------------------------------------------

void ControlCoreVariant::Draw(Orvic::IPellCanvas*, int, int) {}
void ControlCoreVariant::Invalidate(int) {}
void ControlCoreVariant::SetToolTipText(const wchar_t*) {}
void ControlCoreVariant::ShowToolTip() {}
void ControlCoreVariant::DisableFadeEffect(BOOL) {}
void ControlCoreVariant::OnControlEvent(int, IPropertySet*) {}

// ---------------------------------------------------------------------------------------
// Creation and destruction
// ---------------------------------------------------------------------------------------

BOOL ControlCoreVariant::Create(const wchar_t* name, IControl* parent) {
  // The only failure that also skips taking over the parent's message sink below.
  if (parent == nullptr) return 0;
  BOOL registered = 0;
  // The check for id 0 keeps a second call from registering the control twice; such a call returns
  // 0.
  if (name != nullptr && GetControlID() == 0 && ControlManager() != nullptr && NodeTree() != nullptr) {
    const int parentId = parent->GetControlID();
    const int id = ControlManager()->AddControl(name, parentId, Owner(), this);
    if (id != 0) {
      // The id comes first because the later steps work by it, and the node must exist before the
      // clip rectangle is computed and the rectangle change reported. If the manager returned 0,
      // nothing was assigned and Create can be called again.
      AssignControlId(id);
      InsertNodeInNormalBand(NodeTree(), ControlManager(), parentId, id, InitialRect());
      CompleteCreation();
      UpdateClipRect();
      // Creation is reported as a move from an empty rectangle to the initial one, so code that
      // reacts to rectangle changes also sees the first placement.
      RECT empty{};
      OnRectChanged(&empty, &InitialRect());
      // The flag is set only when the manager accepted the observer, so a refused one is not
      // removed later.
      if (m_bObserve != 0 && ControlManager()->AddEventObserver(&m_observer) != 0) m_bObserverAdded = true;
      TakeParentDrawing(parent);
      registered = 1;
    }
  }
  if (ControlManager() != nullptr) {
    if (IControlCore* parentCore = GetCoreOf(parent->GetControlID())) SetMessageSink(parentCore->GetMessageSink());
  }
  return registered;
}

// If the parent has no core, the current scene and element host stay as they are.
void ControlCoreVariant::TakeParentDrawing(IControl* parent) {
  if (parent == nullptr) return;
  if (IControlCore* parentCore = GetCoreOf(parent->GetControlID()))
    SetScene(parentCore->GetScene(), parentCore->GetElementHost());
}

// The observer goes before the base teardown, so the manager no longer holds it while the control
// is taken apart. If m_bObserve was cleared after Create, this step is skipped and the destructor
// removes the observer, as it looks at the flag alone.
void ControlCoreVariant::Destroy() {
  if (ControlManager() != nullptr && m_bObserve != 0 && m_bObserverAdded) {
    ControlManager()->RemoveEventObserver(&m_observer);
    m_bObserverAdded = false;
  }
  ControlCoreBase::Destroy();
}

void ControlCoreVariant::SetParent(IControl* parent) {
  ControlCoreBase::SetParent(parent);
  if (parent == nullptr || GetControlID() == 0) return;
  TakeParentDrawing(parent);
  if (NodeTree() == nullptr || ControlManager() == nullptr) return;
  // Each child is given the same parent again so that it can take over the new scene and element
  // host. For a child of this class that runs this method once more, which carries the change down
  // the subtree.
  for (int child = NodeTree()->GetLastChildNode(GetControlID()); child != -1;
       child = NodeTree()->GetPrevSiblingNode(child)) {
    if (IControl* control = ControlManager()->GetControl(child)) control->SetParent(Owner());
  }
}

// Fills in defaults only where no value was given: an explicit 0 for either key stays 0.
void ControlCoreVariant::PrepareCreationProps(IPropertySet* pending) {
  if (pending == nullptr) return;
  if (pending->HasInt(kPropTransparent) == 0) pending->SetInt(kPropTransparent, 1);
  if (pending->HasInt(kPropVisible) == 0) pending->SetInt(kPropVisible, 1);
}

// Reads the pending values back once the control has an id; without one it does nothing.
// Visibility comes after layout, anchors and the enabled state, so the control is shown with these
// already applied.
void ControlCoreVariant::ApplyCommonProperties() {
  IPropertySet* pending = PendingSet();
  if (pending == nullptr || GetControlID() == 0) return;
  if (pending->HasInt(kPropTransparent) != 0 && NodeTree() != nullptr)
    NodeTree()->SetNodeHitTransparent(GetControlID(), pending->GetInt(kPropTransparent, 1) != 0 ? 1 : 0);
  ReadLayout(pending);
  if (pending->HasDWord(kPropCustomID) != 0) {
    const int customId = static_cast<int>(pending->GetDWord(kPropCustomID, 1) & 0xFFFFFFFFu);
    if (customId != 0 && ControlManager() != nullptr) ControlManager()->SetCustomID(GetControlID(), customId);
  }
  ReadAnchors(pending);
  // The key says "disable" while the owner's method enables, so the value is inverted: 1 becomes
  // Enable(0).
  if (pending->HasInt(kPropDisable) != 0 && Owner() != nullptr)
    Owner()->Enable(pending->GetInt(kPropDisable, 1) != 0 ? 0 : 1);
  if (pending->HasInt(kPropTransRegionEventTransparent) != 0 && NodeTree() != nullptr)
    NodeTree()->SetNodeHitRegionTest(GetControlID(),
                                      pending->GetInt(kPropTransRegionEventTransparent, 1) != 0 ? 1 : 0);
  if (pending->HasInt(kPropVisible) != 0 && Owner() != nullptr) Owner()->Show(pending->GetInt(kPropVisible, 1));
  // ReadSounds returns before the single event sounds if this marker is absent, so it is set here
  // to have the sound keys looked through in any case.
  pending->SetInt(kHasEventSoundsMarker, 1);
  ReadSounds(pending, false);
}

// ---------------------------------------------------------------------------------------
// The variant reading chain
// ---------------------------------------------------------------------------------------

void ControlCoreVariant::SetProperty(IPropertySet* given) {
  if (given == nullptr) return;
  // The chain takes values out of the set; the caller's set stays as it was given.
  CPropertySetHolder copy;
  // If no copy can be made, nothing from the given set is applied.
  if (!copy) return;
  given->CopyAllTo(copy.Get(), 1);
  IPropertySet* set = copy.Get();
  const bool created = GetControlID() != 0;
  ReadServiceProperties(set);
  if (set->HasDWord(kPropCustomID) != 0) {
    // Before creation the custom id moves to the pending set and leaves the copy, so
    // LoadProperties at the end does not meet it. ApplyCommonProperties picks it up later.
    if (!created) {
      if (PendingSet() != nullptr) set->CopyDWordTo(PendingSet(), kPropCustomID);
      set->RemoveDWord(kPropCustomID);
    } else {
      const int customId = static_cast<int>(set->GetDWord(kPropCustomID, 1) & 0xFFFFFFFFu);
      if (customId != 0 && ControlManager() != nullptr) ControlManager()->SetCustomID(GetControlID(), customId);
    }
  }
  if (set->HasInt(kPropCustomData) != 0) SetCustomData(set->GetInt(kPropCustomData, 1));
  ReadAnchors(set);
  ReadLayout(set);
  ReadPosition(set);
  if (!created) {
    // The copy to the pending set must come before the removal, or the values would be lost. Once
    // removed, they no longer reach LoadProperties.
    CopyToPending(set, kIdKeys, std::size(kIdKeys));
    for (const std::uint32_t key : kIdKeys) set->RemoveInt(key);
  } else {
    if (set->HasInt(kPropVisible) != 0 && Owner() != nullptr) Owner()->Show(set->GetInt(kPropVisible, 1));
    if (set->HasInt(kPropDisable) != 0 && Owner() != nullptr)
      Owner()->Enable(set->GetInt(kPropDisable, 1) != 0 ? 0 : 1);
    if (set->HasInt(kPropTransparent) != 0 && NodeTree() != nullptr)
      NodeTree()->SetNodeHitTransparent(GetControlID(), set->GetInt(kPropTransparent, 1) != 0 ? 1 : 0);
    if (set->HasInt(kPropTransRegionEventTransparent) != 0 && NodeTree() != nullptr)
      NodeTree()->SetNodeHitRegionTest(GetControlID(),
                                        set->GetInt(kPropTransRegionEventTransparent, 1) != 0 ? 1 : 0);
  }
  if (set->HasInt(kServiceKeyLayoutContext) != 0) {
    SetLayoutContext(set->GetInt(kServiceKeyLayoutContext, 0));
    PassLayoutContextToChildren();
  }
  ReadScriptFunctionNames(set);
  // The id is asked for again instead of using the value read at the start, because the owner
  // calls above may run handlers that end the control.
  ReadSounds(set, GetControlID() == 0);
  // The post type is read before the switch below, so a resize started by the listener already
  // uses the new one.
  if (set->HasInt(kPropAutoSizePostType) != 0) SetAutoSizePostType(set->GetInt(kPropAutoSizePostType, 1));
  if (set->HasInt(kPropAutoSizeByChildren) != 0) {
    // OnChildChanged tests this bit, so it is set before the listener is made. Before creation
    // only the bit is kept, because SetAutoSizeByChildren returns without an id.
    SetStateBit(kStateAutoSizeByChildren, set->GetInt(kPropAutoSizeByChildren, 1) != 0 ? 1 : 0);
    SetAutoSizeByChildren(StateBit(kStateAutoSizeByChildren), 0);
  }
  // Comes last and receives the working copy, without the keys that were moved to the pending set.
  LoadProperties(set);
}

// Copies int values only; the custom id is a DWORD, which is why SetProperty copies it separately.
void ControlCoreVariant::CopyToPending(IPropertySet* set, const std::uint32_t* keys, std::size_t count) {
  CopyPropertyKeys(set, PendingSet(), keys, count, kCopyIntValues);
}

// Starts from the current rectangle, so a set that holds only some of the placement keys changes
// just what they affect. With an id the result goes through the owner's SetRect; before creation
// it becomes the initial rectangle, with which Create inserts the node.
void ControlCoreVariant::ReadPosition(IPropertySet* set) {
  RECT rc = InitialRect();
  if (GetControlID() != 0 && NodeTree() != nullptr) NodeTree()->GetNodeRect(GetControlID(), 0, &rc);
  if (!ApplyPlacementKeys(set, rc)) return;
  if (GetControlID() != 0 && Owner() != nullptr)
    Owner()->SetRect(&rc);
  else
    ControlCoreBase::SetInitialRect(rc);
}

// Hands each direct child a set with the layout context alone. A child of this class passes it on
// from its own SetProperty, so the value travels down level by level.
void ControlCoreVariant::PassLayoutContextToChildren() {
  if (GetControlID() == 0 || NodeTree() == nullptr || ControlManager() == nullptr) return;
  for (int child = NodeTree()->GetLastChildNode(GetControlID()); child != -1;
       child = NodeTree()->GetPrevSiblingNode(child)) {
    IControl* control = ControlManager()->GetControl(child);
    if (control == nullptr) continue;
    CPropertySetHolder context;
    if (!context) return;
    context->SetInt(kServiceKeyLayoutContext, LayoutContext());
    control->SetProperty(context.Get());
    // As the standard core: no sibling walk by a child's id once a handler ended the control.
    if (Ended()) return;
  }
}

// ---------------------------------------------------------------------------------------
// Moves, show and z-order
// ---------------------------------------------------------------------------------------

void ControlCoreVariant::SetRect(const RECT* rect, int screen) {
  if (rect == nullptr || NodeTree() == nullptr || ControlManager() == nullptr) return;
  RECT old{};
  if (GetControlID() != 0) NodeTree()->GetNodeRect(GetControlID(), 0, &old);
  RECT result = *rect;
  if (screen != 0) {
    // Example: with the parent's corner at 300,200 on screen, the rectangle 350,260,450,300
    // becomes 50,60,150,100. Without a parent the control's own screen corner is taken off
    // instead.
    RECT origin{};
    if (IControl* parent = GetParent())
      parent->GetRect(&origin, 1);
    else
      GetRect(&origin, 1);
    // A screen rectangle becomes relative to the parent: the parent's screen corner comes off.
    plat::OffsetRect(&result, -origin.left, -origin.top);
  }
  // Whatever a host hands over is held as a layout's rectangle would be.
  result = HeldRect(result);
  // Recorded even before creation, where the call ends on the next line. The comparison there uses
  // the held rectangle, so a request that comes out equal to the current place causes no update
  // and no report.
  ControlCoreBase::SetInitialRect(result);
  if (GetControlID() == 0 || SameVariantRect(old, result)) return;
  NodeTree()->SetNodeRect(GetControlID(), &result, 0);
  // The own clip rectangle first, so that the children's are computed from the new one.
  UpdateClipRect();
  PlaceSubtreeElements(NodeTree(), ControlManager(), GetControlID());
  // Reported last, when the tree, the clip rectangle and the children's elements already match the
  // new rectangle.
  OnRectChanged(&old, &result);
}

// Two changes are tracked separately: the effective visibility drives the window, hover and input
// state, while the own flag drives the layouts. Showing a control under a hidden parent may
// therefore inform the layouts only. The argument is reduced to 0 or 1 first, because it is
// compared with ownBefore.
void ControlCoreVariant::Show(BOOL show) {
  if (GetControlID() == 0 || NodeTree() == nullptr) return;
  show = show != 0 ? 1 : 0;
  const VisibilityChange change = SetOwnVisibility(show);
  if (change.effectiveBefore != change.effectiveAfter) {
    SyncWindowVisibility(0);
    if (change.effectiveAfter != 0)
      RefreshHoverState();
    else
      ReleaseInputState();
  }
  if (change.ownBefore != show) NotifyLayoutsOfVisibility();
}

// Walks from the first child past siblings that are always on top or a cursor layer, so these keep
// their place. The control is moved above the first other sibling; if that is the control itself,
// it already leads the ordinary ones and nothing moves.
void ControlCoreVariant::BringToTop() {
  if (GetControlID() == 0 || NodeTree() == nullptr) return;
  const int parentId = GetParentId();
  if (parentId == 0) return;
  for (int sibling = NodeTree()->GetFirstChildNode(parentId); sibling != -1;
       sibling = NodeTree()->GetNextSiblingNode(sibling)) {
    IControlCore* core = GetCoreOf(sibling);
    if (core == nullptr || core->IsAlwaysOnTop() != 0 || core->IsCursorPeakLayer() != 0) continue;
    if (sibling != GetControlID()) SetZOrder(sibling);
    return;
  }
}

// Both bounds belong to the range; an id outside it makes the control take its parent's cursor.
void ControlCoreVariant::SetCustomCursorID(int cursorId) {
  SetOwnCursorId(cursorId >= kFirstControlCursorId && cursorId <= kLastControlCursorId ? cursorId
                                                                                               : kInheritCursorId);
}

// ---------------------------------------------------------------------------------------
// Rectangle texts
// ---------------------------------------------------------------------------------------

void ControlCoreVariant::ParseRectText(const wchar_t* text, RECT* out) {
  // Fields are written one by one, so a short text changes only the leading ones: "10,20,110" sets
  // left, top and right and leaves bottom alone. The caller must therefore fill the rectangle
  // beforehand.
  if (text == nullptr || out == nullptr) return;
  LONG* fields[4] = {&out->left, &out->top, &out->right, &out->bottom};
  const wchar_t* p = text;
  for (int i = 0; i < 4; ++i) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(p, &end, 10);
    // No number was found at this place, so reading stops: "10,,30" sets left only. Spaces before
    // a number are skipped by wcstol, but a space before a comma ends the reading.
    if (end == p) return;
    *fields[i] = static_cast<LONG>(value);
    p = end;
    if (*p != L',') return;
    ++p;
  }
}

// Writes the form that ParseRectText reads. The count is the buffer's size in characters,
// terminator included: 10,20,110,60 with a count of 6 yields "10,20".
void ControlCoreVariant::FormatRectText(int left, int top, int right, int bottom, wchar_t* buffer, int count) {
  if (buffer == nullptr || count < 1) return;
  wchar_t work[128] = {};
  std::swprintf(work, 128, L"%d,%d,%d,%d", left, top, right, bottom);
  std::wcsncpy(buffer, work, static_cast<std::size_t>(count - 1));
  // wcsncpy adds no terminator when the text fills the space it was given, so the last character
  // is always set here.
  buffer[count - 1] = L'\0';
}

}  // namespace Orvic
