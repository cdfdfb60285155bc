// The frame image animation control (component 845): the windowless wrapper over its core.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/multi_image_anim/CTMultiImageAnimCore.h"
#include "orvic/IMultiImageAnim.h"

namespace Orvic {

// Passes the six animation operations on to the core and answers 0 while there is none. The core
// also answers 0 when it has no element, so a caller cannot tell the two cases apart; the
// remaining control behaviour comes from the wrapper template.
class CTMultiImageAnimCtrl final
    : public TControlWrapper<IMultiImageAnim, kMultiImageAnimCtrlId, CTMultiImageAnimCore, false> {
 public:
  int PlayAnimation(int loop) override { return Core() != nullptr ? Core()->PlayAnimation(loop) : 0; }
  int StopAnimation() override { return Core() != nullptr ? Core()->StopAnimation() : 0; }
  int SetCurrentFrame(int frame) override { return Core() != nullptr ? Core()->SetCurrentFrame(frame) : 0; }
  int ReloadStateImages() override { return Core() != nullptr ? Core()->ReloadStateImages() : 0; }
  int ReloadStateImagesByName() override { return Core() != nullptr ? Core()->ReloadStateImagesByName() : 0; }
  int HaltAnimation() override { return Core() != nullptr ? Core()->HaltAnimation() : 0; }
};

}  // namespace Orvic
