// The image creator (component 1030, a singleton): loads and makes images through the image
// factory of the configured 2-D or 3-D engine, and finds an image's factory again to give it
// back or to add a reference.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IImageEngine.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kImageCreatorId = 1030;

struct IImageCreator : IComponent {
  static constexpr std::uint32_t kComponentId = kImageCreatorId;

  // 9. The image of the file through the 2-D (is3D 0) or 3-D factory; null for a null path or
  //    a failed load (logged). Given back with ReleaseImage.
  virtual IImageObject* LoadImage(const wchar_t* path, BOOL is3D) = 0;
  // 10. The image registered under id; null when none (logged). Given back with ReleaseImage.
  virtual IImageObject* LoadImageById(int id, BOOL is3D) = 0;
  // 11. A new image from the caller's data, the six values passed through to the factory;
  //     null for a null source or without a factory. Given back with ReleaseImage.
  virtual IImageObject* CreateImage(const void* source, int a, int b, int c, int d, int e, BOOL is3D) = 0;
  // 12. Gives one reference back to the image's factory; logged when it has none.
  virtual void ReleaseImage(IImageObject* image) = 0;
  // 13. Adds a reference through the image's factory; the new count, 0 for null or without one.
  virtual int AddRefImage(IImageObject* image) = 0;

 protected:
  ~IImageCreator() = default;
};
