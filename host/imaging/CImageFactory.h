// The image factories 331 (engine code 0) and 985 (engine code 2): both decode with the same
// decoders into the one image store and answer kind-1 images, so 3-D mode draws through the
// same drawers as normal drawing.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "canvas/TCanvasComponent.h"
#include "orvic/IImageEngine.h"
#include "orvic/IUIConfig.h"

namespace Orvic::Host {

constexpr std::uint32_t kImageFactoryNormalId = 331;
constexpr std::uint32_t kImageFactory3DId = 985;

class CImageFactory final : public TCanvasComponent<IImageFactory> {
 public:
  explicit CImageFactory(std::uint32_t componentId) : TCanvasComponent(componentId) {}
  ~CImageFactory() override;

  IImageObject* LoadImage(const wchar_t* path) override;
  IImageObject* LoadImageById(int id) override;
  IImageObject* CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag) override;
  void ReleaseImage(IImageObject* image) override;
  int AddRefImage(IImageObject* image) override;

 private:
  // Where a layout's image path points: relative paths lie under the configuration's
  // resource root.
  std::wstring ResolveImagePath(const wchar_t* path);
  // The configuration's resource root (empty without a factory or a configuration), read
  // from the configuration each time, so a changed root holds from the next load on.
  std::wstring ResourceRoot();
  // Forgets the kept configuration, giving it back when current is the factory that made it
  // (lock held).
  void ForgetConfig(IComponentFactory* current);

  // The process's configuration, made through the process factory on the first relative
  // load and kept while that factory serves the process: making it per load cost more than
  // the load of an image already decoded.
  std::mutex m_configLock;
  IComponentFactory* m_configFactory = nullptr;
  IComponent* m_configComponent = nullptr;
  IUIConfig* m_config = nullptr;
  // The platform's count of dropped modules when the configuration was made.
  std::uint64_t m_configModuleFrees = 0;
};

}  // namespace Orvic::Host
