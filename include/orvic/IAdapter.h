// The selection adapter (component 349): an invisible control that turns a selection reported
// by one control into selections in others. It adds no operation to IControl.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kAdapterCtrlId = 349;

struct IAdapter : IControl {
  static constexpr std::uint32_t kComponentId = kAdapterCtrlId;

 protected:
  ~IAdapter() = default;
};
