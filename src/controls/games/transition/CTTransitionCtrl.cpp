/*
 * Connects the host's control interface to the layer that does the work. Show operations,
 * properties and size changes are forwarded, and the control keeps no show state itself. Where the
 * core has its own part in drawing, background or size, that part runs first and the layer
 * follows. Each path checks the layer pointer before using it.
 */
#include "controls/games/transition/CTTransitionCtrl.h"

#include "controls/basic/CoreElementLookup.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUINodeTree.h"
#include "platform/WindowConstants.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// The host's operations
// ---------------------------------------------------------------------------------------

void CTTransitionCtrl::Play(int flag) {
  if (m_layer) m_layer->Play(flag);
}

void CTTransitionCtrl::AddImage(const wchar_t* text) {
  if (m_layer) m_layer->AddImage(text);
}

void CTTransitionCtrl::RemoveImage(const wchar_t* text) {
  if (m_layer) m_layer->RemoveImage(text);
}

// ---------------------------------------------------------------------------------------
// Drawing and core hooks
// ---------------------------------------------------------------------------------------

void CTTransitionCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  StandardControlCore::Draw(target, x, y);
  // Drawn after the core so that the images lie over the background.
  if (m_layer) m_layer->DrawDirty(target, x, y);
}

void CTTransitionCtrl::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  // The background rectangle can be set repeatedly; asking the core whether it already holds the
  // layer keeps it from being inserted twice.
  if (rect == nullptr || Scene() == nullptr || !m_layer || CoreHoldsElement(this, m_layer.Get())) return;
  InsertElement(m_layer.Get(), rect, &ClipRect(), 0, 0, 0);
}

void CTTransitionCtrl::LoadProperties(IPropertySet* set) {
  if (set != nullptr && m_layer) m_layer->LoadProperties(set);
}

void CTTransitionCtrl::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  if (newRect != nullptr && m_layer) m_layer->SetSize(newRect->right - newRect->left, newRect->bottom - newRect->top);
}

BOOL CTTransitionCtrl::HandleMessage(const Orvic::ControlMessage& message) {
  // The node can only be marked once the tree exists and the control has a non-zero ID.
  if (message.message == plat::WM_CREATE && NodeTree() != nullptr && GetControlID() != 0)
    NodeTree()->SetNodeHitTransparent(GetControlID(), 1);
  return 1;
}

}  // namespace Orvic
