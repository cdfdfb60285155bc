// The marquee panel (component 1422): shows rich-text markup and slides it across its area from
// one side to the opposite one for a number of passes, one pixel per given number of
// milliseconds of its scene's UI clock. The slide can pause while the mouse rests on the panel;
// "OnMarqueeEnd" tells scripts and hooks when the last pass is over or the slide is stopped.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kMarqueeCtrlId = 1422;

// Slide directions of StartSlide.
constexpr std::uint32_t kMarqueeRightToLeft = 0;
constexpr std::uint32_t kMarqueeBottomToTop = 1;
constexpr std::uint32_t kMarqueeLeftToRight = 2;
constexpr std::uint32_t kMarqueeTopToBottom = 3;

struct IMarquee : IControl {
  // 65. Adds the markup's runs to the content and redraws; 0 for a null, empty or unparsable
  //     text (the content stays as it was), else the redraw's answer.
  virtual int AppendMarkup(const wchar_t* markup) = 0;
  // 66. Empties the content and redraws; the redraw's answer.
  virtual int ClearContent() = 0;
  // 67. Starts a slide (kMarquee... direction, milliseconds per pixel, passes) from the side
  //     the direction names; 1 when started, 0 without a scene's clock or with 0 passes.
  virtual int StartSlide(std::uint32_t direction, std::uint32_t msPerPixel, std::uint32_t passes) = 0;
  // 68. Holds the slide where it is.
  virtual void PauseSlide() = 0;
  // 69. Lets a held slide go on.
  virtual void ResumeSlide() = 0;
  // 70. Ends a slide that still has passes left ("OnMarqueeEnd" fires) and puts the content at
  //     its current offset, (0, 0) once no slide runs.
  virtual void StopSlide() = 0;

 protected:
  ~IMarquee() = default;
};
