// The image binder: the process-wide companion of the image canvas element that loads or makes
// an image through the image creator and binds it to an element, and gives it back. Created on
// first use; its caller sets the 3D flag immediately before each use (UI thread only).
#pragma once

#include "orvic/IImageEngine.h"
#include "orvic/WinTypes.h"

namespace Orvic {

class CImageCanvasElement;

class ImageElementBinder {
 public:
  // The one binder of the process.
  static ImageElementBinder& Get();

  ImageElementBinder(const ImageElementBinder&) = delete;
  ImageElementBinder& operator=(const ImageElementBinder&) = delete;

  // Whether the next loads go through the 3-D engine.
  void Set3DMode(BOOL mode) { m_b3DMode = mode != 0; }
  bool Is3DMode() const { return m_b3DMode; }

  // The element takes the image (one reference, given back with Release) and its source right
  // and bottom become left + image width and top + image height. False for a null argument.
  bool Bind(IImageObject* image, CImageCanvasElement* element);
  // Loads "file" or "file?left,top,right,bottom" and binds it; a valid rectangle after "?"
  // becomes the source rectangle, otherwise the whole image is shown. False for a null or
  // empty path, a null element or a failed load.
  bool LoadFromPath(const wchar_t* path, CImageCanvasElement* element);
  // Binds the image registered under id; false when none came or for a null element.
  bool LoadById(int imageId, CImageCanvasElement* element);
  // Binds a new image made from the caller's pixels (copied); false when bits is null, the
  // width or height is 0, nothing was made, or for a null element.
  bool CreateFrom(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag,
                  CImageCanvasElement* element);
  // Gives the element's image back to the image creator; the element holds none afterwards.
  void Release(CImageCanvasElement* element);

 private:
  ImageElementBinder() = default;
  ~ImageElementBinder() = default;

  bool m_b3DMode = false;
};

}  // namespace Orvic
