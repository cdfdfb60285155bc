// The picture element (the image file element, component 214) as far as the control cores use
// it: a scene layer whose image can be built from a caller's pixel buffer.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IVisualElement;

constexpr std::uint32_t kImageFileElementId = 214;

struct IAnimatedElement : IComponent {
  static constexpr std::uint32_t kComponentId = kImageFileElementId;

  // 9. The element as a scene layer; owned by the component.
  virtual IVisualElement* GetElement() = 0;
  // 10. Builds the element's image from the caller's pixels (copied; the caller keeps the
  //     buffer); FALSE when bits is null or the width or height is 0.
  virtual BOOL CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag) = 0;

 protected:
  ~IAnimatedElement() = default;
};
