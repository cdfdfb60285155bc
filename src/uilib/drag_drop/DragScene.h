// The scene a drag draws in (its image, its lock), with the registration of the window control
// that holds it. A handler that ended that window (its page) took the scene along: the drag
// asks the registration before it touches the scene again. The library's own window outlives its
// pages, so a scene of it has no registration to end.
#pragma once

#include "orvic/IControlManager.h"

struct IScene;

namespace Orvic {

struct DragScene {
  IScene* scene = nullptr;
  ControlRef window;
};

}  // namespace Orvic
