// The tooltip control as the control cores use it: it shows the tips other controls hand it.
#pragma once

#include "orvic/IControl.h"

struct ITooltipControl : IControl {
  // 65. Shows tip and textTip (either may be empty) at position when the mouse rests on the
  //     control; replaces an earlier tip of the control.
  virtual void SetTip(int controlId, const wchar_t* tip, int position, const wchar_t* textTip) = 0;
  // 66. Forgets the control's tip.
  virtual void RemoveTip(int controlId) = 0;
  // 67. Shows the control's tip at once.
  virtual void ShowTipFor(int controlId) = 0;

 protected:
  ~ITooltipControl() = default;
};
