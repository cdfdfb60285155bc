/*
 * Gives one control its place in the node tree, its rectangle, visibility, tooltip, cursor and hit
 * test, on top of what ControlCoreBase keeps. Create registers the control first, because the id
 * it gets names the node; placement, showing and raising do nothing while that id is 0. Siblings
 * run from topmost to bottommost in bands (cursor peak, always on top, normal, always on bottom),
 * and InsertNode and BringToTop find their place by asking the siblings' cores for these flags.
 * Show changes the visibility before it raises events, and checks after each event whether a
 * handler ended the control. The elements lie in two lists that leave the old scene and enter the
 * new one around the base's SetScene.
 */
#include "framework/cores/StandardControlCore.h"

#include "orvic/IStateImageElements.h"

#include "framework/cores/ElementHostUpdate.h"

#include <cwchar>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/RelativePlacement.h"
#include "framework/cores/SubtreePlacement.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IScene.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

StandardControlCore::StandardControlCore() = default;

StandardControlCore::~StandardControlCore() {
  // A core that ends without Destroy (an embedded one) still takes its background out of the
  // scene first: the scene must never keep a released element.
  DetachBackground();
  // Both were made through the factory and go back through it, which keeps its count true.
  Orvic::ReleaseThroughFactory(m_pBackgroundComponent);
  Orvic::ReleaseThroughFactory(m_pGrayComponent);
  // Deleting null does nothing, so a core that was not asked for a cursor needs no check here.
  delete m_pCursorRef;
  m_pCursorRef = nullptr;
}

// ---------------------------------------------------------------------------------------
// Services created on demand
// ---------------------------------------------------------------------------------------

IImageElementComponent* StandardControlCore::CreateImageElement() {
  // Constructing the pointer asks for the component. Detach hands the reference to the caller, who
  // must release it; otherwise the pointer would release it on return.
  TOrvicPtr<IImageElementComponent> element;
  return element.Detach();
}

ICursorFactory* StandardControlCore::GetCursorFactory() {
  // The factory is a shared instance: the reference lives until the core goes and is released
  // through the factory.
  if (m_pCursorRef == nullptr) m_pCursorRef = new TOrvicPtr<ICursorFactory>();
  // The pointer is borrowed from the holder, so callers do not release it. It may be null, which
  // SetCustomCursorID and ApplyCursor both test.
  return m_pCursorRef->Get();
}

// Answers the element for use and, through component, the same object for release. The owner must
// keep both: the destructor gives the component back to the factory, not the element pointer.
IImageElement* StandardControlCore::CreateBackgroundElement(IComponent** component) {
  *component = nullptr;
  TOrvicPtr<IStateImageComponent> stateImage;
  // A state image is preferred; a plain image element is the fallback when that component cannot
  // be had.
  if (stateImage) {
    // Both pointers are converted from the concrete interface, because the addresses of two bases
    // of one object may differ.
    IStateImageComponent* element = stateImage.Detach();
    *component = element;
    return element;
  }
  // When this fails too, the component and the answer are both null, which EnsureBackground
  // remembers as a failure.
  IImageElementComponent* element = CreateImageElement();
  *component = element;
  return element;
}

// Creates the background on first use and answers the same element from then on. The answer may be
// null, so callers such as SetScene test it.
IImageElement* StandardControlCore::EnsureBackground() {
  if (m_pBackground == nullptr && !m_bImageElementFailed) {
    m_pBackground = CreateBackgroundElement(&m_pBackgroundComponent);
    // One failed creation is enough: without the component every later try fails too.
    m_bImageElementFailed = m_pBackground == nullptr;
  }
  return m_pBackground;
}

IImageElement* StandardControlCore::EnsureGrayMap() {
  // An element of the background's kind: it loads its picture from the path it is given and
  // answers that picture's pixels.
  if (m_pGrayElement == nullptr) m_pGrayElement = CreateBackgroundElement(&m_pGrayComponent);
  // A failure is not remembered as it is for the background: the next call tries again.
  return m_pGrayElement;
}

