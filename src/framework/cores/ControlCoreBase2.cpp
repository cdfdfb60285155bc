// ControlCoreBase2: the IControlCore operations and their fixed defaults, creation through the
// first property set and the property steps.
#include "framework/cores/ControlCoreBase2.h"


#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/SubtreePlacement.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/RelativePlacement.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace Orvic {

ControlCoreBase2::ControlCoreBase2() = default;

// The body runs before the members are destroyed, so the release can still use the id and the
// context.
ControlCoreBase2::~ControlCoreBase2() { ReleaseInputState(); }

// ---------------------------------------------------------------------------------------
// Implemented core operations
// ---------------------------------------------------------------------------------------

void ControlCoreBase2::Init(IControl* owner, IControlWindowObject*, void*) { m_pOwner = owner; }

IElementHost* ControlCoreBase2::SetScene(IScene* scene, IElementHost* host) {
  // The fade is stopped while m_pScene still holds the old scene, because the animator asks for
  // its scene through GetFadeScene, which returns that field.
  m_fade.Stop();
  m_pScene = scene;
  m_pElementHost = host;
  return host;
}

IScene* ControlCoreBase2::GetScene() { return m_pScene; }
IElementHost* ControlCoreBase2::GetElementHost() { return m_pElementHost; }

void ControlCoreBase2::FadeShow(BOOL show, int duration) {
  if (m_pElementHost == nullptr) return;
  ElementHostUpdate update(m_pElementHost);
  m_fade.Show(show, duration, true, UILib(), ControlManager(), m_nControlId);
}

// The event key travels twice, once inside the set and once as the event's own id. If no property
// set could be obtained, the event is dropped.
void ControlCoreBase2::OnFadeEnded(bool shown) {
  CPropertySetHolder set;
  if (!set) return;
  const std::uint32_t key = shown ? kEventKeyLayerFadeInEnd : kEventKeyLayerFadeOutEnd;
  set->SetInt(kSetKeyEventKey, static_cast<int>(key));
  FireEventOI(key, set.Get(), shown ? kHandlerOnLayerFadeInEnd : kHandlerOnLayerFadeOutEnd);
}

// Asking does not create an animator. Until one exists the answer is fully opaque, 255.
int ControlCoreBase2::GetMaxAlpha() const {
  return m_fade.Get() != nullptr ? m_fade.Get()->GetMaxAlpha() : 255;
}

// Intersects the client rectangle with the parent's stored clip, mapped into this control's
// coordinates. The parent's clip is read, not recomputed, so parents must be updated before their
// children. With a client of (0,0,100,50) and a mapped parent clip of (20,-10,80,40), the result
// is (20,0,80,40). Without a parent core the whole client rectangle is kept.
RECT* ControlCoreBase2::UpdateClipRect() {
  RECT client{};
  GetClientRect(&client);
  RECT clip = client;
  const int parentId = GetParentId();
  if (IControlCore* parentCore = GetCoreOf(parentId)) {
    RECT parentClip{};
    parentCore->GetClipRect(&parentClip);
    if (IUINodeTree* tree = NodeTree()) tree->MapRect(parentId, m_nControlId, &parentClip);
    const RECT a = parentClip;
    clip.left = a.left > client.left ? a.left : client.left;
    clip.top = a.top > client.top ? a.top : client.top;
    clip.right = a.right < client.right ? a.right : client.right;
    clip.bottom = a.bottom < client.bottom ? a.bottom : client.bottom;
    // Rectangles that do not overlap give crossed edges: a client right of 100 and a parent clip
    // left of 120 yield left 120, right 100. Such a result becomes all zeros, so readers see a
    // plain empty rectangle.
    if (clip.right <= clip.left || clip.bottom <= clip.top) clip = RECT{};
  }
  m_rcClip = clip;
  return &m_rcClip;
}

RECT* ControlCoreBase2::GetClipRect(RECT* out) {
  if (out != nullptr) *out = m_rcClip;
  return out;
}

// The id is tested against 0 first, so an unregistered control never matches a manager that
// answers 0. HasFocus follows the same rule.
BOOL ControlCoreBase2::HasCapture() {
  IControlManager* manager = ControlManager();
  return m_nControlId != 0 && manager != nullptr && manager->GetCaptureControl() == m_nControlId ? 1 : 0;
}

