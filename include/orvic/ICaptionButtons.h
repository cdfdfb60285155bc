// The caption buttons (component 350): an invisible control that makes four buttons of a layout,
// found by name, the minimize, maximize, restore and close buttons of a host dialog, and keeps
// their look in step with the host's state. It adds no operation to IControl.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kCaptionButtonsCtrlId = 350;

struct ICaptionButtons : IControl {
  static constexpr std::uint32_t kComponentId = kCaptionButtonsCtrlId;

 protected:
  ~ICaptionButtons() = default;
};
