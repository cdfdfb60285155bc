// The image factories 331 (engine code 0) and 985 (engine code 2): both decode with the same
// decoders into the one image store and answer kind-1 images, so 3-D mode draws through the
// same drawers as normal drawing.
#pragma once

#include "canvas/TCanvasComponent.h"
#include "orvic/IImageEngine.h"

namespace Orvic::Host {

constexpr std::uint32_t kImageFactoryNormalId = 331;
constexpr std::uint32_t kImageFactory3DId = 985;

class CImageFactory final : public TCanvasComponent<IImageFactory> {
 public:
  explicit CImageFactory(std::uint32_t componentId) : TCanvasComponent(componentId) {}

  IImageObject* LoadImage(const wchar_t* path) override;
  IImageObject* LoadImageById(int id) override;
  IImageObject* CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag) override;
  void ReleaseImage(IImageObject* image) override;
  int AddRefImage(IImageObject* image) override;
};

}  // namespace Orvic::Host