void StandardControlCore::OnFadeEnded(bool shown) {
  // Key and handler are chosen as a pair and must stay matched: shown = true raises the fade-in
  // end key with the fade-in end handler, false the two fade-out ones.
  const std::uint32_t eventKey = shown ? Orvic::kEventKeyLayerFadeInEnd : Orvic::kEventKeyLayerFadeOutEnd;
  const int handler = shown ? Orvic::kHandlerOnLayerFadeInEnd : Orvic::kHandlerOnLayerFadeOutEnd;
  if (!RaiseEvent(eventKey, handler)) return;
}

// Answers null both for no control and for a control that is no tooltip, so one test is enough for
// the callers.
ITooltipControl* StandardControlCore::AsTooltip(IControl* control) {
  return control != nullptr ? dynamic_cast<ITooltipControl*>(control) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Creation and the z-order bands
// ---------------------------------------------------------------------------------------

BOOL StandardControlCore::Create(const wchar_t* name, IControl* parent) {
  if (ControlManager() == nullptr || NodeTree() == nullptr) return 0;
  // A missing parent becomes id 0, which InsertNode takes as the request to make this control the
  // root.
  const int parentId = parent != nullptr ? parent->GetControlID() : 0;
  const int id = ControlManager()->AddControl(name, parentId, Owner(), this);
  // Nothing has been put into the tree yet, so a refused registration needs no undoing.
  if (id == 0) return 0;
  // The new id is passed along, because the core itself takes it over only in the next step.
  InsertNode(parentId, id);
  AssignControlId(id);
  CompleteCreation();
  int customId = 0;
  int anchorCount = 0;
  // Anchors are stored under the custom id, not the control id. The null buffer asks for their
  // number alone; one or more means that the anchors decide the place, not the initial rectangle.
  if (ControlManager()->GetCustomID(GetControlID(), &customId) != 0 && AnchorLayout() != nullptr &&
      AnchorLayout()->GetAnchors(customId, nullptr, &anchorCount) != 0 && anchorCount > 0) {
    UpdateWidgetPos(0);
  } else {
    // Without anchors the node already has its rectangle, so the first placement is reported as a
    // change from an empty one.
    RECT empty{};
    OnRectChanged(&empty, &InitialRect());
  }
  UpdateClipRect();
  return 1;
}

// Puts the new node at the top of its band. The first child is the topmost one, InsertUINode puts
// the node directly above the sibling it is given, and -1 ends a walk along the siblings.
void StandardControlCore::InsertNode(int parentId, int id) {
  if (parentId == 0) {
    NodeTree()->SetRootNode(id, InitialRect());
    return;
  }
  auto isPeak = [&](IControlCore* core) { return core != nullptr && core->IsCursorPeakLayer() != 0; };
  auto isBottom = [&](IControlCore* core) { return core != nullptr && core->IsAlwaysOnBottom() != 0; };

  // A peak layer goes above all its siblings, earlier peak layers included.
  if (m_bCursorPeakLayer != 0) {
    NodeTree()->AddTopUINode(parentId, id, InitialRect());
    return;
  }
  if (m_bAlwaysOnTop != 0) {
    // Looks for the first sibling that is no peak layer and goes directly above it. With children
    // P, T, N (peak, on top, normal) the new node lands before T: P, new, T, N. Nodes without a
    // core are passed over.
    for (int child = NodeTree()->GetFirstChildNode(parentId); child != -1;
         child = NodeTree()->GetNextSiblingNode(child)) {
      IControlCore* core = GetCoreOf(child);
      if (core != nullptr && !isPeak(core)) {
        NodeTree()->InsertUINode(parentId, child, id, InitialRect());
        return;
      }
    }
    // No sibling below the peak layers was found, so the bottom of the list is the place directly
    // under them.
    NodeTree()->AddBottomUINode(parentId, id, InitialRect());
    return;
  }
  if (m_bAlwaysOnBottom != 0) {
    // The band is searched from the bottom up. With N1, N2, B1, B2 the walk starts at B2 and stops
    // at N2; the sibling after N2 is B1, and the new node goes above it: N1, N2, new, B1, B2.
    const int bottom = NodeTree()->GetLastChildNode(parentId);
    if (bottom != -1 && isBottom(GetCoreOf(bottom))) {
      int child = bottom;
      while (child != -1) {
        IControlCore* core = GetCoreOf(child);
        // A node without a core does not end the band; the walk goes on past it.
        if (core != nullptr && !isBottom(core)) break;
        child = NodeTree()->GetPrevSiblingNode(child);
      }
      if (child != -1) {
        // Directly below the first child above the band: the top of the band.
        const int bandTop = NodeTree()->GetNextSiblingNode(child);
        if (bandTop != -1) {
          NodeTree()->InsertUINode(parentId, bandTop, id, InitialRect());
          return;
        }
      }
    }
    // Reached when the last child is not in the band, so that this node starts it, and also when
    // the walk found no sibling above the band.
    NodeTree()->AddBottomUINode(parentId, id, InitialRect());
    return;
  }
  InsertNodeInNormalBand(NodeTree(), ControlManager(), parentId, id, InitialRect());
}

// Raises the control within its own band. A peak layer stays where it was inserted, and a root has
// no siblings to pass.
void StandardControlCore::BringToTop() {
  if (GetControlID() == 0 || NodeTree() == nullptr || m_bCursorPeakLayer != 0) return;
  const int parentId = GetParentId();
  if (parentId == 0) return;
  if (m_bAlwaysOnBottom != 0) {
    const int bottom = NodeTree()->GetLastChildNode(parentId);
    IControlCore* bottomCore = GetCoreOf(bottom);
    if (bottomCore == nullptr || bottomCore->IsAlwaysOnBottom() == 0) return;
    int child = bottom;
    // Trails one step behind child, so that it ends on the topmost member of the band. With N1,
    // B1, B2 and B2 being raised, the walk stops at N1 with below = B1, and B2 moves to B1's
    // place.
    int below = -1;
    while (child != -1) {
      IControlCore* core = GetCoreOf(child);
      if (core != nullptr && core->IsAlwaysOnBottom() == 0) break;
      below = child;
      child = NodeTree()->GetPrevSiblingNode(child);
    }
    // Every sibling lies in the band: nothing moves.
    if (child == -1 || below == -1 || below == GetControlID()) return;
    SetZOrder(below);
    return;
  }
  int sibling = NodeTree()->GetFirstChildNode(parentId);
  if (sibling != -1) {
    IControlCore* core = GetCoreOf(sibling);
    if (core != nullptr && core->IsCursorPeakLayer() != 0) sibling = NodeTree()->GetNextSiblingNode(sibling);
  }
  // A normal control must stay under the always-on-top siblings, so it walks past them; an
  // always-on-top one may take the place of the first. With T1, N1, N2 and N2 being raised,
  // sibling ends on N1.
  if (m_bAlwaysOnTop == 0) {
    while (sibling != -1) {
      IControlCore* core = GetCoreOf(sibling);
      if (core != nullptr && core->IsAlwaysOnTop() == 0) break;
      sibling = NodeTree()->GetNextSiblingNode(sibling);
    }
  }
  // Either there is no sibling to go above, or this control already leads its band.
  if (sibling == -1 || sibling == GetControlID()) return;
  if (Scene() != nullptr) {
    IVisualElement* lowest = FindLowestSubtreeLayer();
    IVisualElement* below = FindHighestLayerBelow();
    if (lowest != nullptr && below != nullptr) {
      // When the lowest layer of this subtree and the highest layer below it share a nonzero
      // group, the order is left alone. Group 0 counts as no group, so two ungrouped layers do not
      // stop the move.
      const int group = Scene()->GetLayerGroup(lowest);
      if (group != 0 && group == Scene()->GetLayerGroup(below)) return;
    }
  }
  SetZOrder(sibling);
}

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

void StandardControlCore::SetRect(const RECT* rect, int mode) {
  if (GetControlID() == 0 || NodeTree() == nullptr || rect == nullptr) return;
  // The node keeps its rectangle in the parent's coordinates. Mode 1 takes screen coordinates,
  // mode 2 the root's, and any other mode the parent's own, so the first two are converted on this
  // copy.
  RECT result = *rect;
  const int parentId = GetParentId();
  if (mode == 1) {
    RECT parentScreen{};
    // With the parent's screen rectangle at 100, 50, a left of 130 becomes 30 and a top of 70
    // becomes 20. If that rectangle cannot be had, the values are used unconverted.
    if (parentId != 0 && ControlManager() != nullptr && ControlManager()->GetControlScreenRect(parentId, &parentScreen) != nullptr)
      plat::OffsetRect(&result, -parentScreen.left, -parentScreen.top);
  } else if (mode == 2) {
    const int root = NodeTree()->GetRootNode();
    // For a direct child of the root both coordinate systems are the same, so there is nothing to
    // map.
    if (parentId != 0 && parentId != root) NodeTree()->MapRect(root, parentId, &result);
  }
  // Whatever a host hands over is held as a layout's rectangle would be.
  result = HeldRect(result);
  RECT old{};
  // The old rectangle must be read before the node is overwritten, because OnRectChanged is given
  // both.
  NodeTree()->GetNodeRect(GetControlID(), 0, &old);
  NodeTree()->SetNodeRect(GetControlID(), &result, 0);
  OnRectChanged(&old, &result);
  UpdateClipRect();
  if (ControlManager() != nullptr && Scene() != nullptr) {
    RECT origin{};
    // The elements are placed by the control's position in the window, worked out from the held
    // rectangle and not from the one passed in.
    ControlManager()->MapRectToWindow(&origin, GetControlID(), &result);
    PlaceElements(&origin);
  }
}

// ---------------------------------------------------------------------------------------
// Show and fade
// ---------------------------------------------------------------------------------------

void StandardControlCore::Show(BOOL show) {
  if (GetControlID() == 0 || NodeTree() == nullptr) return;
  // Brought to 0 or 1 because it is compared with the earlier own state below; a raw 5 would look
  // like a change from 1.
  show = show != 0 ? 1 : 0;
  const int id = GetControlID();
  const VisibilityChange change = SetOwnVisibility(show);
  const BOOL effAfter = change.effectiveAfter;
  // Own and effective visibility are judged apart. If the own flag goes from 0 to 1 while the
  // effective state stays 0, no event is raised and no element invalidated, but the layouts are
  // still told.
  if (change.effectiveBefore != effAfter) {
    CPropertySetHolder set;
    // Only showing has an event beforehand. The own flag is already set when its handlers run, but
    // the elements and the window have not followed yet.
    if (set && effAfter != 0) {
      set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyBeforeShow));
      FireEventOI(Orvic::kEventKeyBeforeShow, set.Get(), Orvic::kHandlerOnBeforeShow);
      // Its handlers may end the page: the window, the input state and the focus history are
      // then no longer this control's, and id may name a control of the next page.
      if (Ended()) return;
    }
    {
      // The inner scope ends the host update before the show or hide event, so the handlers run
      // with it closed.
      Orvic::ElementHostUpdate update(ElementHost());
      OnVisibleChanged(effAfter);
      SyncWindowVisibility(effAfter != 0 ? m_nFadeInTime : m_nFadeOutTime);
      // A control that appears may now lie under the pointer, while one that disappears must not
      // hold on to input.
      if (effAfter != 0)
        RefreshHoverState();
      else
        ReleaseInputState();
      InvalidateElements();
    }
    if (set) {
      // The set is used a second time, so the values of the first event must go first. Without a
      // set neither event is raised, but the visibility still changes.
      set->Clear();
      const std::uint32_t key = effAfter != 0 ? Orvic::kEventKeyShow : Orvic::kEventKeyHide;
      set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(key));
      FireEventOI(key, set.Get(), effAfter != 0 ? Orvic::kHandlerOnShow : Orvic::kHandlerOnHide);
      if (Ended()) return;
    }
  }
  // Depends on the own flag, so it also runs when the effective visibility stayed the same.
  if (change.ownBefore != show) NotifyLayoutsOfVisibility();
  // Done on every hide that gets this far, even if the control was hidden before.
  if (show == 0 && ControlManager() != nullptr) ControlManager()->RemoveFromFocusHistory(id);
}

