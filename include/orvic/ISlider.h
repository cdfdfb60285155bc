// The slider (component 394): an integer position picked inside a range by dragging a thumb
// along a channel, by pressing the channel (a jump to the mouse, or paging with auto-repeat),
// with the wheel or with the keys. An accessible minimum and maximum can narrow the range, and
// positions are multiples of the line size. The stepped slider drives it through GetLineSize.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kSliderCtrlId = 394;

struct ISlider : IControl {
  // 65. The line size: the step of the arrow keys and the wheel.
  virtual int GetLineSize() = 0;
  // 66. Stores a line size above 0 (others are ignored); answers the previous line size.
  virtual int SetLineSize(int size) = 0;
  // 67. The page size: the step of the page keys and of channel paging.
  virtual int GetPageSize() = 0;
  // 68. Stores a page size above 0 (others are ignored); answers the previous page size.
  virtual int SetPageSize(int size) = 0;
  // 69. Writes both ends of the range; a null pointer is skipped.
  virtual void GetRange(int* lower, int* upper) = 0;
  // 70. Takes the range when lower < upper (else nothing): the position and the accessible
  //     limits move inside it unsnapped, the thumb is placed and OnSliderThumbPosChange fires.
  virtual void SetRange(int lower, int upper, BOOL redraw) = 0;
  // 71. The position.
  virtual int GetPos() = 0;
  // 72. Clamps the value into the accessible limits (the range where none is set), snaps it
  //     down to a multiple of the line size and, when that changes the position, moves the
  //     thumb and fires OnSliderThumbPosChange. Always 1.
  virtual BOOL SetPos(int position, BOOL redraw) = 0;
  // 73. Sets the accessible minimum; FALSE (nothing changes) above a set maximum or outside the
  //     range. A position below it moves onto it.
  virtual BOOL SetAccessibleMin(int value) = 0;
  // 74. Sets the accessible maximum; FALSE (nothing changes) below a set minimum, outside the
  //     range or below the stored minimum (0 while none is set). A position above it moves onto
  //     it.
  virtual BOOL SetAccessibleMax(int value) = 0;
  // 75. Given up: only writes "Slider::SetVirtualPos Was Abandoned" to the shared logger; 0.
  virtual int SetVirtualPos(int value, BOOL redraw) = 0;
  // 76. Given up: only writes "Slider::GetVirtualPos Was Abandoned" to the shared logger; 0.
  virtual int GetVirtualPos() = 0;
  // 77. Given up: only writes "Slider::Decide Was Abandoned" to the shared logger; 0.
  virtual int Decide(int value) = 0;
  // 78. The lower end of the range.
  virtual int GetLowerRange() = 0;
  // 79. The upper end of the range.
  virtual int GetUpperRange() = 0;
  // 80. The accessible minimum as stored, also while it is not set.
  virtual int GetAccessibleMin() = 0;
  // 81. The accessible maximum as stored, also while it is not set.
  virtual int GetAccessibleMax() = 0;

 protected:
  ~ISlider() = default;
};
