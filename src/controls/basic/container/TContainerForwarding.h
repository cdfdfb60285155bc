// The container's own operations, passed on to the container core: one level that the windowless
// container (345) and its windowed twin (417) share over their wrapper.
#pragma once

#include "orvic/IContainer.h"

namespace Orvic {

template <class TWrapper>
class TContainerForwarding : public TWrapper {
 public:
  void SetImageBits(int width, int height, const void* bits, int pitch) override {
    if (this->Core() != nullptr) this->Core()->SetImageBits(width, height, bits, pitch);
  }
  IElementImage* GetBackgroundImage() override {
    return this->Core() != nullptr ? this->Core()->GetBackgroundImage() : nullptr;
  }
  int AdjustBackgroundImage(int a, int b, float x) override {
    return this->Core() != nullptr ? this->Core()->AdjustBackgroundImage(a, b, x) : 0;
  }
};

}  // namespace Orvic