void StandardControlCore::FadeShow(BOOL show, int duration) {
  if (ElementHost() == nullptr) return;
  Orvic::ElementHostUpdate update(ElementHost());
  // Whether to fade or to switch at once is left to m_fade, which is told if fading is enabled.
  m_fade.Show(show, duration, m_bFadeEnabled != 0, UILib(), ControlManager(), GetControlID());
}

void StandardControlCore::SetAlpha(int alpha) {
  {
    Orvic::ElementHostUpdate update(ElementHost());
    for (ElementList* list : {&m_listElements, &m_listTopElements}) {
      for (ControlElementEntry& entry : *list) {
        entry.element->SetAlpha(alpha);
        if (ElementHost() != nullptr) ElementHost()->InvalidateElement(entry.element);
      }
    }
  }
  // Full transparency also hides the window object. A later alpha above 0 does not show it again
  // here.
  if (alpha == 0 && WindowObject() != nullptr) WindowObject()->Show(Orvic::kShowCodeHide);
}

void StandardControlCore::ShowElements(BOOL show, BOOL invalidate) {
  PrefetchElements();
  for (ElementList* list : {&m_listElements, &m_listTopElements}) {
    for (ControlElementEntry& entry : *list) {
      // SetEnabled need not change what IsShown answers, so the state is compared before and
      // after, and an element whose answer stayed the same is not invalidated.
      const BOOL before = entry.element->IsShown();
      entry.element->SetEnabled(show);
      if (invalidate != 0 && ElementHost() != nullptr && (before != 0) != (entry.element->IsShown() != 0))
        ElementHost()->InvalidateElement(entry.element);
    }
  }
}

