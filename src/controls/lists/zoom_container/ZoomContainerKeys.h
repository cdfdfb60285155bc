// The numbers of the zoom container (1394): its pool, its zoom modes and the anchor bits of
// MoveChild. Its properties are the container's "ClassID" and "ZoomDirection" (orvic/IContainer.h)
// with the common "AutoSize" and the background's image mode.
#pragma once

#include <cstdint>

#include "orvic/IContainer.h"
#include "orvic/IZoomContainer.h"

namespace Orvic {

// The children made ready at creation: unnamed, transparent image containers, waiting hidden
// in the pool for AcquireChild.
inline constexpr int kZoomPoolSize = 64;
inline constexpr std::uint32_t kZoomPoolComponentId = kContainerCtrlId;

// Zoom's mode that zooms relative to the present view; every other mode zooms relative to the
// first view the container showed.
inline constexpr int kZoomModeRelative = 1;

// MoveChild's align: bits 0-1 pick the horizontal anchor, bits 2-3 the vertical one.
inline constexpr int kZoomAlignHorizontalMask = 0x3;
inline constexpr int kZoomAlignLeft = 0x0;
inline constexpr int kZoomAlignCentre = 0x1;
inline constexpr int kZoomAlignRight = 0x2;
inline constexpr int kZoomAlignVerticalMask = 0xC;
inline constexpr int kZoomAlignTop = 0x0;
inline constexpr int kZoomAlignMiddle = 0x4;
inline constexpr int kZoomAlignBottom = 0x8;

// A component id that is never pooled.
inline constexpr std::uint32_t kZoomNoComponent = 0xFFFFFFFFu;

}  // namespace Orvic
