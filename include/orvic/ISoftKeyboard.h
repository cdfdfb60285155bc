// The soft keyboard (component 1393): an on-screen keyboard assembled from its layout children.
// Once its layout is restored it binds its key buttons (named with the character they type),
// the button "Backspace" and the check boxes "Shift" and "CapsLock"; it shows on each key what
// a click would type now and turns a click on a key into one key event carrying the character.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kSoftKeyboardCtrlId = 1393;

struct ISoftKeyboard : IControl {
  // 65. Checks (non-zero) or clears the bound "Shift" check box, which then reports the change
  //     to the keyboard; 1 when the box was told, 0 while none is bound or it is gone.
  virtual int SetShift(int on) = 0;
  // 66. The same for the bound "CapsLock" check box.
  virtual int SetCapsLock(int on) = 0;
  // 67. Moves the character keys among the places recorded at binding, row by row, each row
  //     turned by a random amount; nothing while no key is bound.
  virtual void ShuffleKeys() = 0;

 protected:
  ~ISoftKeyboard() = default;
};
