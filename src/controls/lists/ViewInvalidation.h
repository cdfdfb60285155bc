// A control whose whole visible area changes at once (its rows scroll) has that area redrawn
// as one rectangle: the scene then goes over its layers once, not once for every place a moved
// child left or took.
#pragma once

#include "orvic/IControlManager.h"
#include "orvic/IScene.h"

namespace Orvic {

// Records the clip (in the control's coordinates) of control id in its window for redrawing.
inline void InvalidateControlView(IElementHost* host, IControlManager* manager, int id, const RECT& clip) {
  if (host == nullptr || manager == nullptr || id == 0) return;
  RECT inWindow = clip;
  manager->MapRectToWindow(&inWindow, id, &clip);
  host->InvalidateRect(&inWindow);
}

}  // namespace Orvic
