// The scroll view control (component 821): hosts one content control, moves it through the
// content's IScrollContent and shows a horizontal and a vertical scroll bar for it. The
// content reports its size, step and offset through events that the view hears by hook.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kScrollViewCtrlId = 821;

// A message a control sends the scroll view's core: a non-null wParam points to the 32-bit
// integer that receives the view's vertical step.
constexpr UINT kScrollViewStepQuery = 0x300304;

struct IScrollView : IControl {
  // 65. Moves both offsets by (dx, dy), each only when the sum is not negative; the content is
  //     not told.
  virtual void Scroll(int dx, int dy) = 0;
  // 66. Writes the client rectangle left to the content into out; answers out.
  virtual RECT* GetViewRect(RECT* out) = 0;
  // 67. The horizontal bar, null when it does not exist; owned by the view.
  virtual IControl* GetHScrollBar() = 0;
  // 68. The vertical bar, null when it does not exist; owned by the view.
  virtual IControl* GetVScrollBar() = 0;
  // 69. The horizontal bar's ScrollToStart; 0 without a bar.
  virtual int HScrollToStart() = 0;
  // 70. The horizontal bar's ScrollToEnd; 0 without a bar.
  virtual int HScrollToEnd() = 0;
  // 71. The horizontal bar's ScrollBy; 0 without a bar.
  virtual int HScrollBy(int delta) = 0;
  // 72. The vertical bar's ScrollToStart; 0 without a bar.
  virtual int VScrollToStart() = 0;
  // 73. The vertical bar's ScrollToEnd; 0 without a bar.
  virtual int VScrollToEnd() = 0;
  // 74. The vertical bar's ScrollBy; 0 without a bar.
  virtual int VScrollBy(int delta) = 0;

 protected:
  ~IScrollView() = default;
};
