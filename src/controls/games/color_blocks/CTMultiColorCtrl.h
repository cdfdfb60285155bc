// CTMultiColorCtrl: the colour block picker (component 1052), one object that carries its
// standard core. Its drawing elements are a one-pixel frame around the control (a bordered
// rectangle, component 371, shown by "HasBorder") and its colour block layer (component 1051),
// which sits one pixel inside the frame when "HasBorder" is on and at the control's origin
// otherwise. A left-button press on a coloured block fires the block-click event to the hooks
// and listeners (no script function); the picker keeps no selection.
//
// IColorBlocks goes to the layer, which is redrawn after every change it answers non-zero
// (orvic/IMultiColor.h's ColorBlocksOf reaches it). Without a layer (the factory made none)
// the colour operations answer 0 (GetBlockColor kNoBlockColor) and nothing is drawn or fired.
#pragma once

#include "controls/basic/wrapper/TWinlessControlImpl.h"
#include "controls/games/color_blocks/IMultiColorLayer.h"
#include "controls/games/color_blocks/MultiColorKeys.h"
#include "orvic/IImageElements.h"
#include "orvic/IMultiColor.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTMultiColorCtrl final : public TWinlessControlImpl<IMultiColor, kMultiColorCtrlId>, public IColorBlocks {
 public:
  CTMultiColorCtrl();
  ~CTMultiColorCtrl() override = default;

  // ---- IColorBlocks: the layer's, with a redraw after a change ----
  int SetBlockColor(int index, std::uint32_t color) override;
  int RemoveBlockColor(int index) override;
  std::uint32_t GetBlockColor(int index) override;
  int ClearBlockColors() override;

  // ---- IControl ----
  // The background, then the frame and the layer at their places, into the canvas's dirty area.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The background, then the frame at the origin and the layer at its offset (not topmost), once.
  void SetBackgroundRect(const RECT* rect) override;
  // The layer reads the set first; then "HasBorder" and the frame's own settings.
  void LoadProperties(IPropertySet* set) override;
  // The frame follows the control's size.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;

  // ---- State for tests ----
  IMultiColorLayer* GetLayer() const { return m_layer.Get(); }
  IBorderRect* GetBorder() const { return m_border.Get(); }
  int HasBorder() const { return m_bBorder; }
  // The layer's offset in the control: (1, 1) with the frame, (0, 0) without.
  int LayerOffset() const { return m_bBorder != 0 ? 1 : 0; }

 protected:
  // A left-button press while the core has its element host and control manager; always 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  using BorderComponent = TElementComponent<IBorderRect>;

  void RedrawLayer();
  // Redraws the layer after a change that answered non-zero; answers the change's answer.
  int Redrawn(int answer);
  // Fires the block-click event for the coloured block under a control point, if any.
  void OnBlockClick(POINT point);

  TOrvicPtr<IMultiColorLayerComponent> m_layer;
  TOrvicPtr<BorderComponent> m_border{nullptr, kBorderRectId};
  IColorBlocks* m_pLayerBlocks = nullptr;
  int m_bBorder = 1;
};

}  // namespace Orvic