void StandardControlCore::DisableFadeEffect(BOOL disable) { m_bFadeEnabled = disable != 0 ? 0 : 1; }

IElementHost* StandardControlCore::SetScene(IScene* scene, IElementHost* host) {
  // The fade is stopped before the elements leave the scene it was running in.
  m_fade.Stop();
  // The elements, the placed background among them, move with the control: out of the old
  // scene now, into the new one once it is stored.
  const bool moving = scene != Scene();
  ElementList normal;
  ElementList top;
  if (moving) TakeElementsFromScene(&normal, &top);
  if (scene != nullptr || host != nullptr) {
    // The background is created here if need be, but not when scene and host are both null: then
    // an existing one is just told that it has no owner.
    if (IImageElement* background = EnsureBackground()) background->SetOwner(scene, host);
  } else if (m_pBackground != nullptr) {
    m_pBackground->SetOwner(nullptr, nullptr);
  }
  IElementHost* answer = ControlCoreBase::SetScene(scene, host);
  if (moving) PutElementsIntoScene(&normal, &top);
  return answer;
}

// ---------------------------------------------------------------------------------------
// Tooltips and cursor
// ---------------------------------------------------------------------------------------

void StandardControlCore::RefreshToolTip() {
  // The tooltip control is looked up by id each time, so no pointer to it is kept that could
  // outlive it.
  IControl* control = ControlManager() != nullptr && m_nTipControlId != 0
                          ? ControlManager()->GetControl(m_nTipControlId)
                          : nullptr;
  ITooltipControl* tooltip = AsTooltip(control);
  if (tooltip == nullptr) {
    // The tip stays in this core, and GetToolTipControl hands it over once it finds a tooltip
    // control.
    m_bTipPending = 1;
    return;
  }
  // One of the two texts is enough to set the tip; only when both are empty is it removed.
  if (!m_strTip.empty() || !m_strTextTip.empty())
    tooltip->SetTip(GetControlID(), m_strTip.c_str(), m_nTipPosition, m_strTextTip.c_str());
  else
    tooltip->RemoveTip(GetControlID());
  m_bTipPending = 0;
}

