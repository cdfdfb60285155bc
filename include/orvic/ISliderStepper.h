// The slider stepper (component 1387): a control that draws nothing and binds, once its layout
// exists, up to four button children and one slider child. Walking its children from the
// newest (topmost) to the oldest it fills the button slots step-back, step-forward, decide-one
// and decide-zero, and takes the first slider in layout order; a click on a bound button steps
// the slider back or forward by its line size or, deciding with 1 or 0, takes it to its upper or
// lower end.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kSliderStepperCtrlId = 1387;

struct ISliderStepper : IControl {
  // 65. Enables or disables the bound buttons (step-forward, step-back, decide-one,
  //     decide-zero), then the bound slider.
  virtual void EnableChildren(BOOL enable) = 0;
  // 66. Shows or hides the bound buttons in the same order; the slider keeps its visibility.
  virtual void ShowButtons(BOOL show) = 0;

 protected:
  ~ISliderStepper() = default;
};