BOOL ControlCoreBase2::HasFocus() {
  IControlManager* manager = ControlManager();
  return m_nControlId != 0 && manager != nullptr && manager->GetFocusControl() == m_nControlId ? 1 : 0;
}

void ControlCoreBase2::SetSubRoot(BOOL subRoot) { m_bSubRoot = subRoot != 0 ? 1 : 0; }
BOOL ControlCoreBase2::IsSubRoot() { return m_bSubRoot; }

// Fades this control to the visibility the tree reports, then recurses through the cores of its
// children, from the last to the first. The result is -1 on every path.
int ControlCoreBase2::SyncWindowVisibility(int fadeDuration) {
  IUINodeTree* tree = NodeTree();
  if (m_nControlId == 0 || tree == nullptr) return -1;
  FadeShow(tree->IsNodeVisible(m_nControlId), fadeDuration);
  for (int child = tree->GetLastChildNode(m_nControlId); child != -1; child = tree->GetPrevSiblingNode(child)) {
    // A child whose own flag is off is skipped together with everything below it. A child without
    // a core also ends the walk on its branch, since the recursion runs through cores.
    if (tree->GetNodeOwnVisible(child) == 0) continue;
    if (IControlCore* core = GetCoreOf(child)) core->SyncWindowVisibility(fadeDuration);
  }
  return -1;
}

void ControlCoreBase2::SetMessageSink(IMessageSink* sink) { m_pMessageSink = sink; }
IMessageSink* ControlCoreBase2::GetMessageSink() { return m_pMessageSink; }

// ---------------------------------------------------------------------------------------
// Defaults: fixed answers that change nothing and call nothing
// ---------------------------------------------------------------------------------------

int ControlCoreBase2::SetState(int) { return 0; }
int ControlCoreBase2::GetState() { return 0; }
void ControlCoreBase2::OnRectChanged(RECT*, const RECT*) {}
int ControlCoreBase2::GetClassID() { return 0; }
BOOL ControlCoreBase2::GetScriptFunction(int, wchar_t*, int) { return 0; }
int ControlCoreBase2::GetCustomCursorID() { return 0; }
int ControlCoreBase2::AnswerMessageAlone(UINT, WPARAM, LPARAM) { return -1; }
BOOL ControlCoreBase2::FireUnheardMessageEvent(UINT) { return 0; }
// With the id at 0, the operations that test it turn into no-ops. The context stays stored, so a
// later property set does not register this core again.
void ControlCoreBase2::ForgetControlId() {
  m_self.Forget();
  m_nControlId = 0;
}
IControlWindowObject* ControlCoreBase2::GetWindowObject() { return nullptr; }
void* ControlCoreBase2::GetInitContext() { return nullptr; }
BOOL ControlCoreBase2::GetDisableDblClick() { return 0; }
void ControlCoreBase2::SetAlpha(int) {}
void ControlCoreBase2::ShowElements(BOOL, BOOL) {}
BOOL ControlCoreBase2::IsAnchorTracked() { return 0; }
BOOL ControlCoreBase2::GetTipWhenDisabled() { return 0; }
IScrollContent* ControlCoreBase2::GetScrollContent() { return nullptr; }
BOOL ControlCoreBase2::GetShowTip() { return 0; }
void ControlCoreBase2::SetInitialRect(RECT) {}
BOOL ControlCoreBase2::GetNoFocusWhenLBD() { return 0; }
int ControlCoreBase2::ReservedZero3(int) { return 0; }
BOOL ControlCoreBase2::AddEventListener(std::uint32_t, IControlEventListener*) { return 0; }
void ControlCoreBase2::RemoveEventListener(std::uint32_t, IControlEventListener*) {}
void ControlCoreBase2::FireMessageEvent(UINT, IPropertySet*) {}
void ControlCoreBase2::FireEvent(std::uint32_t, IPropertySet*, int, const wchar_t*, const ScriptArg*, std::size_t) {}
void ControlCoreBase2::FireEventV(const char*, const char*, const ScriptArg*, std::size_t) {}
void ControlCoreBase2::FireEventOI(std::uint32_t, IPropertySet*, int) {}

int ControlCoreBase2::GetControlID() { return m_nControlId; }
void ControlCoreBase2::Redraw() { InvalidateElements(); }
void ControlCoreBase2::InvalidateElements() {}
void ControlCoreBase2::Apply3DMode(IPropertySet*) {}
void ControlCoreBase2::LoadProperties(IPropertySet*) {}