// Looks for the tooltip control by the known id, then by the configured name, then takes the
// manager's default. The id found is kept for the next call.
IControl* StandardControlCore::GetToolTipControl() {
  if (ControlManager() == nullptr) return nullptr;
  IControl* defaultTip = ControlManager()->GetDefaultToolTip();
  // A default is borrowed: when the manager names another one, or none, the kept id is dropped and
  // the search starts afresh. An id that did not come from the default is left alone.
  if (m_bTipFromDefault && (defaultTip == nullptr || defaultTip->GetControlID() != m_nTipControlId)) {
    m_nTipControlId = 0;
    m_bTipFromDefault = false;
  }
  IControl* control = m_nTipControlId != 0 ? ControlManager()->GetControl(m_nTipControlId) : nullptr;
  if (control == nullptr && !m_strTipName.empty()) {
    // 0 and -1 both mean that no control has the name.
    const int found = ControlManager()->FindControlByName(m_strTipName.c_str(), 0);
    control = found != 0 && found != -1 ? ControlManager()->GetControl(found) : nullptr;
    if (control != nullptr) m_nTipControlId = found;
  }
  if (control == nullptr && defaultTip != nullptr) {
    // A newly taken default has not been given this control's tip yet.
    control = defaultTip;
    m_nTipControlId = control->GetControlID();
    m_bTipFromDefault = true;
    m_bTipPending = 1;
  }
  // RefreshToolTip looks the control up through m_nTipControlId, so the id must be stored before
  // this call.
  if (control != nullptr && m_bTipPending != 0) RefreshToolTip();
  return control;
}

