// The level bar control (component 385): the windowless wrapper over the level bar core.
#pragma once

#include "controls/basic/level_bar/CTLevelBarCore.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/ILevelBar.h"

namespace Orvic {

// Passes each ILevelBar call straight to the CTLevelBarCore behind Core() and returns its result
// unchanged. The range, position, images and shine all live in that core, so the wrapper has
// nothing to keep in step. While Core() is null, calls with a result give 0 or null and the others
// do nothing.
class CTLevelBarCtrl final : public TControlWrapper<ILevelBar, kLevelBarCtrlId, CTLevelBarCore, false> {
 public:
  int SetRange(int min, int max, BOOL redraw) override { return Core() != nullptr ? Core()->SetRange(min, max, redraw) : 0; }
  void GetRange(int* min, int* max) override {
    // Without a core neither output is written, so a caller that may ask that early should
    // initialise both variables.
    if (Core() != nullptr) Core()->GetRange(min, max);
  }
  int SetPos(int pos, BOOL redraw) override { return Core() != nullptr ? Core()->SetPos(pos, redraw) : 0; }
  // Without a core this gives 0, which can also be a real position.
  int GetPos() override { return Core() != nullptr ? Core()->GetPos() : 0; }
  int OffsetPos(int delta, BOOL redraw) override { return Core() != nullptr ? Core()->OffsetPos(delta, redraw) : 0; }
  void SetTextVisible(BOOL visible) override {
    if (Core() != nullptr) Core()->SetTextVisible(visible);
  }
  BOOL IsTextVisible() override { return Core() != nullptr ? Core()->IsTextVisible() : 0; }
  void SetTextColor(COLORREF color) override {
    if (Core() != nullptr) Core()->SetTextColor(color);
  }
  void SetText(const wchar_t* text) override {
    if (Core() != nullptr) Core()->SetText(text);
  }
  TextPosition* QueryTextPoint(TextPosition* out, POINT point, POINT* caretPoint) override {
    return Core() != nullptr ? Core()->QueryTextPoint(out, point, caretPoint) : nullptr;
  }
  int SetStep(int step) override { return Core() != nullptr ? Core()->SetStep(step) : 0; }
  // The result is the position before the step, as the core's StepIt goes through OffsetPos.
  int StepIt(BOOL redraw) override { return Core() != nullptr ? Core()->StepIt(redraw) : 0; }
  BOOL SetTopImage(const wchar_t* description) override {
    return Core() != nullptr ? Core()->SetTopImage(description) : 0;
  }
  BOOL SetBottomImage(const wchar_t* description) override {
    return Core() != nullptr ? Core()->SetBottomImage(description) : 0;
  }
  BOOL SetShineImage(const wchar_t* description) override {
    return Core() != nullptr ? Core()->SetShineImage(description) : 0;
  }
  void SetShineEnabled(BOOL enabled) override {
    if (Core() != nullptr) Core()->SetShineEnabled(enabled);
  }
};

}  // namespace Orvic