// ---------------------------------------------------------------------------------------
// Services of the context
// ---------------------------------------------------------------------------------------

IUINodeTree* ControlCoreBase2::NodeTree() const { return m_pContext != nullptr ? m_pContext->nodeTree : nullptr; }
IControlManager* ControlCoreBase2::ControlManager() const {
  return m_pContext != nullptr ? m_pContext->controlManager : nullptr;
}
Orvic::IUILib* ControlCoreBase2::UILib() const { return m_pContext != nullptr ? m_pContext->uiLib : nullptr; }

// Both "no control" values are filtered here: 0, the id before registration, and -1, the tree's
// answer for no node. Callers can pass either without checking.
IControlCore* ControlCoreBase2::GetCoreOf(int controlId) const {
  IControlManager* manager = ControlManager();
  if (controlId == 0 || controlId == -1 || manager == nullptr) return nullptr;
  return manager->GetControlCore(controlId);
}

// Turns the tree's -1 into 0, so a root control, an unregistered control and a missing tree all
// look the same to callers.
int ControlCoreBase2::GetParentId() const {
  IUINodeTree* tree = NodeTree();
  if (m_nControlId == 0 || tree == nullptr) return 0;
  const int parent = tree->GetParentNode(m_nControlId);
  return parent == -1 ? 0 : parent;
}

// ---------------------------------------------------------------------------------------
// Creation through properties
// ---------------------------------------------------------------------------------------

BOOL ControlCoreBase2::Create(const wchar_t*, IControl*) {
  // SetProperty must already have registered the control with a set carrying the context,
  // otherwise creation fails here.
  if (m_nControlId == 0) return 0;
  RECT empty{};
  SetBackgroundRect(&empty);
  Redraw();
  return 1;
}

void ControlCoreBase2::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  // This must come first: on the first set it supplies the id, the tree and the element host that
  // the following steps depend on.
  ApplyServiceProperties(set);
  {
    // Built after registration because the host may only just have been stored by SetScene. The
    // braces close the update before Alpha is handled.
    ElementHostUpdate update(m_pElementHost);
    LoadProperties(set);
    ApplyCustomIdProperties(set);
    ApplyPositionProperties(set);
    ApplyVisibleProperty(set);
    ApplyDisableProperty(set);
    ApplyTransparentProperties(set);
  }
  // Alpha is read with 0 and so stays in the set, unlike the values read with 1, which are taken
  // out. Ensure creates the animator if none exists yet.
  if (set->HasByte(kPropAlpha) != 0) m_fade.Ensure()->SetMaxAlpha(set->GetByte(kPropAlpha, 0));
}

void ControlCoreBase2::ApplyServiceProperties(IPropertySet* set) {
  // A stored context marks the registration as already attempted, so later sets pass straight
  // through, even if the first attempt stopped at one of the returns below.
  if (set == nullptr || m_pContext != nullptr || set->HasDWord(kServiceKeyLibraryContext) == 0) return;
  m_pContext = reinterpret_cast<const LibraryContext*>(set->GetDWord(kServiceKeyLibraryContext, 1));
  int parentId = 0;
  // The parent id may arrive as an int or as a DWord, and the int wins. The mask keeps the low 32
  // bits, so 0x100000005 gives 5. With neither present it stays 0, which makes the control the
  // root.
  if (set->HasInt(kServiceKeyParentId) != 0)
    parentId = set->GetInt(kServiceKeyParentId, 1);
  else if (set->HasDWord(kServiceKeyParentId) != 0)
    parentId = static_cast<int>(set->GetDWord(kServiceKeyParentId, 1) & 0xFFFFFFFFu);
  // Zero-filled and one element longer than the limit, so a name cut at kControlNameLength is
  // still terminated.
  wchar_t name[kControlNameLength + 1] = {};
  if (set->HasString(kServiceKeyControlName) != 0) {
    if (const wchar_t* whole = set->GetStringPtr(kServiceKeyControlName)) {
      for (int i = 0; i < kControlNameLength && whole[i] != L'\0'; ++i) name[i] = whole[i];
    }
    // Removed only after the copy, because the pointer being read was obtained from the set.
    set->RemoveString(kServiceKeyControlName);
  }
  IControlManager* manager = ControlManager();
  Orvic::IUILib* library = UILib();
  if (m_pContext == nullptr || manager == nullptr || library == nullptr) return;
  // A child shares its parent's scene and host. Only a control without a parent core asks the
  // library for them.
  if (IControlCore* parentCore = GetCoreOf(parentId)) {
    SetScene(parentCore->GetScene(), parentCore->GetElementHost());
  } else {
    IScene* scene = nullptr;
    IElementHost* host = nullptr;
    library->GetScene(&scene, &host);
    SetScene(scene, host);
  }
  IUINodeTree* tree = NodeTree();
  if (tree == nullptr) return;
  const int id = manager->AddControl(name, parentId, m_pOwner, this);
  if (id == 0) return;
  // The id and the registration reference are stored before the node is inserted and OnCreated
  // runs, since OnCreated does nothing while the id is 0.
  m_nControlId = id;
  m_self = ControlRef(manager, id);
  InsertNode(parentId, id);
  OnCreated();
}

