// The tooltip control as the control cores and the control manager use it: it shows the tips
// other controls hand it and hears their mouse messages. The operations the tooltip control
// adds between RelayMessage and ShowTipFor (placement, text, timing) come with that control.
#pragma once

#include "orvic/IControl.h"

struct ITooltipControl : IControl {
  // 65. Shows tip and textTip (either may be empty) at position when the mouse rests on the
  //     control; replaces an earlier tip of the control.
  virtual void SetTip(int controlId, const wchar_t* tip, int position, const wchar_t* textTip) = 0;
  // 66. Forgets the control's tip.
  virtual void RemoveTip(int controlId) = 0;
  // 67. Forgets every tip and clears the tip name of the controls that used this tooltip.
  virtual void RemoveAllTips() = 0;
  // 68. Hears a mouse message the control received (set keys 0 message, 1 wParam, 2 lParam;
  //     the caller keeps the set).
  virtual void RelayMessage(int controlId, IPropertySet* message) = 0;
  // 78. Shows the control's tip at once.
  virtual void ShowTipFor(int controlId) = 0;

 protected:
  ~ITooltipControl() = default;
};
