#include "scene/dirty/DirtyRectWholeSurface.h"

int DirtyRectWholeSurface::GetRects(RECT* buffer, int n) {
  if (buffer != nullptr && n > 0) buffer[0] = kWholeSurfaceRect;
  return 1;
}
