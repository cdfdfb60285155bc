// The tooltip control as the control cores and the control manager use it: it shows the tips
// other controls hand it and hears their mouse messages. The operations the tooltip control
// adds between SetText and ShowTipFor (timing, markup) come with that control.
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
  // 69. Puts the tooltip's top-left corner at the point (parent coordinates) and shows it;
  //     (-9999, -9999) places it next to the pointer instead. The result of Show.
  virtual BOOL ShowAt(POINT point) = 0;
  // 70. The text the tooltip shows from now on, without placing or showing it; nothing for
  //     null. The caller keeps the text.
  virtual void SetText(const wchar_t* text) = 0;
  // 78. Shows the control's tip at once.
  virtual void ShowTipFor(int controlId) = 0;

 protected:
  ~ITooltipControl() = default;
};
