// The frame image animation control (component 845): one state animation element placed in
// the control or sizing it, whose state may follow the mouse state of another control (its
// Depositor). Each own operation hands its arguments to the element and answers the element's
// result; without an element every one answers 0.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kMultiImageAnimCtrlId = 845;

struct IMultiImageAnim : IControl {
  // 65. Plays the current state's image: for ever when loop is 1, once otherwise; 1.
  virtual int PlayAnimation(int loop) = 0;
  // 66. Stops the current state's image; 1.
  virtual int StopAnimation() = 0;
  // 67. Stops and shows frame of the current state's image; the element's answer (-1 when it
  //     has no current image).
  virtual int SetCurrentFrame(int frame) = 0;
  // 68. Every state image gives its picture back and loads it again; 1.
  virtual int ReloadStateImages() = 0;
  // 69. Every state image loads again from the name it keeps; 1.
  virtual int ReloadStateImagesByName() = 0;
  // 70. The current state's image stops and refuses later plays; 1.
  virtual int HaltAnimation() = 0;
};
