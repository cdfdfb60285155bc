// The static text control (component 339): one caption, single- or multi-line, horizontal or
// vertical, aligned inside the control's rectangle and optionally sizing the control to the
// text. It draws no background, has no events of its own and no children.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kStaticTextCtrlId = 339;

struct IStaticText : IControl {
  // 65. Shows the text (applied as the Caption property); nothing for null.
  virtual void SetText(const wchar_t* text) = 0;
  // 66. The caption's text, owned by the control and valid until the text changes; null when
  //     there is none.
  virtual const wchar_t* GetText() = 0;
  // 67. Sets the text colour (0x00BBGGRR) and repaints the caption.
  virtual void SetTextColor(COLORREF color) = 0;
  // 68. The last text colour given (property or SetTextColor); 0 when none was.
  virtual COLORREF GetTextColor() = 0;

 protected:
  ~IStaticText() = default;
};
