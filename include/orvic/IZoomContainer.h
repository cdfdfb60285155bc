// The zoom container (component 1394): one large background image seen through a view that pans
// and zooms, with child controls that stay on their spots of the image. Image coordinates are
// the pixels of the background's image; client coordinates are the container's own (the
// children's rectangles relative to the container). The container keeps a pool of hidden
// children for reuse, can pin children so that panning leaves them in place, and serves as the
// content of a scroll view.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kZoomContainerCtrlId = 1394;

struct IZoomContainer : IControl {
  // 65. A child of the component: a pooled one when the pool holds one (shown again where it
  //     was hidden), else a new unnamed one at (x, y) (image coordinates with fromImage 1); its
  //     control id, 0 without a UI library or when the library makes none. The container owns it.
  virtual int AcquireChild(int x, int y, int componentId, int fromImage) = 0;
  // 66. Gives a child back: recycle hides and pools a shown child whose component has no pooled
  //     child yet (1; 0 and nothing changed otherwise); without recycle the child is destroyed
  //     (the library's answer). 0 for an id that is not a child.
  virtual int ReleaseChild(int id, BOOL recycle) = 0;
  // 67. Moves the view by (dx, dy) client pixels and the children with it (pinned ones stay);
  //     the new source rectangle, the empty rectangle (nothing changed) without an image, with
  //     an empty control or an empty source.
  virtual RECT Pan(int dx, int dy) = 0;
  // 68. Zooms by factor about the control's centre: mode 1 relative to the present view, any
  //     other mode relative to the first view; the new source rectangle, the empty rectangle
  //     (nothing changed) for a factor not above 0, without an image, with an empty control or
  //     when the new view would be empty.
  virtual RECT Zoom(float factor, int mode) = 0;
  // 69. Pins (panning leaves it in place) or unpins a child; 1, 0 for an id that is not a child.
  virtual int SetChildPinned(int id, BOOL pinned) = 0;
  // 70. Converts an image point into client coordinates in place; FALSE, leaving the point,
  //     without an image or with an empty control or source rectangle (or a null argument).
  virtual BOOL ImageToClient(float* x, float* y) = 0;
  // 71. Places a child so that its anchor (align: 0/1/2 left, centre, right in bits 0-1; 0/4/8
  //     top, middle, bottom in bits 2-3) lies at (x, y), image coordinates with fromImage 1;
  //     1, 0 for an id that is not a child.
  virtual int MoveChild(int id, int x, int y, int fromImage, int align) = 0;
  // 72. Keeps the view inside bounds (image coordinates) from now on.
  virtual void SetPanBounds(RECT bounds) = 0;
  // 73. Lets the view go anywhere inside the image again.
  virtual void ClearPanBounds() = 0;

 protected:
  ~IZoomContainer() = default;
};
