// The slide show (component 1168): shows the images of its list one after the other, in the
// order of their texts, each for an interval, and passes from one to the next through one of
// fourteen wipe, box, split and corner effects chosen at random. The mouse passes through it
// to what lies below. Hosts start and stop the show and change the list at run time.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kTransitionCtrlId = 1168;

struct ITransition : IControl {
  // 65. Non-zero starts the show (from what is shown now to the first image); zero wipes the
  //     shown image out, after which the show stops.
  virtual void Play(int flag) = 0;
  // 66. Loads the image the text names and puts it at its text's place in the order; nothing
  //     when the text is listed already or the image does not load.
  virtual void AddImage(const wchar_t* text) = 0;
  // 67. Removes the image of that text and releases it; nothing when there is none.
  virtual void RemoveImage(const wchar_t* text) = 0;
};
