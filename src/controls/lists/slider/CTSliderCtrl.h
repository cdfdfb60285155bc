// The slider control (component 394): the windowless wrapper over the slider core.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/slider/CTSliderCore.h"
#include "orvic/ISlider.h"

namespace Orvic {

// Forwards each slider call unchanged to the core that Core() returns and holds no state of its
// own. Without a core, the calls that return something give 0 and the others do nothing, so a
// caller needs no check before calling.
class CTSliderCtrl final : public TControlWrapper<ISlider, kSliderCtrlId, CTSliderCore, false> {
 public:
  int GetLineSize() override { return Core() != nullptr ? Core()->GetLineSize() : 0; }
  int SetLineSize(int size) override { return Core() != nullptr ? Core()->SetLineSize(size) : 0; }
  int GetPageSize() override { return Core() != nullptr ? Core()->GetPageSize() : 0; }
  int SetPageSize(int size) override { return Core() != nullptr ? Core()->SetPageSize(size) : 0; }
  // Without a core neither output is written, so the caller's variables keep what they held; set
  // them beforehand.
  void GetRange(int* lower, int* upper) override {
    if (Core() != nullptr) Core()->GetRange(lower, upper);
  }
  void SetRange(int lower, int upper, BOOL redraw) override {
    if (Core() != nullptr) Core()->SetRange(lower, upper, redraw);
  }
  // 0 is also an ordinary position, so this result alone does not tell a slider at 0 from one
  // without a core.
  int GetPos() override { return Core() != nullptr ? Core()->GetPos() : 0; }
  BOOL SetPos(int position, BOOL redraw) override { return Core() != nullptr ? Core()->SetPos(position, redraw) : 0; }
  BOOL SetAccessibleMin(int value) override { return Core() != nullptr ? Core()->SetAccessibleMin(value) : 0; }
  BOOL SetAccessibleMax(int value) override { return Core() != nullptr ? Core()->SetAccessibleMax(value) : 0; }
  int SetVirtualPos(int value, BOOL redraw) override {
    return Core() != nullptr ? Core()->SetVirtualPos(value, redraw) : 0;
  }
  int GetVirtualPos() override { return Core() != nullptr ? Core()->GetVirtualPos() : 0; }
  int Decide(int value) override { return Core() != nullptr ? Core()->Decide(value) : 0; }
  int GetLowerRange() override { return Core() != nullptr ? Core()->GetLowerRange() : 0; }
  int GetUpperRange() override { return Core() != nullptr ? Core()->GetUpperRange() : 0; }
  int GetAccessibleMin() override { return Core() != nullptr ? Core()->GetAccessibleMin() : 0; }
  int GetAccessibleMax() override { return Core() != nullptr ? Core()->GetAccessibleMax() : 0; }
};

}  // namespace Orvic
