// The scroll bar control (components 364 windowless and 418 windowed): a composite of step
// buttons, channels and a thumb over a scroll model in the SCROLLINFO layout. The scroll view
// and the list box create it as a child and drive it through these operations.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kScrollBarCtrlId = 364;
constexpr std::uint32_t kWinScrollBarCtrlId = 418;

// The mask bits of a SCROLLINFO record that SetScrollInfo applies.
constexpr UINT kScrollInfoRange = 0x1;
constexpr UINT kScrollInfoPage = 0x2;
constexpr UINT kScrollInfoPos = 0x4;
// The mask of a new scroll model (range, page, position and track position).
constexpr UINT kScrollInfoInitialMask = 23;

// The events of a scroll bar (event key under key 4) and the values each carries.
constexpr std::uint32_t kEventKeySBThumbPosChange = 0x300C00;  // the position changed
constexpr std::uint32_t kSBEventKeyHorizontal = 0x300C01;      // int: 1 horizontal, 0 vertical
constexpr std::uint32_t kSBEventKeyScrollInfo = 0x300C02;      // DWORD: the bar's SCROLLINFO record
constexpr std::uint32_t kEventKeySBMouseLease = 0x300C03;      // the mouse left the bar
constexpr std::uint32_t kSBEventKeyLeaveParam = 0x300C04;      // DWORD: the leave message's first parameter
constexpr std::uint32_t kSBEventKeyMaximum = 0x300C05;         // int: the maximum
constexpr std::uint32_t kSBEventKeyPosition = 0x300C06;        // int: the position

struct IScrollBar : IControl {
  // 65. Stores the last argument as the least thumb length (no relayout) and answers it; the
  //     first three are not used.
  virtual int SetMinThumbLength(int reserved1, int reserved2, int reserved3, int length) = 0;
  // 66. Moves to a position clamped to the maximum, then to the minimum, lays out and reports
  //     the change; answers 1.
  virtual int SetPos(int position, int reserved) = 0;
  // 67. Derives the range, (content - view) / unit rounded up, and the page, view / unit, then
  //     moves to offset / unit rounded up. Invalid lengths only reset the position (and give
  //     page 1 when the content is shorter than the view). Answers SetPos's answer.
  virtual int SetScrollRange(int contentLength, int viewLength, int unit, int offset, int reserved) = 0;
  // 68. Applies the record's range (only when non-empty and holding the record's position),
  //     position and page (not 0) bits, then lays out; nothing for null. The caller keeps the
  //     record.
  virtual void SetScrollInfo(const SCROLLINFO* info, int reserved) = 0;
  // 69. Copies the whole scroll model into the caller's record; nothing for null.
  virtual void GetScrollInfo(SCROLLINFO* out) = 0;
  // 70. The current position.
  virtual int GetPos() = 0;
  // 71. The bar's cross-axis size in pixels: its height when horizontal, else its width.
  virtual int GetThickness() = 0;
  // 72. Jumps to the minimum and reports it; 0 when disabled, else 1.
  virtual int ScrollToStart() = 0;
  // 73. Jumps to the maximum and reports it; 0 when disabled, else 1.
  virtual int ScrollToEnd() = 0;
  // 74. Moves by delta positions, clamped into the range, and reports it; 0 when disabled,
  //     else 1.
  virtual int ScrollBy(int delta) = 0;

 protected:
  ~IScrollBar() = default;
};
