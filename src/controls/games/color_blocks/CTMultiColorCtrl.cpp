/*
 * Shows a grid of coloured blocks inside an optional frame and reports presses on them as events.
 * The control holds no colours itself: colour calls go through m_pLayerBlocks to the layer, and a
 * non-zero answer triggers a redraw. LayerOffset ties the parts together, since drawing,
 * insertion, moving and hit testing all use it to place the layer inside the frame. It depends on
 * m_bBorder, so a change of that flag must also move a layer that is already inserted.
 */
#include "controls/games/color_blocks/CTMultiColorCtrl.h"

#include "controls/basic/CoreElementLookup.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

// The colour interface is a second view of the object m_layer holds, so it is cached without
// ownership and is valid only as long as m_layer keeps that object. Without a layer the cast gives
// null, which the colour calls test for.
CTMultiColorCtrl::CTMultiColorCtrl() { m_pLayerBlocks = dynamic_cast<IColorBlocks*>(m_layer.Get()); }

// ---------------------------------------------------------------------------------------
// Elements and drawing
// ---------------------------------------------------------------------------------------

void CTMultiColorCtrl::RedrawLayer() {
  if (m_layer) InvalidateElement(m_layer.Get());
}

void CTMultiColorCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  StandardControlCore::Draw(target, x, y);
  if (target == nullptr) return;
  if (m_bBorder != 0 && m_border) m_border->DrawDirty(target, x, y);
  if (m_layer) m_layer->DrawDirty(target, x + LayerOffset(), y + LayerOffset());
}

void CTMultiColorCtrl::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  // Insertion needs a scene, and this hook may run again later; the CoreHoldsElement tests keep an
  // element from being inserted twice.
  if (rect == nullptr || Scene() == nullptr) return;
  if (m_border && !CoreHoldsElement(this, m_border.Get())) InsertElement(m_border.Get(), rect, &ClipRect(), 0, 0, 0);
  if (m_layer && !CoreHoldsElement(this, m_layer.Get()))
    InsertElement(m_layer.Get(), rect, &ClipRect(), LayerOffset(), LayerOffset(), 0);
}

void CTMultiColorCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  BeginUpdate();
  // Invalidated before loading as well as after, because the set can change the layer's size and
  // place: the first call covers the old area, the last one the new.
  RedrawLayer();
  if (m_layer) m_layer->LoadFromPropertySet(set);
  if (m_border) {
    const int before = m_bBorder;
    // A set without the key leaves the flag as it was, so a partial update does not switch the
    // frame on or off.
    if (set->HasInt(kPropHasBorder) != 0) m_bBorder = set->GetInt(kPropHasBorder, 0);
    m_border->LoadFromPropertySet(set);
    // The layer moves in or out of the frame when the frame comes or goes.
    if (before != m_bBorder && m_layer && CoreHoldsElement(this, m_layer.Get()))
      MoveElement(m_layer.Get(), LayerOffset(), LayerOffset(), 1, 1);
  }
  RedrawLayer();
  EndUpdate();
}

void CTMultiColorCtrl::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  if (newRect == nullptr || !m_border) return;
  // The frame takes the full control size; only the layer is shifted inwards.
  m_border->SetSize(newRect->right - newRect->left, newRect->bottom - newRect->top);
}

// ---------------------------------------------------------------------------------------
// IColorBlocks
// ---------------------------------------------------------------------------------------

int CTMultiColorCtrl::Redrawn(int answer) {
  // An answer of 0 means there is nothing to repaint, and it is passed on unchanged.
  if (answer != 0) RedrawLayer();
  return answer;
}

int CTMultiColorCtrl::SetBlockColor(int index, std::uint32_t color) {
  return m_pLayerBlocks != nullptr ? Redrawn(m_pLayerBlocks->SetBlockColor(index, color)) : 0;
}

int CTMultiColorCtrl::RemoveBlockColor(int index) {
  return m_pLayerBlocks != nullptr ? Redrawn(m_pLayerBlocks->RemoveBlockColor(index)) : 0;
}

std::uint32_t CTMultiColorCtrl::GetBlockColor(int index) {
  return m_pLayerBlocks != nullptr ? m_pLayerBlocks->GetBlockColor(index) : kNoBlockColor;
}

int CTMultiColorCtrl::ClearBlockColors() {
  return m_pLayerBlocks != nullptr ? Redrawn(m_pLayerBlocks->ClearBlockColors()) : 0;
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTMultiColorCtrl::HandleMessage(const Orvic::ControlMessage& message) {
  // A hook that hears the click may release the control: it goes when this call returns.
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || ControlManager() == nullptr || ElementHost() == nullptr) return 0;
  if (message.message == plat::WM_LBUTTONDOWN) OnBlockClick(message.point);
  return 0;
}

void CTMultiColorCtrl::OnBlockClick(POINT point) {
  if (!m_layer || m_pLayerBlocks == nullptr) return;
  // The layer tests points from its own origin, so the offset comes off first: with the frame,
  // control point (5,5) is layer point (4,4).
  const int index = m_layer->HitTestBlock(point.x - LayerOffset(), point.y - LayerOffset());
  if (index == -1) return;
  const std::uint32_t color = m_pLayerBlocks->GetBlockColor(index);
  if (color == kNoBlockColor) return;
  CPropertySetHolder set;
  if (!set) return;
  // The event number travels inside the set too, so a receiver can read it there together with the
  // block's index and colour.
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventColorBlockClick));
  set->SetInt(kEventKeyColorBlockIndex, index);
  set->SetDWord(kEventKeyColorBlockColor, color);
  FireEventOI(kEventColorBlockClick, set.Get(), kHandlerNone);
}

}  // namespace Orvic