void StandardControlCore::SetToolTipText(const wchar_t* text) {
  if (text != nullptr && text[0] != L'\0') {
    m_strTip = text;
    m_strTextTip = text;
  } else {
    m_strTip.clear();
    m_strTextTip.clear();
  }
  RefreshToolTip();
}

void StandardControlCore::ShowToolTip() {
  // Going through GetToolTipControl delivers a pending tip before it is shown.
  if (ITooltipControl* tooltip = AsTooltip(GetToolTipControl())) tooltip->ShowTipNow(GetControlID());
}

// No tip is answered as null, not as an empty string. The pointer is good only until the tip text
// changes.
const wchar_t* StandardControlCore::GetTipText() { return m_strTip.empty() ? nullptr : m_strTip.c_str(); }

int StandardControlCore::GetTipPosition() { return m_nTipPosition; }

void StandardControlCore::SetCustomCursorID(int cursorId) {
  // An id outside the range for controls means inheriting the cursor; the pointer is not changed
  // at once in that case.
  if (cursorId < Orvic::kFirstControlCursorId || cursorId > Orvic::kLastControlCursorId) {
    SetOwnCursorId(Orvic::kInheritCursorId);
    return;
  }
  // Must be worked out before the new id is stored, because it compares with the old one: setting
  // the same id again leaves the pointer alone.
  const bool hovered = GetControlID() != 0 && ControlManager() != nullptr &&
                       ControlManager()->GetHoverControlID() == GetControlID() && cursorId != OwnCursorId();
  SetOwnCursorId(cursorId);
  if (!hovered) return;
  ICursorFactory* factory = GetCursorFactory();
  // A nonzero answer means the custom cursor is showing and nothing is left to do.
  if (factory == nullptr || factory->SetCustomCursor(cursorId) != 0) return;
  // No file for the id: the pointer shows now what its next move would, the cursor the control
  // asks for itself (a button's hand) or else the default one.
  LRESULT answer = 0;
  if (ControlManager()->DispatchControlMessage(plat::WM_SETCURSOR, 0, 0, &answer, GetControlID()) == 0)
    factory->SetStandardCursor(kCursorNormal);
}

