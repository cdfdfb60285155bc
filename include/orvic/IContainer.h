// The container control (component 345, windowed twin 417): a control with a background image
// and children that can size itself to that image, hand its drawing to scripts, show a host's
// raw pixels and act as the content of a scroll view. Also the numbers of its properties and of
// the custom-draw event's set.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

struct IElementImage;

constexpr std::uint32_t kContainerCtrlId = 345;
constexpr std::uint32_t kWinContainerCtrlId = 417;

// Properties of the container.
constexpr std::uint32_t kPropCustomDraw = 0x101500;     // int (boolean)
constexpr std::uint32_t kPropClassID = 0x101501;        // int
constexpr std::uint32_t kPropZoomDirection = 0x101503;  // int (enumeration below)
constexpr std::uint32_t kPropOptiGroup = 0x10011D;      // int (boolean), read by the UI library
constexpr std::uint32_t kPropAutoSize = 0x100209;       // int (boolean)
constexpr std::uint32_t kPropUserValue = 0x100019;      // DWORD, no property name

// "ZoomDirection": which side of the rectangle grows when the container sizes itself.
enum ContainerZoomDirection : int {
  kZoomLeftTop = 0,
  kZoomLeftMiddle = 1,
  kZoomLeftBottom = 2,
  kZoomMiddleTop = 3,
  kZoomMiddleMiddle = 4,
  kZoomMiddleBottom = 5,
  kZoomRightTop = 6,
  kZoomRightMiddle = 7,
  kZoomRightBottom = 8,
};

// The custom-draw event (OnContainerCustomDraw): its key, handler and set keys.
constexpr std::uint32_t kEventKeyContainerCustomDraw = 0x300600;  // EI_CONTAINER_CUSTOMDRAW
constexpr int kHandlerContainerCustomDraw = 41;
constexpr std::uint32_t kSetKeyCustomDrawCanvas = 0x300601;     // DWORD: canvas pointer
constexpr std::uint32_t kSetKeyCustomDrawRect = 0x300602;       // DWORD: address of the RECT
constexpr std::uint32_t kSetKeyCustomDrawUserValue = 0x300603;  // DWORD
constexpr std::uint32_t kSetKeyCustomDrawX = 0x300604;          // int
constexpr std::uint32_t kSetKeyCustomDrawY = 0x300605;          // int
constexpr std::uint32_t kSetKeyCustomDrawFlag = 0x300606;       // byte

struct IContainer : IControl {
  // 65. Shows a host's 32-bit pixels (copied) over the control; nothing for null bits or a
  //     width or height of 0 or less.
  virtual void SetImageBits(int width, int height, const void* bits, int pitch) = 0;
  // 66. The background element's image, null without one; owned by the element.
  virtual IElementImage* GetBackgroundImage() = 0;
  // 67. Hands (1, a, b, x) to the background's inner image; its answer, 0 without one.
  virtual int AdjustBackgroundImage(int a, int b, float x) = 0;

 protected:
  ~IContainer() = default;
};
