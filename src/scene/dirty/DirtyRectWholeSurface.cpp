/*
 * Answers one surface-covering rectangle; a null buffer gets the count alone.
 */
#include "scene/dirty/DirtyRectWholeSurface.h"

namespace Orvic {

int DirtyRectWholeSurface::GetRects(RECT* buffer, int n) {
  if (buffer != nullptr && n > 0) buffer[0] = kWholeSurfaceRect;
  return 1;
}

}  // namespace Orvic
