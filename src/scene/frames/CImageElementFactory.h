// The image element factory (component 284, a singleton shared by the process): makes the image
// element of the kind a property set names (the kind an image description puts under 0x200000)
// and releases such elements by the kind they answer.
#pragma once

#include <cstdint>

#include "orvic/IImageElements.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

class CImageElementFactory final : public TComponentImpl<IImageElementFactory, kImageElementFactoryId> {
 public:
  CImageElementFactory() = default;
  ~CImageElementFactory() override = default;
  CImageElementFactory(const CImageElementFactory&) = delete;
  CImageElementFactory& operator=(const CImageElementFactory&) = delete;

  IImageElement* CreateElement(IPropertySet* set) override;
  void ReleaseElement(IImageElement* element) override;

  // The component of an image kind (1 to 5), 0 for any other kind.
  static std::uint32_t ComponentOfKind(int kind);
};

}  // namespace Orvic
