// The frame sequence element (component 216): a list of image elements shown one after
// another on its own frame ticker, for a number of passes or for ever.
#pragma once

#include <cstdint>

#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

struct IElementHost;

constexpr std::uint32_t kFrameSequenceElementId = 216;

struct IFrameSequenceElement : IVisualElement {
  static constexpr std::uint32_t kComponentId = kFrameSequenceElementId;

  // 26. Where frame changes are reported; also handed to the element's ticker. Not owned.
  virtual void SetElementHost(IElementHost* host) = 0;
  // 27. Appends a frame element showing the path (kept even when the path cannot be loaded);
  //     the new frame count, 0 when no frame element could be made. The frames are owned.
  virtual int AddFrame(const wchar_t* path) = 0;
  // 28. Shows frame number (1-based) inside one host update that redraws the old and the new
  //     frame; numbers outside 1..count change nothing. Always 0.
  virtual int SetCurrentFrame(int number) = 0;
  // 29. Milliseconds per frame and the number of passes (below 1: for ever); ignored for an
  //     interval of 0 or less.
  virtual void SetPlayParams(int interval, int loops) = 0;
  // 30. Starts stepping from the current frame; FALSE when no play parameters were set.
  virtual BOOL Play() = 0;

 protected:
  ~IFrameSequenceElement() = default;
};