void StandardControlCore::ApplyCursor(int cursorId) {
  // The controls' ids name standard kinds (Edit, Hand ...): a skin without a file for the kind
  // still gets the system's cursor of that kind, and an unknown id the default one. A custom
  // cursor configured under the same number belongs to the controls that carry it as their
  // own cursor id.
  if (ICursorFactory* factory = GetCursorFactory()) factory->SetStandardCursor(cursorId);
}

// ---------------------------------------------------------------------------------------
// Transparency and messages
// ---------------------------------------------------------------------------------------

BOOL StandardControlCore::TestGrayMap(int x, int y, BOOL* decided) {
  *decided = 0;
  // Each early return below leaves decided at 0, and IsTransparentAt then ignores the answer and
  // asks the elements.
  RECT control{};
  GetClientRect(&control);
  if (m_pGrayElement == nullptr) return 1;
  IElementImage* image = m_pGrayElement->GetImage();
  if (image == nullptr) return 1;
  RECT source{};
  if (IElementImageHolder* holder = m_pGrayElement->GetInnerImage()) holder->GetSourceRect(&source);
  RECT area = control;
  if (m_bTransRect != 0) {
    plat::IntersectRect(&m_rcTrans, &m_rcTrans, &control);
    area = m_rcTrans;
  }
  if (!(x >= area.left && x < area.right && y >= area.top && y < area.bottom)) return 1;
  const int areaW = m_bTransRect != 0 ? area.right : control.right - control.left;
  const int areaH = m_bTransRect != 0 ? area.bottom : control.bottom - control.top;
  const int srcW = source.right - source.left;
  const int srcH = source.bottom - source.top;
  int px = x;
  int py = y;
  if (m_nGrayMode == Orvic::kGrayModeStretch) {
    if (areaW <= 0 || areaH <= 0) return 1;
    // Scales the point from the area to the source: with a source 50 wide starting at 10 and an
    // area 200 wide, x = 100 gives 50 * 100 / 200 + 10 = 35. The product is taken as long long so
    // that it cannot overflow an int.
    px = static_cast<int>(static_cast<long long>(srcW) * x / areaW) + source.left;
    py = static_cast<int>(static_cast<long long>(srcH) * y / areaH) + source.top;
  } else if (m_nGrayMode == Orvic::kGrayModeTile) {
    if (srcW <= 0 || srcH <= 0) return 1;
    // Repeats the source across the area: with a width of 16, x = 40 falls on column 8. The second
    // remainder keeps the column from going negative: -3 gives 13.
    px = source.left + ((x % srcW) + srcW) % srcW;
    py = source.top + ((y % srcH) + srcH) % srcH;
  }
  // A pixel outside the image's drawn part never decides; the elements do.
  if (srcW > 0 && srcH > 0 &&
      (px < source.left || px >= source.right || py < source.top || py >= source.bottom))
    return 1;
  *decided = 1;
  // The mask drops the top byte. A black pixel makes the point transparent, any other colour makes
  // it opaque.
  return (image->GetPixel(px, py) & 0x00FFFFFF) == 0 ? 1 : 0;
}

