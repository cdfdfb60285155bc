// The check box control (component 370): a box image, a check mark over it and a caption to its
// right; a click toggles it and every change reports "OnSignaled" or "OnUnSignaled".
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kCheckBoxCtrlId = 370;

struct ICheckBox : IControl {
  // 65. 1 when the box is checked, else 0.
  virtual int GetCheck() = 0;
  // 66. Non-zero checks the box and signals "OnSignaled" (also when it was checked); 0 clears it
  //     and signals "OnUnSignaled", except on a one-way box, which stays checked.
  virtual void SetCheck(int check) = 0;

 protected:
  ~ICheckBox() = default;
};
