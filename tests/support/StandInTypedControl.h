// A control that only answers its component id (the control type): for code that finds a
// control through the control manager and asks nothing else of it. Every other operation
// does nothing and answers 0 or null.
#pragma once

#include <cstdint>

#include "NullControl.h"

namespace OrvicTest {

class StandInTypedControl final : public TNullControl<IControl> {
 public:
  explicit StandInTypedControl(std::uint32_t componentId) : TNullControl<IControl>(componentId) {}
};

}  // namespace OrvicTest