BOOL StandardControlCore::IsTransparentAt(int x, int y, int) {
  // The gray map has the first word; the elements are asked only when it is off or cannot decide.
  if (m_bTransGray != 0) {
    BOOL decided = 0;
    const BOOL result = TestGrayMap(x, y, &decided);
    if (decided != 0) return result;
  }
  for (ControlElementEntry& entry : m_listElements) {
    IVisualElement* element = entry.element;
    if (element->IsShown() == 0) continue;
    // The right and bottom edges are outside: an entry at x = 10 with a width of 20 covers 10 to
    // 29.
    if (x < entry.x || y < entry.y || x >= entry.x + element->GetWidth() || y >= entry.y + element->GetHeight())
      continue;
    // The element is asked in its own coordinates, and the first opaque one settles the answer.
    if (element->IsTransparentAt(x - entry.x, y - entry.y) == 0) return 0;
  }
  // A control without shown elements ends here too, and so counts as transparent.
  return 1;
}

// Unpacks the property set once, so that HandleMessage works on a plain record. A null message
// counts as not handled.
BOOL StandardControlCore::HandleControlMessage(IPropertySet* message) {
  return message != nullptr ? HandleMessage(Orvic::ControlMessage::Read(message)) : 0;
}

BOOL StandardControlCore::HandleMessage(const Orvic::ControlMessage&) { return 0; }

BOOL StandardControlCore::IsMessageWanted(WPARAM, LPARAM, UINT message) {
  // Each message of this range has one bit in the mask, counted from the first: the message three
  // after it is bit 3. The range must not be wider than the mask.
  if (message >= Orvic::kFirstMaskedMessage && message <= Orvic::kLastMaskedMessage)
    return (m_nMessageMask >> (message - Orvic::kFirstMaskedMessage)) & 1U;
  // Messages below the user range and outside the mask are refused without a search, even if the
  // list names them.
  if (message < Orvic::kFirstUserMessage) return 0;
  for (UINT wanted : m_vecMessages) {
    if (wanted == message) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// Fields and hooks
// ---------------------------------------------------------------------------------------

BOOL StandardControlCore::GetTabStop() { return m_bTabStop; }
BOOL StandardControlCore::GetEnableDrag() { return m_bEnableDrag; }
BOOL StandardControlCore::GetEnableDragIn() { return m_bEnableDragIn; }
void StandardControlCore::SetDragState(int state) { m_nDragState = state; }
int StandardControlCore::GetDragState() { return m_nDragState; }
BOOL StandardControlCore::IsAlwaysOnTop() { return m_bAlwaysOnTop; }
BOOL StandardControlCore::IsAlwaysOnBottom() { return m_bAlwaysOnBottom; }
BOOL StandardControlCore::IsCursorPeakLayer() { return m_bCursorPeakLayer; }
void StandardControlCore::GetDragConfig(ControlDragConfig* out) {
  if (out != nullptr) *out = m_dragConfig;
}
// Show calls this with the effective state, inside the host update and before the show or hide
// event.
void StandardControlCore::OnVisibleChanged(BOOL) {}
void StandardControlCore::OnBackgroundRectChanged(const RECT*, const RECT*) {}
void StandardControlCore::OnElementsPlaced() {}

void StandardControlCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  // Drawing does not create a background; a control that has none yet draws nothing here.
  if (m_pBackground != nullptr) m_pBackground->DrawDirty(target, x, y);
}

HWND StandardControlCore::GetOwnWindow() {
  return ControlManager() != nullptr && GetControlID() != 0 ? ControlManager()->GetControlWindow(GetControlID())
                                                            : nullptr;
}

// The fade goes first, so that it cannot work on elements being released, and the base's part
// comes last, after this class has let go of its own.
void StandardControlCore::Destroy() {
  m_fade.Drop();
  ReleaseInputState();
  ReleaseElements();
  ControlCoreBase::Destroy();
}

void StandardControlCore::ReleaseElements() {
  // Repeated here because this method can also be called without Destroy; Drop must therefore bear
  // being called twice in a row.
  m_fade.Drop();
  // Takes the background out of use but leaves its component to the destructor, which gives it
  // back to the factory.
  DetachBackground();
  RemoveAllElements();
}

}  // namespace Orvic
