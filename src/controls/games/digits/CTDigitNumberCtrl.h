// CTDigitNumberCtrl: the digit number (component 1119), one object that carries its standard
// core. Its drawing element is its digit layer (component 1120), which holds the number and the
// strip and answers its own size; the control places the layer by "AlignMode" (left, centred,
// or right for every other value) at the top of its rectangle whenever the number, the
// properties or the rectangle change. Its node is hit-transparent from the creation message on,
// so the mouse reaches what lies below, and its core takes every message.
//
// Its windowless control site (held by TWinlessControlImpl) gives the core its window's scene;
// the final release takes the core and the layer out of the control manager, the layout and
// the scene. Without a layer (the factory made none) the number and the placement are skipped.
#pragma once

#include "controls/basic/wrapper/TWinlessControlImpl.h"
#include "controls/games/digits/DigitNumberKeys.h"
#include "controls/games/digits/IDigitLayer.h"
#include "orvic/IDigitNumber.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTDigitNumberCtrl final : public TWinlessControlImpl<IDigitNumber, kDigitNumberCtrlId> {
 public:
  // ---- IDigitNumber ----
  void SetNumber(int number) override;

  // ---- IControl ----
  // The background, then the layer at its place, into the canvas's dirty area.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The background, then the layer at the control's origin (not topmost), once; then placed.
  void SetBackgroundRect(const RECT* rect) override;
  // The layer reads the set, the control its "AlignMode"; the layer is placed again.
  void LoadProperties(IPropertySet* set) override;
  // The layout managers hear it as for every control; the layer is placed again.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;

  // Places the layer by the alignment at the top of the control; nothing without a layer.
  void Relayout();

  // ---- State for tests ----
  IDigitLayer* GetLayer() const { return m_layer.Get(); }
  POINT GetDigitsOrigin() const { return POINT{m_nDigitsX, m_nDigitsY}; }
  int GetAlignMode() const { return m_nAlign; }

 protected:
  // The creation message makes the node hit-transparent and places the layer; every message is
  // taken (1).
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  void RedrawLayer();

  TOrvicPtr<IDigitLayerComponent> m_layer;
  int m_nDigitsX = 0;
  int m_nDigitsY = 0;
  int m_nAlign = kDigitAlignRight;
};

}  // namespace Orvic
