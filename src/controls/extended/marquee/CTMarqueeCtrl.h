// The marquee panel (component 1422): the windowless wrapper over the marquee core. Every
// operation of the marquee's own interface goes on to the core; a wrapper whose core is gone
// refuses to start and shows nothing.
#pragma once

#include <cstdint>

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/extended/marquee/CTMarqueeCore.h"
#include "orvic/IMarquee.h"

namespace Orvic {

class CTMarqueeCtrl final : public TControlWrapper<IMarquee, kMarqueeCtrlId, CTMarqueeCore, false> {
 public:
  int AppendMarkup(const wchar_t* markup) override { return Core() != nullptr ? Core()->AppendMarkup(markup) : 0; }
  int ClearContent() override { return Core() != nullptr ? Core()->ClearContent() : 0; }
  int StartSlide(std::uint32_t direction, std::uint32_t msPerPixel, std::uint32_t passes) override {
    return Core() != nullptr ? Core()->StartSlide(direction, msPerPixel, passes) : 0;
  }
  void PauseSlide() override {
    if (Core() != nullptr) Core()->PauseSlide();
  }
  void ResumeSlide() override {
    if (Core() != nullptr) Core()->ResumeSlide();
  }
  void StopSlide() override {
    if (Core() != nullptr) Core()->StopSlide();
  }
};

}  // namespace Orvic
