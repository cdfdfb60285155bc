// The button control (component 290): a skinned push button with per-state backgrounds and a
// caption; plain, latching or toggle, clicked by the mouse or the space key.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kButtonCtrlId = 290;

struct IButton : IControl {
  // 65. Cuts one horizontal image strip into 2, 3 or 4 per-state backgrounds and applies them;
  //     nothing for another count or an image that cannot be loaded.
  virtual void SetButtonImage(const wchar_t* path, int stateCount) = 0;
  // 66. Sets the caption through the button's full property application; nothing for null.
  virtual void SetCaption(const wchar_t* text) = 0;
  // 67. The caption, owned by the caption element; null without a caption element.
  virtual const wchar_t* GetCaption() = 0;

 protected:
  ~IButton() = default;
};
