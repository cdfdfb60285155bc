// What the control manager's current control (an open menu, for one) answers about a screen
// point: the message dispatcher closes that control when a button goes down outside it. A
// control offers it beside its own interface and is found with dynamic_cast.
#pragma once

#include "orvic/WinTypes.h"

struct IPointContainer {
  // TRUE when the screen point lies on the control (or on a part it opened, such as a
  // submenu); FALSE while the control is hidden.
  virtual BOOL ContainsPoint(int x, int y) = 0;

 protected:
  ~IPointContainer() = default;
};
