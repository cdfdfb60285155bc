// The level bar control (component 385): a progress indicator. A track image, a fill image whose
// length follows the position inside a range, an optional shine that sweeps along the fill on the
// scene's UI clock and a level text placed by an alignment rule, all over the control's optional
// background; horizontal or vertical.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/ITextModel.h"

constexpr std::uint32_t kLevelBarCtrlId = 385;
// The component id the level bar's core answers for itself.
constexpr std::uint32_t kLevelBarCoreId = 386;

struct ILevelBar : IControl {
  // 65. Sets the range; a position outside it becomes the new maximum. With min >= max nothing
  //     changes and min is answered; otherwise 1.
  virtual int SetRange(int min, int max, BOOL redraw) = 0;
  // 66. Writes the range ends through the non-null pointers.
  virtual void GetRange(int* min, int* max) = 0;
  // 67. Moves the position, clamped into the range; always 1.
  virtual int SetPos(int pos, BOOL redraw) = 0;
  // 68. The position.
  virtual int GetPos() = 0;
  // 69. Adds delta to the position, clamped into the range; answers the previous position.
  virtual int OffsetPos(int delta, BOOL redraw) = 0;
  // 70. Shows or hides the level text; nothing without a text element.
  virtual void SetTextVisible(BOOL visible) = 0;
  // 71. Whether the level text is shown; 0 without a text element.
  virtual BOOL IsTextVisible() = 0;
  // 72. The level text's colour (0x00BBGGRR); nothing without a text element.
  virtual void SetTextColor(COLORREF color) = 0;
  // 73. The level text (applied as its Caption) placed again; nothing for null or without a
  //     text element.
  virtual void SetText(const wchar_t* text) = 0;
  // 74. The text position nearest to point (text-local) and its caret point, as the text
  //     element answers them into out; null without a text element.
  virtual TextPosition* QueryTextPoint(TextPosition* out, POINT point, POINT* caretPoint) = 0;
  // 75. Sets the StepIt increment; answers the previous one.
  virtual int SetStep(int step) = 0;
  // 76. OffsetPos by the step; answers the previous position.
  virtual int StepIt(BOOL redraw) = 0;
  // 77. Loads the fill image from an image description; 0 for a null, empty or too long (260
  //     characters or more) description, else 1.
  virtual BOOL SetTopImage(const wchar_t* description) = 0;
  // 78. The same for the track image.
  virtual BOOL SetBottomImage(const wchar_t* description) = 0;
  // 79. The same for the shine image.
  virtual BOOL SetShineImage(const wchar_t* description) = 0;
  // 80. Lets the shine run (nonzero) or keeps it hidden.
  virtual void SetShineEnabled(BOOL enabled) = 0;

 protected:
  ~ILevelBar() = default;
};
