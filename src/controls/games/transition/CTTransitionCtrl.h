// CTTransitionCtrl: the slide show (component 1168), one object that carries its standard core.
// Its drawing element is its layer (component 1167), which covers the control at its origin and
// runs the show; the control passes its properties, its size and the host's three operations on
// to it. Its node is hit-transparent from the creation message on, so the mouse reaches what
// lies below, and its core takes every message.
//
// Its windowless control site (held by TWinlessControlImpl) gives the core its window's scene
// and keeps the layer at the control's place in that window.
//
// Without a layer (the factory made none) the operations do nothing.
#pragma once

#include "controls/games/transition/ITransitionLayer.h"
#include "controls/games/transition/TransitionKeys.h"
#include "controls/basic/wrapper/TWinlessControlImpl.h"
#include "orvic/ITransition.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTTransitionCtrl final : public TWinlessControlImpl<ITransition, kTransitionCtrlId> {
 public:
  // ---- ITransition: the layer's ----
  void Play(int flag) override;
  void AddImage(const wchar_t* text) override;
  void RemoveImage(const wchar_t* text) override;

  // ---- IControl ----
  // The background, then the layer, into the canvas's dirty area.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The background, then the layer at the control's origin (not topmost), once.
  void SetBackgroundRect(const RECT* rect) override;
  // The layer reads the set.
  void LoadProperties(IPropertySet* set) override;
  // The layout managers hear it as for every control; the layer takes the new size.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;

  // ---- State for tests ----
  ITransitionLayer* GetLayer() const { return m_layer.Get(); }

 protected:
  // The creation message makes the node hit-transparent; every message is taken (1).
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  TOrvicPtr<ITransitionLayerComponent> m_layer;
};

}  // namespace Orvic
