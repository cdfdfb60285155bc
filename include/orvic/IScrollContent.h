// What a scroll view moves when it hosts a control: the content offers it through its core's
// GetScrollContent, and reports its size with the content-size event whose keys follow.
#pragma once

#include <cstdint>

#include "orvic/WinTypes.h"

// The content-size event: its key (under key 4 of the event's set) and the keys of the size.
constexpr std::uint32_t kEventKeyContentSizeChanged = 0x301107;  // EI_CONTENT_SIZE_CHANGED
constexpr std::uint32_t kSetKeyContentWidth = 0x301108;          // int
constexpr std::uint32_t kSetKeyContentHeight = 0x301109;         // int
// The event number (script handler) of the content-size event.
constexpr int kHandlerContentSizeChanged = 38;

struct IScrollContent {
  // 1. Shows the content scrolled by x pixels horizontally.
  virtual void SetScrollX(int x) = 0;
  // 2. Shows the content scrolled by y pixels vertically.
  virtual void SetScrollY(int y) = 0;
  // 3. The client rectangle the view leaves to the content; the caller keeps it.
  virtual void SetViewRect(const RECT* rect) = 0;
  // 4. The content's visible height, 0 when the content reports its size by event.
  virtual int GetContentHeight() = 0;
  // 5. The content's visible width, 0 when the content reports its size by event.
  virtual int GetContentWidth() = 0;

 protected:
  ~IScrollContent() = default;
};