// The node starts with an empty rectangle; its real place comes later from
// ApplyPositionProperties. The caller has already checked that the tree exists.
void ControlCoreBase2::InsertNode(int parentId, int id) {
  IUINodeTree* tree = NodeTree();
  const RECT empty{};
  if (parentId == 0) {
    tree->SetRootNode(id, empty);
    return;
  }
  InsertNodeInNormalBand(tree, ControlManager(), parentId, id, empty);
}

void ControlCoreBase2::OnCreated() {
  if (IUINodeTree* tree = NodeTree(); tree != nullptr && m_nControlId != 0) tree->SetNodeVisible(m_nControlId, 1);
}

void ControlCoreBase2::ApplyPositionProperties(IPropertySet* set) {
  IUINodeTree* tree = NodeTree();
  if (set == nullptr || m_nControlId == 0 || tree == nullptr) return;
  RECT rc{};
  // The current rectangle is loaded first, so the placement keys are applied on top of the present
  // position.
  tree->GetNodeRect(m_nControlId, 0, &rc);
  if (ApplyPlacementKeys(set, rc) && m_pOwner != nullptr) m_pOwner->SetRect(&rc);
}

void ControlCoreBase2::ApplyVisibleProperty(IPropertySet* set) {
  if (set == nullptr || set->HasInt(kPropVisible) == 0) return;
  const int visible = set->GetInt(kPropVisible, 1);
  if (m_pOwner != nullptr) m_pOwner->Show(visible);
}

void ControlCoreBase2::ApplyDisableProperty(IPropertySet* set) {
  if (set == nullptr || set->HasInt(kPropDisable) == 0) return;
  const int disable = set->GetInt(kPropDisable, 1);
  // The meaning is inverted: Disable 0 calls Enable(1), and any other value calls Enable(0).
  if (m_pOwner != nullptr) m_pOwner->Enable(disable != 0 ? 0 : 1);
}

void ControlCoreBase2::ApplyTransparentProperties(IPropertySet* set) {
  IUINodeTree* tree = NodeTree();
  if (set == nullptr || m_nControlId == 0 || tree == nullptr) return;
  // Each flag is changed only when its key is present, so a set naming one leaves the other as it
  // was.
  if (set->HasInt(kPropTransparent) != 0)
    tree->SetNodeHitTransparent(m_nControlId, set->GetInt(kPropTransparent, 1) != 0 ? 1 : 0);
  if (set->HasInt(kPropTransRegionEventTransparent) != 0)
    tree->SetNodeHitRegionTest(m_nControlId, set->GetInt(kPropTransRegionEventTransparent, 1) != 0 ? 1 : 0);
}

void ControlCoreBase2::ApplyCustomIdProperties(IPropertySet* set) {
  IControlManager* manager = ControlManager();
  if (set == nullptr || m_nControlId == 0 || manager == nullptr) return;
  if (set->HasDWord(kPropCustomID) != 0) {
    const int customId = static_cast<int>(set->GetDWord(kPropCustomID, 1) & 0xFFFFFFFFu);
    // A custom id of 0 means none, so it is taken from the set but not registered and does not
    // clear an earlier id. CustomData has no such exception: 0 is stored like any other value.
    if (customId != 0) manager->SetCustomID(m_nControlId, customId);
  }
  if (set->HasInt(kPropCustomData) != 0) m_nCustomData = set->GetInt(kPropCustomData, 1);
}

}  // namespace Orvic
