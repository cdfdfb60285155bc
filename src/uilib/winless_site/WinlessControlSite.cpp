/*
 * Ties a control that has no window of its own to the scene, element host and message sink of its
 * parent's core, or to the library's when it has no parent. Moves run down the node tree, carrying
 * each rectangle both relative to the parent and relative to the window, because cores are placed
 * in window coordinates. The methods share the service pointers from SetServices and the control
 * id, so both must be set before the rest is used; without a manager, moves, parent changes and
 * capture requests do nothing.
 */
#include "uilib/winless_site/WinlessControlSite.h"

#include "orvic/ControlCreationKeys.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"

namespace Orvic {

namespace {

// Deeper than any real control tree; stops a corrupted parent chain.
constexpr int kWinlessSiteMaxTreeDepth = 4096;

}  // namespace

void WinlessControlSite::InheritScene(IControlCore* core, IControl* parent) {
  if (core == nullptr) return;
  IScene* scene = nullptr;
  IElementHost* host = nullptr;
  if (parent != nullptr) {
    IControlCore* parentCore = m_pManager != nullptr ? m_pManager->GetControlCore(parent->GetControlID()) : nullptr;
    // A parent without a core leaves the old scene in place, whereas no parent and no library
    // passes null for both scene and host.
    if (parentCore == nullptr) return;
    scene = parentCore->GetScene();
    host = parentCore->GetElementHost();
  } else if (m_pLibrary != nullptr) {
    m_pLibrary->GetScene(&scene, &host);
  }
  // The core moves its elements from its old scene into this one.
  core->SetScene(scene, host);
}

void WinlessControlSite::InheritMessageSink(IControlCore* core, IControl* parent) {
  if (core == nullptr) return;
  if (parent != nullptr) {
    IControlCore* parentCore = m_pManager != nullptr ? m_pManager->GetControlCore(parent->GetControlID()) : nullptr;
    if (parentCore != nullptr) core->SetMessageSink(parentCore->GetMessageSink());
    return;
  }
  core->SetMessageSink(m_pLibrary != nullptr ? m_pLibrary->GetMessageSink() : nullptr);
}

// Returns FALSE when nothing was placed, including when the tree has no rectangle for this
// control.
BOOL WinlessControlSite::UpdateCoreRect(IControlCore* core) {
  if (core == nullptr || m_pManager == nullptr || m_pTree == nullptr) return FALSE;
  RECT rect{};
  if (!m_pTree->GetNodeRect(m_controlId, FALSE, &rect)) return FALSE;
  RECT inWindow = rect;
  m_pManager->MapRectToWindow(&inWindow, m_controlId, &rect);
  core->PlaceElements(&inWindow);
  return TRUE;
}

BOOL WinlessControlSite::OnParentChanged(IControl* parent) {
  if (m_pManager == nullptr) return FALSE;
  IControlCore* core = m_pManager->GetControlCore(m_controlId);
  IControl* self = m_pManager->GetControl(m_controlId);
  // This has to precede the loop below: a child's InheritScene copies whatever scene this
  // control's core holds at that moment.
  InheritScene(core, parent);
  // The children re-inherit scene and sink from this control.
  if (self != nullptr) {
    // The next sibling is read after SetParent, so that call must leave the child where it is in
    // the chain.
    for (IControl* child = self->GetLastChild(); child != nullptr; child = child->GetPrevSibling())
      child->SetParent(self);
  }
  // Without a scene the children have still been given their parent again; only placement and
  // visibility are skipped.
  if (core == nullptr || core->GetScene() == nullptr) return FALSE;
  UpdateCoreRect(core);
  if (self != nullptr && m_pTree != nullptr) self->Show(m_pTree->GetNodeOwnVisible(m_controlId));
  return TRUE;
}

int WinlessControlSite::SetWindowRect(const RECT* rect) {
  IControl* self = m_pManager != nullptr ? m_pManager->GetControl(m_controlId) : nullptr;
  if (self == nullptr || rect == nullptr) return 0;
  RECT inWindow = *rect;
  m_pManager->MapRectToWindow(&inWindow, m_controlId, rect);
  // The whole subtree moves inside one update bracket, and BeginUpdate's answer is what the caller
  // gets back.
  const int answer = self->BeginUpdate();
  MoveSubtree(m_controlId, *rect, inWindow, 0);
  self->EndUpdate();
  return answer;
}

void WinlessControlSite::MoveSubtree(int id, const RECT& rect, const RECT& inWindow, int depth) {
  if (depth > kWinlessSiteMaxTreeDepth) return;
  // A control with its own window takes the parent-relative rectangle through SetRect, and the
  // walk does not go below it.
  if (m_pManager->GetControlWindow(id) != nullptr) {
    if (IControl* control = m_pManager->GetControl(id)) control->SetRect(&rect);
    return;
  }
  IControlCore* core = m_pManager->GetControlCore(id);
  if (core == nullptr) return;
  // A descendant's clip follows its parent's, computed just before: a grown control shows the
  // children it used to cut off.
  if (depth > 0) core->UpdateClipRect();
  core->PlaceElements(&inWindow);
  if (m_pTree == nullptr) return;
  for (int child = m_pTree->GetLastChildNode(id); child != -1; child = m_pTree->GetPrevSiblingNode(child)) {
    RECT childRect{};
    if (!m_pTree->GetNodeRect(child, FALSE, &childRect)) continue;
    // Child rectangles are relative to their parent: with the parent at (100, 50) in the window, a
    // child at (10, 20, 60, 40) lands at (110, 70, 160, 90).
    const RECT childInWindow{childRect.left + inWindow.left, childRect.top + inWindow.top,
                             childRect.right + inWindow.left, childRect.bottom + inWindow.top};
    MoveSubtree(child, childRect, childInWindow, depth + 1);
  }
}

HWND WinlessControlSite::HostingWindow() {
  if (m_pManager == nullptr) return nullptr;
  if (m_pTree != nullptr) {
    int steps = 0;
    // The search starts at the parent node, and the step limit ends it even if the parent chain
    // loops.
    for (int node = m_pTree->GetParentNode(m_controlId); node != -1 && steps < kWinlessSiteMaxTreeDepth;
         node = m_pTree->GetParentNode(node), ++steps) {
      if (HWND window = m_pManager->GetControlWindow(node)) return window;
    }
  }
  return m_pManager->GetHostWindow();
}

void WinlessControlSite::SetCapture() {
  const HWND window = HostingWindow();
  if (window != nullptr && plat::GetCapture() != window) plat::SetCapture(window);
}

void WinlessControlSite::ReleaseCapture() {
  if (HostingWindow() != nullptr) plat::ReleaseCapture();
}

// Keys absent from the set leave their pointers unchanged. No reference is taken here, so the
// services must outlive their use by this site.
void WinlessControlSite::SetServices(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasDWord(Orvic::kServiceKeyControlManager))
    m_pManager = reinterpret_cast<IControlManager*>(set->GetDWord(Orvic::kServiceKeyControlManager, 0));
  if (set->HasDWord(Orvic::kServiceKeyNodeTree))
    m_pTree = reinterpret_cast<IUINodeTree*>(set->GetDWord(Orvic::kServiceKeyNodeTree, 0));
  if (set->HasDWord(Orvic::kServiceKeyUILib))
    m_pLibrary = reinterpret_cast<Orvic::IUILib*>(set->GetDWord(Orvic::kServiceKeyUILib, 0));
}

}  // namespace Orvic
