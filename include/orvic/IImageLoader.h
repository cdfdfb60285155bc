// The image loader (component 0x1000002, a singleton shared by the process): turns an image
// path into a drawable part image and takes it back. Frame elements reach it for the call.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IAnimatedElement;

constexpr std::uint32_t kImageLoaderId = 0x1000002;

struct IImageLoader : IComponent {
  static constexpr std::uint32_t kComponentId = kImageLoaderId;

  // 9. The element that draws the file (an optional "?left,top,right,bottom" source rectangle
  //    follows the name); null for an empty path or a file that cannot be loaded. The caller
  //    gives it back with ReleaseImage.
  virtual IAnimatedElement* LoadImage(const wchar_t* path) = 0;
  // 10. Gives back an element LoadImage or CreateImageElement answered; null is ignored.
  virtual void ReleaseImage(IAnimatedElement* element) = 0;
  // 11. The 3D flag handed to every element made afterwards.
  virtual void Set3DMode(BOOL on) = 0;
  // 12. A new empty image element, or null; given back with ReleaseImage.
  virtual IAnimatedElement* CreateImageElement() = 0;

 protected:
  ~IImageLoader() = default;
};
