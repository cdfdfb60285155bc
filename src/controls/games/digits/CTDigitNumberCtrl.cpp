/*
 * Keeps a digit layer placed inside a control and repaints it when its content changes. SetNumber
 * and LoadProperties take the same path: inside one update they redraw the layer at its old place,
 * change it, let Relayout store the new origin, then redraw it there. Draw reads that stored
 * origin, so a change of the layer's width needs a Relayout before the next draw.
 */
#include "controls/games/digits/CTDigitNumberCtrl.h"

#include "controls/basic/CoreElementLookup.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IUIProperty.h"
#include "platform/WindowConstants.h"

namespace Orvic {

void CTDigitNumberCtrl::RedrawLayer() {
  if (m_layer) InvalidateElement(m_layer.Get());
}

void CTDigitNumberCtrl::Relayout() {
  if (!m_layer) return;
  const int w = m_layer->GetWidth();
  RECT client{};
  GetClientRect(&client);
  m_nDigitsY = 0;
  // A client 200 wide and a layer 70 wide give 65 centred and 130 right; a layer wider than the
  // client gets a negative x.
  m_nDigitsX = m_nAlign == kDigitAlignLeft ? 0 : m_nAlign == kDigitAlignCenter ? (client.right - w) / 2 : client.right - w;
  MoveElement(m_layer.Get(), m_nDigitsX, m_nDigitsY, 1, 1);
}

void CTDigitNumberCtrl::SetNumber(int number) {
  if (!m_layer) return;
  BeginUpdate();
  RedrawLayer();
  m_layer->SetNumber(number);
  Relayout();
  RedrawLayer();
  EndUpdate();
}

void CTDigitNumberCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  StandardControlCore::Draw(target, x, y);
  if (target != nullptr && m_layer) m_layer->DrawDirty(target, x + m_nDigitsX, y + m_nDigitsY);
}

void CTDigitNumberCtrl::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  // A later call finds the layer already held by the core and stops before inserting it twice.
  if (rect == nullptr || Scene() == nullptr || !m_layer || CoreHoldsElement(this, m_layer.Get())) return;
  InsertElement(m_layer.Get(), rect, &ClipRect(), 0, 0, 0);
  Relayout();
}

void CTDigitNumberCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  BeginUpdate();
  RedrawLayer();
  if (m_layer) m_layer->LoadFromPropertySet(set);
  if (set->HasByte(kAlignModePropertyId) != 0) m_nAlign = set->GetByte(kAlignModePropertyId, 0);
  Relayout();
  RedrawLayer();
  EndUpdate();
}

void CTDigitNumberCtrl::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  Relayout();
}

BOOL CTDigitNumberCtrl::HandleMessage(const Orvic::ControlMessage& message) {
  if (message.message == plat::WM_CREATE) {
    if (NodeTree() != nullptr && GetControlID() != 0) NodeTree()->SetNodeHitTransparent(GetControlID(), 1);
    Relayout();
  }
  return 1;
}

}  // namespace Orvic
