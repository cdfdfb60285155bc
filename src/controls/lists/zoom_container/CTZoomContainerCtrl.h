// The zoom container (component 1394): the windowless wrapper over its core, passing each own
// operation on unchanged (rectangles and real numbers included).
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/zoom_container/CTZoomContainerCore.h"
#include "orvic/IZoomContainer.h"

namespace Orvic {

// Forwards the zoom container's operations to the core and keeps no state of its own; without a
// core, calls return zero or an empty rectangle, or do nothing.
class CTZoomContainerCtrl final
    : public TControlWrapper<IZoomContainer, kZoomContainerCtrlId, CTZoomContainerCore, false> {
 public:
  // A pooled child is only shown again where it was; x and y place just a newly created one.
  int AcquireChild(int x, int y, int componentId, int fromImage) override {
    return Core() != nullptr ? Core()->AcquireChild(x, y, componentId, fromImage) : 0;
  }
  int ReleaseChild(int id, BOOL recycle) override { return Core() != nullptr ? Core()->ReleaseChild(id, recycle) : 0; }
  RECT Pan(int dx, int dy) override { return Core() != nullptr ? Core()->Pan(dx, dy) : RECT{}; }
  RECT Zoom(float factor, int mode) override { return Core() != nullptr ? Core()->Zoom(factor, mode) : RECT{}; }
  int SetChildPinned(int id, BOOL pinned) override { return Core() != nullptr ? Core()->SetChildPinned(id, pinned) : 0; }
  BOOL ImageToClient(float* x, float* y) override { return Core() != nullptr ? Core()->ImageToClient(x, y) : 0; }
  // With fromImage 0 and centre alignment, a child spanning 10 to 30 has its anchor at 20, so x =
  // 50 shifts it by 30, to 40 to 60.
  int MoveChild(int id, int x, int y, int fromImage, int align) override {
    return Core() != nullptr ? Core()->MoveChild(id, x, y, fromImage, align) : 0;
  }
  // Bounds given while there is no core are dropped, not kept for later.
  void SetPanBounds(RECT bounds) override {
    if (Core() != nullptr) Core()->SetPanBounds(bounds);
  }
  void ClearPanBounds() override {
    if (Core() != nullptr) Core()->ClearPanBounds();
  }
};

}  // namespace Orvic
