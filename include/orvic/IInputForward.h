// The input forwarding control (component 1379): an invisible control that re-fires the window
// messages of its parent (the bound control) and of the parent's descendants as its own script
// events, positions in the bound control's coordinates and the modifier keys added. It can also
// keep the focus on the bound control against a set of guarded controls.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kInputForwardCtrlId = 1379;

struct IInputForward : IControl {
  static constexpr std::uint32_t kComponentId = kInputForwardCtrlId;

  // 65. Adds a control id to the focus guard ids: a focus move from the bound control to it is
  //     turned back. A second add of the same id changes nothing.
  virtual void AddFocusGuardId(int controlId) = 0;
  // 66. Removes the id from the focus guard ids; nothing when it is not there.
  virtual void RemoveFocusGuardId(int controlId) = 0;
  // 67. Empties the focus guard ids.
  virtual void ClearFocusGuardIds() = 0;

 protected:
  ~IInputForward() = default;
};
