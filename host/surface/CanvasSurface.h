// How a module that draws into canvases (the text drawers) reaches the pixels of a canvas that
// a canvas module made: the canvas module exports a function that, for a canvas of its own,
// hands back its pixel memory and current clip. The drawing module finds that function in the
// module that holds the canvas's code, so it needs no name of the canvas module.
#pragma once

#include <cstdint>

#include "orvic/IPellCanvas.h"
#include "orvic/WinTypes.h"

namespace Orvic::Host {

// The pixels of a canvas: 32-bit premultiplied BGRA rows (Cairo's ARGB32 on a little-endian
// machine), top row first.
struct CanvasSurfaceView {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next
  RECT clip{};     // where drawing may change pixels now (the whole canvas when unclipped)
};

// Exported by a canvas module: for a canvas it made, flushes pending drawing, fills view and
// answers 1; 0 (view untouched) for null arguments, a canvas of another module or an empty one.
using GetCanvasSurfaceFn = int (*)(Orvic::IPellCanvas* canvas, CanvasSurfaceView* view);
inline constexpr const char* kGetCanvasSurfaceExport = "OrvicGetCanvasSurface";

// Exported by a canvas module (optional): tells the canvas that pixels inside changed were
// written directly, so that it drops what it cached of them.
using MarkCanvasSurfaceFn = void (*)(Orvic::IPellCanvas* canvas, const RECT* changed);
inline constexpr const char* kMarkCanvasSurfaceExport = "OrvicMarkCanvasSurface";

}  // namespace Orvic::Host
