// The tooltip control as the control cores and the control manager use it: it shows the tips
// other controls hand it and hears their mouse messages. Operations are numbered by their slot
// after the 65 control operations.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

// The windowless tooltip and its windowed twin, which the control creator picks for
// "CreateType" "win".
constexpr std::uint32_t kTooltipCtrlId = 415;
constexpr std::uint32_t kWinTooltipCtrlId = 1062;

struct ITooltipControl : IControl {
  // 65. Keeps the control's tip: the markup tip, else the plain textTip escaped into a font
  //     run, shown at position (a TipPosition value) when the mouse rests on the control;
  //     replaces an earlier tip of the control. Nothing for id 0 or when both texts are empty.
  virtual void SetTip(int controlId, const wchar_t* tip, int position, const wchar_t* textTip) = 0;
  // 66. Forgets the control's tip, tells the control (an empty TipName) and hides the tip when
  //     it is the one shown; nothing for a control without a tip here.
  virtual void RemoveTip(int controlId) = 0;
  // 67. Forgets every tip and clears the tip name of the controls that used this tooltip.
  virtual void RemoveAllTips() = 0;
  // 68. Hears a mouse message the control received (set keys 0 message, 1 wParam, 2 lParam;
  //     the caller keeps the set).
  virtual void RelayMessage(int controlId, IPropertySet* message) = 0;
  // 69. Puts the tooltip's top-left corner at the point (parent coordinates) and shows it
  //     (after the delay, when there is one); (-9999, -9999) places it next to the pointer
  //     instead. TRUE when it shows or waits to; FALSE before the tooltip is created.
  virtual BOOL ShowAt(POINT point) = 0;
  // 70. The markup the tooltip shows from now on (a script may choose other content), without
  //     placing or showing it; nothing for null. The caller keeps the text.
  virtual void SetText(const wchar_t* text) = 0;
  // 71. The wait between the pointer coming to rest and the tip showing; negative values are
  //     ignored. Answers the argument.
  virtual int SetDelayTime(int milliseconds) = 0;
  // 72. How long a shown tip stays (0: until hidden); negative values are ignored. Answers the
  //     argument.
  virtual int SetShowTime(int milliseconds) = 0;
  // 73. While shown, hides the tip now shown after that many milliseconds instead of the show
  //     time; nothing for 0 or less.
  virtual void HideAfter(int milliseconds) = 0;
  // 74. Milliseconds since the tooltip was last shown, 0 while hidden.
  virtual int GetShownTime() = 0;
  // 75. Appends markup to the text shown; nothing for null.
  virtual void AppendText(const wchar_t* markup) = 0;
  // 76. Empties the text shown.
  virtual void ClearText() = 0;
  // 77. Escapes text as markup into buffer (size characters); FALSE when it does not fit or the
  //     tooltip has no text child.
  virtual BOOL EscapeText(const wchar_t* text, wchar_t* buffer, int size) = 0;
  // 78. Shows the control's tip at once, whatever the delay (a position "Default" acts as
  //     "Top" for this call); 1, or 0 when the control has no tip here.
  virtual int ShowTipNow(int controlId) = 0;
  // 79. TRUE while the tooltip has no text to show.
  virtual BOOL IsEmpty() = 0;

 protected:
  ~ITooltipControl() = default;
};
