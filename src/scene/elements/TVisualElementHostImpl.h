// The element base of container elements, which own inner elements: the element base plus an
// IElementHost that the container hands its inner elements (with its own owner as theirs), so
// that an inner element's invalidation becomes the container's. Every host operation goes to
// the container's own host with the same arguments, except that InvalidateElement names the
// container; without a host each answers 0 and does nothing.
#pragma once

#include <cstdint>

#include "orvic/IScene.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

template <class TInterface, std::uint32_t kId>
class TVisualElementHostImpl : public TVisualElementImpl<TInterface, kId>, public IElementHost {
 public:
  int BeginUpdate() override { return this->GetHost() != nullptr ? this->GetHost()->BeginUpdate() : 0; }
  BOOL InvalidateRect(const RECT* rect) override {
    return this->GetHost() != nullptr ? this->GetHost()->InvalidateRect(rect) : 0;
  }
  BOOL InvalidateElement(IVisualElement*) override {
    return this->GetHost() != nullptr ? this->GetHost()->InvalidateElement(static_cast<IVisualElement*>(this)) : 0;
  }
  int EndUpdate() override { return this->GetHost() != nullptr ? this->GetHost()->EndUpdate() : 0; }
  void ClearDirty() override {
    if (this->GetHost() != nullptr) this->GetHost()->ClearDirty();
  }
  int SuspendInvalidate() override { return this->GetHost() != nullptr ? this->GetHost()->SuspendInvalidate() : 0; }
  void ResumeInvalidate() override {
    if (this->GetHost() != nullptr) this->GetHost()->ResumeInvalidate();
  }

  // The host the container hands its inner elements.
  IElementHost* GetInnerHost() { return this; }

 protected:
  TVisualElementHostImpl() = default;
};

}  // namespace Orvic
