// CTFrameDrawCtrl: the frame drawing control (component 1177), one object that carries its
// standard core. Its drawing element is its frame drawing layer (component 1178), which covers
// the control from its origin: the control passes its properties, its size and the host's
// script on to it, and answers the host's questions (which tile lies under a point) from it.
// Its core takes every message (the common script events still fire).
//
// Drawn directly into a canvas (IControl::Draw), the control shows a fixed preview script for
// the layer's mode and side, then hands the layer back the host's script.
//
// Its windowless control site (held by TWinlessControlImpl) gives the core its window's scene
// and keeps the layer at the control's place in that window. Without a layer (the factory made
// none) the operations do nothing, HitTestTile answers -1 and the getters 0.
#pragma once

#include "controls/basic/wrapper/TWinlessControlImpl.h"
#include "controls/games/frame_draw/FrameDrawKeys.h"
#include "controls/games/frame_draw/IFrameDrawLayer.h"
#include "orvic/IFrameDraw.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

// Writes the preview script of a mode and side into records (room for 144, zeroed by the
// caller) and answers its count; previousCount where the preview keeps the count it found (a
// mode outside 0..2, or "GiveTile" seen from a side outside 0..3).
int WriteFramePreview(int mode, int dir, FrameScriptRecord* records, int previousCount);

class CTFrameDrawCtrl final : public TWinlessControlImpl<IFrameDraw, kFrameDrawCtrlId> {
 public:
  // ---- IFrameDraw: the layer's ----
  void SetFrameScript(const FrameScriptRecord* records, int count) override;
  void SetDrawMode(int mode) override;
  int GetDrawMode() override;
  void SetDrawDir(int dir) override;
  int GetDrawDir() override;
  int HitTestTile(int x, int y) override;
  void GetTileRect(RECT* out, int index) override;

  // ---- IControl ----
  // The preview script of the layer's mode and side, into the canvas's dirty area at (x, y).
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The background, then the layer at the control's origin (not topmost), once.
  void SetBackgroundRect(const RECT* rect) override;
  // The layer reads the set and is redrawn.
  void LoadProperties(IPropertySet* set) override;
  // The layout managers hear it as for every control; the layer takes the new size.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;

  // ---- State for tests ----
  IFrameDrawLayer* GetLayer() const { return m_layer.Get(); }
  const FrameScriptRecord* GetScript() const { return m_pScript; }
  int GetRecordCount() const { return m_nRecordCount; }

 protected:
  // Every message is taken (1); none is acted on.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  TOrvicPtr<IFrameDrawLayerComponent> m_layer;
  // The host's script, as it was handed over.
  const FrameScriptRecord* m_pScript = nullptr;
  int m_nRecordCount = 0;
};

}  // namespace Orvic
