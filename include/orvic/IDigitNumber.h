// The digit number (component 1119): shows an integer with the digit pictures of one image
// strip, right to left from the least significant digit, with a fixed or automatic number of
// places, a gap between places, optional leading zeros and, on a signed strip of 22 frames, a
// sign. The digits sit left, centred or right in the control ("AlignMode"); the mouse passes
// through the control to what lies below.
//
// Strips by frame count: 10 frames are the digits 0..9 (a negative number shows nothing);
// 22 frames are the sign of a positive number (0), its digits 0..9 (1..10), the sign of a
// negative number (11) and its digits 0..9 (12..21). A strip of any other count draws nothing.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kDigitNumberCtrlId = 1119;

struct IDigitNumber : IControl {
  // 65. Shows the number and places the digits again (their width may change); nothing when
  //     the control has no digit layer.
  virtual void SetNumber(int number) = 0;
};
