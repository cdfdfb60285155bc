// The scroll bar control (components 364 windowless and 418 windowed): a composite of step
// buttons, channels and a thumb over a scroll model in the SCROLLINFO layout. The scroll view
// and the list box create it as a child and drive it through these operations.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kScrollBarCtrlId = 364;
constexpr std::uint32_t kWinScrollBarCtrlId = 418;

// The scroll model, field for field the platform's SCROLLINFO record (28 bytes).
struct SCROLLINFO {
  UINT cbSize = 0;
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
static_assert(sizeof(SCROLLINFO) == 28, "SCROLLINFO keeps the platform's layout");

struct IScrollBar : IControl {
  // 65. Stores the last argument as the least thumb length and answers it; the first three are
  //     not used.
  virtual int SetMinThumbLength(int reserved1, int reserved2, int reserved3, int length) = 0;
  // 66. Moves to a position clamped into the range; answers the update's end result.
  virtual int SetPos(int position, int reserved) = 0;
  // 67. Derives range and page from the content and view lengths in steps of unit, then
  //     moves to offset.
  virtual int SetScrollRange(int contentLength, int viewLength, int unit, int offset, int reserved) = 0;
  // 68. Applies the range, position and page bits of the record's mask; nothing for null.
  virtual void SetScrollInfo(const SCROLLINFO* info, int reserved) = 0;
  // 69. Copies the whole scroll model into the caller's record; nothing for null.
  virtual void GetScrollInfo(SCROLLINFO* out) = 0;
  // 70. The current position.
  virtual int GetPos() = 0;
  // 71. The bar's cross-axis size in pixels.
  virtual int GetThickness() = 0;
  // 72. Jumps to the minimum; 0 when disabled.
  virtual int ScrollToStart() = 0;
  // 73. Jumps to the maximum; 0 when disabled.
  virtual int ScrollToEnd() = 0;
  // 74. Moves by delta positions, clamped into the range; 0 when disabled.
  virtual int ScrollBy(int delta) = 0;

 protected:
  ~IScrollBar() = default;
};
