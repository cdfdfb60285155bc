// The line control (component 864): one horizontal or vertical line through the middle of its
// rectangle, as thick as the rectangle is high (or wide), in a colour and a dash style. It adds
// no operation to IControl.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kLineCtrlId = 864;

struct ILine : IControl {
 protected:
  ~ILine() = default;
};
