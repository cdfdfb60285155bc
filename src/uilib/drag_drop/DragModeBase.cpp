/*
 * Holds the screen point where a drag was grabbed and turns it into an offset inside the drag
 * image.
 */
#include "uilib/drag_drop/DragModeBase.h"

#include <algorithm>

#include "uilib/drag_drop/ControlManagerDragDrop.h"

namespace Orvic {

void DragModeBase::GetGrabOffset(POINT* out, const RECT* imageRect) {
  if (out == nullptr || imageRect == nullptr) return;
  // An inverted rectangle counts as empty, since clamp needs an upper bound that is not below 0.
  const LONG width = std::max<LONG>(0, imageRect->right - imageRect->left);
  const LONG height = std::max<LONG>(0, imageRect->bottom - imageRect->top);
  out->x = std::clamp<LONG>(m_grab.x - imageRect->left, 0, width);
  out->y = std::clamp<LONG>(m_grab.y - imageRect->top, 0, height);
}

void DragModeBase::GrabAtCursor() { m_grab = m_owner.CursorPosition(); }

void DragModeBase::GrabAtCentre(int left, int top, int right, int bottom) {
  m_grab.x = (left + right) / 2;
  m_grab.y = (top + bottom) / 2;
}

}  // namespace Orvic
