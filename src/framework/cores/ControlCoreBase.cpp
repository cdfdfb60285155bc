/*
 * Carries a control core from construction to teardown and keeps its clip rectangle, layout
 * notices, script bindings and window visibility in step with its node. Creation sets first supply
 * the type id and service pointers; values that need an id wait in the pending set until
 * CompleteCreation applies and releases it. After that, most work goes through the node tree and
 * control manager by id, so an id of 0 or an absent service ends an operation early. Parent and
 * child cores are reached by id too, for clip, cursor and visibility. Calls that can run handlers
 * may end the control, so Clone checks for this between its steps.
 */
#include "framework/cores/ControlCoreBase.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <string>

#include "framework/cores/CAutoSizeListener.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IMessageSink.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/Prefetch.h"

namespace Orvic {

namespace {

// Four margins as the layout files write them: "left,top,right,bottom".
std::wstring MarginsText(const int (&m)[4]) {
  // Four ints of at most 11 characters each, three commas and the terminator need 48 characters,
  // so 64 leaves room for extreme values. Margins 4, 2, 4, 2 give "4,2,4,2".
  wchar_t buffer[64] = {};
  std::swprintf(buffer, 64, L"%d,%d,%d,%d", m[0], m[1], m[2], m[3]);
  return buffer;
}

// A null out is allowed and comes back as null, so callers that use the answer must have passed a
// rectangle.
RECT* CopyRectTo(RECT* out, const RECT& rect) {
  if (out != nullptr) *out = rect;
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and destruction
// ---------------------------------------------------------------------------------------
ControlCoreBase::ControlCoreBase()
    : m_pPendingProps(new CPropertySet()),
      m_scriptObject(Orvic::MakeScriptObjectArg(nullptr, Orvic::kUILibScriptTypeName)) {}

// Repeats the releases of Destroy for a core that is deleted without it. Destroy sets the pointers
// it frees to null, so running both frees nothing twice.
ControlCoreBase::~ControlCoreBase() {
  DropAutoSizeListener();
  if (m_pPendingProps != nullptr) m_pPendingProps->Release(0);
  delete m_pEventListeners;
}

void ControlCoreBase::ReadServiceProperties(IPropertySet* set) {
  // The type id doubles as the "already read" mark. A set without one leaves it at 0, so a later
  // set is read as well and can fill the services that are still null.
  if (set == nullptr || m_nTypeId != 0) return;
  m_nTypeId = static_cast<std::uint32_t>(set->GetDWord(Orvic::kServiceKeyTypeId, 0));
  // The presence test keeps a flag given earlier through SetSubRoot when the set says nothing
  // about it.
  if (set->HasInt(Orvic::kServiceKeySubRoot) != 0) m_bSubRoot = set->GetInt(Orvic::kServiceKeySubRoot, 1);
  // Each service pointer only while it is not set yet.
  auto take = [set]<class T>(T*& slot, std::uint32_t key) {
    // Service pointers travel through the set as DWORD values; 0 stands for an absent one and
    // leaves the slot null for a later set.
    if (slot == nullptr) slot = reinterpret_cast<T*>(set->GetDWord(key, 0));
  };
  take(m_services.controlManager, Orvic::kServiceKeyControlManager);
  take(m_services.nodeTree, Orvic::kServiceKeyNodeTree);
  // The script object record must name the same UI library as the services, so its pointer is
  // written in the one place where that service is taken.
  if (m_services.uiLib == nullptr) {
    take(m_services.uiLib, Orvic::kServiceKeyUILib);
    m_scriptObject.pObject = m_services.uiLib;
  }
  take(m_services.percentLayout, Orvic::kServiceKeyPercentLayout);
  take(m_services.anchorLayout, Orvic::kServiceKeyAnchorLayout);
}

IPropertySet* ControlCoreBase::PendingSet() const { return m_pPendingProps; }

void ControlCoreBase::ApplyDataSource(const wchar_t* text) {
  if (text == nullptr || ControlManager() == nullptr || m_nControlId == 0) return;
  // A repeated name must not unregister and register the source again. This also covers an empty
  // text while no source is set.
  if (m_strDataSource == text) return;
  // The manager is told to drop the old name before it gets the new one, and the stored name
  // changes last because the removal still needs it. With "a" stored and "b" given, the calls are
  // remove "a", then set "b".
  if (!m_strDataSource.empty()) ControlManager()->RemoveDataSource(m_nControlId, m_strDataSource.c_str());
  ControlManager()->SetDataSource(m_nControlId, text);
  m_strDataSource = text;
}

void ControlCoreBase::CompleteCreation() {
  // The listener needs the control id, so an auto-size flag read before creation has been waiting
  // in its state bit until now.
  SetAutoSizeByChildren(m_stateBits[kStateAutoSizeByChildren], 1);
  // The derived core may adjust the pending set here, before ApplyCommonProperties takes the
  // values from it.
  PrepareCreationProps(m_pPendingProps);
  ApplyCommonProperties();
  // Tested after the virtual calls above, because Destroy releases and clears the same pointer. A
  // null pointer afterwards tells PendingSet callers that no values are waiting.
  if (m_pPendingProps != nullptr) m_pPendingProps->Release(0);
  m_pPendingProps = nullptr;
}

void ControlCoreBase::Destroy() {
  // Runs first, while the node tree, the manager and the id can still be used to find a capture or
  // focus held inside the control.
  ReleaseInputState();
  DropAutoSizeListener();
  if (!m_strDataSource.empty() && ControlManager() != nullptr)
    ControlManager()->RemoveDataSource(m_nControlId, m_strDataSource.c_str());
  // An ended control's capture went with its registration; the capture now may be another's.
  if (m_pOwner != nullptr && !Ended()) m_pOwner->ReleaseCapture();
  // The scene and the host are merely forgotten; nothing is released on them here.
  m_pScene = nullptr;
  m_pElementHost = nullptr;
  if (AnchorLayout() != nullptr) AnchorLayout()->RemoveControl(m_nControlId);
  if (PercentLayout() != nullptr) PercentLayout()->RemoveControl(m_nControlId);
  if (m_pPendingProps != nullptr) m_pPendingProps->Release(0);
  m_pPendingProps = nullptr;
  delete m_pEventListeners;
  m_pEventListeners = nullptr;
  m_mapHandlerNames.clear();
}

// ---------------------------------------------------------------------------------------
// IControlCore operations
// ---------------------------------------------------------------------------------------
void ControlCoreBase::Init(IControl* owner, IControlWindowObject* windowObject, void* context) {
  // The three pointers are stored as given and are not released by the destructor or by Destroy.
  m_pOwner = owner;
  m_pWindowObject = windowObject;
  m_pInitContext = context;
}

IElementHost* ControlCoreBase::SetScene(IScene* scene, IElementHost* host) {
  // The hook runs before the store, so an override still gets the old scene from GetScene and the
  // new one as its argument.
  OnSceneChanging(scene);
  m_pScene = scene;
  m_pElementHost = host;
  return host;
}

IScene* ControlCoreBase::GetScene() { return m_pScene; }

IElementHost* ControlCoreBase::GetElementHost() { return m_pElementHost; }

int ControlCoreBase::SetState(int state) {
  m_nState = state;
  // The state decides whether the parent's clip counts, so the stored clip would be out of date
  // without this call. The answer is 0 for every state, not the previous state.
  UpdateClipRect();
  return 0;
}

int ControlCoreBase::GetState() { return m_nState; }

RECT* ControlCoreBase::UpdateClipRect() {
  // Before creation the stored clip is handed back as it stands.
  if (m_nControlId == 0 || NodeTree() == nullptr) return &m_rcClip;
  RECT client{};
  GetClientRect(&client);
  const int parentId = GetParentId();
  // Only state 0 is cut by the parent; any other state, or a parent without a core, leaves the
  // whole client rectangle as the clip.
  IControlCore* parentCore = GetState() == 0 ? GetCoreOf(parentId) : nullptr;
  if (parentCore == nullptr) {
    m_rcClip = client;
    return &m_rcClip;
  }
  RECT parentClip{};
  parentCore->GetClipRect(&parentClip);
  // The parent's clip has to be in this control's coordinates before it can be intersected with
  // the client rectangle. For a 50x30 control at 80,20 in a parent clipped to 0,0,100,100, the
  // mapped clip is -80,-20,20,80 and the result 0,0,20,30.
  NodeTree()->MapRect(parentId, m_nControlId, &parentClip);
  plat::IntersectRect(&m_rcClip, &parentClip, &client);
  return &m_rcClip;
}

RECT* ControlCoreBase::GetClipRect(RECT* out) { return CopyRectTo(out, m_rcClip); }

void ControlCoreBase::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  if (oldRect == nullptr || newRect == nullptr) return;
  // The derived core hears of the new rectangle before either layout manager reacts to it.
  OnRectChanging(newRect);
  // Compared wide: a caller may hand over any rectangle, not only one SetRect held.
  using Wide = long long;
  // In 32 bits, a left edge of -2000000000 and a right edge of 2000000000 would overflow the
  // subtraction.
  const bool resized = Wide{oldRect->right} - oldRect->left != Wide{newRect->right} - newRect->left ||
                       Wide{oldRect->bottom} - oldRect->top != Wide{newRect->bottom} - newRect->top;
  const bool moved = oldRect->left != newRect->left || oldRect->top != newRect->top;
  const bool tracked = IsAnchorTracked() != 0;
  // A change of size takes precedence over a move, so one change gives the anchor manager one
  // notice. From 0,0,10,10 to 5,0,15,10 is a move; to 5,0,20,10 is a resize although the left edge
  // moved too.
  if (resized) {
    if (PercentLayout() != nullptr) PercentLayout()->Relayout(m_nControlId);
    if (AnchorLayout() != nullptr) {
      if (tracked)
        AnchorLayout()->OnControlResizedRebase(m_nControlId);
      else
        AnchorLayout()->OnControlResized(m_nControlId);
    }
  } else if (moved && AnchorLayout() != nullptr) {
    if (tracked)
      AnchorLayout()->OnControlMovedRebase(m_nControlId);
    else
      AnchorLayout()->OnControlMoved(m_nControlId);
  }
}

int ControlCoreBase::GetClassID() { return 0; }

BOOL ControlCoreBase::GetScriptFunction(int handler, wchar_t* buffer, int count) {
  if (handler < 0 || handler > Orvic::kLastHandlerIndex || buffer == nullptr) return 0;
  const auto found = m_mapHandlerNames.find(handler);
  if (found == m_mapHandlerNames.end() || found->second.empty()) return 0;
  // The name is copied whole or not at all: five characters need a count of at least 6 for the
  // terminator. A refusal leaves the buffer untouched.
  if (count <= 0 || found->second.size() >= static_cast<std::size_t>(count)) return 0;
  std::wmemcpy(buffer, found->second.c_str(), found->second.size() + 1);
  return 1;
}

int ControlCoreBase::GetCustomCursorID() {
  if (m_nCustomCursorId != Orvic::kInheritCursorId) return m_nCustomCursorId;
  IControlCore* parentCore = GetCoreOf(GetParentId());
  // Each base core without a cursor of its own asks its parent in turn, so the nearest ancestor
  // with one decides. If there is none, the inherit id itself is the answer.
  return parentCore != nullptr ? parentCore->GetCustomCursorID() : Orvic::kInheritCursorId;
}

// A core that handles the message answers it through its message set.
int ControlCoreBase::AnswerMessageAlone(UINT, WPARAM, LPARAM) { return -1; }

IControlWindowObject* ControlCoreBase::GetWindowObject() { return m_pWindowObject; }

void* ControlCoreBase::GetInitContext() { return m_pInitContext; }

BOOL ControlCoreBase::GetDisableDblClick() { return m_stateBits[kStateDisableDblClick]; }

BOOL ControlCoreBase::HasCapture() {
  // The id test keeps a control that is not yet created from matching a manager that answers 0.
  return m_nControlId != 0 && ControlManager() != nullptr && ControlManager()->GetCaptureControl() == m_nControlId;
}

BOOL ControlCoreBase::HasFocus() {
  return m_nControlId != 0 && ControlManager() != nullptr && ControlManager()->GetFocusControl() == m_nControlId;
}

void ControlCoreBase::SetAlpha(int) {}

void ControlCoreBase::ShowElements(BOOL, BOOL) {}

BOOL ControlCoreBase::IsAnchorTracked() { return 0; }

BOOL ControlCoreBase::GetTipWhenDisabled() { return m_stateBits[kStateTipWhenDisabled]; }

IScrollContent* ControlCoreBase::GetScrollContent() { return nullptr; }

void ControlCoreBase::SetSubRoot(BOOL subRoot) { m_bSubRoot = subRoot; }

BOOL ControlCoreBase::IsSubRoot() { return m_bSubRoot; }

BOOL ControlCoreBase::GetShowTip() { return m_stateBits[kStateShowTip]; }

void ControlCoreBase::SetInitialRect(RECT rect) { m_rcInitial = rect; }

BOOL ControlCoreBase::GetNoFocusWhenLBD() { return m_stateBits[kStateNoFocusWhenLBD]; }

int ControlCoreBase::ReservedZero3(int) { return 0; }

int ControlCoreBase::SyncWindowVisibility(int fadeDuration) {
  if (m_nControlId == 0 || NodeTree() == nullptr) return -1;
  // This is the node's visibility including its ancestors, so hiding a parent also reaches the
  // windows of children whose own flag is still set.
  const BOOL visible = NodeTree()->IsNodeVisible(m_nControlId);
  FadeShow(visible, fadeDuration);
  if (m_pWindowObject != nullptr) {
    // A fading window is hidden by the fade when its alpha reaches 0.
    if (visible != 0)
      m_pWindowObject->Show(Orvic::kShowCodeShow);
    else if (fadeDuration == 0)
      m_pWindowObject->Show(Orvic::kShowCodeHide);
  }
  // Walks from the last child to the first, and each child core repeats this for its own children.
  // Both -1 and 0 end the walk.
  for (int child = NodeTree()->GetLastChildNode(m_nControlId); child != -1 && child != 0;
       child = NodeTree()->GetPrevSiblingNode(child)) {
    // The next sibling's core is asked for while this one is worked on (see PrefetchLines).
    if (const int next = NodeTree()->GetPrevSiblingNode(child); next != -1 && next != 0)
      Orvic::PrefetchLines(GetCoreOf(next), 2, 6);
    if (IControlCore* childCore = GetCoreOf(child)) childCore->SyncWindowVisibility(fadeDuration);
  }
  return -1;
}

BOOL ControlCoreBase::AddEventListener(std::uint32_t eventKey, IControlEventListener* listener) {
  if (listener == nullptr) return 0;
  // The tables are created with the first listener, so a core nobody listens to carries none;
  // removal never creates them.
  if (m_pEventListeners == nullptr) m_pEventListeners = new Orvic::ControlEventListeners();
  return m_pEventListeners != nullptr ? m_pEventListeners->Add(eventKey, listener) : 0;
}

void ControlCoreBase::RemoveEventListener(std::uint32_t eventKey, IControlEventListener* listener) {
  if (m_pEventListeners != nullptr) m_pEventListeners->Remove(eventKey, listener);
}

void ControlCoreBase::SetMessageSink(IMessageSink* sink) { m_pMessageSink = sink; }

IMessageSink* ControlCoreBase::GetMessageSink() { return m_pMessageSink; }

void ControlCoreBase::CopyElementList(ControlElementList*) {}

// ---------------------------------------------------------------------------------------
// The base's own operations
// ---------------------------------------------------------------------------------------
void ControlCoreBase::SetParent(IControl* parent) {
  if (parent == nullptr || m_nControlId == 0 || NodeTree() == nullptr) return;
  const int parentId = parent->GetControlID();
  // A control already under this parent keeps its place among its siblings, as the move would
  // change it.
  if (NodeTree()->GetParentNode(m_nControlId) != parentId) NodeTree()->MoveNodeToTopOf(m_nControlId, parentId);
}

BOOL ControlCoreBase::Clone(IControl* target) {
  if (target == nullptr || target->GetTypeID() != GetTypeID()) return 0;
  CPropertySetHolder set;
  if (!set) return 0;
  WriteCloneProperties(set.Get());
  // The copy's new properties and its show may reach handlers that end either control (their
  // page, and restore the next, whose controls take the same ids): nothing more is copied then.
  const Orvic::ControlRef copy(ControlManager(), target->GetControlID());
  target->SetProperty(set.Get());
  if (Ended() || copy.Ended()) return 0;
  if (m_nControlId != 0 && NodeTree() != nullptr) {
    RECT node{};
    NodeTree()->GetNodeRect(m_nControlId, 0, &node);
    target->SetRect(&node);
    if (Ended() || copy.Ended()) return 0;
    // The own flag is copied rather than the effective one; otherwise a control cloned under a
    // hidden parent would stay hidden wherever the copy is placed.
    target->Show(NodeTree()->GetNodeOwnVisible(m_nControlId));
    if (Ended() || copy.Ended()) return 0;
    // The node stores "disabled" while Enable takes the opposite, hence the swap. No check follows
    // because neither control is touched again.
    target->Enable(NodeTree()->IsNodeDisabled(m_nControlId) != 0 ? 0 : 1);
  }
  return 1;
}

void ControlCoreBase::WriteCloneProperties(IPropertySet* set) {
  using namespace Orvic;
  const int id = m_nControlId;
  // Each group is written only when its service is there. An absent key leaves the matter open,
  // where a made-up 0 would read as a real setting.
  if (id != 0 && NodeTree() != nullptr) {
    set->SetInt(kPropTransparent, NodeTree()->GetNodeHitTransparent(id));
    set->SetInt(kPropTransRegionEventTransparent, NodeTree()->GetNodeHitRegionTest(id));
  }
  if (id != 0 && PercentLayout() != nullptr) {
    set->SetInt(kPropLayoutMode, PercentLayout()->GetLayoutMode(id));
    set->SetInt(kPropPostType, PercentLayout()->GetPostType(id));
    set->SetInt(kPropXPostPercent, PercentLayout()->GetXPostPercent(id));
    set->SetInt(kPropYPostPercent, PercentLayout()->GetYPostPercent(id));
    int m[4] = {};
    PercentLayout()->GetInnerMargins(id, &m[0], &m[1], &m[2], &m[3]);
    set->SetString(kPropInnerMargins, MarginsText(m).c_str());
    // A control without an entry leaves the outs as they are: they must not carry the inner margins.
    m[0] = m[1] = m[2] = m[3] = 0;
    PercentLayout()->GetOuterMargins(id, &m[0], &m[1], &m[2], &m[3]);
    set->SetString(kPropOuterMargins, MarginsText(m).c_str());
  }
  set->SetInt(kPropNoFocusWhenLBD, StateBit(kStateNoFocusWhenLBD));
  set->SetInt(kPropDisableDBlClick, StateBit(kStateDisableDblClick));
  set->SetString(kPropDataSource, m_strDataSource.c_str());
  set->SetInt(kPropAutoSizePostType, m_nAutoSizePostType);
  set->SetInt(kPropAutoSizeByChildren, StateBit(kStateAutoSizeByChildren));
}

void ControlCoreBase::ReadScriptFunctionNames(IPropertySet* set) {
  using namespace Orvic;
  if (set == nullptr || set->HasInt(kHasScriptEventsMarker) == 0) return;
  VisitPresentIds(set, PresentKind::Text, kEventIdBase, kLastHandlerIndex, [&](int n, std::uint32_t key) {
    // Firing reads a bound name into a buffer of kScriptNameSize characters. A longer name is
    // refused whole rather than cut: a cut name would call a function the layout never named.
    const int length = set->GetStringLength(key);
    // A length equal to kScriptNameSize is refused too, since the terminator needs the last place.
    // The refused name is still removed from the set.
    if (length <= 0 || length >= kScriptNameSize) {
      set->RemoveString(key);
      return;
    }
    wchar_t name[kScriptNameSize] = {};
    set->GetString(key, name, kScriptNameSize, 1);
    SetScriptFunction(n, name);
  });
}

BOOL ControlCoreBase::SetScriptFunction(int handler, const wchar_t* name) {
  if (handler < 0 || handler > Orvic::kLastHandlerIndex || name == nullptr || name[0] == L'\0') return 0;
  try {
    // Binding a handler again replaces its name. If memory runs out after the map has made the
    // entry, an empty name stays behind, which GetScriptFunction treats as unbound.
    m_mapHandlerNames[handler] = name;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

RECT* ControlCoreBase::GetClientRect(RECT* out) {
  if (out == nullptr) return nullptr;
  *out = RECT{};
  if (m_nControlId == 0 || NodeTree() == nullptr) return out;
  RECT node{};
  if (NodeTree()->GetNodeRect(m_nControlId, 0, &node) == 0) return out;
  // Left and top stay 0, so right and bottom are the width and height: a node at 30,40,130,90
  // gives 0,0,100,50.
  out->right = node.right - node.left;
  out->bottom = node.bottom - node.top;
  return out;
}

void ControlCoreBase::OnRectChanging(const RECT*) {}

void ControlCoreBase::LoadProperties(IPropertySet*) {}

void ControlCoreBase::PrepareCreationProps(IPropertySet*) {}

void ControlCoreBase::OnSceneChanging(IScene*) {}

void ControlCoreBase::ApplyCommonProperties() {}

}  // namespace Orvic
