// The splitter (component 1235): a windowless bar the user drags with the left button to
// resize one sibling control, its host, named by HostName. A vertical bar moves left and right
// and drives the host's right edge; a horizontal one (IsHorizon) moves up and down and drives
// the host's top edge.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kSplitterCtrlId = 1235;

struct ISplitter : IControl {
  // 65. With a host: host and splitter go back to the rectangles saved at the last press (or
  //     at the host lookup and the last property application). Nothing without a host.
  virtual void RestoreLayout() = 0;
  // 66. The host control, null while none is known.
  virtual IControl* GetHostControl() = 0;
  // 67. The host's control id, 0 while no host is known.
  virtual int GetHostControlId() = 0;
};
