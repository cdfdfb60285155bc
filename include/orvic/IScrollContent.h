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
// The scroll-step event ("OnSCScrollStepChange", "oii"): the step in pixels.
constexpr std::uint32_t kEventKeyScrollStepChanged = 0x301400;
constexpr std::uint32_t kSetKeyScrollStep = 0x301401;  // int
constexpr int kHandlerScrollStepChanged = 36;
// The content-offset event ("OnSCDocOffSetChange", "oiii"): how far the content is scrolled.
constexpr std::uint32_t kEventKeyContentOffsetChanged = 0x301402;
constexpr std::uint32_t kSetKeyContentOffsetX = 0x301403;  // int
constexpr std::uint32_t kSetKeyContentOffsetY = 0x301404;  // int
constexpr int kHandlerContentOffsetChanged = 37;
// With the content-size event: present when the view should update its bars without laying
// itself out again.
constexpr std::uint32_t kSetKeyContentSizeBarsOnly = 0x301115;  // int
// The view-size event: the content's visible lengths changed.
constexpr std::uint32_t kEventKeyContentViewSizeChanged = 0x301407;
constexpr std::uint32_t kSetKeyContentViewHeight = 0x301405;  // int
constexpr std::uint32_t kSetKeyContentViewWidth = 0x301406;   // int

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
