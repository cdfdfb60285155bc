// The second interface of the elements whose look follows a control's state (state text, state
// image, state animation). States: 0 normal, 1 hover, 2 pressed, 3 disabled.
#pragma once

constexpr int kStateNormal = 0;
constexpr int kStateHover = 1;
constexpr int kStatePressed = 2;
constexpr int kStateDisabled = 3;
constexpr int kStateCount = 4;

struct IStateSelector {
  // 1. Shows the look of state index (0..3); other indexes are ignored.
  virtual void SelectState(int index) = 0;

 protected:
  ~IStateSelector() = default;
};
