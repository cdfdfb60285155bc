// The canvas factory (component 871, a singleton shared by every module of the process): the
// one place that turns a canvas format into the canvas component of another module and that
// takes canvases back.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IPellCanvas.h"

constexpr std::uint32_t kCanvasFactoryId = 871;

// The failure line of CreateCanvas for a format it does not know (shared logger, level 0).
constexpr const wchar_t* kInvalidCanvasFormatLine = L"Invalid Canvas Format, Cannot create!";

struct ICanvasFactory : IComponent {
  static constexpr std::uint32_t kComponentId = kCanvasFactoryId;

  // 9. A new canvas of the format (1 normal, 2 four-channel, 3 third kind) with tag 0; null for
  //    another format (logged) or when the canvas component cannot be made. The caller owns it
  //    and gives it back with ReleaseCanvas.
  virtual Orvic::IPellCanvas* CreateCanvas(int format) = 0;
  // 10. Gives back a canvas that CreateCanvas made; null is ignored.
  virtual void ReleaseCanvas(Orvic::IPellCanvas* canvas) = 0;

 protected:
  ~ICanvasFactory() = default;
};
